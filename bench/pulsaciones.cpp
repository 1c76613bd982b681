// Key presses a player makes in a hand, before and after the window plays for the player:
//   pulsaciones [manos] [semilla]
// Both play the same hands (same seed; the player's decisions from a generator of their own,
// so the table draws the same) for two players: one who decides by the tavern's rules, and
// one who does the least (cuts the mus, passes and refuses every bet). They count, hand by
// hand, every key press or click the player makes:
//  - before: the window as it was, one Enter for every step and one press for every box: the
//    mus question, the discard box (each digit typed and Enter), the betting dialog, the
//    amount of an envido más (Enter when it is the 2 offered, else its digits and Enter), the
//    pares and juego questions, each information box. Counted on the table itself, box by
//    box, as the window showed them.
//  - after: the table's window itself, offscreen, with "Avance automático" (at once, not at a
//    reading pace) and "Declarar por mí": the presses this program sends to it, one a key or
//    click: the mus (m or c), each card marked (1-4) and Enter, a bet (p, e, q, o, m for an
//    envido más of 2, else its digits and Enter), Enter at the end of each hand, and each box.
// A hand's presses are those made while its calls are on the table: the Enter that deals the
// next hand counts for the hand that ends. Prints the median, the 90th percentile and the
// most, before and after.
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "lances/AsientoMaquina.h"
#include "mesa/Vista.h"
#include "partida/Form1.h"
#include "puertos/Dialog.h"
#include "ui/autojuego/Autojuego.h"
#include "ui/qt/AsientoVentana.h"
#include "ui/qt/BarraDecision.h"
#include "ui/qt/ServiciosQt.h"
#include "ui/qt/VentanaMesa.h"

namespace mus {
namespace {

void Elegir(Modulo& m) {
  m.NombreJugador = m.Jugadores[0].Nombre = "Jugador 1";
  m.EstiloDirecto = m.UsarNombres = m.UsarExpresiones = true;
  m.Personaje = {0, 0, 4, 3, 5};
}

int Cifras(int n) { return static_cast<int>(std::to_string(n).size()); }

// How the player decides: by the tavern's rules (from a generator of its own), or the least a
// player can do ("corta": cut the mus when asked, pass and refuse every bet).
class Politica final : public Asiento {
 public:
  Politica(Azar& azar, bool corta) : reglas_(azar), corta_(corta) {}
  bool Mus(const Vista& v) override { return corta_ ? false : reglas_.Mus(v); }
  Descarte Descartar(const Vista& v) override { return reglas_.Descartar(v); }
  Jugada Abrir(const Vista& v) override { return corta_ ? Jugada{} : reglas_.Abrir(v); }
  Jugada Responder(const Vista& v) override { return corta_ ? Jugada{} : reglas_.Responder(v); }
  bool Declarar(const Vista& v) override { return reglas_.Declarar(v); }

 private:
  AsientoMaquina reglas_;
  bool corta_;
};

// The presses of each hand, told apart by the table's record of calls: a new hand clears it.
class Cuenta {
 public:
  explicit Cuenta(const Mesa& mesa) : mesa_(mesa) {}
  void Sumar(int n) {
    Mirar();
    if (!manos_.empty()) manos_.back() += n;
  }
  void Mirar() {
    const size_t n = mesa_.Registro.sucesos.size();
    if (manos_.empty() || n < vistas_) manos_.push_back(0);
    vistas_ = n;
  }
  size_t Manos() const { return manos_.size(); }
  std::vector<int> Primeras(size_t n) const {
    return {manos_.begin(), manos_.begin() + static_cast<long>(std::min(n, manos_.size()))};
  }

 private:
  const Mesa& mesa_;
  size_t vistas_ = 0;
  std::vector<int> manos_;
};

// The boxes of the table as the old window showed them, each one press; the player goes on
// with the match at its end, with the same players.
class ServiciosContados final : public Servicios {
 public:
  Cuenta* cuenta = nullptr;
  void Informacion(const std::string&, const std::string&) override { cuenta->Sumar(1); }
  bool Pregunta(const std::string& texto, const std::string&, Icono, bool) override {
    cuenta->Sumar(1);
    return texto != "¿Desea cambiar de jugadores?";
  }
  std::string Entrada(const std::string&, const std::string&, const std::string&) override {
    return "";
  }
  int MostrarDialog(const Dialog&) override { return 0; }
};

// The player by the tavern's rules, counting what the old boxes took for each decision.
class JugadorAntiguo final : public Asiento {
 public:
  JugadorAntiguo(Azar& azar, bool corta, Cuenta& cuenta) : reglas_(azar, corta), cuenta_(cuenta) {}
  bool Mus(const Vista& v) override {
    cuenta_.Sumar(1);
    return reglas_.Mus(v);
  }
  Descarte Descartar(const Vista& v) override {
    const Descarte d = reglas_.Descartar(v);
    cuenta_.Sumar(d.nTiradas + 1);
    return d;
  }
  Jugada Abrir(const Vista& v) override { return Apuesta(reglas_.Abrir(v)); }
  Jugada Responder(const Vista& v) override { return Apuesta(reglas_.Responder(v)); }
  bool Declarar(const Vista& v) override {
    cuenta_.Sumar(1);
    return reglas_.Declarar(v);
  }

 private:
  Jugada Apuesta(Jugada j) {
    if (j.codigo < 0) j.codigo = Codigo::PasoNoQuiero;  // the dialog has no silence
    cuenta_.Sumar(1);
    if (j.codigo == Codigo::EnvidoMas) cuenta_.Sumar(j.piedras == 2 ? 1 : Cifras(j.piedras) + 1);
    return j;
  }
  Politica reglas_;
  Cuenta& cuenta_;
};

std::vector<int> Antes(size_t manos, uint32_t semilla, bool corta) {
  Modulo modulo;
  Elegir(modulo);
  ServiciosContados ui;
  ReproductorMudo mp;
  Azar azar(semilla), propio(semilla + 1);
  Form1 mesa(modulo, ui, mp, azar, MUS_DATA_DIR);
  Cuenta cuenta(mesa.mesa());
  ui.cuenta = &cuenta;
  JugadorAntiguo jugador(propio, corta, cuenta);
  mesa.Sentar(1, jugador);
  mesa.Form_Load();
  cuenta.Mirar();
  while (cuenta.Manos() <= manos) {
    cuenta.Sumar(1);  // Enter
    int codigo = Tecla::Enter;
    if (mesa.Text1_KeyDown(codigo, 0) != Salida::Sigue) break;
  }
  return cuenta.Primeras(manos);
}

// Sends one key to the window as the player would, and counts it.
void Tecla1(QWidget* w, Qt::Key k, const QString& texto, Cuenta& cuenta) {
  cuenta.Sumar(1);
  QKeyEvent pulsa(QEvent::KeyPress, k, Qt::NoModifier, texto);
  QKeyEvent suelta(QEvent::KeyRelease, k, Qt::NoModifier, texto);
  QApplication::sendEvent(w, &pulsa);
  QApplication::sendEvent(w, &suelta);
}

void Cifras(QWidget* w, int n, Cuenta& cuenta) {
  for (char c : std::to_string(n))
    Tecla1(w, static_cast<Qt::Key>(Qt::Key_0 + (c - '0')), QString(QLatin1Char(c)), cuenta);
  Tecla1(w, Qt::Key_Return, QStringLiteral("\r"), cuenta);
}

std::vector<int> Despues(size_t manos, uint32_t semilla, bool corta) {
  Modulo modulo;
  Elegir(modulo);
  ServiciosQt ui;
  ReproductorMudo mp;
  Azar azar(semilla), propio(semilla + 1);
  Politica reglas(propio, corta);
  Form1 mesa(modulo, ui, mp, azar, MUS_DATA_DIR);
  VentanaMesa ventana(mesa, [](Salida) {});
  AsientoVentana jugador(ventana, ui);
  mesa.Sentar(1, jugador);
  ui.FijarVentana(&ventana, [&] { ventana.Refrescar(); });
  ui.FijarMesa({}, [&] { return ventana.ZonaCajas(); });
  ventana.FijarIntervalo(0);
  ventana.FijarAvance(true);
  Cuenta cuenta(mesa.mesa());
  mesa.Form_Load();
  ventana.Refrescar();
  ventana.show();
  cuenta.Mirar();

  QTimer reloj;
  reloj.setInterval(0);
  QObject::connect(&reloj, &QTimer::timeout, [&] {
    cuenta.Mirar();
    if (cuenta.Manos() > manos) {
      reloj.stop();
      ventana.FijarAvance(false);
      ventana.close();
      QCoreApplication::exit(0);
      return;
    }
    if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      cuenta.Sumar(1);
      QAbstractButton* no = caja->button(QMessageBox::No);
      if (no != nullptr && caja->text() == QString::fromUtf8("¿Desea cambiar de jugadores?"))
        no->click();
      else
        caja->defaultButton()->click();
      return;
    }
    BarraDecision* barra = ventana.Barra();
    const Vista* v = jugador.Pendiente();
    if (barra->Esperando() && v != nullptr) {
      QWidget* w = barra->Boton(0);
      const auto letra = [&](char c) {
        Tecla1(w, static_cast<Qt::Key>(Qt::Key_A + (c - 'a')), QString(QLatin1Char(c)), cuenta);
      };
      switch (barra->modo()) {
        case BarraDecision::Modo::Mus:
          letra(reglas.Mus(*v) ? 'm' : 'c');
          break;
        case BarraDecision::Modo::Descarte: {
          Descarte d = reglas.Descartar(*v);
          if (d.nTiradas == 0) d.tiradas[d.nTiradas++] = 4;  // the window changes one at least
          for (int i = 0; i < d.nTiradas; ++i) {
            const char c = static_cast<char>('0' + d.tiradas[i]);
            Tecla1(w, static_cast<Qt::Key>(Qt::Key_0 + d.tiradas[i]), QString(QLatin1Char(c)),
                   cuenta);
          }
          Tecla1(w, Qt::Key_Return, QStringLiteral("\r"), cuenta);
          break;
        }
        case BarraDecision::Modo::Apuesta: {
          const bool responde = barra->PedidoActual().respondiendo;
          Jugada j = responde ? reglas.Responder(*v) : reglas.Abrir(*v);
          if (j.codigo < 0) j.codigo = Codigo::PasoNoQuiero;
          if (barra->PedidoActual().ordago && j.codigo > 1) j.codigo = 1;
          if (j.codigo == 0) letra('p');
          if (j.codigo == 1) letra(responde ? 'q' : 'e');
          if (j.codigo == 3) letra('o');
          if (j.codigo == 2) {
            if (j.piedras <= 2)
              letra('m');
            else
              Cifras(w, j.piedras, cuenta);
          }
          break;
        }
        case BarraDecision::Modo::Declaracion:
          letra(reglas.Declarar(*v) ? 's' : 'n');
          break;
        default:
          break;
      }
      return;
    }
    // The end of a hand waits for the player's Enter.
    if (!barra->Esperando() && mesa.mesa().Estado == Paso::NuevaMano &&
        QApplication::activeModalWidget() == nullptr)
      Tecla1(ventana.Text1(), Qt::Key_Return, QStringLiteral("\r"), cuenta);
  });
  reloj.start();
  QApplication::exec();
  return cuenta.Primeras(manos);
}

void Informe(const char* que, std::vector<int> v) {
  if (v.empty()) return;
  std::sort(v.begin(), v.end());
  const auto p = [&](double q) { return v[static_cast<size_t>(q * (v.size() - 1))]; };
  std::printf("%s mediana %d, p90 %d, maximo %d (%zu manos)\n", que, p(0.5), p(0.9), v.back(),
              v.size());
}

}  // namespace
}  // namespace mus

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The offscreen platform's notes on every resize are not what is measured.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  QApplication app(argc, argv);
  const size_t manos = argc > 1 ? static_cast<size_t>(std::max(1, std::atoi(argv[1]))) : 100;
  const auto semilla = static_cast<uint32_t>(argc > 2 ? std::atoi(argv[2]) : 1);
  for (bool corta : {false, true}) {
    std::printf("%s\n", corta ? "jugador que corta el mus y pasa todo:"
                              : "jugador con las reglas de la tasca:");
    mus::Informe("  antes (Enter a cada paso, una caja por pregunta): ",
                 mus::Antes(manos, semilla, corta));
    mus::Informe("  despues (avance automatico, declarar por mi):     ",
                 mus::Despues(manos, semilla, corta));
  }
  return 0;
}
