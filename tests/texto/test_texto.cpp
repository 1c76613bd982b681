// The terminal's boxes and lines, on string streams: what the user reads and what each answer
// gives back to the game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "Falsos.h"
#include "partida/Form1.h"
#include "partida/Niveles.h"
#include "puertos/Dialog.h"
#include "sound/VozConmutable.h"
#include "ui/autojuego/Autojuego.h"
#include "ui/texto/Consola.h"
#include "ui/texto/Formato.h"
#include "ui/texto/ServiciosTexto.h"
#include "ui/texto/Terminal.h"

namespace mus {
namespace {

TEST(LineasPantalla, PartenCompactanYCortanAlAnchoDeLaTerminal) {
  const std::string mano =
      "Tres       de copas     , Caballo    de bastos    , Sota       de copas     , Cuatro     "
      "de bastos    \r\n";
  struct Caso {
    std::string texto;
    int columnas;
    std::vector<std::string> lineas;
  };
  const Caso casos[] = {
      {"", 80, {}},
      {"Pulse enter para continuar", 80, {"Pulse enter para continuar"}},
      // CR LF, a lone LF and a lone CR end lines; blank lines stay; no empty last line.
      {"a\r\n\r\nb\nc\rd\r\n", 80, {"a", "", "b", "c", "d"}},
      // Blanks at the end go; double blanks inside a line that fits stay.
      {" contra \r\nPartida  a una vaca ", 80, {" contra", "Partida  a una vaca"}},
      // The padded columns of a hand are closed up when they do not fit, kept when they do.
      {mano, 80, {"Tres de copas, Caballo de bastos, Sota de copas, Cuatro de bastos"}},
      {mano,
       120,
       {"Tres       de copas     , Caballo    de bastos    , Sota       de copas     , Cuatro    "
        " de bastos"}},
      // Still too wide: broken at blanks, counting characters, not bytes.
      {"ñññ ééé ííí óóó", 20, {"ñññ ééé ííí óóó"}},
      {"uno dos tres cuatro cinco seis siete", 20, {"uno dos tres cuatro", "cinco seis siete"}},
      // A word wider than the line is cut.
      {"abcdefghijklmnopqrstuvwxyz fin", 20, {"abcdefghijklmnopqrst", "uvwxyz fin"}},
  };
  for (const Caso& c : casos) EXPECT_EQ(LineasPantalla(c.texto, c.columnas), c.lineas) << c.texto;
}

TEST(LineasPantalla, SoloTextoImprimibleYRespuestasSinMayusculasNiAcentos) {
  EXPECT_TRUE(TextoImprimible("Ágata Ñúñez"));
  for (const char* malo :
       {"a\tb", "a\x1b[31m", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xC2\x85", "a\x7F"})
    EXPECT_FALSE(TextoImprimible(malo)) << malo;
  EXPECT_EQ(Normalizar("  SÍ "), "si");
  EXPECT_EQ(Normalizar("Envido Más"), "envido mas");
  EXPECT_EQ(Normalizar("Órdago"), "ordago");
}

// A copy of the end-to-end fixture in a scratch folder (OK rewrites mus.ini), removed at the end.
struct CopiaFixture {
  std::filesystem::path carpeta;
  explicit CopiaFixture(const std::string& nombre)
      : carpeta(std::filesystem::temp_directory_path() /
                (nombre + "-" + std::to_string(::getpid()))) {
    namespace fs = std::filesystem;
    fs::create_directories(carpeta);
    for (const auto& e : fs::directory_iterator(fs::path(MUS_FIXTURES) / "e2e"))
      fs::copy_file(e.path(), carpeta / e.path().filename(), fs::copy_options::overwrite_existing);
  }
  ~CopiaFixture() {
    std::error_code ec;
    std::filesystem::remove_all(carpeta, ec);
  }
};

// The services over a script of answers; `salida` holds the transcript.
struct Guion {
  explicit Guion(const std::string& entrada) : in(entrada), consola(in, out), ui(consola) {}
  std::istringstream in;
  std::ostringstream out;
  ConsolaFlujos consola;
  ServiciosTexto ui;
};

TEST(ServiciosTexto, ElDialogoDeApuestaOfreceSusBotonesActivosConUnaLetra) {
  struct Caso {
    int16_t modo;  // -1 opening, 0 answering, -2 answering an órdago
    std::string entrada;
    int boton;
    std::string salida;
  };
  const std::string apertura = "Envite a grande: p Paso, v Envido, e Envido Más, o Órdago [p] ";
  const std::string respuesta = "Envite a grande: p Paso, q Quiero, e Envido Más, o Órdago [p] ";
  const std::string ordago = "Envite a grande: p Paso, q Quiero [p] ";
  const Caso casos[] = {
      {-1, "\n", 0, apertura + "\n"},
      {-1, "v\n", 1, apertura + "v\n"},
      {-1, "E\n", 2, apertura + "E\n"},
      {-1, "órdago\n", 3, apertura + "órdago\n"},
      {0, "q\n", 1, respuesta + "q\n"},
      {0, "envido más\n", 2, respuesta + "envido más\n"},
      // A letter of no button, or of a hidden one, gets a message and the question again.
      {-2, "o\nx\nquiero\n", 1,
       ordago + "o\nEscriba una de las letras p, q.\n" + ordago + "x\n" +
           "Escriba una de las letras p, q.\n" + ordago + "quiero\n"},
  };
  for (const Caso& c : casos) {
    Guion g(c.entrada);
    Dialog d;
    EXPECT_EQ(d.Mostrar(g.ui, "Envite a grande", c.modo), c.boton) << c.entrada;
    EXPECT_EQ(g.out.str(), c.salida);
  }
}

TEST(ServiciosTexto, PreguntasEntradasEInformacionesConSusValoresPorDefecto) {
  {
    Guion g("\nN\nquizá\nsí\n");
    EXPECT_TRUE(g.ui.Pregunta("", "¿Tiene pares?", Icono::Pregunta, true));
    EXPECT_FALSE(g.ui.Pregunta("", "¿Tiene pares?", Icono::Pregunta, true));
    EXPECT_TRUE(g.ui.Pregunta("¿Desea jugar otra partida?", "Mus", Icono::Ninguno, false));
    EXPECT_EQ(g.out.str(),
              "¿Tiene pares? (s/n) [s] \n¿Tiene pares? (s/n) [s] N\n"
              "¿Desea jugar otra partida? (s/n) [n] quizá\nResponda s (sí) o n (no).\n"
              "¿Desea jugar otra partida? (s/n) [n] sí\n");
  }
  {
    // A question of several lines asked again is asked whole.
    Guion g("quizá\ns\n");
    EXPECT_TRUE(
        g.ui.Pregunta("¿Desea continuar la partida que dejó a medias?\r\n\r\nAna y Remedios", "Mus",
                      Icono::Pregunta, true));
    EXPECT_EQ(g.out.str(),
              "¿Desea continuar la partida que dejó a medias?\n\nAna y Remedios (s/n) [s] quizá\n"
              "Responda s (sí) o n (no).\n"
              "¿Desea continuar la partida que dejó a medias?\n\nAna y Remedios (s/n) [s] s\n");
  }
  {
    // The amount box shows its default, which Enter takes; the discard box has none.
    Guion g("\n7\n13\n");
    EXPECT_EQ(g.ui.Entrada("¿Cuántas envida?", "Envite a grande", "2"), "2");
    EXPECT_EQ(g.ui.Entrada("¿Cuántas envida?", "Envite a grande", "2"), "7");
    EXPECT_EQ(g.ui.Entrada("Sus cartas son: \r\n1. Rey        de oros      \r\n\r\nintroduzca "
                           "los números de las cartas que quiere desechar: ",
                           "Sustituir cartas", ""),
              "13");
    EXPECT_EQ(g.out.str(),
              "Envite a grande\n¿Cuántas envida? [2] \nEnvite a grande\n¿Cuántas envida? [2] 7\n"
              "Sustituir cartas\nSus cartas son:\n1. Rey        de oros\n\n"
              "introduzca los números de las cartas que quiere desechar: 13\n");
  }
  {
    Guion g("\n");
    g.ui.Informacion("La pareja 1 gana esta vaca.");
    g.ui.Informacion("Otra");  // the end of input answers it too
    EXPECT_EQ(g.out.str(), "La pareja 1 gana esta vaca.\n(Enter) \nOtra\n(Enter) \n");
  }
}

TEST(ServiciosTexto, AlFinalDeLaEntradaPideConfirmarLaSalida) {
  {
    // "No" goes back to the same question; the end of input for good leaves.
    Guion g("");
    EXPECT_THROW(g.ui.Pregunta("", "¿mus?", Icono::Pregunta, true), Interrupcion);
    EXPECT_EQ(g.out.str(), "¿mus? (s/n) [s] \n¿Desea salir del juego? (s/n) [n] \n");
  }
  {
    Guion g("s\n");
    EXPECT_TRUE(g.ui.ConfirmarSalida());
    Guion h("x\n\n");
    EXPECT_FALSE(h.ui.ConfirmarSalida());
    EXPECT_EQ(h.out.str(),
              "¿Desea salir del juego? (s/n) [n] x\nResponda s (sí) o n (no).\n"
              "¿Desea salir del juego? (s/n) [n] \n");
  }
}

// The table's texts set by hand, one step after another: what each step prints.
TEST(ServiciosTexto, LaMesaMuestraSoloLoNuevoDeLaNarracionYLoDemasCuandoCambia) {
  Modulo modulo;
  ReproductorMudo mp1;
  Azar azar(1u);
  Guion g("");
  Form1 mesa(modulo, g.ui, mp1, azar, Carpetas(""));
  struct Paso {
    std::string text1, text2, text3;
    std::string salida;
  };
  const std::string mano = "Pepe\r\nRey       de oros      , As        de copas     \r\n";
  const Paso pasos[] = {
      // A new table is shown whole.
      {mano, "Partida de\r\nPepe y Águeda\r\nPulse enter para empezar", "",
       "Pepe\nRey       de oros      , As        de copas\nPartida de\nPepe y Águeda\n"
       "Pulse enter para empezar\n"},
      // Replaced: the new text whole; the cards, unchanged, are not shown again.
      {mano, "Pepe: Mus\r\n", "", "Pepe: Mus\n"},
      // Appended after a line break: only the new lines.
      {mano, "Pepe: Mus\r\nSeñor Cañizares: Mus\r\nPulse enter para continuar", "",
       "Señor Cañizares: Mus\nPulse enter para continuar\n"},
      // Appended to a line already shown: the line break that closes it is not a blank line;
      // a piece that carries on the line goes on a line of its own.
      {mano, "Pepe: Mus\r\nSeñor Cañizares: Mus\r\nPulse enter para continuar\r\nLa grande", "",
       "La grande\n"},
      {mano, "Pepe: Mus\r\nSeñor Cañizares: Mus\r\nPulse enter para continuar\r\nLa grande queda",
       "", " queda\n"},
      // The score line, with the pairs' names, and the cards when they change; a cleared
      // narration prints nothing.
      {"Pepe\r\nSota      de oros      \r\n", "", "Piedras: 1 / 0",
       "Pepe\nSota      de oros\n"
       "Pepe y Jugador 3 1 — Jugador 2 y Jugador 4 0 (piedras de 35); juegos 0–0; vacas\n"
       "0–0\n"},
      {"Pepe\r\nSota      de oros      \r\n", "", "Piedras: 1 / 0", ""},
      // A line that pays a pair by its number says once which players it is.
      {mano, "la pareja 0 se saca 1 piedra\r\nla pareja 0 se saca 2 piedras", "Piedras: 1 / 0",
       "Pepe\nRey       de oros      , As        de copas\nla pareja 0 se saca 1 piedra\n"
       "(pareja 0: Jugador 2 y Jugador 4)\nla pareja 0 se saca 2 piedras\n"},
  };
  modulo.NombreJugador = "Pepe";
  mesa.mesa().Piedras = {0, 1};
  mesa.mesa().Registro.Anotar(2, Llamada::Mus, -1);  // in the middle of a hand
  g.ui.FijarMesa(&mesa);
  for (const Paso& p : pasos) {
    mesa.mesa().Text1 = p.text1;
    mesa.mesa().Text2 = p.text2;
    mesa.mesa().Text3 = p.text3;
    g.out.str("");
    g.ui.MostrarMesa();
    EXPECT_EQ(g.out.str(), p.salida) << p.text2;
  }
}

// What another part of the program adds: a command of its own, listed before "?", and a
// hook that runs at every key wait.
TEST(EjecutarTexto, UnaOrdenMasYUnAvisoEnCadaEsperaDeTecla) {
  std::istringstream in("1\n2\n3\n\n\n\n\n\nv\n?\ns\ns\n");
  std::ostringstream out;
  ConsolaFlujos consola(in, out);
  ExtrasTexto extras;
  int esperas = 0, estado = -1;
  extras.ordenes.push_back(
      {{"v", "voces"}, "v, voces", "enciende o apaga las voces", [](MesaTexto& m) {
         m.ui.consola().Linea("Voces apagadas.");
         return Salida::Sigue;
       }});
  extras.alEsperarTecla = [&](const MesaTexto& m) {
    ++esperas;
    estado = static_cast<int>(m.mesa.mesa().Estado);
  };
  // OK rewrites mus.ini: the game runs on a copy of the fixture.
  const CopiaFixture copia("mus-texto");
  const auto& carpeta = copia.carpeta;
  Opciones o;
  o.semilla = 6;
  o.carpetas = Carpetas(carpeta.string());
  EXPECT_EQ(EjecutarTexto(o, consola, extras), 0);
  EXPECT_EQ(esperas, 3);
  EXPECT_EQ(estado, 0);
  const std::string salida = out.str();
  const std::string tras = salida.substr(salida.find("> v\n"));
  EXPECT_EQ(tras,
            "> v\nVoces apagadas.\n> ?\nÓrdenes (cada una sola en su línea):\n"
            "  Enter        sigue la mano\n"
            "  q            reparte una mano nueva\n"
            "  t, todas     muestra las cuatro manos\n"
            "  r, repetir   vuelve a mostrar las cartas, la narración y el tanteo\n"
            "  c, consejo   dice lo que haría el nivel fuerte en su lugar, y por qué\n"
            "  s, salir     sale del juego (pide confirmación)\n"
            "  v, voces     enciende o apaga las voces\n"
            "  ?, ayuda     esta lista\n"
            "> s\n¿Desea salir del juego? (s/n) [n] s\n");
}

// "c" says what the strong level would choose in the player's seat: at the key wait for the
// decision the next step asks, and inside that question the same line, which goes on asking.
TEST(EjecutarTexto, ElConsejoEnLaEsperaYDentroDeLaPregunta) {
  std::istringstream in("1\n2\n3\n\n\n\n\n\nc\n\nconsejo\nn\ns\ns\n");
  std::ostringstream out;
  ConsolaFlujos consola(in, out);
  ExtrasTexto extras;
  std::optional<Consejo> esperado;
  extras.alEsperarTecla = [&](const MesaTexto& m) {
    if (!esperado) esperado = ConsejoEnEspera(m.mesa);
  };
  const CopiaFixture copia("mus-texto-consejo");
  Opciones o;
  o.semilla = 6;
  o.carpetas = Carpetas(copia.carpeta.string());
  o.nivelContrarios = Nivel::Fuerte;
  EXPECT_EQ(EjecutarTexto(o, consola, extras), 0);
  ASSERT_TRUE(esperado.has_value());
  EXPECT_EQ(esperado->decision, Decision::Mus);
  const std::string salida = out.str();
  const size_t espera = salida.find("> c\n");
  ASSERT_NE(espera, std::string::npos);
  EXPECT_EQ(salida.substr(espera, salida.find("> ", espera + 2) - espera),
            "> c\n" + esperado->frase + "\n");
  const std::string mus = "¿mus? (s/n) [s] ";
  const std::string dicho = mus + "consejo\n" + esperado->frase + "\n" + mus + "n\n";
  EXPECT_NE(salida.find(dicho), std::string::npos) << salida;
}

// Leaving with "s" keeps the match; the next start offers it, and Yes opens the table as it was.
TEST(EjecutarTexto, LaPartidaDejadaConSSeOfreceAlVolverYSigueComoEstaba) {
  namespace fs = std::filesystem;
  const CopiaFixture copia("mus-texto-partida");
  const auto& carpeta = copia.carpeta;
  Opciones o;
  o.semilla = 6;
  o.carpetas = Carpetas(carpeta.string());
  o.partidas = (carpeta / "estado").string();
  auto jugar = [&](const std::string& entrada, std::vector<std::string>& vistas) {
    std::istringstream in(entrada);
    std::ostringstream out;
    ConsolaFlujos consola(in, out);
    ExtrasTexto extras;
    extras.alEsperarTecla = [&](const MesaTexto& m) {
      const Mesa& t = m.mesa.mesa();
      vistas.push_back(t.Text1 + "|" + t.Text2 + "|" + t.Text3);
    };
    EXPECT_EQ(EjecutarTexto(o, consola, extras), 0);
    return out.str();
  };
  std::vector<std::string> antes, despues;
  jugar("1\n2\n3\n\n\n\n\n\nq\nq\ns\ns\n", antes);
  ASSERT_EQ(antes.size(), 3u);
  EXPECT_TRUE(fs::exists(carpeta / "estado" / "partida.txt"));
  const std::string salida = jugar("s\ns\ns\n", despues);
  EXPECT_EQ(salida.substr(0, salida.find("(s/n)")),
            "¿Desea continuar la partida que dejó a medias?\n\n"
            "Pepe y Águeda la boticaria contra Señor Cañizares y el Tuerto Ramón\n"
            "Piedras: 0 / 0;  juegos: 0 / 0;  vacas: 0 / 0 ");
  ASSERT_EQ(despues.size(), 1u);
  EXPECT_EQ(despues[0], antes.back());
}

// "v" switches the voices: the table speaks through them while they are on.
TEST(EjecutarTexto, LaOrdenDeLasVocesLasEnciendeYApaga) {
  std::istringstream in("1\n2\n3\n\n\n\n\n\n\nn\nv\n\np\nv\n\np\ns\ns\n");
  std::ostringstream out;
  ConsolaFlujos consola(in, out);
  prueba::VozFalsa* real = nullptr;
  VozConmutable voces([&] {
    auto v = std::make_unique<prueba::VozFalsa>();
    real = v.get();
    return v;
  });
  ExtrasTexto extras;
  extras.voz = &voces;
  extras.ordenes.push_back(OrdenVoces(voces));
  const CopiaFixture copia("mus-voces");
  const auto& carpeta = copia.carpeta;
  Opciones o;
  o.semilla = 6;
  o.senas = false;
  o.carpetas = Carpetas(carpeta.string());
  o.partidas = (carpeta / "estado").string();
  EXPECT_EQ(EjecutarTexto(o, consola, extras), 0);
  const std::string salida = out.str();
  const size_t encendidas = salida.find("> v\nVoces encendidas.\n> \nLa grande\n");
  EXPECT_NE(encendidas, std::string::npos) << salida;
  EXPECT_NE(salida.find("> v\nVoces apagadas.\n> \nPequeña\n", encendidas), std::string::npos)
      << salida;
  // What the computer seats said at grande, while the voices were on: nothing before (the
  // human cut the mus), nothing at chica after them. Switching off and closing the table
  // silence them.
  ASSERT_NE(real, nullptr);
  std::vector<std::string> dichos;
  for (const auto& d : real->dichos)
    dichos.push_back(d.seat == 0 ? "callar" : std::to_string(d.seat) + " " + d.frase);
  EXPECT_EQ(dichos,
            (std::vector<std::string>{"2 Paso", "3 Envido", "2 Quiero", "callar", "callar"}));
  EXPECT_EQ(real->dichos[0].voz, real->dichos[2].voz);
  EXPECT_NE(real->dichos[0].voz, real->dichos[1].voz);
}

}  // namespace
}  // namespace mus
