/*
 * Puts the decisions of a person at the table to them in dialog boxes and turns the answers into
 * the values the game works with. Each decision starts from the seat's Vista, whose lance selects
 * the texts for bets and declarations. Betting goes through the shared dialog in Modulo, and the
 * rest through plain questions and entries. RevanchaEnCajas asks in the same way about another
 * match.
 */
#include "partida/AsientoHumano.h"

#include "comun/Numero.h"
#include "comun/Texto.h"
#include "lances/Lance.h"
#include "mesa/Evaluacion.h"
#include "mesa/Vista.h"
#include "puertos/Dialog.h"

namespace mus {

bool AsientoHumano::Mus(const Vista&) { return ui_.Pregunta("", "¿mus?", Icono::Pregunta, true); }

// The numbers listed are hand slots, the same 1 to 4 that Descartar looks for in the answer, so
// the two have to change together.
std::string TextoDescarte(const Vista& v) {
  std::string texto = "Sus cartas son: " + CRLF;
  for (int slot = 1; slot <= 4; ++slot) {
    const Carta& c = (*v.cartas)[v.mano[slot]];
    texto += std::to_string(slot) + ". " + c.Figura + " de " + c.Palo + CRLF;
  }
  return texto + CRLF + "introduzca los números de las cartas que quiere desechar: ";
}

Descarte AsientoHumano::Descartar(const Vista& v) {
  // Each digit 1 to 4 in the answer marks its card; anything else is left out.
  const std::string respuesta = ui_.Entrada(TextoDescarte(v), "Sustituir cartas", "");
  std::array<bool, 5> tira{};
  // A repeated digit marks its card once, and an empty answer marks none.
  for (int k = 1; k <= 4; ++k) tira[k] = Contiene(respuesta, std::to_string(k));
  return DescarteOrdenado(v.mano, tira);
}

Jugada AsientoHumano::Abrir(const Vista& v) {
  const Lance& l = LanceDe(v.lance);
  const int16_t c = modulo_.dialogo.Mostrar(ui_, l.dialogoApertura, Dialog::Abriendo);
  // Only EnvidoMas carries a number of stones, so the second box appears for it alone; other
  // answers go back with 0.
  if (c != Codigo::EnvidoMas) return {c, 0};
  return {c, LeerNumero(ui_.Entrada("¿Cuántas envida?", l.entradaApertura, "2"))};
}

Jugada AsientoHumano::Responder(const Vista& v) {
  const Lance& l = LanceDe(v.lance);
  // An órdago is held in Apuesta as -1, not as a count of stones, so it is told apart here and
  // shown in its own dialog mode.
  const int16_t c = modulo_.dialogo.Mostrar(
      ui_, l.dialogoRespuesta,
      v.Apuesta == ApuestaOrdago ? Dialog::RespondiendoOrdago : Dialog::Respondiendo);
  if (c != Codigo::EnvidoMas) return {c, 0};
  return {c, LeerNumero(ui_.Entrada("¿Cuántas más envida?", l.entradaRespuesta, "2"))};
}

bool AsientoHumano::Declarar(const Vista& v) {
  const TextosDeclaracion& t = TextosDeclaracionDe(v.lance);
  // Lance 2 is pares; any other value is taken as juego.
  const bool verdad = v.lance == 2 ? TienePares(v) : TieneJuego(v);
  const bool dice = ui_.Pregunta("", t.titulo, Icono::Pregunta, verdad);
  if (dice != verdad)
    ui_.Informacion(std::string("En realidad ") + (verdad ? t.siTiene : t.noTiene));
  // The person's own answer is returned even when it contradicts the hand; the note above only
  // tells them what they hold.
  return dice;
}

bool RevanchaEnCajas::OtraPartida() {
  return ui_.Pregunta("¿Desea jugar otra partida?", "Mus", Icono::Ninguno, true);
}

bool RevanchaEnCajas::CambiarJugadores() {
  return ui_.Pregunta("¿Desea cambiar de jugadores?", "Mus", Icono::Ninguno, true);
}

}  // namespace mus
