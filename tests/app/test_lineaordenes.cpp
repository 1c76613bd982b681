// The command line: every option keeps its meaning, a wrong one ends with status 2 and the
// usage on standard error, --help and --version end with 0.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/LineaOrdenes.h"

namespace mus {
namespace {

const std::string kUso =
    "uso: mus [--texto | --protocolo | --autojuego N] [--semilla N] [--carpeta DIR]\n";

struct Resultado {
  LecturaOrdenes lectura;
  std::string out, err;
};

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

TEST(LineaOrdenes, UnaOpcionMalaTerminaConElUsoEnLosErrores) {
  struct Caso {
    std::vector<std::string> args;
    std::string mensaje;
  };
  const std::string semilla = "--semilla necesita un número de 0 a 4294967295";
  const std::string autojuego = "--autojuego necesita un número de 0 a 9223372036854775807";
  const std::string hilos = "--hilos necesita un número de 1 a 4096";
  const std::vector<Caso> casos = {
      {{"--bogus"}, "opción no válida: --bogus"},
      {{"-x"}, "opción no válida: -x"},
      {{"--protocol"}, "opción no válida: --protocol"},
      {{"partida"}, "opción no válida: partida"},
      {{"--autojuego", "3", "4"}, "opción no válida: 4"},
      {{"--protocolo=1"}, "opción no válida: --protocolo"},
      {{"--carpeta"}, "opción no válida: --carpeta"},
      {{"--semilla"}, semilla},
      {{"--semilla", "--protocolo"}, semilla},
      {{"--semilla", "x"}, semilla + ", no «x»"},
      {{"--semilla", "-1"}, semilla + ", no «-1»"},
      {{"--semilla", "+1"}, semilla + ", no «+1»"},
      {{"--semilla", " 1"}, semilla + ", no « 1»"},
      {{"--semilla", "4294967296"}, semilla + ", no «4294967296»"},
      {{"--autojuego", "9223372036854775808"}, autojuego + ", no «9223372036854775808»"},
      {{"--autojuego", "1e3"}, autojuego + ", no «1e3»"},
      {{"--hilos", "0"}, hilos + ", no «0»"},
      {{"--hilos", "4097"}, hilos + ", no «4097»"},
      {{"--hilos"}, hilos},
      {{"--json=1"}, "opción no válida: --json"},
      {{"--nivel-companero", "experto"},
       "--nivel-companero necesita taberna o fuerte, no «experto»"},
      {{"--nivel-contrarios"}, "--nivel-contrarios necesita taberna o fuerte"},
      {{"--autojuego", "4", "--niveles", "fuerte"},
       "--niveles necesita dos niveles separados por una coma (como fuerte,taberna), no "
       "«fuerte»"},
      {{"--autojuego", "4", "--niveles", "fuerte,bueno"},
       "--niveles necesita taberna o fuerte, no «bueno»"},
      {{"--niveles", "fuerte,taberna"}, "--niveles solo vale con --autojuego"},
      // The first wrong option on the line is the one named.
      {{"--semilla", "x", "--autojuego", "y"}, semilla + ", no «x»"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    Resultado r = Leer(c.args);
    EXPECT_EQ(r.lectura.salida, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "mus: " + c.mensaje + "\n" + kUso);
  }
}

TEST(LineaOrdenes, VersionYAyuda) {
  Resultado v = Leer({"--version"});
  EXPECT_EQ(v.lectura.salida, 0);
  EXPECT_EQ(v.out, std::string("mus ") + MUS_VERSION + "\n");
  EXPECT_EQ(v.err, "");

  for (const char* a : {"--help", "-h"}) {
    Resultado h = Leer({"--semilla", "3", a});
    EXPECT_EQ(h.lectura.salida, 0);
    EXPECT_EQ(h.err, "");
    EXPECT_EQ(
        h.out,
        kUso +
            "El juego de mus en la tasca del tío Zacunto.\n"
            "\n"
            "Opciones:\n"
            "  -h,--help                   muestra esta ayuda y termina\n"
            "  --version                   muestra la versión y termina\n"
            "  --texto                     juega en la terminal, línea a línea, sin "
            "ventanas\n"
            "  --protocolo                 juega sin ventanas, en líneas JSON por la "
            "entrada y la salida estándar\n"
            "  --autojuego N               el ordenador juega solo N manos y comprueba la "
            "mesa tras cada paso\n"
            "  --hilos H                   con --autojuego, juega en H hilos (de partida, "
            "uno por núcleo)\n"
            "  --json                      con --autojuego, escribe el resumen como un "
            "objeto JSON\n"
            "  --semilla N                 siembra el azar con N en lugar de la hora: la "
            "misma partida cada vez\n"
            "  --nivel-companero N         el nivel del compañero: taberna (de partida) o "
            "fuerte\n"
            "  --nivel-contrarios N        el nivel de los contrarios: taberna (de partida) o "
            "fuerte\n"
            "  --niveles A,B               con --autojuego, N partidas del nivel A (asientos 1 "
            "y 3) contra B, cada reparto dos veces\n"
            "  --carpeta DIR               lee y guarda personajes, ajustes y sonidos en DIR\n"
            "\n"
            "Teclas de la mesa:\n"
            "  Intro                       avanza la mano un paso\n"
            "  Q                           abandona la mano y reparte otra\n"
            "  Mayús+Ctrl+0                muestra las cuatro manos\n"
            "\n"
            "Archivos:\n"
            "  Si la carpeta del programa guarda un Jugadores.dat (al ejecutarlo desde la "
            "carpeta\n"
            "  en que se compila), todo se lee y se guarda allí. Instalado:\n"
            "  <prefijo>/share/games/mus/      personajes (Jugadores.dat), mus.ini de "
            "partida, sonidos\n"
            "  $XDG_CONFIG_HOME/mus/mus.ini    piedras, juegos y vacas, y el nombre del "
            "último jugador\n"
            "                                  (~/.config/mus/mus.ini; se crea copiando el "
            "de partida)\n"
            "  $XDG_DATA_HOME/mus/Jugadores.dat  si existe, sustituye a los personajes de "
            "partida\n"
            "                                  (~/.local/share/mus/Jugadores.dat)\n"
            "  $XDG_STATE_HOME/mus/partida.txt  la partida dejada a medias, que se ofrece "
            "al volver\n"
            "                                  (~/.local/state/mus/partida.txt)\n"
            "  Con --carpeta DIR, todo se lee y se guarda en DIR.\n"
            "\n");
  }
}

}  // namespace
}  // namespace mus
