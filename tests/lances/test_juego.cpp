// The juego bet: seats without juego left out, the count as the next step, and the
// computer's decisions with their draws.
#include <gtest/gtest.h>

#include "MesaLances.h"

namespace mus::prueba {
namespace {

// Figures count 10, and so does a Tres: Sota, Caballo, Rey and As add up to 31, and three Reyes
// with a Tres make 40. A hand has juego from 31 up, so k30 is the highest total that stays out of
// the bet.
const Cuatro_ k31 = De(Sota, Caballo, Rey, As, 1);
const Cuatro_ k32 = De(Rey, Rey, Siete, Cinco, 1);
const Cuatro_ k40 = De(Rey, Rey, Rey, Tres, 1);
const Cuatro_ k37 = De(Rey, Sota, Siete, Tres, 1);
const Cuatro_ k33 = De(Rey, Rey, Siete, Seis, 1);
const Cuatro_ k30 = De(Rey, Sota, Seis, Cuatro, 1);

// Seats 2 and 3 hold 30: seat 2 does not speak though its partner bets, and seat 3 does not
// answer after the human.
TEST(Juego, SinJuegoNoSeHabla) {
  const struct {
    // The human's second answer, given to seat 4's envido: 0 refuses it and 1 accepts it.
    int respuesta;
    std::string final;
    // Indexed by pair: 0 is seats 2 and 4, 1 is the human and seat 3. A refused envido pays its 1
    // stone at once, while an accepted one pays nothing in this step.
    std::array<int16_t, 2> piedras;
    // -2 marks a refused bet; a positive value is the accepted amount, here the 2 of a plain
    // envido.
    int16_t envites;
    // Entry 1 belongs to juego and names the pair that took the refused bet; -2 means nobody did.
    std::array<int16_t, 3> ganaNoQuiero;
  } casos[] = {
      {0,
       Dice(1, "No quiero") + "la pareja 0 se saca 1 piedra\r\nPulse enter para contar",
       {1, 0},
       -2,
       {-2, 0, -2}},
      {1, Dice(1, "Quiero") + "envite querido\r\nPulse enter para contar", {0, 0}, 2, {-2, -2, -2}},
  };
  for (const auto& c : casos) {
    MesaLances m;
    m.Manos({k31, k30, k30, k32});
    // Indexed by seat, with entry 0 unused. The value is the seat's turn among the holders of
    // juego, and 0 keeps a seat out of the bet.
    m.f.mesa().OrdenJuego = {0, 1, 0, 0, 2};
    // Seat 4, second to the human's 31: the third test holds (0.3 < 0.4).
    m.azar.Fijar({0.9f, 0.9f, 0.9f, 0.3f, 0.9f});
    // The human passes first, which lets seat 4 open, and is then asked again to answer that bet.
    m.ui.Responder({0, c.respuesta});
    m.Ejecutar(Paso::EnvitesJuego);
    EXPECT_EQ(m.f.mesa().Text2, "El juego\r\n" + Dice(1, "Paso") + Dice(4, "Envido") + c.final);
    EXPECT_EQ(Vistas(m.ui.cajas), (std::vector<Vista>{DialogoCon("El Juego", "Envido"),
                                                      DialogoCon("Envite a Juego", "Quiero")}));
    EXPECT_EQ(m.f.mesa().Piedras, c.piedras);
    EXPECT_EQ(m.f.mesa().Envites[3], c.envites);
    EXPECT_EQ(m.f.mesa().GanaNoQuiero, c.ganaNoQuiero);
    EXPECT_EQ(m.f.mesa().Estado, Paso::ContarMano);
    // All five draws belong to seat 4's opening; a draw made for seat 2 or 3 would raise the
    // count.
    EXPECT_EQ(m.azar.sacados, 5);
  }
}

struct Decision {
  const char* caso;
  Cuatro_ mano;
  int16_t orden;  // OrdenJuego of seat 2
  int16_t apuesta;
  // Seat 2 plays for pair 0, so the first number is its own score and the second the opponents'.
  std::array<int16_t, 2> piedras;
  std::vector<float> sorteos;  // then 0.99 for ever
  // 0 is paso or no quiero, 1 envido or quiero, 2 envido más and 3 órdago, depending on whether
  // the seat opens or answers.
  int16_t codigo;
  int sacados;
};

// Both decisions share one signature, so the same setup serves openings and answers; the draw
// count is checked too, since an extra draw would shift every later decision.
void Comprobar(const Decision& d, int16_t (*decide)(const mus::Vista&, Azar&)) {
  MesaLances m;
  m.ManoDe(2, d.mano);
  m.f.mesa().OrdenJuego[2] = d.orden;
  m.f.mesa().Apuesta = d.apuesta;
  m.f.mesa().Piedras = d.piedras;
  Decidir(m, d.sorteos, decide, d.codigo, d.sacados, d.caso);
}

// y = 2r + d·q: below 1.3 órdago, below 2.5 envido más, below 4 quiero, else no quiero.
TEST(Juego, DecideRespuesta) {
  // d is the turn to declare and q ranks the hand: 1 for 31, 2 for 32, 3 for 40. So 32 declared
  // second with r = 0 gives 2·2 = 4, already a refusal. Against an órdago (Apuesta -1) every y
  // below 4 is just quiero. The shortcut for opponents one stone from the game answers an envite
  // with órdago without drawing, but does not apply to an órdago.
  const Decision casos[] = {
      {"31 primero, y 1.2", k31, 1, 2, {0, 0}, {0.1f}, 3, 1},
      {"31 primero, y 1.4", k31, 1, 2, {0, 0}, {0.2f}, 2, 1},
      {"31 primero, y 2.6", k31, 1, 2, {0, 0}, {0.8f}, 1, 1},
      {"32 primero, y 2.2", k32, 1, 2, {0, 0}, {0.1f}, 2, 1},
      {"32 primero, y 2.6", k32, 1, 2, {0, 0}, {0.3f}, 1, 1},
      {"40 primero, y 3.8", k40, 1, 2, {0, 0}, {0.4f}, 1, 1},
      {"40 primero, y 4.2", k40, 1, 2, {0, 0}, {0.6f}, 0, 1},
      {"31 segundo, y 2.2", k31, 2, 2, {0, 0}, {0.1f}, 2, 1},
      {"31 segundo, y 3", k31, 2, 2, {0, 0}, {0.5f}, 1, 1},
      {"31 tercero, y 3.2", k31, 3, 2, {0, 0}, {0.1f}, 1, 1},
      {"32 segundo, y 4", k32, 2, 2, {0, 0}, {0.0f}, 0, 1},
      {"33 primero", k33, 1, 2, {0, 0}, {0.0f}, 0, 1},
      {"37 primero", k37, 1, 2, {0, 0}, {0.0f}, 0, 1},
      {"ordago, 31 primero, y 1.2", k31, 1, -1, {0, 0}, {0.1f}, 1, 1},
      {"ordago, 32 primero, y 2.2", k32, 1, -1, {0, 0}, {0.1f}, 1, 1},
      {"ordago, 40 primero, y 4.2", k40, 1, -1, {0, 0}, {0.6f}, 0, 1},
      {"falta 1 ante envite", k37, 1, 2, {0, 34}, {}, 3, 0},
      {"cerca y detras ante envite", k37, 1, 2, {20, 30}, {}, 3, 0},
      {"falta 1 ante ordago", k40, 1, -1, {0, 34}, {0.6f}, 0, 1},
  };
  for (const auto& d : casos) Comprobar(d, &DecideRespuestaJuego);
}

// Five draws once the bet is considered (the two for boldness unused), a sixth where the
// stones are high and the game not near.
TEST(Juego, DecideEnvite) {
  // Declaring first, only the first two draws can open the bet; declaring second, only the fourth
  // can. Stones are high once both scores together pass two thirds of 70: 23 + 23 = 46 falls
  // short, 24 + 23 = 47 does not. The sixth draw then picks envido más (0.1) or envido (0.5). At
  // 30 / 30 the game is near, so the bet becomes órdago without that draw, whereas 28, still 7
  // short of 35, does not count as near.
  const Decision casos[] = {
      {"falta 1", k37, 1, 0, {0, 34}, {}, 3, 0},
      {"cerca y detras", k37, 1, 0, {20, 30}, {}, 3, 0},
      {"31 primero, primer sorteo", k31, 1, 0, {0, 0}, {0.5f}, 1, 5},
      {"31 primero, segundo sorteo", k31, 1, 0, {0, 0}, {0.9f, 0.3f}, 1, 5},
      {"31 primero sin suerte", k31, 1, 0, {0, 0}, {0.9f, 0.5f, 0.0f, 0.1f, 0.0f}, 0, 5},
      {"40 primero, segundo sorteo", k40, 1, 0, {0, 0}, {0.5f, 0.3f}, 1, 5},
      {"40 primero sin suerte", k40, 1, 0, {0, 0}, {0.5f, 0.5f}, 0, 5},
      {"37 primero nunca", k37, 1, 0, {0, 0}, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, 0, 5},
      {"40 segundo, tercer sorteo", k40, 2, 0, {0, 0}, {0.0f, 0.0f, 0.0f, 0.3f}, 1, 5},
      {"32 segundo sin suerte", k32, 2, 0, {0, 0}, {0.0f, 0.0f, 0.0f, 0.5f}, 0, 5},
      {"37 segundo nunca", k37, 2, 0, {0, 0}, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, 0, 5},
      {"31 tercero nunca", k31, 3, 0, {0, 0}, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, 0, 5},
      {"por debajo de dos tercios", k31, 1, 0, {23, 23}, {0.5f}, 1, 5},
      {"dos tercios, envido mas", k31, 1, 0, {24, 23}, {0.5f, 0.9f, 0.9f, 0.9f, 0.9f, 0.1f}, 2, 6},
      {"dos tercios, envido", k31, 1, 0, {23, 24}, {0.5f, 0.9f, 0.9f, 0.9f, 0.9f, 0.5f}, 1, 6},
      {"dos tercios y faltan 7", k31, 1, 0, {24, 28}, {0.5f, 0.9f, 0.9f, 0.9f, 0.9f, 0.1f}, 2, 6},
      {"dos tercios y cerca", k31, 1, 0, {30, 30}, {0.5f}, 3, 5},
  };
  for (const auto& d : casos) Comprobar(d, &DecideEnviteJuego);
}

}  // namespace
}  // namespace mus::prueba
