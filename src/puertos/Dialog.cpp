/*
 * Runs one showing of the betting dialog: Mostrar stores the caption and mode, Activar sets the
 * buttons for that mode, and the index the front end returns goes through Pulsar.
 */
#include "puertos/Dialog.h"

#include "puertos/Servicios.h"

namespace mus {

void Dialog::Activar() {
  // The buttons outlive a showing, so those an órdago hid come back here first.
  Command1[2].activo = Command1[2].visible = true;
  Command1[3].activo = Command1[3].visible = true;
  switch (NoEnvidado) {
    case Abriendo:
      Command1[1].texto = "Envido";
      break;
    case Respondiendo:
      Command1[1].texto = "Quiero";
      break;
    case RespondiendoOrdago:
      Command1[1].texto = "Quiero";
      Command1[2].activo = Command1[2].visible = false;
      Command1[3].activo = Command1[3].visible = false;
      break;
    default:
      break;
  }
}

bool Dialog::Pulsar(int i) {
  if (i < 0 || i > 3 || !Command1[i].visible || !Command1[i].activo) return false;
  Pulsado = static_cast<int16_t>(i);
  return true;
}

int16_t Dialog::Mostrar(Servicios& ui, const std::string& titulo, int16_t noEnvidado) {
  Caption = titulo;
  NoEnvidado = noEnvidado;
  Activar();
  // A refused index leaves Pulsado at its earlier value.
  Pulsar(ui.MostrarDialog(*this));
  return Pulsado;
}

}  // namespace mus
