// Punto: every seat speaks, the count comes next, and the computer's decisions.
#include <gtest/gtest.h>

#include "MesaLances.h"

namespace mus::prueba {
namespace {

// Each name is the hand's total at punto: figures count 10 and a Dos counts 1, so k27 is 10 + 10 +
// 6 + 1.
const Cuatro_ k30 = De(Rey, Sota, Seis, Cuatro, 1);
const Cuatro_ k29 = De(Rey, Sota, Cinco, Cuatro, 1);
const Cuatro_ k28 = De(Rey, Sota, Cuatro, Cuatro, 1);
const Cuatro_ k27 = De(Rey, Sota, Seis, Dos, 1);
const Cuatro_ k22 = De(Cuatro, Cinco, Seis, Siete, 1);

TEST(Punto, TodosPasan) {
  MesaLances m;
  m.Manos({k30, k27, k22, k27});
  m.ui.Responder({0});
  m.Ejecutar(Paso::EnvitesPunto);  // the draw of 0 makes a seat of 27 or less pass
  EXPECT_EQ(m.f.mesa().Text2, "El punto\r\n" + Dice(1, "Paso") + Dice(2, "Paso") + Dice(3, "Paso") +
                                  Dice(4, "Paso") +
                                  "El punto queda en paso\r\nPulse enter para contar");
  EXPECT_EQ(m.f.mesa().Estado, Paso::ContarMano);
  EXPECT_EQ(m.f.mesa().Envites[4], 0);
  EXPECT_EQ(m.azar.sacados, 3);
  EXPECT_EQ(Vistas(m.ui.cajas), std::vector<Vista>{DialogoCon("El Punto", "Envido")});
}

// Envido, raised by 3 by seat 2 (30, second in the order), accepted by the human: 5.
TEST(Punto, EnvidoSubidoEn3YQuerido) {
  MesaLances m;
  m.Manos({k22, k30, k22, k22});
  m.azar.Fijar({0.1f, 0.25f});  // y = 2.2: envido más; 4 * 0.25 + 2 = 3
  m.ui.Responder({1, 1});
  m.Ejecutar(Paso::EnvitesPunto);
  EXPECT_EQ(m.f.mesa().Text2, "El punto\r\n" + Dice(1, "Envido") + Dice(2, "Envido 3 más") +
                                  Dice(1, "Quiero") + "envite querido\r\nPulse enter para contar");
  EXPECT_EQ(Vistas(m.ui.cajas), (std::vector<Vista>{DialogoCon("El Punto", "Envido"),
                                                    DialogoCon("Envite a Punto", "Quiero")}));
  // The envido of 2 plus the raise of 3. The human's quiero settles it for the pair, so seat 3 is
  // not asked and no third draw is taken.
  EXPECT_EQ(m.f.mesa().Envites[4], 5);
  EXPECT_EQ(m.f.mesa().GanaNoQuiero, (std::array<int16_t, 3>{-2, -2, -2}));
  EXPECT_EQ(m.f.mesa().Estado, Paso::ContarMano);
  EXPECT_EQ(m.azar.sacados, 2);
}

// A computer's raise: 2 + floor(4r).
TEST(Punto, SubidaDeLaMaquina) {
  // 0.24 and 0.25 straddle a step: 4 · 0.24 = 0.96 floors to 0 and raises by 2, while 4 · 0.25 = 1
  // raises by 3.
  const struct {
    float r;
    int subida;
  } casos[] = {{0.0f, 2}, {0.24f, 2}, {0.25f, 3}, {0.5f, 4}, {0.99f, 5}};
  for (const auto& c : casos) {
    MesaLances m;
    m.Manos({k22, k30, k22, k22});
    // Seat 3 is third with 22, so its y is 2 · 0.5 + 3 · (31 − 22) = 28 and it refuses.
    m.azar.Fijar({0.1f, c.r, 0.5f});  // seat 2: y = 2.2; the amount; seat 3 refuses
    m.ui.Responder({1, 0});
    m.Ejecutar(Paso::EnvitesPunto);
    SCOPED_TRACE(testing::Message() << "r " << c.r);
    EXPECT_EQ(m.f.mesa().Text2, "El punto\r\n" + Dice(1, "Envido") +
                                    Dice(2, "Envido " + std::to_string(c.subida) + " más") +
                                    Dice(1, "No quiero") + Dice(3, "No quiero") +
                                    "la pareja 0 se saca 2 piedras\r\nPulse enter para contar");
    // The last entry holds the pair that wins punto by a refusal, 0 being seats 2 and 4; -2 means
    // no refusal. That pair takes the 2 staked before the raise, whatever the raise was.
    EXPECT_EQ(m.f.mesa().GanaNoQuiero, (std::array<int16_t, 3>{-2, -2, 0}));
    EXPECT_EQ(m.f.mesa().Envites[4], -2);
    EXPECT_EQ(m.azar.sacados, 3);
  }
}

// A refused punto leaves nothing for the next hand's punto.
TEST(Punto, UnaNegativaNoPasaALaManoSiguiente) {
  MesaLances m;
  m.Manos({k22, k22, k22, k22});
  m.ui.Responder({1});
  m.Ejecutar(Paso::EnvitesPunto);  // seats 2 and 4 refuse
  // ASSERT, because the checks after NuevaMano prove nothing unless a refusal was recorded first.
  ASSERT_EQ(m.f.mesa().GanaNoQuiero, (std::array<int16_t, 3>{-2, -2, 1}));
  ASSERT_EQ(m.f.mesa().Envites[4], -2);
  m.f.NuevaMano();
  EXPECT_EQ(m.f.mesa().GanaNoQuiero, (std::array<int16_t, 3>{-2, -2, -2}));
  EXPECT_EQ(m.f.mesa().Envites, (std::array<int16_t, 5>{0, 0, 0, 0, 0}));
}

struct Decision {
  const char* caso;
  Cuatro_ mano;
  int mano_;  // the mano: seat 2 is then k-th with mano 2, 1, 4, 3 for k = 1, 2, 3, 4
  // 2 is an envido to answer, -1 an órdago, and 0 means nobody has bet yet.
  int16_t apuesta;
  std::array<int16_t, 2> piedras;
  std::vector<float> sorteos;  // then 0.99 for ever
  // 0 is paso or no quiero, 1 envido or quiero, 2 envido más and 3 órdago.
  int16_t codigo;
  int sacados;
};

void Comprobar(const Decision& d, int16_t (*decide)(const mus::Vista&, Azar&)) {
  MesaLances m;
  m.ManoDe(2, d.mano);
  m.ManoEs(d.mano_);
  m.f.mesa().Apuesta = d.apuesta;
  m.f.mesa().Piedras = d.piedras;
  Decidir(m, d.sorteos, decide, d.codigo, d.sacados, d.caso);
}

// y = 2r + k·(31 − t): below 1.3 órdago, below 2.5 envido más, below 4 quiero, else no quiero.
TEST(Punto, DecideRespuesta) {
  // The limits are strict: the postre with 30 and a draw of 0 gets 4 · 1 = 4, which already
  // refuses. An órdago cannot be raised, so a y of 1.2 or 2 becomes a plain quiero. With a pair at
  // 34 of 35 stones the seat answers an envido with órdago and draws nothing, but facing an órdago
  // it weighs its hand again: 0 + 4 · 9 = 36 refuses.
  const Decision casos[] = {
      {"mano con 30, y 1.2", k30, 2, 2, {0, 0}, {0.1f}, 3, 1},
      {"mano con 30, y 2", k30, 2, 2, {0, 0}, {0.5f}, 2, 1},
      {"mano con 30, y 2.8", k30, 2, 2, {0, 0}, {0.9f}, 1, 1},
      {"segundo con 30, y 2.2", k30, 1, 2, {0, 0}, {0.1f}, 2, 1},
      {"segundo con 30, y 3", k30, 1, 2, {0, 0}, {0.5f}, 1, 1},
      {"mano con 29, y 2.2", k29, 2, 2, {0, 0}, {0.1f}, 2, 1},
      {"tercero con 30, y 3.4", k30, 4, 2, {0, 0}, {0.2f}, 1, 1},
      {"tercero con 30, y 4.2", k30, 4, 2, {0, 0}, {0.6f}, 0, 1},
      {"mano con 28, y 3.4", k28, 2, 2, {0, 0}, {0.2f}, 1, 1},
      {"postre con 30, y 4", k30, 3, 2, {0, 0}, {0.0f}, 0, 1},
      {"segundo con 29, y 4", k29, 1, 2, {0, 0}, {0.0f}, 0, 1},
      {"ordago, mano con 30, y 1.2", k30, 2, -1, {0, 0}, {0.1f}, 1, 1},
      {"ordago, mano con 30, y 2", k30, 2, -1, {0, 0}, {0.5f}, 1, 1},
      {"ordago, postre", k30, 3, -1, {0, 0}, {0.0f}, 0, 1},
      {"postre, falta 1", k22, 3, 2, {0, 34}, {}, 3, 0},
      {"postre, cerca y detras", k22, 3, 2, {20, 30}, {}, 3, 0},
      {"postre, falta 1 ante ordago", k22, 3, -1, {0, 34}, {0.0f}, 0, 1},
  };
  for (const auto& d : casos) Comprobar(d, &DecideRespuestaPunto);
}

TEST(Punto, DecideEnvite) {
  // The first draw can make a 27 pass; a 28 takes it too, but bids even on a 0. The second picks
  // the bid: 0.5 envido, 0.9 envido más. Once either pair has 18 stones, past half of 35, a second
  // draw of 0.05 is an órdago, while after 0.5 a third draw chooses envido más (0.1) or envido
  // (0.5).
  const Decision casos[] = {
      {"falta 1", k22, 1, 0, {0, 34}, {}, 3, 0},
      {"cerca y detras", k22, 1, 0, {20, 30}, {}, 3, 0},
      {"27 y un sorteo de 0 pasa", k27, 1, 0, {0, 0}, {0.0f}, 0, 1},
      {"28 no pasa", k28, 1, 0, {0, 0}, {0.0f, 0.5f}, 1, 2},
      {"envido", k22, 1, 0, {0, 0}, {0.5f, 0.5f}, 1, 2},
      {"envido mas", k22, 1, 0, {0, 0}, {0.5f, 0.9f}, 2, 2},
      {"hasta la mitad", k22, 1, 0, {17, 17}, {0.5f, 0.9f}, 2, 2},
      {"pasada la mitad, ordago", k22, 1, 0, {18, 0}, {0.5f, 0.05f}, 3, 2},
      {"pasada la mitad, envido mas", k22, 1, 0, {0, 18}, {0.5f, 0.5f, 0.1f}, 2, 3},
      {"pasada la mitad, envido", k22, 1, 0, {18, 0}, {0.5f, 0.5f, 0.5f}, 1, 3},
      {"pasada la mitad, 27 pasa", k27, 1, 0, {18, 0}, {0.0f}, 0, 1},
  };
  for (const auto& d : casos) Comprobar(d, &DecideEnvitePunto);
}

}  // namespace
}  // namespace mus::prueba
