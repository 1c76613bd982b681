// Fuzz target: the characters file (Windows-1252 bytes) read into the characters table.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "Comprobar.h"
#include "characters/Jugadores.h"

namespace {

// The loader fills entry n only at the n-th "Datos>" line, so an input with k characters ">"
// reaches no entry past k: the tables are cleared, compared and checked that far, which keeps
// each input's cost to what it can change. `limpias` says how far the tables are clear.
size_t Alcance(const std::string& contenido) {
  return std::min<size_t>(static_cast<size_t>(std::count(contenido.begin(), contenido.end(), '>')),
                          mus::MaxJugadores);
}

void Limpiar(mus::Modulo& m, size_t hasta) {
  for (size_t i = 0; i <= hasta; ++i) {
    m.Jugadores[i].Nombre.clear();
    m.Jugadores[i].Historia.clear();
    m.Jugadores[i].Ordaguero = 0;
    for (auto& situacion : m.Mensajes[i].porSituacion)
      for (auto& frase : situacion) frase.clear();
  }
}

void ComprobarTablas(const mus::Modulo& m, size_t hasta) {
  for (size_t i = 0; i <= hasta; ++i) {
    const auto& j = m.Jugadores[i];
    COMPROBAR(fuzz::RecortadoYCortado(j.Nombre, 100));
    COMPROBAR(fuzz::RecortadoYCortado(j.Historia, 200));
    for (const auto& situacion : m.Mensajes[i])
      for (const auto& frase : situacion) {
        COMPROBAR(fuzz::RecortadoYCortado(frase, 100));
        COMPROBAR(frase.find('>') == std::string::npos);
      }
  }
}

bool Iguales(const mus::Modulo& a, const mus::Modulo& b, size_t hasta) {
  for (size_t i = 0; i <= hasta; ++i)
    if (a.Jugadores[i].Nombre != b.Jugadores[i].Nombre ||
        a.Jugadores[i].Ordaguero != b.Jugadores[i].Ordaguero ||
        a.Jugadores[i].Historia != b.Jugadores[i].Historia || a.Mensajes[i] != b.Mensajes[i])
      return false;
  return true;
}

// Nothing past the reach of the input was written.
bool Limpio(const mus::Modulo& m, size_t desde) {
  for (size_t i = desde + 1; i < m.Jugadores.size(); ++i) {
    if (!m.Jugadores[i].Nombre.empty() || !m.Jugadores[i].Historia.empty()) return false;
    for (const auto& situacion : m.Mensajes[i])
      for (const auto& frase : situacion)
        if (!frase.empty()) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::LongitudMaxima(argc, argv, 8192);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
  static auto* primera = new mus::Modulo;
  static auto* segunda = new mus::Modulo;
  static size_t sucias = mus::MaxJugadores;  // how far the tables may hold the last input's
  const std::string contenido(reinterpret_cast<const char*>(datos), n);
  const size_t alcance = Alcance(contenido);
  Limpiar(*primera, std::max(sucias, alcance));
  Limpiar(*segunda, std::max(sucias, alcance));
  sucias = alcance;

  mus::ResultadoCarga r = mus::CargarJugadoresDe(*primera, contenido);
  COMPROBAR(r.abierto);
  COMPROBAR(fuzz::EsUtf8(r.Texto()));
  ComprobarTablas(*primera, alcance);
  COMPROBAR(Limpio(*primera, alcance));

  // Loading the same file again gives the same tables.
  for (size_t i = 0; i <= alcance; ++i) {
    segunda->Jugadores[i] = primera->Jugadores[i];
    segunda->Mensajes[i] = primera->Mensajes[i];
  }
  mus::CargarJugadoresDe(*segunda, contenido);
  COMPROBAR(Iguales(*primera, *segunda, alcance));

  // Read from the file, line by line, it gives the same tables and the same box.
  const std::string& carpeta = fuzz::CarpetaTemporal();
  {
    std::ofstream f(carpeta + "/Jugadores.dat", std::ios::binary | std::ios::trunc);
    f.write(contenido.data(), static_cast<std::streamsize>(contenido.size()));
  }
  Limpiar(*segunda, alcance);
  COMPROBAR(mus::CargarJugadores(*segunda, carpeta).Texto() == r.Texto());
  COMPROBAR(Iguales(*primera, *segunda, alcance));
  COMPROBAR(Limpio(*segunda, alcance));
  return 0;
}
