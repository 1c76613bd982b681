#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace mus {

class Servicios;

// The codes of a betting turn: what a computer seat decides and the button the human presses.
struct Codigo {
  static constexpr int16_t PasoNoQuiero = 0;  // paso, or no quiero
  static constexpr int16_t EnvidoQuiero = 1;  // envido, or quiero
  static constexpr int16_t EnvidoMas = 2;
  static constexpr int16_t Ordago = 3;
  static constexpr int16_t Callado = -3;  // a computer answer that neither speaks nor answers
};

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

  // The modes of a showing (`NoEnvidado`).
  static constexpr int16_t Abriendo = -1;            // no bet on the table
  static constexpr int16_t Respondiendo = 0;         // a bet to answer
  static constexpr int16_t RespondiendoOrdago = -2;  // an órdago to answer: Paso and Quiero

  int16_t Pulsado = Codigo::PasoNoQuiero;
  int16_t NoEnvidado = Abriendo;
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
