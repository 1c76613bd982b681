#include "ui/qt/VentanaMesa.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "puertos/Servicios.h"
#include "ui/qt/Accesible.h"
#include "ui/qt/Ayuda.h"
#include "ui/qt/CarasMesa.h"
#include "ui/qt/DialogoReglas.h"
#include "ui/qt/Estilo.h"
#include "ui/qt/Tapete.h"
#include "ui/qt/TextoQt.h"
#include "ui/qt/VentanaHistorial.h"

namespace mus {

namespace {

constexpr quint32 kEscaneoCero = 19;  // the 0 key of the main block, evdev code 11 + 8
constexpr int kPuntosTexto = 10;      // the cards and the narration at 100 %
constexpr std::array<int, 10> kZooms = {75, 90, 100, 110, 125, 150, 175, 200, 225, 250};
// The window at 100 %, where the screen has room: the player's cards 100 pixels wide.
constexpr int kAnchoNormal = 1000, kAltoNormal = 860;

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

int Lineas(const std::string& t) {
  int n = 1;
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i] == '\n' && i + 1 < t.size()) ++n;
  return n;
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

int Intervalo(Velocidad v) {
  switch (v) {
    case Velocidad::Lenta:
      return 1600;
    case Velocidad::Rapida:
      return 350;
    default:
      return 800;
  }
}

int DuracionSena(Velocidad v) {
  // About a second and a half, so that a glance catches it; longer at the slow pace.
  switch (v) {
    case Velocidad::Lenta:
      return 2500;
    case Velocidad::Rapida:
      return 1200;
    default:
      return 1500;
  }
}

VentanaMesa::VentanaMesa(Form1& mesa, std::function<void(Salida)> alSalir, QWidget* parent)
    : QWidget(parent), mesa_(mesa), alSalir_(std::move(alSalir)), letraBase_(QApplication::font()) {
  InstalarAccesibilidad();
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromUtf8("La tasca del tío Zacunto"));
  setAccessibleName(QString::fromUtf8("Mesa de juego"));
  tapete_ = new Tapete(this);
  tapete_->setFocusPolicy(Qt::NoFocus);
  // The faces are widgets of their own over the felt, placed from where it draws its seats.
  caras_ = new CarasMesa(tapete_);
  caras_->FijarDuracion(DuracionSena(velocidad_));
  barra_ = new BarraDecision(this);
  text1_ = CajaTexto("Text1", "Sus cartas", this);
  text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Under the picture: the player's name and cards, or the four hands, all in view.
  text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text2_ = CajaTexto("Text2", "Narración", this);
  text2_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // A caret to read the narration with, line by line.
  text2_->setTextInteractionFlags(text2_->textInteractionFlags() | Qt::TextSelectableByKeyboard);
  text3_ = new QLineEdit(this);
  text3_->setObjectName(QStringLiteral("Text3"));
  text3_->setAccessibleName(QStringLiteral("Tanteo"));
  text3_->setReadOnly(true);
  // Reached with Tab, and read with the pairs' names (its description).
  text3_->setFocusPolicy(Qt::StrongFocus);

  text1_->setStyleSheet(paleta::HojaPano("QPlainTextEdit"));
  text2_->setStyleSheet(paleta::HojaPapel("QPlainTextEdit"));
  text3_->setStyleSheet(paleta::HojaPergamino("QLineEdit"));
  // A line of the narration at least; the felt takes the rest.
  text2_->setMinimumHeight(text2_->fontMetrics().lineSpacing() + 12);

  anuncio_ = new Anuncio(this);
  menu_ = new QMenuBar(this);
  menu_->setObjectName(QStringLiteral("Menu"));
  menu_->setAccessibleName(QString::fromUtf8("Menú"));
  CrearMenu();

  auto* capa = new QVBoxLayout(this);
  capa->setMenuBar(menu_);
  capa->setContentsMargins(6, 6, 6, 6);
  capa->setSpacing(6);
  capa->addWidget(tapete_, 3);
  capa->addWidget(barra_, 0);
  capa->addWidget(text1_, 0);
  capa->addWidget(text2_, 1);
  capa->addWidget(text3_, 0);
  setAttribute(Qt::WA_StyledBackground, true);
  // The frame's style is painted once over the window (paintEvent), with nothing under it.
  setAttribute(Qt::WA_OpaquePaintEvent, true);
  setStyleSheet(paleta::HojaMarco("Form1"));

  // The narration keeps its end in view, also when the window grows or shrinks, unless the
  // user has scrolled back to read.
  QScrollBar* barra = text2_->verticalScrollBar();
  connect(barra, &QScrollBar::valueChanged, this,
          [this, barra](int valor) { narracionAlFinal_ = valor == barra->maximum(); });
  connect(barra, &QScrollBar::rangeChanged, this, [this, barra](int, int maximo) {
    if (narracionAlFinal_) barra->setValue(maximo);
  });
  // A click on a card marks it while the player discards; the bar's button steps the hand.
  connect(tapete_, &Tapete::CartaPulsada, barra_, &BarraDecision::MarcarCarta);
  connect(barra_, &BarraDecision::MarcasCambiadas, this, [this] { Refrescar(); });
  connect(barra_, &BarraDecision::Seguir, this, [this] { Pulsar({Tecla::Enter, 0}); });
  // A question right after the player's answer: a screen reader hears it announced, as it
  // would not hear the focus come back to the same button.
  connect(barra_, &BarraDecision::Pregunta, this, [this](const QString& lectura, bool seguida) {
    if (!seguida) return;
    anuncio_->Anunciar(lectura);
    anuncio_->Emitir();
  });
  // A seña chosen or refused: the bar's new words, heard at once.
  connect(barra_, &BarraDecision::Aviso, this, [this](const QString& texto) {
    anuncio_->Anunciar(texto);
    anuncio_->Emitir();
  });
  reloj_.setSingleShot(true);
  connect(&reloj_, &QTimer::timeout, this, [this] { Avanzar(); });
  // The automatic advance waits for the faces to finish their señas.
  connect(caras_, &CarasMesa::Terminado, this, [this] { ProgramarAvance(); });

  // The game's keys are read before any control of this window sees them.
  qApp->installEventFilter(this);
  // Wide enough for the felt and a hand's line of text.
  const int columna = text1_->fontMetrics().horizontalAdvance(QLatin1Char('M'));
  normal_ = QSize(std::max(kAnchoNormal, columna * 104 + 40), kAltoNormal);
  resize(normal_);
  AjustarText1();
  Refrescar();
  text1_->setFocus(Qt::OtherFocusReason);
}

void VentanaMesa::AjustarText1() {
  // A seat's name and its cards, or the four hands at once, and room for the bar that
  // scrolls a line wider than the window.
  const int lineas = std::max(2, lineas1_);
  const int alto = text1_->fontMetrics().lineSpacing() * lineas +
                   static_cast<int>(2 * text1_->document()->documentMargin()) +
                   2 * text1_->frameWidth() +
                   text1_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, text1_);
  text1_->setFixedHeight(alto);
}

VentanaMesa::~VentanaMesa() {
  barra_->Cancelar();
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
  // The table's own keys are shown beside their items but stay the table's: their shortcuts
  // hold only where the focus never is (WidgetShortcut, below), and the item's name is its
  // words alone, as a screen reader says it.
  QMenu* partida = menuPartida_ = menu_->addMenu(QStringLiteral("&Partida"));
  QAction* nuevaMano = accion(partida, "&Nueva mano", "AccionNuevaMano", [this] {
    CerrarMenus();
    Pulsar({Tecla::Q, 0});
  });
  nuevaMano->setShortcut(QKeySequence(Qt::Key_Q));
  QAction* todas = accion(partida, "&Ver todas las cartas", "AccionTodasLasCartas", [this] {
    CerrarMenus();
    Pulsar({Tecla::Cero, Tecla::Mayusculas | Tecla::Control});
  });
  todas->setShortcut(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_0));
  partida->addSeparator();
  accionAvance_ = partida->addAction(QString::fromUtf8("&Avance automático"));
  accionAvance_->setObjectName(QStringLiteral("AccionAvance"));
  accionAvance_->setCheckable(true);
  accionAvance_->setChecked(avance_);
  connect(accionAvance_, &QAction::toggled, this, [this](bool si) { FijarAvance(si); });
  accionDeclarar_ = partida->addAction(QString::fromUtf8("&Declarar por mí"));
  accionDeclarar_->setObjectName(QStringLiteral("AccionDeclarar"));
  accionDeclarar_->setCheckable(true);
  accionDeclarar_->setChecked(true);
  accionSenas_ = partida->addAction(QString::fromUtf8("Se &juega con señas"));
  accionSenas_->setObjectName(QStringLiteral("AccionSenas"));
  accionSenas_->setCheckable(true);
  accionSenas_->setChecked(SenasEnJuego());
  connect(accionSenas_, &QAction::toggled, this, [this](bool si) { FijarSenas(si); });
  accionSenasPorMi_ = partida->addAction(QString::fromUtf8("Pasar mis señas p&or mí"));
  accionSenasPorMi_->setObjectName(QStringLiteral("AccionSenasPorMi"));
  accionSenasPorMi_->setCheckable(true);
  accionSenasPorMi_->setChecked(false);
  partida->addSeparator();
  accion(partida, "Nueva &partida…", "AccionNuevaPartida", [this] { PedirNuevaPartida(); });
  accion(partida, "&Reglas de la partida…", "AccionReglas", [this] { AbrirReglas(); });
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
  QMenu* velocidad = ver->addMenu(QStringLiteral("V&elocidad"));
  velocidad->setObjectName(QStringLiteral("MenuVelocidad"));
  velocidades_ = new QActionGroup(this);
  const struct {
    const char* texto;
    const char* nombre;
    Velocidad v;
  } kVelocidades[] = {{"&Lenta", "AccionLenta", Velocidad::Lenta},
                      {"&Normal", "AccionNormal", Velocidad::Normal},
                      {"&Rápida", "AccionRapida", Velocidad::Rapida}};
  for (const auto& k : kVelocidades) {
    QAction* a = velocidad->addAction(QString::fromUtf8(k.texto));
    a->setObjectName(QString::fromLatin1(k.nombre));
    a->setCheckable(true);
    a->setChecked(k.v == velocidad_);
    a->setData(static_cast<int>(k.v));
    velocidades_->addAction(a);
    connect(a, &QAction::triggered, this, [this, v = k.v] { FijarVelocidad(v); });
  }
  ver->addSeparator();
  QAction* historial =
      accion(ver, "&Historial de la mano", "AccionHistorial", [this] { AbrirHistorial(); });
  historial->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
  voces_ = ver->addAction(QStringLiteral("V&oces"));
  voces_->setObjectName(QStringLiteral("AccionVoces"));
  voces_->setCheckable(true);
  voces_->setChecked(false);

  // The señas, one item each, as its key at the bar does; only while the bar asks for them.
  QMenu* senas = menu_->addMenu(QString::fromUtf8("Se&ñas"));
  senas->setObjectName(QStringLiteral("MenuSenas"));
  for (int i = 0; i < kSenas; ++i) {
    const Sena sena = static_cast<Sena>(i);
    QString texto = EnPantalla(QueDice(sena));
    texto[0] = texto[0].toUpper();
    const QString tecla = QString(QChar::fromLatin1(TeclaDeSena(sena)));
    const qsizetype letra = texto.indexOf(tecla, 0, Qt::CaseInsensitive);
    if (letra >= 0) texto.insert(letra, QLatin1Char('&'));
    QAction* a = senas->addAction(texto + QStringLiteral(": ") + EnPantalla(Gesto(sena)));
    a->setObjectName(QStringLiteral("AccionSena%1").arg(i));
    a->setShortcut(QKeySequence(tecla.toUpper()));
    a->setEnabled(false);
    connect(a, &QAction::triggered, this, [this, sena] { barra_->ElegirSena(sena); });
    accionesSena_[static_cast<size_t>(i)] = a;
  }

  QMenu* ayuda = menu_->addMenu(QStringLiteral("A&yuda"));
  QAction* teclas =
      accion(ayuda, "&Teclas", "AccionTeclas", [this] { AbrirAyuda(VentanaAyuda::Teclas); });
  teclas->setShortcut(QKeySequence(Qt::Key_F1));
  accion(ayuda, "&Cómo se juega", "AccionComoSeJuega",
         [this] { AbrirAyuda(VentanaAyuda::ComoSeJuega); });
  accion(ayuda, "&Señas", "AccionAyudaSenas", [this] { AbrirAyuda(VentanaAyuda::Senas); });
  accion(ayuda, "&Acerca de", "AccionAcercaDe", [this] { AbrirAyuda(VentanaAyuda::AcercaDe); });
  for (QAction* a : findChildren<QAction*>()) a->setShortcutContext(Qt::WindowShortcut);
  // The table's keys and the señas' are the table's and the bar's: their items show them, but
  // a shortcut of the menu's own widget holds only while the menu bar has the focus.
  for (QAction* a : accionesSena_) a->setShortcutContext(Qt::WidgetShortcut);
  nuevaMano->setShortcutContext(Qt::WidgetShortcut);
  todas->setShortcutContext(Qt::WidgetShortcut);
}

void VentanaMesa::CerrarMenus() {
  // An item's key pressed with its menu open: the menu goes before the step (and its boxes).
  while (QWidget* menu = QApplication::activePopupWidget()) menu->close();
}

bool VentanaMesa::SenasEnJuego() const {
  const std::array<bool, 2>& s = mesa_.contexto().senas;
  return s[0] && s[1];
}

void VentanaMesa::FijarSenas(bool si) {
  const bool cambia = si != SenasEnJuego();
  mesa_.contexto().senas = {si, si};
  if (accionSenas_ && accionSenas_->isChecked() != si) accionSenas_->setChecked(si);
  if (cambia) emit SenasCambiadas(si);
}

void VentanaMesa::FijarAvance(bool activo) {
  const bool cambia = activo != avance_;
  avance_ = activo;
  if (accionAvance_->isChecked() != activo) accionAvance_->setChecked(activo);
  Refrescar();
  ProgramarAvance();
  if (cambia) emit AvanceCambiado(activo);
}

void VentanaMesa::FijarVelocidad(Velocidad v) {
  const bool cambia = v != velocidad_;
  velocidad_ = v;
  intervalo_ = Intervalo(v);
  caras_->FijarDuracion(DuracionSena(v));
  for (QAction* a : velocidades_->actions())
    if (a->data().toInt() == static_cast<int>(v)) a->setChecked(true);
  ProgramarAvance();
  if (cambia) emit VelocidadCambiada(v);
}

void VentanaMesa::ProgramarAvance() {
  reloj_.stop();
  if (!avance_ || enPaso_ || barra_->Esperando() || caras_->Gesticulando()) return;
  // The end of a hand waits for the player's Enter: the count, or the órdago, is read first.
  if (mesa_.mesa().Estado == Paso::NuevaMano) return;
  reloj_.start(intervalo_);
}

void VentanaMesa::Avanzar() {
  if (!avance_ || enPaso_ || !isVisible()) return;
  // Not under a box or an open menu: it waits for them to close.
  if (QApplication::activeModalWidget() != nullptr ||
      QApplication::activePopupWidget() != nullptr) {
    reloj_.start(intervalo_);
    return;
  }
  Pulsar({Tecla::Enter, 0}, true);
}

void VentanaMesa::EnEspera(bool espera) {
  // While the bar waits, the table takes no key: no new hand, no step, no new match.
  for (const char* nombre :
       {"AccionNuevaMano", "AccionTodasLasCartas", "AccionNuevaPartida", "AccionReglas"})
    if (auto* a = findChild<QAction*>(QString::fromLatin1(nombre))) a->setEnabled(!espera);
  // Alt+P is the bar's Paso meanwhile, not the menu's.
  menuPartida_->menuAction()->setText(espera ? QStringLiteral("Partida")
                                             : QStringLiteral("&Partida"));
}

BarraDecision::Respuesta VentanaMesa::Preguntar(const BarraDecision::Pedido& pedido, int lance) {
  decidiendo_ = lance;
  descartando_ = pedido.modo == BarraDecision::Modo::Descarte;
  EnEspera(true);
  const bool senas = pedido.modo == BarraDecision::Modo::Senas;
  for (QAction* a : accionesSena_) a->setEnabled(senas);
  reloj_.stop();
  // The question shows over what the step has said so far; a screen reader hears that as the
  // focus comes into the bar, then the question: an announcement of it would be cut short by
  // the focus.
  Refrescar();
  const BarraDecision::Respuesta r = barra_->Esperar(pedido, anuncio_->Tomar());
  decidiendo_ = kNadaPendiente;
  descartando_ = false;
  for (QAction* a : accionesSena_) a->setEnabled(false);
  EnEspera(false);
  Refrescar();
  if (isVisible()) text1_->setFocus(Qt::OtherFocusReason);
  return r;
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
  text2_->setMinimumHeight(text2_->fontMetrics().lineSpacing() + 12);
  if (vistaHistorial_) {
    vistaHistorial_->setFont(font());
    for (QWidget* w : vistaHistorial_->findChildren<QWidget*>()) w->setFont(font());
    vistaHistorial_->Texto()->setFont(fija);
  }
  if (ayuda_)
    for (QWidget* w : ayuda_->findChildren<QWidget*>()) w->setFont(font());
  AjustarText1();
  // The cards grow with the letter: so does the window, as far as the screen allows.
  if (cambia) AjustarTamano();
  if (cambia) emit ZoomCambiado(zoom_);
}

QSize VentanaMesa::Disponible() const {
  const QScreen* pantalla = screen();
  if (pantalla == nullptr) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // The frame is known once the window is shown; before, a usual one.
  QSize marco = frameGeometry().size() - geometry().size();
  if (!isVisible() || marco.isEmpty()) marco = QSize(8, 32);
  return pantalla->availableGeometry().size() - marco;
}

void VentanaMesa::AjustarTamano() {
  if (layout() != nullptr) layout()->activate();
  const QSize pedido = (normal_ * (zoom_ / 100.0)).expandedTo(minimumSizeHint());
  resize(pedido.boundedTo(Disponible()));
  MeterEnPantalla(true);
}

void VentanaMesa::MeterEnPantalla(bool tamano) {
  // Whole on the screen, its frame too: a window that grew past an edge comes back inside.
  if (!isVisible() || screen() == nullptr) return;
  const QRect zona = screen()->availableGeometry();
  const QSize marco = frameGeometry().size() - geometry().size();
  if (tamano &&
      (width() + marco.width() > zona.width() || height() + marco.height() > zona.height()))
    resize(size().boundedTo(zona.size() - marco));
  QPoint sitio = frameGeometry().topLeft();
  const QSize tam = size() + marco;
  sitio.setX(
      std::clamp(sitio.x(), zona.left(), std::max(zona.left(), zona.right() - tam.width() + 1)));
  sitio.setY(
      std::clamp(sitio.y(), zona.top(), std::max(zona.top(), zona.bottom() - tam.height() + 1)));
  if (sitio != frameGeometry().topLeft()) move(sitio);
}

void VentanaMesa::FijarGeometria(const QByteArray& geometria) {
  if (geometria.isEmpty() || !restoreGeometry(geometria)) return;
  centrada_ = true;
  normal_ = (size() * (100.0 / zoom_)).expandedTo(QSize(1, 1));
}

void VentanaMesa::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QStyleOption opcion;
  opcion.initFrom(this);
  style()->drawPrimitive(QStyle::PE_Widget, &opcion, &p, this);
}

void VentanaMesa::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // What the player makes of the window at 100 % is its normal size.
  if (zoom_ == kZoomNormal && isVisible()) normal_ = size();
}

QRect VentanaMesa::ZonaCajas() const {
  return QRect(barra_->mapToGlobal(QPoint(0, 0)), barra_->size());
}

void VentanaMesa::FijarAnunciador(std::function<void(QAccessibleEvent&)> anunciador) {
  anuncio_->FijarEmisor(std::move(anunciador));
}

void VentanaMesa::Anunciar(const std::string& antes, const std::string& ahora) {
  // A screen reader hears what is new: the piece appended, or, where the step rewrote what it
  // had shown, from the start of the line where the change begins.
  const QString previo = EnPantalla(antes), nuevo = EnPantalla(ahora);
  if (nuevo.startsWith(previo)) {
    anuncio_->Anunciar(nuevo.mid(previo.size()));
    return;
  }
  qsizetype comun = 0;
  while (comun < previo.size() && comun < nuevo.size() && previo[comun] == nuevo[comun]) ++comun;
  comun = comun == 0 ? 0 : previo.lastIndexOf(QLatin1Char('\n'), comun - 1) + 1;
  anuncio_->Anunciar(nuevo.mid(comun));
}

void VentanaMesa::Refrescar() {
  const Mesa& m = mesa_.mesa();
  if (m.Text1 != mostrado1_) {
    mostrado1_ = m.Text1;
    const QString texto = EnPantalla(mostrado1_);
    text1_->setPlainText(texto);
    text1_->setAccessibleDescription(texto);
    // A screen reader reads the picture's cards as Text1 lists them.
    tapete_->setAccessibleName(texto);
    const int lineas = Lineas(mostrado1_);
    if (lineas != lineas1_) {
      lineas1_ = lineas;
      AjustarText1();
    }
  }
  VistaMesa vista = VistaDe(mesa_, decidiendo_, enPaso_ && pasoEnCurso_ == Paso::ContarMano);
  vista.descartando = descartando_;
  if (descartando_) vista.marcadas = barra_->Marcadas();
  tapete_->Mostrar(vista);
  caras_->FijarAsientos(mesa_);
  caras_->Colocar();
  // A hand dealt inside a step (a new match after the last count) starts the log again, as
  // a key that deals one does.
  const size_t llamadas = m.Registro.sucesos.size();
  if (llamadasVistas_ > 0 && llamadas == 0) historial_.EmpezarPaso(true);
  llamadasVistas_ = llamadas;
  if (m.Text2 != mostrado2_) {
    mostrado2_ = m.Text2;
    historial_.Mostrado(mostrado2_);
    const std::string antes = std::exchange(narracion_, historial_.Narracion());
    if (narracion_ != antes) {
      const QString nuevo = EnPantalla(narracion_);
      // What a step adds goes at the end; a step that rewrote its text is shown again whole.
      if (!antes.empty() && narracion_.compare(0, antes.size(), antes) == 0) {
        QTextCursor fin(text2_->document());
        fin.movePosition(QTextCursor::End);
        fin.insertText(nuevo.mid(EnPantalla(antes).size()));
      } else {
        text2_->setPlainText(nuevo);
      }
      narracionAlFinal_ = true;
      text2_->moveCursor(QTextCursor::End);
      text2_->verticalScrollBar()->setValue(text2_->verticalScrollBar()->maximum());
      Anunciar(antes, narracion_);
    }
    if (vistaHistorial_ && vistaHistorial_->isVisible())
      vistaHistorial_->Mostrar(QString::fromStdString(historial_.Texto()));
  }
  // The score line as the table writes it, for the score the panel shows.
  const std::string tanteo = LineaTanteo(mesa_);
  if (tanteo != mostrado3_) {
    mostrado3_ = tanteo;
    text3_->setText(EnPantalla(mostrado3_));
    text3_->setCursorPosition(0);
  }
  const QString leido = EnPantalla(TanteoLeido(mesa_));
  if (text3_->accessibleDescription() != leido) text3_->setAccessibleDescription(leido);
  if (!barra_->Esperando()) {
    const QString seguir = QString::fromUtf8("&Seguir");
    if (m.Estado == Paso::NuevaMano)
      barra_->FijarReposo(QString::fromUtf8("La mano ha terminado. Enter reparte la siguiente."),
                          seguir);
    else if (avance_)
      barra_->FijarReposo(
          QString::fromUtf8("La mano sigue sola hasta que le toque decidir; Enter la adelanta."),
          seguir);
    else
      barra_->FijarReposo(QString::fromUtf8("Pulse Enter para seguir la mano."), seguir);
  }
}

bool VentanaMesa::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == text1_ && evento->type() == QEvent::FontChange) AjustarText1();
  if (evento->type() == QEvent::KeyPress && objeto->isWidgetType() && objeto != menu_) {
    auto* w = static_cast<QWidget*>(objeto);
    if (w->window() == this && isEnabled()) {
      const auto& tecla = *static_cast<QKeyEvent*>(evento);
      // A decision waits in the bar: the keys are its own, and none of the table's runs.
      if (barra_->Esperando()) {
        if (barra_->Tecla(tecla, objeto)) return true;
        return TraducirTecla(tecla, EscaneoEvdev()).codigo != 0;
      }
      const TeclaMesa t = TraducirTecla(tecla, EscaneoEvdev());
      // Other keys are left to the control: scrolling, selecting, copying.
      if (t.codigo != 0) return Pulsar(t);
    }
  }
  return QWidget::eventFilter(objeto, evento);
}

bool VentanaMesa::Pulsar(TeclaMesa t, bool automatico) {
  // One step at a time: a key that comes while one runs (from a box of it) is not a second.
  if (enPaso_ || barra_->Esperando()) return true;
  reloj_.stop();
  // A hand in play is abandoned only when the player says so: its stones already paid stay
  // paid, the rest of it is never counted.
  if (t.codigo == Tecla::Q && !automatico && mesa_.mesa().Estado != Paso::NuevaMano) {
    const bool si =
        mesa_.contexto().ui.Pregunta(kAbandonarMano, "Mus", Icono::Pregunta, /*defectoSi=*/false);
    if (!si) {
      ProgramarAvance();
      return true;
    }
  }
  int codigo = t.codigo;
  const bool manoNueva = EmpiezaMano(mesa_, codigo);
  historial_.EmpezarPaso(manoNueva);
  if (manoNueva) {
    llamadasVistas_ = 0;
    caras_->Parar();
  }
  enPaso_ = true;
  pasoEnCurso_ = mesa_.mesa().Estado;
  const Salida salida = teclas_ ? teclas_(codigo, t.mayus) : mesa_.Text1_KeyDown(codigo, t.mayus);
  enPaso_ = false;
  if (salida != Salida::Sigue) {
    // The table is being closed, or the program ends: nothing more is shown.
    emit PartidaTerminada();
    alSalir_(salida);
    return true;
  }
  Refrescar();
  // The mus has just been cut: the faces make the señas the player saw, one after another.
  if (pasoEnCurso_ == Paso::Mus && mesa_.mesa().Estado != Paso::Mus)
    caras_->Hacer(SenasVistasPorElJugador(mesa_));
  emit EsperaTecla();
  ProgramarAvance();
  // A key the table did not consume (Shift+Ctrl+0) has nothing more to do in a read-only box.
  return true;
}

void VentanaMesa::PedirNuevaPartida() {
  if (enPaso_ || barra_->Esperando()) return;
  reloj_.stop();
  const bool si = mesa_.contexto().ui.Pregunta(
      "La partida que se juega se deja; se guarda hasta que empiece la nueva.",
      "¿Empezar una partida nueva?", Icono::Pregunta, /*defectoSi=*/false);
  if (si)
    emit NuevaPartida();
  else
    ProgramarAvance();
}

void VentanaMesa::AbrirReglas() {
  if (enPaso_ || barra_->Esperando()) return;
  reloj_.stop();
  DialogoReglas dialogo(mesa_.contexto().carpetas.ajustes, mesa_.reglas(), this);
  dialogo.setFont(font());
  for (QWidget* w : dialogo.findChildren<QWidget*>()) w->setFont(font());
  dialogo.exec();
  ProgramarAvance();
}

void VentanaMesa::AbrirHistorial() {
  if (!vistaHistorial_) {
    vistaHistorial_ = new VentanaHistorial;
    // On the left of the table, over the other seats and the start of the narration, which
    // it repeats.
    const QRect marco = frameGeometry();
    vistaHistorial_->setGeometry(marco.left() + 8, marco.top() + 64,
                                 std::min(620, marco.width() / 2), marco.height() * 3 / 5);
  }
  vistaHistorial_->setFont(font());
  for (QWidget* w : vistaHistorial_->findChildren<QWidget*>()) w->setFont(font());
  // The narration's fixed-width letter, so that the cards line up as in the panel.
  vistaHistorial_->Texto()->setFont(text2_->font());
  vistaHistorial_->show();
  // The text once the window has its size: its lines are the ones a screen reader reads.
  vistaHistorial_->Mostrar(QString::fromStdString(historial_.Texto()));
  vistaHistorial_->raise();
  vistaHistorial_->activateWindow();
  // Its text has the focus, at its end: a screen reader reads the last line, and the arrows go
  // back from there.
  vistaHistorial_->Texto()->setFocus(Qt::ActiveWindowFocusReason);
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
  if (!barra_->Esperando()) text1_->setFocus(Qt::OtherFocusReason);
  e->accept();
}

void VentanaMesa::closeEvent(QCloseEvent* e) {
  // Closing the table's window is closing the last window: the program ends. A decision
  // waiting in the bar is left unanswered, and its step stops.
  e->accept();
  reloj_.stop();
  if (vistaHistorial_) vistaHistorial_->hide();
  if (ayuda_) ayuda_->hide();
  barra_->Cancelar();
  alSalir_(Salida::Terminar);
}

void VentanaMesa::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (!centrada_) {
    centrada_ = true;
    if (QScreen* pantalla = screen()) {
      // Centred with its frame, whole on the screen.
      const QRect zona = pantalla->availableGeometry();
      const QSize tam = size().boundedTo(Disponible());
      const QSize conMarco = tam + (pantalla->availableGeometry().size() - Disponible());
      resize(tam);
      move(zona.left() + std::max(0, (zona.width() - conMarco.width()) / 2),
           zona.top() + std::max(0, (zona.height() - conMarco.height()) / 2));
    }
  }
  // The frame is known once the window manager has framed the window: its title bar, too, is
  // on the screen.
  QTimer::singleShot(120, this, [this] { MeterEnPantalla(false); });
  ProgramarAvance();
}

}  // namespace mus
