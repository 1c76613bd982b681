#include "ui/qt/AplicacionQt.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLibraryInfo>
#include <QMenu>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTranslator>
#include <functional>
#include <utility>
#include <vector>

#include "characters/DlgInicio.h"
#include "comun/Texto.h"
#include "partida/AsientoHumano.h"
#include "sound/ReproductorSdl.h"
#include "sound/VozSdl.h"
#include "ui/qt/AsientoVentana.h"
#include "ui/qt/DialogoApuesta.h"
#include "ui/qt/GuardaCajas.h"
#include "ui/qt/Icono.h"
#include "ui/qt/LecturaMesa.h"
#include "ui/qt/VentanaInicio.h"
#include "ui/qt/VentanaMesa.h"

namespace mus {

namespace {
std::unique_ptr<Partidas> PartidasDe(const Opciones& o) {
  if (o.partidas.empty()) return nullptr;
  return std::make_unique<PartidasArchivo>(o.partidas);
}

// Runs a task once the window has been painted for the first time, after that paint has gone
// to the screen; or after a while, should the window not be painted (kept hidden).
class TrasPintar final : public QObject {
 public:
  TrasPintar(QWidget* ventana, std::function<void()> tarea)
      : QObject(ventana), tarea_(std::move(tarea)) {
    ventana->installEventFilter(this);
    QTimer::singleShot(2000, this, [this] { Correr(); });
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint)
      QMetaObject::invokeMethod(
          this, [this] { Correr(); }, Qt::QueuedConnection);
    return false;
  }

 private:
  void Correr() {
    if (!tarea_) return;
    parent()->removeEventFilter(this);
    std::exchange(tarea_, nullptr)();
  }
  std::function<void()> tarea_;
};

}  // namespace

AplicacionQt::AplicacionQt(const Opciones& opciones, QObject* parent)
    : QObject(parent),
      opciones_(opciones),
      azar_(opciones.semilla),
      // Voices switched on before the first table is painted open their audio after it.
      voces_([this] {
        auto voz = std::make_unique<VozSdl>("es", !sonidoEmpezado_);
        vozAplazada_ = sonidoEmpezado_ ? nullptr : voz.get();
        return voz;
      }),
      ajustes_(opciones.carpetaDada),
      partidas_(PartidasDe(opciones)),
      sesion_(modulo_, servicios_, azar_, opciones.carpetas, partidas_.get()) {
  // Every window of the game carries the program's own icon.
  if (qApp != nullptr) QApplication::setWindowIcon(IconoPrograma());
  // The command line's levels, else the window's settings.
  niveles_ = Niveles::DeMesa(opciones.nivelCompanero.value_or(ajustes_.NivelCompanero()),
                             opciones.nivelContrarios.value_or(ajustes_.NivelContrarios()));
  sesion_.alAbrirMesa = [this](Form1& f) { SentarEnMesa(f); };
}

void AplicacionQt::SentarEnMesa(Form1& f) {
  if (elegidos_) niveles_ = *std::exchange(elegidos_, std::nullopt);
  SentarNiveles(f, niveles_);
}

void AplicacionQt::NivelesAlEmpezarMano(int codigo) {
  Form1* f = sesion_.Mesa();
  if (!elegidos_ || !f || (f->mesa().Estado != Paso::NuevaMano && codigo != Tecla::Q)) return;
  SentarEnMesa(*f);
}

void AplicacionQt::MenuNiveles(VentanaMesa& v) {
  // Before Salir, in the Partida menu.
  QAction* salir = v.findChild<QAction*>(QStringLiteral("AccionSalir"));
  QMenu* partida = nullptr;
  for (QMenu* m : v.findChildren<QMenu*>())
    if (salir && m->actions().contains(salir)) partida = m;
  if (!partida) return;
  struct Menu {
    const char* titulo;
    const char* nombre;
    int asiento;  // 3 the partner, 2 (and 4) the opponents
  };
  for (const Menu& m : {Menu{"Nivel del &compañero", "Companero", 3},
                        Menu{"Nivel de los c&ontrarios", "Contrarios", 2}}) {
    QMenu* sub = new QMenu(QString::fromUtf8(m.titulo), partida);
    auto* grupo = new QActionGroup(sub);
    const Nivel ahora = niveles_.asiento[m.asiento];
    for (Nivel n : {Nivel::Taberna, Nivel::Fuerte}) {
      QAction* a = sub->addAction(n == Nivel::Taberna ? QString::fromUtf8("De la &taberna")
                                                      : QStringLiteral("&Fuerte"));
      a->setObjectName(
          QStringLiteral("Accion") + QString::fromLatin1(m.nombre) +
          (n == Nivel::Taberna ? QStringLiteral("Taberna") : QStringLiteral("Fuerte")));
      a->setCheckable(true);
      a->setChecked(n == ahora);
      grupo->addAction(a);
      const int asiento = m.asiento;
      connect(a, &QAction::triggered, this, [this, n, asiento] {
        Niveles nuevos = elegidos_.value_or(niveles_);
        if (asiento == 3) {
          nuevos.asiento[3] = n;
          ajustes_.GuardarNivelCompanero(n);
        } else {
          nuevos.asiento[2] = nuevos.asiento[4] = n;
          ajustes_.GuardarNivelContrarios(n);
        }
        ajustes_.Sincronizar();
        elegidos_ = nuevos;
      });
    }
    partida->insertMenu(salir, sub);
  }
  partida->insertSeparator(salir);
}

void AplicacionQt::MenuConsejo(VentanaMesa& v) {
  // First in the Ayuda menu.
  QAction* teclas = v.findChild<QAction*>(QStringLiteral("AccionTeclas"));
  QMenu* ayuda = nullptr;
  for (QMenu* m : v.findChildren<QMenu*>())
    if (teclas && m->actions().contains(teclas)) ayuda = m;
  if (!ayuda) return;
  auto* a = new QAction(QString::fromUtf8("¿&Qué haría usted?"), ayuda);
  a->setObjectName(QStringLiteral("AccionConsejo"));
  a->setShortcut(QKeySequence(Qt::Key_F2));
  a->setShortcutContext(Qt::WindowShortcut);
  connect(a, &QAction::triggered, this, [this] { DarConsejo(); });
  ayuda->insertAction(teclas, a);
  ayuda->insertSeparator(teclas);
}

void AplicacionQt::DarConsejo() {
  Form1* f = sesion_.Mesa();
  if (!f || aconsejando_) return;
  // The decision the player is being asked now (in the bar), else the one the next step will
  // ask.
  const auto* consejero =
      dynamic_cast<const AsientoConsejero*>(f->contexto().asientos[AsientoPropio]);
  std::optional<Consejo> c = consejero ? consejero->Ahora() : std::nullopt;
  if (!c) c = ConsejoEnEspera(*f);
  aconsejando_ = true;
  servicios_.Informacion(c ? c->frase : "Ahora no le toca decidir nada.", "¿Qué haría usted?");
  aconsejando_ = false;
}

AplicacionQt::~AplicacionQt() {
  servicios_.FijarVentana(nullptr);
  // The windows go before what they show; the table, which stops listening to the player
  // when destroyed, before the player.
  mesa_.ventana.reset();
  sesion_.CerrarMesa();
  mesa_.mp1.reset();
  inicio_.ventana.reset();
  inicio_.logica.reset();
}

bool AplicacionQt::Empezar() {
  if (auto p = sesion_.Reanudable()) {
    AbrirMesa(&*p);
    return true;
  }
  return AbrirInicio();
}

void AplicacionQt::CerrarInicio() {
  if (!inicio_.ventana) return;
  inicio_.ventana->hide();
  // Its OK handler is still on the stack: the window and its logic go a moment later.
  auto viejo = std::make_shared<Inicio_>(std::exchange(inicio_, {}));
  QMetaObject::invokeMethod(
      this, [viejo] { viejo->ventana.reset(); }, Qt::QueuedConnection);
}

bool AplicacionQt::AbrirInicio() {
  servicios_.FijarVentana(nullptr);
  std::unique_ptr<DlgInicio> logica = sesion_.NuevoInicio();
  if (!logica) return false;
  auto ventana = std::make_unique<VentanaInicio>(*logica);
  connect(ventana.get(), &VentanaInicio::Aceptado, this, [this] { AbrirMesa(); });
  connect(ventana.get(), &VentanaInicio::Salir, this, &AplicacionQt::Terminar);
  servicios_.FijarVentana(ventana.get());
  inicio_.logica = std::move(logica);
  inicio_.ventana = std::move(ventana);
  inicio_.ventana->show();
  inicio_.ventana->raise();
  inicio_.ventana->activateWindow();
  return true;
}

void AplicacionQt::AbrirMesa(const PartidaGuardada* reanudar) {
  // The audio waits for the table to be on the screen (see below): the sounds the table asks
  // for meanwhile, the shuffle and the deal, start as soon as it is there.
  auto mp1 = std::make_unique<ReproductorSdl>(
      [](std::function<void()> tarea) {
        QMetaObject::invokeMethod(qApp, std::move(tarea), Qt::QueuedConnection);
      },
      true);
  ReproductorSdl* sonido = mp1.get();
  Form1* f = &sesion_.NuevaMesa(*mp1, voces_);
  auto ventana = std::make_unique<VentanaMesa>(*f, [this](Salida s) { AlSalirMesa(s); });
  VentanaMesa* v = ventana.get();
  // The player decides in the window's bar: the protocol and the terminal keep the boxes.
  auto asiento = std::make_unique<AsientoVentana>(*v, servicios_);
  AsientoVentana* jugador = asiento.get();
  jugador->FijarDeclararPorMi(ajustes_.DeclararPorMi());
  // Through a seat that can tell what the strong level would do in the player's place.
  f->Sentar(AsientoPropio,
            std::make_unique<AsientoConsejero>(std::move(asiento), AjustesConsejo(niveles_)));
  // Every key goes to the table through the session, which saves the match after it.
  v->FijarTeclas([this](int& codigo, int mayus) {
    NivelesAlEmpezarMano(codigo);
    return sesion_.Pulsar(codigo, mayus);
  });
  MenuNiveles(*v);
  MenuConsejo(*v);
  servicios_.FijarVentana(v, [v] { v->Refrescar(); });
  servicios_.FijarMesa([f] { return QString::fromStdString(TextoApuesta(*f)); },
                       [v] { return v->ZonaCajas(); }, [v] { v->AbrirHistorial(); });
  servicios_.FijarConsejo([this] { DarConsejo(); });
  v->FijarZoom(ajustes_.Zoom());
  v->FijarGeometria(ajustes_.Geometria());
  v->AccionVoces()->setChecked(ajustes_.Voces());
  voces_.Activar(ajustes_.Voces());
  v->FijarVelocidad(static_cast<Velocidad>(ajustes_.Velocidad()));
  v->FijarAvance(ajustes_.Avance());
  v->AccionDeclarar()->setChecked(jugador->DeclararPorMi());
  // The señas: as the window was left, unless the command line says otherwise for this run.
  v->FijarSenas(opciones_.senas.value_or(ajustes_.Senas()));
  jugador->FijarSenasPorMi(ajustes_.SenasPorMi());
  v->AccionSenasPorMi()->setChecked(jugador->SenasPorMi());
  connect(v, &VentanaMesa::ZoomCambiado, this, [this](int zoom) {
    ajustes_.GuardarZoom(zoom);
    ajustes_.Sincronizar();
  });
  connect(v, &VentanaMesa::AvanceCambiado, this, [this](bool avance) {
    ajustes_.GuardarAvance(avance);
    ajustes_.Sincronizar();
  });
  connect(v, &VentanaMesa::VelocidadCambiada, this, [this](Velocidad velocidad) {
    ajustes_.GuardarVelocidad(static_cast<int>(velocidad));
    ajustes_.Sincronizar();
  });
  connect(v->AccionDeclarar(), &QAction::toggled, this, [this, jugador](bool si) {
    jugador->FijarDeclararPorMi(si);
    ajustes_.GuardarDeclararPorMi(si);
    ajustes_.Sincronizar();
  });
  connect(v, &VentanaMesa::SenasCambiadas, this, [this](bool si) {
    ajustes_.GuardarSenas(si);
    ajustes_.Sincronizar();
    // The player's choice stands from now on, over the command line's, at the next tables too.
    opciones_.senas.reset();
  });
  connect(v->AccionSenasPorMi(), &QAction::toggled, this, [this, jugador](bool si) {
    jugador->FijarSenasPorMi(si);
    ajustes_.GuardarSenasPorMi(si);
    ajustes_.Sincronizar();
  });
  // A new match is chosen in the start dialog; the match left keeps its save until then.
  connect(v, &VentanaMesa::NuevaPartida, this, [this] { AlSalirMesa(Salida::CambiarJugadores); });
  connect(v->AccionVoces(), &QAction::toggled, this, [this](bool voces) {
    voces_.Activar(voces);
    ajustes_.GuardarVoces(voces);
    ajustes_.Sincronizar();
  });
  mesa_.mp1 = std::move(mp1);
  mesa_.ventana = std::move(ventana);
  sesion_.CargarMesa(reanudar);
  v->Refrescar();
  v->show();
  v->raise();
  v->activateWindow();
  v->Text1()->setFocus(Qt::OtherFocusReason);
  CerrarInicio();
  // The table first, then the sound: once the table is painted, the audio device opens and the
  // table's four sounds are read and decoded (once, not in the middle of a hand) on the
  // player's own thread, and the voices open theirs.
  std::vector<std::string> sonidos;
  for (const char* s :
       {"Son_BarajaCartas.mp3", "Son_ReparteCartas.mp3", "Son_DaUnaCarta.wav", "Son_aplauso.wav"})
    sonidos.push_back(RutaEn(opciones_.carpetas.sonidos, s));
  new TrasPintar(v, [this, sonido, sonidos = std::move(sonidos)] {
    sonido->Empezar(sonidos);
    sonidoEmpezado_ = true;
    if (VozSdl* voz = std::exchange(vozAplazada_, nullptr)) voz->Empezar();
  });
}

void AplicacionQt::AlSalirMesa(Salida salida) {
  if (salida == Salida::Terminar) {
    Terminar();
    return;
  }
  if (salida != Salida::CambiarJugadores || !mesa_.ventana) return;
  // The table closes; it is destroyed, and the new start dialog opens, once the key handler
  // that got here has returned.
  servicios_.FijarVentana(nullptr);
  GuardarMesa();
  mesa_.ventana->hide();
  auto vieja = std::make_shared<Mesa_>(std::exchange(mesa_, {}));
  QMetaObject::invokeMethod(
      this,
      [this, vieja] {
        vieja->ventana.reset();
        sesion_.CerrarMesa();
        vieja->mp1.reset();
        if (!terminada_ && !AbrirInicio()) Terminar();
      },
      Qt::QueuedConnection);
}

void AplicacionQt::Terminar() {
  if (terminada_) return;
  terminada_ = true;
  servicios_.FijarVentana(nullptr);
  GuardarMesa();
  if (mesa_.ventana) mesa_.ventana->hide();
  if (inicio_.ventana) inicio_.ventana->hide();
  if (servicios_.Dialogo()) servicios_.Dialogo()->hide();
  emit Fin(0);
}

void AplicacionQt::GuardarMesa() {
  if (!mesa_.ventana || !mesa_.ventana->isVisible()) return;
  ajustes_.GuardarGeometria(mesa_.ventana->saveGeometry());
  ajustes_.Sincronizar();
}

int EjecutarVentanas(int argc, char** argv, const Opciones& opciones) {
  QApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("mus"));
  // The desktop's menu entry, so that the window gets its icon and name in the task bar.
  app.setDesktopFileName(QStringLiteral(MUS_ID));
  app.setOrganizationName(QStringLiteral("mus"));
  app.setApplicationVersion(QStringLiteral(MUS_VERSION));
  // Qt's own words (the text boxes' context menu) in Spanish, when the translation is there.
  QTranslator qtEnEspanol;
  if (qtEnEspanol.load(QStringLiteral("qtbase_es"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    app.installTranslator(&qtEnEspanol);
  // The program ends when the game says so, not when a window hides to make way for another.
  app.setQuitOnLastWindowClosed(false);
  // The table's close button while a box waits brings the box to the front.
  CierreConCaja cierre;
  cierre.Instalar();
  AplicacionQt aplicacion(opciones);
  QObject::connect(&aplicacion, &AplicacionQt::Fin, &app,
                   [](int codigo) { QCoreApplication::exit(codigo); });
  if (!aplicacion.Empezar()) return 0;
  return app.exec();
}

}  // namespace mus
