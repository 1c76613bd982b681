#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace mus {

class Servicios;

// The betting dialog's logic: one instance for the whole run, so `Pulsado` and the buttons
// keep their state between showings. A front end only draws what this holds.
class Dialog {
 public:
  struct Boton {
    std::string texto;
    bool visible = true;
    bool activo = true;
    bool operator==(const Boton&) const = default;
  };

  int16_t Pulsado = 0;
  int16_t NoEnvidado = -1;  // -1 opening, 0 answering a bet, -2 answering an órdago
  std::string Caption = "Dialog Caption";
  std::array<Boton, 4> Command1{{{"Paso"}, {"Envido"}, {"Envido Más"}, {"Órdago"}}};

  // What happens each time the dialog is shown, before the user can press anything.
  void Activar();
  // A press of button i (0..3): records it; pressing a hidden or disabled one is ignored.
  bool Pulsar(int i);
  // Sets the caption and mode, shows the dialog modally and returns `Pulsado`.
  int16_t Mostrar(Servicios& ui, const std::string& titulo, int16_t noEnvidado);
};

}  // namespace mus
