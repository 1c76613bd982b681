#pragma once
// The pieces of the card art shared by the pips (Naipes.cpp) and the twelve figures
// (Figuras.cpp). Everything is drawn on the card's grid of 100 x 156 units.
#include <QColor>
#include <QPen>
#include <QPointF>

class QPainter;

namespace mus::naipes {

enum Palo { Oros = 1, Copas, Espadas, Bastos };

inline const QColor kFondo(0xfb, 0xf7, 0xec);
inline const QColor kContorno(0x2e, 0x24, 0x18);
inline const QColor kOro(0xe3, 0xaa, 0x2c);
inline const QColor kOroOscuro(0x96, 0x62, 0x10);
inline const QColor kRojo(0xb8, 0x32, 0x2a);
inline const QColor kAzul(0x1f, 0x4f, 0x8a);
inline const QColor kAcero(0xc9, 0xd6, 0xe2);
inline const QColor kVerde(0x2f, 0x6b, 0x2a);
inline const QColor kMaderaOscura(0x5b, 0x34, 0x12);

QPen Trazo(const QColor& c, double ancho);

// The suit's emblem `alto` units high centred on `centro`, turned `grados` clockwise (0: a
// sword's point and a club's head up).
void Emblema(QPainter& p, int palo, QPointF centro, double alto, double grados = 0);

// Where to put an emblem's centre so that a hand at `mano` holds it by its grip (the
// sword's and the club's handle, the cup's stem; a coin at its lower edge).
QPointF CentroEnMano(int palo, QPointF mano, double alto, double grados);

// The figure of `rango` 8 (sota), 9 (caballo) or 10 (rey) of the suit, without the frame
// and the corner numbers.
void Figura(QPainter& p, int palo, int rango);

}  // namespace mus::naipes
