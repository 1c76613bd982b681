// The mus question, the computer's wish for mus, the first cut and the discards.
#include <gtest/gtest.h>

#include "Tabla.h"

namespace mus::prueba {
namespace {

using Orden4 = std::array<int16_t, 5>;

// Joins the cards with ", " in the order given, so a caller must list them as the hand is expected
// to read. The separator is empty only while t is still empty, which keeps it off the front; an
// empty list gives an empty string.
std::string Linea(std::initializer_list<std::pair<const char*, const char*>> cartas) {
  std::string t;
  for (auto [figura, palo] : cartas) t += (t.empty() ? "" : ", ") + Naipe(figura, palo);
  return t;
}

// Seats 2, 3, 4 seated with the fixture's characters, the default voice speaking the codes,
// names off, the four hands dealt from the ordered deck (none of them holds juego).
struct MesaMus : Mesa {
  MesaMus() {
    Sentar(modulo);
    Voces(modulo);
    // Each seat takes four consecutive cards: 1 to 4 for seat 1, 5 to 8 for seat 2, and so on up
    // to 16. The stock therefore starts at position 17, the base of every PosMazo figure in the
    // tests that use this fixture.
    for (int s = 1; s <= 4; ++s) Repartir(f.mesa(), f.contexto(), s, 4);
  }
};

// Each case runs one round of the mus question that ends in a cut. In the first hand the seat that
// cuts becomes mano and Orden turns to start with it; in a later hand Orden stays as it was.
TEST(Mus, QuienCortaYQuienQuedaMano) {
  struct Caso {
    const char* nombre;
    Orden4 orden;
    bool primera, nombres;
    // Draws for the computer seats, in the order they are asked. Against the 0.95 limit, {0.5,
    // 0.95} means that seat 2 wants mus and seat 3 cuts.
    std::vector<float> sacas;
    // Empty when a computer seat cuts before the turn reaches the human, as with order 2, 3, 4, 1
    // and seat 4 cutting.
    std::vector<ServiciosFalsos::Respuesta> humano;
    Orden4 despues;
    // The side that cuts, which is the seat's parity: 1 for seats 1 and 3, 0 for seats 2 and 4.
    int corta;
    std::string texto;
  };
  const Caso casos[] = {
      {"el humano mano corta",
       {0, 1, 2, 3, 4},
       true,
       false,
       {},
       {false},
       {0, 1, 2, 3, 4},
       1,
       "Ana: NMus\r\nAna es mano\r\nPulse enter para continuar"},
      {"corta el asiento 3 en la primera mano",
       {0, 1, 2, 3, 4},
       true,
       false,
       {0.5f, 0.95f},
       {true},
       {0, 3, 4, 1, 2},
       1,
       "Ana: QMus\r\nJugador 2: QMus\r\nJugador 3: NMus\r\nLa boticaria es mano\r\n"
       "Pulse enter para continuar"},
      {"corta el asiento 4 en la primera mano, con nombres",
       {0, 1, 2, 3, 4},
       true,
       true,
       {0.0f, 0.0f, 0.999f},
       {true},
       {0, 4, 1, 2, 3},
       0,
       "Ana: QMus\r\nTío Pepe: QMus\r\nLa boticaria: QMus\r\nEl Zurdo: NMus\r\n"
       "El Zurdo es mano\r\nPulse enter para continuar"},
      {"corta el asiento 4 en otra mano",
       {0, 2, 3, 4, 1},
       false,
       false,
       {0.1f, 0.2f, 0.99f},
       {},
       {0, 2, 3, 4, 1},
       0,
       "Jugador 2: QMus\r\nJugador 3: QMus\r\nJugador 4: NMus\r\nTío Pepe es mano\r\n"
       "Pulse enter para continuar"},
      {"el humano corta en otra mano",
       {0, 3, 4, 1, 2},
       false,
       false,
       {0.0f, 0.0f},
       {false},
       {0, 3, 4, 1, 2},
       1,
       "Jugador 3: QMus\r\nJugador 4: QMus\r\nAna: NMus\r\nLa boticaria es mano\r\n"
       "Pulse enter para continuar"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    MesaMus m;
    m.modulo.UsarNombres = c.nombres;
    m.f.mesa().Orden = c.orden;
    m.f.mesa().PrimeraMano = c.primera;
    // Starts from the opposite side, so the check below passes only if the step really writes
    // CortaMus. The stale Text2 on the next line does the same for the text, which has to be
    // replaced and not appended to.
    m.f.mesa().CortaMus = static_cast<int16_t>(1 - c.corta);
    m.f.mesa().Text2 = "lo de antes";
    m.azar.valores.assign(c.sacas.begin(), c.sacas.end());
    m.ui.respuestas.assign(c.humano.begin(), c.humano.end());
    m.Tecla();
    EXPECT_EQ(m.f.mesa().Orden, c.despues);
    EXPECT_EQ(m.f.mesa().CortaMus, c.corta);
    EXPECT_FALSE(m.f.mesa().PrimeraMano);
    EXPECT_EQ(m.f.mesa().Estado, Paso::EnvitesGrande);
    EXPECT_EQ(m.f.mesa().RondasMus, 0);
    EXPECT_EQ(m.f.mesa().Text2, c.texto);
    // Asking stops at the cut: seats behind it use no draw and, if the human is among them, no box
    // is shown. When the human cuts as mano, the count is 0.
    EXPECT_EQ(m.azar.sacados, static_cast<int>(c.sacas.size()));
    ASSERT_EQ(m.ui.cajas.size(), c.humano.size());
    if (!m.ui.cajas.empty()) {
      const Caja& p = m.ui.cajas[0];
      EXPECT_EQ(p.tipo, Caja::Tipo::Pregunta);
      EXPECT_EQ(p.texto, "");
      EXPECT_EQ(p.titulo, "¿mus?");
      EXPECT_EQ(p.icono, Icono::Pregunta);
      EXPECT_TRUE(p.defectoSi);
    }
  }
}

// The starting order already has seat 3 as mano, so seat 3 must leave it unchanged and the other
// seats must turn it. Element 0 is a filler that stays 0, because seats count from 1.
TEST(Mus, HacerManoRotaElOrden) {
  const Orden4 esperados[5] = {
      {}, {0, 1, 2, 3, 4}, {0, 2, 3, 4, 1}, {0, 3, 4, 1, 2}, {0, 4, 1, 2, 3}};
  for (int seat = 1; seat <= 4; ++seat) {
    Mesa m;
    m.f.mesa().Orden = {0, 3, 4, 1, 2};
    HacerMano(m.f.mesa(), seat);
    EXPECT_EQ(m.f.mesa().Orden, esperados[seat]) << seat;
  }
}

// One draw per call, r < 0.95, then the two vetoes.
TEST(Mus, QuiereMusConSusVetos) {
  // These hands are named locals for a reason: copying an initializer_list into a Caso copies only
  // a reference to its elements. Written inline in the table, the arrays could be gone before the
  // loop reads them. This hand adds up to 22, short of the 31 that juego needs, and has no pair.
  const std::initializer_list<int> sinJuego = {Carta_(Siete), Carta_(Seis, 2), Carta_(Cinco),
                                               Carta_(Cuatro, 3)};
  // Pares (two sotas) and juego (37) without reyes or treses.
  const std::initializer_list<int> paresYJuego = {Carta_(Sota), Carta_(Sota, 2), Carta_(Caballo),
                                                  Carta_(Siete)};
  // 10 + 10 + 10 + 7 = 37 is juego, with two reyes. At level stones it is refused before any
  // discard and accepted after one, so this veto wears off as rounds pass.
  const std::initializer_list<int> reyReySotaSiete = {Carta_(Rey), Carta_(Rey, 2), Carta_(Sota),
                                                      Carta_(Siete)};
  const std::initializer_list<int> juegoSinPares = {Carta_(Sota), Carta_(Caballo), Carta_(Rey),
                                                    Carta_(As)};  // 31, one rey
  // Holds as many cards of value 10 as the hand refused above, but no juego, and is accepted at
  // round 0: the count alone does not veto.
  const std::initializer_list<int> reyesSinJuego = {Carta_(Rey), Carta_(Tres), Carta_(As),
                                                    Carta_(Dos)};  // 22, two of value 10
  // Four reyes and treses make 40. The veto lasts longer than with two: still there after two
  // discards, gone after three.
  const std::initializer_list<int> cuatroReyes = {Carta_(Rey), Carta_(Tres), Carta_(Rey, 2),
                                                  Carta_(Tres, 2)};
  struct Caso {
    const char* nombre;
    int seat;
    std::initializer_list<int> mano;
    int rondas;
    // Stones by side, indexed by the seat's parity: element 0 for seats 2 and 4, element 1 for
    // seats 1 and 3. With {0, 1}, seat 2 is behind and seat 3 is ahead.
    std::array<int16_t, 2> piedras;
    // The limit is strict: 0.9499999 still wants mus and 0.95 does not. The veto cases use 0 so
    // that the draw itself can't be what refuses.
    float r;
    bool quiere;
  };
  const Caso casos[] = {
      {"sin nada, r = 0", 2, sinJuego, 0, {0, 0}, 0.0f, true},
      {"sin nada, r justo bajo 0.95", 2, sinJuego, 0, {0, 0}, 0.9499999f, true},
      {"sin nada, r = 0.95", 2, sinJuego, 0, {0, 0}, 0.95f, false},
      {"pares y juego, su pareja detrás", 2, paresYJuego, 0, {0, 1}, 0.0f, false},
      {"pares y juego, empatados", 2, paresYJuego, 0, {1, 1}, 0.0f, true},
      {"pares y juego, su pareja delante", 4, paresYJuego, 0, {2, 1}, 0.0f, true},
      {"pares y juego, la pareja 1 detrás", 3, paresYJuego, 0, {1, 0}, 0.0f, false},
      {"juego sin pares, detrás", 2, juegoSinPares, 0, {0, 5}, 0.0f, true},
      {"rey, rey, sota, siete al primer mus", 3, reyReySotaSiete, 0, {0, 0}, 0.0f, false},
      {"rey, rey, sota, siete tras un descarte", 3, reyReySotaSiete, 1, {0, 0}, 0.0f, true},
      {"dos de valor 10 sin juego", 2, reyesSinJuego, 0, {0, 0}, 0.0f, true},
      {"cuatro de valor 10, dos descartes", 4, cuatroReyes, 2, {0, 0}, 0.0f, false},
      {"cuatro de valor 10, tres descartes", 4, cuatroReyes, 3, {0, 0}, 0.0f, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Mesa m;
    m.Mano(c.seat, c.mano);
    m.f.mesa().RondasMus = static_cast<int16_t>(c.rondas);
    m.f.mesa().Piedras = c.piedras;
    m.azar.Fijar({c.r});
    m.azar.resto = 0.99f;
    EXPECT_EQ(QuiereMus(m.VistaDe(c.seat), m.generador), c.quiere);
    // The draw is used up even when a veto decides the answer, so the number of draws doesn't
    // depend on the cards held.
    EXPECT_EQ(m.azar.sacados, 1);
  }
}

// Every seat wants mus with the human mano; the human's answer picks the slots to change.
TEST(Descartes, LaRespuestaDelHumano) {
  const std::string preguntas =
      "Ana: QMus\r\nJugador 2: QMus\r\nJugador 3: QMus\r\nJugador 4: QMus\r\n";
  const std::string resto =
      "El jugador 2 cambia 4 cartas.\r\nEl jugador 3 cambia 3 cartas.\r\n"
      "El jugador 4 cambia 3 cartas.\r\nPulse enter para continuar";
  struct Caso {
    std::string respuesta;
    // Number of valid, distinct slots in the answer. It sets the printed count, the sound's
    // repetitions and how far both deck positions move.
    int n;
    std::vector<int16_t> mano, descartes;
    std::string linea;
    std::vector<std::string> sonido;
  };
  const Caso casos[] = {
      // Slots 1 and 4 (Tres and As de oros), slot 1 stored first; Cuatro and Dos kept in
      // front, Siete and Sota de copas dealt into slots 4 and 3.
      {"41",
       2,
       {18, 17, 4, 2},
       {3, 1},
       Linea({{"Sota", "copas"}, {"Siete", "copas"}, {"Cuatro", "oros"}, {"Dos", "oros"}}),
       {"veces 2", "balance 0", "volumen -320", "abrir Son_DaUnaCarta.wav"}},
      // Empty, as Cancel answers too: nothing changed; the sound starts at seat 2.
      {"",
       0,
       {3, 4, 2, 1},
       {},
       Linea({{"Tres", "oros"}, {"Cuatro", "oros"}, {"Dos", "oros"}, {"As", "oros"}}),
       {"veces 0", "balance 0", "volumen -320", "veces 4", "balance 300", "volumen -500",
        "abrir Son_DaUnaCarta.wav"}},
      // A repeated digit counts once, other characters are ignored.
      {"1 1 x",
       1,
       {17, 4, 2, 1},
       {3},
       Linea({{"Siete", "copas"}, {"Cuatro", "oros"}, {"Dos", "oros"}, {"As", "oros"}}),
       {"veces 1", "balance 0", "volumen -320", "abrir Son_DaUnaCarta.wav"}},
      {"9, 0 y 5",
       0,
       {3, 4, 2, 1},
       {},
       Linea({{"Tres", "oros"}, {"Cuatro", "oros"}, {"Dos", "oros"}, {"As", "oros"}}),
       {"veces 0", "balance 0", "volumen -320", "veces 4", "balance 300", "volumen -500",
        "abrir Son_DaUnaCarta.wav"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE("\"" + c.respuesta + "\"");
    MesaMus m;
    // The first answer accepts mus, the second goes to the discard box. That is why exactly two
    // boxes are expected, the input box being the second.
    m.ui.Responder({true, c.respuesta});
    m.Tecla();

    ASSERT_EQ(m.ui.cajas.size(), 2u);
    Caja entrada{};
    entrada.tipo = Caja::Tipo::Entrada;
    entrada.texto = "Sus cartas son: \r\n1. " + Naipe("Tres", "oros") + "\r\n2. " +
                    Naipe("Cuatro", "oros") + "\r\n3. " + Naipe("Dos", "oros") + "\r\n4. " +
                    Naipe("As", "oros") +
                    "\r\n\r\nintroduzca los números de las cartas que quiere desechar: ";
    entrada.titulo = "Sustituir cartas";
    // The box is compared with the table text at the moment it opened: all four mus answers are
    // there, but no discard line yet.
    entrada.text2 = preguntas;
    EXPECT_EQ(m.ui.cajas[1], entrada);
    EXPECT_EQ(ManoDe(m.f, 1), c.mano);
    EXPECT_EQ(MazoDesde(m.f, 1, c.n), c.descartes);
    // The new hand is printed sorted, not in slot order: after "41" the Sota and Siete dealt into
    // the last slots come before the Cuatro and Dos that were kept.
    EXPECT_EQ(m.f.mesa().Text2, preguntas + "El jugador 1 cambia " + std::to_string(c.n) +
                                    " cartas.\r\nSus cartas son \r\n" + c.linea + "\r\n" + resto);
    EXPECT_EQ(m.f.mesa().Text1, "Ana\r\n" + c.linea + "\r\n");
    EXPECT_EQ(m.f.mesa().Estado, Paso::Mus);
    EXPECT_EQ(m.f.mesa().RondasMus, 1);
    // Seats 2, 3 and 4 change 4 + 3 + 3 = 10 cards whatever the human answers. The stock moves on
    // from 17 and the discards from 1 by the same amount, so with "41" they end at 29 and 13.
    EXPECT_EQ(m.f.mesa().PosMazo, 17 + c.n + 10);
    EXPECT_EQ(m.f.mesa().PosDescarte, 1 + c.n + 10);
    EXPECT_EQ(m.mp.llamadas, c.sonido);
    // One draw for each computer seat's mus answer; choosing the discards takes none.
    EXPECT_EQ(m.azar.sacados, 3);
  }
}

// The computer seats after "41": each writes its discards back behind the human's and is
// dealt from the stock, keeping exactly its reyes and treses.
TEST(Descartes, LosAsientosDelOrdenadorTrasLosDelHumano) {
  MesaMus m;
  m.ui.Responder({true, std::string("41")});
  m.Tecla();
  EXPECT_EQ(ManoDe(m.f, 2), (std::vector<int16_t>{20, 19, 22, 21}));  // all four changed
  EXPECT_EQ(ManoDe(m.f, 3), (std::vector<int16_t>{10, 23, 25, 24}));  // Rey de oros kept
  EXPECT_EQ(ManoDe(m.f, 4), (std::vector<int16_t>{13, 28, 27, 26}));  // Tres de copas kept
  // Discards lie in the order of play: the human's two, then 5 to 8 from seat 2, 11, 12, 9 from
  // seat 3 and 14 to 16 from seat 4. Seat 3 held 10, 9, 12, 11, so going up from slot 4 gives that
  // order and leaves the Rey.
  EXPECT_EQ(MazoDesde(m.f, 1, 12), (std::vector<int16_t>{3, 1, 5, 6, 7, 8, 11, 12, 9, 14, 15, 16}));
}

// Seat 2 mano, names on: Rey, Tres, Rey, Tres changes none; the others throw from slot 4 up.
TEST(Descartes, ElOrdenadorGuardaReyesYTreses) {
  Mesa m;
  Sentar(m.modulo);
  m.modulo.UsarNombres = true;
  m.Mano(2, {Carta_(Rey, 1), Carta_(Tres, 2), Carta_(Rey, 3), Carta_(Tres, 4)});
  m.Mano(3, {Carta_(Rey, 4), Carta_(Tres, 1), Carta_(Caballo, 3), Carta_(As, 4)});
  m.Mano(4, {Carta_(Siete), Carta_(Seis), Carta_(Cinco), Carta_(Cuatro)});
  m.Mano(1, {Carta_(Sota, 4), Carta_(Caballo, 4), Carta_(Dos, 4), Carta_(Cuatro, 4)});
  m.f.mesa().Orden = {0, 2, 3, 4, 1};
  m.f.mesa().PosMazo = 17;
  // Descartar is called directly, without the mus question, so the discard box is the only one to
  // answer. The expected text likewise has no mus answers and no closing prompt.
  m.ui.Responder({std::string("")});
  Descartar(m.f.mesa(), m.f.contexto());

  EXPECT_EQ(ManoDe(m.f, 2), (std::vector<int16_t>{Carta_(Rey, 1), Carta_(Tres, 2), Carta_(Rey, 3),
                                                  Carta_(Tres, 4)}));
  // The stock is dealt from slot 4 up as well: 17 goes to slot 4 and 18 to slot 3.
  EXPECT_EQ(ManoDe(m.f, 3), (std::vector<int16_t>{Carta_(Rey, 4), Carta_(Tres, 1), 18, 17}));
  EXPECT_EQ(ManoDe(m.f, 4), (std::vector<int16_t>{20, 19, 22, 21}));
  EXPECT_EQ(MazoDesde(m.f, 1, 6),
            (std::vector<int16_t>{Carta_(As, 4), Carta_(Caballo, 3), Carta_(Cuatro), Carta_(Cinco),
                                  Carta_(Seis), Carta_(Siete)}));
  const std::string mano =
      Linea({{"Caballo", "bastos"}, {"Sota", "bastos"}, {"Cuatro", "bastos"}, {"Dos", "bastos"}});
  EXPECT_EQ(m.f.mesa().Text2,
            "Tío Pepe cambia 0 cartas.\r\nLa boticaria cambia 2 cartas.\r\n"
            "El Zurdo cambia 4 cartas.\r\nAna cambia 0 cartas.\r\nSus cartas son \r\n" +
                mano + "\r\n");
  EXPECT_EQ(m.f.mesa().Text1, "Ana\r\n" + mano + "\r\n");
  EXPECT_EQ(m.mp.llamadas,
            (std::vector<std::string>{"veces 0", "balance 300", "volumen -500", "veces 2",
                                      "balance 0", "volumen -700", "abrir Son_DaUnaCarta.wav"}));
  // Indexed by seat, not by turn: seat 3 changed two and seat 4 four, although seat 2 played
  // first. Element 0 is unused.
  EXPECT_EQ(m.f.mesa().SecuenciaReparto.Cuentas, (std::array<int16_t, 5>{0, 0, 0, 2, 4}));
}

// Two rounds of discards: in the second the stock runs out during seat 3's deal, the box
// shows once, and seat 4 is dealt the first cards the human threw in this hand.
TEST(Descartes, ElMazoDaLaVueltaDuranteLosDescartes) {
  MesaMus m;
  m.ui.Responder({true, std::string("1234")});
  m.Tecla();
  // The first round changes 4 + 4 + 3 + 3 = 14 cards: 17 + 14 = 31 and 1 + 14 = 15. The gap of 16
  // equals the cards held in the four hands, so discards are written only over positions already
  // dealt.
  EXPECT_EQ(m.f.mesa().PosMazo, 31);
  EXPECT_EQ(m.f.mesa().PosDescarte, 15);
  EXPECT_EQ(m.f.mesa().Estado, Paso::Mus);
  m.ui.Responder({true, std::string("1234")});
  m.Tecla();

  const std::string antes =
      "Ana: QMus\r\nJugador 2: QMus\r\nJugador 3: QMus\r\nJugador 4: QMus\r\n"
      "El jugador 1 cambia 4 cartas.\r\nSus cartas son \r\n" +
      Linea({{"Tres", "bastos"}, {"Cuatro", "bastos"}, {"Dos", "bastos"}, {"As", "bastos"}}) +
      "\r\nEl jugador 2 cambia 3 cartas.\r\nEl jugador 3 cambia 3 cartas.\r\n";
  // Question and input box in each of the two rounds, then the notice. Its recorded text ends with
  // seat 3's line, which places it before seat 4's discards.
  ASSERT_EQ(m.ui.cajas.size(), 5u);
  EXPECT_EQ(m.ui.cajas[4], Aviso("Necesario recoger y barajar cartas descartadas", antes));
  EXPECT_EQ(m.f.mesa().Text2,
            antes + "El jugador 4 cambia 2 cartas.\r\nPulse enter para continuar");
  EXPECT_EQ(ManoDe(m.f, 3), (std::vector<int16_t>{10, 40, 39, 38}));
  // Seat 4 keeps 13 and 30 and takes positions 1 and 2, where the human's first discards, Tres and
  // Cuatro de oros, were stored.
  EXPECT_EQ(ManoDe(m.f, 4), (std::vector<int16_t>{13, 30, Carta_(Tres), Carta_(Cuatro)}));
  // After the wrap two cards are dealt, leaving the stock at 3. The discard position doesn't wrap
  // with it: 15 + 4 + 3 + 3 + 2 = 27.
  EXPECT_EQ(m.f.mesa().PosMazo, 3);
  EXPECT_EQ(m.f.mesa().PosDescarte, 27);
  EXPECT_EQ(m.f.mesa().RondasMus, 2);
  EXPECT_EQ(m.f.mesa().Estado, Paso::Mus);
  EXPECT_EQ(m.azar.sacados, 6);
}

}  // namespace
}  // namespace mus::prueba
