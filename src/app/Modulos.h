#pragma once
// The windowed game and the terminal's voices live in modules that the program loads only
// when they are asked for, so that the modes without windows never load Qt, SDL or
// espeak-ng. A module is looked for beside the program (the build folder) and then in the
// modules' folder at its fixed place relative to the program (installed), never through
// PATH or the environment.
#include <iosfwd>
#include <memory>
#include <string>

#include "puertos/Voz.h"
#include "ui/Opciones.h"

// What a module exports: the version it was built as, which must be the program's, and its
// entry point.
#define MUS_EXPORTA __attribute__((visibility("default")))
extern "C" {
using MusModuloVersion = const char*();
// The windowed game, to its end: the exit status.
using MusVentanas = int(int argc, char** argv, const mus::Opciones* opciones);
// A new voice of the characters, switched on; the caller owns it.
using MusVoces = mus::Voz*();
}
namespace mus::red {
class FabricaRed;
}
extern "C" {
// The network of a shared table; the module owns it.
using MusRed = mus::red::FabricaRed*();
}

namespace mus {

inline constexpr const char* kModuloVentanas = "mus-ventanas.so";
inline constexpr const char* kModuloVoces = "mus-voces.so";
inline constexpr const char* kModuloRed = "mus-red.so";

// Where the module `nombre` of the program in folder `programa` is.
std::string RutaModulo(const std::string& programa, const std::string& nombre);

// Runs the windowed game from its module; 1 after a line on `err` when it cannot be loaded.
int EjecutarModuloVentanas(const std::string& programa, int argc, char** argv,
                           const Opciones& opciones, std::ostream& err);

// The voices from their module; nothing after a line on `err` when it cannot be loaded.
std::unique_ptr<Voz> CargarVoces(const std::string& programa, std::ostream& err);

// The network from its module; nothing after a line on `err` when it cannot be loaded.
red::FabricaRed* CargarRed(const std::string& programa, std::ostream& err);

}  // namespace mus
