// Judging hands: pares kind and number, juego points, rank and place, punto, and the
// winner of each lance with ties going to the seat nearest the mano.
#include <gtest/gtest.h>

#include "MesaLances.h"

namespace mus::prueba {
namespace {

// Four cards of the given ranks, in oros, copas, espadas, bastos.

TEST(Evaluacion, ParesClaseYNumero) {
  // Class is 0 without pares, 1 for a pair, 2 for three alike and 4 for duplex, with Tres counting
  // as Rey and Dos as As. A duplex's number is the higher pair in hundreds plus the lower in tens:
  // Rey Rey As Dos gives 1000 + 10 = 1010. Four alike fit value times 111.1, rounded: four Cinco
  // 555.5, so 556, and four Caballo 999.9, so 1000, which stays below that 1010.
  const struct {
    Cuatro_ mano;
    bool tiene;
    int clase, numero;
  } casos[] = {
      {De(As, Dos, Cinco, Siete), true, 1, 100},     // As and Dos pair
      {De(Tres, Rey, Seis, Cuatro), true, 1, 1000},  // Tres and Rey pair
      {De(Cuatro, Cinco, Seis, Siete), false, 0, 0},
      {De(Sota, Caballo, Rey, As), false, 0, 0},
      {De(Rey, Tres, Rey, Cinco), true, 2, 1110},
      {De(Cuatro, Cuatro, Cuatro, Sota), true, 2, 444},
      {De(Rey, Rey, As, Dos), true, 4, 1010},
      {De(Caballo, Caballo, Sota, Sota), true, 4, 980},
      {De(Cinco, Cuatro, Cinco, Cuatro), true, 4, 540},
      {De(As, Dos, As, Dos), true, 4, 111},
      {De(Cuatro, Cuatro, Cuatro, Cuatro), true, 4, 444},
      {De(Cinco, Cinco, Cinco, Cinco), true, 4, 556},
      {De(Seis, Seis, Seis, Seis), true, 4, 667},
      {De(Siete, Siete, Siete, Siete), true, 4, 778},
      {De(Sota, Sota, Sota, Sota), true, 4, 889},
      {De(Caballo, Caballo, Caballo, Caballo), true, 4, 1000},
      {De(Rey, Tres, Rey, Tres), true, 4, 1111},
  };
  for (const auto& c : casos) {
    // A table per row, so no hand or result of an earlier row can reach this one.
    MesaLances m;
    m.ManoDe(2, c.mano);
    SCOPED_TRACE(testing::Message() << "cards " << c.mano[0] << " " << c.mano[1] << " " << c.mano[2]
                                    << " " << c.mano[3]);
    // The three functions must agree: a hand without pares has class 0 and number 0 as well.
    EXPECT_EQ(TienePares(m.f.mesa(), 2), c.tiene);
    EXPECT_EQ(ClasePares(m.f.mesa(), 2), c.clase);
    EXPECT_EQ(NumeroPares(m.f.mesa(), 2), c.numero);
  }
}

// Rey, Caballo, Sota and Tres count 10 and Dos counts 1, so Rey, Sota, Seis, Dos make 10 + 10 + 6
// + 1 = 27. Juego starts at 31.
TEST(Evaluacion, JuegoTotalRangoYLugar) {
  // A higher rank wins: 31 has 10, 32 has 9, then 40 down to 33 run from 8 to 1. Place is 11 less
  // the rank, so 31 is first and 33 tenth.
  const struct {
    Cuatro_ mano;
    int total;
    bool juego;
    int rango, lugar;
  } casos[] = {
      {De(Sota, Caballo, Rey, As), 31, true, 10, 1},
      {De(Rey, Rey, Siete, Cinco), 32, true, 9, 2},
      {De(Rey, Rey, Rey, Tres), 40, true, 8, 3},
      {De(Rey, Sota, Siete, Tres), 37, true, 5, 6},
      {De(Rey, Rey, Siete, Seis), 33, true, 1, 10},
      {De(Rey, Sota, Seis, Cuatro), 30, false, 0, 11},
      {De(Rey, Sota, Seis, Dos), 27, false, 0, 11},
      {De(As, Dos, As, Dos), 4, false, 0, 11},
  };
  for (const auto& c : casos) {
    MesaLances m;
    m.ManoDe(3, c.mano);
    SCOPED_TRACE(testing::Message() << "total " << c.total);
    EXPECT_EQ(TotalJuego(m.f.mesa(), 3), c.total);
    EXPECT_EQ(TieneJuego(m.f.mesa(), 3), c.juego);
    EXPECT_EQ(RangoJuego(c.total), c.rango);
    // The place is compared only for hands with juego; a lower total has rank 0 and takes no part
    // in the order.
    if (c.juego) {
      EXPECT_EQ(LugarJuego(c.total), c.lugar);
    }
  }
  // The two totals the cards cannot make still have their place in the order.
  EXPECT_EQ(RangoJuego(39), 7);
  // 38 and 39 cannot be dealt because no card counts 8 or 9: three tens leave 8 or 9 for the
  // fourth card, and two tens leave at least 18 for two cards worth at most 7 each.
  EXPECT_EQ(RangoJuego(38), 6);
  EXPECT_EQ(LugarJuego(38), 5);
}

// Hands that lose every lance to the hands put in the cases.
const Cuatro_ kFlojo = De(Cuatro, Cinco, Seis, Siete);  // no pares, 22 points, chica 4567

// One lance judged on one deal. `manos` goes by seat from 1 to 4, and the result is a pair: 1 for
// seats 1 and 3, 0 for seats 2 and 4, or -1 for no winner.
struct Ganador_ {
  const char* nombre;
  int (*ganador)(const mus::Mesa&);
  std::array<Cuatro_, 4> manos;
  std::array<int, 4> porMano;  // the winning pair with seat 1, 2, 3, 4 as mano
};

// A tie shows as a result that moves with the mano. In "grande empatada" seats 2 and 3 are equal:
// with seat 1 as mano, seat 2 comes first in turn and pair 0 wins; only with seat 3 as mano does
// pair 1 win.
TEST(Evaluacion, GanadoresYEmpatesSegunLaMano) {
  // Lances that nobody can play end differently: without pares the result is -1, while without
  // juego it is the mano's own pair, hence 1, 0, 1, 0.
  const Ganador_ casos[] = {
      // Equal grande values in seats 2 and 3.
      {"grande empatada",
       &GanadorGrande,
       {De(Caballo, Sota, Siete, Seis), De(Rey, Rey, Caballo, As), De(Tres, Rey, Caballo, Dos),
        kFlojo},
       {0, 0, 1, 0}},
      // A higher third card beats the mano.
      {"grande por la tercera",
       &GanadorGrande,
       {De(Rey, Rey, Cinco, As), kFlojo, kFlojo, De(Rey, Tres, Seis, As)},
       {0, 0, 0, 0}},
      {"chica por la tercera",
       &GanadorChica,
       {De(As, Dos, Tres, Cuatro), De(As, As, Dos, Cuatro), kFlojo, kFlojo},
       {0, 0, 0, 0}},
      {"chica empatada",
       &GanadorChica,
       {De(As, Dos, Cinco, Sota), kFlojo, kFlojo, De(Dos, As, Cinco, Sota)},
       {1, 0, 0, 0}},
      {"chica empatada en 1 y 3",
       &GanadorChica,
       {De(As, Cuatro, Cinco, Seis), kFlojo, De(Dos, Cuatro, Cinco, Seis), kFlojo},
       {1, 1, 1, 1}},
      {"duplex sobre cuatro caballos",
       &GanadorPares,
       {De(Caballo, Caballo, Caballo, Caballo), kFlojo, kFlojo, De(Rey, Rey, As, Dos)},
       {0, 0, 0, 0}},
      {"cuatro reyes sobre duplex",
       &GanadorPares,
       {De(Rey, Tres, Rey, Tres), kFlojo, kFlojo, De(Rey, Rey, As, Dos)},
       {1, 1, 1, 1}},
      {"medias sobre par",
       &GanadorPares,
       {De(Rey, Rey, Cinco, Seis), De(Cuatro, Cuatro, Cuatro, As), kFlojo, kFlojo},
       {0, 0, 0, 0}},
      {"duplex sobre medias y par",
       &GanadorPares,
       {De(Rey, Rey, Cinco, Seis), De(Cinco, Cinco, Cuatro, Cuatro), De(Sota, Sota, Sota, As),
        kFlojo},
       {0, 0, 0, 0}},
      {"pares empatados",
       &GanadorPares,
       {kFlojo, De(Sota, Sota, Cinco, Cuatro), De(Sota, Sota, Seis, As), kFlojo},
       {0, 0, 1, 0}},
      {"nadie tiene pares", &GanadorPares, {kFlojo, kFlojo, kFlojo, kFlojo}, {-1, -1, -1, -1}},
      {"32 sobre 40",
       &GanadorJuego,
       {kFlojo, De(Rey, Rey, Rey, Tres), De(Rey, Rey, Siete, Cinco), kFlojo},
       {1, 1, 1, 1}},
      {"40 sobre 37",
       &GanadorJuego,
       {De(Rey, Sota, Siete, Tres), De(Rey, Rey, Rey, Tres), kFlojo, kFlojo},
       {0, 0, 0, 0}},
      {"31 empatado",
       &GanadorJuego,
       {kFlojo, kFlojo, De(Sota, Caballo, Rey, As), De(Rey, Sota, Caballo, Dos)},
       {1, 1, 1, 0}},
      {"nadie tiene juego", &GanadorJuego, {kFlojo, kFlojo, kFlojo, kFlojo}, {1, 0, 1, 0}},
      {"punto 30 empatado",
       &GanadorPunto,
       {De(Rey, Sota, Seis, Cuatro), De(Caballo, Tres, Seis, Cuatro), kFlojo, kFlojo},
       {1, 0, 1, 1}},
      {"punto 27 sobre 26",
       &GanadorPunto,
       {De(Rey, Sota, Seis, Dos), kFlojo, kFlojo, De(Rey, Sota, Cinco, Dos)},
       {1, 1, 1, 1}},
  };
  for (const auto& c : casos) {
    // The same cards are judged from all four manos, so a clear win must give the same pair four
    // times.
    for (int mano = 1; mano <= 4; ++mano) {
      MesaLances m;
      m.Manos(c.manos);
      m.ManoEs(mano);
      EXPECT_EQ(c.ganador(m.f.mesa()), c.porMano[mano - 1]) << c.nombre << ", mano " << mano;
    }
  }
}

}  // namespace
}  // namespace mus::prueba
