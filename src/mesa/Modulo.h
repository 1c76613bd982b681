#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "puertos/Dialog.h"

namespace mus {

// Situations in which a seat speaks; the number is the index into a character's phrases.
enum class Situacion : int {
  QMus = 1,
  NMus,
  TPar,
  NPar,
  TJue,
  NJue,
  Paso,
  Envi,
  EnvM,
  Orda,
  NQui,
  SQui,
  Vict,
  Derr
};

// One character's phrases: three slots (1..3, index 0 unused) for each situation (1..14,
// index 0 unused), reached by the situation or by its number in the characters file.
struct Frases {
  std::array<std::array<std::string, 4>, 15> porSituacion{};

  std::array<std::string, 4>& operator[](Situacion s) { return porSituacion[static_cast<int>(s)]; }
  const std::array<std::string, 4>& operator[](Situacion s) const {
    return porSituacion[static_cast<int>(s)];
  }
  std::array<std::string, 4>& operator[](int s) { return porSituacion[s]; }
  const std::array<std::string, 4>& operator[](int s) const { return porSituacion[s]; }
  auto begin() const { return porSituacion.begin(); }
  auto end() const { return porSituacion.end(); }
  bool operator==(const Frases&) const = default;
};

inline constexpr int16_t SinNumero = -2;
inline constexpr int MaxJugadores = 100;

struct Jugador {
  std::string Nombre;  // at most 100 characters, stored unpadded
  int16_t Ordaguero = 0;
  std::string Historia;  // at most 200 characters
};

// Everything that lives for the whole run, not for one table: the characters and their
// phrases, the seat map, the player's name, the narration options and the betting dialog.
// The start dialog fills it and the table reads it.
struct Modulo {
  std::array<Jugador, MaxJugadores + 1> Jugadores{};
  // Mensajes[character][situation][slot].
  std::array<Frases, MaxJugadores + 1> Mensajes{};
  std::array<int16_t, 5> Personaje{};  // seats 1..4 (index 0 unused)
  std::string NombreJugador;
  // A person playing elsewhere in place of the seat's character (2..4), by the name they gave;
  // empty for the computer. The table names and narrates them as it does the player.
  std::array<std::string, 5> Personas{};
  bool EstiloDirecto = false;
  bool UsarNombres = false;
  bool UsarExpresiones = false;
  Dialog dialogo;
};

}  // namespace mus
