// mus: the windowed game, `--protocolo` for the JSON-lines front end, `--autojuego N` for
// self-play.
#include <unistd.h>

#include <cerrno>

#include <climits>
#include <cstdlib>
#include <iostream>
#include <string>

#include "ui/Opciones.h"
#include "ui/autojuego/Autojuego.h"
#include "ui/protocolo/Protocolo.h"
#if MUS_VENTANAS
#include "ui/qt/AplicacionQt.h"
#endif

namespace {

const char* const kUso =
    "uso: mus [--protocolo | --autojuego N] [--semilla N] [--carpeta DIR]\n";

bool LeerEntero(const char* texto, unsigned long long maximo, unsigned long long& valor) {
  if (!texto || !*texto || *texto == '-' || *texto == '+') return false;
  char* fin = nullptr;
  errno = 0;
  valor = std::strtoull(texto, &fin, 10);
  return errno == 0 && *fin == '\0' && valor <= maximo;
}

// The folder that holds the executable.
std::string CarpetaPrograma(const char* argv0) {
  char ruta[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", ruta, sizeof ruta - 1);
  std::string r = n > 0 ? std::string(ruta, static_cast<size_t>(n)) : std::string(argv0);
  size_t barra = r.find_last_of('/');
  return barra == std::string::npos ? "." : r.substr(0, barra);
}

}  // namespace

int main(int argc, char** argv) {
  mus::Opciones o;
  bool carpeta = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    unsigned long long v = 0;
    if (a == "--protocolo") {
      o.modo = mus::Opciones::Modo::Protocolo;
    } else if (a == "--autojuego" && i + 1 < argc && LeerEntero(argv[i + 1], LLONG_MAX, v)) {
      o.modo = mus::Opciones::Modo::Autojuego;
      o.manos = static_cast<long long>(v);
      ++i;
    } else if (a == "--semilla" && i + 1 < argc && LeerEntero(argv[i + 1], 0xFFFFFFFFull, v)) {
      o.semilla = static_cast<uint32_t>(v);
      ++i;
    } else if (a == "--carpeta" && i + 1 < argc) {
      o.carpeta = argv[++i];
      carpeta = true;
    } else if (a == "--help" || a == "-h") {
      std::cout << kUso;
      return 0;
    } else {
      std::cerr << "mus: opción no válida: " << a << "\n" << kUso;
      return 2;
    }
  }
  if (!carpeta) o.carpeta = CarpetaPrograma(argv[0]);
  switch (o.modo) {
    case mus::Opciones::Modo::Protocolo:
      return mus::EjecutarProtocolo(o, std::cin, std::cout);
    case mus::Opciones::Modo::Autojuego:
      return mus::Autojuego(o.manos, o.semilla.value_or(1), o.carpeta, std::cout, std::cerr);
    case mus::Opciones::Modo::Ventanas:
      break;
  }
#if MUS_VENTANAS
  return mus::EjecutarVentanas(argc, argv, o);
#else
  std::cerr << "mus: el modo con ventanas no está incluido en este programa; use --protocolo o --autojuego N\n"
            << kUso;
  return 2;
#endif
}
