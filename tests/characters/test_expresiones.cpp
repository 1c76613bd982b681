// The line a seat speaks: speaker, separator and phrase for every narration option, the
// "que" rule, the number of a raise, the fallback to the default voice and the one draw.
#include <gtest/gtest.h>

#include "Mesa.h"

namespace mus::prueba {
namespace {

// Checks the text DecirExpresion appends to the table's Text2 for one seat, one situation and one
// set of narration options. The fixture gives the names, the two default voices and the
// characters' phrases; each case then sets the three option flags, scripts the draw and compares
// the whole text and the number of draws. A second test walks the draw across its range to pin
// which slot a value picks.
struct Caso {
  const char* que;
  int seat;
  Situacion situacion;
  int16_t numero;
  bool directo, nombres, expresiones;
  float r;  // the draw, when one is taken
  const char* linea;
  // In these cases an empty slot still costs its draw; the human's line and a line without
  // expressions take none.
  int sacados;
};

class DecirExpresion : public ::testing::Test {
 protected:
  Mesa m;
  void SetUp() override {
    Modulo& d = m.modulo;
    d.NombreJugador = d.Jugadores[0].Nombre = "Ana";
    // Indexed by seat: seat 2 speaks as character 3 (Rosa), seat 3 as 4 and seat 4 as 5. The
    // phrases below are indexed by character, so Mensajes[3] is what seat 2 says.
    d.Personaje = {0, 0, 3, 4, 5};
    d.Jugadores[3].Nombre = "Rosa";
    d.Jugadores[4].Nombre = "el Tuerto";
    d.Jugadores[5].Nombre = "El Rubio";
    // The two default voices: 1 indirect, 2 direct (only slot 1 is theirs to give).
    d.Mensajes[1][Situacion::Envi] = {"", "que envida", "no", "no"};
    // The "no" in slots 2 and 3 would show up in a line if the fallback kept the drawn slot
    // instead of going to slot 1.
    d.Mensajes[2][Situacion::Envi] = {"", "Envido", "no", "no"};
    d.Mensajes[1][Situacion::EnvM] = {"", "que envida & más", "", ""};
    d.Mensajes[2][Situacion::EnvM] = {"", "Envido & más", "", ""};
    d.Mensajes[1][Situacion::Paso] = {"", "Que pasa", "", ""};
    d.Mensajes[2][Situacion::Paso] = {"", "Paso", "", ""};
    // Rosa: a phrase in slots 1 and 3 of Envi, "&" in slot 1 of EnvM.
    d.Mensajes[3][Situacion::Envi] = {"", "Envido dos", "", "que envido"};
    // The two spaces that end slot 2 matter: with no "&" the number goes at the end, and "Y otras
    // 5" comes out only if they are trimmed before " 5" is added.
    d.Mensajes[3][Situacion::EnvM] = {"", "Van & y &", "Y otras  ", ""};
    d.Mensajes[3][Situacion::Paso] = {"", "Que no", "", ""};
    d.Mensajes[4][Situacion::Envi] = {"", "quiero ver", "quiero ver", "quiero ver"};
    m.f.mesa().Text2 = "Antes\r\n";
  }
};

TEST_F(DecirExpresion, LineasCompletas) {
  // The draw r acts as slot int(3r) + 1: 0.0 gives 1, 0.5 gives 2 and 0.9 gives 3. Rosa's Envi at
  // 0.9 is "que envido", whose small "que" drops the colon; at 0.5 her slot 2 is empty and the
  // default voice of the style answers, "Envido" or "que envida". Where the default voice has no
  // phrase, as for Orda, speaker and separator are still written.
  const Caso casos[] = {
      // Computer seats, the six line shapes.
      {"direct, names", 2, Situacion::Envi, SinNumero, true, true, true, 0.0f, "Rosa: Envido dos",
       1},
      {"direct, no names", 2, Situacion::Envi, SinNumero, true, false, true, 0.0f,
       "Jugador 2: Envido dos", 1},
      {"indirect, names, que", 2, Situacion::Envi, SinNumero, false, true, true, 0.9f,
       "Rosa dice que envido", 1},
      {"indirect, names, other", 2, Situacion::Envi, SinNumero, false, true, true, 0.0f,
       "Rosa dice: Envido dos", 1},
      {"indirect, no names, que", 2, Situacion::Envi, SinNumero, false, false, true, 0.9f,
       "El jugador 2 dice que envido", 1},
      {"indirect, no names, other", 2, Situacion::Envi, SinNumero, false, false, true, 0.0f,
       "El jugador 2 dice: Envido dos", 1},
      {"capital Q keeps the colon", 2, Situacion::Paso, SinNumero, false, true, true, 0.0f,
       "Rosa dice: Que no", 1},
      {"seat number bare", 3, Situacion::Envi, SinNumero, true, false, true, 0.0f,
       "Jugador 3: quiero ver", 1},
      // Fallback to the default voice of the style.
      {"empty slot, direct", 2, Situacion::Envi, SinNumero, true, true, true, 0.5f, "Rosa: Envido",
       1},
      {"empty slot, indirect: the default's que", 2, Situacion::Envi, SinNumero, false, true, true,
       0.5f, "Rosa dice que envida", 1},
      {"no expressions: no draw", 2, Situacion::Envi, SinNumero, true, true, false, 0.0f,
       "Rosa: Envido", 0},
      {"no expressions, indirect", 4, Situacion::Envi, SinNumero, false, false, false, 0.0f,
       "El jugador 4 dice que envida", 0},
      {"default voice missing", 2, Situacion::Orda, SinNumero, true, false, false, 0.0f,
       "Jugador 2: ", 0},
      {"default voice missing, indirect", 2, Situacion::Orda, SinNumero, false, true, false, 0.0f,
       "Rosa dice: ", 0},
      // The number.
      {"every & of the phrase", 2, Situacion::EnvM, 5, true, true, true, 0.0f, "Rosa: Van 5 y 5",
       1},
      {"EnvM without &: appended", 2, Situacion::EnvM, 5, true, true, true, 0.5f, "Rosa: Y otras 5",
       1},
      {"EnvM default voice", 2, Situacion::EnvM, 12, false, false, false, 0.0f,
       "El jugador 2 dice que envida 12 más", 0},
      {"SinNumero leaves &", 2, Situacion::EnvM, SinNumero, true, true, true, 0.0f,
       "Rosa: Van & y &", 1},
      {"number of another situation", 2, Situacion::Envi, 3, true, true, true, 0.0f,
       "Rosa: Envido dos", 1},
      {"negative number", 2, Situacion::EnvM, -7, true, true, true, 0.0f, "Rosa: Van -7 y -7", 1},
      // The human: default voice slot 1, no draw, no que rule.
      {"human direct", 1, Situacion::Envi, SinNumero, true, true, true, 0.0f, "Ana: Envido", 0},
      {"human indirect", 1, Situacion::Envi, SinNumero, false, true, true, 0.0f,
       "Ana dice que envida", 0},
      {"human indirect, other phrase", 1, Situacion::Paso, SinNumero, false, false, false, 0.0f,
       "Ana dice Que pasa", 0},
      {"human number", 1, Situacion::EnvM, 4, true, false, true, 0.0f, "Ana: Envido 4 más", 0},
      {"human SinNumero", 1, Situacion::EnvM, SinNumero, true, true, true, 0.0f,
       "Ana: Envido & más", 0},
      {"human, no phrase", 1, Situacion::Orda, SinNumero, false, true, true, 0.0f, "Ana dice ", 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    m.modulo.EstiloDirecto = c.directo;
    m.modulo.UsarNombres = c.nombres;
    m.modulo.UsarExpresiones = c.expresiones;
    m.f.mesa().Text2 = "Antes\r\n";
    // Cases that expect 0 draws follow cases that expect 1, so Fijar has to start the count over
    // as well as set the value.
    m.azar.Fijar({c.r});
    mus::DecirExpresion(m.f.mesa(), m.f.contexto(), c.seat, c.situacion, c.numero);
    EXPECT_EQ(m.f.mesa().Text2, std::string("Antes\r\n") + c.linea + "\r\n");
    EXPECT_EQ(m.azar.sacados, c.sacados);
  }
}

TEST_F(DecirExpresion, ElSorteoEligeEntreLosTresHuecos) {
  m.modulo.EstiloDirecto = m.modulo.UsarNombres = m.modulo.UsarExpresiones = true;
  m.modulo.Mensajes[3][Situacion::SQui] = {"", "Uno", "Dos", "Tres"};
  m.f.mesa().Text2.clear();
  // Values on both sides of each third: 0.3333 x 3 = 0.9999 stays in slot 1 and 0.3334 x 3 =
  // 1.0002 moves to slot 2; likewise 0.6666 and 0.6667 around slot 3. The last is the largest
  // float below 1, whose triple must still fall short of 3, or it would ask for a fourth slot.
  m.azar.Fijar({0.0f, 0.3333f, 0.3334f, 0.6666f, 0.6667f, 0.99999994f});
  for (int i = 0; i < 6; ++i)
    mus::DecirExpresion(m.f.mesa(), m.f.contexto(), 2, Situacion::SQui, SinNumero);
  EXPECT_EQ(m.f.mesa().Text2,
            "Rosa: Uno\r\nRosa: Uno\r\nRosa: Dos\r\nRosa: Dos\r\nRosa: Tres\r\nRosa: Tres\r\n");
  EXPECT_EQ(m.azar.sacados, 6);
}

}  // namespace
}  // namespace mus::prueba
