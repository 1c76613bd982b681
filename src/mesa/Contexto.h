#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "comun/Carpetas.h"
#include "puertos/Salida.h"

namespace mus {

struct Modulo;
struct Mesa;
struct Reglas;
struct Carta;
class Servicios;
class Reproductor;
class Azar;
class Observador;
class Voz;
class Asiento;
class Conductor;

// What a step reaches outside the table: the run-wide items, the boxes, the media player,
// the random source, the program's folders, the voices, the match's rules, the four seats
// and the driver above the table.
struct Contexto {
  Modulo& modulo;
  Servicios& ui;
  Reproductor& mp1;
  Azar& azar;
  Carpetas carpetas;
  Voz& voz;
  const Reglas& reglas;
  const std::array<Carta, 41>& cartas;  // the card table under those rules
  Observador* observador = nullptr;     // self-play's statistics; none in a game
  Conductor* conductor = nullptr;       // the end of a match; none: the match just goes on
  std::array<Asiento*, 5> asientos{};   // seats 1..4
  // Which pairs (by number) pass señas after the mus is cut; none at the table of the rules.
  std::array<bool, 2> senas{};
  // The shuffles' own generator, when the deals must not depend on the decisions' draws
  // (the arena, which deals every match twice); none: the shuffles draw from `azar`.
  Azar* azarMazo = nullptr;
};

// Gives the pair stones for the lance and tells the observer how many it got.
void PagarPiedras(Mesa& mesa, Contexto& ctx, int lance, int pareja, int16_t piedras);

// An information box of the table's own (OK only, the program's title): what the table
// announces, never a question to a seat.
void Avisar(Contexto& ctx, const std::string& texto);

}  // namespace mus
