#pragma once

namespace mus {

// How a key press left the program: a step that ends the match may close the table (to
// choose new players) or end the program; the input may end, or the player leave from
// inside a box, and then the program ends at once, showing and writing nothing more.
enum class Salida { Sigue, CambiarJugadores, Terminar, Abandonar };

// Stops a step from acting on a table that is gone: thrown from inside a step (the end of a
// match), or from any box or seat waiting for the player (the input ended, or the player
// left the game there). The table's key handler catches it and returns its Salida, so the
// rest of the step never runs.
struct Interrupcion {
  Salida salida;
};

}  // namespace mus
