#pragma once
#include "mesa/Modulo.h"
#include "puertos/Asiento.h"
#include "puertos/Conductor.h"
#include "puertos/Servicios.h"

namespace mus {

// The player at this machine: every decision asked in the window services' boxes, as the
// table has always asked them (the mus question, the discard box, the betting dialog with
// its "¿Cuántas envida?" box, the pares and juego questions and their corrections). It
// draws nothing. The betting dialog is the run's own one, in `modulo`.
class AsientoHumano final : public Asiento {
 public:
  AsientoHumano(Servicios& ui, Modulo& modulo) : ui_(ui), modulo_(modulo) {}
  bool Mus(const Vista& v) override;
  Descarte Descartar(const Vista& v) override;
  Jugada Abrir(const Vista& v) override;
  Jugada Responder(const Vista& v) override;
  bool Declarar(const Vista& v) override;

 private:
  Servicios& ui_;
  Modulo& modulo_;
};

// The discard box's text: the seat's cards by number, and what to type.
std::string TextoDescarte(const Vista& v);

// The end of a match answered at the two question boxes.
class RevanchaEnCajas final : public Revancha {
 public:
  explicit RevanchaEnCajas(Servicios& ui) : ui_(ui) {}
  bool OtraPartida() override;
  bool CambiarJugadores() override;

 private:
  Servicios& ui_;
};

}  // namespace mus
