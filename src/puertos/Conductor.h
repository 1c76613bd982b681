#pragma once

namespace mus {

// What a step asks of the driver above the table: what happens when a pair wins the match
// (the boxes, the applause, the opponents' words, then a new match, or the table closes or
// the program ends by Interrupcion). The count only counts; this is where it hands over.
class Conductor {
 public:
  virtual ~Conductor() = default;
  virtual void FinPartida(int pareja) = 0;
};

// How the end of a match is answered: at the window's boxes, or by self-play.
class Revancha {
 public:
  virtual ~Revancha() = default;
  // "¿Desea jugar otra partida?"
  virtual bool OtraPartida() = 0;
  // "¿Desea cambiar de jugadores?"
  virtual bool CambiarJugadores() = 0;
};

}  // namespace mus
