#pragma once
#include <string>

#include "comun/Azar.h"
#include "mesa/Contexto.h"
#include "mesa/Mesa.h"
#include "mesa/Modulo.h"
#include "puertos/Voz.h"

namespace mus {

class Servicios;
class Reproductor;

// The keys the table handles, by key code, and the bits of the modifier mask.
struct Tecla {
  static constexpr int Enter = 13, Cero = 48, Q = 81;
  static constexpr int Mayusculas = 1, Control = 2, Alt = 4;
};

// The driver a front end talks to: it owns the table, loads it, and runs the step that
// `Estado` names on each Enter. It listens to the media player while it lives, so it can
// be neither copied nor moved.
class Form1 {
 public:
  // The computer seats speak their phrases through `voz` (the windowed game's synthesiser);
  // every other front end keeps the silent one.
  Form1(Modulo& modulo, Servicios& ui, Reproductor& mp1, Azar& azar, Carpetas carpetas,
        Voz& voz = Silencio());
  ~Form1();
  Form1(const Form1&) = delete;
  Form1& operator=(const Form1&) = delete;

  void Form_Load();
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
  Mesa mesa_;
  Contexto ctx_;
};

}  // namespace mus
