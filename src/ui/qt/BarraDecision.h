#pragma once
#include <QFrame>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "mesa/Senas.h"

class QEventLoop;
class QKeyEvent;
class QLabel;
class QPushButton;
class QSpinBox;

namespace mus {

// The player's decisions in one fixed place under the felt: the mus, the cards to change,
// the señas, the bets and the declarations. While it waits for an answer the step that asked waits
// in it, as in a box, but the window stays the player's: the cards can be clicked, the help and the
// history opened. Between decisions it says what Enter does and offers a button for it.
class BarraDecision : public QFrame {
  Q_OBJECT
 public:
  enum class Modo { Reposo, Mus, Descarte, Apuesta, Declaracion, Senas };
  struct Pedido {
    Modo modo = Modo::Reposo;
    QString rotulo;              // what is asked: the lance, the bet and its total, in words
    bool respondiendo = false;   // a bet: answering one (else opening the lance)
    bool ordago = false;         // answering an órdago: no quiero and quiero only
    int minimo = 2, maximo = 2;  // the stones of an envido más
    bool defectoSi = true;       // a declaration: the answer Enter gives
    Senas permitidas = 0;        // the señas: those the hand may pass (the bar says them)
  };
  // The button pressed: in a bet its code (0 paso or no quiero, 1 envido or quiero, 2 envido
  // más with `cantidad`, 3 órdago); for the mus 0 mus, 1 corto; for a declaration 0 sí, 1 no;
  // for the discard 0, with the cards marked; for the señas 0 pasar (those chosen, `senas`),
  // 1 ninguna. -1: the wait ended without an answer (the window closed, the program ends).
  struct Respuesta {
    int boton = -1;
    int cantidad = 0;
    std::array<bool, 4> marcadas{};
    Senas senas = 0;
  };

  explicit BarraDecision(QWidget* parent = nullptr);

  // Shows the question and waits for the answer. `antes`: what a screen reader is to hear
  // before the question (what the table said since it last spoke), as the focus comes in.
  Respuesta Esperar(const Pedido& pedido, const QString& antes = {});
  // Ends a wait without an answer.
  void Cancelar();
  bool Esperando() const { return bucle_ != nullptr; }
  Modo modo() const { return pedido_.modo; }
  const Pedido& PedidoActual() const { return pedido_; }

  // What the bar says while nothing is asked; `boton` the caption of its button (empty: none).
  void FijarReposo(const QString& texto, const QString& boton);

  // A key while the bar waits, on its way to `destino` (the focus when none): true when it was
  // the bar's (a choice, a digit for the amount, a card to mark). Keys with Ctrl or Alt are
  // left to the shortcuts and mnemonics.
  bool Tecla(const QKeyEvent& e, QObject* destino = nullptr);
  // Marks or unmarks the player's card at place `lugar` (0..3) during the discard.
  void MarcarCarta(int lugar);
  const std::array<bool, 4>& Marcadas() const { return respuesta_.marcadas; }
  // Chooses seña `s` to pass, or leaves it again, while the bar asks for the señas; one the
  // hand does not hold is refused, and the bar says what the hand allows.
  void ElegirSena(Sena s);
  Senas Elegidas() const { return respuesta_.senas; }

  QLabel* Rotulo() const { return rotulo_; }
  QPushButton* Boton(int i) const { return botones_[static_cast<size_t>(i)]; }
  QSpinBox* Cantidad() const { return cantidad_; }

 signals:
  // The button of the resting bar: what Enter does at the table.
  void Seguir();
  // The cards marked changed (the felt lifts them).
  void MarcasCambiadas();
  // What the bar says changed while it waits (a seña chosen or refused): the new text.
  void Aviso(const QString& texto);
  // A question has come, the focus on its first choice; `lectura` says it all: what came
  // before, the question and the choice with the focus. `seguida`: it follows the last answer
  // with no turn of the event loop between, so that a screen reader never saw the focus leave
  // that choice and says nothing of its coming back (Orca 43 reads the focus state when it
  // handles the event, and the window answers it only from the event loop).
  void Pregunta(const QString& lectura, bool seguida);

 protected:
  void changeEvent(QEvent* e) override;

 private:
  void Preparar();
  void Medir();                // two lines of its letter, or a button, high
  void Responder(int boton);   // a button, when shown and enabled
  int Defecto() const;         // the answer of Escape (and of Enter with no button focused)
  QString TextoSenas() const;  // what the bar says while the señas are asked

  Pedido pedido_;
  Respuesta respuesta_;
  QEventLoop* bucle_ = nullptr;
  QLabel* rotulo_;
  std::array<QPushButton*, 4> botones_{};
  QSpinBox* cantidad_;
  QString reposo_, botonReposo_;
  QString nota_;                   // why the last seña chosen was refused
  QString antes_;                  // what a screen reader hears before the question
  bool recienRespondida_ = false;  // answered, and the event loop has not turned since
};

// The key of each seña at the bar (one letter or digit each): r dos reyes, t tres reyes, a dos
// ases, s tres ases, d duples, j juego, 1 the 31, 0 30 al punto, 9 29 al punto, c ciego,
// l solomillo.
char TeclaDeSena(Sena s);
std::optional<Sena> SenaDeTecla(QChar c);

}  // namespace mus
