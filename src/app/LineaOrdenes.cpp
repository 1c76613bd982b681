/*
 * Turns the command line into an Opciones value and writes the help and version texts. One table,
 * kOpciones, drives it all: the parser looks each argument up there and calls its reader, the help
 * prints its rows, and error messages take names from it. A wrong argument throws Fallo from
 * whichever helper finds it, and LeerLineaOrdenes catches it, writes the message and sets the exit
 * code. Rules that join several options are checked only after the last argument, so the order in
 * which options are given does not matter to them.
 */
#include "app/LineaOrdenes.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "partida/Niveles.h"

namespace mus {

const char* const kPruebeAyuda = "Pruebe «mus --help» para más información.\n";

namespace {

// A wrong command line: the message, written after "mus: ".
struct Fallo {
  std::string texto;
};

// A whole number from `minimo` to `maximo`, digits only (no sign, no blanks).
unsigned long long Entero(const char* opcion, const std::string& texto, unsigned long long minimo,
                          unsigned long long maximo) {
  char* fin = nullptr;
  // strtoull reports overflow only through errno and does not clear it on success, so an old value
  // would make a good number fail.
  errno = 0;
  unsigned long long valor = std::strtoull(texto.c_str(), &fin, 10);
  // strtoull itself would skip leading blanks and accept a sign, turning "-1" into a huge value,
  // hence the test of the first character. The test of *fin refuses trailing text such as "12x".
  // Callers narrow the result with a cast, so the limits they pass must fit the type they store.
  if (texto.empty() || texto[0] < '0' || texto[0] > '9' || errno != 0 || *fin != '\0' ||
      valor < minimo || valor > maximo)
    throw Fallo{std::string(opcion) + " necesita un número de " + std::to_string(minimo) + " a " +
                std::to_string(maximo) + ", no «" + texto + "»"};
  return valor;
}

// A level by its name.
Nivel NivelDe(const char* opcion, const std::string& texto) {
  if (auto n = LeerNivel(texto)) return *n;
  // An empty name, as in "--niveles fuerte," after the comma, leaves out the quoted part instead
  // of showing empty quotes.
  throw Fallo{std::string(opcion) + " necesita taberna o fuerte" +
              (texto.empty() ? std::string() : ", no «" + texto + "»")};
}

// "A,B": each side a level, or the level of its first seat and of its partner ("taberna+fuerte").
std::array<std::array<Nivel, 2>, 2> LadosDe(const std::string& texto) {
  const char* opcion = "--niveles";
  const size_t coma = texto.find(',');
  // Exactly one comma is accepted: none, or a second one, is refused before any level is read.
  if (coma == std::string::npos || texto.find(',', coma + 1) != std::string::npos)
    throw Fallo{std::string(opcion) +
                " necesita dos niveles separados por una coma (como fuerte,taberna)" +
                (texto.empty() ? std::string() : ", no «" + texto + "»")};
  std::array<std::array<Nivel, 2>, 2> lados{};
  const std::string partes[2] = {texto.substr(0, coma), texto.substr(coma + 1)};
  // "taberna+fuerte,fuerte" gives {taberna, fuerte} for the first side and {fuerte, fuerte} for
  // the second, since a side without "+" uses its one level for both seats.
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

// Tells whether an option ends the reading at once, with its text printed and exit code 0.
enum class Termina { No, Ayuda, Version };

// One option of the command line, with its line in --help: adding an option is adding an
// entry here (and its paragraph in the manual page, dist/mus.6.in).
struct Opcion {
  // The table fills these fields with designated initializers, which must follow the order of
  // declaration, so moving a field means reordering the entries too.
  const char* corta = nullptr;  // "-h", or none
  const char* nombre;           // "--semilla"
  const char* valor = nullptr;  // the value's name in the help ("N"); none for a flag
  const char* ayuda;            // the rest of its line in --help
  // Reads the value (an empty one for a flag) into the options; throws Fallo when it is wrong.
  void (*leer)(Opciones&, const std::string&) = nullptr;
  // A mode: the last of them given is the one the program runs.
  std::optional<Opciones::Modo> modo = std::nullopt;
  // Refused unless the mode chosen in the end is this one.
  std::optional<Opciones::Modo> soloCon = std::nullopt;
  Termina termina = Termina::No;
};

using M = Opciones::Modo;

// The order here is the order of the lines in --help. The readers capture nothing, which lets them
// convert to the plain function pointer `leer`. `soloCon` can only tie an option to a mode;
// options that depend on --anfitrion or --unirse, which are not modes, are checked by hand at the
// end of LeerLineaOrdenes.
constexpr Opcion kOpciones[] = {
    {.nombre = "--texto", .ayuda = "juega en la terminal, línea a línea", .modo = M::Texto},
    {.nombre = "--protocolo",
     .ayuda = "juega en líneas JSON por la entrada y la salida",
     .modo = M::Protocolo},
    {.nombre = "--autojuego",
     .valor = "N",
     .ayuda = "el ordenador juega solo N manos y comprueba la mesa",
     .leer = [](Opciones& o,
                const std::string& v) { o.manos = Entero("--autojuego", v, 0, LLONG_MAX); },
     .modo = M::Autojuego},
    {.nombre = "--hilos",
     .valor = "H",
     .ayuda = "con --autojuego, en H hilos (si no, uno por núcleo)",
     .leer =
         [](Opciones& o, const std::string& v) {
           o.hilos = static_cast<int>(Entero("--hilos", v, 1, 4096));
         },
     .soloCon = M::Autojuego},
    {.nombre = "--json",
     .ayuda = "con --autojuego, el resumen como un objeto JSON",
     .leer = [](Opciones& o, const std::string&) { o.json = true; },
     .soloCon = M::Autojuego},
    {.nombre = "--niveles",
     .valor = "A,B",
     .ayuda = "con --autojuego, N partidas de A (1 y 3) contra B",
     .leer = [](Opciones& o, const std::string& v) { o.niveles = LadosDe(v); },
     .soloCon = M::Autojuego},
    {.nombre = "--nivel-companero",
     .valor = "N",
     .ayuda = "el del compañero: taberna (de partida) o fuerte",
     .leer = [](Opciones& o,
                const std::string& v) { o.nivelCompanero = NivelDe("--nivel-companero", v); }},
    {.nombre = "--nivel-contrarios",
     .valor = "N",
     .ayuda = "el de los contrarios: taberna (de partida) o fuerte",
     .leer = [](Opciones& o,
                const std::string& v) { o.nivelContrarios = NivelDe("--nivel-contrarios", v); }},
    {.nombre = "--semilla",
     .valor = "N",
     .ayuda = "siembra el azar con N: la misma partida cada vez",
     .leer =
         [](Opciones& o, const std::string& v) {
           // The upper limit is the largest 32-bit value, so the cast drops no digits and a larger
           // seed is refused instead of wrapped.
           o.semilla = static_cast<uint32_t>(Entero("--semilla", v, 0, 0xFFFFFFFFull));
         }},
    {.nombre = "--carpeta",
     .valor = "DIR",
     .ayuda = "lee y guarda personajes, ajustes y sonidos en DIR",
     .leer = [](Opciones& o, const std::string& v) { o.carpetaDada = v; }},
    {.nombre = "--senas",
     .ayuda = "con señas (así juegan la ventana y --texto)",
     .leer = [](Opciones& o, const std::string&) { o.senas = true; }},
    {.nombre = "--sin-senas",
     .ayuda = "sin señas (así juegan --protocolo y --autojuego)",
     .leer = [](Opciones& o, const std::string&) { o.senas = false; }},
    {.nombre = "--anfitrion",
     .ayuda = "abre la mesa a otros jugadores; da la invitación",
     .leer = [](Opciones& o, const std::string&) { o.anfitrion = true; }},
    {.nombre = "--puerto",
     .valor = "P",
     .ayuda = "con --anfitrion, escucha en P (7177; 0: uno libre)",
     .leer =
         [](Opciones& o, const std::string& v) {
           o.puerto = static_cast<uint16_t>(Entero("--puerto", v, 0, 65535));
         }},
    {.nombre = "--tiempo",
     .valor = "S",
     .ayuda = "con --anfitrion, segundos para contestar (60)",
     .leer =
         [](Opciones& o, const std::string& v) {
           o.tiempoRed = static_cast<int>(Entero("--tiempo", v, 1, 3600));
         }},
    {.nombre = "--unirse",
     .valor = "INVITACION",
     .ayuda = "se sienta a la mesa de la invitación",
     .leer = [](Opciones& o, const std::string& v) { o.unirse = v; }},
    {.nombre = "--traza-red",
     .valor = "ARCHIVO",
     .ayuda = "con --unirse, guarda en ARCHIVO lo que llega",
     .leer = [](Opciones& o, const std::string& v) { o.trazaRed = v; }},
    {.corta = "-h",
     .nombre = "--help",
     .ayuda = "muestra esta ayuda y termina",
     .termina = Termina::Ayuda},
    {.nombre = "--version", .ayuda = "muestra la versión y termina", .termina = Termina::Version},
};

// The table's keys, in the options' column.
const char* const kTeclas[][2] = {
    {"Intro", "avanza la mano un paso"},
    {"Q", "abandona la mano y reparte otra"},
    {"Mayús+Ctrl+0", "muestra las cuatro manos"},
};

const char* const kArchivos =
    "Archivos:\n"
    "  <prefijo>/share/games/mus/         personajes, mus.ini de partida y sonidos\n"
    "  ~/.config/mus/mus.ini              formato de la partida y último jugador\n"
    "  ~/.local/share/mus/Jugadores.dat   si existe, sustituye a los personajes\n"
    "  ~/.local/state/mus/partida.txt     la partida dejada a medias\n"
    "  ~/.local/share/mus/red-*.pem       clave y certificado de la mesa abierta\n"
    "  Las de ~ siguen a $XDG_CONFIG_HOME, $XDG_DATA_HOME y $XDG_STATE_HOME.\n"
    "  Si la carpeta del programa guarda un Jugadores.dat (al ejecutarlo desde la\n"
    "  carpeta en que se compila), o con --carpeta DIR, todo está en esa carpeta.\n";

// The columns a UTF-8 text takes: its characters.
size_t Columnas(const std::string& s) {
  // Bytes of the form 10xxxxxx continue a character and are not counted: "Mayús" is 6 bytes but 5
  // columns. This holds for characters one column wide, as in the key names used here.
  return static_cast<size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The four blanks are as wide as "-h, ", so the long names line up. LeerLineaOrdenes cuts these
// same four characters off for its message, so both must change together.
std::string Muestra(const Opcion& op) {
  std::string r = op.corta ? std::string(op.corta) + ", " : "    ";
  r += op.nombre;
  if (op.valor) r += std::string(" ") + op.valor;
  return r;
}

// Only the whole name matches, with no abbreviations. The pointer leads into the static table, so
// it can be kept; null means an unknown option.
const Opcion* Buscar(const std::string& nombre) {
  for (const Opcion& op : kOpciones)
    if (nombre == op.nombre || (op.corta && nombre == op.corta)) return &op;
  return nullptr;
}

// An entry without a mode never equals `modo`. A mode that no option selects, such as Ventanas,
// gives an empty string.
const char* NombreDelModo(Opciones::Modo modo) {
  for (const Opcion& op : kOpciones)
    if (op.modo == modo) return op.nombre;
  return "";
}

}  // namespace

std::string TextoAyuda() {
  size_t ancho = 0;
  // Bytes serve as columns here because the option names and value names are plain ASCII.
  for (const Opcion& op : kOpciones) ancho = std::max(ancho, Muestra(op).size());
  // The widest option, "--nivel-contrarios N" with its margin, takes 24 columns, so a 12-column
  // key name gets 26 - 12 = 14 blanks. The min keeps the unsigned subtraction from wrapping if a
  // key name were wider than every option, and still leaves two blanks.
  auto linea = [&](const std::string& nombre, const char* texto) {
    return "  " + nombre + std::string(ancho + 2 - std::min(ancho, Columnas(nombre)), ' ') + texto +
           "\n";
  };
  std::string r =
      "Uso: mus [OPCIÓN]...\n"
      "Juega al mus en la tasca del tío Zacunto: en una ventana, o sin ella con\n"
      "--texto, --protocolo o --autojuego; en la misma mesa que otros jugadores, con\n"
      "--anfitrion y --unirse.\n"
      "\n";
  for (const Opcion& op : kOpciones) r += linea(Muestra(op), op.ayuda);
  r += "\nTeclas de la mesa:\n";
  for (const auto& tecla : kTeclas) r += linea(tecla[0], tecla[1]);
  r += "\n";
  r += kArchivos;
  r += "\nComunique los fallos a <mus@tascazacunto.org>.\n";
  return r;
}

std::string TextoVersion() {
  return std::string("mus ") + MUS_VERSION +
         "\n"
         "Copyright (C) 2026 Los desarrolladores de mus.\n"
         "Licencia GPLv3+: GPL de GNU versión 3 o posterior\n"
         "<https://gnu.org/licenses/gpl.html>.\n"
         "Esto es software libre: usted es libre de cambiarlo y redistribuirlo.\n"
         "No hay NINGUNA GARANTÍA, hasta donde permite la ley.\n";
}

// Sets `salida` to 0 after help or version and to 2 after an error; otherwise it is left as it was
// built. After an error the options may be half filled, so `salida` has to be looked at first.
LecturaOrdenes LeerLineaOrdenes(int argc, const char* const* argv, std::ostream& out,
                                std::ostream& err) {
  LecturaOrdenes r;
  Opciones& o = r.opciones;
  std::vector<const Opcion*> dadas;
  try {
    for (int i = 1; i < argc; ++i) {
      const std::string arg = argv[i];
      // "--nombre=valor" or "--nombre [valor]"; "-h" is the one short option.
      const size_t igual = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
      const std::string nombre = arg.substr(0, igual);
      const Opcion* op = arg.size() > 2 || arg == "-h" ? Buscar(nombre) : nullptr;
      if (!op) throw Fallo{"opción no válida: " + arg};
      std::string valor;
      // A following argument that starts with "--" is taken as the next option, not as the value:
      // "--carpeta --texto" fails, and such a value has to be written after "=".
      if (op->valor) {
        if (igual != std::string::npos)
          valor = arg.substr(igual + 1);
        else if (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0)
          valor = argv[++i];
        else
          throw Fallo{std::string(op->nombre) + " necesita un valor: " + Muestra(*op).substr(4)};
      } else if (igual != std::string::npos) {
        throw Fallo{std::string(op->nombre) + " no lleva valor"};
      }
      // Later arguments are not read and the joint checks are skipped, so "--hilos 2 --help"
      // succeeds, while a wrong argument before --help still fails.
      if (op->termina == Termina::Ayuda) {
        out << TextoAyuda();
        r.salida = 0;
        return r;
      }
      if (op->termina == Termina::Version) {
        out << TextoVersion();
        r.salida = 0;
        return r;
      }
      // Each reader overwrites its field, so a repeated option keeps its last value, and the later
      // of --senas and --sin-senas wins.
      if (op->leer) op->leer(o, valor);
      if (op->modo) o.modo = *op->modo;
      dadas.push_back(op);
    }
    // This waits for the final mode: "--hilos 4 --autojuego 100" is valid, but adding --texto at
    // the end makes --hilos an error.
    for (const Opcion* op : dadas)
      if (op->soloCon && o.modo != *op->soloCon)
        throw Fallo{std::string(op->nombre) + " solo vale con " + NombreDelModo(*op->soloCon)};
    // The shared table: in the terminal or the window, hosted or joined, not both.
    auto dada = [&](const char* nombre) {
      // The text is compared, since equal literals need not share one address.
      return std::any_of(dadas.begin(), dadas.end(),
                         [&](const Opcion* op) { return std::strcmp(op->nombre, nombre) == 0; });
    };
    const bool unirse = dada("--unirse");
    if (o.anfitrion && unirse) throw Fallo{"--anfitrion y --unirse no van juntas"};
    // At most one of the two can hold here, because the check above refused both, so the message
    // names the right option.
    if ((o.anfitrion || unirse) && o.modo != M::Texto && o.modo != M::Ventanas)
      throw Fallo{std::string(o.anfitrion ? "--anfitrion" : "--unirse") +
                  " solo vale con --texto o con la ventana"};
    // Asking whether the option was given also catches one that repeats the default, which the
    // stored number could not show.
    for (const char* n : {"--puerto", "--tiempo"})
      if (dada(n) && !o.anfitrion) throw Fallo{std::string(n) + " solo vale con --anfitrion"};
    if (dada("--traza-red") && !unirse) throw Fallo{"--traza-red solo vale con --unirse"};
  } catch (const Fallo& f) {
    err << "mus: " << f.texto << "\n" << kPruebeAyuda;
    r.salida = 2;
  }
  return r;
}

}  // namespace mus
