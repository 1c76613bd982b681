// Fuzz target: the protocol's input. Each input is what a client types into
// `mus --protocolo --semilla 1` over the end-to-end fixture folder (copied afresh, since
// OK rewrites mus.ini); the run ends at the end of the input. Whatever comes in, the program
// returns 0 and every line it prints is one JSON object with its type.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Comprobar.h"
#include "ui/protocolo/Protocolo.h"

namespace fs = std::filesystem;

// libFuzzer caps an input at 4096 bytes by default, too short to reach the bounds of a
// line's length and nesting; a run given no -max_len of its own gets one past them.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  for (int i = 1; i < *argc; ++i)
    if (std::string((*argv)[i]).rfind("-max_len=", 0) == 0) return 0;
  static std::vector<char*> argumentos((*argv), (*argv) + *argc);
  static char maxLen[] = "-max_len=200000";
  argumentos.push_back(maxLen);
  argumentos.push_back(nullptr);
  *argc = static_cast<int>(argumentos.size()) - 1;
  *argv = argumentos.data();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
  const std::string& carpeta = fuzz::CarpetaTemporal();
  for (const char* archivo : {"Jugadores.dat", "mus.ini"})
    fs::copy_file(fs::path(MUS_FUZZ_FIXTURE) / archivo, fs::path(carpeta) / archivo,
                  fs::copy_options::overwrite_existing);

  mus::Opciones opciones;
  opciones.modo = mus::Opciones::Modo::Protocolo;
  opciones.semilla = 1;
  opciones.carpetas = carpeta;
  std::istringstream entrada(std::string(reinterpret_cast<const char*>(datos), n));
  std::ostringstream salida;
  COMPROBAR(mus::EjecutarProtocolo(opciones, entrada, salida) == 0);

  static const std::set<std::string> tipos{"DlgInicio", "Form1",   "informacion",
                                           "pregunta",  "entrada", "Dialog",
                                           "sonido",    "error",   "fin"};
  std::istringstream lineas(salida.str());
  std::string linea, ultima;
  while (std::getline(lineas, linea)) {
    auto j = nlohmann::json::parse(linea, nullptr, false);
    COMPROBAR(j.is_object() && j.contains("tipo") && j["tipo"].is_string());
    COMPROBAR(tipos.count(j["tipo"].get<std::string>()) == 1);
    // Nothing follows the end.
    COMPROBAR(ultima != R"({"tipo":"fin"})");
    ultima = linea;
  }
  return 0;
}
