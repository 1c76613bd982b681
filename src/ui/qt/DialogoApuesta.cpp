#include "ui/qt/DialogoApuesta.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "puertos/Dialog.h"
#include "ui/qt/Colocacion.h"
#include "ui/qt/Estilo.h"
#include "ui/qt/GuardaCajas.h"
#include "ui/qt/TextoQt.h"

namespace mus {

namespace {

// The letter a button answers to with Alt: Paso P, Envido E, Quiero Q, Envido Más E (M while
// the second button is Envido), Órdago O.
QChar Letra(size_t i, const std::string& segundo) {
  switch (i) {
    case 0:
      return QLatin1Char('P');
    case 1:
      return segundo == "Quiero" ? QLatin1Char('Q') : QLatin1Char('E');
    case 2:
      return segundo == "Quiero" ? QLatin1Char('E') : QLatin1Char('M');
    default:
      return QLatin1Char('O');
  }
}

QChar SinAcento(QChar c) {
  const QString d = QString(c).normalized(QString::NormalizationForm_D);
  return d.isEmpty() ? c : d.front().toUpper();
}

}  // namespace

QString ConMnemonico(const QString& caption, QChar letra) {
  QString t = caption;
  t.replace(QLatin1Char('&'), QStringLiteral("&&"));
  for (qsizetype i = 0; i < t.size(); ++i) {
    if (t[i] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    if (SinAcento(t[i]) == letra.toUpper()) return t.insert(i, QLatin1Char('&'));
  }
  return t;
}

DialogoApuesta::DialogoApuesta(QWidget* parent) : QDialog(parent, MarcoCaja(false)) {
  setObjectName(QStringLiteral("Dialog"));
  setWindowTitle(QStringLiteral("Dialog Caption"));
  setAccessibleName(QString::fromUtf8("Apuesta"));
  setModal(true);
  rotulo_ = new QLabel(this);
  rotulo_->setObjectName(QStringLiteral("Rotulo"));
  rotulo_->setTextFormat(Qt::PlainText);
  rotulo_->setWordWrap(true);
  rotulo_->setAccessibleName(QString::fromUtf8("Lo que se responde"));
  auto* rejilla = new QGridLayout;
  static const char* const kTextos[4] = {"Paso", "Envido", "Envido Más", "Órdago"};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QPushButton(QString::fromUtf8(kTextos[i]), this);
    b->setObjectName(QStringLiteral("Command1_%1").arg(i));
    b->setAutoDefault(true);
    connect(b, &QPushButton::clicked, this, [this, i] {
      pulsado_ = i;
      hide();
    });
    rejilla->addWidget(b, i / 2, i % 2);
    command1_[static_cast<size_t>(i)] = b;
  }
  pista_ = new QLabel(QString::fromUtf8("Ctrl+H: lo dicho en esta mano"), this);
  pista_->setObjectName(QStringLiteral("Pista"));
  pista_->setEnabled(false);  // drawn in grey, a hint
  pista_->hide();
  AtajoHistorial(this, [this] {
    if (historial_) historial_();
  });
  auto* capa = new QVBoxLayout(this);
  capa->addWidget(rotulo_);
  capa->addLayout(rejilla);
  capa->addWidget(pista_);
  capa->setSizeConstraint(QLayout::SetFixedSize);
  Medir();
}

void DialogoApuesta::Medir() {
  // The layout as drawn in twips at the usual font (15 to a pixel): buttons of 1500 x 500 two
  // rows apart, 2130 high in all; it grows with the letter and with a long title.
  const QFontMetrics fm(font());
  const double escala = std::max(1.0, fm.height() / 16.0);
  int ancho = static_cast<int>(100 * escala), alto = static_cast<int>(33 * escala);
  for (QPushButton* b : command1_)
    ancho = std::max(ancho, fm.horizontalAdvance(b->text()) + 2 * fm.averageCharWidth() + 8);
  for (QPushButton* b : command1_) b->setFixedSize(ancho, alto);
  auto* rejilla = static_cast<QGridLayout*>(layout()->itemAt(1)->layout());
  // The room around the buttons grows more slowly than the letter, so that a large letter
  // does not make a dialog that hides the table.
  const double holgura = 1.0 + (escala - 1.0) * 0.3;
  rejilla->setVerticalSpacing(static_cast<int>(34 * holgura));
  const int margen = static_cast<int>(33 * holgura);
  // The hint under the buttons takes the place of the bottom margin.
  layout()->setContentsMargins(margen, margen / 2, margen,
                               pista_->isVisibleTo(this) ? margen / 3 : margen);
  rejilla->setHorizontalSpacing(margen);
  // Wide enough for its title in the frame, which also holds the frame's buttons.
  const QFontMetrics fmTitulo(QFont(font().family(), font().pointSize(), QFont::Bold));
  const int anchoTitulo = fmTitulo.horizontalAdvance(windowTitle()) + 120;
  const int anchoBotones = 2 * ancho + 2 * margen + margen;
  rotulo_->setFixedWidth(std::max(anchoBotones, anchoTitulo) - 2 * margen);
}

void DialogoApuesta::FijarHistorial(std::function<void()> historial) {
  historial_ = std::move(historial);
  pista_->setVisible(static_cast<bool>(historial_));
}

int DialogoApuesta::Mostrar(const Dialog& dialogo, QWidget* sobre, const QString& rotulo,
                            const QRect& libre) {
  setWindowTitle(EnPantalla(dialogo.Caption));
  const std::string& segundo = dialogo.Command1[1].texto;
  for (size_t i = 0; i < 4; ++i) {
    const Dialog::Boton& b = dialogo.Command1[i];
    const QChar letra = Letra(i, segundo);
    command1_[i]->setText(ConMnemonico(EnPantalla(b.texto), letra));
    // Alt with the plain letter also for an accented one (Órdago).
    command1_[i]->setShortcut(QKeySequence(Qt::ALT | static_cast<Qt::Key>(letra.unicode())));
    command1_[i]->setVisible(b.visible);
    command1_[i]->setEnabled(b.activo);
  }
  rotulo_->setText(rotulo);
  rotulo_->setVisible(!rotulo.isEmpty());
  if (sobre != nullptr) setFont(sobre->window()->font());
  Medir();
  if (sobre != nullptr && sobre->isVisible()) {
    // Kept over the table by the window manager, and modal to it alone.
    winId();
    if (windowHandle() != nullptr)
      windowHandle()->setTransientParent(sobre->window()->windowHandle());
    setWindowModality(Qt::WindowModal);
    GuardarCaja(this, sobre);
    if (libre.isEmpty())
      ColocarCaja(this, sobre, libre);
    else
      ColocarEnVentana(this, sobre, libre);
  } else {
    setWindowModality(Qt::ApplicationModal);
  }
  command1_[0]->setFocus(Qt::OtherFocusReason);
  pulsado_ = -1;
  exec();
  return pulsado_;
}

void DialogoApuesta::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

}  // namespace mus
