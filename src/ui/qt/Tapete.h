#pragma once
// The card table as a player sees it: the four seats with their cards, the mano, the seat
// whose turn it is, the two pairs, and the score beside it.
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>
#include <array>
#include <utility>
#include <vector>

namespace mus {

class Form1;

// What the table shows, taken from the game's state. Seats count from 1; pair 1 is seats 1
// and 3 (the player's), pair 0 seats 2 and 4.
struct VistaMesa {
  std::array<QString, 5> nombres;                   // [seat], as the table names them
  std::array<std::array<int, 4>, 5> cartas{};       // [seat][place], 1..40, 0 an empty place
  bool todasBocaArriba = false;                     // seat 1's cards are always face up
  int mano = 0;                                     // the seat that is mano, 0 before any hand
  int habla = 0;                                    // the seat speaking or deciding, 0 none
  std::array<int, 2> piedras{}, juegos{}, vacas{};  // [pair]
  int piedrasJuego = 0, juegosVaca = 0, vacasPartida = 0;
  bool operator==(const VistaMesa&) const = default;
};

// The view of the table as it stands.
VistaMesa VistaDe(const Form1& form);

// The score panel's lines for a pair (1 the player's, 0 the opponents'): the two names,
// then its stones, games and cows out of what wins a game, a cow and the match.
std::array<QString, 5> LineasTanteo(const VistaMesa& vista, int pareja);

// Draws a VistaMesa; grows and shrinks with the window, its labels in the widget's font.
class Tapete : public QWidget {
  Q_OBJECT
 public:
  explicit Tapete(QWidget* parent = nullptr);

  void Mostrar(const VistaMesa& vista);
  const VistaMesa& Vista() const { return vista_; }

  // Where things are drawn at the current size, for the tests and the benchmark.
  QRect ZonaCarta(int seat, int lugar) const;             // lugar 0..3
  QRect ZonaAsiento(int seat) const;                      // the seat's name and cards
  QRect ZonaMarcaMano(int seat) const;                    // the "mano" mark beside the seat's name
  QRect ZonaTanteo() const;                               // the score panel
  QRect TanteoOcupado() const { return tanteoOcupado_; }  // what its last painting took

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  struct Disposicion {
    QRect mesa, tanteo;
    std::array<QRect, 5> asiento, etiqueta, pastilla, marca;
    std::array<std::array<QRect, 4>, 5> carta;
    std::array<QString, 5> texto;  // each seat's label
  };
  Disposicion Calcular() const;
  QString TextoEtiqueta(int seat) const;
  const QPixmap& Imagen(int carta, QSize tam) const;  // carta 0: the back
  void DibujarTanteo(class QPainter& p, const QRect& zona);

  VistaMesa vista_;
  QRect tanteoOcupado_;
  struct Clave {
    int carta, ancho, alto;
    qreal densidad;
    bool operator==(const Clave&) const = default;
  };
  mutable std::vector<std::pair<Clave, QPixmap>> imagenes_;
};

}  // namespace mus
