#include "ui/qt/VentanaMesa.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>

#include "ui/qt/Tapete.h"
#include "ui/qt/TextoQt.h"

namespace mus {

namespace {

constexpr quint32 kEscaneoCero = 19;  // the 0 key of the main block, evdev code 11 + 8

bool EscaneoEvdev() {
  const QString p = QGuiApplication::platformName();
  return p == QLatin1String("xcb") || p.startsWith(QLatin1String("wayland"));
}

QPlainTextEdit* CajaTexto(const char* nombre, QWidget* padre) {
  auto* t = new QPlainTextEdit(padre);
  t->setObjectName(QString::fromLatin1(nombre));
  t->setReadOnly(true);
  t->setUndoRedoEnabled(false);
  t->setFont(FuenteFija(10));
  return t;
}

}  // namespace

TeclaMesa TraducirTecla(const QKeyEvent& e, bool escaneoEvdev) {
  const Qt::KeyboardModifiers m = e.modifiers();
  TeclaMesa t;
  if (m & Qt::ShiftModifier) t.mayus |= 1;
  if (m & Qt::ControlModifier) t.mayus |= 2;
  if (m & Qt::AltModifier) t.mayus |= 4;
  const int k = e.key();
  const bool teclado = m & Qt::KeypadModifier;
  if (k == Qt::Key_Return || k == Qt::Key_Enter) {
    t.codigo = 13;
  } else if (k == Qt::Key_Q) {
    t.codigo = 81;
  } else if (escaneoEvdev && e.nativeScanCode() != 0) {
    if (e.nativeScanCode() == kEscaneoCero) t.codigo = 48;
  } else if (!teclado && (k == Qt::Key_0 || k == Qt::Key_ParenRight || k == Qt::Key_Equal)) {
    // Without scan codes: the 0 key and what Shift makes of it in the usual layouts
    // (")" in the US one, "=" in the Spanish one).
    t.codigo = 48;
  }
  return t;
}

VentanaMesa::VentanaMesa(Form1& mesa, std::function<void(Salida)> alSalir, QWidget* parent)
    : QWidget(parent), mesa_(mesa), alSalir_(std::move(alSalir)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromUtf8("La tasca del tío Zacunto"));
  tapete_ = new Tapete(this);
  tapete_->setFocusPolicy(Qt::NoFocus);
  text1_ = CajaTexto("Text1", this);
  text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // A line under the picture: the player's name and cards. The four hands, when shown,
  // scroll with the wheel or the arrow keys; the picture shows them all.
  text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text2_ = CajaTexto("Text2", this);
  text2_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  text3_ = new QLineEdit(this);
  text3_->setObjectName(QStringLiteral("Text3"));
  text3_->setReadOnly(true);
  text3_->setFocusPolicy(Qt::ClickFocus);

  text1_->setStyleSheet(QStringLiteral(
      "QPlainTextEdit { background: #1f4d2b; color: #f3ecd2; border: 1px solid #0f2a17; }"));
  text2_->setStyleSheet(QStringLiteral(
      "QPlainTextEdit { background: #fbf6e6; color: #2b1d0e; border: 1px solid #b9a67a; }"));
  text3_->setStyleSheet(QStringLiteral(
      "QLineEdit { background: #f1e7c6; color: #2b1d0e; border: 1px solid #b9a67a; }"));

  auto* capa = new QVBoxLayout(this);
  capa->setContentsMargins(6, 6, 6, 6);
  capa->setSpacing(6);
  capa->addWidget(tapete_, 3);
  capa->addWidget(text1_, 0);
  capa->addWidget(text2_, 2);
  capa->addWidget(text3_, 0);
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet(QStringLiteral("#Form1 { background: #6b4a2b; }"));

  // The narration keeps its end in view, also when the window grows or shrinks, unless the
  // user has scrolled back to read.
  QScrollBar* barra = text2_->verticalScrollBar();
  connect(barra, &QScrollBar::valueChanged, this,
          [this, barra](int valor) { narracionAlFinal_ = valor == barra->maximum(); });
  connect(barra, &QScrollBar::rangeChanged, this, [this, barra](int, int maximo) {
    if (narracionAlFinal_) barra->setValue(maximo);
  });

  text1_->installEventFilter(this);
  // Wide enough for a hand: four padded cards of 24 characters and their separators.
  const int columna = text1_->fontMetrics().horizontalAdvance(QLatin1Char('M'));
  resize(columna * 104 + 40, 760);
  AjustarText1();
  Refrescar();
  text1_->setFocus(Qt::OtherFocusReason);
}

void VentanaMesa::AjustarText1() {
  // Two lines, a seat's name and its cards (the four hands, when shown, scroll), and room
  // for the bar that scrolls a line wider than the window.
  const int alto = text1_->fontMetrics().lineSpacing() * 2 +
                   static_cast<int>(2 * text1_->document()->documentMargin()) +
                   2 * text1_->frameWidth() +
                   text1_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, text1_);
  text1_->setFixedHeight(alto);
}

void VentanaMesa::Refrescar() {
  if (mesa_.mesa().Text1 != mostrado1_) {
    mostrado1_ = mesa_.mesa().Text1;
    const QString texto = EnPantalla(mostrado1_);
    text1_->setPlainText(texto);
    // A screen reader reads the picture's cards as Text1 lists them.
    tapete_->setAccessibleName(texto);
  }
  tapete_->Mostrar(VistaDe(mesa_));
  if (mesa_.mesa().Text2 != mostrado2_) {
    mostrado2_ = mesa_.mesa().Text2;
    text2_->setPlainText(EnPantalla(mostrado2_));
    narracionAlFinal_ = true;
    text2_->moveCursor(QTextCursor::End);
    text2_->verticalScrollBar()->setValue(text2_->verticalScrollBar()->maximum());
  }
  if (mesa_.mesa().Text3 != mostrado3_) {
    mostrado3_ = mesa_.mesa().Text3;
    text3_->setText(EnPantalla(mostrado3_));
    text3_->setCursorPosition(0);
  }
}

bool VentanaMesa::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == text1_ && evento->type() == QEvent::KeyPress)
    return Text1_KeyDown(static_cast<QKeyEvent*>(evento));
  if (objeto == text1_ && evento->type() == QEvent::FontChange) AjustarText1();
  return QWidget::eventFilter(objeto, evento);
}

bool VentanaMesa::Text1_KeyDown(QKeyEvent* e) {
  const TeclaMesa t = TraducirTecla(*e, EscaneoEvdev());
  if (t.codigo == 0) return false;  // left to the text box: scrolling, selecting, copying
  int codigo = t.codigo;
  const Salida salida = mesa_.Text1_KeyDown(codigo, t.mayus);
  if (salida != Salida::Sigue) {
    // The table is being closed, or the program ends: nothing more is shown.
    alSalir_(salida);
    return true;
  }
  Refrescar();
  return codigo == 0;
}

void VentanaMesa::keyPressEvent(QKeyEvent* e) {
  text1_->setFocus(Qt::OtherFocusReason);
  e->accept();
}

void VentanaMesa::closeEvent(QCloseEvent* e) {
  // Closing the table's window is closing the last window: the program ends.
  e->accept();
  alSalir_(Salida::Terminar);
}

void VentanaMesa::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (centrada_) return;
  centrada_ = true;
  if (QScreen* pantalla = screen()) {
    const QRect zona = pantalla->availableGeometry();
    QSize tam = size().boundedTo(zona.size());
    resize(tam);
    move(zona.center() - QPoint(tam.width() / 2, tam.height() / 2));
  }
}

}  // namespace mus
