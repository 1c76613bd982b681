#include "app/LineaOrdenes.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "partida/Niveles.h"

namespace mus {

// Keep it in step with the options below.
const char* const kUso =
    "uso: mus [--texto | --protocolo | --autojuego N] [--semilla N] [--carpeta DIR]\n";

namespace {

const char* const kTeclasYArchivos =
    "Teclas de la mesa:\n"
    "  Intro                       avanza la mano un paso\n"
    "  Q                           abandona la mano y reparte otra\n"
    "  Mayús+Ctrl+0                muestra las cuatro manos\n"
    "\n"
    "Archivos:\n"
    "  Si la carpeta del programa guarda un Jugadores.dat (al ejecutarlo desde la carpeta\n"
    "  en que se compila), todo se lee y se guarda allí. Instalado:\n"
    "  <prefijo>/share/games/mus/      personajes (Jugadores.dat), mus.ini de partida, sonidos\n"
    "  $XDG_CONFIG_HOME/mus/mus.ini    piedras, juegos y vacas, y el nombre del último jugador\n"
    "                                  (~/.config/mus/mus.ini; se crea copiando el de partida)\n"
    "  $XDG_DATA_HOME/mus/Jugadores.dat  si existe, sustituye a los personajes de partida\n"
    "                                  (~/.local/share/mus/Jugadores.dat)\n"
    "  $XDG_STATE_HOME/mus/partida.txt  la partida dejada a medias, que se ofrece al volver\n"
    "                                  (~/.local/state/mus/partida.txt)\n"
    "  Con --carpeta DIR, todo se lee y se guarda en DIR.\n";

// CLI11's help, with the usage line above instead of its own.
class Formato : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App*, std::string) const override {
    return std::string(kUso) + "El juego de mus en la tasca del tío Zacunto.\n";
  }
};

// A wrong value of an option; thrown from the option's callback, which CLI11 runs as soon
// as the option is read, so the first wrong option on the line is the one reported.
struct ValorNoValido {
  std::string texto;
};

// A whole number from `minimo` to `maximo`, digits only (no sign, no blanks).
unsigned long long Entero(const std::string& opcion, const std::string& texto,
                          unsigned long long minimo, unsigned long long maximo) {
  const std::string rango =
      "un número de " + std::to_string(minimo) + " a " + std::to_string(maximo);
  if (texto.empty()) throw ValorNoValido{opcion + " necesita " + rango};
  char* fin = nullptr;
  errno = 0;
  unsigned long long valor = std::strtoull(texto.c_str(), &fin, 10);
  if (texto[0] < '0' || texto[0] > '9' || errno != 0 || *fin != '\0' || valor < minimo ||
      valor > maximo)
    throw ValorNoValido{opcion + " necesita " + rango + ", no «" + texto + "»"};
  return valor;
}

// A level by its name.
Nivel NivelDe(const std::string& opcion, const std::string& texto) {
  if (auto n = LeerNivel(texto)) return *n;
  throw ValorNoValido{opcion + " necesita taberna o fuerte" +
                      (texto.empty() ? std::string() : ", no «" + texto + "»")};
}

// "A,B": each side a level, or the level of its first seat and of its partner ("taberna+fuerte").
std::array<std::array<Nivel, 2>, 2> LadosDe(const std::string& texto) {
  const std::string opcion = "--niveles";
  const size_t coma = texto.find(',');
  if (coma == std::string::npos || texto.find(',', coma + 1) != std::string::npos)
    throw ValorNoValido{opcion +
                        " necesita dos niveles separados por una coma (como fuerte,taberna)" +
                        (texto.empty() ? std::string() : ", no «" + texto + "»")};
  std::array<std::array<Nivel, 2>, 2> lados{};
  const std::string partes[2] = {texto.substr(0, coma), texto.substr(coma + 1)};
  for (int k = 0; k < 2; ++k) {
    const size_t mas = partes[k].find('+');
    if (mas == std::string::npos) {
      lados[k][0] = lados[k][1] = NivelDe(opcion, partes[k]);
    } else {
      lados[k][0] = NivelDe(opcion, partes[k].substr(0, mas));
      lados[k][1] = NivelDe(opcion, partes[k].substr(mas + 1));
    }
  }
  return lados;
}

}  // namespace

LecturaOrdenes LeerLineaOrdenes(int argc, const char* const* argv, std::ostream& out,
                                std::ostream& err) {
  LecturaOrdenes r;
  Opciones& o = r.opciones;

  CLI::App app("", "mus");
  app.allow_extras();  // an unknown word is reported below, in Spanish
  auto formato = std::make_shared<Formato>();
  formato->column_width(30);
  app.formatter(formato);
  app.footer(kTeclasYArchivos);
  const std::string grupo = "Opciones";
  app.set_help_flag("-h,--help", "muestra esta ayuda y termina")->group(grupo);
  bool version = false;
  app.add_flag("--version", version, "muestra la versión y termina")
      ->disable_flag_override()
      ->group(grupo);

  // Every option takes effect as it is read (trigger_on_parse), so that of --texto, --protocolo
  // and --autojuego the last one given wins, and a repeated option keeps its last value. Options
  // with a value accept an empty one (expected(0, 1)) so that a missing value gets the same
  // Spanish message as a wrong one.
  app.add_flag_callback(
         "--texto", [&] { o.modo = Opciones::Modo::Texto; },
         "juega en la terminal, línea a línea, sin ventanas")
      ->disable_flag_override()
      ->trigger_on_parse()
      ->group(grupo);
  app.add_flag_callback(
         "--protocolo", [&] { o.modo = Opciones::Modo::Protocolo; },
         "juega sin ventanas, en líneas JSON por la entrada y la salida estándar")
      ->disable_flag_override()
      ->trigger_on_parse()
      ->group(grupo);
  app.add_option_function<std::string>(
         "--autojuego",
         [&](const std::string& v) {
           o.manos = static_cast<long long>(Entero("--autojuego", v, 0, LLONG_MAX));
           o.modo = Opciones::Modo::Autojuego;
         },
         "el ordenador juega solo N manos y comprueba la mesa tras cada paso")
      ->type_name("N")
      ->expected(0, 1)
      ->trigger_on_parse()
      ->group(grupo);
  app.add_option_function<std::string>(
         "--hilos",
         [&](const std::string& v) { o.hilos = static_cast<int>(Entero("--hilos", v, 1, 4096)); },
         "con --autojuego, juega en H hilos (de partida, uno por núcleo)")
      ->type_name("H")
      ->expected(0, 1)
      ->trigger_on_parse()
      ->group(grupo);
  app.add_flag_callback(
         "--json", [&] { o.json = true; },
         "con --autojuego, escribe el resumen como un objeto JSON")
      ->disable_flag_override()
      ->trigger_on_parse()
      ->group(grupo);
  app.add_option_function<std::string>(
         "--semilla",
         [&](const std::string& v) {
           o.semilla = static_cast<uint32_t>(Entero("--semilla", v, 0, 0xFFFFFFFFull));
         },
         "siembra el azar con N en lugar de la hora: la misma partida cada vez")
      ->type_name("N")
      ->expected(0, 1)
      ->trigger_on_parse()
      ->group(grupo);
  app.add_option_function<std::string>(
         "--nivel-companero",
         [&](const std::string& v) { o.nivelCompanero = NivelDe("--nivel-companero", v); },
         "el nivel del compañero: taberna (de partida) o fuerte")
      ->type_name("N")
      ->expected(0, 1)
      ->trigger_on_parse()
      ->group(grupo);
  app.add_option_function<std::string>(
         "--nivel-contrarios",
         [&](const std::string& v) { o.nivelContrarios = NivelDe("--nivel-contrarios", v); },
         "el nivel de los contrarios: taberna (de partida) o fuerte")
      ->type_name("N")
      ->expected(0, 1)
      ->trigger_on_parse()
      ->group(grupo);
  app.add_option_function<std::string>(
         "--niveles", [&](const std::string& v) { o.niveles = LadosDe(v); },
         "con --autojuego, N partidas del nivel A (asientos 1 y 3) contra B, cada reparto dos "
         "veces")
      ->type_name("A,B")
      ->expected(0, 1)
      ->trigger_on_parse()
      ->group(grupo);
  app.add_option_function<std::string>(
         "--carpeta", [&](const std::string& v) { o.carpetaDada = v; },
         "lee y guarda personajes, ajustes y sonidos en DIR")
      ->type_name("DIR")
      ->trigger_on_parse()
      ->group(grupo);

  auto fallo = [&](const std::string& texto) {
    err << "mus: " << texto << "\n" << kUso;
    r.salida = 2;
    return r;
  };
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    r.salida = 0;
    return r;
  } catch (const ValorNoValido& e) {
    return fallo(e.texto);
  } catch (const CLI::ArgumentMismatch& e) {
    // --carpeta with nothing after it, or a flag given a value (--protocolo=1).
    std::string que = e.what();
    que = que.substr(0, que.find_first_of(": "));
    if (que.rfind("--", 0) != 0) que = "--" + que;
    return fallo("opción no válida: " + que);
  } catch (const CLI::ParseError&) {
    return fallo("opción no válida");
  }
  if (!app.remaining().empty()) return fallo("opción no válida: " + app.remaining().front());
  if (o.niveles && o.modo != Opciones::Modo::Autojuego)
    return fallo("--niveles solo vale con --autojuego");
  if (version) {
    out << "mus " << MUS_VERSION << "\n";
    r.salida = 0;
  }
  return r;
}

}  // namespace mus
