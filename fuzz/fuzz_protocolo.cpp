// Fuzz target: the protocol's input. Each input is what a client types into
// `mus --protocolo --semilla 1` over the end-to-end fixture's characters and a fresh copy of
// its mus.ini (OK rewrites it); the run ends at the end of the input. Whatever comes in, the
// program returns 0 and every line it prints is one JSON object with its type. A session is
// its first kMaxLineas lines: enough for a whole match of the fixture's (one game of 12 stones)
// and a new one after it, and each input then costs at most a few hands, not hundreds.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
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
  fuzz::LongitudMaxima(argc, argv, 200000);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
  static const std::string musIni = [] {
    std::ifstream f(fs::path(MUS_FUZZ_FIXTURE) / "mus.ini", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }();
  const std::string& carpeta = fuzz::CarpetaTemporal();
  std::ofstream(fs::path(carpeta) / "mus.ini", std::ios::binary | std::ios::trunc) << musIni;

  mus::Opciones opciones;
  opciones.modo = mus::Opciones::Modo::Protocolo;
  opciones.semilla = 1;
  // The characters and the sounds are only read: the fixture's own.
  opciones.carpetas = mus::Carpetas(MUS_FUZZ_FIXTURE, carpeta, MUS_FUZZ_FIXTURE);
  constexpr size_t kMaxLineas = 300;
  std::string texto(reinterpret_cast<const char*>(datos), n);
  size_t fin = 0;
  for (size_t k = 0; k < kMaxLineas && fin != std::string::npos; ++k) {
    fin = texto.find('\n', fin);
    if (fin != std::string::npos) ++fin;
  }
  if (fin != std::string::npos) texto.resize(fin);
  std::istringstream entrada(texto);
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
