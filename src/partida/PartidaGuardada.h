#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "mesa/Mesa.h"
#include "mesa/Modulo.h"
#include "mesa/Reglas.h"

namespace mus {

class Azar;
class Form1;

// A match left half-way: the table's whole state, who sits where, how the narration speaks and
// the generator's exact state, so that the resumed match deals the very cards it would have.
struct PartidaGuardada {
  Mesa mesa;
  Reglas reglas;
  std::array<int16_t, 5> Personaje{};
  std::array<std::string, 5> Nombres;  // the characters' names when saved, seats 2..4
  std::string NombreJugador;
  bool EstiloDirecto = false, UsarNombres = false, UsarExpresiones = false;
  int16_t Pulsado = 0;  // the betting dialog's last press
  std::string azar;     // Azar::Estado()
};

// The format's version, the first line of every save. Version 1 kept the generator's state in
// decimal and had neither the cards' values (it played the default ones), nor the record of
// the hand's calls, nor the señas; it still loads.
inline constexpr int VersionPartida = 2;

// What is saved of the table, its rules, the run-wide items and the generator now: a copy,
// quick to take.
PartidaGuardada Instantanea(const Mesa& mesa, const Reglas& reglas, const Modulo& modulo,
                            const Azar& azar);

// The save's text: a version line, one "name value" line per field, and a last line with a
// check sum of all before it, so that a cut or altered file is told apart from a good one.
std::string TextoPartida(const PartidaGuardada& p);
std::string TextoPartida(const Mesa& mesa, const Reglas& reglas, const Modulo& modulo,
                         const Azar& azar);

// Closes a save's body (the version line and the fields) with its check sum line.
std::string FirmarPartida(std::string cuerpo);

// Reads a save's text. Refuses, with the reason in Spanish, a text that is cut, from another
// version, or whose values could not come from a game (out of range, repeated cards). The
// generator's state comes back in the form Azar::Estado() gives.
std::variant<PartidaGuardada, std::string> LeerPartida(const std::string& texto);

// Whether the characters loaded into `modulo` are still those the save names; the reason when
// they are not (Jugadores.dat has changed since).
std::optional<std::string> ComprobarPersonajes(const PartidaGuardada& p, const Modulo& modulo);

// Puts a read save back into the table (its rules and state), the run-wide items and the
// generator.
void Reanudar(const PartidaGuardada& p, Form1& form, Modulo& modulo, Azar& azar);

// "Nombre y Pareja contra Uno y Otro", and the score, for the question at start.
std::string ResumenPartida(const PartidaGuardada& p);

}  // namespace mus
