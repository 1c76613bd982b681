// The cards, the deck ring, the deal and the two texts of a hand.
#include <gtest/gtest.h>

#include "Tabla.h"

namespace mus::prueba {
namespace {

// Exercises the table state directly: a test sets the deck, a hand or a deck position, calls one
// step such as Repartir, Barajar or GuardarDescarte, then reads back the hands, the positions, the
// boxes shown and the count of random draws. The deck is a ring of positions 1 to 40 with one
// index for the next card to deal and another for the next discard. Hands use slots 1 to 4, and
// card 0 stands for an empty slot. Draws come from a fake with chosen values, except where a
// seeded generator must reproduce known decks.
TEST(Cartas, LaTablaDeCartasDaNombresYValores) {
  Mesa m;
  const Carta& nada = m.f.mesa().Cartas[0];
  EXPECT_EQ(nada.Numero, 0);
  EXPECT_EQ(nada.Figura, std::string(10, ' '));
  EXPECT_EQ(nada.Palo, std::string(10, ' '));
  EXPECT_EQ(nada.ValorGrande, -1);
  EXPECT_EQ(nada.ValorPares, -1);
  EXPECT_EQ(nada.ValorJuego, -1);

  struct Rango {
    const char* figura;
    int grande, pares, juego;
  };
  // Tres counts as a Rey and Dos as an As in all three values. Sota and Caballo keep 8 and 9 for
  // grande and pares, and count 10 only for juego.
  const Rango rangos[10] = {{"As", 1, 1, 1},     {"Dos", 1, 1, 1},   {"Tres", 10, 10, 10},
                            {"Cuatro", 4, 4, 4}, {"Cinco", 5, 5, 5}, {"Seis", 6, 6, 6},
                            {"Siete", 7, 7, 7},  {"Sota", 8, 8, 10}, {"Caballo", 9, 9, 10},
                            {"Rey", 10, 10, 10}};
  const char* palos[4] = {"oros", "copas", "espadas", "bastos"};
  for (int k = 1; k <= 40; ++k) {
    SCOPED_TRACE(k);
    const Carta& c = m.f.mesa().Cartas[k];
    // Cards run suit by suit, ten to each. Card 23 gives 22 % 10 = 2, Tres, and 22 / 10 = 2,
    // espadas.
    const Rango& r = rangos[(k - 1) % 10];
    EXPECT_EQ(c.Numero, k);
    EXPECT_EQ(c.Figura + " de " + c.Palo, Naipe(r.figura, palos[(k - 1) / 10]));
    EXPECT_EQ(c.ValorGrande, r.grande);
    EXPECT_EQ(c.ValorPares, r.pares);
    EXPECT_EQ(c.ValorJuego, r.juego);
  }
  // Both fields are padded to ten characters, so joining them with no separator gives exactly 20.
  EXPECT_EQ(m.f.mesa().Cartas[23].Figura + m.f.mesa().Cartas[23].Palo, "Tres      espadas   ");
  EXPECT_EQ(m.f.mesa().Cartas[40].Figura + m.f.mesa().Cartas[40].Palo, "Rey       bastos    ");
}

// From an ordered deck each seat receives four consecutive positions, the first card dealt
// going to slot 4; then the hand is sorted by grande value, equal values keeping their slots.
TEST(Cartas, ElRepartoTomaCuatroPosicionesPorAsiento) {
  Mesa m;
  // The deck position carries over from call to call: seat 1 takes 1 to 4, seat 2 takes 5 to 8,
  // and seat 4 ends at 16.
  for (int s = 1; s <= 4; ++s) Repartir(m.f.mesa(), m.f.contexto(), s, 4);
  EXPECT_EQ(ManoDe(m.f, 1), (std::vector<int16_t>{3, 4, 2, 1}));
  EXPECT_EQ(ManoDe(m.f, 2), (std::vector<int16_t>{8, 7, 6, 5}));
  // Cards 9 to 12 fill slots 4 down to 1, so the slots read 12, 11, 10, 9 with grande values 1, 1,
  // 10, 9. Sorting brings 10 and 9 forward and leaves 12 ahead of 11.
  EXPECT_EQ(ManoDe(m.f, 3), (std::vector<int16_t>{10, 9, 12, 11}));
  EXPECT_EQ(ManoDe(m.f, 4), (std::vector<int16_t>{13, 16, 15, 14}));
  EXPECT_EQ(m.f.mesa().PosMazo, 17);
  EXPECT_EQ(m.f.mesa().PosDescarte, 1);
  EXPECT_TRUE(m.ui.cajas.empty());
  EXPECT_EQ(m.azar.sacados, 0);
}

TEST(Cartas, LaOrdenacionEsEstable) {
  Mesa m;
  // Dealt As, Rey, Tres, Cinco: placed Cinco, Tres, Rey, As; the Tres, earlier, stays first.
  m.f.mesa().Mazo[1] = Carta_(As);
  m.f.mesa().Mazo[2] = Carta_(Rey);
  m.f.mesa().Mazo[3] = Carta_(Tres);
  m.f.mesa().Mazo[4] = Carta_(Cinco);
  Repartir(m.f.mesa(), m.f.contexto(), 1, 4);
  EXPECT_EQ(ManoDe(m.f, 1),
            (std::vector<int16_t>{Carta_(Tres), Carta_(Rey), Carta_(Cinco), Carta_(As)}));
}

TEST(Cartas, RepartirCeroSoloOrdena) {
  Mesa m;
  // Element 0 is not a slot. The empty slot 2 has the blank card's grande value of -1, which sends
  // it behind even the As; Rey and Tres tie at 10 and keep their order.
  m.f.mesa().Manos[2] = {0, Carta_(As), 0, Carta_(Rey, 2), Carta_(Tres, 3)};
  m.f.mesa().PosMazo = 7;
  Repartir(m.f.mesa(), m.f.contexto(), 2, 0);
  EXPECT_EQ(ManoDe(m.f, 2), (std::vector<int16_t>{Carta_(Rey, 2), Carta_(Tres, 3), Carta_(As), 0}));
  EXPECT_EQ(m.f.mesa().PosMazo, 7);
  EXPECT_TRUE(m.ui.cajas.empty());
}

TEST(Cartas, BarajarConCerosDejaElMazoEnOrden) {
  Mesa m;
  m.azar.resto = 0.0f;
  Barajar(m.f.mesa(), m.f.contexto(), 40);
  for (int k = 1; k <= 40; ++k) EXPECT_EQ(m.f.mesa().Mazo[k], k);
  // Two draws make one swap, so this is 20000 swaps, here each of position 1 with itself.
  EXPECT_EQ(m.azar.sacados, 40000);
}

TEST(Cartas, BarajarSacaPrimeroAyLuegoB) {
  Mesa m;
  // A draw times 40, cut to a whole number, plus 1 gives the position: 0.5 gives 20 + 1, and 0.975
  // gives 39 + 1.
  m.azar.Fijar({0.5f, 0.975f});  // a = 21, b = 40; every later swap is 1 with 1
  Barajar(m.f.mesa(), m.f.contexto(), 40);
  for (int k = 1; k <= 40; ++k) {
    int esperado = k == 21 ? 40 : k == 40 ? 21 : k;
    EXPECT_EQ(m.f.mesa().Mazo[k], esperado) << k;
  }
}

// The real generator pins the draws and the float products of the shuffle.
TEST(Cartas, PrepararCartasConLaSemillaDaElMazoConocido) {
  const std::vector<int16_t> mazos[2] = {
      {5,  1,  28, 17, 18, 35, 12, 25, 37, 24, 32, 21, 8,  20, 3,  39, 10, 33, 26, 4,
       31, 16, 7,  14, 6,  15, 19, 2,  9,  30, 38, 22, 29, 23, 27, 40, 13, 34, 36, 11},
      {17, 38, 36, 8,  30, 31, 22, 37, 16, 4,  12, 21, 20, 28, 1,  18, 11, 34, 9,  3,
       25, 27, 5,  40, 7,  24, 39, 23, 15, 26, 10, 13, 29, 2,  32, 6,  33, 35, 19, 14}};
  for (uint32_t semilla : {1u, 2u}) {
    SCOPED_TRACE(semilla);
    Modulo modulo;
    ServiciosFalsos ui;
    ReproductorFalso mp;
    Azar azar(semilla);
    // The expected decks hold for the draws that follow the seeding, so nothing else may draw
    // before PrepararCartas.
    azar.Sembrar();
    Form1 f{modulo, ui, mp, azar, "/nonexistent"};
    PrepararCartas(f.mesa(), f.contexto());
    EXPECT_EQ(MazoDesde(f, 1, 40), mazos[semilla - 1]);
    EXPECT_EQ(f.mesa().PosMazo, 1);
    EXPECT_EQ(f.mesa().PosDescarte, 1);
  }
}

// Dealing the card at position 40 shows the box once, right then, and goes on from 1.
TEST(Cartas, ElMazoDaLaVueltaConUnAviso) {
  struct Caso {
    int pos, n, avisos, despues;
    std::vector<int16_t> mano;
  };
  // The first row reaches position 40 without dealing it, so no box appears. The last deals it as
  // its final card: the box appears although no further card is wanted, and the position is
  // already back at 1.
  const Caso casos[] = {
      {38, 2, 0, 40, {39, 38, 0, 0}},  // ordered deck: 38 Sota, 39 Caballo de bastos
      {39, 3, 1, 2, {40, 39, 1, 0}},   // Rey, Caballo de bastos, then As de oros from 1
      {40, 1, 1, 1, {40, 0, 0, 0}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.pos);
    Mesa m;
    m.f.mesa().PosMazo = static_cast<int16_t>(c.pos);
    Repartir(m.f.mesa(), m.f.contexto(), 1, c.n);
    EXPECT_EQ(ManoDe(m.f, 1), c.mano);
    EXPECT_EQ(m.f.mesa().PosMazo, c.despues);
    // Stops on a wrong count, so that cajas[0] is read only when a box exists.
    ASSERT_EQ(m.ui.cajas.size(), static_cast<size_t>(c.avisos));
    if (c.avisos) {
      EXPECT_EQ(m.ui.cajas[0], Aviso("Necesario recoger y barajar cartas descartadas"));
    }
  }
}

// The box comes after the card of position 40 is in the hand and before the next one.
TEST(Cartas, ElAvisoLlegaTrasColocarLaCartaCuarenta) {
  Modulo modulo;
  ServiciosConAviso ui;
  ReproductorFalso mp;
  AzarFijo azar;
  Azar generador;
  generador.Usar(&azar);
  Form1 f{modulo, ui, mp, generador, "/nonexistent"};
  PrepararCartas(f.mesa(), f.contexto());
  std::vector<int16_t> alAvisar;
  // Copies the hand from inside the box call, the one moment when the half-finished deal can be
  // seen.
  ui.alMostrar = [&](const std::string&) { alAvisar = ManoDe(f, 1); };
  // Must follow PrepararCartas, which puts the deal position back to 1.
  f.mesa().PosMazo = 39;
  Repartir(f.mesa(), f.contexto(), 1, 3);
  // Still in dealing order, 39 in slot 4 and 40 in slot 3: the sort runs only after the last card
  // is placed.
  EXPECT_EQ(alAvisar, (std::vector<int16_t>{0, 0, 40, 39}));
  EXPECT_EQ(ManoDe(f, 1), (std::vector<int16_t>{40, 39, 1, 0}));
  EXPECT_EQ(ui.cajas.cajas.size(), 1u);
}

TEST(Cartas, GuardarUnDescarteAvanzaYDaLaVuelta) {
  Mesa m;
  m.Mano(3, {Carta_(Rey), Carta_(Sota, 2), Carta_(As, 4), Carta_(Dos, 3)});
  // Starts at the last position, so the first discard lands on 40 and wraps the index to 1, and
  // the second overwrites position 1.
  m.f.mesa().PosDescarte = 40;
  GuardarDescarte(m.f.mesa(), 3, 2);
  EXPECT_EQ(m.f.mesa().Mazo[40], Carta_(Sota, 2));
  EXPECT_EQ(m.f.mesa().Manos[3][2], 0);
  EXPECT_EQ(m.f.mesa().PosDescarte, 1);
  GuardarDescarte(m.f.mesa(), 3, 1);
  EXPECT_EQ(m.f.mesa().Mazo[1], Carta_(Rey));
  EXPECT_EQ(m.f.mesa().PosDescarte, 2);
}

struct Manos4 {
  // Indexed by seat, 1 to 4; element 0 stays empty.
  std::string lineas[5];
};

// Hands whose lines show every padding: Rey de oros is "Rey" + 7 spaces + " de " + "oros" +
// 6 spaces.
Manos4 PonerManos(Mesa& m) {
  m.Mano(1, {Carta_(Rey, 1), Carta_(Tres, 3), Carta_(Caballo, 2), Carta_(As, 4)});
  m.Mano(2, {Carta_(Sota, 1), Carta_(Siete, 2), Carta_(Seis, 3), Carta_(Dos, 4)});
  // Given out of grande order, while the expected line reads Rey, Cinco, Cuatro, As (10, 5, 4, 1).
  m.Mano(3, {Carta_(Cuatro, 1), Carta_(Cinco, 2), Carta_(Rey, 3), Carta_(As, 2)});
  m.Mano(4, {Carta_(Tres, 4), Carta_(Rey, 4), Carta_(Caballo, 4), Carta_(Sota, 4)});
  Manos4 t;
  t.lineas[1] =
      "Rey        de oros      , Tres       de espadas   , "
      "Caballo    de copas     , As         de bastos    ";
  t.lineas[2] =
      "Sota       de oros      , Siete      de copas     , "
      "Seis       de espadas   , Dos        de bastos    ";
  t.lineas[3] =
      "Rey        de espadas   , Cinco      de copas     , "
      "Cuatro     de oros      , As         de copas     ";
  t.lineas[4] =
      "Tres       de bastos    , Rey        de bastos    , "
      "Caballo    de bastos    , Sota       de bastos    ";
  return t;
}

TEST(Cartas, TextoManoYLaVistaDeUnAsiento) {
  Mesa m;
  Sentar(m.modulo);
  Manos4 t = PonerManos(m);
  EXPECT_EQ(TextoMano(m.f.mesa()), t.lineas[1]);
  // Old text that must be gone afterwards: the view replaces the panel instead of adding to it.
  m.f.mesa().Text1 = "antes";
  MostrarCartas(m.f.mesa(), m.f.contexto(), 1);
  EXPECT_EQ(m.f.mesa().Text1, "Ana\r\n" + t.lineas[1] + "\r\n");
  MostrarCartas(m.f.mesa(), m.f.contexto(), 3);
  EXPECT_EQ(m.f.mesa().Text1, "Jugador 3\r\n" + t.lineas[3] + "\r\n");
}

TEST(Cartas, LaVistaDeLasCuatroManos) {
  for (bool nombres : {false, true}) {
    SCOPED_TRACE(nombres);
    Mesa m;
    Sentar(m.modulo);
    m.modulo.Jugadores[3].Nombre = "  Tío Pepe ";  // trimmed in the header
    m.modulo.UsarNombres = nombres;
    Manos4 t = PonerManos(m);
    // A seat of -1 asks for all four hands, in seat order. Seat 1 is headed by its name in both
    // runs; UsarNombres changes only the other three headers.
    MostrarCartas(m.f.mesa(), m.f.contexto(), -1);
    EXPECT_EQ(m.f.mesa().Text1, "Ana\r\n" + t.lineas[1] + "\r\n" +
                                    (nombres ? "Tío Pepe" : "Jugador 2") + "\r\n" + t.lineas[2] +
                                    "\r\n" + (nombres ? "La boticaria" : "Jugador 3") + "\r\n" +
                                    t.lineas[3] + "\r\n" + (nombres ? "El Zurdo" : "Jugador 4") +
                                    "\r\n" + t.lineas[4] + "\r\n");
  }
}

}  // namespace
}  // namespace mus::prueba
