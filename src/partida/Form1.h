#pragma once
#include <array>
#include <memory>
#include <string>

#include "comun/Azar.h"
#include "lances/AsientoMaquina.h"
#include "mesa/Contexto.h"
#include "mesa/Mesa.h"
#include "mesa/Modulo.h"
#include "mesa/Reglas.h"
#include "partida/AsientoHumano.h"
#include "puertos/Asiento.h"
#include "puertos/Conductor.h"
#include "puertos/Voz.h"

namespace mus {

class Servicios;
class Reproductor;

// The keys the table handles, by key code, and the bits of the modifier mask.
struct Tecla {
  static constexpr int Enter = 13, Cero = 48, Q = 81;
  static constexpr int Mayusculas = 1, Control = 2, Alt = 4;
};

// A new hand, after a count, an órdago or a match: the next seat is mano, the cards are
// shuffled and dealt.
void NuevaMano(Mesa& mesa, Contexto& ctx);

// The driver a front end talks to: it owns the table and its rules, seats its four players,
// loads it, and runs the step that `Estado` names on each Enter; at the end of a match it
// brings the boxes, the applause and the next match. It listens to the media player while
// it lives, so it can be neither copied nor moved.
class Form1 final : private Conductor {
 public:
  // The computer seats speak their phrases through `voz` (the windowed game's synthesiser);
  // every other front end keeps the silent one. Seat 1 is the player at the window services'
  // boxes, the others the tavern's computer, until Sentar says otherwise.
  Form1(Modulo& modulo, Servicios& ui, Reproductor& mp1, Azar& azar, Carpetas carpetas,
        Voz& voz = Silencio());
  ~Form1() override;
  Form1(const Form1&) = delete;
  Form1& operator=(const Form1&) = delete;

  // The table's load, under the rules mus.ini gives (the defaults for what it does not).
  void Form_Load();
  // The same under these rules.
  void Form_Load(const Reglas& reglas);
  // The rules of the match, before the table loads (or a saved match is taken up).
  void FijarReglas(const Reglas& reglas);
  const Reglas& reglas() const { return reglas_; }

  // Who decides for a seat (1..4). The seat must outlive the table or be replaced first.
  void Sentar(int asiento, Asiento& quien);
  void Sentar(int asiento, std::unique_ptr<Asiento> quien);
  // The table's own tavern seat, over the table's generator.
  void SentarTaberna(int asiento);
  // How the end of a match is answered; by default at the two question boxes.
  void FijarRevancha(Revancha& revancha) { revancha_ = &revancha; }

  void NuevaMano();
  // The Enter, Q and Shift+Ctrl+0 keys; `codigo` is set to 0 when the key is consumed.
  Salida Text1_KeyDown(int& codigo, int mayus);
  // Runs the step `Estado` names (and its answer when a bet stands).
  void EjecutarPaso();
  // The player's play state changed.
  void Mp1_PlayStateChange(int estado);

  Mesa& mesa() { return mesa_; }
  const Mesa& mesa() const { return mesa_; }
  Contexto& contexto() { return ctx_; }
  const Modulo& modulo() const { return ctx_.modulo; }

 private:
  void FinPartida(int pareja) override;

  Reglas reglas_;
  std::array<Carta, 41> cartas_;
  Mesa mesa_;
  Contexto ctx_;
  AsientoHumano humano_;
  AsientoMaquina maquina_;
  std::array<std::unique_ptr<Asiento>, 5> propios_;  // seats handed over by Sentar
  RevanchaEnCajas revanchaEnCajas_;
  Revancha* revancha_;
};

}  // namespace mus
