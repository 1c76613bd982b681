#include "ui/qt/VentanaMesa.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "ui/qt/Ayuda.h"
#include "ui/qt/Estilo.h"
#include "ui/qt/LecturaMesa.h"
#include "ui/qt/Tapete.h"
#include "ui/qt/TextoQt.h"
#include "ui/qt/VentanaHistorial.h"

namespace mus {

namespace {

constexpr quint32 kEscaneoCero = 19;  // the 0 key of the main block, evdev code 11 + 8
constexpr int kPuntosTexto = 10;      // the cards and the narration at 100 %
constexpr std::array<int, 10> kZooms = {75, 90, 100, 110, 125, 150, 175, 200, 225, 250};

bool EscaneoEvdev() {
  const QString p = QGuiApplication::platformName();
  return p == QLatin1String("xcb") || p.startsWith(QLatin1String("wayland"));
}

QPlainTextEdit* CajaTexto(const char* nombre, const char* accesible, QWidget* padre) {
  auto* t = new QPlainTextEdit(padre);
  t->setObjectName(QString::fromLatin1(nombre));
  t->setAccessibleName(QString::fromUtf8(accesible));
  t->setReadOnly(true);
  t->setUndoRedoEnabled(false);
  t->setFont(FuenteFija(kPuntosTexto));
  return t;
}

QFont Escalada(const QFont& base, int zoom) {
  QFont f = base;
  if (base.pointSizeF() > 0)
    f.setPointSizeF(base.pointSizeF() * zoom / 100.0);
  else if (base.pixelSize() > 0)
    f.setPixelSize(std::max(1, base.pixelSize() * zoom / 100));
  return f;
}

}  // namespace

TeclaMesa TraducirTecla(const QKeyEvent& e, bool escaneoEvdev) {
  const Qt::KeyboardModifiers m = e.modifiers();
  TeclaMesa t;
  if (m & Qt::ShiftModifier) t.mayus |= Tecla::Mayusculas;
  if (m & Qt::ControlModifier) t.mayus |= Tecla::Control;
  if (m & Qt::AltModifier) t.mayus |= Tecla::Alt;
  const int k = e.key();
  const bool teclado = m & Qt::KeypadModifier;
  if (k == Qt::Key_Return || k == Qt::Key_Enter) {
    t.codigo = Tecla::Enter;
  } else if (k == Qt::Key_Q) {
    t.codigo = Tecla::Q;
  } else if (escaneoEvdev && e.nativeScanCode() != 0) {
    if (e.nativeScanCode() == kEscaneoCero) t.codigo = Tecla::Cero;
  } else if (!teclado && (k == Qt::Key_0 || k == Qt::Key_ParenRight || k == Qt::Key_Equal)) {
    // Without scan codes: the 0 key and what Shift makes of it in the usual layouts
    // (")" in the US one, "=" in the Spanish one).
    t.codigo = Tecla::Cero;
  }
  return t;
}

int ZoomSiguiente(int zoom, int paso) {
  if (paso > 0) {
    for (int z : kZooms)
      if (z > zoom) return z;
    return kZooms.back();
  }
  for (auto it = kZooms.rbegin(); it != kZooms.rend(); ++it)
    if (*it < zoom) return *it;
  return kZooms.front();
}

VentanaMesa::VentanaMesa(Form1& mesa, std::function<void(Salida)> alSalir, QWidget* parent)
    : QWidget(parent),
      mesa_(mesa),
      alSalir_(std::move(alSalir)),
      letraBase_(QApplication::font()),
      anunciador_([](QAccessibleEvent& e) { QAccessible::updateAccessibility(&e); }) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromUtf8("La tasca del tío Zacunto"));
  setAccessibleName(QString::fromUtf8("Mesa de juego"));
  tapete_ = new Tapete(this);
  tapete_->setFocusPolicy(Qt::NoFocus);
  text1_ = CajaTexto("Text1", "Sus cartas", this);
  text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // A line under the picture: the player's name and cards. The four hands, when shown,
  // scroll with the wheel or the arrow keys; the picture shows them all.
  text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text2_ = CajaTexto("Text2", "Narración", this);
  text2_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  text3_ = new QLineEdit(this);
  text3_->setObjectName(QStringLiteral("Text3"));
  text3_->setAccessibleName(QStringLiteral("Tanteo"));
  text3_->setReadOnly(true);
  text3_->setFocusPolicy(Qt::ClickFocus);

  text1_->setStyleSheet(paleta::HojaPano("QPlainTextEdit"));
  text2_->setStyleSheet(paleta::HojaPapel("QPlainTextEdit"));
  text3_->setStyleSheet(paleta::HojaPergamino("QLineEdit"));

  menu_ = new QMenuBar(this);
  menu_->setObjectName(QStringLiteral("Menu"));
  menu_->setAccessibleName(QString::fromUtf8("Menú"));
  CrearMenu();

  auto* capa = new QVBoxLayout(this);
  capa->setMenuBar(menu_);
  capa->setContentsMargins(6, 6, 6, 6);
  capa->setSpacing(6);
  capa->addWidget(tapete_, 3);
  capa->addWidget(text1_, 0);
  capa->addWidget(text2_, 2);
  capa->addWidget(text3_, 0);
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet(paleta::HojaMarco("Form1"));

  // The narration keeps its end in view, also when the window grows or shrinks, unless the
  // user has scrolled back to read.
  QScrollBar* barra = text2_->verticalScrollBar();
  connect(barra, &QScrollBar::valueChanged, this,
          [this, barra](int valor) { narracionAlFinal_ = valor == barra->maximum(); });
  connect(barra, &QScrollBar::rangeChanged, this, [this, barra](int, int maximo) {
    if (narracionAlFinal_) barra->setValue(maximo);
  });

  // The game's keys are read before any control of this window sees them.
  qApp->installEventFilter(this);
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

VentanaMesa::~VentanaMesa() {
  delete vistaHistorial_.data();
  delete ayuda_.data();
}

VentanaHistorial* VentanaMesa::VistaHistorial() const { return vistaHistorial_.data(); }
VentanaAyuda* VentanaMesa::Ayuda() const { return ayuda_.data(); }

void VentanaMesa::CrearMenu() {
  auto accion = [this](QMenu* menu, const char* texto, const char* nombre, auto alPulsar) {
    QAction* a = menu->addAction(QString::fromUtf8(texto));
    a->setObjectName(QString::fromLatin1(nombre));
    connect(a, &QAction::triggered, this, alPulsar);
    return a;
  };
  // The table's own keys are shown beside their items but stay the table's: a shortcut would
  // take them from the key handler.
  QMenu* partida = menu_->addMenu(QStringLiteral("&Partida"));
  accion(partida, "&Nueva mano\tQ", "AccionNuevaMano", [this] { Pulsar({Tecla::Q, 0}); });
  accion(partida, "&Ver todas las cartas\tMayús+Ctrl+0", "AccionTodasLasCartas", [this] {
    Pulsar({Tecla::Cero, Tecla::Mayusculas | Tecla::Control});
  });
  partida->addSeparator();
  accion(partida, "&Salir", "AccionSalir", [this] { close(); });

  QMenu* ver = menu_->addMenu(QStringLiteral("&Ver"));
  QAction* mas = accion(ver, "Letra más &grande", "AccionLetraMasGrande",
                        [this] { FijarZoom(ZoomSiguiente(zoom_, +1)); });
  // Ctrl++ is typed with Shift in many layouts; Ctrl+= is left out, as Shift+Ctrl+0 is "=" in
  // the Spanish one.
  mas->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Plus),
       QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus))});
  QAction* menos = accion(ver, "Letra más &pequeña", "AccionLetraMasPequena",
                          [this] { FijarZoom(ZoomSiguiente(zoom_, -1)); });
  menos->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Minus),
       QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Minus))});
  accion(ver, "&Tamaño normal", "AccionTamanoNormal", [this] { FijarZoom(kZoomNormal); });
  ver->addSeparator();
  QAction* historial =
      accion(ver, "&Historial de la mano", "AccionHistorial", [this] { AbrirHistorial(); });
  historial->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
  voces_ = ver->addAction(QStringLiteral("V&oces"));
  voces_->setObjectName(QStringLiteral("AccionVoces"));
  voces_->setCheckable(true);
  voces_->setChecked(false);

  QMenu* ayuda = menu_->addMenu(QStringLiteral("A&yuda"));
  QAction* teclas =
      accion(ayuda, "&Teclas", "AccionTeclas", [this] { AbrirAyuda(VentanaAyuda::Teclas); });
  teclas->setShortcut(QKeySequence(Qt::Key_F1));
  accion(ayuda, "&Cómo se juega", "AccionComoSeJuega",
         [this] { AbrirAyuda(VentanaAyuda::ComoSeJuega); });
  accion(ayuda, "&Acerca de", "AccionAcercaDe", [this] { AbrirAyuda(VentanaAyuda::AcercaDe); });
  for (QAction* a : findChildren<QAction*>()) a->setShortcutContext(Qt::WindowShortcut);
}

void VentanaMesa::FijarZoom(int zoom) {
  zoom = std::clamp(zoom, kZoomMinimo, kZoomMaximo);
  const bool cambia = zoom != zoom_;
  zoom_ = zoom;
  // The window's letter goes to every control (a style sheet stops it from passing down by
  // itself) and to the boxes; the cards and the narration keep their fixed-width letter.
  const QFont letra = Escalada(letraBase_, zoom);
  setFont(letra);
  QFont fija = FuenteFija(kPuntosTexto);
  fija.setPointSizeF(kPuntosTexto * zoom / 100.0);
  for (QWidget* w : findChildren<QWidget*>()) w->setFont(w == text1_ || w == text2_ ? fija : letra);
  if (vistaHistorial_) {
    vistaHistorial_->setFont(font());
    for (QWidget* w : vistaHistorial_->findChildren<QWidget*>()) w->setFont(font());
    vistaHistorial_->Texto()->setFont(fija);
  }
  if (ayuda_)
    for (QWidget* w : ayuda_->findChildren<QWidget*>()) w->setFont(font());
  // Room for a hand's line, as far as the screen allows.
  const int ancho = text1_->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 104 + 40;
  if (width() < ancho) {
    const QScreen* pantalla = screen();
    const int maximo = pantalla ? pantalla->availableGeometry().width() : ancho;
    resize(std::min(ancho, maximo), height());
  }
  if (cambia) emit ZoomCambiado(zoom_);
}

void VentanaMesa::FijarGeometria(const QByteArray& geometria) {
  if (!geometria.isEmpty() && restoreGeometry(geometria)) centrada_ = true;
}

QRect VentanaMesa::ZonaLibre() const {
  const QWidget* vista = text2_->viewport();
  QTextCursor fin(text2_->document());
  fin.movePosition(QTextCursor::End);
  const int ultima = std::max(0, text2_->cursorRect(fin).bottom() + 4);
  QRect r(0, ultima, vista->width(), vista->height() - ultima);
  if (r.height() <= 0) return {};
  return QRect(vista->mapToGlobal(r.topLeft()), r.size());
}

void VentanaMesa::FijarAnunciador(std::function<void(QAccessibleEvent&)> anunciador) {
  anunciador_ = std::move(anunciador);
}

void VentanaMesa::Anunciar(QWidget* control, const std::string& antes, const std::string& ahora) {
  // A screen reader hears what is new: the piece appended, or the whole new text.
  const QString previo = EnPantalla(antes), nuevo = EnPantalla(ahora);
  if (nuevo.isEmpty()) return;  // cleared, to be written again before anything is shown
  if (nuevo.startsWith(previo) && !previo.isEmpty()) {
    QAccessibleTextInsertEvent e(control, static_cast<int>(previo.size()),
                                 nuevo.mid(previo.size()));
    anunciador_(e);
  } else {
    QAccessibleTextUpdateEvent e(control, 0, previo, nuevo);
    anunciador_(e);
  }
}

void VentanaMesa::Refrescar() {
  if (mesa_.mesa().Text1 != mostrado1_) {
    mostrado1_ = mesa_.mesa().Text1;
    const QString texto = EnPantalla(mostrado1_);
    text1_->setPlainText(texto);
    text1_->setAccessibleDescription(texto);
    // A screen reader reads the picture's cards as Text1 lists them.
    tapete_->setAccessibleName(texto);
  }
  tapete_->Mostrar(VistaDe(mesa_));
  if (mesa_.mesa().Text2 != mostrado2_) {
    const std::string antes = std::exchange(mostrado2_, mesa_.mesa().Text2);
    text2_->setPlainText(EnPantalla(mostrado2_));
    narracionAlFinal_ = true;
    text2_->moveCursor(QTextCursor::End);
    text2_->verticalScrollBar()->setValue(text2_->verticalScrollBar()->maximum());
    historial_.Mostrado(mostrado2_);
    if (vistaHistorial_ && vistaHistorial_->isVisible())
      vistaHistorial_->Mostrar(QString::fromStdString(historial_.Texto()));
    Anunciar(text2_, antes, mostrado2_);
  }
  if (mesa_.mesa().Text3 != mostrado3_) {
    const std::string antes = std::exchange(mostrado3_, mesa_.mesa().Text3);
    text3_->setText(EnPantalla(mostrado3_));
    text3_->setCursorPosition(0);
    Anunciar(text3_, antes, mostrado3_);
  }
}

bool VentanaMesa::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == text1_ && evento->type() == QEvent::FontChange) AjustarText1();
  if (evento->type() == QEvent::KeyPress && objeto->isWidgetType() && objeto != menu_) {
    auto* w = static_cast<QWidget*>(objeto);
    if (w->window() == this && isEnabled()) {
      const TeclaMesa t = TraducirTecla(*static_cast<QKeyEvent*>(evento), EscaneoEvdev());
      // Other keys are left to the control: scrolling, selecting, copying.
      if (t.codigo != 0) return Pulsar(t);
    }
  }
  return QWidget::eventFilter(objeto, evento);
}

bool VentanaMesa::Pulsar(TeclaMesa t) {
  int codigo = t.codigo;
  historial_.EmpezarPaso(EmpiezaMano(mesa_, codigo));
  const Salida salida = teclas_ ? teclas_(codigo, t.mayus) : mesa_.Text1_KeyDown(codigo, t.mayus);
  if (salida != Salida::Sigue) {
    // The table is being closed, or the program ends: nothing more is shown.
    emit PartidaTerminada();
    alSalir_(salida);
    return true;
  }
  Refrescar();
  emit EsperaTecla();
  // A key the table did not consume (Shift+Ctrl+0) has nothing more to do in a read-only box.
  return true;
}

void VentanaMesa::AbrirHistorial() {
  if (!vistaHistorial_) {
    vistaHistorial_ = new VentanaHistorial;
    // On the left of the table, over the other seats and the start of the narration, which
    // it repeats; the betting dialog docks on the right.
    const QRect marco = frameGeometry();
    vistaHistorial_->setGeometry(marco.left() + 8, marco.top() + 64,
                                 std::min(620, marco.width() / 2), marco.height() * 3 / 5);
  }
  vistaHistorial_->setFont(font());
  for (QWidget* w : vistaHistorial_->findChildren<QWidget*>()) w->setFont(font());
  // The narration's fixed-width letter, so that the cards line up as in the panel.
  vistaHistorial_->Texto()->setFont(text2_->font());
  vistaHistorial_->Mostrar(QString::fromStdString(historial_.Texto()));
  vistaHistorial_->show();
  vistaHistorial_->raise();
  vistaHistorial_->activateWindow();
}

void VentanaMesa::AbrirAyuda(int pagina) {
  if (!ayuda_) {
    ayuda_ = new VentanaAyuda;
    // As large as its letter needs, within the screen.
    QSize tam = QSize(560, 520) * (zoom_ / 100.0);
    if (const QScreen* pantalla = screen())
      tam = tam.boundedTo(pantalla->availableGeometry().size());
    ayuda_->resize(tam);
  }
  ayuda_->setFont(font());
  for (QWidget* w : ayuda_->findChildren<QWidget*>()) w->setFont(font());
  ayuda_->Abrir(static_cast<VentanaAyuda::Pagina>(pagina));
}

void VentanaMesa::keyPressEvent(QKeyEvent* e) {
  text1_->setFocus(Qt::OtherFocusReason);
  e->accept();
}

void VentanaMesa::closeEvent(QCloseEvent* e) {
  // Closing the table's window is closing the last window: the program ends.
  e->accept();
  if (vistaHistorial_) vistaHistorial_->hide();
  if (ayuda_) ayuda_->hide();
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
