#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "puertos/Dialog.h"

namespace mus {

// Situations in which a seat speaks; the number is the index into `Mensajes`.
enum Situacion : int {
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
  // Mensajes[character][situation][slot], slots 1..3 (index 0 unused).
  std::array<std::array<std::array<std::string, 4>, 15>, MaxJugadores + 1> Mensajes{};
  std::array<int16_t, 5> Personaje{};  // seats 1..4 (index 0 unused)
  std::string NombreJugador;
  bool EstiloDirecto = false;
  bool UsarNombres = false;
  bool UsarExpresiones = false;
  Dialog dialogo;
};

}  // namespace mus
