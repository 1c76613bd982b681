#include "ui/qt/Tapete.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "comun/Texto.h"
#include "mesa/Modulo.h"
#include "partida/Form1.h"
#include "ui/qt/Estilo.h"
#include "ui/qt/Naipes.h"
#include "ui/qt/TextoQt.h"

namespace mus {

VistaMesa VistaDe(const Form1& form) {
  const Mesa& mesa = form.mesa();
  const Modulo& m = form.modulo();
  VistaMesa v;
  for (int s = 1; s <= 4; ++s) {
    v.nombres[s] = EnPantalla(Recortar(NombreMostrado(m, s)));
    for (int lugar = 0; lugar < 4; ++lugar) v.cartas[s][lugar] = mesa.ManosVistas[s][lugar + 1];
  }
  v.todasBocaArriba = mesa.TodasVistas;
  v.mano = mesa.Orden[1];
  v.habla = mesa.Habla;
  for (int p = 0; p < 2; ++p) {
    v.piedras[p] = mesa.Piedras[p];
    v.juegos[p] = mesa.Juegos[p];
    v.vacas[p] = mesa.Vacas[p];
  }
  v.piedrasJuego = form.reglas().PiedrasJuego;
  v.juegosVaca = form.reglas().JuegosVaca;
  v.vacasPartida = form.reglas().VacasPartida;
  return v;
}

std::array<QString, 5> LineasTanteo(const VistaMesa& v, int pareja) {
  const int a = pareja == 1 ? 1 : 2, b = a + 2;
  const auto cifra = [](const char* que, int n, int de) {
    return QStringLiteral("%1: %2 de %3").arg(QLatin1String(que)).arg(n).arg(de);
  };
  return {v.nombres[a], QStringLiteral("y ") + v.nombres[b],
          cifra("Piedras", v.piedras[pareja], v.piedrasJuego),
          cifra("Juegos", v.juegos[pareja], v.juegosVaca),
          cifra("Vacas", v.vacas[pareja], v.vacasPartida)};
}

namespace {

const QColor& kPano = paleta::Pano;
const QColor& kPanoOscuro = paleta::PanoOscuro;
const QColor& kCanto = paleta::Canto;
const QColor& kPergamino = paleta::Pergamino;
const QColor& kTinta = paleta::Tinta;
const QColor& kNuestra = paleta::Nuestra;  // the player's pair
const QColor& kSuya = paleta::Suya;        // the opponents
const QColor& kResalte = paleta::Resalte;
const QColor& kMarcaMano = paleta::MarcaMano;

// The score panel's width: its longest figure, and room for the marks of games and cows.
int AnchoTanteo(const QFontMetrics& fm) {
  const int hueco = std::max(4, fm.height() / 3);
  return fm.horizontalAdvance(QStringLiteral("Piedras: 000 de 000")) + 4 * hueco + fm.height();
}

int Pareja(int seat) { return seat % 2; }
QColor ColorPareja(int pareja) { return pareja == 1 ? kNuestra : kSuya; }

// Seat 1's cards are this many times the height of the others'.
constexpr double kGrande = 1.0 / 0.72;
// The part of a side seat's card left in view by the next one.
constexpr double kAbanico = 0.56;

}  // namespace

Tapete::Tapete(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Tapete"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void Tapete::Mostrar(const VistaMesa& vista) {
  if (vista == vista_) return;
  vista_ = vista;
  // A screen reader reads the score as the panel shows it.
  QStringList tanteo;
  for (int pareja : {1, 0}) {
    const std::array<QString, 5> l = LineasTanteo(vista_, pareja);
    tanteo << l[0] + QLatin1Char(' ') + l[1] + QStringLiteral(". ") + l[2] + QStringLiteral(", ") +
                  l[3] + QStringLiteral(", ") + l[4] + QLatin1Char('.');
  }
  setAccessibleDescription(tanteo.join(QLatin1Char(' ')));
  update();
}

Tapete::Disposicion Tapete::Calcular() const {
  Disposicion d;
  const QFontMetrics fm(font());
  const int linea = fm.height();
  const int etiqueta = linea + linea / 2;
  const int hueco = std::max(4, linea / 3);
  const int anchoTanteo = AnchoTanteo(fm);
  const QRect todo = rect();
  d.tanteo = QRect(todo.right() - anchoTanteo + 1, todo.top(), anchoTanteo, todo.height());
  d.mesa = QRect(todo.left(), todo.top(), todo.width() - anchoTanteo - hueco, todo.height());

  // Seat 1's card height `a`: the table holds, from top to bottom, seat 3's name and cards,
  // the side seats' names and cards, and seat 1's; across, seat 1's four cards.
  const QRect dentro = d.mesa.adjusted(2 * hueco, hueco, -2 * hueco, -hueco);
  const double porAlto = (dentro.height() - 3 * etiqueta - 4 * hueco) / (1 + 2 / kGrande);
  const double porAncho = (dentro.width() - 3 * hueco) / (4 * kProporcionNaipe);
  const int a = std::max(8, static_cast<int>(std::min(porAlto, porAncho)));
  const int an = static_cast<int>(std::lround(a * kProporcionNaipe));
  const int b = static_cast<int>(std::lround(a / kGrande));
  const int bn = static_cast<int>(std::lround(b * kProporcionNaipe));
  const int paso = static_cast<int>(std::lround(bn * kAbanico));

  // The rows, centred in the table's height.
  const int altoTotal = 3 * etiqueta + a + 2 * b + 4 * hueco;
  int y = dentro.top() + std::max(0, (dentro.height() - altoTotal) / 2);
  const int cx = dentro.center().x();

  auto fila = [&](int seat, int x, int yEtiqueta, int ancho, int alto, int avance) {
    d.etiqueta[seat] = QRect(x, yEtiqueta, ancho, etiqueta - hueco / 2);
    for (int i = 0; i < 4; ++i)
      d.carta[seat][i] = QRect(x + i * avance, yEtiqueta + etiqueta, alto == a ? an : bn, alto);
  };
  // Seat 3 at the top.
  const int anchoArriba = 4 * bn + 3 * hueco;
  fila(3, cx - anchoArriba / 2, y, anchoArriba, b, bn + hueco);
  y += etiqueta + b + hueco;
  // Seats 4 (left) and 2 (right), fanned; their names may take half the table's width.
  const int anchoLado = bn + 3 * paso;
  fila(4, dentro.left() + hueco, y, anchoLado, b, paso);
  fila(2, dentro.right() - hueco - anchoLado + 1, y, anchoLado, b, paso);
  const int anchoEtiquetaLado = std::max(anchoLado, dentro.width() / 2 - 2 * hueco);
  d.etiqueta[4].setWidth(anchoEtiquetaLado);
  d.etiqueta[2].setLeft(d.etiqueta[2].right() - anchoEtiquetaLado + 1);
  y += etiqueta + b + hueco;
  // Seat 1 at the bottom.
  const int anchoAbajo = 4 * an + 3 * hueco;
  fila(1, cx - anchoAbajo / 2, y + hueco, anchoAbajo, a, an + hueco);

  // Seats 1 and 3 may take the table's width for their names.
  for (int s : {1, 3})
    d.etiqueta[s] = QRect(dentro.left() + hueco, d.etiqueta[s].top(), dentro.width() - 2 * hueco,
                          d.etiqueta[s].height());
  for (int s = 1; s <= 4; ++s) {
    // The name on a pill (with what the seat is, when there is room), then the "mano" mark
    // beside it; seat 2's pill ends at the right, its mark before it.
    const QRect& e = d.etiqueta[s];
    const int alto = e.height() - 2;
    const int anchoMarca = fm.horizontalAdvance(QStringLiteral("mano")) + linea;
    const int libre = std::max(linea, e.width() - anchoMarca - hueco);
    d.texto[s] = TextoEtiqueta(s);
    if (fm.horizontalAdvance(d.texto[s]) + linea + 2 > libre) d.texto[s] = vista_.nombres[s];
    const int anchoPastilla = std::min(fm.horizontalAdvance(d.texto[s]) + linea + 2, libre);
    int x = e.left();
    if (s == 1 || s == 3)  // over the cards, as far as the mark leaves room
      x = std::max(e.left(),
                   std::min(d.carta[s][0].left(), e.right() - anchoMarca - hueco - anchoPastilla));
    d.pastilla[s] = QRect(x, e.top() + 1, anchoPastilla, alto);
    d.marca[s] = QRect(d.pastilla[s].right() + hueco, e.top() + 1, anchoMarca, alto);
    if (s == 2) {
      d.pastilla[s].moveRight(e.right());
      d.marca[s].moveRight(d.pastilla[s].left() - hueco);
    }
    // The seat's zone: its cards and the label above them.
    const QRect cartas = d.carta[s][0].united(d.carta[s][3]);
    d.asiento[s] = QRect(cartas.left(), e.top(), cartas.width(), cartas.bottom() - e.top() + 1)
                       .adjusted(-hueco, -hueco / 2, hueco, hueco / 2);
  }
  return d;
}

const QPixmap& Tapete::Imagen(int carta, QSize tam) const {
  // Drawn once for each card, size and density: a repaint only copies them.
  const qreal densidad = devicePixelRatioF();
  const Clave clave{carta, tam.width(), tam.height(), densidad};
  for (const auto& [k, imagen] : imagenes_)
    if (k == clave) return imagen;
  if (imagenes_.size() >= 96) imagenes_.clear();  // the window changed size: start again
  imagenes_.emplace_back(clave, QPixmap::fromImage(ImagenNaipe(carta, tam, densidad)));
  return imagenes_.back().second;
}

QString Tapete::TextoEtiqueta(int seat) const {
  // The partner and the opponents say what they are.
  if (seat == 3) return vista_.nombres[seat] + QStringLiteral(" · su pareja");
  if (seat != 1) return vista_.nombres[seat] + QStringLiteral(" · contrario");
  return vista_.nombres[seat];
}

QRect Tapete::ZonaCarta(int seat, int lugar) const { return Calcular().carta[seat][lugar]; }
QRect Tapete::ZonaAsiento(int seat) const { return Calcular().asiento[seat]; }
QRect Tapete::ZonaMarcaMano(int seat) const { return Calcular().marca[seat]; }
QRect Tapete::ZonaTanteo() const { return Calcular().tanteo; }

QSize Tapete::minimumSizeHint() const {
  // Room for seat 1's four cards three lines high, and for the score panel.
  const QFontMetrics fm(font());
  const int linea = fm.height();
  const int etiqueta = linea + linea / 2, hueco = std::max(4, linea / 3);
  const int a = 3 * linea + 6;
  const int anchoTanteo = AnchoTanteo(fm);
  // The cards, or the two side seats' names of a dozen letters and the mark of the mano.
  const int anchoNombres =
      2 * (fm.averageCharWidth() * 12 + fm.horizontalAdvance(QStringLiteral("mano")) + 2 * linea +
           3 * hueco);
  const int anchoMesa =
      std::max(static_cast<int>(4 * a * kProporcionNaipe) + 7 * hueco + 2, anchoNombres);
  const int altoMesa = 3 * etiqueta + static_cast<int>(a * (1 + 2 / kGrande)) + 6 * hueco + 2;
  const int altoTanteo = 15 * linea + 8 * hueco;
  return QSize(anchoMesa + hueco + anchoTanteo, std::max(altoMesa, altoTanteo));
}

QSize Tapete::sizeHint() const {
  const QSize m = minimumSizeHint();
  return QSize(m.width() * 2, m.height() * 3 / 2);
}

void Tapete::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::FontChange) {
    updateGeometry();
    update();
  }
}

void Tapete::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);
  const Disposicion d = Calcular();
  const QFontMetrics fm(font());

  // The felt, in a wooden rim.
  p.setPen(QPen(kCanto, 3));
  p.setBrush(kPano);
  const double radio = std::min(d.mesa.height(), d.mesa.width()) * 0.08;
  p.drawRoundedRect(QRectF(d.mesa).adjusted(1.5, 1.5, -1.5, -1.5), radio, radio);

  for (int s = 1; s <= 4; ++s) {
    const bool resaltado = vista_.habla == s;
    if (resaltado) {
      QColor velo = kResalte;
      velo.setAlpha(60);
      p.setPen(QPen(kResalte, 3));
      p.setBrush(velo);
      p.drawRoundedRect(QRectF(d.asiento[s]).adjusted(1.5, 1.5, -1.5, -1.5), 8, 8);
    }
    // The name on its pair's colour, and the mark of the mano.
    const QRect& pastilla = d.pastilla[s];
    p.setPen(Qt::NoPen);
    p.setBrush(ColorPareja(Pareja(s)));
    p.drawRoundedRect(pastilla, pastilla.height() / 2.0, pastilla.height() / 2.0);
    p.setPen(Qt::white);
    p.drawText(pastilla, Qt::AlignCenter,
               fm.elidedText(d.texto[s], Qt::ElideRight, pastilla.width() - fm.height() + 2));
    if (vista_.mano == s) {
      p.setPen(Qt::NoPen);
      p.setBrush(kMarcaMano);
      const QRect& m = d.marca[s];
      p.drawRoundedRect(m, m.height() / 2.0, m.height() / 2.0);
      p.setPen(kTinta);
      p.drawText(m, Qt::AlignCenter, QStringLiteral("mano"));
    }
    // The cards.
    const bool bocaArriba = s == 1 || vista_.todasBocaArriba;
    for (int i = 0; i < 4; ++i) {
      const QRect& c = d.carta[s][i];
      const int carta = vista_.cartas[s][i];
      if (carta < 1 || carta > 40) {
        // An empty place: a faint outline where the card goes.
        p.setPen(QPen(kPanoOscuro, 1.5, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(c).adjusted(1, 1, -1, -1), 4, 4);
      } else {
        p.drawPixmap(c.topLeft(), Imagen(bocaArriba ? carta : 0, c.size()));
      }
    }
  }
  DibujarTanteo(p, d.tanteo);
}

void Tapete::DibujarTanteo(QPainter& p, const QRect& zona) {
  const QFontMetrics fm(font());
  const int linea = fm.height();
  const int hueco = std::max(4, linea / 3);
  p.setPen(QPen(kCanto, 1.5));
  p.setBrush(kPergamino);
  p.drawRoundedRect(QRectF(zona).adjusted(0.75, 0.75, -0.75, -0.75), 6, 6);

  QFont negrita = font();
  negrita.setBold(true);
  const QFontMetrics fmNegrita(negrita);
  const int ancho = zona.width() - 4 * hueco;
  const int x = zona.left() + 2 * hueco + hueco / 2;
  int y = zona.top() + hueco;

  // A row of `total` marks, `hechos` of them filled, to the right of a figure.
  auto marcas = [&](int hechos, int total, int yFila) {
    if (total < 1 || total > 9) return;
    const double r = std::min(linea * 0.28, 2.0 * linea / (total * 2.6));
    double mx = zona.right() - 2 * hueco - r;
    for (int i = total - 1; i >= 0; --i) {
      p.setPen(QPen(kTinta, 1));
      p.setBrush(i < hechos ? QBrush(kTinta) : QBrush(Qt::NoBrush));
      p.drawEllipse(QPointF(mx, yFila + linea / 2.0), r, r);
      mx -= 2.6 * r;
    }
  };

  // The player's pair first.
  for (int pareja : {1, 0}) {
    const int yInicio = y;
    const std::array<QString, 5> lineas = LineasTanteo(vista_, pareja);
    p.setFont(negrita);
    p.setPen(kTinta);
    for (int i = 0; i < 2; ++i) {
      p.drawText(QRect(x, y, ancho, linea), Qt::AlignLeft | Qt::AlignVCenter,
                 fmNegrita.elidedText(lineas[i], Qt::ElideRight, ancho));
      y += linea;
    }
    y += hueco / 2;
    p.setFont(font());
    p.drawText(QRect(x, y, ancho, linea), Qt::AlignLeft | Qt::AlignVCenter, lineas[2]);
    y += linea;
    DibujarTantos(p, QRectF(x, y + 2, ancho, linea - 2), vista_.piedras[pareja]);
    y += linea + hueco / 2;
    p.setPen(kTinta);
    p.drawText(QRect(x, y, ancho, linea), Qt::AlignLeft | Qt::AlignVCenter, lineas[3]);
    marcas(vista_.juegos[pareja], vista_.juegosVaca, y);
    y += linea;
    p.setPen(kTinta);
    p.drawText(QRect(x, y, ancho, linea), Qt::AlignLeft | Qt::AlignVCenter, lineas[4]);
    marcas(vista_.vacas[pareja], vista_.vacasPartida, y);
    y += linea;
    // The pair's colour along the block's left edge.
    p.setPen(Qt::NoPen);
    p.setBrush(ColorPareja(pareja));
    p.drawRoundedRect(QRect(zona.left() + hueco, yInicio, hueco, y - yInicio), 2, 2);
    y += 2 * hueco;
  }
  tanteoOcupado_ = QRect(zona.left(), zona.top(), zona.width(), y - 2 * hueco - zona.top());
}

}  // namespace mus
