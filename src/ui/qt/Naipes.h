#pragma once
// The Spanish deck and the score counters, drawn as vector art: sharp at any size and on
// screens of any pixel density.
#include <QImage>
#include <QRectF>
#include <QRegion>
#include <QSize>
#include <vector>

class QPainter;

namespace mus {

// Width over height of a card.
inline constexpr double kProporcionNaipe = 100.0 / 156.0;

// The largest rectangle of a card's proportions centred in `zona`.
QRectF ZonaNaipe(const QRectF& zona);

// Draws card `carta` (1..40, as the table numbers them: oros 1..10, copas 11..20, espadas
// 21..30, bastos 31..40, each from the As to the Rey) face up, or its back for 0, filling
// the card-shaped rectangle centred in `zona`.
void DibujarNaipe(QPainter& p, const QRectF& zona, int carta);
void DibujarReverso(QPainter& p, const QRectF& zona);

// Stones as they are kept at a table: an amarraco (a long counter) for every five and a
// small round counter for each stone left over, in a row from the left of `zona`, at the
// height of `zona`, shrunk to fit its width.
void DibujarTantos(QPainter& p, const QRectF& zona, int piedras);

// One card (or the back for 0) on a transparent image of `tam` logical pixels.
QImage ImagenNaipe(int carta, QSize tam, qreal densidad = 1.0);

// The part of a card drawn in `zona` that hides whatever is under it: all but its edge and its
// rounded corners.
QRegion InteriorNaipe(const QRect& zona);

// The cards a table shows, drawn once as images so that a repaint only copies them. An image is
// a card at one size for one pixel density; what the cache holds is bounded in bytes: past
// `presupuesto`, the images used longest ago go, never those the current painting asked for.
class CacheNaipes {
 public:
  explicit CacheNaipes(qint64 presupuesto) : presupuesto_(presupuesto) {}

  struct Pedido {
    int carta;  // 1..40, 0 the back
    QSize tam;  // logical pixels
  };
  // A painting starts: what it asks for from now on is kept until the next one starts.
  void Empezar() { ++pintura_; }
  // Draws those of `pedidos` not held yet, sharp at their size (several at a time, on threads
  // of their own).
  void Preparar(const std::vector<Pedido>& pedidos, qreal densidad);
  // The card at exactly this size and density, or nullptr. Valid until the next Preparar or
  // Ajustar. `opaca` tells whether its InteriorNaipe is opaque, as a card's is.
  const QImage* Exacta(int carta, QSize tam, qreal densidad, bool* opaca = nullptr);
  // The largest image held of the card, at any size or density (to be scaled), or nullptr.
  const QImage* Mayor(int carta);
  // Lets go of the images used longest ago until the cache fits its budget, sparing those the
  // painting asked for.
  void Ajustar();

  void FijarPresupuesto(qint64 presupuesto) { presupuesto_ = presupuesto; }
  qint64 Bytes() const { return bytes_; }
  int Imagenes() const { return static_cast<int>(entradas_.size()); }

 private:
  struct Entrada {
    int carta;
    QSize tam;
    qreal densidad;
    QImage imagen;
    quint64 uso;  // the painting that last asked for it
    bool opaca;   // its InteriorNaipe hides what is under it
  };
  Entrada* Buscar(int carta, QSize tam, qreal densidad);

  qint64 presupuesto_;
  qint64 bytes_ = 0;
  quint64 pintura_ = 0;  // counts the paintings
  std::vector<Entrada> entradas_;
};

}  // namespace mus
