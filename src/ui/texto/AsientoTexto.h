#pragma once
#include "mesa/Modulo.h"
#include "partida/AsientoHumano.h"
#include "puertos/Asiento.h"

namespace mus {

class ServiciosTexto;

// The player at the terminal: the questions of the boxes, but an answer that does not fit
// is asked again, whole, saying why: the discard takes the numbers of one to four of its
// cards, an envido más a whole number of stones within what the lance allows.
class AsientoTexto final : public Asiento {
 public:
  AsientoTexto(ServiciosTexto& ui, Modulo& modulo);
  bool Mus(const Vista& v) override;
  Descarte Descartar(const Vista& v) override;
  Jugada Abrir(const Vista& v) override;
  Jugada Responder(const Vista& v) override;
  bool Declarar(const Vista& v) override;
  uint16_t PasarSenas(const Vista& v) override;

 private:
  Jugada Apostar(const Vista& v, bool respondiendo);
  ServiciosTexto& ui_;
  Modulo& modulo_;
  AsientoHumano humano_;  // the mus and the declarations, as at the boxes
};

}  // namespace mus
