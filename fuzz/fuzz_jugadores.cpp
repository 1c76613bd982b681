// Fuzz target: the characters file (Windows-1252 bytes) read into the characters table.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "Comprobar.h"
#include "characters/Jugadores.h"

namespace {

void ComprobarTablas(const mus::Modulo& m) {
  for (const auto& j : m.Jugadores) {
    COMPROBAR(fuzz::RecortadoYCortado(j.Nombre, 100));
    COMPROBAR(fuzz::RecortadoYCortado(j.Historia, 200));
  }
  for (const auto& personaje : m.Mensajes)
    for (const auto& situacion : personaje)
      for (const auto& frase : situacion) {
        COMPROBAR(fuzz::RecortadoYCortado(frase, 100));
        COMPROBAR(frase.find('>') == std::string::npos);
      }
}

bool Iguales(const mus::Modulo& a, const mus::Modulo& b) {
  for (size_t i = 0; i < a.Jugadores.size(); ++i)
    if (a.Jugadores[i].Nombre != b.Jugadores[i].Nombre ||
        a.Jugadores[i].Ordaguero != b.Jugadores[i].Ordaguero ||
        a.Jugadores[i].Historia != b.Jugadores[i].Historia)
      return false;
  return a.Mensajes == b.Mensajes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
  static auto* primera = new mus::Modulo;
  static auto* segunda = new mus::Modulo;
  const std::string contenido(reinterpret_cast<const char*>(datos), n);

  *primera = mus::Modulo{};
  mus::ResultadoCarga r = mus::CargarJugadoresDe(*primera, contenido);
  COMPROBAR(r.abierto);
  COMPROBAR(fuzz::EsUtf8(r.Texto()));
  ComprobarTablas(*primera);

  // Loading the same file again gives the same tables.
  *segunda = *primera;
  mus::CargarJugadoresDe(*segunda, contenido);
  COMPROBAR(Iguales(*primera, *segunda));

  // Read from the file, line by line, it gives the same tables and the same box.
  const std::string& carpeta = fuzz::CarpetaTemporal();
  {
    std::ofstream f(carpeta + "/Jugadores.dat", std::ios::binary | std::ios::trunc);
    f.write(contenido.data(), static_cast<std::streamsize>(contenido.size()));
  }
  *segunda = mus::Modulo{};
  COMPROBAR(mus::CargarJugadores(*segunda, carpeta).Texto() == r.Texto());
  COMPROBAR(Iguales(*primera, *segunda));
  return 0;
}
