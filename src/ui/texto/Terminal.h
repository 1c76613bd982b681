#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "partida/Form1.h"
#include "partida/Sesion.h"
#include "ui/Opciones.h"
#include "ui/texto/ServiciosTexto.h"

namespace mus {

class Azar;
class Consola;
class ServiciosTexto;
class Voz;
class VozConmutable;

// What a command at the table's key wait can reach: the table, the module-wide items and the
// random source it plays with, and the terminal's services.
struct MesaTexto {
  Form1& mesa;
  Modulo& modulo;
  Azar& azar;
  ServiciosTexto& ui;
  Sesion& sesion;
  // A key to the table, as the window's text box would pass it.
  Salida Pulsar(int codigo, int mayus = 0) { return sesion.Pulsar(codigo, mayus); }
};

// A command typed on its own line while the table waits for a key.
struct OrdenTexto {
  std::vector<std::string> nombres;  // what may be typed (lower case, no accents); "" is Enter
  std::string muestra;               // how the list of commands names it
  std::string ayuda;                 // what it does
  // Salida::Terminar leaves the program; Salida::CambiarJugadores goes back to the start.
  std::function<Salida(MesaTexto&)> accion;
};

// What another part of the program adds to the terminal table.
struct ExtrasTexto {
  std::vector<OrdenTexto> ordenes;  // more commands, listed after the usual ones
  // Runs every time the table waits for a key, before the prompt (a match can be saved
  // there: no step is under way).
  std::function<void(const MesaTexto&)> alEsperarTecla;
  // What the computer seats speak through; none, silence.
  Voz* voz = nullptr;
  // A table shared with players elsewhere: the table's boxes go through `cajas` (made over
  // the terminal's), the player's seat through `asientoPropio` (made over the terminal's
  // player), and `alAbrirMesa` runs when a table opens, its player seated, before it loads.
  std::function<std::unique_ptr<Servicios>(Servicios&)> cajas;
  std::function<std::unique_ptr<Asiento>(Asiento&)> asientoPropio;
  std::function<void(Form1&, ServiciosTexto&)> alAbrirMesa;
  // Runs when the table closes (a new start dialog, or the end), before it goes.
  std::function<void()> alCerrarMesa;
};

// "v, voces": switches the characters' voices on and off, and says which.
OrdenTexto OrdenVoces(VozConmutable& voces);

// The commands of the key wait: Enter, q, t, r, c, s.
std::vector<OrdenTexto> OrdenesTexto();

// `mus --texto`: the start dialog as questions, then the table line by line on `consola`.
// Returns the exit status.
int EjecutarTexto(const Opciones& opciones, Consola& consola, const ExtrasTexto& extras = {});

}  // namespace mus
