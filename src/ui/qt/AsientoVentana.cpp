/*
 * Puts the player's decisions to the window's bar and turns the answers into the values the game
 * expects. Each decision fills a Pedido with its mode, texts and limits, and Preguntar shows it,
 * waits, and returns the button with any amount, marked cards or señas. While it waits, the view
 * being decided is reachable through pendiente_. A bar closed without an answer leaves by
 * exception, so the callers handle only real answers. Señas and declarations skip the bar when the
 * player has left them to the program.
 */
#include "ui/qt/AsientoVentana.h"

#include <algorithm>

#include "lances/Lance.h"
#include "mesa/Evaluacion.h"
#include "mesa/Senas.h"
#include "mesa/Vista.h"
#include "puertos/Dialog.h"
#include "puertos/Salida.h"
#include "puertos/Servicios.h"
#include "ui/qt/BarraDecision.h"
#include "ui/qt/LecturaMesa.h"
#include "ui/qt/TextoQt.h"
#include "ui/qt/VentanaMesa.h"

namespace mus {

namespace {

// Indexed by v.lance, so the order matters: 2 must stay Pares, as Declarar also relies on it.
const char* const kLances[] = {"Grande", "Chica", "Pares", "Juego", "Punto"};

const char* NombreLance(const Vista& v) {
  return v.lance >= 0 && v.lance < 5 ? kLances[v.lance] : "";
}

}  // namespace

// The view being decided, known while the bar waits.
class Espera {
 public:
  // Keeps only a pointer to the caller's view, so it must not outlive the question; the destructor
  // clears it on the normal return and when Interrupcion is thrown.
  Espera(AsientoVentana& a, const Vista& v) : a_(a) { a_.pendiente_ = &v; }
  ~Espera() { a_.pendiente_ = nullptr; }
  Espera(const Espera&) = delete;
  Espera& operator=(const Espera&) = delete;

 private:
  AsientoVentana& a_;
};

BarraDecision::Respuesta AsientoVentana::Preguntar(const Vista& v, const BarraDecision::Pedido& p) {
  Espera espera(*this, v);
  BarraDecision::Respuesta r = ventana_.Preguntar(p, v.lance);
  // Not answered: the window is closing, or the program ends. The step stops here.
  if (r.boton < 0) throw Interrupcion{Salida::Abandonar};
  return r;
}

int MaximoEnvite(const Vista& v) { return LimitesEnvidoMas(v).maximo; }

bool AsientoVentana::Mus(const Vista& v) {
  BarraDecision::Pedido p;
  p.modo = BarraDecision::Modo::Mus;
  p.rotulo = QString::fromUtf8("¿Mus? Pida mus para cambiar cartas, o córtelo para jugar estas.");
  return Preguntar(v, p).boton == 0;
}

Descarte AsientoVentana::Descartar(const Vista& v) {
  BarraDecision::Pedido p;
  p.modo = BarraDecision::Modo::Descarte;
  p.rotulo = QString::fromUtf8(
      "Marque las cartas que quiere cambiar (con un clic o las teclas 1 a 4) y pulse "
      "Descartar.");
  const BarraDecision::Respuesta r = Preguntar(v, p);
  std::array<bool, 5> tira{};
  // The bar counts cards from 0 and the hand from 1: marcadas[0] becomes tira[1], and tira[0]
  // stays false.
  for (int k = 1; k <= 4; ++k) tira[k] = r.marcadas[static_cast<size_t>(k - 1)];
  return DescarteOrdenado(v.mano, tira);
}

Jugada AsientoVentana::Abrir(const Vista& v) {
  BarraDecision::Pedido p;
  p.modo = BarraDecision::Modo::Apuesta;
  p.rotulo =
      QString::fromUtf8(NombreLance(v)) + QString::fromUtf8(": nadie ha envidado. Pase o envide.");
  p.minimo = 2;
  p.maximo = MaximoEnvite(v);
  const BarraDecision::Respuesta r = Preguntar(v, p);
  // In the betting mode the button number is itself the move's code, so it passes straight
  // through; the amount counts only with EnvidoMas and is 0 otherwise.
  const auto codigo = static_cast<int16_t>(r.boton);
  return {codigo, codigo == Codigo::EnvidoMas ? static_cast<int16_t>(r.cantidad) : int16_t{0}};
}

Jugada AsientoVentana::Responder(const Vista& v) {
  BarraDecision::Pedido p;
  p.modo = BarraDecision::Modo::Apuesta;
  p.respondiendo = true;
  p.ordago = v.Apuesta == ApuestaOrdago;
  p.minimo = 2;
  p.maximo = MaximoEnvite(v);
  // The lance, the bet standing and what it comes to if accepted; who bet is on the felt.
  const QString lance = QString::fromUtf8(NombreLance(v));
  // A negative entry, or no lance, counts as nothing staked. With 4 staked and a raise of 5 the
  // text says "van 4, suben 5" and 9 if accepted, the sum being capped at 32767.
  const int van = std::max<int>(0, v.lance >= 0 ? v.Envites[v.lance] : 0);
  // Tested first because v.Apuesta then holds the órdago marker, not an amount that could be shown
  // or added.
  if (p.ordago)
    p.rotulo = lance + QString::fromUtf8(": órdago. Si lo quiere, se juega el juego.");
  else if (van == 0)
    p.rotulo =
        lance + QString::fromUtf8(": envite de %1. Si lo quiere, se juegan %1.").arg(v.Apuesta);
  else
    p.rotulo = lance + QString::fromUtf8(": van %1, suben %2. Si lo quiere, se juegan %3.")
                           .arg(van)
                           .arg(v.Apuesta)
                           .arg(std::min(32767, van + v.Apuesta));
  const BarraDecision::Respuesta r = Preguntar(v, p);
  const auto codigo = static_cast<int16_t>(r.boton);
  return {codigo, codigo == Codigo::EnvidoMas ? static_cast<int16_t>(r.cantidad) : int16_t{0}};
}

uint16_t AsientoVentana::PasarSenas(const Vista& v) {
  // Answers with the whole set, not just SenasDe(v), and without opening the bar.
  if (senasPorMi_) return kTodasLasSenas;
  BarraDecision::Pedido p;
  p.modo = BarraDecision::Modo::Senas;
  p.permitidas = SenasDe(v);
  return Preguntar(v, p).senas;
}

bool AsientoVentana::Declarar(const Vista& v) {
  // Any lance other than 2 is judged as juego, so this is meant for the pares and juego rounds
  // only.
  const bool verdad = v.lance == 2 ? TienePares(v) : TieneJuego(v);
  if (declararPorMi_) return verdad;
  const TextosDeclaracion& t = TextosDeclaracionDe(v.lance);
  BarraDecision::Pedido p;
  p.modo = BarraDecision::Modo::Declaracion;
  p.rotulo = QString::fromUtf8(t.titulo);
  p.defectoSi = verdad;
  const bool dice = Preguntar(v, p).boton == 0;
  // The table holds the player to the truth, and says so as the box did.
  if (dice != verdad)
    ui_.Informacion(std::string("En realidad ") + (verdad ? t.siTiene : t.noTiene));
  // Returns the button pressed, even when it differs from verdad; the message above only informs.
  return dice;
}

}  // namespace mus
