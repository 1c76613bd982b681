// The score line, the cow and the match, and the end of a match with its three answers.
#include <gtest/gtest.h>

#include "Mesa.h"
#include "characters/Voces.h"

namespace mus::prueba {
namespace {

Caja Info(const std::string& texto, const std::string& panel = "") {
  return {Caja::Tipo::Informacion, texto, "Mus", Icono::Ninguno, false, "", {}, panel};
}
Caja Pregunta(const std::string& texto, const std::string& panel) {
  return {Caja::Tipo::Pregunta, texto, "Mus", Icono::Ninguno, true, "", {}, panel};
}

TEST(MostrarTanteo, LaParejaDelHumanoPrimero) {
  Mesa m;
  EXPECT_EQ(m.f.mesa().Text3, "");
  m.f.mesa().Piedras = {3, 12};
  m.f.mesa().Juegos = {1, 2};
  m.f.mesa().Vacas = {0, 1};
  MostrarTanteo(m.f.mesa());
  EXPECT_EQ(m.f.mesa().Text3, "Piedras: 12 / 3;    juegos: 2 / 1;    Vacas: 1 / 0");
}

TEST(ComprobarVaca, CajaDelEjemplo) {
  Mesa m;
  m.f.mesa().Juegos = {2, 1};  // games 1 : 1, and pair 0 has just won one
  ComprobarVaca(m.f.mesa(), m.f.contexto());
  EXPECT_EQ(m.ui.cajas,
            std::vector<Caja>{Info("La pareja 0 gana esta vaca. El resultado ha sido de "
                                   "1 a 2 partidas.\r\n0 a 1 vaca.")});
  EXPECT_EQ(m.f.mesa().Juegos, (std::array<int16_t, 2>{0, 0}));
  EXPECT_EQ(m.f.mesa().Vacas, (std::array<int16_t, 2>{1, 0}));
  EXPECT_EQ(m.f.mesa().Text3, "Piedras: 0 / 0;    juegos: 0 / 0;    Vacas: 0 / 1");
}

TEST(ComprobarVaca, UmbralDeJuegos) {
  struct Caso {
    int16_t juegosVaca, juegos;
    bool vaca;
  };
  const Caso casos[] = {{1, 1, true}, {3, 1, false}, {3, 2, true}, {4, 2, false},
                        {4, 3, true}, {5, 2, false}, {5, 3, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.juegosVaca << " games a cow, " << c.juegos << " won");
    Mesa m;
    m.Formato(35, c.juegosVaca, 9);
    m.f.mesa().Juegos = {0, c.juegos};
    m.f.mesa().Vacas = {2, 1};
    ComprobarVaca(m.f.mesa(), m.f.contexto());
    std::vector<Caja> cajas;
    if (c.vaca)
      cajas.push_back(Info("La pareja 1 gana esta vaca. El resultado ha sido de " +
                           std::to_string(c.juegos) + " a 0 partidas.\r\n2 a 2 vaca."));
    EXPECT_EQ(m.ui.cajas, cajas);
    EXPECT_EQ(m.f.mesa().Juegos, (std::array<int16_t, 2>{0, c.vaca ? int16_t{0} : c.juegos}));
    EXPECT_EQ(m.f.mesa().Vacas, (std::array<int16_t, 2>{2, c.vaca ? int16_t{2} : int16_t{1}}));
    EXPECT_EQ(m.f.mesa().Text3,
              "Piedras: 0 / 0;    juegos: " + std::to_string(m.f.mesa().Juegos[1]) +
                  " / 0;    Vacas: " + std::to_string(m.f.mesa().Vacas[1]) + " / 2");
  }
}

// A table where the next Enter counts a hand in which pair `w` wins the grande en paso from
// the stones of a game, with the games and cows given.
struct FinDePartida : Mesa {
  FinDePartida(int w, std::array<int16_t, 2> juegos, std::array<int16_t, 2> vacas) {
    // Seat 1 has the best grande, seat 2 the best chica; no pares, no juego.
    Mano(1, {Carta_(Rey, 1), Carta_(Caballo, 2), Carta_(Seis, 3), Carta_(Cuatro, 4)});
    Mano(2, {Carta_(Sota, 1), Carta_(Siete, 1), Carta_(Cinco, 1), Carta_(As, 1)});
    Mano(3, {Carta_(Caballo, 1), Carta_(Sota, 2), Carta_(Seis, 1), Carta_(Dos, 2)});
    Mano(4, {Carta_(Siete, 2), Carta_(Seis, 2), Carta_(Cinco, 2), Carta_(Cuatro, 2)});
    // Pair 1 wins the grande; for pair 0 the grande is settled and it wins the chica.
    f.mesa().Envites = {int16_t(w == 1 ? 0 : -2), 0, -2, 0, 0};
    f.mesa().AlPunto = true;
    f.mesa().Piedras = {int16_t(w == 0 ? 35 : 20), int16_t(w == 1 ? 35 : 20)};
    f.mesa().Juegos = juegos;
    f.mesa().Vacas = vacas;
    f.mesa().Estado = Paso::ContarMano;
    modulo.Personaje = {0, 0, 3, 4, 5};
    modulo.Jugadores[3].Nombre = "el Tuerto";
    modulo.Jugadores[5].Nombre = "El Rubio";
    modulo.Mensajes[3][Situacion::Vict][1] = "  ¡Otra vez será!  ";
    modulo.Mensajes[3][Situacion::Derr][1] = "Bien jugado";
    modulo.Mensajes[5][Situacion::Derr][1] = " Mala suerte";
    modulo.Mensajes[5][Situacion::Vict][2] = "no es el hueco 1";
  }
  Salida Contar() {
    int tecla = 13;
    return f.Text1_KeyDown(tecla, 0);
  }
  // The narration when the game is closed.
  std::string Cuenta(int w) const {
    return w == 1 ? "La pareja 1 se saca  una de la grande en paso\r\n"
                  : "la grande ya estaba contada \r\nLa pareja 0 se saca  una de la pequeña en "
                    "paso\r\n";
  }
};

const std::string kPerdida =
    "Ha perdido la partida.\r\nSus contrarios le ofrecen la mano mientras comentan:\r\n"
    "Jugador 2: ¡Otra vez será!\r\nJugador 4: ";

TEST(FinPartida, NoJugarOtraTermina) {
  FinDePartida m(0, {1, 1}, {1, 1});
  m.ui.Responder({false});
  EXPECT_EQ(m.Contar(), Salida::Terminar);
  const std::string cuenta = m.Cuenta(0);
  EXPECT_EQ(m.ui.cajas,
            (std::vector<Caja>{Info("La pareja 0 gana este juego por 36 a 20", cuenta),
                               Info("La pareja 0 gana esta vaca.", cuenta), Info(kPerdida, cuenta),
                               Pregunta("¿Desea jugar otra partida?", cuenta)}));
  EXPECT_EQ(m.f.mesa().Text2, "Hasta pronto");
  EXPECT_TRUE(m.mp.llamadas.empty());  // a lost match: no applause
  // Nothing after the end runs: the count does not end the hand nor refresh the score.
  EXPECT_EQ(m.f.mesa().Estado, Paso::ContarMano);
  EXPECT_EQ(m.f.mesa().Text3, "");
  EXPECT_EQ(m.f.mesa().Juegos, (std::array<int16_t, 2>{2, 1}));
  EXPECT_EQ(m.f.mesa().Vacas, (std::array<int16_t, 2>{2, 1}));
  EXPECT_EQ(m.azar.sacados, 0);
}

// The opponents' comments in the box are said aloud while it is up, each in its own voice; an
// empty one says nothing, and the new match's deal silences them.
TEST(FinPartida, LosContrariosDicenSuComentario) {
  using Dicho = VozFalsa::Dicho;
  const VozPersonaje tuerto = VozDe(Jugador{"el Tuerto", 0, ""});
  const VozPersonaje rubio = VozDe(Jugador{"El Rubio", 0, ""});
  {
    FinDePartida m(0, {1, 1}, {1, 1});
    m.ui.Responder({false});
    EXPECT_EQ(m.Contar(), Salida::Terminar);
    EXPECT_EQ(m.voz.dichos, (std::vector<Dicho>{{2, "¡Otra vez será!", tuerto}}));
  }
  FinDePartida m(1, {0, 1}, {0, 0});
  m.Formato(35, 3, 1);
  m.ui.Responder({true, false});
  EXPECT_EQ(m.Contar(), Salida::Sigue);
  EXPECT_EQ(m.voz.dichos, (std::vector<Dicho>{
                              {2, "Bien jugado", tuerto}, {4, "Mala suerte", rubio}, {0, "", {}}}));
}

TEST(FinPartida, CambiarDeJugadores) {
  FinDePartida m(0, {1, 1}, {1, 1});
  m.ui.Responder({true, true});
  EXPECT_EQ(m.Contar(), Salida::CambiarJugadores);
  const std::string cuenta = m.Cuenta(0);
  EXPECT_EQ(m.ui.cajas,
            (std::vector<Caja>{Info("La pareja 0 gana este juego por 36 a 20", cuenta),
                               Info("La pareja 0 gana esta vaca.", cuenta), Info(kPerdida, cuenta),
                               Pregunta("¿Desea jugar otra partida?", cuenta),
                               Pregunta("¿Desea cambiar de jugadores?", cuenta)}));
  EXPECT_EQ(m.f.mesa().Text2, cuenta);
  EXPECT_EQ(m.f.mesa().Estado, Paso::ContarMano);
  EXPECT_EQ(m.f.mesa().Text3, "");
  EXPECT_EQ(m.f.mesa().Vacas, (std::array<int16_t, 2>{2, 1}));
  EXPECT_EQ(m.azar.sacados, 0);
}

TEST(FinPartida, OtraPartidaConLosMismos) {
  FinDePartida m(1, {0, 1}, {0, 0});
  m.Formato(35, 3, 1);  // the first cow ends the match: no cow box
  m.f.mesa().PrimeraMano = false;
  m.modulo.UsarNombres = true;
  m.ui.Responder({true, false});
  EXPECT_EQ(m.Contar(), Salida::Sigue);
  const std::string cuenta = m.Cuenta(1);
  EXPECT_EQ(
      m.ui.cajas,
      (std::vector<Caja>{Info("La pareja 1 gana este juego por 36 a 20", cuenta),
                         Info("La pareja 1 gana esta vaca.", cuenta),
                         Info("Ha ganado la partida.\r\nSus contrarios le ofrecen la mano mientras "
                              "comentan:\r\nel Tuerto: Bien jugado\r\nEl Rubio: Mala suerte",
                              cuenta),
                         Pregunta("¿Desea jugar otra partida?", cuenta),
                         Pregunta("¿Desea cambiar de jugadores?", cuenta)}));
  // Applause, then the deal of the new match's first hand.
  EXPECT_EQ(m.mp.llamadas, (std::vector<std::string>{"abrir Son_aplauso.wav", "veces 1",
                                                     "abrir Son_ReparteCartas.mp3"}));
  const std::array<int16_t, 2> cero{0, 0};
  EXPECT_EQ(m.f.mesa().Piedras, cero);
  EXPECT_EQ(m.f.mesa().Juegos, cero);
  EXPECT_EQ(m.f.mesa().Vacas, cero);
  EXPECT_EQ(m.f.mesa().Orden, (std::array<int16_t, 5>{0, 2, 3, 4, 1}));
  EXPECT_FALSE(m.f.mesa().PrimeraMano);
  EXPECT_EQ(m.f.reglas().PiedrasJuego, 35);
  EXPECT_EQ(m.f.reglas().JuegosVaca, 3);
  EXPECT_EQ(m.f.reglas().VacasPartida, 1);
  // The new hand has been dealt; the count then ends the hand, so the next Enter deals again.
  EXPECT_EQ(m.f.mesa().Text2, "Sus cartas son\r\n" + TextoMano(m.f.mesa()) +
                                  "\r\nel Tuerto es mano\r\npulse Enter para empezar");
  EXPECT_EQ(m.f.mesa().Envites, (std::array<int16_t, 5>{}));
  EXPECT_EQ(m.f.mesa().Estado, Paso::NuevaMano);
}

TEST(FinPartida, UmbralDeVacas) {
  struct Caso {
    int16_t vacasPartida, vacas;
    bool partida;
  };
  const Caso casos[] = {{1, 0, true}, {3, 0, false}, {3, 1, true}, {4, 1, false}, {4, 2, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.vacasPartida << " cows a match, " << c.vacas << " won");
    FinDePartida m(0, {1, 0}, {c.vacas, 0});
    m.Formato(35, 3, c.vacasPartida);
    if (c.partida) m.ui.Responder({false});
    const std::string cuenta = m.Cuenta(0);
    std::vector<Caja> cajas{Info("La pareja 0 gana este juego por 36 a 20", cuenta)};
    if (c.partida) {
      cajas.push_back(Info("La pareja 0 gana esta vaca.", cuenta));
      cajas.push_back(Info(kPerdida, cuenta));
      cajas.push_back(Pregunta("¿Desea jugar otra partida?", cuenta));
    } else {
      cajas.push_back(
          Info("La pareja 0 gana esta vaca. El resultado ha sido de 0 a 2 partidas.\r\n0 a " +
                   std::to_string(c.vacas + 1) + " vaca.",
               cuenta));
    }
    EXPECT_EQ(m.Contar(), c.partida ? Salida::Terminar : Salida::Sigue);
    EXPECT_EQ(m.ui.cajas, cajas);
    EXPECT_EQ(m.f.mesa().Vacas[0], c.vacas + 1);
  }
}

}  // namespace
}  // namespace mus::prueba
