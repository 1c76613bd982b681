#include "ui/qt/Naipes.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace mus {

namespace {

// A card is drawn on a grid of 100 x 156 units; an emblem on a box one unit high centred
// on its origin.
constexpr double kAncho = 100.0, kAlto = 156.0;

const QColor kFondo(0xfb, 0xf7, 0xec);
const QColor kBorde(0x7a, 0x6f, 0x5a);
const QColor kContorno(0x2e, 0x24, 0x18);
const QColor kOro(0xe3, 0xaa, 0x2c);
const QColor kOroOscuro(0x96, 0x62, 0x10);
const QColor kRojo(0xb8, 0x32, 0x2a);
const QColor kAzul(0x1f, 0x4f, 0x8a);
const QColor kAcero(0xc9, 0xd6, 0xe2);
const QColor kVerde(0x2f, 0x6b, 0x2a);
const QColor kMadera(0xa8, 0x69, 0x2f);
const QColor kMaderaOscura(0x5b, 0x34, 0x12);
const QColor kPiel(0xf0, 0xc8, 0xa0);
const QColor kPelo(0x5a, 0x3a, 0x1e);

enum Palo { Oros = 1, Copas, Espadas, Bastos };

// The colour of a suit's frame line, corner numbers and clothes.
QColor ColorPalo(int palo) {
  switch (palo) {
    case Oros:
      return kOroOscuro;
    case Copas:
      return kRojo;
    case Espadas:
      return kAzul;
    default:
      return kVerde;
  }
}

QPen Trazo(const QColor& c, double ancho) {
  return QPen(c, ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// ---- emblems (drawn one unit high, centred on the origin) ---------------------------

void Oro(QPainter& p, double linea) {
  p.setPen(Trazo(kOroOscuro, linea));
  p.setBrush(kOro);
  p.drawEllipse(QPointF(0, 0), 0.5, 0.5);
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(0, 0), 0.37, 0.37);
  // A sun in the middle: a disc and eight rays.
  p.setBrush(kOroOscuro);
  p.drawEllipse(QPointF(0, 0), 0.09, 0.09);
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    p.drawLine(QPointF(0.15 * std::cos(a), 0.15 * std::sin(a)),
               QPointF(0.27 * std::cos(a), 0.27 * std::sin(a)));
  }
}

void Copa(QPainter& p, double linea) {
  p.setPen(Trazo(kContorno, linea));
  // The foot and the stem, gold.
  p.setBrush(kOro);
  p.drawEllipse(QPointF(0, 0.42), 0.26, 0.07);
  p.drawRect(QRectF(-0.05, 0.04, 0.10, 0.36));
  p.drawEllipse(QPointF(0, 0.17), 0.10, 0.06);
  // The bowl, red, under a gold rim.
  QPainterPath caliz;
  caliz.moveTo(-0.36, -0.36);
  caliz.cubicTo(-0.36, -0.05, -0.20, 0.06, 0, 0.06);
  caliz.cubicTo(0.20, 0.06, 0.36, -0.05, 0.36, -0.36);
  caliz.closeSubpath();
  p.setBrush(kRojo);
  p.drawPath(caliz);
  p.setBrush(kOro);
  p.drawEllipse(QPointF(0, -0.38), 0.37, 0.08);
}

void Espada(QPainter& p, double linea) {
  p.setPen(Trazo(kContorno, linea));
  QPainterPath hoja;
  hoja.moveTo(0, -0.5);
  hoja.lineTo(0.065, -0.40);
  hoja.lineTo(0.055, 0.19);
  hoja.lineTo(-0.055, 0.19);
  hoja.lineTo(-0.065, -0.40);
  hoja.closeSubpath();
  p.setBrush(kAcero);
  p.drawPath(hoja);
  p.drawLine(QPointF(0, -0.38), QPointF(0, 0.16));
  // The guard, the grip and the pommel.
  p.setBrush(kAzul);
  p.drawRoundedRect(QRectF(-0.22, 0.18, 0.44, 0.065), 0.03, 0.03);
  p.drawRect(QRectF(-0.04, 0.245, 0.08, 0.17));
  p.setBrush(kOro);
  p.drawEllipse(QPointF(0, 0.45), 0.055, 0.05);
}

void Basto(QPainter& p, double linea) {
  p.setPen(Trazo(kMaderaOscura, linea));
  // A club: a thin handle with a rounded butt growing into a knobbly head.
  QPainterPath palo;
  palo.moveTo(-0.045, 0.44);
  palo.cubicTo(-0.06, 0.2, -0.09, 0.0, -0.12, -0.14);
  palo.cubicTo(-0.17, -0.16, -0.19, -0.24, -0.15, -0.28);
  palo.cubicTo(-0.20, -0.34, -0.17, -0.46, -0.09, -0.47);
  palo.cubicTo(-0.05, -0.53, 0.07, -0.53, 0.10, -0.46);
  palo.cubicTo(0.18, -0.44, 0.19, -0.34, 0.15, -0.30);
  palo.cubicTo(0.19, -0.24, 0.16, -0.15, 0.11, -0.13);
  palo.cubicTo(0.08, 0.0, 0.06, 0.2, 0.045, 0.44);
  palo.cubicTo(0.07, 0.46, 0.06, 0.51, 0.0, 0.51);
  palo.cubicTo(-0.06, 0.51, -0.07, 0.46, -0.045, 0.44);
  palo.closeSubpath();
  p.setBrush(QColor(0xb9, 0x84, 0x4c));
  p.drawPath(palo);
  // Knots where branches were cut, and a green shoot.
  p.setBrush(kMaderaOscura);
  p.drawEllipse(QPointF(-0.06, -0.36), 0.035, 0.025);
  p.drawEllipse(QPointF(0.05, -0.24), 0.03, 0.022);
  p.drawEllipse(QPointF(-0.035, 0.06), 0.022, 0.018);
  QPainterPath hoja;
  hoja.moveTo(0.07, 0.02);
  hoja.cubicTo(0.16, -0.04, 0.25, -0.02, 0.27, 0.05);
  hoja.cubicTo(0.19, 0.09, 0.11, 0.08, 0.07, 0.02);
  p.setPen(Trazo(kVerde, linea * 0.8));
  p.setBrush(QColor(0x4f, 0x9a, 0x3c));
  p.drawPath(hoja);
}

// Draws the suit's emblem `alto` card units high centred on `centro`.
void Emblema(QPainter& p, int palo, QPointF centro, double alto) {
  p.save();
  p.translate(centro);
  p.scale(alto, alto);
  const double linea = 0.9 / alto;  // about one card unit, whatever the emblem's size
  switch (palo) {
    case Oros:
      Oro(p, linea);
      break;
    case Copas:
      Copa(p, linea);
      break;
    case Espadas:
      Espada(p, linea);
      break;
    default:
      Basto(p, linea);
      break;
  }
  p.restore();
}

// ---- the corner numbers ---------------------------------------------------------------

// A digit in a box 0.6 wide and 1 high, as a stroke.
QPainterPath Digito(int d) {
  QPainterPath c;
  switch (d) {
    case 0:
      c.addEllipse(QRectF(0.02, 0, 0.56, 1));
      break;
    case 1:
      c.moveTo(0.12, 0.22);
      c.lineTo(0.38, 0);
      c.lineTo(0.38, 1);
      break;
    case 2:
      c.moveTo(0.04, 0.24);
      c.cubicTo(0.06, -0.06, 0.58, -0.07, 0.58, 0.26);
      c.cubicTo(0.58, 0.5, 0.2, 0.7, 0.02, 1);
      c.lineTo(0.6, 1);
      break;
    case 3:
      c.moveTo(0.04, 0.14);
      c.cubicTo(0.2, -0.06, 0.58, -0.02, 0.56, 0.24);
      c.cubicTo(0.55, 0.42, 0.4, 0.47, 0.22, 0.47);
      c.cubicTo(0.45, 0.47, 0.6, 0.56, 0.6, 0.74);
      c.cubicTo(0.6, 1.04, 0.16, 1.06, 0.02, 0.86);
      break;
    case 4:
      c.moveTo(0.46, 1);
      c.lineTo(0.46, 0);
      c.lineTo(0.0, 0.68);
      c.lineTo(0.62, 0.68);
      break;
    case 5:
      c.moveTo(0.56, 0);
      c.lineTo(0.1, 0);
      c.lineTo(0.06, 0.44);
      c.cubicTo(0.3, 0.34, 0.6, 0.42, 0.6, 0.7);
      c.cubicTo(0.6, 1.02, 0.16, 1.06, 0.02, 0.86);
      break;
    case 6:
      c.moveTo(0.54, 0.08);
      c.cubicTo(0.3, -0.08, 0.02, 0.1, 0.02, 0.66);
      c.addEllipse(QRectF(0.02, 0.4, 0.56, 0.6));
      break;
    default:
      c.moveTo(0.0, 0);
      c.lineTo(0.6, 0);
      c.cubicTo(0.4, 0.3, 0.24, 0.6, 0.2, 1);
      break;
  }
  return c;
}

// The number a card shows: 1..7, then 10, 11 and 12 for the three figures.
int NumeroImpreso(int rango) { return rango <= 7 ? rango : rango + 2; }

// The number `alto` units high with its top left at `esquina`.
void Indice(QPainter& p, int numero, QPointF esquina, double alto, const QColor& color) {
  p.save();
  p.translate(esquina);
  p.scale(alto, alto);
  p.setPen(Trazo(color, 0.15));
  p.setBrush(Qt::NoBrush);
  if (numero >= 10) {
    p.drawPath(Digito(numero / 10));
    p.translate(0.62, 0);
    p.drawPath(Digito(numero % 10));
  } else {
    p.drawPath(Digito(numero));
  }
  p.restore();
}

// ---- the frame --------------------------------------------------------------------------

// The suit's line along the edge, broken on the top and bottom edges: no break for oros,
// one for copas, two for espadas, three for bastos.
void Marco(QPainter& p, int palo) {
  const QRectF r(5, 5, kAncho - 10, kAlto - 10);
  p.setPen(Trazo(ColorPalo(palo), 1.6));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(r, 4, 4);
  const int cortes = palo - 1;
  p.setPen(Qt::NoPen);
  p.setBrush(kFondo);
  for (int i = 1; i <= cortes; ++i) {
    const double x = r.left() + r.width() * i / (cortes + 1);
    p.drawRect(QRectF(x - 4, r.top() - 1.5, 8, 3));
    p.drawRect(QRectF(x - 4, r.bottom() - 1.5, 8, 3));
  }
}

// ---- the emblems laid out by number ----------------------------------------------------

void Pintas(QPainter& p, int palo, int rango) {
  struct Punto {
    double x, y;
  };
  static const Punto kUno[] = {{50, 78}};
  static const Punto kDos[] = {{50, 42}, {50, 114}};
  static const Punto kTres[] = {{50, 34}, {50, 78}, {50, 122}};
  static const Punto kCuatro[] = {{33, 44}, {67, 44}, {33, 112}, {67, 112}};
  static const Punto kCinco[] = {{33, 42}, {67, 42}, {50, 78}, {33, 114}, {67, 114}};
  static const Punto kSeis[] = {{33, 36}, {67, 36}, {33, 78}, {67, 78}, {33, 120}, {67, 120}};
  static const Punto kSiete[] = {{33, 36}, {67, 36},  {50, 58}, {33, 80},
                                 {67, 80}, {33, 122}, {67, 122}};
  struct Disposicion {
    const Punto* puntos;
    int n;
    double alto;
  };
  static const Disposicion kDisposiciones[] = {
      {kUno, 1, 72},   {kDos, 2, 36},  {kTres, 3, 32},  {kCuatro, 4, 34},
      {kCinco, 5, 30}, {kSeis, 6, 30}, {kSiete, 7, 26},
  };
  const Disposicion& d = kDisposiciones[rango - 1];
  // Swords and clubs are narrow: they take more of the height.
  const bool largo = palo == Espadas || palo == Bastos;
  static const double kLargo[] = {1.45, 1.6, 1.3, 1.55, 1.3, 1.3, 1.45};
  const double alto = d.alto * (largo ? kLargo[rango - 1] : 1.0);
  for (int i = 0; i < d.n; ++i) Emblema(p, palo, QPointF(d.puntos[i].x, d.puntos[i].y), alto);
}

// ---- the figures ------------------------------------------------------------------------

void Cabeza(QPainter& p, QPointF c, double rx, double ry, bool barba) {
  p.setPen(Trazo(kContorno, 0.8));
  p.setBrush(kPiel);
  p.drawEllipse(c, rx, ry);
  if (barba) {
    QPainterPath b;
    b.moveTo(c.x() - rx, c.y());
    b.cubicTo(c.x() - rx, c.y() + ry * 1.5, c.x() + rx, c.y() + ry * 1.5, c.x() + rx, c.y());
    b.cubicTo(c.x() + rx * 0.6, c.y() + ry * 0.5, c.x() - rx * 0.6, c.y() + ry * 0.5, c.x() - rx,
              c.y());
    p.setBrush(QColor(0x8c, 0x86, 0x7a));
    p.drawPath(b);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(kContorno);
  p.drawEllipse(QPointF(c.x() - rx * 0.38, c.y() - ry * 0.12), 0.9, 0.9);
  p.drawEllipse(QPointF(c.x() + rx * 0.38, c.y() - ry * 0.12), 0.9, 0.9);
  if (!barba) {
    p.setPen(Trazo(kContorno, 0.6));
    p.drawLine(QPointF(c.x() - rx * 0.25, c.y() + ry * 0.45),
               QPointF(c.x() + rx * 0.25, c.y() + ry * 0.45));
  }
}

void Mano(QPainter& p, QPointF c) {
  p.setPen(Trazo(kContorno, 0.7));
  p.setBrush(kPiel);
  p.drawEllipse(c, 2.8, 2.8);
}

void Brazo(QPainter& p, QPointF de, QPointF a, const QColor& color) {
  p.setPen(Trazo(kContorno, 6.4));
  p.drawLine(de, a);
  p.setPen(Trazo(color, 4.8));
  p.drawLine(de, a);
}

// The suit's emblem held in a hand at `mano`: a round one above it, a long one by its grip.
void EmblemaEnMano(QPainter& p, int palo, QPointF mano, double redondo, double largo) {
  if (palo == Espadas)
    Emblema(p, palo, mano - QPointF(0, 0.33 * largo), largo);
  else if (palo == Bastos)
    Emblema(p, palo, mano - QPointF(0, 0.22 * largo), largo);
  else
    Emblema(p, palo, mano - QPointF(0, 0.5 * redondo + 1.5), redondo);
  Mano(p, mano);
}

QColor Complemento(int palo) { return palo == Oros ? kRojo : kOro; }

void Sota(QPainter& p, int palo) {
  const QColor ropa = ColorPalo(palo);
  // Legs in hose, and shoes.
  p.setPen(Trazo(kContorno, 0.8));
  p.setBrush(Complemento(palo));
  p.drawRect(QRectF(42, 102, 6, 32));
  p.drawRect(QRectF(52, 102, 6, 32));
  p.setBrush(kMaderaOscura);
  p.drawEllipse(QPointF(44, 136), 5, 2.5);
  p.drawEllipse(QPointF(56, 136), 5, 2.5);
  // The tunic, belted.
  QPainterPath tunica;
  tunica.moveTo(39, 52);
  tunica.lineTo(61, 52);
  tunica.lineTo(67, 104);
  tunica.quadTo(50, 109, 33, 104);
  tunica.closeSubpath();
  p.setBrush(ropa);
  p.drawPath(tunica);
  p.setBrush(kOro);
  p.drawRect(QRectF(36.2, 76, 27.6, 4));
  // Neck and head, with a cap and its feather.
  p.setBrush(kPiel);
  p.drawRect(QRectF(47, 44, 6, 8));
  Cabeza(p, QPointF(50, 37), 8, 9, false);
  QPainterPath gorro;
  gorro.moveTo(40, 33);
  gorro.cubicTo(38, 22, 60, 20, 62, 31);
  gorro.closeSubpath();
  p.setPen(Trazo(kContorno, 0.8));
  p.setBrush(ropa);
  p.drawPath(gorro);
  p.setPen(Trazo(kOro, 1.6));
  p.drawLine(QPointF(58, 27), QPointF(66, 18));
  // One arm down, the other holding the emblem.
  Brazo(p, QPointF(40, 56), QPointF(35, 84), ropa);
  Mano(p, QPointF(35, 86));
  Brazo(p, QPointF(60, 56), QPointF(70, 72), ropa);
  EmblemaEnMano(p, palo, QPointF(71, 74), 20, 44);
}

void Caballo(QPainter& p, int palo) {
  const QColor ropa = ColorPalo(palo);
  const QColor pelaje(0x9a, 0x62, 0x33);
  // Tail, legs and hooves behind the body.
  p.setPen(Trazo(kMaderaOscura, 3));
  p.setBrush(Qt::NoBrush);
  QPainterPath cola;
  cola.moveTo(27, 94);
  cola.cubicTo(18, 98, 18, 110, 20, 120);
  p.drawPath(cola);
  for (double x : {30.0, 37.0, 63.0, 70.0}) {
    p.setPen(Trazo(kContorno, 5.4));
    p.drawLine(QPointF(x, 100), QPointF(x, 132));
    p.setPen(Trazo(pelaje, 3.8));
    p.drawLine(QPointF(x, 100), QPointF(x, 132));
    p.setPen(Trazo(kContorno, 0.6));
    p.setBrush(kContorno);
    p.drawRect(QRectF(x - 2.4, 132, 4.8, 3));
  }
  // The body, the neck and the head.
  p.setPen(Trazo(kContorno, 0.8));
  p.setBrush(pelaje);
  p.drawEllipse(QPointF(50, 98), 25, 12);
  QPainterPath cuello;
  cuello.moveTo(60, 96);
  cuello.lineTo(67, 70);
  cuello.lineTo(76, 68);
  cuello.lineTo(74, 98);
  cuello.closeSubpath();
  p.drawPath(cuello);
  QPainterPath cabeza;
  cabeza.moveTo(67, 66);
  cabeza.lineTo(73, 59);
  cabeza.lineTo(86, 73);
  cabeza.quadTo(86, 80, 81, 80);
  cabeza.lineTo(72, 75);
  cabeza.closeSubpath();
  p.drawPath(cabeza);
  QPainterPath oreja;
  oreja.moveTo(70, 62);
  oreja.lineTo(71, 54);
  oreja.lineTo(75, 61);
  p.drawPath(oreja);
  p.setPen(Trazo(kMaderaOscura, 2.6));
  p.drawLine(QPointF(68, 66), QPointF(62, 90));
  p.setPen(Qt::NoPen);
  p.setBrush(kContorno);
  p.drawEllipse(QPointF(76, 66), 1, 1);
  // The saddle cloth.
  p.setPen(Trazo(kContorno, 0.8));
  p.setBrush(ropa);
  p.drawRect(QRectF(38, 86, 22, 16));
  p.setBrush(kOro);
  p.drawRect(QRectF(38, 100, 22, 3));
  // The rider: body, leg in a boot, head with a hat, an arm raising the emblem.
  QPainterPath cuerpo;
  cuerpo.moveTo(44, 60);
  cuerpo.lineTo(56, 60);
  cuerpo.lineTo(58, 88);
  cuerpo.lineTo(42, 88);
  cuerpo.closeSubpath();
  p.setBrush(Complemento(palo));
  p.drawPath(cuerpo);
  p.setPen(Trazo(kContorno, 7.4));
  p.drawLine(QPointF(50, 86), QPointF(52, 110));
  p.setPen(Trazo(kMaderaOscura, 5.8));
  p.drawLine(QPointF(50, 86), QPointF(52, 110));
  p.setPen(Trazo(kContorno, 0.8));
  p.setBrush(kPiel);
  p.drawRect(QRectF(47.5, 53, 5, 7));
  Cabeza(p, QPointF(50, 49), 6.5, 7.5, false);
  QPainterPath sombrero;
  sombrero.moveTo(41, 45);
  sombrero.lineTo(59, 45);
  sombrero.lineTo(55, 36);
  sombrero.lineTo(45, 36);
  sombrero.closeSubpath();
  p.setPen(Trazo(kContorno, 0.8));
  p.setBrush(ropa);
  p.drawPath(sombrero);
  Brazo(p, QPointF(55, 64), QPointF(62, 80), Complemento(palo));
  Mano(p, QPointF(63, 81));
  Brazo(p, QPointF(45, 64), QPointF(35, 58), Complemento(palo));
  EmblemaEnMano(p, palo, QPointF(33, 57), 18, 34);
}

void Rey(QPainter& p, int palo) {
  const QColor ropa = ColorPalo(palo);
  p.setPen(Trazo(kContorno, 0.8));
  p.setBrush(kMaderaOscura);
  p.drawEllipse(QPointF(44, 133), 5, 2.5);
  p.drawEllipse(QPointF(56, 133), 5, 2.5);
  // The robe with its ermine trim.
  QPainterPath manto;
  manto.moveTo(37, 54);
  manto.lineTo(63, 54);
  manto.lineTo(70, 129);
  manto.quadTo(50, 135, 30, 129);
  manto.closeSubpath();
  p.setBrush(ropa);
  p.drawPath(manto);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(47, 58, 6, 74));
  p.drawRoundedRect(QRectF(35, 50, 30, 8), 3, 3);
  p.setPen(Qt::NoPen);
  p.setBrush(kContorno);
  for (double y = 64; y < 130; y += 9) p.drawEllipse(QPointF(50, y), 0.9, 1.4);
  for (double x = 40; x < 62; x += 6) p.drawEllipse(QPointF(x, 54), 0.9, 1.2);
  // The bearded head under a crown.
  Cabeza(p, QPointF(50, 39), 8, 9, true);
  QPainterPath corona;
  corona.moveTo(41.5, 32);
  corona.lineTo(41, 20);
  corona.lineTo(45.5, 26);
  corona.lineTo(50, 18);
  corona.lineTo(54.5, 26);
  corona.lineTo(59, 20);
  corona.lineTo(58.5, 32);
  corona.closeSubpath();
  p.setPen(Trazo(kOroOscuro, 0.8));
  p.setBrush(kOro);
  p.drawPath(corona);
  p.setPen(Qt::NoPen);
  p.setBrush(kRojo);
  p.drawEllipse(QPointF(50, 28.5), 1.5, 1.5);
  // One hand on the robe, the other holding the emblem.
  Brazo(p, QPointF(39, 58), QPointF(42, 82), ropa);
  Mano(p, QPointF(43, 84));
  Brazo(p, QPointF(61, 58), QPointF(70, 74), ropa);
  EmblemaEnMano(p, palo, QPointF(71, 76), 22, 46);
}

void Fondo(QPainter& p, const QColor& relleno) {
  p.setPen(Trazo(kBorde, 0.8));
  p.setBrush(relleno);
  p.drawRoundedRect(QRectF(0.4, 0.4, kAncho - 0.8, kAlto - 0.8), 6, 6);
}

// Maps the card's grid onto the card-shaped rectangle in `zona`.
void Encajar(QPainter& p, const QRectF& zona) {
  const QRectF r = ZonaNaipe(zona);
  p.translate(r.topLeft());
  p.scale(r.width() / kAncho, r.height() / kAlto);
}

}  // namespace

QRectF ZonaNaipe(const QRectF& zona) {
  double w = zona.width(), h = zona.height();
  if (w > h * kProporcionNaipe)
    w = h * kProporcionNaipe;
  else
    h = w / kProporcionNaipe;
  return QRectF(zona.center().x() - w / 2, zona.center().y() - h / 2, w, h);
}

void DibujarNaipe(QPainter& p, const QRectF& zona, int carta) {
  if (carta < 1 || carta > 40) {
    DibujarReverso(p, zona);
    return;
  }
  const int palo = (carta - 1) / 10 + 1, rango = (carta - 1) % 10 + 1;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  Encajar(p, zona);
  Fondo(p, kFondo);
  Marco(p, palo);
  switch (rango) {
    case 8:
      Sota(p, palo);
      break;
    case 9:
      Caballo(p, palo);
      break;
    case 10:
      Rey(p, palo);
      break;
    default:
      Pintas(p, palo, rango);
      break;
  }
  const int numero = NumeroImpreso(rango);
  const QColor tinta = ColorPalo(palo);
  Indice(p, numero, QPointF(8.5, 9.5), 17, tinta);
  p.translate(kAncho, kAlto);
  p.rotate(180);
  Indice(p, numero, QPointF(8.5, 9.5), 17, tinta);
  p.restore();
}

void DibujarReverso(QPainter& p, const QRectF& zona) {
  const QColor granate(0x7d, 0x1f, 0x24), claro(0xa0, 0x3c, 0x3c), crema(0xf3, 0xe6, 0xc8);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  Encajar(p, zona);
  Fondo(p, granate);
  const QRectF dentro(7, 7, kAncho - 14, kAlto - 14);
  p.setPen(Trazo(crema, 1.4));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(dentro, 3, 3);
  // A lattice of diagonals with a small diamond at every crossing.
  p.setClipRect(dentro.adjusted(1.5, 1.5, -1.5, -1.5));
  p.setPen(Trazo(claro, 1.1));
  for (double d = -kAlto; d < kAncho + kAlto; d += 12) {
    p.drawLine(QPointF(d, 0), QPointF(d + kAlto, kAlto));
    p.drawLine(QPointF(d, kAlto), QPointF(d + kAlto, 0));
  }
  p.setPen(Qt::NoPen);
  p.setBrush(crema);
  for (double y = 0; y <= kAlto + 6; y += 6) {
    for (double x = std::fmod(y, 12.0); x <= kAncho; x += 12) {
      QPolygonF rombo;
      rombo << QPointF(x, y - 1.4) << QPointF(x + 1.4, y) << QPointF(x, y + 1.4)
            << QPointF(x - 1.4, y);
      p.drawPolygon(rombo);
    }
  }
  p.restore();
}

void DibujarTantos(QPainter& p, const QRectF& zona, int piedras) {
  piedras = std::clamp(piedras, 0, 200);
  const int amarracos = piedras / 5, sueltas = piedras % 5;
  // In heights of the row: an amarraco 0.32 wide, a stone 0.5, a gap of 0.12 after each.
  const double anchoRelativo = amarracos * 0.44 + sueltas * 0.62;
  double h = zona.height();
  if (anchoRelativo * h > zona.width() && anchoRelativo > 0) h = zona.width() / anchoRelativo;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  double x = zona.left();
  const double suelo = zona.top() + (zona.height() + h) / 2;
  p.setPen(Trazo(kMaderaOscura, std::max(0.6, h * 0.06)));
  p.setBrush(QColor(0xb0, 0x3a, 0x2e));
  for (int i = 0; i < amarracos; ++i) {
    p.drawRoundedRect(QRectF(x, suelo - h, 0.32 * h, h), 0.16 * h, 0.16 * h);
    x += 0.44 * h;
  }
  p.setPen(Trazo(QColor(0x6e, 0x66, 0x58), std::max(0.6, h * 0.05)));
  p.setBrush(QColor(0xe4, 0xdc, 0xc8));
  for (int i = 0; i < sueltas; ++i) {
    p.drawEllipse(QRectF(x, suelo - 0.5 * h, 0.5 * h, 0.5 * h));
    x += 0.62 * h;
  }
  p.restore();
}

QImage ImagenNaipe(int carta, QSize tam, qreal densidad) {
  QImage imagen(tam * densidad, QImage::Format_ARGB32_Premultiplied);
  imagen.setDevicePixelRatio(densidad);
  imagen.fill(Qt::transparent);
  QPainter p(&imagen);
  DibujarNaipe(p, QRectF(QPointF(0, 0), QSizeF(tam)), carta);
  return imagen;
}

}  // namespace mus
