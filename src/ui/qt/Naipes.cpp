#include "ui/qt/Naipes.h"

#include <sys/mman.h>

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <thread>

#include "ui/qt/Figuras.h"

namespace mus {

namespace naipes {

QPen Trazo(const QColor& c, double ancho) {
  return QPen(c, ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

}  // namespace naipes

using namespace naipes;

namespace {

// A card is drawn on a grid of 100 x 156 units; an emblem on a box one unit high centred
// on its origin.
constexpr double kAncho = 100.0, kAlto = 156.0;

const QColor kBorde(0x7a, 0x6f, 0x5a);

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

// ---- emblems (drawn one unit high, centred on the origin) ---------------------------

// Shapes given in an emblem's or a digit's own units, drawn in the card's units: the
// painter itself is not scaled up, as Qt flattens curves (slowly) to a fineness set in the
// painter's units.
class Plantilla {
 public:
  Plantilla(QPainter& p, const QTransform& t) : p_(p), t_(t) {}
  void Forma(const QPainterPath& f) { p_.drawPath(t_.map(f)); }
  void Elipse(QPointF c, double rx, double ry) {
    QPainterPath e;
    e.addEllipse(c, rx, ry);
    Forma(e);
  }
  void Rectangulo(const QRectF& r, double radio = 0) {
    QPainterPath e;
    if (radio > 0)
      e.addRoundedRect(r, radio, radio);
    else
      e.addRect(r);
    Forma(e);
  }
  void Linea(QPointF a, QPointF b) { p_.drawLine(t_.map(a), t_.map(b)); }
  QPainter& p() { return p_; }

 private:
  QPainter& p_;
  QTransform t_;
};

// `linea` is the outline's width in card units.
void Oro(Plantilla& e, double linea) {
  QPainter& p = e.p();
  p.setPen(Trazo(kOroOscuro, linea));
  p.setBrush(kOro);
  e.Elipse(QPointF(0, 0), 0.5, 0.5);
  p.setBrush(Qt::NoBrush);
  e.Elipse(QPointF(0, 0), 0.37, 0.37);
  // A sun in the middle: a disc and eight rays.
  p.setBrush(kOroOscuro);
  e.Elipse(QPointF(0, 0), 0.09, 0.09);
  p.setPen(QPen(kOroOscuro, linea, Qt::SolidLine, Qt::FlatCap));
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    e.Linea(QPointF(0.15 * std::cos(a), 0.15 * std::sin(a)),
            QPointF(0.27 * std::cos(a), 0.27 * std::sin(a)));
  }
}

void Copa(Plantilla& e, double linea) {
  QPainter& p = e.p();
  p.setPen(Trazo(kContorno, linea));
  // The foot and the stem, gold.
  p.setBrush(kOro);
  e.Elipse(QPointF(0, 0.42), 0.26, 0.07);
  e.Rectangulo(QRectF(-0.05, 0.04, 0.10, 0.36));
  e.Elipse(QPointF(0, 0.17), 0.10, 0.06);
  // The bowl, red, under a gold rim.
  QPainterPath caliz;
  caliz.moveTo(-0.36, -0.36);
  caliz.cubicTo(-0.36, -0.05, -0.20, 0.06, 0, 0.06);
  caliz.cubicTo(0.20, 0.06, 0.36, -0.05, 0.36, -0.36);
  caliz.closeSubpath();
  p.setBrush(kRojo);
  e.Forma(caliz);
  p.setBrush(kOro);
  e.Elipse(QPointF(0, -0.38), 0.37, 0.08);
}

void Espada(Plantilla& e, double linea) {
  QPainter& p = e.p();
  p.setPen(Trazo(kContorno, linea));
  QPainterPath hoja;
  hoja.moveTo(0, -0.5);
  hoja.lineTo(0.065, -0.40);
  hoja.lineTo(0.055, 0.19);
  hoja.lineTo(-0.055, 0.19);
  hoja.lineTo(-0.065, -0.40);
  hoja.closeSubpath();
  p.setBrush(kAcero);
  e.Forma(hoja);
  e.Linea(QPointF(0, -0.38), QPointF(0, 0.16));
  // The guard, the grip and the pommel.
  p.setBrush(kAzul);
  e.Rectangulo(QRectF(-0.22, 0.18, 0.44, 0.065), 0.03);
  e.Rectangulo(QRectF(-0.04, 0.245, 0.08, 0.17));
  p.setBrush(kOro);
  e.Elipse(QPointF(0, 0.45), 0.055, 0.05);
}

void Basto(Plantilla& e, double linea) {
  QPainter& p = e.p();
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
  e.Forma(palo);
  // Knots where branches were cut, and a green shoot.
  p.setBrush(kMaderaOscura);
  e.Elipse(QPointF(-0.06, -0.36), 0.035, 0.025);
  e.Elipse(QPointF(0.05, -0.24), 0.03, 0.022);
  e.Elipse(QPointF(-0.035, 0.06), 0.022, 0.018);
  QPainterPath hoja;
  hoja.moveTo(0.07, 0.02);
  hoja.cubicTo(0.16, -0.04, 0.25, -0.02, 0.27, 0.05);
  hoja.cubicTo(0.19, 0.09, 0.11, 0.08, 0.07, 0.02);
  p.setPen(Trazo(kVerde, linea * 0.8));
  p.setBrush(QColor(0x4f, 0x9a, 0x3c));
  e.Forma(hoja);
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
  QPainterPath cifras = Digito(numero >= 10 ? numero / 10 : numero);
  if (numero >= 10) cifras.addPath(Digito(numero % 10).translated(0.62, 0));
  QTransform t;
  t.translate(esquina.x(), esquina.y());
  t.scale(alto, alto);
  cifras = t.map(cifras);
  p.setBrush(Qt::NoBrush);
  // The figures' numbers (10, 11, 12) get a rim of the card's ground first, so that they
  // stay clear where a figure reaches the corner.
  if (numero >= 10) {
    p.setPen(Trazo(kFondo, 0.42 * alto));
    p.drawPath(cifras);
  }
  p.setPen(Trazo(color, 0.15 * alto));
  p.drawPath(cifras);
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

void naipes::Emblema(QPainter& p, int palo, QPointF centro, double alto, double grados) {
  QTransform t;
  t.translate(centro.x(), centro.y());
  if (grados != 0) t.rotate(grados);
  t.scale(alto, alto);
  Plantilla e(p, t);
  const double linea = 0.9;  // about one card unit, whatever the emblem's size
  switch (palo) {
    case Oros:
      Oro(e, linea);
      break;
    case Copas:
      Copa(e, linea);
      break;
    case Espadas:
      Espada(e, linea);
      break;
    default:
      Basto(e, linea);
      break;
  }
}

QPointF naipes::CentroEnMano(int palo, QPointF mano, double alto, double grados) {
  // The grip, in the emblem's own units below its centre.
  double agarre = 0.55;  // a coin rests on the hand
  if (palo == Espadas)
    agarre = 0.33;
  else if (palo == Bastos)
    agarre = 0.30;
  else if (palo == Copas)
    agarre = 0.27;
  const double a = grados * M_PI / 180;
  return mano - QPointF(-agarre * alto * std::sin(a), agarre * alto * std::cos(a));
}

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
  if (rango >= 8)
    Figura(p, palo, rango);
  else
    Pintas(p, palo, rango);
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
  const QColor oscuro(0x5a, 0x12, 0x18);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  Encajar(p, zona);
  Fondo(p, granate);
  const QRectF dentro(7, 7, kAncho - 14, kAlto - 14);
  // A lattice of diagonals with a small diamond at every crossing.
  p.save();
  p.setClipRect(dentro.adjusted(1.5, 1.5, -1.5, -1.5));
  // Lines with flat ends and one polygon a diamond take the painter's quick paths.
  p.setPen(QPen(claro, 1.1, Qt::SolidLine, Qt::FlatCap));
  for (double d = -kAlto; d < kAncho + kAlto; d += 12) {
    p.drawLine(QPointF(d, 0), QPointF(d + kAlto, kAlto));
    p.drawLine(QPointF(d, kAlto), QPointF(d + kAlto, 0));
  }
  p.setPen(Qt::NoPen);
  p.setBrush(crema);
  for (double y = 0; y <= kAlto + 6; y += 6) {
    for (double x = std::fmod(y, 12.0); x <= kAncho; x += 12) {
      const QPointF rombo[] = {{x, y - 1.4}, {x + 1.4, y}, {x, y + 1.4}, {x - 1.4, y}};
      p.drawPolygon(rombo, 4);
    }
  }
  p.restore();
  p.setPen(Trazo(crema, 1.4));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(dentro, 3, 3);
  // The emblem of this deck in the middle: an oval medallion with an eight-pointed star
  // and a rosette, a small leaf above and below.
  const QPointF c(kAncho / 2, kAlto / 2);
  p.setPen(Trazo(crema, 1.8));
  p.setBrush(oscuro);
  p.drawEllipse(c, 23, 31);
  p.setPen(Trazo(kOro, 0.8));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, 19.8, 27.8);
  QPolygonF estrella;
  for (int i = 0; i < 16; ++i) {
    const double a = i * M_PI / 8 - M_PI / 2;
    const double r = i % 2 == 0 ? 16.5 : 10.2;
    estrella << c + QPointF(r * std::cos(a), r * std::sin(a));
  }
  p.setPen(Trazo(kOroOscuro, 0.9));
  p.setBrush(kOro);
  p.drawPolygon(estrella);
  p.setPen(Trazo(kOroOscuro, 0.6));
  p.setBrush(crema);
  p.drawEllipse(c, 7.4, 7.4);
  QPainterPath petalos;
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    const QPointF d(std::cos(a), std::sin(a)), n(-d.y(), d.x());
    petalos.moveTo(c + d * 1.6);
    petalos.quadTo(c + d * 4.2 + n * 2.0, c + d * 6.4);
    petalos.quadTo(c + d * 4.2 - n * 2.0, c + d * 1.6);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(granate);
  p.drawPath(petalos);
  p.setBrush(kOro);
  p.drawEllipse(c, 1.8, 1.8);
  QPainterPath hojas;
  for (double lado : {-1.0, 1.0}) {
    const QPointF b = c + QPointF(0, lado * 21.5);
    hojas.moveTo(b + QPointF(0, lado * 4.5));
    hojas.quadTo(b + QPointF(3.2, 0), b + QPointF(0, -lado * 3.5));
    hojas.quadTo(b + QPointF(-3.2, 0), b + QPointF(0, lado * 4.5));
    hojas.closeSubpath();
  }
  p.setBrush(crema);
  p.drawPath(hojas);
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

QRegion InteriorNaipe(const QRect& zona) {
  // The card's corners are rounded by 6 hundredths of its width; its edge, smoothed, may fall
  // between pixels.
  const int borde = 3, esquina = static_cast<int>(std::ceil(zona.width() * 0.07)) + borde;
  return QRegion(zona.adjusted(borde, esquina, -borde, -esquina)) +
         QRegion(zona.adjusted(esquina, borde, -esquina, -borde));
}

namespace {

// Whether an image of a card of `tam` logical pixels is opaque over its InteriorNaipe, and a
// logical pixel around it: enough for any rounding of where it is placed.
bool Opaca(const QImage& imagen, QSize tam) {
  const qreal d = imagen.devicePixelRatio();
  for (const QRect& r : InteriorNaipe(QRect(QPoint(0, 0), tam))) {
    const QRect pixeles = QRect(QPoint(static_cast<int>(std::floor((r.left() - 1) * d)),
                                       static_cast<int>(std::floor((r.top() - 1) * d))),
                                QPoint(static_cast<int>(std::ceil((r.right() + 2) * d)) - 1,
                                       static_cast<int>(std::ceil((r.bottom() + 2) * d)) - 1))
                              .intersected(imagen.rect());
    for (int y = pixeles.top(); y <= pixeles.bottom(); ++y) {
      const auto* linea = reinterpret_cast<const QRgb*>(imagen.constScanLine(y));
      for (int x = pixeles.left(); x <= pixeles.right(); ++x)
        if (qAlpha(linea[x]) != 255) return false;
    }
  }
  return true;
}

// A transparent image whose pixels are pages of their own, taken from the system and given back
// to it when the image goes: what the cache lets go leaves the process, and the cache's bytes are
// what it holds (freed from the heap instead, they stay with the process in pieces).
QImage ImagenPropia(QSize tam, qreal densidad) {
  const QSize pixeles = tam * densidad;
  const auto porLinea = static_cast<qsizetype>(pixeles.width()) * 4;
  const size_t bytes = static_cast<size_t>(porLinea) * static_cast<size_t>(pixeles.height());
  void* memoria =
      bytes == 0 ? MAP_FAILED
                 : mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  QImage imagen;
  if (memoria == MAP_FAILED) {
    imagen = QImage(pixeles, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
  } else {
    // Fresh pages read as zeros: already transparent.
    struct Paginas {
      void* memoria;
      size_t bytes;
    };
    imagen = QImage(
        static_cast<uchar*>(memoria), pixeles.width(), pixeles.height(), porLinea,
        QImage::Format_ARGB32_Premultiplied,
        [](void* p) {
          const auto* paginas = static_cast<Paginas*>(p);
          munmap(paginas->memoria, paginas->bytes);
          delete paginas;
        },
        new Paginas{memoria, bytes});
  }
  imagen.setDevicePixelRatio(densidad);
  return imagen;
}

}  // namespace

CacheNaipes::Entrada* CacheNaipes::Buscar(int carta, QSize tam, qreal densidad) {
  for (Entrada& e : entradas_)
    if (e.carta == carta && e.tam == tam && e.densidad == densidad) return &e;
  return nullptr;
}

void CacheNaipes::Preparar(const std::vector<Pedido>& pedidos, qreal densidad) {
  std::vector<Pedido> faltan;
  for (const Pedido& p : pedidos) {
    if (p.tam.isEmpty()) continue;
    if (Entrada* e = Buscar(p.carta, p.tam, densidad)) {
      e->uso = pintura_;
    } else if (std::none_of(faltan.begin(), faltan.end(), [&](const Pedido& f) {
                 return f.carta == p.carta && f.tam == p.tam;
               })) {
      faltan.push_back(p);
    }
  }
  if (faltan.empty()) return;
  // Each card is drawn on an image of its own, with nothing shared: a few threads draw them at
  // once, this one among them.
  std::vector<QImage> hechas;
  for (const Pedido& p : faltan) hechas.push_back(ImagenPropia(p.tam, densidad));
  const size_t hilos = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, faltan.size());
  auto dibujar = [&](size_t primera) {
    for (size_t i = primera; i < faltan.size(); i += hilos) {
      QPainter p(&hechas[i]);
      DibujarNaipe(p, QRectF(QPointF(0, 0), QSizeF(faltan[i].tam)), faltan[i].carta);
    }
  };
  std::vector<std::thread> otros;
  for (size_t h = 1; h < hilos; ++h) otros.emplace_back(dibujar, h);
  dibujar(0);
  for (std::thread& t : otros) t.join();
  for (size_t i = 0; i < faltan.size(); ++i) {
    bytes_ += hechas[i].sizeInBytes();
    const bool opaca = Opaca(hechas[i], faltan[i].tam);
    entradas_.push_back(
        {faltan[i].carta, faltan[i].tam, densidad, std::move(hechas[i]), pintura_, opaca});
  }
}

const QImage* CacheNaipes::Exacta(int carta, QSize tam, qreal densidad, bool* opaca) {
  Entrada* e = Buscar(carta, tam, densidad);
  if (opaca != nullptr) *opaca = e != nullptr && e->opaca;
  if (e == nullptr) return nullptr;
  e->uso = pintura_;
  return &e->imagen;
}

const QImage* CacheNaipes::Mayor(int carta) {
  Entrada* mayor = nullptr;
  for (Entrada& e : entradas_)
    if (e.carta == carta && (mayor == nullptr || e.imagen.height() > mayor->imagen.height()))
      mayor = &e;
  if (mayor == nullptr) return nullptr;
  mayor->uso = pintura_;
  return &mayor->imagen;
}

void CacheNaipes::Ajustar() {
  if (bytes_ <= presupuesto_) return;
  // The oldest first; what the current painting uses stays.
  std::stable_sort(entradas_.begin(), entradas_.end(),
                   [](const Entrada& a, const Entrada& b) { return a.uso > b.uso; });
  while (bytes_ > presupuesto_ && !entradas_.empty() && entradas_.back().uso != pintura_) {
    bytes_ -= entradas_.back().imagen.sizeInBytes();
    entradas_.pop_back();
  }
}

}  // namespace mus
