// Chica: where its texts and rules differ from grande.
#include <gtest/gtest.h>

#include "MesaLances.h"

namespace mus::prueba {
namespace {

// A Dos counts as an As in chica, so these hands go from none to four by the two ranks together.
// Several seats can hold the same hand because Manos writes the cards straight into each seat.
const Cuatro_ kSinAses = De(Cuatro, Cinco, Seis, Siete);
const Cuatro_ kUnAs = De(As, Cinco, Seis, Siete);
const Cuatro_ kDosAses = De(As, Dos, Seis, Siete);
const Cuatro_ kTresAses = De(As, Dos, As, Siete);
const Cuatro_ kCuatroAses = De(As, Dos, As, Dos);

TEST(Chica, TodosPasanSinSaltoDeLineaFinal) {
  MesaLances m;
  m.Manos({kSinAses, kUnAs, kSinAses, kSinAses});
  m.f.mesa().Apuesta = 5;              // whatever the grande left: the opening starts from no bet
  m.azar.Fijar({0.5f, 0.99f, 0.99f});  // x = 3 * 0.5; 2 * 0.99; 2 * 0.99
  m.ui.Responder({0});
  m.Ejecutar(Paso::EnvitesChica);
  EXPECT_EQ(m.f.mesa().Text2, "Pequeña \r\n" + Dice(1, "Paso") + Dice(2, "Paso") + Dice(3, "Paso") +
                                  Dice(4, "Paso") +
                                  "la Pequeña queda en paso\r\nPulse enter para continuar");
  EXPECT_EQ(m.f.mesa().Estado, Paso::DeclararPares);
  EXPECT_EQ(m.f.mesa().Apuesta, 0);
  EXPECT_EQ(m.f.mesa().Envites[1], 0);
  EXPECT_EQ(m.azar.sacados, 3);
  EXPECT_EQ(Vistas(m.ui.cajas), std::vector<Vista>{DialogoCon("La Pequeña", "Envido")});
}

// Seat 2 holds an As and the human's pair lacks 7: órdago at once; the human accepts and the
// best chica takes the game.
TEST(Chica, OrdagoConUnAsCuandoFaltanSieteYQuerido) {
  MesaLances m;
  // The human's pair lacks 35 - 28 = 7, so seat 2 says órdago without a draw. Play runs 2, 3, 4,
  // 1: seat 3 refuses first, but the human can still accept for the pair. Seat 4's four aces then
  // win it for pair 0.
  m.f.mesa().Piedras = {2, 28};
  m.ManoEs(2);
  m.Manos({kSinAses, kUnAs, kSinAses, kCuatroAses});
  m.ui.Responder({1});
  m.Ejecutar(Paso::EnvitesChica);
  EXPECT_EQ(
      Vistas(m.ui.cajas),
      (std::vector<Vista>{DialogoCon("Envite a pequeña", "Quiero", true),
                          InformacionCon("órdago a pequeña querido y ganado por la pareja 0")}));
  // The narration is read from the box because the end of the hand has already replaced Text2.
  EXPECT_EQ(m.ui.cajas[1].text2,
            "Pequeña \r\n" + Dice(2, "Órdago") + Dice(3, "No quiero") + Dice(1, "Quiero"));
  EXPECT_TRUE(m.ManosALaVista());
  // An accepted órdago is worth the whole game: pair 0 gains one and both stone counts go back to
  // 0.
  EXPECT_EQ(m.f.mesa().Juegos, (std::array<int16_t, 2>{1, 0}));
  EXPECT_EQ(m.f.mesa().Piedras, (std::array<int16_t, 2>{0, 0}));
  EXPECT_EQ(m.f.mesa().Envites[1], -1);
  EXPECT_EQ(m.f.mesa().Estado, Paso::NuevaMano);
  EXPECT_EQ(m.f.mesa().Text2, "Pulse enter para empezar una nueva mano");
  EXPECT_EQ(m.azar.sacados, 1);  // seat 3's answer to the órdago
}

// The human opens envido más; seat 2 accepts; the titles are chica's.
TEST(Chica, EnvidoMasQuerido) {
  MesaLances m;
  m.Manos({kSinAses, kDosAses, kSinAses, kSinAses});
  m.ui.Responder({2, std::string("4")});
  m.Ejecutar(Paso::EnvitesChica);
  EXPECT_EQ(m.f.mesa().Text2, "Pequeña \r\n" + Dice(1, "Envido 4 más") + Dice(2, "Quiero") +
                                  "envite querido\r\nPulse enter para continuar");
  EXPECT_EQ(Vistas(m.ui.cajas),
            (std::vector<Vista>{DialogoCon("La Pequeña", "Envido"),
                                EntradaCon("¿Cuántas envida?", "Envite a Pequeña")}));
  // An opening banks just the amount typed, with no envido of 2 added to it.
  EXPECT_EQ(m.f.mesa().Envites[1], 4);
  EXPECT_EQ(m.f.mesa().Estado, Paso::DeclararPares);
  EXPECT_EQ(m.azar.sacados, 0);
}

// Seat 2 opens, the human raises with an empty answer (1 stone) and seat 2 accepts 3.
TEST(Chica, SubidaQuerida) {
  MesaLances m;
  m.ManoEs(2);
  m.Manos({kSinAses, kCuatroAses, kSinAses, kSinAses});
  m.azar.Fijar({0.7f});  // seat 2: x = 6 * 0.7, envido; then 0.99
  m.azar.resto = 0.99f;
  m.ui.Responder({2, std::string("")});
  m.Ejecutar(Paso::EnvitesChica);
  EXPECT_EQ(m.f.mesa().Text2, "Pequeña \r\n" + Dice(2, "Envido") + Dice(3, "No quiero") +
                                  Dice(1, "Envido 1 más") + Dice(2, "Quiero") +
                                  "envite querido\r\nPulse enter para continuar");
  EXPECT_EQ(Vistas(m.ui.cajas),
            (std::vector<Vista>{DialogoCon("Envite a pequeña", "Quiero"),
                                EntradaCon("¿Cuántas más envida?", "Envite a pequeña")}));
  // Seat 2's envido of 2 plus the raise of 1, the least a raise can be.
  EXPECT_EQ(m.f.mesa().Envites[1], 3);
  // One draw for seat 2's opening and one for seat 3's refusal; four aces accept the raise without
  // one.
  EXPECT_EQ(m.azar.sacados, 2);
}

TEST(Chica, DecideEnvite) {
  // Seat 2's pair comes first in the stones, so {0, 34} means the other pair lacks 1. When the
  // score forces an órdago (3), no draw is taken. Otherwise x is the draw times 2 plus the aces:
  // with four, 6 * 0.9 = 5.4 gives 2 and 6 * 0.95 = 5.7 gives 3.
  const DecisionPorMus casos[] = {
      {"falta 1", kSinAses, {0, 34}, 1, 0, 0, {}, 3, 0},
      {"cerca y detras", kSinAses, {20, 30}, 1, 0, 0, {}, 3, 0},
      {"faltan 7 y un as", kUnAs, {0, 28}, 1, 0, 0, {}, 3, 0},
      {"faltan 7 y un dos", De(Dos, Cinco, Seis, Siete), {28, 28}, 1, 0, 0, {}, 3, 0},
      {"faltan 7 sin ases", kSinAses, {0, 28}, 1, 0, 0, {}, 0, 1},
      {"faltan 8 y un as, x 1.5", kUnAs, {0, 27}, 1, 0, 0, {0.5f}, 0, 1},
      {"un as, x 2.1", kUnAs, {0, 0}, 1, 0, 0, {0.7f}, 1, 1},
      {"cuatro ases, x 5.4", kCuatroAses, {0, 0}, 1, 0, 0, {0.9f}, 2, 1},
      {"cuatro ases, x 5.7", kCuatroAses, {0, 0}, 1, 0, 0, {0.95f}, 3, 1},
      {"sin ases pasa aunque corte el mus", kSinAses, {0, 0}, 0, 0, 0, {0.99f}, 0, 1},
      {"las rondas no cuentan", kDosAses, {0, 0}, 1, 3, 0, {0.6f}, 1, 1},
  };
  for (const auto& d : casos) Comprobar(d, &DecideEnviteChica);
}

TEST(Chica, DecideRespuesta) {
  // A bet of -1 is an órdago. Rounds of mus count here, unlike in the opening: two aces accept an
  // envido after none but refuse after one. Against an órdago, a rival who lacks 1 stone does not
  // force the answer: two aces still go to a draw, and 0.99 refuses.
  const DecisionPorMus casos[] = {
      {"falta 1 ante envite", kCuatroAses, {0, 34}, 1, 0, 2, {}, 3, 0},
      {"cerca y detras ante envite", kSinAses, {20, 30}, 1, 0, 2, {}, 3, 0},
      {"dos ases quieren", kDosAses, {0, 0}, 1, 0, 2, {}, 1, 0},
      {"un as no quiere", kUnAs, {0, 0}, 1, 0, 2, {}, 0, 1},
      {"dos ases y una ronda", kDosAses, {0, 0}, 1, 1, 2, {}, 0, 1},
      {"tres ases ante ordago", kTresAses, {0, 0}, 1, 0, -1, {}, 1, 0},
      {"dos ases ante ordago, con sorteo", kDosAses, {0, 0}, 1, 0, -1, {}, 0, 1},
      {"falta 1 ante ordago, por los ases", kDosAses, {0, 34}, 1, 0, -1, {}, 0, 1},
  };
  for (const auto& d : casos) Comprobar(d, &DecideRespuestaChica);
}

}  // namespace
}  // namespace mus::prueba
