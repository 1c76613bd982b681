#pragma once
#include <array>
#include <optional>
#include <string>

#include "mesa/Reglas.h"

namespace mus {

// mus.ini: stones per game, games per cow, cows per match, the last player's name, a free
// line. The program never creates it.

// The three format values as the file gives them; a line that is missing, holds no number
// or a number outside the rules' bounds (1..999) gives nothing.
std::array<std::optional<int>, 3> LeerFormato(const std::string& carpeta);

// The name of line 4 (before its first ">", trimmed); empty when there is none.
std::string LeerUltimoJugador(const std::string& carpeta);

// Rewrites line 4 with the name; lines 1, 2, 3 and 5 go back byte for byte. Only when the
// file exists. The new file is written beside the old one and renamed over it, so a crash
// or a full disk never leaves it half written. Why not, when it fails; nothing when the
// name was kept (or there is no file to keep it in).
std::optional<std::string> GuardarUltimoJugador(const std::string& carpeta,
                                                const std::string& nombre);

// Rewrites lines 1, 2 and 3 with the format (stones a game, games a cow, cows a match, each
// within the rules' bounds); lines 4 and 5 go back byte for byte. As GuardarUltimoJugador:
// only when the file exists, written whole beside it and renamed over it; why not, when it
// fails; nothing when the file is not there.
std::optional<std::string> GuardarFormato(const std::string& carpeta,
                                          const std::array<int, 3>& formato);

// The rules of a new match: the format mus.ini gives, the defaults for what it does not.
Reglas LeerReglas(const std::string& carpeta);

}  // namespace mus
