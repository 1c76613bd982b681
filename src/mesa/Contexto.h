#pragma once
#include <cstdint>
#include <string>

#include "comun/Carpetas.h"

namespace mus {

struct Modulo;
class Servicios;
class Reproductor;
class Azar;
class Observador;
struct Mesa;
class Voz;

// How a key press left the program: a step that ends the match may close the table (to
// choose new players) or end the program, and then nothing after it may touch the table.
enum class Salida { Sigue, CambiarJugadores, Terminar };

// Thrown from inside a step when the table is closed or the program ends; the key handler
// catches it, so the rest of the step never runs.
struct Interrupcion {
  Salida salida;
};

// What a step reaches outside the table: the run-wide items, the boxes, the media player,
// the random source, the program's folders and the voices.
struct Contexto {
  Modulo& modulo;
  Servicios& ui;
  Reproductor& mp1;
  Azar& azar;
  Carpetas carpetas;
  Voz& voz;
  Observador* observador = nullptr;  // self-play's statistics; none in a game
};

// Gives the pair stones for the lance and tells the observer how many it got.
void PagarPiedras(Mesa& mesa, Contexto& ctx, int lance, int pareja, int16_t piedras);

}  // namespace mus
