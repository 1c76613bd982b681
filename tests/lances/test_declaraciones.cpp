// The pares and juego declarations: who holds them, where the hand goes next, the order
// numbers the computer reads, and the human's false answers corrected.
#include <gtest/gtest.h>

#include "MesaLances.h"

namespace mus::prueba {
namespace {

// Pares and 31; pares and 30; 31 without pares; nothing (22).
const Cuatro_ kParesYJuego = De(Rey, Rey, Caballo, As, 1);
// 10 + 10 + 6 + 4 = 30, one point short of juego.
const Cuatro_ kPares = De(Sota, Sota, Seis, Cuatro, 1);
// Court cards count 10 each but pair only with their own rank, so this 31 brings no pares.
const Cuatro_ kJuego = De(Sota, Caballo, Rey, As, 1);
const Cuatro_ kNada = De(Cuatro, Cinco, Seis, Siete, 1);

// Both `desde` and `hasta` are Paso numbers. `orden` is indexed by seat, with place 0 unused, and
// holds 0 for a seat that declares it has none.
struct Declaracion_ {
  const char* caso;
  int16_t desde;  // 5 pares, 8 juego
  int mano;
  std::array<Cuatro_, 4> manos;
  std::string texto;
  int16_t hasta;
  std::array<int16_t, 5> orden;  // OrdenPares or OrdenJuego
  // Expected in Envites[2]: -2 when nobody holds pares, the same value that a refused and paid bet
  // leaves in its place.
  int16_t envitesPares;
  bool alPunto;
};

// Joined in order of play, these lines make up the declaration text; Dice already ends each with
// its line break.
std::string P(int s, bool si) { return Dice(s, si ? "Tengo pares" : "No tengo pares"); }
std::string J(int s, bool si) { return Dice(s, si ? "Tengo juego" : "No tengo juego"); }

// A bet needs holders in both pairs: step 5 then leads to 6, and 8 to 9. Otherwise pares go
// straight on to 8. Juego goes to the count at 13 when one pair holds it, and to 11 with AlPunto
// set when nobody does.
TEST(Declaraciones, QuienTieneYAdondeVaLaMano) {
  // Partners are numbered differently in the two declarations. With pares, seat 4 speaks first and
  // gets 1 while its partner, seat 2, gets 2. With juego, seats 1 and 3 both get 1, or both get 2
  // when seat 2 declared it before them.
  const Declaracion_ casos[] = {
      {"pares en las dos parejas",
       5,
       1,
       {kPares, kPares, kNada, kNada},
       P(1, true) + P(2, true) + P(3, false) + P(4, false) + "Pulse enter para continuar",
       6,
       {0, 1, 2, 0, 0},
       0,
       false},
      {"pares en una pareja",
       5,
       3,
       {kNada, kPares, kNada, kParesYJuego},
       P(3, false) + P(4, true) + P(1, false) + P(2, true) +
           "Una de las dos parejas no tiene pares\r\nPulse enter para continuar",
       8,
       {0, 0, 2, 0, 1},
       0,
       false},
      {"nadie tiene pares",
       5,
       2,
       {kNada, kJuego, kNada, kJuego},
       P(2, false) + P(3, false) + P(4, false) + P(1, false) +
           "Ninguna de las dos parejas tiene pares\r\nPulse enter para continuar",
       8,
       {0, 0, 0, 0, 0},
       -2,
       false},
      {"juego en las dos parejas",
       8,
       2,
       {kJuego, kJuego, kJuego, kNada},
       J(2, true) + J(3, true) + J(4, false) + J(1, true) + "Pulse enter para continuar",
       9,
       {0, 2, 1, 2, 0},
       0,
       false},
      {"juego solo en la pareja del humano",
       8,
       1,
       {kJuego, kNada, kParesYJuego, kPares},
       J(1, true) + J(2, false) + J(3, true) + J(4, false) +
           "Una de las dos parejas no tiene Juego\r\nPulse enter para contar",
       13,
       {0, 1, 0, 1, 0},
       0,
       false},
      {"nadie tiene juego",
       8,
       4,
       {kNada, kPares, kNada, kPares},
       J(4, false) + J(1, false) + J(2, false) + J(3, false) +
           "Ninguna de las dos parejas tiene Juego\r\nPulse enter para continuar",
       11,
       {0, 0, 0, 0, 0},
       0,
       true},
  };
  for (const auto& c : casos) {
    MesaLances m;
    m.Manos(c.manos);
    m.ManoEs(c.mano);
    // Leftover text shows that the declaration replaces the panel instead of adding to it.
    m.f.mesa().Text2 = "lo que hubiera";
    const bool pares = c.desde == 5;
    const bool tiene = pares ? TienePares(m.f.mesa(), 1) : TieneJuego(m.f.mesa(), 1);
    // The human answers truthfully, so no correction follows and the question is the one box
    // shown.
    m.ui.Responder({tiene});
    m.Ejecutar(static_cast<Paso>(c.desde));
    SCOPED_TRACE(c.caso);
    EXPECT_EQ(m.f.mesa().Text2, c.texto);
    EXPECT_EQ(m.f.mesa().Estado, static_cast<Paso>(c.hasta));
    EXPECT_EQ(pares ? m.f.mesa().OrdenPares : m.f.mesa().OrdenJuego, c.orden);
    EXPECT_EQ(m.f.mesa().Envites[2], c.envitesPares);
    EXPECT_EQ(m.f.mesa().AlPunto, c.alPunto);
    // The question's default button follows the cards: yes just when the human holds what is
    // asked.
    const Vista pregunta = PreguntaCon(pares ? "¿Tiene pares?" : "¿Tiene Juego?", tiene);
    EXPECT_EQ(Vistas(m.ui.cajas), std::vector<Vista>{pregunta});
    EXPECT_EQ(m.azar.sacados, 0);
  }
}

// The human answers the opposite of the truth: told so, and the truth is declared. With
// seats 2 and 3 holding them, the bet follows and the human is not asked in it.
TEST(Declaraciones, ElHumanoNoPuedeMentir) {
  // `humano` goes to seat 1 and `otros` to both seats 2 and 3. `apuesta` is the text of the bet
  // that follows, or empty when the case ends at the declaration; `hasta` is the step reached at
  // that end.
  const struct {
    const char* caso;
    int16_t desde;
    Cuatro_ humano, otros;
    std::string correccion, declarado, apuesta;
    int16_t orden1;
    std::vector<float> sorteos;
    int16_t hasta;
  } casos[] = {
      {"dice que si sin pares",
       5,
       kJuego,
       kPares,
       "En realidad no tiene pares y eso es lo que dice (por lo que pudiera pasar...)",
       P(1, false) + P(2, true) + P(3, true) + P(4, false) + "Pulse enter para continuar",
       "Los pares\r\n" + Dice(2, "Paso") + Dice(3, "Paso") +
           "Los pares quedan en paso\r\nPulse enter para continuar",
       0,
       {0.9f, 0.5f, 0.5f, 0.5f},
       8},
      {"dice que no con pares",
       5,
       kParesYJuego,
       kPares,
       "En realidad sí tiene pares, y eso es lo que dice (por lo que pudiera pasar...)",
       P(1, true) + P(2, true) + P(3, true) + P(4, false) + "Pulse enter para continuar",
       "",
       1,
       {},
       6},
      {"dice que si sin juego",
       8,
       kPares,
       kJuego,
       "En realidad no tiene Juego y eso es lo que dice (por lo que pudiera pasar...)",
       J(1, false) + J(2, true) + J(3, true) + J(4, false) + "Pulse enter para continuar",
       "El juego\r\n" + Dice(2, "Paso") + Dice(3, "Paso") +
           "El juego queda en paso\r\nPulse enter para contar",
       0,
       {0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f},
       13},
      {"dice que no con juego",
       8,
       kParesYJuego,
       kJuego,
       "En realidad sí tiene Juego, y eso es lo que dice (por lo que pudiera pasar...)",
       J(1, true) + J(2, true) + J(3, true) + J(4, false) + "Pulse enter para continuar",
       "",
       1,
       {},
       9},
  };
  for (const auto& c : casos) {
    MesaLances m;
    // Seats 2 and 3 belong to opposite pairs, so a bet follows whatever the human holds.
    m.Manos({c.humano, c.otros, c.otros, kNada});
    m.f.mesa().CortaMus = 1;
    const bool pares = c.desde == 5;
    const bool tiene = pares ? TienePares(m.f.mesa(), 1) : TieneJuego(m.f.mesa(), 1);
    m.ui.Responder({!tiene});
    m.Ejecutar(static_cast<Paso>(c.desde));
    SCOPED_TRACE(c.caso);
    EXPECT_EQ(m.f.mesa().Text2, c.declarado);
    // The number follows the cards and not the answer: 0 after a false yes, 1 after a false no.
    EXPECT_EQ((pares ? m.f.mesa().OrdenPares : m.f.mesa().OrdenJuego)[1], c.orden1);
    const Vista pregunta = PreguntaCon(pares ? "¿Tiene pares?" : "¿Tiene Juego?", tiene);
    EXPECT_EQ(Vistas(m.ui.cajas), (std::vector<Vista>{pregunta, InformacionCon(c.correccion)}));
    // In these cases the human does hold them and has a part in the bet, so the check ends at the
    // declaration.
    if (c.apuesta.empty()) {
      EXPECT_EQ(m.f.mesa().Estado, static_cast<Paso>(c.hasta));
      continue;
    }
    m.azar.valores.assign(c.sorteos.begin(), c.sorteos.end());
    // Counting starts again here so that the total covers the bet alone and can be matched with
    // the draws listed.
    m.azar.sacados = 0;
    m.Tecla();
    EXPECT_EQ(m.f.mesa().Text2, c.apuesta);
    EXPECT_EQ(m.f.mesa().Estado, static_cast<Paso>(c.hasta));
    // Both boxes date from the declaration: the question and its correction.
    EXPECT_EQ(m.ui.cajas.size(), 2u) << "the human is not asked to bet";
    EXPECT_EQ(m.azar.sacados, static_cast<int>(c.sorteos.size()));
  }
}

}  // namespace
}  // namespace mus::prueba
