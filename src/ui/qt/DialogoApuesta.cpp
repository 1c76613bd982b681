#include "ui/qt/DialogoApuesta.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QWindow>

#include "puertos/Dialog.h"
#include "ui/qt/TextoQt.h"

namespace mus {

namespace {
// The layout as drawn in twips (15 to a pixel): a 4410 x 2130 client area, buttons of
// 1500 x 500 at (500, 500), (2500, 500), (500, 1500) and (2500, 1500).
constexpr int kAncho = 294, kAlto = 142;
constexpr int kBotonAncho = 100, kBotonAlto = 33;
constexpr int kPosiciones[4][2] = {{33, 33}, {167, 33}, {33, 100}, {167, 100}};
}  // namespace

DialogoApuesta::DialogoApuesta(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("Dialog"));
  setWindowTitle(QStringLiteral("Dialog Caption"));
  setModal(true);
  setFixedSize(kAncho, kAlto);
  static const char* const kTextos[4] = {"Paso", "Envido", "Envido Más", "Órdago"};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QPushButton(QString::fromUtf8(kTextos[i]), this);
    b->setObjectName(QStringLiteral("Command1_%1").arg(i));
    b->setGeometry(kPosiciones[i][0], kPosiciones[i][1], kBotonAncho, kBotonAlto);
    b->setAutoDefault(true);
    connect(b, &QPushButton::clicked, this, [this, i] {
      pulsado_ = i;
      hide();
    });
    command1_[static_cast<size_t>(i)] = b;
  }
}

int DialogoApuesta::Mostrar(const Dialog& dialogo, QWidget* sobre) {
  setWindowTitle(EnPantalla(dialogo.Caption));
  for (size_t i = 0; i < 4; ++i) {
    const Dialog::Boton& b = dialogo.Command1[i];
    command1_[i]->setText(SinAtajo(b.texto));
    command1_[i]->setVisible(b.visible);
    command1_[i]->setEnabled(b.activo);
  }
  if (sobre != nullptr && sobre->isVisible()) {
    // Kept over the table by the window manager, and centred on it.
    winId();
    if (windowHandle() != nullptr)
      windowHandle()->setTransientParent(sobre->window()->windowHandle());
    const QRect marco = sobre->frameGeometry();
    move(marco.center() - QPoint(width() / 2, height() / 2));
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
