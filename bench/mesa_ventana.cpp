// The table's window against a bare one, for scripts/medir-mesa:
//   mesa_ventana desnuda     a window of three text panes, shown and painted, then ends; with
//                            `memoria` after it, prints its resident memory
//   mesa_ventana mesa        the table's window after the load, shown and painted, then ends
//   mesa_ventana repintado N N presses of Q (a new hand: new cards) on Text1, three ways: each
//                            press followed by the window painting what the press changed, as
//                            its event loop does; each followed by a repaint of the whole
//                            window; and the table alone repainted. Prints the median, the
//                            95th percentile and the longest of each
//   mesa_ventana arrastre N  N steps of a resize drag (the window a few pixels smaller or larger
//                            each step, to and fro), each timed from the new size asked for to
//                            the window painted at it; then the stop, until the cards are drawn
//                            sharp again
//   mesa_ventana memoria     the table's window with the game's sound player, as the program
//                            opens it: how long until the table is painted, resident memory
//                            once it is shown and its sound started, and after 60 hands with
//                            all the hands turned up
//   mesa_ventana guardado N DIR [PAUSA]  2N presses of Q, every other one with the match saved
//                            into DIR at its key wait as the windowed game saves it, PAUSA ms
//                            (30 unless given) of the event loop between presses, as a quick
//                            player leaves; prints the press and its paint with and without
//                            the save, and the handing over of the state alone
// The scale comes from the environment (QT_SCALE_FACTOR). Built twice: as mesa_ventana, and as
// mesa_desnuda with Qt alone (MUS_SOLO_QT), whose bare window carries no library of the game.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#ifndef MUS_SOLO_QT
#include "partida/Form1.h"
#include "partida/Reanudacion.h"
#include "sound/ReproductorSdl.h"
#include "ui/autojuego/Autojuego.h"
#include "ui/qt/Tapete.h"
#include "ui/qt/VentanaMesa.h"
#endif

namespace {

// Shows the window and returns once it is on the screen and painted.
void Mostrar(QWidget& w) {
  w.show();
  while (w.windowHandle() == nullptr || !w.windowHandle()->isExposed())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  w.repaint();
  QCoreApplication::processEvents();
}

// Lets the event loop run for a while: posted tasks, timers, the sound's reports.
void Esperar(int ms) {
  QElapsedTimer reloj;
  reloj.start();
  while (reloj.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The process's resident memory, in kB, as /proc tells it: now, and at its highest.
void Memoria(const char* cuando) {
  std::ifstream estado("/proc/self/status");
  std::string linea;
  long rss = 0, pico = 0, anon = 0, archivos = 0, compartida = 0;
  auto valor = [&](const char* campo, long& v) {
    if (linea.rfind(campo, 0) == 0) v = std::atol(linea.c_str() + std::strlen(campo));
  };
  while (std::getline(estado, linea)) {
    valor("VmRSS:", rss);
    valor("VmHWM:", pico);
    valor("RssAnon:", anon);
    valor("RssFile:", archivos);
    valor("RssShmem:", compartida);
  }
  std::printf(
      "%s: residente %.1f MB (pico %.1f MB; anonima %.1f, bibliotecas y archivos %.1f, "
      "compartida %.1f)\n",
      cuando, rss / 1024.0, pico / 1024.0, anon / 1024.0, archivos / 1024.0, compartida / 1024.0);
}

int Desnuda(bool memoria) {
  QWidget w;
  auto* capa = new QVBoxLayout(&w);
  capa->addWidget(new QPlainTextEdit(&w), 1);
  capa->addWidget(new QPlainTextEdit(&w), 1);
  capa->addWidget(new QLineEdit(&w), 0);
  w.resize(900, 760);
  Mostrar(w);
  if (memoria) {
    Esperar(300);
    Memoria("ventana de tres paneles");
  }
  return 0;
}

#ifndef MUS_SOLO_QT

double Percentil(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * (v.size() - 1))];
}

void Informe(const char* que, const std::vector<double>& ms) {
  std::printf("%s mediana %.2f ms, p95 %.2f ms, maximo %.2f ms\n", que, Percentil(ms, 0.5),
              Percentil(ms, 0.95), Percentil(ms, 1.0));
}

// Counts the table's paintings, to know when a resize has reached the screen.
class Pinturas : public QObject {
 public:
  int veces = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++veces;
    return false;
  }
};

int Arrastre(mus::VentanaMesa& ventana, int pasos) {
  Pinturas pinturas;
  ventana.tapete()->installEventFilter(&pinturas);
  const QSize inicio = ventana.size();
  std::vector<double> paso;
  QElapsedTimer reloj;
  // To and fro: 40 steps smaller by 4 x 3 pixels, 40 steps back.
  for (int i = 0; i < pasos; ++i) {
    const int fase = i % 80, k = fase < 40 ? fase + 1 : 79 - fase;
    const QSize tam = inicio - QSize(4 * k, 3 * k);
    const int antes = pinturas.veces;
    reloj.start();
    ventana.resize(tam);
    while (ventana.size() != tam || pinturas.veces == antes) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 2);
      if (reloj.elapsed() > 2000) break;  // the window manager refused the size
    }
    paso.push_back(reloj.nsecsElapsed() / 1e6);
  }
  // Let go: the event loop runs until the table has painted again after the last step.
  const int antes = pinturas.veces;
  reloj.start();
  while (pinturas.veces == antes && reloj.elapsed() < 2000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 2);
  const double soltar = reloj.nsecsElapsed() / 1e6;
  Informe("un paso del arrastre, pintado:  ", paso);
  if (pinturas.veces == antes)
    std::printf("al soltar, la mesa no se pinta de nuevo\n");
  else
    std::printf("al soltar, la mesa pintada de nuevo tras %.1f ms\n", soltar);
  return 0;
}

int Repintado(mus::VentanaMesa& ventana, int veces) {
  auto q = [&] {
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    QApplication::sendEvent(ventana.Text1(), &e);
  };
  std::vector<double> sola, entera, pintura;
  QElapsedTimer reloj;
  // As a key reaches the screen: handled, then the window paints what it changed and sends
  // it to the screen, in one pass of the event loop.
  for (int i = 0; i < veces; ++i) {
    reloj.start();
    q();
    QCoreApplication::processEvents();
    sola.push_back(reloj.nsecsElapsed() / 1e6);
  }
  for (int i = 0; i < veces; ++i) {
    reloj.start();
    q();
    ventana.repaint();
    entera.push_back(reloj.nsecsElapsed() / 1e6);
    reloj.start();
    ventana.tapete()->repaint();
    pintura.push_back(reloj.nsecsElapsed() / 1e6);
    QCoreApplication::processEvents();
  }
  Informe("tecla Q y lo que la ventana pinta:", sola);
  Informe("tecla Q y la ventana entera:     ", entera);
  Informe("solo el repintado de la mesa:    ", pintura);
  return 0;
}

#endif

#ifndef MUS_SOLO_QT
int Guardado(mus::VentanaMesa& ventana, mus::Form1& mesa, mus::Modulo& modulo, mus::Azar& azar,
             char** argv, int argc) {
  const int veces = std::max(1, std::atoi(argv[2]));
  const int pausa = argc > 4 ? std::atoi(argv[4]) : 30;
  mus::ServiciosMudos ui;
  mus::PartidasArchivo partidas(argv[3]);
  mus::GuardaPartida guarda(partidas, ui);
  bool guardar = false;
  std::vector<double> con, sin, toma;
  QElapsedTimer reloj;
  QObject::connect(&ventana, &mus::VentanaMesa::EsperaTecla, &ventana, [&] {
    if (!guardar) return;
    QElapsedTimer t;
    t.start();
    guarda.Guardar(mesa.mesa(), mesa.reglas(), modulo, azar);
    toma.push_back(t.nsecsElapsed() / 1e6);
  });
  for (int i = 0; i < 2 * veces; ++i) {
    guardar = i % 2 == 1;
    QKeyEvent q(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    reloj.start();
    QApplication::sendEvent(ventana.Text1(), &q);
    ventana.repaint();
    (guardar ? con : sin).push_back(reloj.nsecsElapsed() / 1e6);
    reloj.start();
    while (reloj.elapsed() < pausa) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
  }
  guarda.Esperar();
  Informe("tecla Q y ventana, sin guardar:", sin);
  Informe("tecla Q y ventana, guardando:   ", con);
  Informe("solo la entrega de la partida:", toma);
  std::printf("guardando / sin guardar: mediana %.2f, p95 %.2f\n",
              Percentil(con, 0.5) / Percentil(sin, 0.5),
              Percentil(con, 0.95) / Percentil(sin, 0.95));
  return 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const char* modo = argc > 1 ? argv[1] : "mesa";
  if (std::strcmp(modo, "desnuda") == 0)
    return Desnuda(argc > 2 && std::strcmp(argv[2], "memoria") == 0);
#ifdef MUS_SOLO_QT
  std::fprintf(stderr, "mesa_desnuda: solo la ventana desnuda\n");
  return 2;
#else
  mus::Modulo modulo;
  modulo.NombreJugador = modulo.Jugadores[0].Nombre = "Jugador 1";
  modulo.EstiloDirecto = modulo.UsarNombres = modulo.UsarExpresiones = true;
  modulo.Personaje = {0, 0, 4, 3, 5};
  // Yes to every question: Q, which asks before dealing over a hand in play, deals.
  struct ServiciosSi final : mus::Servicios {
    void Informacion(const std::string&, const std::string&) override {}
    bool Pregunta(const std::string&, const std::string&, mus::Icono, bool) override {
      return true;
    }
    std::string Entrada(const std::string&, const std::string&, const std::string&) override {
      return "";
    }
    int MostrarDialog(const mus::Dialog&) override { return 0; }
  } ui;
  const bool memoria = std::strcmp(modo, "memoria") == 0;
  mus::ReproductorMudo mudo;
  // The game's own player where the memory is measured: its sounds and its codecs count.
  std::unique_ptr<mus::ReproductorSdl> sdl;
  QElapsedTimer desdeElPrincipio;
  desdeElPrincipio.start();
  std::vector<std::string> sonidos;
  for (const char* sonido :
       {"Son_BarajaCartas.mp3", "Son_ReparteCartas.mp3", "Son_DaUnaCarta.wav", "Son_aplauso.wav"})
    sonidos.push_back(std::string(MUS_DATA_DIR) + "/" + sonido);
  if (memoria) {
    // As the program makes it: its audio opens once the table is painted.
    sdl = std::make_unique<mus::ReproductorSdl>(
        [](std::function<void()> tarea) {
          QMetaObject::invokeMethod(qApp, std::move(tarea), Qt::QueuedConnection);
        },
        true);
  }
  mus::Reproductor& mp = memoria ? static_cast<mus::Reproductor&>(*sdl) : mudo;
  mus::Azar azar(1);
  mus::Form1 mesa(modulo, ui, mp, azar, MUS_DATA_DIR);
  mesa.Form_Load();
  mus::VentanaMesa ventana(mesa, [](mus::Salida) {});
  ventana.FijarAvance(false);  // only the presses measured move the table
  ventana.Refrescar();
  Mostrar(ventana);
  const int veces = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
  if (std::strcmp(modo, "repintado") == 0) return Repintado(ventana, veces);
  if (std::strcmp(modo, "arrastre") == 0) return Arrastre(ventana, veces);
  if (std::strcmp(modo, "guardado") == 0 && argc > 3)
    return Guardado(ventana, mesa, modulo, azar, argv, argc);
  if (!memoria) return 0;

  std::printf("mesa pintada a los %.1f ms de crear el reproductor\n",
              desdeElPrincipio.nsecsElapsed() / 1e6);
  sdl->Empezar(sonidos);
  while (!sdl->Preparado()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  std::printf("sonido listo a los %.1f ms\n", desdeElPrincipio.nsecsElapsed() / 1e6);
  Esperar(500);
  Memoria("mesa abierta");
  for (int mano = 0; mano < 60; ++mano) {
    QKeyEvent q(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    QApplication::sendEvent(ventana.Text1(), &q);
    QCoreApplication::processEvents();
    int cero = mus::Tecla::Cero;  // Shift+Ctrl+0: every hand face up
    mesa.Text1_KeyDown(cero, mus::Tecla::Mayusculas | mus::Tecla::Control);
    ventana.Refrescar();
    QCoreApplication::processEvents();
  }
  Esperar(500);
  Memoria("tras 60 manos a la vista");
  return 0;
#endif
}
