#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "characters/DlgInicio.h"
#include "comun/Carpetas.h"
#include "partida/Form1.h"
#include "partida/PartidaGuardada.h"
#include "partida/Reanudacion.h"
#include "puertos/Partidas.h"
#include "puertos/Reproductor.h"
#include "puertos/Voz.h"

namespace mus {

class Azar;
class Servicios;

// One run of the game as every front end plays it: the match left half-way is offered
// first; then the start dialog; then the table, saved whenever it waits for a key; at the
// end of a match another one at the same table, new players (the start dialog again) or the
// end of the program. A front end draws the windows and reads the player; the order of
// things is here.
class Sesion {
 public:
  // `partidas` keeps the match between runs; none (the protocol, self-play) keeps nothing.
  Sesion(Modulo& modulo, Servicios& ui, Azar& azar, Carpetas carpetas,
         Partidas* partidas = nullptr);
  ~Sesion();
  Sesion(const Sesion&) = delete;
  Sesion& operator=(const Sesion&) = delete;

  // At the start: the match left half-way, if there is one and the player takes it up (its
  // characters are loaded then); nothing when the start dialog must open.
  std::optional<PartidaGuardada> Reanudable();
  // A new start dialog's logic, loaded; nullptr when the program must end at once (no
  // usable Jugadores.dat: its box has been shown).
  std::unique_ptr<DlgInicio> NuevoInicio();
  // Opens the table over this media player and voice: NuevaMesa makes it (and runs
  // `alAbrirMesa`: the seats, the observer), CargarMesa loads the match taken up, or a new
  // one under the rules of mus.ini, and saves it. A window can be made in between, so that
  // the load's boxes show over it. AbrirMesa does both.
  Form1& NuevaMesa(Reproductor& mp1, Voz& voz);
  void CargarMesa(const PartidaGuardada* reanudar = nullptr);
  Form1& AbrirMesa(Reproductor& mp1, Voz& voz, const PartidaGuardada* reanudar = nullptr);
  // A key at the open table. While the match goes on it is saved; once it has ended (the
  // table closes, or the program is to end) its save goes.
  Salida Pulsar(int& codigo, int mayus = 0);
  // Closes the open table, if any.
  void CerrarMesa();
  Form1* Mesa() { return mesa_.get(); }

  // What each new table gets before it loads: who sits where, how the end of a match is
  // answered, an observer. By default, nothing: the player at the boxes in seat 1.
  std::function<void(Form1&)> alAbrirMesa;

 private:
  Modulo& modulo_;
  Servicios& ui_;
  Azar& azar_;
  Carpetas carpetas_;
  Partidas* partidas_;
  std::optional<GuardaPartida> guarda_;
  std::unique_ptr<Form1> mesa_;
};

// A front end that waits for its own input, line by line (the protocol, the terminal).
class Frente {
 public:
  virtual ~Frente() = default;
  // The start dialog until its OK opens the table (true) or the player leaves (false).
  virtual bool Inicio(DlgInicio& dialogo) = 0;
  // The media player and the voice of a new table.
  virtual std::unique_ptr<Reproductor> NuevoReproductor() = 0;
  virtual Voz& VozMesa() { return Silencio(); }
  // The table has opened and waits for its first key; it closes.
  virtual void MesaAbierta(Form1& /*mesa*/) {}
  virtual void MesaCerrada() {}
  // Reads and handles the player's next input at the key wait, a key through
  // `sesion.Pulsar`; Salida::Sigue while the table goes on.
  virtual Salida Atender(Sesion& sesion, Form1& mesa) = 0;
};

// Plays the run through `frente` until it ends: Terminar when the player left or the
// program must end, Abandonar when the input ended (or the player left from inside a box).
Salida Jugar(Sesion& sesion, Frente& frente);

}  // namespace mus
