// The table's window against a bare one, for scripts/medir-mesa:
//   mesa_ventana desnuda     a window of three text panes, shown and painted, then ends
//   mesa_ventana mesa        the table's window after the load, shown and painted, then ends
//   mesa_ventana repintado N N presses of Q (a new hand: new cards) on Text1, each handled and
//                            the whole window painted at once; prints the median, the 95th
//                            percentile and the longest, for the press and for repainting the
//                            table alone
//   mesa_ventana guardado N DIR [PAUSA]  2N presses of Q, every other one with the match saved
//                            into DIR at its key wait as the windowed game saves it, PAUSA ms
//                            (30 unless given) of the event loop between presses, as a quick
//                            player leaves; prints the press and its paint with and without
//                            the save, and the handing over of the state alone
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
#include <vector>

#include "partida/Form1.h"
#include "partida/Reanudacion.h"
#include "ui/autojuego/Autojuego.h"
#include "ui/qt/Tapete.h"
#include "ui/qt/VentanaMesa.h"

namespace {

// Shows the window and returns once it is on the screen and painted.
void Mostrar(QWidget& w) {
  w.show();
  while (w.windowHandle() == nullptr || !w.windowHandle()->isExposed())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  w.repaint();
  QCoreApplication::processEvents();
}

double Percentil(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * (v.size() - 1))];
}

void Escribir(const char* que, const std::vector<double>& v) {
  std::printf("%-34s mediana %.3f ms, p95 %.3f ms, maximo %.3f ms\n", que, Percentil(v, 0.5),
              Percentil(v, 0.95), Percentil(v, 1.0));
}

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
  Escribir("tecla Q y ventana, sin guardar:", sin);
  Escribir("tecla Q y ventana, guardando:", con);
  Escribir("solo la entrega de la partida:", toma);
  std::printf("guardando / sin guardar: mediana %.2f, p95 %.2f\n",
              Percentil(con, 0.5) / Percentil(sin, 0.5),
              Percentil(con, 0.95) / Percentil(sin, 0.95));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const char* modo = argc > 1 ? argv[1] : "mesa";
  if (std::strcmp(modo, "desnuda") == 0) {
    QWidget w;
    auto* capa = new QVBoxLayout(&w);
    capa->addWidget(new QPlainTextEdit(&w), 1);
    capa->addWidget(new QPlainTextEdit(&w), 1);
    capa->addWidget(new QLineEdit(&w), 0);
    w.resize(900, 760);
    Mostrar(w);
    return 0;
  }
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
  mus::ReproductorMudo mp;
  mus::Azar azar(1);
  mus::Form1 mesa(modulo, ui, mp, azar, MUS_DATA_DIR);
  mesa.Form_Load();
  mus::VentanaMesa ventana(mesa, [](mus::Salida) {});
  ventana.FijarAvance(false);  // only the presses measured move the table
  ventana.Refrescar();
  Mostrar(ventana);
  if (std::strcmp(modo, "guardado") == 0 && argc > 3)
    return Guardado(ventana, mesa, modulo, azar, argv, argc);
  if (std::strcmp(modo, "repintado") != 0) return 0;

  const int veces = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
  std::vector<double> pulsacion, pintura;
  QElapsedTimer reloj;
  for (int i = 0; i < veces; ++i) {
    QKeyEvent q(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    reloj.start();
    QApplication::sendEvent(ventana.Text1(), &q);
    ventana.repaint();
    pulsacion.push_back(reloj.nsecsElapsed() / 1e6);
    reloj.start();
    ventana.tapete()->repaint();
    pintura.push_back(reloj.nsecsElapsed() / 1e6);
    QCoreApplication::processEvents();
  }
  std::printf("tecla Q (mano nueva) y ventana:   mediana %.2f ms, p95 %.2f ms, maximo %.2f ms\n",
              Percentil(pulsacion, 0.5), Percentil(pulsacion, 0.95), Percentil(pulsacion, 1.0));
  std::printf("solo el repintado de la mesa:    mediana %.2f ms, p95 %.2f ms, maximo %.2f ms\n",
              Percentil(pintura, 0.5), Percentil(pintura, 0.95), Percentil(pintura, 1.0));
  return 0;
}
