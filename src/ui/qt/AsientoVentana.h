#pragma once
#include "puertos/Asiento.h"
#include "ui/qt/BarraDecision.h"

namespace mus {

class Servicios;
class VentanaMesa;

// The player at the table's window: every decision asked in the window's bar under the felt
// (the mus, the cards to change by clicking them, the señas, the bets with their amount), and the
// declarations of pares and juego answered with the truth when the window declares for the
// player. It returns what the boxes of the player at the boxes would for the same choices,
// and draws nothing. A decision left unanswered (the window closes) stops the step.
class AsientoVentana final : public Asiento {
 public:
  // `ui`: the boxes of the table, for the correction of a false declaration.
  AsientoVentana(VentanaMesa& ventana, Servicios& ui) : ventana_(ventana), ui_(ui) {}

  bool Mus(const Vista& v) override;
  Descarte Descartar(const Vista& v) override;
  Jugada Abrir(const Vista& v) override;
  Jugada Responder(const Vista& v) override;
  bool Declarar(const Vista& v) override;
  // The señas asked in the bar, one key each; with "pasar por mí", every one the hand holds.
  uint16_t PasarSenas(const Vista& v) override;

  // Pares and juego said for the player, with the truth and no question.
  void FijarDeclararPorMi(bool si) { declararPorMi_ = si; }
  bool DeclararPorMi() const { return declararPorMi_; }
  // The señas passed for the player, all it truthfully holds, with no question.
  void FijarSenasPorMi(bool si) { senasPorMi_ = si; }
  bool SenasPorMi() const { return senasPorMi_; }

  // The view of the decision waiting in the bar; nullptr when none waits.
  const Vista* Pendiente() const { return pendiente_; }

 private:
  friend class Espera;
  // Asks in the bar; a question left unanswered (the window closes) stops the step.
  BarraDecision::Respuesta Preguntar(const Vista& v, const BarraDecision::Pedido& p);
  VentanaMesa& ventana_;
  Servicios& ui_;
  bool declararPorMi_ = true;
  bool senasPorMi_ = false;
  const Vista* pendiente_ = nullptr;
};

// The most stones an envido más of the player may bet: a game's stones (an órdago is for
// more), never fewer than the two it starts from.
int MaximoEnvite(const Vista& v);

}  // namespace mus
