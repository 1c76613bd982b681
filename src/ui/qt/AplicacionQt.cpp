#include "ui/qt/AplicacionQt.h"

#include <QAction>
#include <QApplication>
#include <QLibraryInfo>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTranslator>

#include "characters/DlgInicio.h"
#include "comun/Texto.h"
#include "sound/ReproductorSdl.h"
#include "sound/VozSdl.h"
#include "ui/qt/DialogoApuesta.h"
#include "ui/qt/GuardaCajas.h"
#include "ui/qt/LecturaMesa.h"
#include "ui/qt/VentanaInicio.h"
#include "ui/qt/VentanaMesa.h"

namespace mus {

namespace {
std::unique_ptr<Partidas> PartidasDe(const Opciones& o) {
  if (o.partidas.empty()) return std::make_unique<PartidasMudas>();
  return std::make_unique<PartidasArchivo>(o.partidas);
}
}  // namespace

AplicacionQt::AplicacionQt(const Opciones& opciones, QObject* parent)
    : QObject(parent),
      opciones_(opciones),
      azar_(opciones.semilla),
      voces_([] { return std::make_unique<VozSdl>(); }),
      ajustes_(opciones.carpetaDada),
      partidas_(PartidasDe(opciones)),
      guarda_(*partidas_, servicios_) {}

AplicacionQt::~AplicacionQt() {
  servicios_.FijarVentana(nullptr);
  // The windows go before what they show; the table, which stops listening to the player
  // when destroyed, before the player.
  mesa_.ventana.reset();
  mesa_.form.reset();
  mesa_.mp1.reset();
  inicio_.ventana.reset();
  inicio_.logica.reset();
}

bool AplicacionQt::Empezar() {
  if (auto p = OfrecerPartida(*partidas_, servicios_, modulo_, opciones_.carpetas.personajes)) {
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
  auto logica = std::make_unique<DlgInicio>(modulo_, servicios_, azar_, opciones_.carpetas);
  if (!logica->Cargar()) return false;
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
  auto mp1 = std::make_unique<ReproductorSdl>([](std::function<void()> tarea) {
    QMetaObject::invokeMethod(qApp, std::move(tarea), Qt::QueuedConnection);
  });
  // The table's four sounds are read once, as it opens, not in the middle of a hand.
  for (const char* sonido :
       {"Son_BarajaCartas.mp3", "Son_ReparteCartas.mp3", "Son_DaUnaCarta.wav", "Son_aplauso.wav"})
    mp1->Precargar(RutaEn(opciones_.carpetas.sonidos, sonido));
  auto form = std::make_unique<Form1>(modulo_, servicios_, *mp1, azar_, opciones_.carpetas, voces_);
  auto ventana = std::make_unique<VentanaMesa>(*form, [this](Salida s) { AlSalirMesa(s); });
  VentanaMesa* v = ventana.get();
  Form1* f = form.get();
  servicios_.FijarVentana(v, [v] { v->Refrescar(); });
  servicios_.FijarMesa([f] { return QString::fromStdString(TextoApuesta(*f)); },
                       [v] { return v->ZonaLibre(); }, [v] { v->AbrirHistorial(); });
  v->FijarZoom(ajustes_.Zoom());
  v->FijarGeometria(ajustes_.Geometria());
  v->AccionVoces()->setChecked(ajustes_.Voces());
  voces_.Activar(ajustes_.Voces());
  connect(v, &VentanaMesa::ZoomCambiado, this, [this](int zoom) {
    ajustes_.GuardarZoom(zoom);
    ajustes_.Sincronizar();
  });
  connect(v->AccionVoces(), &QAction::toggled, this, [this](bool voces) {
    voces_.Activar(voces);
    ajustes_.GuardarVoces(voces);
    ajustes_.Sincronizar();
  });
  // The match is saved whenever the table waits for a key; a match that ends keeps no save.
  connect(v, &VentanaMesa::EsperaTecla, this,
          [this, f] { guarda_.Guardar(f->mesa(), modulo_, azar_); });
  connect(v, &VentanaMesa::PartidaTerminada, this, [this] { guarda_.Terminada(); });
  mesa_.mp1 = std::move(mp1);
  mesa_.form = std::move(form);
  mesa_.ventana = std::move(ventana);
  if (reanudar)
    Reanudar(*reanudar, f->mesa(), modulo_, azar_);
  else
    f->Form_Load();
  guarda_.Guardar(f->mesa(), modulo_, azar_);
  v->Refrescar();
  v->show();
  v->raise();
  v->activateWindow();
  v->Text1()->setFocus(Qt::OtherFocusReason);
  CerrarInicio();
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
        vieja->form.reset();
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
