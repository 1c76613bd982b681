#pragma once
#include <iosfwd>
#include <optional>
#include <string>

#include "comun/Carpetas.h"

namespace mus {

// The user's folders as the environment gives them (XDG base directories).
struct Entorno {
  std::string home;           // $HOME, or the home folder of the password database
  std::string xdgConfigHome;  // $XDG_CONFIG_HOME, empty when unset
  std::string xdgDataHome;    // $XDG_DATA_HOME, empty when unset
  std::string xdgStateHome;   // $XDG_STATE_HOME, empty when unset
};

Entorno LeerEntorno();

// Where the files are, decided once at start:
// - with --carpeta DIR (`dada`), everything is in DIR;
// - when the program's folder holds Jugadores.dat (the build folder), everything is there;
// - otherwise the program is installed and never writes under its prefix: the characters
//   and the sounds come from the shared data folder `datos`, mus.ini lives in
//   $XDG_CONFIG_HOME/mus/ (made from the shipped one when missing there), and a
//   Jugadores.dat in $XDG_DATA_HOME/mus/ replaces the shipped one.

// Problems are explained on `err`; nothing when there is no home folder to keep mus.ini in.
std::optional<Carpetas> ResolverCarpetas(const std::optional<std::string>& dada,
                                         const std::string& programa, const std::string& datos,
                                         const Entorno& entorno, std::ostream& err);

// Where the windowed and the terminal tables keep a match left half-way: DIR with --carpeta,
// else $XDG_STATE_HOME/mus/ (made at the first save); empty when there is no home folder.
std::string ResolverPartidas(const std::optional<std::string>& dada, const Entorno& entorno);

// The player's data folder, where a shared table keeps its key and certificate: DIR with
// --carpeta, else $XDG_DATA_HOME/mus/ (made at first use); empty when there is no home folder.
std::string ResolverDatos(const std::optional<std::string>& dada, const Entorno& entorno);

}  // namespace mus
