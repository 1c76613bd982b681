#pragma once
#include <string>
#include <utility>

namespace mus {

// Where the program's files are: the characters file, the settings file (mus.ini, the one
// file the program writes) and the sound files. Run from its build folder or with
// --carpeta DIR, all three are one folder; installed, they are apart.
struct Carpetas {
  std::string personajes;  // holds Jugadores.dat
  std::string ajustes;     // holds mus.ini
  std::string sonidos;     // holds the sound files

  Carpetas() = default;
  // Everything in one folder (implicit, so that a folder's path serves where one is asked).
  Carpetas(std::string una) : personajes(una), ajustes(una), sonidos(std::move(una)) {}
  Carpetas(const char* una) : Carpetas(std::string(una)) {}
  Carpetas(std::string p, std::string a, std::string s)
      : personajes(std::move(p)), ajustes(std::move(a)), sonidos(std::move(s)) {}

  bool operator==(const Carpetas&) const = default;
};

}  // namespace mus
