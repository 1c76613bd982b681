/*
 * Asks the player one question at a time and holds the caller in a nested event loop until it is
 * answered. Esperar stores the question, Preparar dresses the label, the four buttons and the
 * amount from it, and the loop runs. Clicks and the keys given to Tecla both end in Responder,
 * which fills respuesta_ and leaves the loop; Esperar then hands back a copy and returns the bar
 * to rest. Cancelar leaves the same loop with no answer. A non-null bucle_ is what marks the bar
 * as waiting.
 */
#include "ui/qt/BarraDecision.h"

#include <QApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>

#include "ui/qt/DialogoApuesta.h"
#include "ui/qt/Estilo.h"
#include "ui/qt/TextoQt.h"

namespace mus {

namespace {

// Indexed by the value of Sena, so the order must follow that enum. The letters are lower case
// because Tecla lowers what was typed before looking it up, and no two may be equal, as
// SenaDeTecla returns the first match.
constexpr std::array<char, kSenas> kTeclasSenas = {'r', 't', 'a', 's', 'd', 'j',
                                                   '1', '0', '9', 'c', 'l'};

struct Leyenda {
  const char* texto;
  char letra;  // its Alt mnemonic
};

// The buttons of each question, in order; an empty caption leaves the button out.
std::array<Leyenda, 4> Leyendas(const BarraDecision::Pedido& p) {
  using M = BarraDecision::Modo;
  // The position of a caption is the code that Responder stores in Respuesta::boton, so moving a
  // caption changes the meaning of the answer for whoever asked.
  switch (p.modo) {
    case M::Mus:
      return {{{"Mus", 'M'}, {"Corto", 'C'}, {"", 0}, {"", 0}}};
    case M::Descarte:
      return {{{"Descartar", 'D'}, {"", 0}, {"", 0}, {"", 0}}};
    case M::Declaracion:
      return {{{"Sí", 'S'}, {"No", 'N'}, {"", 0}, {"", 0}}};
    case M::Senas:
      return {{{"Pasar", 'P'}, {"Ninguna", 'N'}, {"", 0}, {"", 0}}};
    case M::Apuesta:
      if (!p.respondiendo)
        return {{{"Paso", 'P'}, {"Envido", 'E'}, {"Envido más", 'M'}, {"Órdago", 'O'}}};
      // An órdago cannot be raised, so positions 2 and 3 stay empty; Preparar hides those buttons
      // and Responder then refuses them, which also stops the keys M and O.
      if (p.ordago) return {{{"No quiero", 'N'}, {"Quiero", 'Q'}, {"", 0}, {"", 0}}};
      return {{{"No quiero", 'N'}, {"Quiero", 'Q'}, {"Envido más", 'M'}, {"Órdago", 'O'}}};
    default:
      return {{{"", 0}, {"", 0}, {"", 0}, {"", 0}}};
  }
}

}  // namespace

char TeclaDeSena(Sena s) { return kTeclasSenas[static_cast<size_t>(s)]; }

// Expects a lower case character. A null QChar, which Tecla passes for keys without a single
// character of text, matches nothing.
std::optional<Sena> SenaDeTecla(QChar c) {
  for (int i = 0; i < kSenas; ++i)
    if (c == QLatin1Char(kTeclasSenas[static_cast<size_t>(i)])) return static_cast<Sena>(i);
  return std::nullopt;
}

BarraDecision::BarraDecision(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("BarraDecision"));
  setAccessibleName(QString::fromUtf8("Decisión"));
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet(
      QStringLiteral("#BarraDecision { background: %1; border: 1px solid %2; "
                     "border-radius: 4px; } #BarraDecision QLabel { color: %3; }")
          .arg(paleta::Pergamino.name(), paleta::BordePapel.name(), paleta::Tinta.name()));
  rotulo_ = new QLabel(this);
  rotulo_->setObjectName(QStringLiteral("RotuloDecision"));
  rotulo_->setTextFormat(Qt::PlainText);
  rotulo_->setWordWrap(true);
  // Two lines at most, whatever the width: the bar keeps one height, so that nothing under it
  // moves from one question to the next.
  rotulo_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  auto* capa = new QHBoxLayout(this);
  capa->setContentsMargins(8, 4, 8, 4);
  capa->addWidget(rotulo_, 1);
  cantidad_ = new QSpinBox(this);
  cantidad_->setObjectName(QStringLiteral("CantidadEnvite"));
  cantidad_->setAccessibleName(QString::fromUtf8("Piedras del envido más"));
  cantidad_->setSuffix(QString::fromUtf8(" piedras"));
  for (int i = 0; i < 4; ++i) {
    auto* b = new QPushButton(this);
    b->setObjectName(QStringLiteral("BotonDecision_%1").arg(i));
    // Enter is decided in Tecla, so a button must not take it as the default of a dialog.
    b->setAutoDefault(false);
    // One handler serves both states: during a question the click answers with the button's
    // position, and at rest only the first button does something.
    connect(b, &QPushButton::clicked, this, [this, i] {
      if (Esperando())
        Responder(i);
      else if (i == 0)
        emit Seguir();
    });
    capa->addWidget(b, 0);
    // The amount sits right after button 2, "Envido más", the one whose answer reads it.
    if (i == 2) capa->addWidget(cantidad_, 0);
    botones_[static_cast<size_t>(i)] = b;
  }
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  Preparar();
  Medir();
}

// Takes the taller of two text lines and one button, then adds margins and frame. With a line
// spacing of 18 and a button of 30 that is 36 + 4 + 4, plus twice the frame width. The label's own
// size is ignored by the layout, so a long question cannot stretch the bar.
void BarraDecision::Medir() {
  const int lineas = 2 * rotulo_->fontMetrics().lineSpacing();
  const int boton = botones_[0]->sizeHint().height();
  const QMargins m = layout()->contentsMargins();
  setFixedHeight(std::max(lineas, boton) + m.top() + m.bottom() + 2 * frameWidth());
}

void BarraDecision::changeEvent(QEvent* e) {
  QFrame::changeEvent(e);
  if (e->type() == QEvent::FontChange) Medir();
}

// The texts are kept even during a question; they appear when Esperar ends and calls Preparar at
// rest.
void BarraDecision::FijarReposo(const QString& texto, const QString& boton) {
  reposo_ = texto;
  botonReposo_ = boton;
  if (!Esperando()) Preparar();
}

// Redraws the whole bar from the stored question, answer, note and resting text, so whoever
// changes one of these calls it afterwards. It can run several times within one discard or one
// choice of señas.
void BarraDecision::Preparar() {
  const Pedido& p = pedido_;
  const std::array<Leyenda, 4> leyendas = Leyendas(p);
  const bool reposo = p.modo == Modo::Reposo;
  rotulo_->setText(reposo ? reposo_ : p.modo == Modo::Senas ? TextoSenas() : p.rotulo);
  // The bar's name is its question: a screen reader says it as the focus comes into the bar,
  // after what the table said just before.
  setAccessibleName(reposo ? QString::fromUtf8("Decisión")
                           : (antes_.isEmpty() ? QString() : antes_ + QLatin1Char('\n')) +
                                 rotulo_->text());
  for (size_t i = 0; i < 4; ++i) {
    QPushButton* b = botones_[i];
    QString texto = QString::fromUtf8(leyendas[i].texto);
    if (reposo && i == 0) texto = botonReposo_;
    b->setVisible(!texto.isEmpty());
    if (texto.isEmpty()) continue;
    b->setText(leyendas[i].letra ? ConMnemonico(texto, QLatin1Char(leyendas[i].letra)) : texto);
    b->setAccessibleName(texto);
    // Undoes the disabling that an earlier discard may have left on the first button.
    b->setEnabled(true);
  }
  // With no card marked the button is disabled, and Responder refuses disabled buttons; that is
  // how Enter too is kept from discarding nothing.
  if (p.modo == Modo::Descarte)
    botones_[0]->setEnabled(std::any_of(respuesta_.marcadas.begin(), respuesta_.marcadas.end(),
                                        [](bool m) { return m; }));
  const bool mas = p.modo == Modo::Apuesta && !p.ordago;
  cantidad_->setVisible(mas);
  if (mas) {
    // A maximum below the minimum gives a range of one value: from 4 and 2 it becomes 4 to 4.
    cantidad_->setRange(p.minimo, std::max(p.minimo, p.maximo));
    // Goes back to the minimum at each call. While a bet waits nothing calls Preparar again, so an
    // amount already typed is kept.
    cantidad_->setValue(p.minimo);
  }
}

QString BarraDecision::TextoSenas() const {
  // What the hand may pass, each with its key; after a refusal, why.
  QString suyas;
  // Counts the allowed señas first, so that the loop below knows what is still to come. With
  // three, the count after each is 2, 1 and 0, which gives a comma, then " y ", then nothing.
  int quedan = 0;
  for (int i = 0; i < kSenas; ++i) quedan += Tiene(pedido_.permitidas, static_cast<Sena>(i));
  for (int i = 0; i < kSenas; ++i) {
    const Sena s = static_cast<Sena>(i);
    if (!Tiene(pedido_.permitidas, s)) continue;
    --quedan;
    suyas += EnPantalla(QueDice(s)) +
             QStringLiteral(" (%1)").arg(QChar::fromLatin1(TeclaDeSena(s)).toUpper()) +
             (quedan > 1    ? QStringLiteral(", ")
              : quedan == 1 ? QStringLiteral(" y ")
                            : QString());
  }
  QString t = nota_.isEmpty() ? QString::fromUtf8("Sus señas: %1.").arg(suyas) : nota_;
  if (respuesta_.senas != 0)
    t += QString::fromUtf8(" Elegidas: %1. Enter las pasa; Escape no pasa ninguna.")
             .arg(EnPantalla(ListaSenas(respuesta_.senas)));
  else
    t += QString::fromUtf8(
        " Pulse la tecla de cada una que quiera pasar, y Enter; Escape no pasa ninguna.");
  return t;
}

void BarraDecision::ElegirSena(Sena s) {
  if (!Esperando() || pedido_.modo != Modo::Senas) return;
  // A seña never lies: one the hand does not hold is refused, saying what it allows.
  if (const auto nota = MotivoSenasFalsas(Bit(s), pedido_.permitidas)) {
    // The reason takes the place of the list in TextoSenas until an allowed seña is chosen; those
    // already chosen stay chosen.
    nota_ = EnPantalla(*nota);
  } else {
    nota_.clear();
    // Flips the bit, so the same key pressed twice leaves the seña out again.
    respuesta_.senas ^= Bit(s);
  }
  antes_.clear();  // heard as the question came
  Preparar();
  emit Aviso(rotulo_->text());
}

// Blocks its caller but not the window, since the nested loop goes on handling events. The answer
// starts with boton at -1, so a loop ended by anything other than Responder reads as unanswered.
BarraDecision::Respuesta BarraDecision::Esperar(const Pedido& pedido, const QString& antes) {
  if (Esperando()) return {};  // one question at a time
  pedido_ = pedido;
  respuesta_ = {};
  nota_.clear();
  antes_ = antes;
  Preparar();
  QEventLoop bucle;
  bucle_ = &bucle;
  // The first choice has the focus, as the betting dialog's Paso had: Enter takes it.
  if (botones_[0]->isVisibleTo(this)) botones_[0]->setFocus(Qt::OtherFocusReason);
  emit Pregunta(accessibleName() + QStringLiteral("\n") + botones_[0]->accessibleName(),
                recienRespondida_);
  bucle.exec();
  // The loop is a local object, so the pointer must not outlive this call; once it is null,
  // Responder and Cancelar do nothing.
  bucle_ = nullptr;
  // Copied before the fields are cleared for the resting bar.
  Respuesta r = respuesta_;
  pedido_ = {};
  respuesta_ = {};
  nota_.clear();
  antes_.clear();
  Preparar();
  return r;
}

// Cards marked or señas chosen so far may still be in the answer, so the caller has to look at
// boton first.
void BarraDecision::Cancelar() {
  if (!bucle_) return;
  respuesta_.boton = -1;
  bucle_->exit(1);
}

void BarraDecision::Responder(int boton) {
  if (!bucle_) return;
  QPushButton* b = botones_[static_cast<size_t>(boton)];
  // Keys can name a button this question does not show or has disabled; such an answer is dropped
  // and the wait goes on.
  if (!b->isVisibleTo(this) || !b->isEnabled()) return;
  respuesta_.boton = boton;
  recienRespondida_ = true;
  // A zero timer fires when the event loop next turns. A question asked before that, in the same
  // step, finds the flag still set and reports it in Pregunta.
  QTimer::singleShot(0, this, [this] { recienRespondida_ = false; });
  if (pedido_.modo == Modo::Senas && boton == 1) respuesta_.senas = 0;
  if (pedido_.modo == Modo::Apuesta && boton == 2) {
    // Takes in digits typed but not yet committed by the spin box, so that value() is the amount
    // on view.
    cantidad_->interpretText();
    respuesta_.cantidad = cantidad_->value();
  }
  bucle_->exit(0);
}

// Tecla treats Escape itself in the mus and in a declaration, so there this serves Enter; for the
// señas it is the other way round. The -1 does not reach Responder, which indexes with no check,
// because Tecla returns earlier in those modes.
int BarraDecision::Defecto() const {
  switch (pedido_.modo) {
    case Modo::Mus:
      return 0;
    case Modo::Declaracion:
      return pedido_.defectoSi ? 0 : 1;
    case Modo::Apuesta:
      return 0;
    case Modo::Senas:
      return 1;  // Escape passes none
    default:
      return -1;
  }
}

// Outside a discard it does nothing, so a click on a card can be passed on at any time. Preparar
// then enables or disables the button to suit the marks.
void BarraDecision::MarcarCarta(int lugar) {
  if (pedido_.modo != Modo::Descarte || lugar < 0 || lugar > 3) return;
  bool& m = respuesta_.marcadas[static_cast<size_t>(lugar)];
  m = !m;
  Preparar();
  emit MarcasCambiadas();
}

bool BarraDecision::Tecla(const QKeyEvent& e, QObject* destino) {
  if (!Esperando()) return false;
  // Shift is not in this list, so capitals arrive as well and are lowered below.
  if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const int k = e.key();
  const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
  QWidget* foco = destino && destino->isWidgetType() ? static_cast<QWidget*>(destino)
                                                     : QApplication::focusWidget();
  // The focus may be on the line edit inside the spin box, hence the check for a descendant.
  const bool enCantidad =
      cantidad_->isVisible() && foco && (foco == cantidad_ || cantidad_->isAncestorOf(foco));
  const QString t = e.text().toLower();
  const QChar c = t.size() == 1 ? t.front() : QChar();
  switch (pedido_.modo) {
    case Modo::Descarte:
      if (c >= QLatin1Char('1') && c <= QLatin1Char('4')) {
        MarcarCarta(c.unicode() - '1');
        return true;
      }
      if (enter) {
        Responder(0);
        return true;
      }
      // Escape is consumed without answering, as a discard has no way out; other keys go on to
      // their target.
      return k == Qt::Key_Escape;
    case Modo::Apuesta:
      if (c.isDigit() && cantidad_->isVisible()) {
        // The amount of an envido más: the digits go to it; Enter then bets it.
        if (!enCantidad) {
          // The first digit typed elsewhere replaces the amount, and later ones go straight to the
          // box: 1 and then 5 make 15, if the range allows it.
          cantidad_->setFocus(Qt::OtherFocusReason);
          cantidad_->selectAll();
          if (auto* linea = cantidad_->findChild<QLineEdit*>()) linea->insert(c);
          return true;
        }
        return false;
      }
      // Comes before the general rule for Enter at the end, which would take the default, Paso or
      // No quiero, instead of the bet just typed.
      if (enter && enCantidad) {
        Responder(2);
        return true;
      }
      if (c == QLatin1Char('p') || (pedido_.respondiendo && c == QLatin1Char('n'))) {
        Responder(0);
        return true;
      }
      if (!pedido_.respondiendo && (c == QLatin1Char('e') || c == QLatin1Char('v'))) {
        Responder(1);
        return true;
      }
      if (pedido_.respondiendo && c == QLatin1Char('q')) {
        Responder(1);
        return true;
      }
      // E raises only when answering; when opening, the test above has already taken it as a plain
      // envido.
      if (c == QLatin1Char('m') || (pedido_.respondiendo && c == QLatin1Char('e'))) {
        Responder(2);
        return true;
      }
      if (c == QLatin1Char('o')) {
        Responder(3);
        return true;
      }
      break;
    case Modo::Mus:
      if (c == QLatin1Char('m') || c == QLatin1Char('s')) {
        Responder(0);
        return true;
      }
      if (c == QLatin1Char('c') || c == QLatin1Char('n')) {
        Responder(1);
        return true;
      }
      if (k == Qt::Key_Escape) {
        Responder(1);  // as the question box's No
        return true;
      }
      break;
    case Modo::Senas:
      if (const auto sena = SenaDeTecla(c)) {
        ElegirSena(*sena);
        return true;
      }
      if (enter) {
        // Enter passes those chosen, unless it is on "Ninguna".
        Responder(foco == botones_[1] ? 1 : 0);
        return true;
      }
      break;
    case Modo::Declaracion:
      if (c == QLatin1Char('s')) {
        Responder(0);
        return true;
      }
      if (c == QLatin1Char('n') || k == Qt::Key_Escape) {
        Responder(1);
        return true;
      }
      break;
    default:
      return false;
  }
  if (k == Qt::Key_Escape) {
    Responder(Defecto());
    return true;
  }
  if (enter) {
    // Enter presses the button that has the focus; only with the focus elsewhere does the default
    // apply.
    for (int i = 0; i < 4; ++i)
      if (foco == botones_[static_cast<size_t>(i)]) {
        Responder(i);
        return true;
      }
    Responder(Defecto());
    return true;
  }
  // Any other key of the table (Q, Shift+Ctrl+0) waits: the bar has the step.
  return c.isLetter();
}

}  // namespace mus
