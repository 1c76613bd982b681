#pragma once
// The Spanish deck and the score counters, drawn as vector art: sharp at any size and on
// screens of any pixel density.
#include <QImage>
#include <QRectF>
#include <QSize>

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

}  // namespace mus
