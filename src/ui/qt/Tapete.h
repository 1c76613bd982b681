#pragma once
// The card table as a player sees it: the four seats with their cards and what each said,
// the mano and the postre, the lance on the table with its stake and the lances played, the
// two pairs, and the score beside it.
#include <QRect>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "ui/qt/LecturaMesa.h"
#include "ui/qt/Naipes.h"

namespace mus {

class Form1;

// What the table shows, taken from the game's state. Seats count from 1; pair 1 is seats 1
// and 3 (the player's), pair 0 seats 2 and 4.
struct VistaMesa {
  std::array<QString, 5> nombres;                   // [seat], as the table names them
  std::array<std::array<int, 4>, 5> cartas{};       // [seat][place], 1..40, 0 an empty place
  bool todasBocaArriba = false;                     // seat 1's cards are always face up
  int mano = 0;                                     // the seat that is mano, 0 before any hand
  int postre = 0;                                   // the seat that is postre
  int habla = 0;                                    // the seat speaking or deciding, 0 none
  std::array<int, 2> piedras{}, juegos{}, vacas{};  // [pair]
  int piedrasJuego = 0, juegosVaca = 0, vacasPartida = 0;
  QString lance;                   // the lance on the table ("Grande", "Recuento")
  QString apuesta;                 // the bet standing in it, in words; empty when none
  QStringList resultados;          // the lances already played and what each gave
  std::array<QString, 5> dicho;    // [seat] its last call in this lance
  bool descartando = false;        // seat 1's cards are clicked to mark them
  std::array<bool, 4> marcadas{};  // [place] seat 1's cards marked to change
  bool operator==(const VistaMesa&) const = default;
};

// The view of the table as it stands; `decidiendo` is the lance the player is being asked
// about (-1 the mus), `contando` while the count runs.
VistaMesa VistaDe(const Form1& form, int decidiendo = kNadaPendiente, bool contando = false);

// The score panel's lines for a pair (1 the player's, 0 the opponents'): the two names,
// then its stones ("Juego ganado" past a game's), games and cows out of what wins a game, a
// cow and the match.
std::array<QString, 5> LineasTanteo(const VistaMesa& vista, int pareja);

// Draws a VistaMesa; grows and shrinks with the window, its labels in the widget's font.
class Tapete : public QWidget {
  Q_OBJECT
 public:
  explicit Tapete(QWidget* parent = nullptr);

  void Mostrar(const VistaMesa& vista);
  const VistaMesa& Vista() const { return vista_; }

  // Where things are drawn at the current size, for the tests and the benchmark.
  QRect ZonaCarta(int seat, int lugar) const;  // lugar 0..3, as drawn (a marked card lifted)
  QRect ZonaAsiento(int seat) const;           // the seat's name and cards
  QRect ZonaMarcaMano(int seat) const;         // the "mano" mark beside the seat's name
  QRect ZonaDicho(int seat) const;             // the bubble of its last call
  QRect ZonaLance() const;                     // the lance on the table and its stake
  QRect ZonaResultados() const;                // the lances played
  QRect ZonaTanteo() const;                    // the score panel
  QRect ZonaPano() const;                      // the felt in its rim
  QRect TanteoOcupado() const { return tanteoOcupado_; }  // what its last painting took

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 signals:
  // A click on the player's card at place `lugar` (0..3) while it discards.
  void CartaPulsada(int lugar);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void changeEvent(QEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  struct Disposicion {
    QRect mesa, tanteo, centro, resultados;
    std::array<QRect, 5> asiento, etiqueta, pastilla, marca, dicho;
    std::array<std::array<QRect, 4>, 5> carta;
    std::array<QString, 5> texto;  // each seat's label
  };
  Disposicion Calcular(const VistaMesa& vista) const;
  const Disposicion& Actual() const;  // for vista_ at the current size and letter
  QString TextoEtiqueta(const VistaMesa& vista, int seat) const;
  // What a painting of these parts covers: a seat's name, call and cards; the lance and its
  // stake.
  QRect ZonaPintadaAsiento(const Disposicion& d, int seat) const;
  QRect ZonaPintadaCentro(const Disposicion& d) const;
  // The parts of the picture that change from one view to the other; the whole picture when
  // something changes that is not told apart here.
  QRegion Cambios(const VistaMesa& antes, const Disposicion& da, const VistaMesa& ahora,
                  const Disposicion& db) const;
  // The felt over `sucia`, but where `tapado` (the cards that hide it) will be drawn.
  void DibujarPano(class QPainter& p, const Disposicion& d, const QRegion& sucia,
                   const QRegion& tapado);
  void DibujarCartas(class QPainter& p, const Disposicion& d, int seat);
  void DibujarTanteo(class QPainter& p, const QRect& zona);
  void DibujarCentro(class QPainter& p, const Disposicion& d);

  VistaMesa vista_;
  QRect tanteoOcupado_;
  mutable std::optional<Disposicion> disposicion_;  // Actual(), until the view, size or letter
                                                    // change
  CacheNaipes naipes_;
  // While the window is being resized the cards are the images already drawn, scaled; once
  // it stops they are drawn sharp at their new size.
  bool redimensionando_ = false;
  QTimer quieto_;
  QSize ventana_;  // the window's size at the table's last resize
};

}  // namespace mus
