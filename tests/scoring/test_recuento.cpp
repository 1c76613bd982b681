// The count at the end of a hand: the whole narration of each lance, the bonuses, the names
// joined to "de", and the game closed as soon as a pair passes the stones of a game.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "Mesa.h"

namespace mus::prueba {
namespace {

using Manos4 = std::array<std::vector<int>, 4>;  // seats 1..4

// No pares and no juego anywhere. Grande: seat 1 (pair 1); chica: seat 2 (pair 0); punto:
// seat 1 with 30.
const Manos4 kSinNada = {{
    {Carta_(Rey, 1), Carta_(Caballo, 2), Carta_(Seis, 3), Carta_(Cuatro, 4)},
    {Carta_(Sota, 1), Carta_(Siete, 1), Carta_(Cinco, 1), Carta_(As, 1)},
    {Carta_(Caballo, 1), Carta_(Sota, 2), Carta_(Seis, 1), Carta_(Dos, 2)},
    {Carta_(Siete, 2), Carta_(Seis, 2), Carta_(Cinco, 2), Carta_(Cuatro, 2)},
}};

// Juego: seat 1 32, seat 2 33, seat 3 none, seat 4 31 (pair 0 wins); no pares.
const Manos4 kJuego = {{
    {Carta_(Rey, 1), Carta_(Caballo, 1), Carta_(Siete, 1), Carta_(Cinco, 1)},
    {Carta_(Rey, 2), Carta_(Caballo, 2), Carta_(Siete, 2), Carta_(Seis, 2)},
    {Carta_(Seis, 4), Carta_(Cinco, 4), Carta_(Cuatro, 4), Carta_(As, 4)},
    {Carta_(Rey, 3), Carta_(Sota, 3), Carta_(Siete, 3), Carta_(Cuatro, 3)},
}};
// The same with seats 1 and 4 swapped: pair 1 wins with the 31 of seat 1 alone.
const Manos4 kJuegoHumano = {{kJuego[3], kJuego[1], kJuego[2], kJuego[0]}};

const std::string kFin = "\r\nEl tanteo actual es de ";
const std::string kNuevaMano = ". \r\nPulse enter para empezar una nueva mano";
const std::string kYaContadas = "la grande ya estaba contada \r\nla pequeña ya estaba contada \r\n";

std::string Final(int p1, int p0) {
  return kFin + std::to_string(p1) + " a " + std::to_string(p0) + kNuevaMano;
}

struct Cuenta : Mesa {
  void Poner(const Manos4& manos) {
    for (int s = 1; s <= 4; ++s) {
      int slot = 1;
      for (int c : manos[s - 1]) f.mesa().Manos[s][slot++] = static_cast<int16_t>(c);
      Repartir(f.mesa(), f.contexto(), s, 0);
    }
  }
  // The hand as the lances left it; `envites` grande .. punto.
  void Lances(std::array<int16_t, 5> envites, std::array<int16_t, 3> ganaNoQuiero, bool alPunto) {
    f.mesa().Envites = envites;
    f.mesa().GanaNoQuiero = ganaNoQuiero;
    f.mesa().AlPunto = alPunto;
  }
  Salida Contar() {
    f.mesa().Estado = Paso::ContarMano;
    int tecla = 13;
    return f.Text1_KeyDown(tecla, 0);
  }
};

TEST(ContarMano, GrandeYChica) {
  struct Caso {
    int16_t grande, chica;
    const char* lineas;
    int16_t p1, p0;  // stones afterwards, from 7 and 3
  };
  const Caso casos[] = {
      {0, 0,
       "La pareja 1 se saca  una de la grande en paso\r\n"
       "La pareja 0 se saca  una de la pequeña en paso\r\n",
       8, 4},
      {5, 3,
       "La pareja 1 se saca  las 5 envidadas a grande \r\n"
       "La pareja 0 se saca  las 3 envidadas a pequeña \r\n",
       12, 6},
      {-2, -2, "la grande ya estaba contada \r\nla pequeña ya estaba contada \r\n", 7, 3},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lineas);
    Cuenta m;
    m.Poner(kSinNada);
    m.Lances({c.grande, c.chica, -2, 0, 0}, {-2, -2, -2}, true);
    m.f.mesa().Piedras = {3, 7};
    m.f.mesa().Text2 = "lo de antes";
    EXPECT_EQ(m.Contar(), Salida::Sigue);
    EXPECT_EQ(m.f.mesa().Text2, std::string(c.lineas) + "\r\n" + "El Punto ya estaba contado \r\n" +
                                    Final(c.p1, c.p0));
    EXPECT_EQ(m.f.mesa().Piedras, (std::array<int16_t, 2>{c.p0, c.p1}));
    EXPECT_EQ(m.f.mesa().Estado, Paso::NuevaMano);
    EXPECT_EQ(m.f.mesa().Text3, "Piedras: " + std::to_string(c.p1) + " / " + std::to_string(c.p0) +
                                    ";    juegos: 0 / 0;    Vacas: 0 / 0");
    EXPECT_TRUE(m.ui.cajas.empty());
    EXPECT_EQ(m.azar.sacados, 0);
  }
}

TEST(ContarMano, MuestraLasCuatroManos) {
  Cuenta m;
  m.Poner(kSinNada);
  m.Lances({-2, -2, -2, 0, 0}, {-2, -2, -2}, true);
  m.Contar();
  EXPECT_EQ(m.f.mesa().Text1,
            "Jugador 1\r\n"
            "Rey        de oros      , Caballo    de copas     , Seis       de espadas   , "
            "Cuatro     de bastos    \r\n"
            "Jugador 2\r\n"
            "Sota       de oros      , Siete      de oros      , Cinco      de oros      , "
            "As         de oros      \r\n"
            "Jugador 3\r\n"
            "Caballo    de oros      , Sota       de copas     , Seis       de oros      , "
            "Dos        de copas     \r\n"
            "Jugador 4\r\n"
            "Siete      de copas     , Seis       de copas     , Cinco      de copas     , "
            "Cuatro     de copas     \r\n");
}

TEST(ContarMano, Pares) {
  // Seat 1 a par of reyes, seat 3 medias of sietes, seat 4 a par of caballos.
  const Manos4 parYMedias = {{
      {Carta_(Rey, 1), Carta_(Rey, 2), Carta_(Seis, 3), Carta_(Cuatro, 4)},
      {Carta_(Sota, 1), Carta_(Seis, 1), Carta_(Cinco, 1), Carta_(As, 1)},
      {Carta_(Siete, 1), Carta_(Siete, 2), Carta_(Siete, 3), Carta_(As, 2)},
      {Carta_(Caballo, 1), Carta_(Caballo, 2), Carta_(Cinco, 2), Carta_(Cuatro, 2)},
  }};
  // Seat 1 four cuatros, seat 3 two pairs (an as and a dos match).
  const Manos4 duplex = {{
      {Carta_(Cuatro, 1), Carta_(Cuatro, 2), Carta_(Cuatro, 3), Carta_(Cuatro, 4)},
      {Carta_(Sota, 1), Carta_(Seis, 1), Carta_(Cinco, 1), Carta_(As, 1)},
      {Carta_(Siete, 1), Carta_(Siete, 2), Carta_(As, 2), Carta_(Dos, 3)},
      {Carta_(Caballo, 1), Carta_(Caballo, 2), Carta_(Cinco, 2), Carta_(As, 3)},
  }};
  struct Caso {
    const char* que;
    const Manos4& manos;
    int16_t envite, ganaNoQuiero;
    const char* linea;
    int16_t p1, p0;  // from 0 and 0
  };
  const Caso casos[] = {
      {"passed", parYMedias, 0, -2,
       "La pareja 1 se saca  una del par del jugador 1 y dos de las medias del jugador 3\r\n", 3,
       0},
      {"accepted", parYMedias, 4, -2,
       "La pareja 1 se saca  las 4 envidadas a pares, una del par del jugador 1 y dos de las "
       "medias del jugador 3\r\n",
       7, 0},
      {"refused, won by pair 0", parYMedias, -2, 0,
       "La pareja 0 se saca  una del par del jugador 4\r\n", 0, 1},
      {"refused, won by pair 1", parYMedias, -2, 1,
       "La pareja 1 se saca  una del par del jugador 1 y dos de las medias del jugador 3\r\n", 3,
       0},
      {"four of a kind and two pairs", duplex, 0, -2,
       "La pareja 1 se saca  tres de los dúplex del jugador 1 y tres de los dúplex del jugador "
       "3\r\n",
       6, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Cuenta m;
    m.Poner(c.manos);
    m.Lances({-2, -2, c.envite, 0, 0}, {c.ganaNoQuiero, -2, -2}, true);
    m.Contar();
    EXPECT_EQ(m.f.mesa().Text2,
              kYaContadas + c.linea + "El Punto ya estaba contado \r\n" + Final(c.p1, c.p0));
    EXPECT_EQ(m.f.mesa().Piedras, (std::array<int16_t, 2>{c.p0, c.p1}));
  }
}

TEST(ContarMano, Juego) {
  struct Caso {
    const char* que;
    const Manos4& manos;
    int16_t envite, ganaNoQuiero;
    const char* linea;
    int16_t p1, p0;
  };
  const Caso casos[] = {
      {"nobody bet", kJuego, 0, -2,
       "La pareja 0 se saca dos del juego del jugador 2 y tres de la treintayuna del jugador 4", 0,
       5},
      {"accepted 2", kJuego, 2, -2,
       "La pareja 0 se saca  las 2 envidadas a juego , dos del juego del jugador 2 y tres de la "
       "treintayuna del jugador 4",
       0, 7},
      {"accepted 2, one seat paid", kJuegoHumano, 2, -2,
       "La pareja 1 se saca  las 2 envidadas a juego  y tres de la treintayuna del jugador 1", 5,
       0},
      {"refused, won by pair 0", kJuego, -2, 0,
       "La pareja 0 se saca dos del juego del jugador 2 y tres de la treintayuna del jugador 4", 0,
       5},
      {"refused, won by pair 1", kJuego, -2, 1, "La pareja 1 se saca dos del juego del jugador 1",
       2, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Cuenta m;
    m.Poner(c.manos);
    m.Lances({-2, -2, -2, c.envite, 0}, {-2, c.ganaNoQuiero, -2}, false);
    m.Contar();
    EXPECT_EQ(m.f.mesa().Text2, kYaContadas + "\r\n" + c.linea + Final(c.p1, c.p0));
    EXPECT_EQ(m.f.mesa().Piedras, (std::array<int16_t, 2>{c.p0, c.p1}));
  }
}

TEST(ContarMano, Punto) {
  struct Caso {
    int16_t envite, ganaNoQuiero;
    const char* linea;
    int16_t p1, p0;
  };
  const Caso casos[] = {
      {0, -2, "El Punto ya estaba contado \r\n", 0, 0},
      {-2, 0, "La pareja 0 se saca una del punto", 0, 1},
      {-2, 1, "La pareja 1 se saca una del punto", 1, 0},
      {3, -2, "La pareja 1 se saca  las 3 envidadas a Punto \r\n", 3, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linea);
    Cuenta m;
    m.Poner(kSinNada);
    m.Lances({-2, -2, -2, 0, c.envite}, {-2, -2, c.ganaNoQuiero}, true);
    m.Contar();
    EXPECT_EQ(m.f.mesa().Text2, kYaContadas + "\r\n" + c.linea + Final(c.p1, c.p0));
    EXPECT_EQ(m.f.mesa().Piedras, (std::array<int16_t, 2>{c.p0, c.p1}));
  }
}

TEST(ContarMano, NombresEnLasPrimas) {
  struct Caso {
    const Manos4& manos;
    int16_t ganaNoQuiero;
    const char* humano;
    const char* linea;
  };
  const Caso casos[] = {
      {kJuego, 0, "Ana",
       "La pareja 0 se saca dos del juego del Tuerto y tres de la treintayuna de El Rubio"},
      {kJuego, 1, "Jugador 1", "La pareja 1 se saca dos del juego del Jugador 1"},
      {kJuego, 1, "Mi jugador", "La pareja 1 se saca dos del juego del Mi jugador"},
      {kJuego, 1, "Ana", "La pareja 1 se saca dos del juego de Ana"},
      {kJuego, 1, "JUGADOR", "La pareja 1 se saca dos del juego de JUGADOR"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linea);
    Cuenta m;
    m.modulo.UsarNombres = true;
    m.modulo.NombreJugador = m.modulo.Jugadores[0].Nombre = c.humano;
    m.modulo.Personaje = {0, 0, 3, 4, 5};
    m.modulo.Jugadores[3].Nombre = "el Tuerto";
    m.modulo.Jugadores[4].Nombre = "Rosa";
    m.modulo.Jugadores[5].Nombre = "El Rubio";
    m.Poner(c.manos);
    m.Lances({-2, -2, -2, -2, 0}, {-2, c.ganaNoQuiero, -2}, false);
    m.Contar();
    EXPECT_EQ(m.f.mesa().Text2,
              kYaContadas + "\r\n" + c.linea +
                  Final(c.ganaNoQuiero == 1 ? 2 : 0, c.ganaNoQuiero == 0 ? 5 : 0));
  }
}

TEST(ContarMano, CierreDelJuego) {
  struct Caso {
    const char* que;
    int16_t piedrasJuego, p0, p1;
    const char* caja;   // empty: the game is not closed
    std::string texto;  // the whole narration afterwards
    std::array<int16_t, 2> piedras, juegos;
  };
  const std::string grande = "La pareja 1 se saca  una de la grande en paso\r\n";
  const std::string chica = "La pareja 0 se saca  una de la pequeña en paso\r\n";
  const std::string resto = "\r\nEl Punto ya estaba contado \r\n";
  const Caso casos[] = {
      {"pair 1 at exactly the stones of a game",
       35,
       10,
       35,
       "La pareja 1 gana este juego por 36 a 10",
       grande,
       {0, 0},
       {0, 1}},
      {"one stone short", 35, 10, 34, "", grande + chica + resto + Final(35, 11), {11, 35}, {0, 0}},
      {"pair 0 closes at chica",
       12,
       12,
       3,
       "La pareja 0 gana este juego por 13 a 4",
       grande + chica,
       {0, 0},
       {1, 0}},
      {"already over the limit, closes at its own check",
       35,
       0,
       40,
       "La pareja 1 gana este juego por 41 a 0",
       grande,
       {0, 0},
       {0, 1}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Cuenta m;
    m.Poner(kSinNada);
    m.Lances({0, 0, -2, 0, 0}, {-2, -2, -2}, true);
    m.Formato(c.piedrasJuego);
    m.f.mesa().Piedras = {c.p0, c.p1};
    EXPECT_EQ(m.Contar(), Salida::Sigue);
    EXPECT_EQ(m.f.mesa().Text2, c.texto);
    EXPECT_EQ(m.f.mesa().Piedras, c.piedras);
    EXPECT_EQ(m.f.mesa().Juegos, c.juegos);
    EXPECT_EQ(m.f.mesa().Estado, Paso::NuevaMano);
    std::vector<Caja> cajas;
    if (*c.caja)
      cajas.push_back(
          {Caja::Tipo::Informacion, c.caja, "Mus", Icono::Ninguno, false, "", {}, c.texto});
    EXPECT_EQ(m.ui.cajas, cajas);
    // ComprobarVaca refreshes the score line (no cow here).
    EXPECT_EQ(m.f.mesa().Text3, "Piedras: " + std::to_string(c.piedras[1]) + " / " +
                                    std::to_string(c.piedras[0]) +
                                    ";    juegos: " + std::to_string(c.juegos[1]) + " / " +
                                    std::to_string(c.juegos[0]) + ";    Vacas: 0 / 0");
  }
}

TEST(ContarMano, CierreEnLasPrimasDeJuego) {
  // Pair 0 at 31: the juego bonuses (2 + 3) take it past 35 after the whole line.
  Cuenta m;
  m.Poner(kJuego);
  m.Lances({-2, -2, -2, 0, 0}, {-2, -2, -2}, false);
  m.f.mesa().Piedras = {31, 20};
  m.Contar();
  const std::string texto =
      kYaContadas + "\r\n" +
      "La pareja 0 se saca dos del juego del jugador 2 y tres de la treintayuna del jugador 4";
  EXPECT_EQ(m.f.mesa().Text2, texto);
  EXPECT_EQ(m.ui.cajas, (std::vector<Caja>{{Caja::Tipo::Informacion,
                                            "La pareja 0 gana este juego por 36 a 20",
                                            "Mus",
                                            Icono::Ninguno,
                                            false,
                                            "",
                                            {},
                                            texto}}));
  EXPECT_EQ(m.f.mesa().Juegos, (std::array<int16_t, 2>{1, 0}));
}

// The count tells the observer every payment, lance by lance, and the game it closes.
TEST(ContarMano, CadaPagoLlegaAlObservador) {
  Cuenta c;
  ObservadorGrabador grabador;
  c.f.contexto().observador = &grabador;
  c.Poner(kJuego);
  c.Lances({0, 0, 0, 0, 0}, {-2, -2, -2}, false);
  c.f.mesa().Piedras = {31, 2};
  c.Contar();
  // Grande to seat 2, chica to seat 3, no pares; juego: 33 and 31 of pair 0, which passes
  // 35 and wins the game with 37.
  EXPECT_EQ(grabador.sucesos,
            (std::vector<std::string>{"piedras 0: 1 a la pareja 0", "piedras 1: 1 a la pareja 1",
                                      "piedras 3: 2 a la pareja 0", "piedras 3: 3 a la pareja 0",
                                      "borradas 3 / 37"}));
}

}  // namespace
}  // namespace mus::prueba
