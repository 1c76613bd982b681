// An órdago accepted in pares, juego or punto: the hands are shown, the winner named, and
// the hand ends with the game to the winner and no stones left to anyone.
#include <gtest/gtest.h>

#include "MesaLances.h"

namespace mus::prueba {
namespace {

TEST(Ordago, QueridoTerminaLaMano) {
  const struct {
    const char* lance;
    int16_t apertura;
    int indice;
    std::array<Cuatro_, 4> manos;
    std::string encabezado, dialogo, caja;
    int ganador;
  } casos[] = {
      // Seat 2's medias of Reyes (second to declare: 82) take the órdago and win it.
      {"pares",
       6,
       2,
       {De(Rey, Rey, Cinco, Cuatro, 1), De(Rey, Rey, Rey, Cuatro, 2),
        De(Cuatro, Cinco, Seis, Siete, 3), De(Cuatro, Cinco, Seis, Siete, 4)},
       "Los pares\r\n",
       "Los pares",
       "órdago a pares querido y ganado por la pareja 0",
       0},
      // Seat 2's 31 (y = 2.2 against the human's juego) takes it and wins over 33.
      {"juego",
       9,
       3,
       {De(Rey, Rey, Siete, Seis, 1), De(Sota, Caballo, Rey, As, 2),
        De(Cuatro, Cinco, Seis, Siete, 3), De(Cuatro, Cinco, Seis, Siete, 4)},
       "El juego\r\n",
       "El Juego",
       "órdago a Juego querido y ganado por la pareja 0",
       0},
      // Seat 2's 30 (y = 2.2) takes it; the human's 30 wins, being mano.
      {"punto",
       11,
       4,
       {De(Rey, Sota, Seis, Cuatro, 1), De(Rey, Sota, Seis, Cuatro, 2),
        De(Cuatro, Cinco, Seis, Siete, 3), De(Cuatro, Cinco, Seis, Siete, 4)},
       "El punto\r\n",
       "El Punto",
       "órdago a Punto querido y ganado por la pareja 1",
       1},
  };
  for (const auto& c : casos) {
    MesaLances m;
    m.Manos(c.manos);
    m.f.mesa().OrdenPares = {0, 1, 2, 0, 0};
    m.f.mesa().OrdenJuego = {0, 1, 2, 0, 0};
    m.f.mesa().Piedras = {5, 7};
    m.azar.resto = 0.1f;
    m.ui.Responder({3});
    m.Ejecutar(static_cast<Paso>(c.apertura));
    SCOPED_TRACE(c.lance);
    EXPECT_EQ(Vistas(m.ui.cajas),
              (std::vector<Vista>{DialogoCon(c.dialogo, "Envido"), InformacionCon(c.caja)}));
    ASSERT_EQ(m.ui.cajas.size(), 2u);
    EXPECT_EQ(m.ui.cajas[1].text2, c.encabezado + Dice(1, "Órdago") + Dice(2, "Quiero"));
    EXPECT_TRUE(m.ManosALaVista());
    std::array<int16_t, 2> juegos{0, 0};
    ++juegos[c.ganador];
    EXPECT_EQ(m.f.mesa().Juegos, juegos);
    EXPECT_EQ(m.f.mesa().Piedras, (std::array<int16_t, 2>{0, 0}));
    EXPECT_EQ(m.f.mesa().Envites[c.indice], -1);
    EXPECT_EQ(m.f.mesa().Estado, Paso::NuevaMano);
    EXPECT_EQ(m.f.mesa().Text2, "Pulse enter para empezar una nueva mano");
    EXPECT_EQ(m.f.mesa().Text3, c.ganador == 1
                                    ? "Piedras: 0 / 0;    juegos: 1 / 0;    Vacas: 0 / 0"
                                    : "Piedras: 0 / 0;    juegos: 0 / 1;    Vacas: 0 / 0");
  }
}

}  // namespace
}  // namespace mus::prueba
