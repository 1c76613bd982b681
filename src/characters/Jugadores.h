#pragma once
#include <string>
#include <vector>

#include "mesa/Modulo.h"

namespace mus {

// What the loader could not take from the file, for one box; empty when all went well.
struct ResultadoCarga {
  bool abierto = true;
  std::vector<std::string> avisos;
  std::string Texto() const;
};

// A characters file is a few kilobytes; one past this size is taken for something else and
// not read.
inline constexpr long long MaxTamanoJugadores = 64LL * 1024 * 1024;

// Reads Jugadores.dat from the program's folder into `Jugadores` and `Mensajes`. The tables
// are not cleared first: what the file fills is overwritten, the rest keeps its value.
ResultadoCarga CargarJugadores(Modulo& m, const std::string& carpeta);

// The same from the file's contents (Windows-1252 bytes).
ResultadoCarga CargarJugadoresDe(Modulo& m, const std::string& contenido);

// The situation number of a marker key, 0 when the key is no situation code.
int CodigoSituacion(const std::string& clave);

}  // namespace mus
