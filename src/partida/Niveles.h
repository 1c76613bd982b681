#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "lances/AsientoFuerte.h"
#include "partida/Form1.h"

namespace mus {

// The level of each computer seat (1..4); the tavern's unless said otherwise. Seat 1 is the
// player at this machine unless `personaEnUno` is false (self-play, the arena).
struct Niveles {
  std::array<Nivel, 5> asiento{Nivel::Taberna, Nivel::Taberna, Nivel::Taberna, Nivel::Taberna,
                               Nivel::Taberna};
  bool personaEnUno = true;
  // How many deals a strong seat imagines and plays out for a decision; 0, its own default.
  int propuestas = 0, muestras = 0;

  // The partner (seat 3) and the opponents (seats 2 and 4) of the player.
  static Niveles DeMesa(Nivel companero, Nivel contrarios);
  static Niveles DeMesa(std::optional<Nivel> companero, std::optional<Nivel> contrarios) {
    return DeMesa(companero.value_or(Nivel::Taberna), contrarios.value_or(Nivel::Taberna));
  }
  // Four computer seats of the tavern's.
  static Niveles SinPersona() {
    Niveles n;
    n.personaEnUno = false;
    return n;
  }
  bool operator==(const Niveles&) const = default;
};

// "taberna" or "fuerte", as the command line names them.
std::optional<Nivel> LeerNivel(const std::string& texto);
const char* NombreNivel(Nivel n);

// Seats the strong level where `niveles` asks for it, each strong seat knowing how every
// other seat plays; the tavern's seats are the table's own (seat 1 too, when it is no
// person). With every level the tavern's and a person in seat 1 nothing changes.
void SentarNiveles(Form1& form, const Niveles& niveles);
// The computer seat `asiento` would get at that table: a strong seat, or a tavern seat over
// the table's generator. `partida` varies the strong seats' thinking from one match to
// another (the arena); it must tell nothing of the deal.
std::unique_ptr<Asiento> NuevoAsiento(Form1& form, const Niveles& niveles, int asiento,
                                      uint64_t partida = 0);

}  // namespace mus
