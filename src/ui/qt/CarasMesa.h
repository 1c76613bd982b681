#pragma once
// The faces on the felt: a small face for each seat the player looks at, and the señas it
// makes, one after another, as the player saw them.
#include <QElapsedTimer>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <deque>

#include "mesa/Senas.h"
#include "ui/qt/Caras.h"

namespace mus {

class Form1;
class Tapete;

// The face's gesture for a seña.
enum Gesto GestoDe(Sena s);

// A seña the player saw: who made it, which, and the line that tells it.
struct SenaVista {
  int seat = 0;
  Sena sena = Sena::Ciego;
  QString linea;  // "Doña Remedios se muerde el labio: dos reyes"
  bool operator==(const SenaVista&) const = default;
};

// The señas seat 1 saw this hand, in the order they were passed: seat by seat from the mano,
// each seat's in the order of the list of señas (the narration's order).
std::vector<SenaVista> SenasVistasPorElJugador(const Form1& form);

// Where each seat's face goes on the felt, from the places the felt draws its seats: the
// partner's beside its cards, each opponent's under its cards, in the corners the player's
// cards leave free; as high as an opponent's cards, smaller where there is less room. The
// player's own seat has none (nobody at a table sees their own face); an empty rectangle where
// there is no room.
std::array<QRect, 5> ZonasCaras(const Tapete& tapete);

// One seat's face: at rest, or part of the way (`fase` 0 to 1) into a gesture.
class CaraAsiento : public QWidget {
  Q_OBJECT
 public:
  explicit CaraAsiento(int seat, QWidget* parent = nullptr);
  void FijarRasgos(const RasgosCara& rasgos, const QString& nombre);
  void Hacer(enum Gesto gesto, double fase);
  enum Gesto gesto() const { return gesto_; }
  double fase() const { return fase_; }
  int seat() const { return seat_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  int seat_;
  RasgosCara rasgos_;
  enum Gesto gesto_ = Gesto::Neutral;
  double fase_ = 0;
  // The face at rest and the whole gesture, drawn once for their size; the easing in and out
  // is drawn as it goes.
  struct Imagen {
    enum Gesto gesto = Gesto::Neutral;
    QSize tam;
    qreal densidad = 0;
    QPixmap pixmap;
  };
  std::array<Imagen, 2> imagenes_;
};

// The three faces of the felt (seats 2, 3 and 4) over the felt's widget, placed from its seats'
// places whenever it changes size, and the señas they make: each seña the player saw, for
// `Duracion` milliseconds, one after the other.
class CarasMesa : public QObject {
  Q_OBJECT
 public:
  explicit CarasMesa(Tapete* tapete);

  // The characters at the table, as the felt names them.
  void FijarAsientos(const Form1& form);
  // Places the faces where the felt's seats are now.
  void Colocar();

  // Makes these señas, after any still being made.
  void Hacer(const std::vector<SenaVista>& senas);
  // Stops every gesture: the faces rest (a new hand is dealt).
  void Parar();
  bool Gesticulando() const { return actual_.seat != 0 || !cola_.empty(); }
  // How long one seña shows, in milliseconds.
  void FijarDuracion(int ms) { duracion_ = ms; }
  int Duracion() const { return duracion_; }

  CaraAsiento* Cara(int seat) const;                   // nullptr for seat 1
  const SenaVista& Actual() const { return actual_; }  // seat 0: none

 signals:
  // A face begins the gesture of a seña (the line tells it, for a screen reader too).
  void Empieza(const SenaVista& sena);
  // The last seña has been made.
  void Terminado();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void Siguiente();
  void Animar();

  Tapete* tapete_;
  std::array<CaraAsiento*, 5> caras_{};
  std::deque<SenaVista> cola_;
  SenaVista actual_;
  QElapsedTimer reloj_;
  QTimer cuadros_;
  int duracion_ = 1500;
  QString clave_;  // what the faces were last placed for
};

}  // namespace mus
