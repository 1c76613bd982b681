// The twelve figures of the deck: four sotas (pages standing), four caballos (riders) and
// four reyes (crowned kings), each with its own dress, pose and the suit's emblem in hand.
// Built from a few shared pieces (heads, limbs, robes, hats, a horse) placed by hand.
#include "ui/qt/Figuras.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace mus::naipes {

namespace {

constexpr double kLinea = 0.75;  // the outline, in card units

// ---- colours ----------------------------------------------------------------------------

const QColor kPiel(0xf2, 0xc9, 0xa1);
const QColor kPielMorena(0xd9, 0xa6, 0x7a);
const QColor kPielSombra(0xb9, 0x7f, 0x58);
const QColor kLabio(0xa8, 0x3c, 0x32);
const QColor kMejilla(0xe8, 0x7a, 0x6a, 110);
const QColor kBlanco(0xfb, 0xf8, 0xf0);
const QColor kArmino(0xf7, 0xf3, 0xea);
const QColor kNegro(0x2a, 0x24, 0x22);
const QColor kCarmesi(0x9c, 0x22, 0x2c);
const QColor kGrana(0xb3, 0x35, 0x2c);
const QColor kOcre(0xd9, 0xa4, 0x3c);
const QColor kAzulReal(0x2a, 0x4c, 0x94);
const QColor kAzulClaro(0x6f, 0x9c, 0xd0);
const QColor kVioleta(0x6a, 0x3d, 0x86);
const QColor kVerdeHoja(0x3f, 0x7e, 0x38);
const QColor kVerdeClaro(0x7f, 0xb0, 0x4c);
const QColor kNaranja(0xd6, 0x76, 0x2a);
const QColor kPardo(0x8a, 0x58, 0x2c);
const QColor kTostado(0xc2, 0x8c, 0x52);
const QColor kCuero(0x6e, 0x40, 0x1c);
const QColor kGris(0x8e, 0x93, 0x96);
const QColor kAceroOscuro(0x8c, 0x9a, 0xa6);
const QColor kRosa(0xd8, 0x86, 0x8c);
const QColor kSombra(0x3a, 0x2a, 0x10, 46);

// ---- geometry -------------------------------------------------------------------------

// The direction `grados` clockwise from straight up, `l` long.
QPointF Dir(double grados, double l = 1) {
  const double a = grados * M_PI / 180;
  return QPointF(l * std::sin(a), -l * std::cos(a));
}

double Largo(QPointF v) { return std::hypot(v.x(), v.y()); }

// A limb: two circles of radii `ra` and `rb` joined by their tangents.
QPainterPath Capsula(QPointF a, QPointF b, double ra, double rb) {
  QPainterPath c;
  const QPointF d = b - a;
  const double l = Largo(d);
  if (l < 1e-6) {
    c.addEllipse(a, ra, ra);
    return c;
  }
  const QPointF u = d / l, n(-u.y(), u.x());
  constexpr double k = 0.5523;
  c.moveTo(a + n * ra);
  c.lineTo(b + n * rb);
  c.cubicTo(b + n * rb + u * rb * k, b + u * rb + n * rb * k, b + u * rb);
  c.cubicTo(b + u * rb - n * rb * k, b - n * rb + u * rb * k, b - n * rb);
  c.lineTo(a - n * ra);
  c.cubicTo(a - n * ra - u * ra * k, a - u * ra - n * ra * k, a - u * ra);
  c.cubicTo(a - u * ra + n * ra * k, a + n * ra - u * ra * k, a + n * ra);
  c.closeSubpath();
  return c;
}

void Pieza(QPainter& p, const QPainterPath& forma, const QColor& relleno, double linea = kLinea) {
  p.setPen(Trazo(kContorno, linea));
  p.setBrush(relleno);
  p.drawPath(forma);
}

void Linea(QPainter& p, QPointF a, QPointF b, const QColor& c, double ancho) {
  p.setPen(Trazo(c, ancho));
  p.drawLine(a, b);
}

// Shapes drawn as one: every outline first, then every fill, so that only the outer edge
// of the whole shows.
void Juntas(QPainter& p, std::initializer_list<QPainterPath> formas, const QColor& relleno) {
  p.setPen(Trazo(kContorno, 2 * kLinea));
  p.setBrush(kContorno);
  for (const QPainterPath& f : formas) p.drawPath(f);
  p.setPen(Qt::NoPen);
  p.setBrush(relleno);
  for (const QPainterPath& f : formas) p.drawPath(f);
}

// A limb or a knob: a capsule from `a` (radius `ra`) to `b` (radius `rb`).
struct Trozo {
  QPointF a, b;
  double ra, rb;
};

// Capsules outlined as one, like Juntas, but with fills only: each capsule widened by the
// outline in the outline's colour, then the capsules themselves (two fills cost far less
// than a stroke).
void Trozos(QPainter& p, std::initializer_list<Trozo> trozos, const QColor& relleno,
            double linea = kLinea) {
  p.setPen(Qt::NoPen);
  p.setBrush(kContorno);
  for (const Trozo& t : trozos) p.drawPath(Capsula(t.a, t.b, t.ra + linea, t.rb + linea));
  p.setBrush(relleno);
  for (const Trozo& t : trozos) p.drawPath(Capsula(t.a, t.b, t.ra, t.rb));
}

// One capsule outlined as Pieza outlines a shape, with fills only.
void Bola(QPainter& p, const Trozo& t, const QColor& relleno, double linea = kLinea) {
  p.setPen(Qt::NoPen);
  p.setBrush(kContorno);
  p.drawPath(Capsula(t.a, t.b, t.ra + linea / 2, t.rb + linea / 2));
  p.setBrush(relleno);
  p.drawPath(Capsula(t.a, t.b, t.ra - linea / 2, t.rb - linea / 2));
}

void SombraSuelo(QPainter& p, QPointF c, double rx) {
  p.setPen(Qt::NoPen);
  p.setBrush(kSombra);
  p.drawEllipse(c, rx, rx * 0.16);
}

// ---- heads ------------------------------------------------------------------------------

enum Barba { SinBarba, Bigote, Perilla, BarbaCorta, BarbaLarga, BarbaPartida };
enum Melena { Corta, Media, Larga, Rizada };

struct Rostro {
  QColor piel = kPiel;
  QColor pelo = kCuero;
  QColor barba = kCuero;
  Barba tipoBarba = SinBarba;
  Melena melena = Corta;
  double giro = 0;  // -1..1: turned towards the card's left or right
  bool viejo = false;
  bool sonrie = true;
};

// The hair that falls behind the head and on to the shoulders.
void MelenaDetras(QPainter& p, QPointF c, double r, const Rostro& f) {
  if (f.melena == Corta) return;
  const double rx = 0.82 * r;
  const double baja = f.melena == Media ? 0.85 * r : 1.55 * r;
  const double ancho = f.melena == Rizada ? 1.32 * rx : 1.18 * rx;
  QPainterPath m;
  m.moveTo(c + QPointF(-ancho, 0));
  m.cubicTo(c + QPointF(-ancho, -1.45 * r), c + QPointF(ancho, -1.45 * r), c + QPointF(ancho, 0));
  if (f.melena == Rizada) {
    // Curls: a row of bumps down each side and along the bottom.
    m.cubicTo(c + QPointF(ancho + 0.35 * r, 0.3 * r), c + QPointF(ancho + 0.2 * r, 0.7 * r),
              c + QPointF(ancho - 0.05 * r, baja * 0.7));
    m.cubicTo(c + QPointF(ancho + 0.1 * r, baja), c + QPointF(0.4 * rx, baja + 0.25 * r),
              c + QPointF(0.3 * rx, baja * 0.85));
    m.lineTo(c + QPointF(-0.3 * rx, baja * 0.85));
    m.cubicTo(c + QPointF(-0.4 * rx, baja + 0.25 * r), c + QPointF(-ancho - 0.1 * r, baja),
              c + QPointF(-ancho + 0.05 * r, baja * 0.7));
    m.cubicTo(c + QPointF(-ancho - 0.2 * r, 0.7 * r), c + QPointF(-ancho - 0.35 * r, 0.3 * r),
              c + QPointF(-ancho, 0));
  } else {
    m.cubicTo(c + QPointF(ancho + 0.08 * r, 0.5 * baja), c + QPointF(ancho + 0.1 * r, baja),
              c + QPointF(ancho - 0.15 * r, baja));
    m.lineTo(c + QPointF(-ancho + 0.15 * r, baja));
    m.cubicTo(c + QPointF(-ancho - 0.1 * r, baja), c + QPointF(-ancho - 0.08 * r, 0.5 * baja),
              c + QPointF(-ancho, 0));
  }
  m.closeSubpath();
  Pieza(p, m, f.pelo);
}

// A head `r` units from its centre to the chin, with its hair and beard; hats and crowns
// go on top of it afterwards, from about r * 0.6 above the centre.
void Cabeza(QPainter& p, QPointF c, double r, const Rostro& f) {
  const double rx = 0.82 * r;
  const double g = f.giro;
  const double ox = g * 0.22 * rx;  // the features move towards the turn
  MelenaDetras(p, c, r, f);
  // The ear on the side the face turns away from.
  if (f.melena == Corta && std::abs(g) > 0.15) {
    const double lado = g > 0 ? -1 : 1;
    Bola(p,
         Trozo{c + QPointF(lado * rx * 0.92, -0.05 * r), c + QPointF(lado * rx * 0.9, 0.2 * r),
               0.2 * r, 0.16 * r},
         f.piel);
  }
  // The face: round at the top, narrowing to the chin, the chin a little towards the turn.
  QPainterPath cara;
  cara.moveTo(c + QPointF(0, -r));
  cara.cubicTo(c + QPointF(rx * 0.58, -r), c + QPointF(rx, -0.6 * r), c + QPointF(rx, -0.05 * r));
  cara.cubicTo(c + QPointF(rx, 0.5 * r), c + QPointF(0.5 * rx + ox, r), c + QPointF(ox, r));
  cara.cubicTo(c + QPointF(-0.5 * rx + ox, r), c + QPointF(-rx, 0.5 * r),
               c + QPointF(-rx, -0.05 * r));
  cara.cubicTo(c + QPointF(-rx, -0.6 * r), c + QPointF(-rx * 0.58, -r), c + QPointF(0, -r));
  cara.closeSubpath();
  Pieza(p, cara, f.piel);
  // Cheeks.
  p.setPen(Qt::NoPen);
  p.setBrush(kMejilla);
  p.drawEllipse(c + QPointF(ox - 0.52 * rx, 0.3 * r), 0.17 * r, 0.13 * r);
  p.drawEllipse(c + QPointF(ox + 0.52 * rx, 0.3 * r), 0.17 * r, 0.13 * r);
  // Hair over the forehead, parted towards the turn.
  QPainterPath frente;
  frente.moveTo(c + QPointF(-rx * 1.04, 0.05 * r));
  frente.cubicTo(c + QPointF(-rx * 1.12, -1.2 * r), c + QPointF(rx * 1.12, -1.2 * r),
                 c + QPointF(rx * 1.04, 0.05 * r));
  frente.cubicTo(c + QPointF(rx * 0.92, -0.3 * r), c + QPointF(rx * 0.7, -0.52 * r),
                 c + QPointF(ox + 0.25 * rx, -0.55 * r));
  frente.cubicTo(c + QPointF(ox, -0.45 * r), c + QPointF(ox - 0.1 * rx, -0.62 * r),
                 c + QPointF(ox - 0.3 * rx, -0.58 * r));
  frente.cubicTo(c + QPointF(-rx * 0.7, -0.52 * r), c + QPointF(-rx * 0.92, -0.3 * r),
                 c + QPointF(-rx * 1.04, 0.05 * r));
  frente.closeSubpath();
  Pieza(p, frente, f.pelo);
  // Eyes and brows.
  const double ex = 0.37 * rx, ey = -0.05 * r;
  p.setPen(Qt::NoPen);
  p.setBrush(kContorno);
  for (double lado : {-1.0, 1.0}) {
    const double esc = 1 - 0.25 * std::max(0.0, -lado * g);  // the far eye is narrower
    p.drawEllipse(c + QPointF(ox + lado * ex, ey), 0.1 * r * esc, 0.12 * r);
  }
  const QColor ceja = f.viejo ? f.barba : f.pelo.darker(130);
  for (double lado : {-1.0, 1.0}) {
    QPainterPath cj;
    cj.moveTo(c + QPointF(ox + lado * 0.15 * rx, ey - 0.24 * r));
    cj.quadTo(c + QPointF(ox + lado * 0.38 * rx, ey - 0.36 * r),
              c + QPointF(ox + lado * 0.6 * rx, ey - 0.22 * r));
    p.setPen(Trazo(ceja, (f.viejo ? 0.13 : 0.09) * r));
    p.setBrush(Qt::NoBrush);
    p.drawPath(cj);
  }
  // The nose, pointing towards the turn.
  QPainterPath nariz;
  nariz.moveTo(c + QPointF(ox + 0.02 * rx, ey + 0.05 * r));
  nariz.cubicTo(c + QPointF(ox + (0.05 + g * 0.2) * rx, ey + 0.2 * r),
                c + QPointF(ox + (0.14 + g * 0.25) * rx, ey + 0.36 * r),
                c + QPointF(ox + (0.02 + g * 0.12) * rx, ey + 0.4 * r));
  p.setPen(Trazo(kPielSombra, 0.07 * r));
  p.drawPath(nariz);
  if (f.viejo) {
    // Lines under the eyes and on the forehead.
    for (double lado : {-1.0, 1.0})
      Linea(p, c + QPointF(ox + lado * 0.25 * rx, ey + 0.18 * r),
            c + QPointF(ox + lado * 0.48 * rx, ey + 0.14 * r), kPielSombra, 0.04 * r);
  }
  // The mouth, unless a moustache hides it.
  const QPointF boca = c + QPointF(ox + g * 0.05 * rx, 0.58 * r);
  if (f.tipoBarba == SinBarba || f.tipoBarba == Perilla) {
    QPainterPath b;
    b.moveTo(boca + QPointF(-0.2 * rx, 0));
    b.quadTo(boca + QPointF(0, f.sonrie ? 0.14 * r : 0.02 * r), boca + QPointF(0.2 * rx, 0));
    p.setPen(Trazo(kLabio, 0.08 * r));
    p.setBrush(Qt::NoBrush);
    p.drawPath(b);
  }
  // The beard round the jaw and the moustache over the mouth.
  if (f.tipoBarba == BarbaCorta || f.tipoBarba == BarbaLarga || f.tipoBarba == BarbaPartida) {
    const double fondo = f.tipoBarba == BarbaCorta ? 1.3 * r : 2.0 * r;
    QPainterPath b;
    b.moveTo(c + QPointF(-rx * 1.02, -0.1 * r));
    if (f.tipoBarba == BarbaPartida) {
      b.cubicTo(c + QPointF(-rx * 1.05, 0.9 * r), c + QPointF(-0.5 * rx + ox, 1.4 * r),
                c + QPointF(-0.35 * rx + ox, fondo));
      b.cubicTo(c + QPointF(-0.2 * rx + ox, 1.65 * r), c + QPointF(ox, 1.45 * r),
                c + QPointF(ox, 1.45 * r));
      b.cubicTo(c + QPointF(ox, 1.45 * r), c + QPointF(0.2 * rx + ox, 1.65 * r),
                c + QPointF(0.35 * rx + ox, fondo));
      b.cubicTo(c + QPointF(0.5 * rx + ox, 1.4 * r), c + QPointF(rx * 1.05, 0.9 * r),
                c + QPointF(rx * 1.02, -0.1 * r));
    } else {
      b.cubicTo(c + QPointF(-rx * 1.1, 0.8 * r), c + QPointF(-0.6 * rx + ox, fondo),
                c + QPointF(ox, fondo));
      b.cubicTo(c + QPointF(0.6 * rx + ox, fondo), c + QPointF(rx * 1.1, 0.8 * r),
                c + QPointF(rx * 1.02, -0.1 * r));
    }
    // The inner edge, round the cheeks and under the lower lip.
    b.cubicTo(c + QPointF(rx * 0.8, 0.35 * r), c + QPointF(0.45 * rx + ox, 0.5 * r),
              c + QPointF(ox + 0.2 * rx, 0.72 * r));
    b.lineTo(c + QPointF(ox - 0.2 * rx, 0.72 * r));
    b.cubicTo(c + QPointF(-0.45 * rx + ox, 0.5 * r), c + QPointF(-rx * 0.8, 0.35 * r),
              c + QPointF(-rx * 1.02, -0.1 * r));
    b.closeSubpath();
    Pieza(p, b, f.barba);
    // A few strands.
    p.setPen(Trazo(f.barba.darker(140), 0.05 * r));
    for (double x : {-0.45, 0.0, 0.45})
      p.drawLine(c + QPointF(ox + x * rx, 0.95 * r),
                 c + QPointF(ox + x * 0.8 * rx, fondo - 0.3 * r));
    // The lower lip, between moustache and beard.
    p.setPen(Qt::NoPen);
    p.setBrush(kLabio);
    p.drawEllipse(boca + QPointF(0, 0.1 * r), 0.14 * rx, 0.07 * r);
  }
  if (f.tipoBarba != SinBarba) {
    QPainterPath m;
    const QPointF n = c + QPointF(ox + g * 0.08 * rx, 0.44 * r);
    m.moveTo(n);
    m.cubicTo(n + QPointF(0.25 * rx, -0.06 * r), n + QPointF(0.5 * rx, 0.02 * r),
              n + QPointF(0.6 * rx, 0.24 * r));
    m.cubicTo(n + QPointF(0.4 * rx, 0.16 * r), n + QPointF(0.2 * rx, 0.2 * r),
              n + QPointF(0, 0.14 * r));
    m.cubicTo(n + QPointF(-0.2 * rx, 0.2 * r), n + QPointF(-0.4 * rx, 0.16 * r),
              n + QPointF(-0.6 * rx, 0.24 * r));
    m.cubicTo(n + QPointF(-0.5 * rx, 0.02 * r), n + QPointF(-0.25 * rx, -0.06 * r), n);
    m.closeSubpath();
    Pieza(p, m, f.barba, kLinea * 0.7);
    if (f.tipoBarba == Perilla) {
      QPainterPath pe;
      pe.moveTo(c + QPointF(ox - 0.14 * rx, 0.78 * r));
      pe.quadTo(c + QPointF(ox, 1.35 * r), c + QPointF(ox + 0.14 * rx, 0.78 * r));
      pe.closeSubpath();
      Pieza(p, pe, f.barba, kLinea * 0.7);
    }
  }
}

// ---- headwear ---------------------------------------------------------------------------

enum TipoCorona { CoronaPuntas, CoronaCerrada, CoronaFlores, CoronaHojas };

// A crown standing on `base` (the middle of its lower edge), `ancho` wide.
void Corona(QPainter& p, QPointF base, double ancho, TipoCorona tipo, const QColor& gema) {
  const double w = ancho / 2, banda = ancho * 0.2;
  const double alto = ancho * (tipo == CoronaCerrada ? 0.62 : 0.55);
  QPainterPath c;
  c.moveTo(base + QPointF(-w, 0));
  c.lineTo(base + QPointF(-w * 1.04, -banda));
  const int puntas = tipo == CoronaPuntas ? 5 : 3;
  for (int i = 0; i <= 2 * (puntas - 1); ++i) {
    const double x = -w * 1.04 + i * (2.08 * w) / (2 * (puntas - 1));
    const bool pico = i % 2 == 0;
    if (tipo == CoronaFlores && pico) {
      // A fleuron: three small lobes.
      const QPointF t = base + QPointF(x, -alto);
      c.lineTo(base + QPointF(x - 0.08 * ancho, -banda - 0.05 * ancho));
      c.cubicTo(t + QPointF(-0.2 * ancho, 0.05 * ancho), t + QPointF(-0.12 * ancho, -0.1 * ancho),
                t + QPointF(0, -0.02 * ancho));
      c.cubicTo(t + QPointF(0.12 * ancho, -0.1 * ancho), t + QPointF(0.2 * ancho, 0.05 * ancho),
                base + QPointF(x + 0.08 * ancho, -banda - 0.05 * ancho));
    } else if (tipo == CoronaHojas && pico) {
      const QPointF t = base + QPointF(x, -alto);
      c.lineTo(base + QPointF(x - 0.07 * ancho, -banda));
      c.quadTo(t + QPointF(-0.12 * ancho, 0.12 * ancho), t);
      c.quadTo(t + QPointF(0.12 * ancho, 0.12 * ancho), base + QPointF(x + 0.07 * ancho, -banda));
    } else if (pico) {
      c.lineTo(base + QPointF(x, -alto * (i == 0 || i == 2 * (puntas - 1) ? 0.85 : 1.0)));
    } else {
      c.lineTo(base + QPointF(x, -banda - alto * 0.22));
    }
  }
  c.lineTo(base + QPointF(w * 1.04, -banda));
  c.lineTo(base + QPointF(w, 0));
  c.closeSubpath();
  if (tipo == CoronaCerrada) {
    // The arches meeting under an orb, behind the points.
    QPainterPath arcos;
    arcos.moveTo(base + QPointF(-w * 0.9, -banda));
    arcos.cubicTo(base + QPointF(-w * 0.9, -alto * 1.5), base + QPointF(w * 0.9, -alto * 1.5),
                  base + QPointF(w * 0.9, -banda));
    arcos.closeSubpath();
    Pieza(p, arcos, kCarmesi);
    p.setPen(Trazo(kOroOscuro, 0.12 * ancho));
    p.setBrush(Qt::NoBrush);
    QPainterPath lomo;
    lomo.moveTo(base + QPointF(0, -banda));
    lomo.lineTo(base + QPointF(0, -alto * 1.12));
    p.drawPath(lomo);
    Bola(p,
         Trozo{base + QPointF(0, -alto * 1.24), base + QPointF(0, -alto * 1.24), 0.09 * ancho,
               0.09 * ancho},
         kOro);
    Linea(p, base + QPointF(0, -alto * 1.33), base + QPointF(0, -alto * 1.55), kOroOscuro,
          0.07 * ancho);
    Linea(p, base + QPointF(-0.08 * ancho, -alto * 1.45),
          base + QPointF(0.08 * ancho, -alto * 1.45), kOroOscuro, 0.07 * ancho);
  }
  p.setPen(Trazo(kOroOscuro, kLinea));
  p.setBrush(kOro);
  p.drawPath(c);
  // The band with its stones.
  Linea(p, base + QPointF(-w * 1.02, -banda * 0.98), base + QPointF(w * 1.02, -banda * 0.98),
        kOroOscuro, kLinea * 0.8);
  p.setPen(Trazo(kContorno, kLinea * 0.5));
  p.setBrush(gema);
  p.drawEllipse(base + QPointF(0, -banda * 0.5), 0.07 * ancho, 0.07 * ancho);
  p.setBrush(kBlanco);
  p.drawEllipse(base + QPointF(-0.3 * ancho, -banda * 0.5), 0.045 * ancho, 0.045 * ancho);
  p.drawEllipse(base + QPointF(0.3 * ancho, -banda * 0.5), 0.045 * ancho, 0.045 * ancho);
  if (tipo == CoronaPuntas) {
    p.setBrush(kBlanco);
    for (int i = 0; i < 5; ++i) {
      const double x = -w * 1.04 + i * (2.08 * w) / 4;
      p.drawEllipse(base + QPointF(x, -alto * (i == 0 || i == 4 ? 0.85 : 1.0)), 0.05 * ancho,
                    0.05 * ancho);
    }
  }
}

// A soft flat cap with a brim, tilted `inclinacion` degrees, and a feather.
void Bonete(QPainter& p, QPointF base, double ancho, const QColor& tela, const QColor& pluma,
            double inclinacion, double ladoPluma) {
  p.save();
  p.translate(base);
  p.rotate(inclinacion);
  const double w = ancho / 2;
  // The feather behind the crown of the cap, curling back.
  QPainterPath pl;
  const QPointF raiz(ladoPluma * w * 0.4, -ancho * 0.3);
  pl.moveTo(raiz);
  pl.cubicTo(raiz + QPointF(ladoPluma * w * 0.5, -ancho * 0.55),
             raiz + QPointF(ladoPluma * w * 1.3, -ancho * 0.65),
             raiz + QPointF(ladoPluma * w * 1.6, -ancho * 0.35));
  pl.cubicTo(raiz + QPointF(ladoPluma * w * 1.1, -ancho * 0.42),
             raiz + QPointF(ladoPluma * w * 0.6, -ancho * 0.2), raiz + QPointF(0, ancho * 0.05));
  pl.closeSubpath();
  Pieza(p, pl, pluma, kLinea * 0.8);
  QPainterPath copa;
  copa.moveTo(-w * 0.85, -ancho * 0.08);
  copa.cubicTo(-w * 1.0, -ancho * 0.5, w * 1.0, -ancho * 0.55, w * 0.85, -ancho * 0.08);
  copa.closeSubpath();
  Pieza(p, copa, tela);
  QPainterPath ala;
  ala.moveTo(-w * 1.08, 0);
  ala.quadTo(-w * 1.1, -ancho * 0.14, 0, -ancho * 0.15);
  ala.quadTo(w * 1.1, -ancho * 0.14, w * 1.08, 0);
  ala.quadTo(0, ancho * 0.06, -w * 1.08, 0);
  ala.closeSubpath();
  Pieza(p, ala, tela.darker(125));
  p.restore();
}

// A beret, soft and wide, pulled to one side.
void Boina(QPainter& p, QPointF base, double ancho, const QColor& tela, double lado) {
  const double w = ancho / 2;
  QPainterPath b;
  b.moveTo(base + QPointF(-w * 0.95, 0));
  b.cubicTo(base + QPointF(-w * 1.2, -ancho * 0.35), base + QPointF(lado * w * 0.2, -ancho * 0.5),
            base + QPointF(lado * w * 1.45, -ancho * 0.22));
  b.cubicTo(base + QPointF(lado * w * 1.6, -ancho * 0.12), base + QPointF(w * 1.1, 0.02 * ancho),
            base + QPointF(w * 0.95, 0));
  b.quadTo(base + QPointF(0, ancho * 0.05), base + QPointF(-w * 0.95, 0));
  b.closeSubpath();
  Pieza(p, b, tela);
  Linea(p, base + QPointF(-w * 0.9, -0.02 * ancho), base + QPointF(w * 0.9, -0.02 * ancho),
        tela.darker(140), kLinea);
  Bola(p,
       Trozo{base + QPointF(lado * 0.1 * w, -ancho * 0.4),
             base + QPointF(lado * 0.15 * w, -ancho * 0.47), 0.05 * ancho, 0.04 * ancho},
       tela.darker(120), kLinea * 0.6);
}

// A hat with a wide round brim and a band.
void SombreroAla(QPainter& p, QPointF base, double ancho, const QColor& tela, const QColor& cinta,
                 double inclinacion) {
  p.save();
  p.translate(base);
  p.rotate(inclinacion);
  const double w = ancho / 2;
  QPainterPath copa;
  copa.moveTo(-w * 0.5, 0);
  copa.cubicTo(-w * 0.58, -ancho * 0.45, w * 0.58, -ancho * 0.48, w * 0.5, 0);
  copa.closeSubpath();
  Pieza(p, copa, tela);
  QPainterPath banda;
  banda.moveTo(-w * 0.53, -ancho * 0.02);
  banda.lineTo(-w * 0.55, -ancho * 0.12);
  banda.quadTo(0, -ancho * 0.16, w * 0.55, -ancho * 0.12);
  banda.lineTo(w * 0.53, -ancho * 0.02);
  banda.closeSubpath();
  Pieza(p, banda, cinta, kLinea * 0.7);
  QPainterPath ala;
  ala.addEllipse(QPointF(0, 0), w, ancho * 0.09);
  Pieza(p, ala, tela.darker(115));
  p.restore();
}

// A round helmet with a visor raised and a plume.
void Casco(QPainter& p, QPointF base, double ancho, const QColor& penacho, double lado) {
  const double w = ancho / 2;
  QPainterPath pl;
  const QPointF raiz = base + QPointF(0, -ancho * 0.62);
  pl.moveTo(raiz);
  pl.cubicTo(raiz + QPointF(-lado * w * 0.4, -ancho * 0.5),
             raiz + QPointF(-lado * w * 1.6, -ancho * 0.45),
             raiz + QPointF(-lado * w * 1.9, ancho * 0.1));
  pl.cubicTo(raiz + QPointF(-lado * w * 1.3, -ancho * 0.15),
             raiz + QPointF(-lado * w * 0.6, -ancho * 0.1),
             raiz + QPointF(lado * w * 0.2, ancho * 0.08));
  pl.closeSubpath();
  Pieza(p, pl, penacho);
  QPainterPath c;
  c.moveTo(base + QPointF(-w * 1.02, ancho * 0.05));
  c.cubicTo(base + QPointF(-w * 1.1, -ancho * 0.75), base + QPointF(w * 1.1, -ancho * 0.75),
            base + QPointF(w * 1.02, ancho * 0.05));
  c.closeSubpath();
  Pieza(p, c, kAcero);
  // A ridge over the top and a rim.
  QPainterPath cresta;
  cresta.moveTo(base + QPointF(-lado * w * 0.1, ancho * 0.02));
  cresta.quadTo(base + QPointF(lado * w * 0.1, -ancho * 0.45), base + QPointF(0, -ancho * 0.62));
  p.setPen(Trazo(kAceroOscuro, kLinea * 1.3));
  p.setBrush(Qt::NoBrush);
  p.drawPath(cresta);
  Bola(p,
       Trozo{base + QPointF(-w * 1.05, ancho * 0.02), base + QPointF(w * 1.05, ancho * 0.02),
             ancho * 0.07, ancho * 0.07},
       kOro);
}

// A hood with its long tail hanging behind.
void Capucha(QPainter& p, QPointF c, double r, const QColor& tela, double lado) {
  const double rx = 0.82 * r;
  QPainterPath h;
  h.moveTo(c + QPointF(-rx * 1.25, 0.6 * r));
  h.cubicTo(c + QPointF(-rx * 1.45, -1.1 * r), c + QPointF(-rx * 0.4, -1.55 * r),
            c + QPointF(lado * rx * 0.4, -1.5 * r));
  // The tail.
  h.cubicTo(c + QPointF(-lado * rx * 1.4, -1.8 * r), c + QPointF(-lado * rx * 2.3, -0.8 * r),
            c + QPointF(-lado * rx * 2.1, 1.2 * r));
  h.cubicTo(c + QPointF(-lado * rx * 1.9, -0.2 * r), c + QPointF(-lado * rx * 1.5, -1.0 * r),
            c + QPointF(lado * rx * 0.6, -1.3 * r));
  h.cubicTo(c + QPointF(rx * 1.45, -1.1 * r), c + QPointF(rx * 1.45, -0.1 * r),
            c + QPointF(rx * 1.25, 0.6 * r));
  h.closeSubpath();
  Pieza(p, h, tela);
}

// The opening of a hood round the face, drawn over the head.
void BordeCapucha(QPainter& p, QPointF c, double r, const QColor& tela) {
  const double rx = 0.82 * r;
  QPainterPath b;
  b.moveTo(c + QPointF(-rx * 1.25, 0.6 * r));
  b.cubicTo(c + QPointF(-rx * 1.4, -1.2 * r), c + QPointF(rx * 1.4, -1.2 * r),
            c + QPointF(rx * 1.25, 0.6 * r));
  b.lineTo(c + QPointF(rx * 1.0, 0.55 * r));
  b.cubicTo(c + QPointF(rx * 1.1, -0.55 * r), c + QPointF(-rx * 1.1, -0.55 * r),
            c + QPointF(-rx * 1.0, 0.55 * r));
  b.closeSubpath();
  Pieza(p, b, tela);
}

// ---- limbs ------------------------------------------------------------------------------

// A fist or an open hand at `c`, its fingers towards `grados`.
void Mano(QPainter& p, QPointF c, double grados = 180, double r = 2.1) {
  Trozos(p,
         {{c - Dir(grados, r * 0.3), c + Dir(grados, r * 0.35), r, r * 0.85},
          {c + Dir(grados - 70, r * 0.6), c + Dir(grados - 40, r * 1.2), r * 0.38, r * 0.34}},
         kPiel);
}

// An arm in its sleeve from the shoulder through the elbow to the wrist, with a cuff; the
// hand is drawn apart, so that it can go over what it holds.
void Brazo(QPainter& p, QPointF hombro, QPointF codo, QPointF muneca, const QColor& tela,
           const QColor& puno, double grueso = 3.1) {
  Trozos(
      p,
      {{hombro, codo, grueso * 1.15, grueso * 0.95}, {codo, muneca, grueso * 0.95, grueso * 0.8}},
      tela);
  // A crease at the elbow.
  const QPointF u = (muneca - codo) / std::max(0.01, Largo(muneca - codo));
  const QPointF n(-u.y(), u.x());
  Linea(p, codo + n * grueso * 0.3 + u * 0.6, codo - n * grueso * 0.3 + u * 0.3, tela.darker(140),
        kLinea * 0.7);
  Bola(p, Trozo{muneca - u * 1.6, muneca - u * 0.4, grueso * 0.95, grueso * 0.95}, puno);
}

// A leg in hose from the hip through the knee to the ankle.
void Pierna(QPainter& p, QPointF cadera, QPointF rodilla, QPointF tobillo, const QColor& calza,
            double grueso = 3.3) {
  Trozos(p,
         {{cadera, rodilla, grueso * 1.1, grueso * 0.85},
          {rodilla, tobillo, grueso * 0.9, grueso * 0.6}},
         calza);
}

// A shoe at the ankle, its toe towards `lado` (-1 left, 1 right).
void Zapato(QPainter& p, QPointF tobillo, double lado, const QColor& cuero) {
  QPainterPath z;
  z.moveTo(tobillo + QPointF(-lado * 3.2, 0));
  z.cubicTo(tobillo + QPointF(-lado * 3.8, 3.6), tobillo + QPointF(lado * 2, 4.2),
            tobillo + QPointF(lado * 6.4, 3.6));
  z.cubicTo(tobillo + QPointF(lado * 5.6, 1.4), tobillo + QPointF(lado * 3, -0.6),
            tobillo + QPointF(lado * 1.8, -1.2));
  z.closeSubpath();
  Pieza(p, z, cuero);
}

// A boot from below the knee to the foot.
void Bota(QPainter& p, QPointF arriba, QPointF tobillo, double lado, const QColor& cuero) {
  Trozos(p, {{arriba, tobillo, 3.5, 2.6}}, cuero);
  Zapato(p, tobillo, lado, cuero);
  // The turned-down top, flaring.
  const QPointF u = (tobillo - arriba) / std::max(0.01, Largo(tobillo - arriba));
  const QPointF n(-u.y(), u.x());
  QPainterPath vuelta;
  vuelta.moveTo(arriba + n * 4.4 - u * 1.2);
  vuelta.quadTo(arriba - u * 2.2, arriba - n * 4.4 - u * 1.2);
  vuelta.lineTo(arriba - n * 3.6 + u * 2.4);
  vuelta.quadTo(arriba + u * 1.6, arriba + n * 3.6 + u * 2.4);
  vuelta.closeSubpath();
  Pieza(p, vuelta, cuero.lighter(118));
}

// ---- garments ---------------------------------------------------------------------------

// A garment from the shoulders (`y0`, `hombros` wide) widening to the hem (`y1`, `bajo`
// wide) round the vertical through `x`; `vientre` swells the middle.
QPainterPath Vestido(double x, double y0, double hombros, double y1, double bajo,
                     double vientre = 0) {
  const double ym = (y0 + y1) / 2;
  QPainterPath v;
  v.moveTo(x - hombros / 2 + 1.5, y0);
  v.lineTo(x + hombros / 2 - 1.5, y0);
  v.quadTo(x + hombros / 2 + 0.5, y0 + 0.4, x + hombros / 2, y0 + 4);
  v.cubicTo(x + hombros / 2 + vientre, ym - 4, x + bajo / 2 - 1 + vientre * 0.4, ym + 8,
            x + bajo / 2, y1);
  v.quadTo(x, y1 + 3.5, x - bajo / 2, y1);
  v.cubicTo(x - bajo / 2 + 1 - vientre * 0.4, ym + 8, x - hombros / 2 - vientre, ym - 4,
            x - hombros / 2, y0 + 4);
  v.quadTo(x - hombros / 2 - 0.5, y0 + 0.4, x - hombros / 2 + 1.5, y0);
  v.closeSubpath();
  return v;
}

// A band of embroidery along a hem: `n` small diamonds between the two points.
void Cenefa(QPainter& p, QPointF a, QPointF b, int n, const QColor& color, double r = 1.1) {
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  for (int i = 0; i < n; ++i) {
    const QPointF c = a + (b - a) * ((i + 0.5) / n);
    QPolygonF rombo;
    rombo << c + QPointF(0, -r) << c + QPointF(r, 0) << c + QPointF(0, r) << c + QPointF(-r, 0);
    p.drawPolygon(rombo);
  }
}

// A fur collar across the shoulders, ermine (white with black tails) or plain.
void CuelloPiel(QPainter& p, QPointF centro, double ancho, const QColor& piel, bool colas) {
  QPainterPath c;
  c.moveTo(centro + QPointF(-ancho / 2, 1));
  c.cubicTo(centro + QPointF(-ancho / 2, -4), centro + QPointF(ancho / 2, -4),
            centro + QPointF(ancho / 2, 1));
  c.cubicTo(centro + QPointF(ancho / 2, 5), centro + QPointF(ancho * 0.2, 7),
            centro + QPointF(0, 7));
  c.cubicTo(centro + QPointF(-ancho * 0.2, 7), centro + QPointF(-ancho / 2, 5),
            centro + QPointF(-ancho / 2, 1));
  c.closeSubpath();
  Pieza(p, c, piel);
  p.setPen(Qt::NoPen);
  p.setBrush(colas ? kNegro : piel.darker(135));
  for (double x = -ancho / 2 + 3; x < ancho / 2 - 1; x += 4.5)
    p.drawEllipse(centro + QPointF(x, 2.5 - std::abs(x) * 0.05), 0.7, 1.1);
}

// A pleated ruff at the neck.
void Gorguera(QPainter& p, QPointF centro, double ancho) {
  QPainterPath g;
  g.addEllipse(centro, ancho / 2, ancho * 0.16);
  Pieza(p, g, kBlanco);
  p.setPen(Trazo(kGris, kLinea * 0.6));
  for (double x = -ancho / 2 + 1.6; x < ancho / 2 - 1; x += 1.8)
    p.drawLine(centro + QPointF(x, -ancho * 0.08), centro + QPointF(x, ancho * 0.08));
}

// A row of buttons down the front.
void Botones(QPainter& p, QPointF de, QPointF a, int n, const QColor& color) {
  p.setPen(Trazo(kContorno, kLinea * 0.5));
  p.setBrush(color);
  for (int i = 0; i < n; ++i)
    p.drawEllipse(de + (a - de) * (n == 1 ? 0.0 : double(i) / (n - 1)), 0.9, 0.9);
}

// A belt across the waist between two x, with a buckle.
void Cinto(QPainter& p, double x0, double x1, double y, const QColor& cuero,
           const QColor& hebilla) {
  QPainterPath c;
  c.moveTo(x0, y - 1.6);
  c.quadTo((x0 + x1) / 2, y - 0.8, x1, y - 1.6);
  c.lineTo(x1, y + 1.6);
  c.quadTo((x0 + x1) / 2, y + 2.4, x0, y + 1.6);
  c.closeSubpath();
  Pieza(p, c, cuero);
  p.setPen(Trazo(kContorno, kLinea * 0.6));
  p.setBrush(hebilla);
  p.drawRect(QRectF((x0 + x1) / 2 - 1.8, y - 1.6, 3.6, 3.6));
}

// ---- the horse --------------------------------------------------------------------------

// A leg of the horse: the hip on the body, the upper and lower parts turned `a1` and `a2`
// degrees forward from straight down (the horse faces right).
struct Pata {
  QPointF cadera;
  double a1, a2;
  bool trasera;
};

QPointF Abajo(double grados, double l) { return Dir(180 - grados, l); }

void DibujarPata(QPainter& p, const Pata& pata, const QColor& pelo, const QColor& casco) {
  const double l1 = 15.0, l2 = pata.trasera ? 17.0 : 14.0;
  const QPointF rodilla = pata.cadera + Abajo(pata.a1, l1);
  const QPointF menudillo = rodilla + Abajo(pata.a2, l2);
  // The hoof points a little further forward than the cannon.
  const double aCasco = pata.a2 + 18;
  const QPointF pezuna = menudillo + Abajo(aCasco, 3.4);
  Trozos(p,
         {{pata.cadera, rodilla, pata.trasera ? 6.2 : 4.4, 2.6},
          {rodilla, menudillo, 2.5, 2.0},
          {menudillo, pezuna, 2.2, 2.4}},
         pelo);
  // The hoof, a short wedge.
  const QPointF u = (pezuna - menudillo) / std::max(0.01, Largo(pezuna - menudillo));
  const QPointF n(-u.y(), u.x());
  QPainterPath h;
  h.moveTo(pezuna - u * 0.6 + n * 2.5);
  h.lineTo(pezuna + u * 2.4 + n * 3.0);
  h.lineTo(pezuna + u * 2.4 - n * 3.0);
  h.lineTo(pezuna - u * 0.6 - n * 2.5);
  h.closeSubpath();
  Pieza(p, h, casco);
}

struct Montura {
  QColor pelo, crin, casco;
  QColor gualdrapa, ribete;
  bool manchas = false;    // a dappled coat
  Pata patas[4];           // far fore, far hind, near fore, near hind
  double encabritado = 0;  // degrees the forehand rises on the hind legs
  double cabeza = 0;       // degrees the head is raised (negative) or lowered
};

// The horse's trunk, neck and head facing right, without the legs.
void Cuerpo(QPainter& p, const Montura& m) {
  const QColor pelo = m.pelo;
  // The tail.
  QPainterPath cola;
  cola.moveTo(24, 88);
  cola.cubicTo(14, 88, 12, 100, 13, 112);
  cola.cubicTo(13.5, 118, 16, 122, 15, 126);
  cola.cubicTo(19, 122, 20, 114, 19.5, 108);
  cola.cubicTo(19, 100, 21, 94, 25, 92);
  cola.closeSubpath();
  Pieza(p, cola, m.crin);
  // The trunk.
  QPainterPath t;
  t.moveTo(26, 87);
  t.cubicTo(34, 82, 48, 87, 58, 85);
  t.cubicTo(66, 83, 73, 86, 75, 94);
  t.cubicTo(77, 101, 73, 107, 66, 108);
  t.cubicTo(55, 110, 42, 110, 33, 108);
  t.cubicTo(25, 107, 19.5, 101, 20.5, 94);
  t.cubicTo(21, 90, 23, 88, 26, 87);
  t.closeSubpath();
  // The neck and the head, raised or lowered about the withers.
  p.save();
  p.translate(64, 90);
  p.rotate(m.cabeza);
  p.translate(-64, -90);
  QPainterPath cuello;
  cuello.moveTo(58, 88);
  cuello.cubicTo(61, 77, 66, 66, 73, 59);
  cuello.lineTo(80, 57);
  cuello.cubicTo(82, 65, 80, 71, 79, 77);
  cuello.cubicTo(78, 85, 77, 92, 75, 99);
  cuello.closeSubpath();
  QPainterPath cabeza;
  cabeza.moveTo(72, 60);
  cabeza.cubicTo(74, 54, 80, 52.5, 83, 56);
  cabeza.cubicTo(85.5, 59, 88.5, 65, 90.5, 70);
  cabeza.cubicTo(92, 74.5, 89.5, 78, 86, 77.5);
  cabeza.cubicTo(83, 77, 80.5, 74, 77.5, 71);
  cabeza.cubicTo(75, 68, 72, 65, 72, 60);
  cabeza.closeSubpath();
  QPainterPath oreja;
  oreja.moveTo(74.5, 56.5);
  oreja.cubicTo(74, 52, 75, 49, 76.5, 47.5);
  oreja.cubicTo(78, 50, 79, 53, 78.5, 56);
  oreja.closeSubpath();
  Pieza(p, oreja, pelo);
  p.restore();
  Juntas(p, {t}, pelo);
  p.save();
  p.translate(64, 90);
  p.rotate(m.cabeza);
  p.translate(-64, -90);
  Juntas(p, {cuello, cabeza}, pelo);
  // Dapples, a muzzle of another shade, the eye, the nostril and the mane.
  if (m.manchas) {
    p.setPen(Qt::NoPen);
    p.setBrush(pelo.darker(118));
    static const double kManchas[][3] = {{30, 95, 2.6},  {37, 100, 2.2}, {42, 93, 2.4},
                                         {28, 102, 1.8}, {68, 96, 2.0},  {64, 102, 1.6},
                                         {70, 80, 1.6},  {35, 90, 1.5}};
    for (const auto& c : kManchas) p.drawEllipse(QPointF(c[0], c[1]), c[2], c[2] * 0.85);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(pelo.darker(130));
  p.drawEllipse(QPointF(87.5, 74), 3.4, 3.0);
  p.setBrush(kContorno);
  p.drawEllipse(QPointF(78.2, 60.6), 1.1, 1.0);
  p.drawEllipse(QPointF(88.6, 72.8), 0.6, 0.8);
  Linea(p, QPointF(86.5, 76.6), QPointF(89.5, 76.4), kContorno, kLinea * 0.6);
  QPainterPath crin;
  crin.moveTo(59, 86);
  crin.cubicTo(61, 76, 66, 65, 73, 58.5);
  crin.cubicTo(74.5, 57, 76, 56.5, 77, 57.5);
  crin.cubicTo(74, 55, 72, 57.5, 71, 60);
  // The forelock over the brow.
  crin.moveTo(76, 56);
  crin.cubicTo(79.5, 55.5, 81.5, 58, 81, 61);
  crin.cubicTo(79.5, 59, 77.5, 58, 76, 56);
  crin.moveTo(71, 60);
  crin.cubicTo(66, 62, 64, 69, 62.5, 72);
  crin.cubicTo(64.5, 72.5, 63, 77, 60, 78);
  crin.cubicTo(61.5, 80, 58, 84, 55.5, 85);
  crin.closeSubpath();
  Pieza(p, crin, m.crin);
  // The bridle.
  p.setPen(Trazo(kCuero, kLinea * 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawLine(QPointF(76, 57.5), QPointF(84.5, 75.5));
  p.drawLine(QPointF(81.5, 63.5), QPointF(89.5, 67));
  p.drawLine(QPointF(84.5, 75.5), QPointF(88.5, 71));
  p.setBrush(kOro);
  p.setPen(Trazo(kContorno, kLinea * 0.5));
  p.drawEllipse(QPointF(84.5, 75.5), 0.9, 0.9);
  p.restore();
  // The saddle cloth with its border and fringe.
  QPainterPath g;
  g.moveTo(36, 85.5);
  g.cubicTo(44, 86.5, 54, 86.5, 62, 84.5);
  g.cubicTo(65, 92, 66, 98, 64.5, 104);
  for (int i = 0; i < 7; ++i) {
    const double x0 = 64.5 - i * 4.0;
    g.quadTo(x0 - 2, 106.5, x0 - 4, 104.2);
  }
  g.cubicTo(35, 97, 35, 91, 36, 85.5);
  g.closeSubpath();
  Pieza(p, g, m.gualdrapa);
  QPainterPath borde;
  borde.moveTo(62.5, 90);
  borde.cubicTo(63.6, 95, 63.6, 99, 62.8, 102);
  borde.lineTo(37.2, 102);
  borde.cubicTo(36.6, 98, 36.6, 94, 37.4, 90);
  p.setPen(Trazo(m.ribete, kLinea * 1.6));
  p.setBrush(Qt::NoBrush);
  p.drawPath(borde);
  Cenefa(p, QPointF(38, 96), QPointF(62, 96), 5, m.ribete, 1.2);
  // The saddle.
  QPainterPath s;
  s.moveTo(40, 86);
  s.cubicTo(42, 81, 45, 84, 50, 84.5);
  s.cubicTo(55, 84.5, 58, 80, 60, 84.5);
  s.cubicTo(55, 88, 45, 88, 40, 86);
  s.closeSubpath();
  Pieza(p, s, kCuero);
}

void Caballo(QPainter& p, const Montura& m) {
  const QColor lejos = m.pelo.darker(122);
  // The far legs behind the body, darker; the near ones in front.
  p.save();
  p.translate(31, 105);
  p.rotate(-m.encabritado);
  p.translate(-31, -105);
  DibujarPata(p, m.patas[0], lejos, m.casco);
  p.restore();
  DibujarPata(p, m.patas[1], lejos, m.casco);
  p.save();
  p.translate(31, 105);
  p.rotate(-m.encabritado);
  p.translate(-31, -105);
  Cuerpo(p, m);
  DibujarPata(p, m.patas[2], m.pelo, m.casco);
  p.restore();
  DibujarPata(p, m.patas[3], m.pelo, m.casco);
}

// ---- a rider -----------------------------------------------------------------------------

struct Jinete {
  Rostro cara;
  QColor jubon, mangas, puno, calzas, botas;
  double inclinacion = 0;  // the back leaning forward (degrees)
};

// The rider's trunk, near leg and head in the saddle (the horse facing right); the arms
// and the hat are drawn by each figure.
void Montado(QPainter& p, const Jinete& j, QPointF& hombroCerca, QPointF& hombroLejos,
             QPointF& cabeza) {
  const QPointF cadera(50, 84);
  const QPointF cuello = cadera + Dir(j.inclinacion, 24);
  hombroCerca = cuello + QPointF(-1.5, 2.5);
  hombroLejos = cuello + QPointF(3.5, 1.5);
  cabeza = cuello + Dir(j.inclinacion, 9.5);
  // The far leg just shows under the belly.
  Bota(p, QPointF(58, 98), QPointF(58.5, 106), 1, j.botas.darker(125));
  // The trunk in its doublet, with a short skirt over the saddle.
  QPainterPath t;
  t.moveTo(cuello + QPointF(-6, 0.5));
  t.lineTo(cuello + QPointF(6, 0.5));
  t.cubicTo(cuello + QPointF(7.5, 8), cadera + QPointF(7.5, -6), cadera + QPointF(8.5, 3));
  t.quadTo(cadera + QPointF(0, 5.5), cadera + QPointF(-8.5, 3));
  t.cubicTo(cadera + QPointF(-7.5, -6), cuello + QPointF(-7.5, 8), cuello + QPointF(-6, 0.5));
  t.closeSubpath();
  Pieza(p, t, j.jubon);
  Cinto(p, cadera.x() - 7.6, cadera.x() + 7.6, cadera.y() - 5, kCuero, kOro);
  // The near leg: thigh forward along the horse, the shin down, in a boot and a stirrup.
  const QPointF rodilla(59, 93), tobillo(56.5, 106);
  Pierna(p, cadera + QPointF(1, 1), rodilla, tobillo, j.calzas, 3.6);
  Bota(p, rodilla + QPointF(-0.6, 3.5), tobillo, 1, j.botas);
  p.setPen(Trazo(kCuero, kLinea * 1.2));
  p.drawLine(QPointF(53, 88), QPointF(56.5, 109));
  Bola(p, Trozo{tobillo + QPointF(-1, 3.2), tobillo + QPointF(4, 3.2), 0.9, 0.9}, kAceroOscuro,
       kLinea * 0.6);
  // The neck and the head.
  Bola(p, Trozo{cuello + QPointF(0, 1), cuello + Dir(j.inclinacion, 4), 2.2, 2.2}, j.cara.piel);
  Cabeza(p, cabeza, 6.4, j.cara);
}

// Reins from the rider's hand to the bit.
void Riendas(QPainter& p, QPointF mano, double cabezaCaballo) {
  QTransform giro;
  giro.translate(64, 90);
  giro.rotate(cabezaCaballo);
  giro.translate(-64, -90);
  const QPointF bocado = giro.map(QPointF(84.5, 75.5));
  QPainterPath r;
  r.moveTo(mano);
  r.quadTo((mano + bocado) / 2 + QPointF(0, 5), bocado);
  p.setPen(Trazo(kCuero, kLinea * 1.1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(r);
}

// ---- the kings ----------------------------------------------------------------------------

// A king's mantle behind him from the shoulders to the ground, its lining showing at the
// front edges.
void Manto(QPainter& p, double x, double y0, double hombros, double y1, double bajo,
           const QColor& tela, const QColor& forro, double vuelo = 0) {
  QPainterPath m;
  m.moveTo(x - hombros / 2, y0);
  m.cubicTo(x - hombros / 2 - 6 + vuelo, y0 + 20, x - bajo / 2 + vuelo * 1.5, y1 - 30,
            x - bajo / 2 + vuelo * 2, y1);
  m.quadTo(x + vuelo, y1 + 4, x + bajo / 2 + vuelo * 0.5, y1 - 1);
  m.cubicTo(x + bajo / 2 + vuelo * 0.3, y1 - 30, x + hombros / 2 + 6, y0 + 20, x + hombros / 2, y0);
  m.closeSubpath();
  Pieza(p, m, tela);
  // The lining turned out along the lower edge.
  QPainterPath f;
  f.moveTo(x - bajo / 2 + vuelo * 2, y1);
  f.quadTo(x + vuelo, y1 + 4, x + bajo / 2 + vuelo * 0.5, y1 - 1);
  f.quadTo(x + vuelo, y1 + 1, x - bajo / 2 + vuelo * 2 + 1.5, y1 - 2.5);
  f.closeSubpath();
  Pieza(p, f, forro, kLinea * 0.7);
}

void ReyDeOros(QPainter& p) {
  // An old king, grave, facing us: long white beard, a closed crown, a crimson mantle over
  // an ochre robe, the coin raised high in his left hand.
  SombraSuelo(p, QPointF(50, 139.5), 26);
  Manto(p, 50, 50, 30, 138, 54, kCarmesi, kOro);
  Zapato(p, QPointF(44, 135), -1, kCarmesi.darker(130));
  Zapato(p, QPointF(56, 135), 1, kCarmesi.darker(130));
  QPainterPath tunica = Vestido(50, 50, 26, 136, 42);
  Pieza(p, tunica, kOcre);
  // The embroidered band down the front and at the hem.
  QPainterPath banda;
  banda.moveTo(46.5, 56);
  banda.lineTo(53.5, 56);
  banda.lineTo(55.5, 137);
  banda.quadTo(50, 138, 44.5, 137);
  banda.closeSubpath();
  Pieza(p, banda, kCarmesi, kLinea * 0.7);
  Cenefa(p, QPointF(50, 60), QPointF(50, 136), 10, kOro, 1.5);
  p.setPen(Trazo(kCarmesi, 1.6));
  QPainterPath dobladillo;
  dobladillo.moveTo(29.5, 131);
  dobladillo.quadTo(50, 135, 70.5, 131);
  p.setBrush(Qt::NoBrush);
  p.drawPath(dobladillo);
  Cinto(p, 37, 63, 84, kCarmesi.darker(120), kOro);
  // The left arm down, its hand on the belt.
  Brazo(p, QPointF(38, 56), QPointF(33, 71), QPointF(40, 82), kOcre, kArmino);
  Mano(p, QPointF(41.5, 83.5), 110);
  CuelloPiel(p, QPointF(50, 51), 34, kArmino, true);
  Rostro f;
  f.pelo = f.barba = QColor(0xe6, 0xe2, 0xda);
  f.tipoBarba = BarbaLarga;
  f.melena = Media;
  f.viejo = true;
  Cabeza(p, QPointF(50, 38), 8.2, f);
  Corona(p, QPointF(50, 32.5), 16, CoronaCerrada, kRojo);
  // The right arm raised, the coin above the hand.
  Brazo(p, QPointF(62, 56), QPointF(72, 64), QPointF(75, 50), kOcre, kArmino);
  Emblema(p, Oros, QPointF(75.5, 38.5), 19);
  Mano(p, QPointF(75.5, 48.5), 0);
}

void ReyDeCopas(QPainter& p) {
  // A jolly, portly king turned to his right raising the cup in a toast: brown round beard,
  // a crown of fleurons, a blue mantle over a red robe with a chequered hem.
  SombraSuelo(p, QPointF(50, 139.5), 26);
  Manto(p, 49, 51, 30, 138, 52, kAzulReal, kOro, 2);
  Zapato(p, QPointF(43.5, 135), -1, kNegro);
  Zapato(p, QPointF(56.5, 135.5), 1, kNegro);
  QPainterPath tunica = Vestido(50, 51, 26, 136, 44, 5);
  Pieza(p, tunica, kGrana);
  // A chequered hem.
  p.save();
  p.setClipPath(tunica);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 12; ++i) {
    p.setBrush(i % 2 == 0 ? kOro : kBlanco);
    p.drawRect(QRectF(26 + i * 4, 127, 4, 3.2));
    p.setBrush(i % 2 == 1 ? kOro : kBlanco);
    p.drawRect(QRectF(26 + i * 4, 130.2, 4, 3.2));
  }
  p.restore();
  Linea(p, QPointF(28.5, 127), QPointF(71.5, 127), kContorno, kLinea * 0.6);
  // Gold stars on the robe.
  p.setPen(Qt::NoPen);
  p.setBrush(kOro);
  static const double kEstrellas[][2] = {{40, 100}, {58, 104}, {46, 116}, {63, 118}, {37, 120}};
  for (const auto& e : kEstrellas) {
    QPolygonF s;
    for (int k = 0; k < 8; ++k) s << QPointF(e[0], e[1]) + Dir(k * 45, k % 2 ? 0.6 : 1.6);
    p.drawPolygon(s);
  }
  Cinto(p, 34, 66, 86, kOroOscuro, kRojo);
  // The right hand on the belly.
  Brazo(p, QPointF(38, 57), QPointF(33, 73), QPointF(42, 80), kGrana, kOro);
  Mano(p, QPointF(43.5, 80.5), 100);
  CuelloPiel(p, QPointF(50, 52), 33, kArmino, true);
  Rostro f;
  f.pelo = f.barba = QColor(0x7a, 0x4a, 0x22);
  f.tipoBarba = BarbaCorta;
  f.melena = Media;
  f.giro = 0.4;
  Cabeza(p, QPointF(50, 39.5), 8.2, f);
  Corona(p, QPointF(50.5, 34), 15.5, CoronaFlores, kVerde);
  // The left arm up, holding the cup high.
  Brazo(p, QPointF(62, 57), QPointF(71.5, 55), QPointF(74, 40), kGrana, kOro);
  Emblema(p, Copas, CentroEnMano(Copas, QPointF(74.5, 37), 18, 6), 18, 6);
  Mano(p, QPointF(74.5, 37.5), -10);
}

void ReyDeEspadas(QPainter& p) {
  // A warrior king in armour, legs apart, sword raised: black forked beard, a crown of
  // points, a red cape flying behind, a blue tabard, a fist on the hip.
  SombraSuelo(p, QPointF(50, 139.5), 27);
  QPainterPath capa;
  capa.moveTo(39, 52);
  capa.cubicTo(30, 60, 22, 82, 18, 112);
  capa.cubicTo(24, 110, 27, 114, 31, 112);
  capa.cubicTo(34, 113, 38, 116, 42, 114);
  capa.cubicTo(50, 90, 60, 66, 60, 52);
  capa.closeSubpath();
  Pieza(p, capa, kGrana);
  QPainterPath forro;
  forro.moveTo(18, 112);
  forro.cubicTo(24, 110, 27, 114, 31, 112);
  forro.cubicTo(27, 108, 22, 109, 19.5, 106);
  forro.closeSubpath();
  Pieza(p, forro, kOro, kLinea * 0.7);
  // Legs apart, in boots.
  Pierna(p, QPointF(45, 104), QPointF(41, 119), QPointF(37.5, 133), kCarmesi);
  Pierna(p, QPointF(55, 104), QPointF(59.5, 119), QPointF(63, 133), kCarmesi);
  Bota(p, QPointF(40.5, 122), QPointF(37.5, 134), -1, kCuero);
  Bota(p, QPointF(60, 122), QPointF(63, 134), 1, kCuero);
  // The tabard to the knee over a mail skirt.
  QPainterPath malla = Vestido(50, 78, 24, 112, 32);
  Pieza(p, malla, kAceroOscuro);
  p.setPen(Trazo(kGris.darker(130), kLinea * 0.5));
  for (double y = 96; y < 112; y += 2.4) p.drawLine(QPointF(35.5, y), QPointF(64.5, y));
  QPainterPath tabardo = Vestido(50, 52, 25, 108, 27);
  Pieza(p, tabardo, kAzulReal);
  // A gold cross on the breast.
  p.setPen(Qt::NoPen);
  p.setBrush(kOro);
  p.drawRect(QRectF(48.6, 62, 2.8, 18));
  p.drawRect(QRectF(43, 67, 14, 2.8));
  Cenefa(p, QPointF(37, 104.5), QPointF(63, 104.5), 7, kOro, 1.2);
  Cinto(p, 37.2, 62.8, 86, kNegro, kOro);
  // Pauldrons of steel.
  Bola(p, Trozo{QPointF(38, 55), QPointF(39.5, 58), 4.6, 4.2}, kAcero);
  Bola(p, Trozo{QPointF(62, 55), QPointF(60.5, 58), 4.6, 4.2}, kAcero);
  // The fist on the hip.
  Brazo(p, QPointF(38, 57), QPointF(29, 71), QPointF(37, 82), kAcero, kAceroOscuro);
  Mano(p, QPointF(38.5, 83), 120);
  Bola(p, Trozo{QPointF(45, 50), QPointF(55, 50), 2.6, 2.6}, kAcero);
  Rostro f;
  f.pelo = f.barba = QColor(0x2b, 0x22, 0x20);
  f.tipoBarba = BarbaPartida;
  f.melena = Media;
  f.giro = -0.25;
  f.sonrie = false;
  Cabeza(p, QPointF(49, 39), 8.2, f);
  Corona(p, QPointF(49, 33.5), 15.5, CoronaPuntas, kAzul);
  // The sword held up in the right hand.
  Brazo(p, QPointF(62, 57), QPointF(73, 69), QPointF(76.5, 61), kAcero, kAceroOscuro);
  Emblema(p, Espadas, CentroEnMano(Espadas, QPointF(77, 59.5), 52, 6), 52, 6);
  Mano(p, QPointF(77, 59.5), 90);
}

void ReyDeBastos(QPainter& p) {
  // An old country king leaning on his club like a staff: red-brown full beard and bushy
  // brows, a crown of leaves, a brown fur mantle over a green robe.
  SombraSuelo(p, QPointF(48, 139.5), 27);
  Manto(p, 52, 51, 30, 138, 50, kPardo, kTostado, -1.5);
  // Spots on the fur mantle's edge.
  Zapato(p, QPointF(46, 135), -1, kCuero);
  Zapato(p, QPointF(58, 135.5), 1, kCuero);
  QPainterPath tunica = Vestido(52, 51, 25, 136, 40);
  Pieza(p, tunica, kVerdeHoja);
  // A pattern of leaves on the robe.
  p.save();
  p.setClipPath(tunica);
  p.setPen(Trazo(kVerde.darker(120), kLinea * 0.8));
  p.setBrush(kVerdeClaro);
  for (int fila = 0; fila < 4; ++fila) {
    for (int col = 0; col < 4; ++col) {
      const QPointF c(37 + col * 10 + (fila % 2) * 5, 96 + fila * 10);
      QPainterPath h;
      h.moveTo(c + QPointF(0, -2.4));
      h.quadTo(c + QPointF(2.2, 0), c + QPointF(0, 2.4));
      h.quadTo(c + QPointF(-2.2, 0), c + QPointF(0, -2.4));
      p.drawPath(h);
    }
  }
  p.restore();
  Cinto(p, 39.5, 64.5, 85, kCuero, kOro);
  // The right hand holding the mantle at the chest.
  Brazo(p, QPointF(64, 57), QPointF(69, 73), QPointF(60, 76), kVerdeHoja, kTostado);
  Mano(p, QPointF(58.5, 76), 260);
  CuelloPiel(p, QPointF(52, 52), 34, kTostado, false);
  Rostro f;
  f.pelo = f.barba = QColor(0xa2, 0x4e, 0x22);
  f.tipoBarba = BarbaLarga;
  f.melena = Rizada;
  f.giro = -0.45;
  f.viejo = true;
  Cabeza(p, QPointF(52, 39), 8.2, f);
  Corona(p, QPointF(52, 33.5), 16, CoronaHojas, kVerde);
  // The club planted at his side, the left hand on it.
  Emblema(p, Bastos, QPointF(28, 110), 58, -4);
  Brazo(p, QPointF(40, 57), QPointF(31.5, 70), QPointF(29.5, 84), kVerdeHoja, kTostado);
  Mano(p, QPointF(29.2, 86), 180);
}

// ---- the pages --------------------------------------------------------------------------

void SotaDeOros(QPainter& p) {
  // A page facing us holding the great coin before him with both hands: a red cap with a
  // white feather, a blue doublet, hose of two colours.
  SombraSuelo(p, QPointF(50, 139.5), 20);
  Pierna(p, QPointF(45.5, 96), QPointF(44, 116), QPointF(43.5, 133), kGrana);
  Pierna(p, QPointF(54.5, 96), QPointF(56, 116), QPointF(56.5, 133), kOcre);
  Zapato(p, QPointF(43, 134), -1, kNegro);
  Zapato(p, QPointF(57, 134), 1, kNegro);
  QPainterPath jubon = Vestido(50, 46, 24, 100, 34);
  Pieza(p, jubon, kAzulReal);
  // Slashed puffs on the skirt.
  p.setPen(Trazo(kAzulClaro, 1.4));
  for (double x = 38; x <= 62; x += 6) p.drawLine(QPointF(x, 90), QPointF(x + (x - 50) * 0.1, 98));
  Cinto(p, 38, 62, 86, kOroOscuro, kOro);
  Brazo(p, QPointF(39, 51), QPointF(32.5, 66), QPointF(38, 73), kAzulReal, kOro);
  Brazo(p, QPointF(61, 51), QPointF(67.5, 66), QPointF(62, 73), kAzulReal, kOro);
  Emblema(p, Oros, QPointF(50, 69), 27);
  Mano(p, QPointF(37.5, 71), 60);
  Mano(p, QPointF(62.5, 71), 300);
  Gorguera(p, QPointF(50, 45.5), 15);
  Rostro f;
  f.pelo = QColor(0x8a, 0x52, 0x24);
  f.melena = Media;
  Cabeza(p, QPointF(50, 35), 7.6, f);
  Bonete(p, QPointF(50.5, 30.5), 17, kGrana, kBlanco, 8, 1);
}

void SotaDeCopas(QPainter& p) {
  // A page walking to the right, serving the cup on his raised hand: long fair hair, a
  // green beret, a green tunic with a dagged hem and red sleeves, orange hose.
  SombraSuelo(p, QPointF(49, 139.5), 22);
  Pierna(p, QPointF(46, 95), QPointF(40, 114), QPointF(34, 131), kNaranja.darker(115));
  Zapato(p, QPointF(33.5, 132.5), -0.7, kCuero.darker(120));
  Pierna(p, QPointF(53, 95), QPointF(59, 114), QPointF(61, 133), kNaranja);
  Zapato(p, QPointF(61.5, 134), 1, kCuero);
  // The back arm swinging.
  Brazo(p, QPointF(40, 52), QPointF(34, 66), QPointF(31, 79), kGrana.darker(115), kOro);
  Mano(p, QPointF(30.5, 81), 190);
  QPainterPath tunica;
  tunica.moveTo(41, 47);
  tunica.lineTo(57, 47);
  tunica.cubicTo(61, 60, 61, 80, 65, 97);
  // Dags along the hem.
  for (int i = 0; i < 7; ++i) {
    const double x0 = 65 - i * 4.7;
    tunica.quadTo(x0 - 2.35, 103.5 - (i % 2) * 0.6, x0 - 4.7, 97.5);
  }
  tunica.cubicTo(38, 80, 38, 60, 41, 47);
  tunica.closeSubpath();
  Pieza(p, tunica, kVerdeHoja);
  p.setPen(Trazo(kVerdeClaro, 1.3));
  p.drawLine(QPointF(49, 50), QPointF(50, 96));
  Cinto(p, 39, 61.5, 78, kCuero, kOro);
  Gorguera(p, QPointF(49, 47), 13);
  Rostro f;
  f.pelo = QColor(0xb0, 0x62, 0x2a);
  f.melena = Larga;
  f.giro = 0.55;
  Cabeza(p, QPointF(49, 36.5), 7.6, f);
  Boina(p, QPointF(49.5, 32), 15, kVerde, 1);
  // The front arm up, the cup on the hand.
  Brazo(p, QPointF(57, 52), QPointF(66, 60), QPointF(73, 54), kGrana, kOro);
  Emblema(p, Copas, CentroEnMano(Copas, QPointF(74, 51), 20, 0), 20);
  Mano(p, QPointF(74, 52), 60);
}

void SotaDeEspadas(QPainter& p) {
  // A page turned to the left, resting his hand on the sword standing point down: a black
  // hat with a red plume, an orange doublet with blue puffed sleeves, blue hose, tan boots.
  SombraSuelo(p, QPointF(52, 139.5), 22);
  Pierna(p, QPointF(45, 96), QPointF(44, 116), QPointF(43, 132), kAzulReal.darker(120));
  Pierna(p, QPointF(54, 96), QPointF(57, 116), QPointF(59.5, 132), kAzulReal);
  Bota(p, QPointF(44, 119), QPointF(43, 133), -1, kTostado);
  Bota(p, QPointF(57.5, 119), QPointF(59.5, 133), 1, kTostado);
  QPainterPath jubon = Vestido(50, 47, 23, 99, 31);
  Pieza(p, jubon, kNaranja);
  // Vertical slashes showing the blue beneath.
  p.setPen(Trazo(kAzul, 1.2));
  for (double x : {43.0, 50.0, 57.0}) p.drawLine(QPointF(x, 88), QPointF(x + (x - 50) * 0.12, 98));
  Botones(p, QPointF(50, 52), QPointF(50, 80), 5, kOro);
  Cinto(p, 38, 62, 84, kNegro, kOro);
  // The left fist on the hip.
  Brazo(p, QPointF(39, 51), QPointF(31, 64), QPointF(38, 77), kAzulReal, kBlanco);
  Mano(p, QPointF(39.5, 78.5), 120);
  Bola(p, Trozo{QPointF(38, 50), QPointF(37, 54), 4.5, 4.2}, kAzulReal);
  Gorguera(p, QPointF(49.5, 46.5), 13);
  Rostro f;
  f.pelo = QColor(0x3a, 0x26, 0x1a);
  f.giro = -0.5;
  Cabeza(p, QPointF(48.5, 36), 7.6, f);
  SombreroAla(p, QPointF(48, 31), 22, kNegro, kGrana, -6);
  // A red plume on the hat.
  QPainterPath pluma;
  pluma.moveTo(53, 25.5);
  pluma.cubicTo(57, 17, 64, 15, 67, 19);
  pluma.cubicTo(63, 19, 59, 22, 55, 27);
  pluma.closeSubpath();
  Pieza(p, pluma, kGrana);
  // The sword standing point down, the right hand on its pommel.
  Emblema(p, Espadas, CentroEnMano(Espadas, QPointF(67.5, 80), 56, 180), 56, 180);
  Brazo(p, QPointF(60, 51), QPointF(66, 66), QPointF(67, 78), kAzulReal, kBlanco);
  Bola(p, Trozo{QPointF(61, 50), QPointF(62, 54), 4.5, 4.2}, kAzulReal);
  Mano(p, QPointF(67.5, 80), 160);
}

void SotaDeBastos(QPainter& p) {
  // A page with the club over his shoulder: black curls, a green hood with a long tail, a
  // red tunic, brown hose, black boots, a wide stance.
  SombraSuelo(p, QPointF(50, 139.5), 23);
  Pierna(p, QPointF(45, 96), QPointF(40.5, 115), QPointF(38, 132), kPardo);
  Pierna(p, QPointF(54, 96), QPointF(58.5, 115), QPointF(61.5, 132), kPardo);
  Bota(p, QPointF(40, 118), QPointF(38, 133), -1, kNegro);
  Bota(p, QPointF(59, 118), QPointF(61.5, 133), 1, kNegro);
  Rostro f;
  f.pelo = QColor(0x2b, 0x22, 0x20);
  f.melena = Corta;
  f.giro = 0.3;
  const QPointF cabeza(49, 36.5);
  Capucha(p, cabeza, 7.6, kVerdeHoja, 1);
  QPainterPath tunica = Vestido(50, 47, 23, 100, 33);
  Pieza(p, tunica, kGrana);
  Botones(p, QPointF(50, 62), QPointF(50, 80), 4, kOro);
  Cinto(p, 38, 62, 85, kCuero, kAceroOscuro);
  // A purse on the belt, and the left hand by it.
  Bola(p, Trozo{QPointF(40.5, 90), QPointF(41, 92), 2.6, 3}, kCuero);
  Brazo(p, QPointF(39, 52), QPointF(35.5, 68), QPointF(37, 82), kGrana, kVerdeHoja);
  Mano(p, QPointF(37, 84), 175);
  // The hood's capelet over the shoulders, with dags.
  QPainterPath esclavina;
  esclavina.moveTo(40, 46);
  esclavina.lineTo(58, 46);
  esclavina.cubicTo(63, 49, 65, 53, 65.5, 60);
  for (int i = 0; i < 6; ++i) {
    const double x0 = 65.5 - i * 5.2;
    esclavina.quadTo(x0 - 2.6, 66.5, x0 - 5.2, 60);
  }
  esclavina.cubicTo(35, 53, 36, 49, 40, 46);
  esclavina.closeSubpath();
  Pieza(p, esclavina, kVerdeHoja);
  Cabeza(p, cabeza, 7.6, f);
  BordeCapucha(p, cabeza, 7.6, kVerdeHoja);
  // The club on the right shoulder, the hand on its handle.
  Emblema(p, Bastos, CentroEnMano(Bastos, QPointF(60.5, 64), 48, 24), 48, 24);
  Brazo(p, QPointF(59, 52), QPointF(66, 67), QPointF(61.5, 65), kGrana, kVerdeHoja);
  Mano(p, QPointF(60.5, 64), 290);
}

// ---- the riders -------------------------------------------------------------------------

// Legs of the horse at rest, walking with a foreleg raised, cantering and prancing on its
// hind legs.
Montura Parado() {
  Montura m;
  m.patas[0] = {QPointF(63, 104), -3, 0, false};
  m.patas[1] = {QPointF(33, 101), -18, 4, true};
  m.patas[2] = {QPointF(68, 104), 4, 2, false};
  m.patas[3] = {QPointF(28, 101), -26, 8, true};
  return m;
}

Montura AlPaso() {
  Montura m;
  m.patas[0] = {QPointF(63, 104), -6, -2, false};
  m.patas[1] = {QPointF(33, 101), -8, 12, true};
  m.patas[2] = {QPointF(68, 103), 42, -48, false};
  m.patas[3] = {QPointF(28, 101), -32, 0, true};
  return m;
}

Montura AlGalope() {
  Montura m;
  m.patas[0] = {QPointF(63, 104), 28, 36, false};
  m.patas[1] = {QPointF(33, 101), -40, -12, true};
  m.patas[2] = {QPointF(68, 103), 62, -34, false};
  m.patas[3] = {QPointF(28, 101), -6, 26, true};
  m.encabritado = 6;
  m.cabeza = -6;
  return m;
}

Montura Encabritado() {
  Montura m;
  m.patas[0] = {QPointF(63, 104), 80, -5, false};
  m.patas[1] = {QPointF(33, 101), -2, 22, true};
  m.patas[2] = {QPointF(68, 103), 98, 8, false};
  m.patas[3] = {QPointF(28, 101), -14, 18, true};
  m.encabritado = 12;
  m.cabeza = 6;
  return m;
}

// The group seen facing left.
void Espejo(QPainter& p) {
  p.translate(100, 0);
  p.scale(-1, 1);
}

// Horse and rider in one frame: the horse's forehand may rise, carrying the rider.
void AlzarConElCaballo(QPainter& p, const Montura& m) {
  p.translate(31, 105);
  p.rotate(-m.encabritado);
  p.translate(-31, -105);
}

void CaballoDeOros(QPainter& p) {
  // A cream horse walking to the right under a red cloth; the rider in blue with a gold cap
  // holds the coin up before him.
  SombraSuelo(p, QPointF(47, 139.5), 32);
  Montura m = AlPaso();
  m.pelo = QColor(0xef, 0xe6, 0xd6);
  m.crin = QColor(0xd6, 0xcb, 0xb4);
  m.casco = kGris;
  m.gualdrapa = kGrana;
  m.ribete = kOro;
  p.save();
  p.translate(-3, 0);
  Caballo(p, m);
  Jinete j;
  j.cara.pelo = QColor(0x6a, 0x40, 0x20);
  j.cara.giro = 0.5;
  j.cara.tipoBarba = Bigote;
  j.cara.barba = j.cara.pelo;
  j.jubon = kAzulReal;
  j.calzas = kOcre;
  j.botas = kCuero;
  QPointF hc, hl, cab;
  Montado(p, j, hc, hl, cab);
  Bonete(p, cab + QPointF(0.5, -4), 14, kOro, kBlanco, 6, -1);
  // The near arm with the reins, the far arm raising the coin.
  Brazo(p, hl, hl + QPointF(8, -7), hl + QPointF(13, -18), kAzulReal, kOro, 2.8);
  Emblema(p, Oros, hl + QPointF(14, -28.5), 17);
  Mano(p, hl + QPointF(14, -19.5), 0);
  Riendas(p, hc + QPointF(9, 10), m.cabeza);
  Brazo(p, hc, hc + QPointF(2, 12), hc + QPointF(9, 10), kAzulReal, kOro, 2.8);
  Mano(p, hc + QPointF(10, 10.5), 90);
  p.restore();
}

void CaballoDeCopas(QPainter& p) {
  // A black horse rearing, facing left, under a gold cloth; the rider in red with a
  // white-plumed black cap raises the cup.
  SombraSuelo(p, QPointF(52, 139.5), 28);
  Montura m = Encabritado();
  m.pelo = QColor(0x3a, 0x33, 0x30);
  m.crin = QColor(0x1e, 0x1a, 0x18);
  m.casco = kNegro;
  m.gualdrapa = kOcre;
  m.ribete = kGrana;
  p.save();
  Espejo(p);
  p.translate(6, 0);
  Caballo(p, m);
  AlzarConElCaballo(p, m);
  Jinete j;
  j.cara.pelo = QColor(0x4a, 0x2c, 0x18);
  j.cara.melena = Media;
  j.cara.giro = 0.5;
  j.jubon = kGrana;
  j.calzas = kOcre;
  j.botas = kNegro;
  j.inclinacion = 10;
  QPointF hc, hl, cab;
  Montado(p, j, hc, hl, cab);
  Bonete(p, cab + QPointF(0.5, -4), 14, kNegro, kBlanco, -4, -1);
  Brazo(p, hl, hl + QPointF(6, -7), hl + QPointF(4, -18), kGrana, kOro, 2.8);
  Emblema(p, Copas, CentroEnMano(Copas, hl + QPointF(4, -20), 16, 4), 16, 4);
  Mano(p, hl + QPointF(4, -20), -10);
  Riendas(p, hc + QPointF(8, 12), m.cabeza);
  Brazo(p, hc, hc + QPointF(1, 12), hc + QPointF(8, 12), kGrana, kOro, 2.8);
  Mano(p, hc + QPointF(9, 12.5), 90);
  p.restore();
}

void CaballoDeEspadas(QPainter& p) {
  // A dappled grey horse at the gallop to the right; the rider in armour and a plumed
  // helmet, with a blue tabard, brandishes the sword.
  SombraSuelo(p, QPointF(48, 139.5), 32);
  Montura m = AlGalope();
  m.pelo = QColor(0xb4, 0xb8, 0xbb);
  m.crin = QColor(0x5c, 0x60, 0x64);
  m.casco = kNegro;
  m.manchas = true;
  m.gualdrapa = kAzulReal;
  m.ribete = kOro;
  p.save();
  p.translate(-4, -3);
  Caballo(p, m);
  Jinete j;
  j.cara.pelo = QColor(0x5a, 0x3a, 0x22);
  j.cara.giro = 0.5;
  j.cara.tipoBarba = Perilla;
  j.cara.barba = j.cara.pelo;
  j.cara.sonrie = false;
  j.jubon = kAzulReal;
  j.calzas = kAceroOscuro;
  j.botas = kAceroOscuro;
  j.inclinacion = 6;
  QPointF hc, hl, cab;
  Montado(p, j, hc, hl, cab);
  Bola(p, Trozo{hl + QPointF(-4, 0), hl + QPointF(-1, 1), 4, 4}, kAcero);
  Casco(p, cab + QPointF(0.5, -2.5), 14.5, kAzulClaro, 1);
  // The sword raised in the far hand, the reins in the near one.
  Brazo(p, hl, hl + QPointF(7, -6), hl + QPointF(8, -17), kAcero, kAceroOscuro, 2.8);
  Emblema(p, Espadas, CentroEnMano(Espadas, hl + QPointF(8.5, -18.5), 38, 20), 38, 20);
  Mano(p, hl + QPointF(8.5, -18.5), 100);
  Riendas(p, hc + QPointF(10, 9), m.cabeza);
  Brazo(p, hc, hc + QPointF(3, 11), hc + QPointF(10, 9), kAcero, kAceroOscuro, 2.8);
  Mano(p, hc + QPointF(11, 9.5), 90);
  p.restore();
}

void CaballoDeBastos(QPainter& p) {
  // A chestnut horse standing, facing left, under a green cloth; the rider in a brown coat
  // and a wide hat rests the club on his shoulder.
  SombraSuelo(p, QPointF(47, 139.5), 32);
  Montura m = Parado();
  m.pelo = QColor(0x9a, 0x52, 0x28);
  m.crin = QColor(0x3a, 0x22, 0x14);
  m.casco = kNegro;
  m.gualdrapa = kVerdeHoja;
  m.ribete = kOcre;
  m.cabeza = 6;
  p.save();
  Espejo(p);
  p.translate(5, 0);
  Caballo(p, m);
  Jinete j;
  j.cara.pelo = j.cara.barba = QColor(0x8a, 0x8a, 0x86);
  j.cara.tipoBarba = BarbaCorta;
  j.cara.giro = 0.5;
  j.cara.viejo = true;
  j.jubon = kTostado;
  j.calzas = kVerdeHoja;
  j.botas = kCuero;
  j.inclinacion = -4;
  QPointF hc, hl, cab;
  Montado(p, j, hc, hl, cab);
  SombreroAla(p, cab + QPointF(0, -4), 20, kVerde, kOcre, 4);
  // The reins in the far hand; the club raised in the near one.
  Brazo(p, hl, hl + QPointF(5, 12), hl + QPointF(11, 11), kTostado, kVerdeHoja, 2.8);
  Riendas(p, hl + QPointF(12, 11.5), m.cabeza);
  Mano(p, hl + QPointF(12, 11.5), 90);
  const QPointF mano = hc + QPointF(-9, -7);
  Emblema(p, Bastos, CentroEnMano(Bastos, mano, 38, -16), 38, -16);
  Brazo(p, hc, hc + QPointF(-8, 6), mano + QPointF(0, 1.5), kTostado, kVerdeHoja, 2.8);
  Mano(p, mano, 0);
  p.restore();
}

}  // namespace

void Figura(QPainter& p, int palo, int rango) {
  using Dibujo = void (*)(QPainter&);
  static const Dibujo kFiguras[3][4] = {
      {SotaDeOros, SotaDeCopas, SotaDeEspadas, SotaDeBastos},
      {CaballoDeOros, CaballoDeCopas, CaballoDeEspadas, CaballoDeBastos},
      {ReyDeOros, ReyDeCopas, ReyDeEspadas, ReyDeBastos},
  };
  if (rango < 8 || rango > 10 || palo < Oros || palo > Bastos) return;
  p.save();
  // A little smaller than the card, so that the corner numbers stay clear.
  p.translate(46, 30);
  p.scale(0.94, 0.94);
  p.translate(-46, -30);
  kFiguras[rango - 8][palo - 1](p);
  p.restore();
}

}  // namespace mus::naipes
