#pragma once
#include <iosfwd>
#include <optional>
#include <string>

#include "ui/Opciones.h"

namespace mus {

// The line written after the message of a wrong command line.
extern const char* const kPruebeAyuda;

// What the command line asks for: the options to run with, or an exit status when the
// program must end at once (0 after --help or --version, 2 after a wrong option; the text
// has then been written to `out` or `err`).
struct LecturaOrdenes {
  Opciones opciones;
  std::optional<int> salida;
};

LecturaOrdenes LeerLineaOrdenes(int argc, const char* const* argv, std::ostream& out,
                                std::ostream& err);

// The texts of --help and --version.
std::string TextoAyuda();
std::string TextoVersion();

}  // namespace mus
