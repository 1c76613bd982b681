// The command line: every option keeps its meaning, a wrong one ends with status 2, what is
// wrong and the pointer to --help on standard error, --help and --version end with 0, and
// the manual page lists the options --help lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/LineaOrdenes.h"

namespace mus {
namespace {

// Second line of every usage error; the failure cases below add it to their own message.
const std::string kPruebe = "Pruebe «mus --help» para más información.\n";

struct Resultado {
  LecturaOrdenes lectura;
  std::string out, err;
};

// Runs the parser as main would, with "mus" as argv[0], and captures both streams. The pointers in
// argv point into the strings of args, so args must not change once they are taken. No null
// pointer closes argv: the parser is given the count and has to stay within it.
Resultado Leer(std::vector<std::string> args) {
  args.insert(args.begin(), "mus");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  Resultado r;
  r.lectura = LeerLineaOrdenes(static_cast<int>(argv.size()), argv.data(), out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

TEST(LineaOrdenes, LasOpcionesQueJuegan) {
  using M = Opciones::Modo;
  struct Caso {
    std::vector<std::string> args;
    M modo;
    std::optional<uint32_t> semilla;
    long long manos;
    std::optional<std::string> carpeta;
  };
  // An absent seed and a seed of 0 are different values, hence the optional: "--semilla 0" must
  // give 0u, not nullopt. The largest seed, 4294967295, is the top of uint32_t, and the largest
  // number of hands, 9223372036854775807, is the top of a 64-bit signed integer. When a later mode
  // replaces --autojuego, its number of hands stays in manos, as the 5 with --protocolo shows.
  const std::vector<Caso> casos = {
      {{}, M::Ventanas, std::nullopt, 0, std::nullopt},
      {{"--semilla", "7"}, M::Ventanas, 7u, 0, std::nullopt},
      {{"--protocolo", "--semilla", "0", "--carpeta", "/tmp/x"}, M::Protocolo, 0u, 0, "/tmp/x"},
      {{"--semilla", "4294967295", "--protocolo"}, M::Protocolo, 4294967295u, 0, std::nullopt},
      {{"--autojuego", "20000"}, M::Autojuego, std::nullopt, 20000, std::nullopt},
      {{"--autojuego", "9223372036854775807"},
       M::Autojuego,
       std::nullopt,
       9223372036854775807LL,
       std::nullopt},
      // Of the two modes the last one given wins; a repeated option keeps its last value.
      {{"--autojuego", "5", "--protocolo"}, M::Protocolo, std::nullopt, 5, std::nullopt},
      {{"--protocolo", "--autojuego", "5"}, M::Autojuego, std::nullopt, 5, std::nullopt},
      {{"--texto", "--semilla", "6"}, M::Texto, 6u, 0, std::nullopt},
      {{"--texto", "--protocolo"}, M::Protocolo, std::nullopt, 0, std::nullopt},
      {{"--protocolo", "--texto"}, M::Texto, std::nullopt, 0, std::nullopt},
      {{"--semilla", "1", "--semilla", "2"}, M::Ventanas, 2u, 0, std::nullopt},
      // An empty folder is the working folder, as before.
      {{"--carpeta", ""}, M::Ventanas, std::nullopt, 0, ""},
      {{"--carpeta=/d", "--semilla=3"}, M::Ventanas, 3u, 0, "/d"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    Resultado r = Leer(c.args);
    // An empty salida tells the caller to go on and play; a value is the exit status to end with.
    // A line that is accepted prints nothing on either stream.
    EXPECT_FALSE(r.lectura.salida.has_value());
    EXPECT_EQ(r.out + r.err, "");
    const Opciones& o = r.lectura.opciones;
    EXPECT_EQ(o.modo, c.modo);
    EXPECT_EQ(o.semilla, c.semilla);
    EXPECT_EQ(o.manos, c.manos);
    EXPECT_EQ(o.carpetaDada, c.carpeta);
  }
}

// Self-play's threads and JSON report; by default one thread a core and the text.
TEST(LineaOrdenes, LosHilosYElJsonDelAutojuego) {
  struct Caso {
    std::vector<std::string> args;
    int hilos;
    bool json;
  };
  // A value of 0 stands for "not given", which cannot clash with a real request because --hilos
  // accepts 1 to 4096. These options may come before --autojuego, so whether they fit the mode can
  // be decided only after the whole line is read.
  const std::vector<Caso> casos = {
      {{"--autojuego", "10"}, 0, false},
      {{"--autojuego", "10", "--hilos", "1"}, 1, false},
      {{"--hilos=4096", "--autojuego", "10", "--json"}, 4096, true},
      {{"--json", "--autojuego", "10", "--hilos", "3", "--hilos", "8"}, 8, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    Resultado r = Leer(c.args);
    EXPECT_FALSE(r.lectura.salida.has_value());
    EXPECT_EQ(r.out + r.err, "");
    EXPECT_EQ(r.lectura.opciones.modo, Opciones::Modo::Autojuego);
    EXPECT_EQ(r.lectura.opciones.hilos, c.hilos);
    EXPECT_EQ(r.lectura.opciones.json, c.json);
  }
}

TEST(LineaOrdenes, LosNivelesDelOrdenador) {
  // In Lados the first index is the side and the second the seat within it. A single level fills
  // both seats, so "fuerte,taberna" gives {F, F} against {T, T}; a plus sign sets them one by one,
  // so "taberna+fuerte,taberna" gives {T, F} against {T, T}.
  constexpr Nivel F = Nivel::Fuerte, T = Nivel::Taberna;
  using Lados = std::array<std::array<Nivel, 2>, 2>;
  struct Caso {
    std::vector<std::string> args;
    std::optional<Nivel> companero, contrarios;
    std::optional<Lados> niveles;
  };
  const std::vector<Caso> casos = {
      {{}, std::nullopt, std::nullopt, std::nullopt},
      {{"--nivel-companero", "fuerte"}, F, std::nullopt, std::nullopt},
      {{"--texto", "--nivel-contrarios", "fuerte", "--nivel-companero=taberna"},
       T,
       F,
       std::nullopt},
      {{"--autojuego", "10", "--niveles", "fuerte,taberna"},
       std::nullopt,
       std::nullopt,
       Lados{{{F, F}, {T, T}}}},
      {{"--niveles=taberna+fuerte,taberna", "--autojuego", "10"},
       std::nullopt,
       std::nullopt,
       Lados{{{T, F}, {T, T}}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    Resultado r = Leer(c.args);
    EXPECT_FALSE(r.lectura.salida.has_value());
    EXPECT_EQ(r.out + r.err, "");
    EXPECT_EQ(r.lectura.opciones.nivelCompanero, c.companero);
    EXPECT_EQ(r.lectura.opciones.nivelContrarios, c.contrarios);
    EXPECT_EQ(r.lectura.opciones.niveles, c.niveles);
  }
}

TEST(LineaOrdenes, UnaOpcionMalaTerminaConElFalloYLaAyudaEnLosErrores) {
  struct Caso {
    std::vector<std::string> args;
    std::string mensaje;
  };
  // The start shared by the range errors of each option; a row adds the rejected text between « »,
  // which is empty for "--semilla=".
  const std::string semilla = "--semilla necesita un número de 0 a 4294967295";
  const std::string autojuego = "--autojuego necesita un número de 0 a 9223372036854775807";
  const std::string hilos = "--hilos necesita un número de 1 a 4096";
  // Names must match in full: "--protocol" is not taken as a short form, nor "-hx" as -h and
  // something else. After an option that needs a value, "--protocolo" leaves the value missing,
  // whereas "-1" is taken as the value and then fails as a number. Signs, spaces and exponents are
  // refused too, and the limits are tried one past the end, as with 4294967296. A bad value is
  // reported before a wrong mode: "--hilos 4097" without --autojuego names the range.
  const std::vector<Caso> casos = {
      {{"--bogus"}, "opción no válida: --bogus"},
      {{"--bogus=1"}, "opción no válida: --bogus=1"},
      {{"-x"}, "opción no válida: -x"},
      {{"-"}, "opción no válida: -"},
      {{"--"}, "opción no válida: --"},
      {{"-hx"}, "opción no válida: -hx"},
      {{"--protocol"}, "opción no válida: --protocol"},
      {{"partida"}, "opción no válida: partida"},
      {{"--autojuego", "3", "4"}, "opción no válida: 4"},
      {{"--protocolo=1"}, "--protocolo no lleva valor"},
      {{"--json=1", "--autojuego", "1"}, "--json no lleva valor"},
      {{"--carpeta"}, "--carpeta necesita un valor: --carpeta DIR"},
      {{"--semilla"}, "--semilla necesita un valor: --semilla N"},
      {{"--semilla", "--protocolo"}, "--semilla necesita un valor: --semilla N"},
      {{"--hilos"}, "--hilos necesita un valor: --hilos H"},
      {{"--semilla", "x"}, semilla + ", no «x»"},
      {{"--semilla="}, semilla + ", no «»"},
      {{"--semilla", "-1"}, semilla + ", no «-1»"},
      {{"--semilla", "+1"}, semilla + ", no «+1»"},
      {{"--semilla", " 1"}, semilla + ", no « 1»"},
      {{"--semilla", "4294967296"}, semilla + ", no «4294967296»"},
      {{"--autojuego", "9223372036854775808"}, autojuego + ", no «9223372036854775808»"},
      {{"--autojuego", "1e3"}, autojuego + ", no «1e3»"},
      {{"--hilos", "0", "--autojuego", "1"}, hilos + ", no «0»"},
      {{"--hilos", "4097"}, hilos + ", no «4097»"},
      // Self-play's options without self-play, as the last mode given.
      {{"--json"}, "--json solo vale con --autojuego"},
      {{"--hilos", "2"}, "--hilos solo vale con --autojuego"},
      {{"--texto", "--hilos", "2"}, "--hilos solo vale con --autojuego"},
      {{"--autojuego", "5", "--json", "--protocolo"}, "--json solo vale con --autojuego"},
      {{"--nivel-companero", "experto"},
       "--nivel-companero necesita taberna o fuerte, no «experto»"},
      {{"--autojuego", "4", "--niveles", "fuerte"},
       "--niveles necesita dos niveles separados por una coma (como fuerte,taberna), no "
       "«fuerte»"},
      {{"--autojuego", "4", "--niveles", "fuerte,bueno"},
       "--niveles necesita taberna o fuerte, no «bueno»"},
      {{"--niveles", "fuerte,taberna"}, "--niveles solo vale con --autojuego"},
      // The first wrong option on the line is the one named.
      {{"--semilla", "x", "--autojuego", "y"}, semilla + ", no «x»"},
      {{"--bogus", "--help"}, "opción no válida: --bogus"},
      // The shared table: hosted or joined, in the terminal or the window.
      {{"--anfitrion", "--unirse", "mus://h:1/c/f"}, "--anfitrion y --unirse no van juntas"},
      {{"--protocolo", "--anfitrion"}, "--anfitrion solo vale con --texto o con la ventana"},
      {{"--unirse", "x", "--autojuego", "3"}, "--unirse solo vale con --texto o con la ventana"},
      {{"--texto", "--puerto", "7000"}, "--puerto solo vale con --anfitrion"},
      {{"--texto", "--tiempo", "5"}, "--tiempo solo vale con --anfitrion"},
      {{"--texto", "--traza-red", "f"}, "--traza-red solo vale con --unirse"},
      {{"--anfitrion", "--puerto", "65536"},
       "--puerto necesita un número de 0 a 65535, no «65536»"},
      {{"--anfitrion", "--tiempo", "0"}, "--tiempo necesita un número de 1 a 3600, no «0»"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    Resultado r = Leer(c.args);
    // An empty optional does not equal 2, so this also fails when a wrong line is accepted.
    EXPECT_EQ(r.lectura.salida, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "mus: " + c.mensaje + "\n" + kPruebe);
  }
}

// Compared character for character with what --help prints. A new or renamed option has to be
// changed here, in the program's help and in the manual page, and a new one also raises the count
// of 19 checked further down.
const std::string kAyuda =
    "Uso: mus [OPCIÓN]...\n"
    "Juega al mus en la tasca del tío Zacunto: en una ventana, o sin ella con\n"
    "--texto, --protocolo o --autojuego; en la misma mesa que otros jugadores, con\n"
    "--anfitrion y --unirse.\n"
    "\n"
    "      --texto               juega en la terminal, línea a línea\n"
    "      --protocolo           juega en líneas JSON por la entrada y la salida\n"
    "      --autojuego N         el ordenador juega solo N manos y comprueba la mesa\n"
    "      --hilos H             con --autojuego, en H hilos (si no, uno por núcleo)\n"
    "      --json                con --autojuego, el resumen como un objeto JSON\n"
    "      --niveles A,B         con --autojuego, N partidas de A (1 y 3) contra B\n"
    "      --nivel-companero N   el del compañero: taberna (de partida) o fuerte\n"
    "      --nivel-contrarios N  el de los contrarios: taberna (de partida) o fuerte\n"
    "      --semilla N           siembra el azar con N: la misma partida cada vez\n"
    "      --carpeta DIR         lee y guarda personajes, ajustes y sonidos en DIR\n"
    "      --senas               con señas (así juegan la ventana y --texto)\n"
    "      --sin-senas           sin señas (así juegan --protocolo y --autojuego)\n"
    "      --anfitrion           abre la mesa a otros jugadores; da la invitación\n"
    "      --puerto P            con --anfitrion, escucha en P (7177; 0: uno libre)\n"
    "      --tiempo S            con --anfitrion, segundos para contestar (60)\n"
    "      --unirse INVITACION   se sienta a la mesa de la invitación\n"
    "      --traza-red ARCHIVO   con --unirse, guarda en ARCHIVO lo que llega\n"
    "  -h, --help                muestra esta ayuda y termina\n"
    "      --version             muestra la versión y termina\n"
    "\n"
    "Teclas de la mesa:\n"
    "  Intro                     avanza la mano un paso\n"
    "  Q                         abandona la mano y reparte otra\n"
    "  Mayús+Ctrl+0              muestra las cuatro manos\n"
    "\n"
    "Archivos:\n"
    "  <prefijo>/share/games/mus/         personajes, mus.ini de partida y sonidos\n"
    "  ~/.config/mus/mus.ini              formato de la partida y último jugador\n"
    "  ~/.local/share/mus/Jugadores.dat   si existe, sustituye a los personajes\n"
    "  ~/.local/state/mus/partida.txt     la partida dejada a medias\n"
    "  ~/.local/share/mus/red-*.pem       clave y certificado de la mesa abierta\n"
    "  Las de ~ siguen a $XDG_CONFIG_HOME, $XDG_DATA_HOME y $XDG_STATE_HOME.\n"
    "  Si la carpeta del programa guarda un Jugadores.dat (al ejecutarlo desde la\n"
    "  carpeta en que se compila), o con --carpeta DIR, todo está en esa carpeta.\n"
    "\n"
    "Comunique los fallos a <mus@tascazacunto.org>.\n";

TEST(LineaOrdenes, VersionYAyuda) {
  for (const char* a : {"--version", "--version=x"}) {
    SCOPED_TRACE(a);
    // The valid --semilla before it shows that --version is honoured after other options, and that
    // the game is not started.
    Resultado v = Leer({"--semilla", "3", a});
    if (std::string(a) == "--version=x") {
      EXPECT_EQ(v.lectura.salida, 2);
      EXPECT_EQ(v.err, "mus: --version no lleva valor\n" + kPruebe);
      continue;
    }
    EXPECT_EQ(v.lectura.salida, 0);
    // The number comes from the MUS_VERSION macro, so a new version needs no change here, while
    // the rest of the notice is fixed text.
    EXPECT_EQ(v.out, std::string("mus ") + MUS_VERSION +
                         "\n"
                         "Copyright (C) 2026 Los desarrolladores de mus.\n"
                         "Licencia GPLv3+: GPL de GNU versión 3 o posterior\n"
                         "<https://gnu.org/licenses/gpl.html>.\n"
                         "Esto es software libre: usted es libre de cambiarlo y redistribuirlo.\n"
                         "No hay NINGUNA GARANTÍA, hasta donde permite la ley.\n");
    EXPECT_EQ(v.err, "");
  }
  // Help ends the reading where it stands, as the options before it were right.
  for (const char* a : {"--help", "-h"}) {
    // The unknown --bogus after the help option is not reported, because reading has already
    // ended. In the other order, "--bogus --help", the error wins, as the failure cases check.
    Resultado h = Leer({"--semilla", "3", a, "--bogus"});
    EXPECT_EQ(h.lectura.salida, 0);
    EXPECT_EQ(h.err, "");
    EXPECT_EQ(h.out, kAyuda);
  }
}

// Every line of the help fits an 80-column terminal.
TEST(LineaOrdenes, LaAyudaCabeEnOchentaColumnas) {
  std::istringstream ayuda(TextoAyuda() + TextoVersion());
  std::string linea;
  while (std::getline(ayuda, linea)) {
    // Counts characters, not bytes. In UTF-8 the bytes after the first of a character have the
    // form 10xxxxxx, so masking with 0xC0 gives 0x80 and they are skipped: "tío" takes 4 bytes but
    // counts as 3 columns.
    const auto columnas =
        std::count_if(linea.begin(), linea.end(), [](char c) { return (c & 0xC0) != 0x80; });
    EXPECT_LT(columnas, 80) << linea;
  }
}

// The options as --help shows them ("-h, --help", "--semilla N"), in its order.
std::vector<std::string> OpcionesDeLaAyuda() {
  std::vector<std::string> r;
  std::istringstream ayuda(TextoAyuda());
  std::string linea;
  // An option line has two spaces, perhaps "-h, ", more spaces, the option with an optional
  // argument in capitals, and at least two spaces before its description. "      --semilla N
  // siembra" gives "--semilla N", and the comma in the class lets "A,B" through. Prose that names
  // options, such as "--texto, --protocolo" at the start of a line, has no indent and does not
  // match.
  const std::regex opcion(R"(^  (-h, )? *(--\S+( [A-Z,]+)?)  )");
  std::smatch m;
  while (std::getline(ayuda, linea))
    if (std::regex_search(linea, m, opcion)) r.push_back(m[1].str() + m[2].str());
  return r;
}

// The manual page's section `seccion`, its lines.
std::vector<std::string> SeccionDelManual(const std::string& seccion) {
  // MUS_FUENTES is the source folder set by the build. If the file or the section is missing the
  // result is empty, which the comparisons with the help then expose.
  std::ifstream f(std::string(MUS_FUENTES) + "/dist/mus.6.in");
  std::vector<std::string> r;
  bool dentro = false;
  for (std::string linea; std::getline(f, linea);) {
    // Every heading sets dentro anew, so the section ends at the next .SH line. Headings
    // themselves are left out, and the name must match exactly.
    if (linea.rfind(".SH ", 0) == 0)
      dentro = linea == ".SH " + seccion;
    else if (dentro)
      r.push_back(linea);
  }
  return r;
}

// A roff line without its macro, escapes and quotes: ".BI \-\-hilos " H"" is "--hilos H".
std::string SinRoff(std::string linea) {
  // The order matters: the quotes go before the runs of spaces are joined, since removing them can
  // leave two spaces together. ".BI \-\-hilos " H"" loses its macro, becomes "--hilos " H"", then
  // "--hilos  H" and at last "--hilos H". The final step turns "-h , --help" into "-h, --help",
  // the form the help uses.
  linea = std::regex_replace(linea, std::regex(R"(^\.[A-Z]+ )"), "");
  linea = std::regex_replace(linea, std::regex(R"(\\-)"), "-");
  linea = std::regex_replace(linea, std::regex(R"(")"), "");
  linea = std::regex_replace(linea, std::regex(" +"), " ");
  return std::regex_replace(linea, std::regex(" ,"), ",");
}

TEST(LineaOrdenes, ElManualDaLasOpcionesDeLaAyuda) {
  const std::vector<std::string> ayuda = OpcionesDeLaAyuda();
  // Stops here if the pattern no longer finds the options; otherwise an empty help list and an
  // empty manual list would compare equal.
  ASSERT_EQ(ayuda.size(), 19u);
  std::vector<std::string> manual;
  const auto opciones = SeccionDelManual("OPCIONES");
  // In roff the line after .TP is the tag of the entry, here the option itself. Writing i + 1 <
  // size() keeps that line in range and also copes with an empty section, where size() - 1 would
  // wrap round to a huge number.
  for (size_t i = 0; i + 1 < opciones.size(); ++i)
    if (opciones[i] == ".TP") manual.push_back(SinRoff(opciones[i + 1]));
  // Vectors compare in order, so the manual must list the options in the same sequence as the
  // help, with the same argument names.
  EXPECT_EQ(manual, ayuda);
  // The synopsis names every option too.
  std::string sinopsis;
  for (const auto& l : SeccionDelManual("SINOPSIS")) sinopsis += SinRoff(l) + " ";
  for (const auto& o : ayuda) {
    // Takes the long name alone. For "--semilla N" the space at 9 ends it, giving "--semilla". For
    // "-h, --help" the last "--" is at 4 and no space follows, so find returns npos and substr
    // runs to the end of the string, giving "--help".
    const std::string nombre = o.substr(o.rfind("--"), o.find(' ', o.rfind("--")) - o.rfind("--"));
    EXPECT_NE(sinopsis.find(nombre), std::string::npos) << nombre << " en: " << sinopsis;
  }
}

}  // namespace
}  // namespace mus
