#include "app/Modulos.h"

#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "comun/Texto.h"

namespace mus {

namespace {

// Loads a module and finds its entry point; nothing after a line on `err`. A module is never
// unloaded: what it made (a voice, its threads) may live to the program's end.
void* Entrada(const std::string& programa, const char* nombre, const char* entrada,
              std::ostream& err) {
  const std::string ruta = RutaModulo(programa, nombre);
  // RTLD_NOW: a missing symbol is found here, not in the middle of a game.
  void* modulo = ::dlopen(ruta.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!modulo) {
    const char* por = ::dlerror();
    err << "mus: no se puede cargar " << ruta << ": " << (por ? por : "error desconocido") << "\n";
    return nullptr;
  }
  auto version = reinterpret_cast<MusModuloVersion*>(::dlsym(modulo, "mus_modulo_version"));
  void* funcion = ::dlsym(modulo, entrada);
  if (!version || !funcion || std::strcmp(version(), MUS_VERSION) != 0) {
    err << "mus: " << ruta << " no es de esta versión del programa (" << MUS_VERSION << ")\n";
    ::dlclose(modulo);
    return nullptr;
  }
  return funcion;
}

}  // namespace

std::string RutaModulo(const std::string& programa, const std::string& nombre) {
  const std::string junto = RutaEn(programa, nombre);
  std::error_code ec;
  if (std::filesystem::is_regular_file(junto, ec)) return junto;
  return RutaEn(RutaEn(programa, MUS_MODULOS_DESDE_PROGRAMA), nombre);
}

int EjecutarModuloVentanas(const std::string& programa, int argc, char** argv,
                           const Opciones& opciones, std::ostream& err) {
  auto ventanas =
      reinterpret_cast<MusVentanas*>(Entrada(programa, kModuloVentanas, "mus_ventanas", err));
  return ventanas ? ventanas(argc, argv, &opciones) : 1;
}

std::unique_ptr<Voz> CargarVoces(const std::string& programa, std::ostream& err) {
  auto voces = reinterpret_cast<MusVoces*>(Entrada(programa, kModuloVoces, "mus_voces", err));
  return std::unique_ptr<Voz>(voces ? voces() : nullptr);
}

red::FabricaRed* CargarRed(const std::string& programa, std::ostream& err) {
  auto red = reinterpret_cast<MusRed*>(Entrada(programa, kModuloRed, "mus_red", err));
  return red ? red() : nullptr;
}

}  // namespace mus
