#include "ui/qt/Tapete.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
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

VistaMesa VistaDe(const Form1& form, int decidiendo, bool contando) {
  const Mesa& mesa = form.mesa();
  const Modulo& m = form.modulo();
  VistaMesa v;
  for (int s = 1; s <= 4; ++s) {
    v.nombres[s] = EnPantalla(Recortar(NombreMostrado(m, s)));
    for (int lugar = 0; lugar < 4; ++lugar) v.cartas[s][lugar] = mesa.ManosVistas[s][lugar + 1];
  }
  v.todasBocaArriba = mesa.TodasVistas;
  v.mano = mesa.Orden[1];
  v.postre = mesa.Orden[4];
  v.habla = mesa.Habla;
  for (int p = 0; p < 2; ++p) {
    v.piedras[p] = mesa.Piedras[p];
    v.juegos[p] = mesa.Juegos[p];
    v.vacas[p] = mesa.Vacas[p];
  }
  v.piedrasJuego = form.reglas().PiedrasJuego;
  v.juegosVaca = form.reglas().JuegosVaca;
  v.vacasPartida = form.reglas().VacasPartida;
  const ResumenMano r = ResumirMano(form, decidiendo, contando);
  v.lance = EnPantalla(r.nombreLance);
  v.apuesta = EnPantalla(r.apuesta);
  for (const std::string& l : r.resultados) v.resultados << EnPantalla(l);
  for (int s = 1; s <= 4; ++s) v.dicho[s] = EnPantalla(r.dicho[s]);
  return v;
}

std::array<QString, 5> LineasTanteo(const VistaMesa& v, int pareja) {
  const int a = pareja == 1 ? 1 : 2, b = a + 2;
  const auto cifra = [](const char* que, int n, int de) {
    return QStringLiteral("%1: %2 de %3").arg(QLatin1String(que)).arg(n).arg(de);
  };
  // Past the stones of a game the pair has won it: the table takes them off at once.
  const QString piedras = v.piedras[pareja] > v.piedrasJuego && v.piedrasJuego > 0
                              ? QStringLiteral("Juego ganado")
                              : cifra("Piedras", v.piedras[pareja], v.piedrasJuego);
  return {v.nombres[a], QStringLiteral("y ") + v.nombres[b], piedras,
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
const QColor kMarcaPostre(0xc9, 0xd3, 0xdb);
const QColor kBocadillo(0xfd, 0xfb, 0xf4);

// The score panel's width: its longest figure, and room for the marks of games and cows.
int AnchoTanteo(const QFontMetrics& fm) {
  const int hueco = std::max(4, fm.height() / 3);
  return fm.horizontalAdvance(QStringLiteral("Piedras: 000 de 000")) + 4 * hueco + fm.height();
}

// The row of counters: stones of 10 pixels at least at the usual letter.
int AltoTantos(const QFontMetrics& fm) { return std::max(22, fm.height() * 4 / 3); }

// The height the score panel needs, with its gaps or without them.
int AltoTanteo(const QFontMetrics& fm, bool holgado) {
  const int linea = fm.height(), hueco = std::max(4, linea / 3);
  const int pareja = 5 * linea + (holgado ? AltoTantos(fm) + hueco : linea);
  return hueco + 2 * pareja + 2 * hueco + (holgado ? 2 * hueco : 0) + 4;
}

int Pareja(int seat) { return seat % 2; }
QColor ColorPareja(int pareja) { return pareja == 1 ? kNuestra : kSuya; }

// Seat 1's cards are this many times the height of the others'.
constexpr double kGrande = 1.0 / 0.72;
// The part of a side seat's card left in view by the next one, face down.
constexpr double kAbanico = 0.56;
// How far a card marked to change rises, in heights of the card: room kept above the row.
constexpr double kLevanta = 0.12;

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
  setCursor(vista_.descartando ? Qt::PointingHandCursor : Qt::ArrowCursor);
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
  // the side seats' names and cards, and seat 1's with the room a marked card rises into;
  // across, seat 1's four cards.
  const QRect dentro = d.mesa.adjusted(2 * hueco, hueco, -2 * hueco, -hueco);
  const double porAlto =
      (dentro.height() - 3 * etiqueta - 4 * hueco) / (1 + kLevanta + 2 / kGrande);
  const double porAncho = (dentro.width() - 3 * hueco) / (4 * kProporcionNaipe);
  const int a = std::max(8, static_cast<int>(std::min(porAlto, porAncho)));
  const int an = static_cast<int>(std::lround(a * kProporcionNaipe));
  const int b = static_cast<int>(std::lround(a / kGrande));
  const int bn = static_cast<int>(std::lround(b * kProporcionNaipe));
  const int levanta = static_cast<int>(std::lround(a * kLevanta));
  // Face down the side seats' cards are fanned; face up they spread as far as the middle of
  // the table allows, so that each shows its number and its suit.
  int paso = static_cast<int>(std::lround(bn * kAbanico));
  if (vista_.todasBocaArriba)
    paso = std::clamp((dentro.width() / 2 - 2 * hueco - bn) / 3, paso, bn + hueco);

  // The rows, centred in the table's height.
  const int altoTotal = 3 * etiqueta + a + levanta + 2 * b + 4 * hueco;
  int y = dentro.top() + std::max(0, (dentro.height() - altoTotal) / 2);
  const int cx = dentro.center().x();

  auto fila = [&](int seat, int x, int yEtiqueta, int ancho, int alto, int avance, int aparte) {
    d.etiqueta[seat] = QRect(x, yEtiqueta, ancho, etiqueta - hueco / 2);
    for (int i = 0; i < 4; ++i)
      d.carta[seat][i] =
          QRect(x + i * avance, yEtiqueta + etiqueta + aparte, alto == a ? an : bn, alto);
  };
  // Seat 3 at the top.
  const int anchoArriba = 4 * bn + 3 * hueco;
  fila(3, cx - anchoArriba / 2, y, anchoArriba, b, bn + hueco, 0);
  y += etiqueta + b + hueco;
  // Seats 4 (left) and 2 (right); their names may take half the table's width.
  const int anchoLado = bn + 3 * paso;
  fila(4, dentro.left() + hueco, y, anchoLado, b, paso, 0);
  fila(2, dentro.right() - hueco - anchoLado + 1, y, anchoLado, b, paso, 0);
  const int anchoEtiquetaLado = std::max(anchoLado, dentro.width() / 2 - 2 * hueco);
  d.etiqueta[4].setWidth(anchoEtiquetaLado);
  d.etiqueta[2].setLeft(d.etiqueta[2].right() - anchoEtiquetaLado + 1);
  // The middle of the table, between the side seats' cards: the lance and its stake.
  d.centro = QRect(QPoint(d.carta[4][3].right() + hueco, d.carta[4][0].top()),
                   QPoint(d.carta[2][0].left() - hueco, d.carta[4][0].bottom()));
  y += etiqueta + b + hueco;
  // Seat 1 at the bottom.
  const int anchoAbajo = 4 * an + 3 * hueco;
  fila(1, cx - anchoAbajo / 2, y + hueco, anchoAbajo, a, an + hueco, levanta);
  for (int i = 0; i < 4; ++i)
    if (vista_.marcadas[static_cast<size_t>(i)]) d.carta[1][i].translate(0, -levanta);
  // The lances played, in the corner beside seat 3's cards.
  d.resultados = QRect(QPoint(dentro.left() + hueco, d.carta[3][0].top()),
                       QPoint(d.carta[3][0].left() - 2 * hueco, d.carta[3][0].bottom()));

  // Seats 1 and 3 may take the table's width for their names.
  for (int s : {1, 3})
    d.etiqueta[s] = QRect(dentro.left() + hueco, d.etiqueta[s].top(), dentro.width() - 2 * hueco,
                          d.etiqueta[s].height());
  const int anchoMarca = fm.horizontalAdvance(QStringLiteral("postre")) + linea;
  QFont negrita = font();
  negrita.setBold(true);
  const QFontMetrics fmNegrita(negrita);  // the bubbles' letter
  // Room kept for the bubble of a seat's call, so that its name does not change as it speaks.
  const int anchoDichoMinimo = fm.horizontalAdvance(QStringLiteral("No quiero")) + linea;
  for (int s = 1; s <= 4; ++s) {
    // The name on a pill (with what the seat is, when there is room), the mark of the mano
    // or the postre beside it, then the bubble of its last call; seat 2's row runs from the
    // right.
    const QRect& e = d.etiqueta[s];
    const int alto = e.height() - 2;
    // The name first: a few letters of it at least, before any room for the bubble.
    const int nombreMinimo = std::min(fm.horizontalAdvance(vista_.nombres[s]) + linea + 2,
                                      fm.averageCharWidth() * 8 + linea);
    const int libre =
        std::min(e.width() - anchoMarca - hueco,
                 std::max(nombreMinimo, e.width() - anchoMarca - anchoDichoMinimo - 2 * hueco));
    d.texto[s] = TextoEtiqueta(s);
    if (fm.horizontalAdvance(d.texto[s]) + linea + 2 > libre) d.texto[s] = vista_.nombres[s];
    const int anchoPastilla = std::min(fm.horizontalAdvance(d.texto[s]) + linea + 2, libre);
    int x = e.left();
    if (s == 1 || s == 3)  // over the cards, as far as the mark and the bubble leave room
      x = std::max(e.left(),
                   std::min(d.carta[s][0].left(),
                            e.right() - anchoMarca - anchoDichoMinimo - 2 * hueco - anchoPastilla));
    d.pastilla[s] = QRect(x, e.top() + 1, anchoPastilla, alto);
    d.marca[s] = QRect(d.pastilla[s].right() + hueco, e.top() + 1, anchoMarca, alto);
    const int anchoDicho = vista_.dicho[s].isEmpty()
                               ? anchoDichoMinimo
                               : fmNegrita.horizontalAdvance(vista_.dicho[s]) + linea;
    d.dicho[s] = QRect(d.marca[s].right() + hueco, e.top() + 1, anchoDicho, alto);
    if (s == 2) {
      d.pastilla[s].moveRight(e.right());
      d.marca[s].moveRight(d.pastilla[s].left() - hueco);
      d.dicho[s].moveRight(d.marca[s].left() - hueco);
      if (d.dicho[s].left() < e.left()) d.dicho[s].setLeft(e.left());
    } else if (d.dicho[s].right() > e.right()) {
      d.dicho[s].setRight(e.right());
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
QRect Tapete::ZonaDicho(int seat) const { return Calcular().dicho[seat]; }
QRect Tapete::ZonaLance() const { return Calcular().centro; }
QRect Tapete::ZonaResultados() const { return Calcular().resultados; }
QRect Tapete::ZonaTanteo() const { return Calcular().tanteo; }
QRect Tapete::ZonaPano() const { return Calcular().mesa; }

QSize Tapete::minimumSizeHint() const {
  // Room for seat 1's four cards three lines high, and for the score panel.
  const QFontMetrics fm(font());
  const int linea = fm.height();
  const int etiqueta = linea + linea / 2, hueco = std::max(4, linea / 3);
  const int a = 3 * linea + 6;
  const int anchoTanteo = AnchoTanteo(fm);
  // The cards, or the two side seats' names (a few letters, the rest cut) with their marks.
  const int anchoNombres =
      2 * (fm.averageCharWidth() * 8 + fm.horizontalAdvance(QStringLiteral("postre")) + 2 * linea +
           3 * hueco);
  const int anchoMesa =
      std::max(static_cast<int>(4 * a * kProporcionNaipe) + 7 * hueco + 2, anchoNombres);
  const int altoMesa =
      3 * etiqueta + static_cast<int>(a * (1 + kLevanta + 2 / kGrande)) + 6 * hueco + 2;
  return QSize(anchoMesa + hueco + anchoTanteo, std::max(altoMesa, AltoTanteo(fm, false)));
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

void Tapete::mousePressEvent(QMouseEvent* e) {
  if (vista_.descartando && e->button() == Qt::LeftButton) {
    const Disposicion d = Calcular();
    for (int i = 0; i < 4; ++i) {
      if (d.carta[1][i].contains(e->position().toPoint())) {
        emit CartaPulsada(i);
        e->accept();
        return;
      }
    }
  }
  QWidget::mousePressEvent(e);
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
  DibujarCentro(p, d);

  for (int s = 1; s <= 4; ++s) {
    const bool resaltado = vista_.habla == s;
    if (resaltado) {
      QColor velo = kResalte;
      velo.setAlpha(60);
      p.setPen(QPen(kResalte, 3));
      p.setBrush(velo);
      p.drawRoundedRect(QRectF(d.asiento[s]).adjusted(1.5, 1.5, -1.5, -1.5), 8, 8);
    }
    // The name on its pair's colour, the mark of the mano or the postre, and what it said.
    const QRect& pastilla = d.pastilla[s];
    p.setPen(Qt::NoPen);
    p.setBrush(ColorPareja(Pareja(s)));
    p.drawRoundedRect(pastilla, pastilla.height() / 2.0, pastilla.height() / 2.0);
    p.setPen(Qt::white);
    p.drawText(pastilla, Qt::AlignCenter,
               fm.elidedText(d.texto[s], Qt::ElideRight, pastilla.width() - fm.height() + 2));
    if (vista_.mano == s || vista_.postre == s) {
      const bool mano = vista_.mano == s;
      p.setPen(Qt::NoPen);
      p.setBrush(mano ? kMarcaMano : kMarcaPostre);
      const QRect& m = d.marca[s];
      p.drawRoundedRect(m, m.height() / 2.0, m.height() / 2.0);
      p.setPen(kTinta);
      p.drawText(m, Qt::AlignCenter, mano ? QStringLiteral("mano") : QStringLiteral("postre"));
    }
    if (!vista_.dicho[s].isEmpty() && d.dicho[s].width() > fm.height()) {
      const QRect& b = d.dicho[s];
      p.setPen(QPen(kTinta, 1.2));
      p.setBrush(kBocadillo);
      p.drawRoundedRect(QRectF(b).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
      QFont negrita = font();
      negrita.setBold(true);
      p.setFont(negrita);
      p.drawText(b, Qt::AlignCenter,
                 QFontMetrics(negrita).elidedText(vista_.dicho[s], Qt::ElideRight,
                                                  b.width() - fm.height() / 2));
      p.setFont(font());
    }
    // The cards; a card the player marks to change rises and darkens.
    const bool bocaArriba = s == 1 || vista_.todasBocaArriba;
    for (int i = 0; i < 4; ++i) {
      const QRect& c = d.carta[s][i];
      const int carta = vista_.cartas[s][i];
      if (carta < 1 || carta > 40) {
        // An empty place: a faint outline where the card goes.
        p.setPen(QPen(kPanoOscuro, 1.5, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(c).adjusted(1, 1, -1, -1), 4, 4);
        continue;
      }
      p.drawPixmap(c.topLeft(), Imagen(bocaArriba ? carta : 0, c.size()));
      if (s == 1 && vista_.marcadas[static_cast<size_t>(i)]) {
        QColor sombra = kTinta;
        sombra.setAlpha(90);
        p.setPen(QPen(kResalte, 3));
        p.setBrush(sombra);
        p.drawRoundedRect(QRectF(c).adjusted(1.5, 1.5, -1.5, -1.5), 5, 5);
      }
    }
  }
  DibujarTanteo(p, d.tanteo);
}

void Tapete::DibujarCentro(QPainter& p, const Disposicion& d) {
  const QFontMetrics fm(font());
  const int linea = fm.height();
  // The lance on the table, large, and under it the bet standing on a gold pill.
  if (d.centro.width() > linea && !vista_.lance.isEmpty()) {
    QFont grande = font();
    grande.setBold(true);
    if (grande.pointSizeF() > 0) grande.setPointSizeF(grande.pointSizeF() * 1.3);
    const QFontMetrics fmGrande(grande);
    const int alto = fmGrande.height() + (vista_.apuesta.isEmpty() ? 0 : linea * 3 / 2 + 4);
    int y = d.centro.top() + std::max(0, (d.centro.height() - alto) / 2);
    p.setFont(grande);
    p.setPen(paleta::LetraPano);
    p.drawText(QRect(d.centro.left(), y, d.centro.width(), fmGrande.height()), Qt::AlignCenter,
               fmGrande.elidedText(vista_.lance, Qt::ElideRight, d.centro.width()));
    y += fmGrande.height() + 4;
    p.setFont(font());
    if (!vista_.apuesta.isEmpty()) {
      const int ancho =
          std::min(d.centro.width(), fm.horizontalAdvance(vista_.apuesta) + 2 * linea);
      const QRect pastilla(d.centro.center().x() - ancho / 2, y, ancho, linea * 3 / 2);
      p.setPen(Qt::NoPen);
      p.setBrush(kMarcaMano);
      p.drawRoundedRect(pastilla, pastilla.height() / 2.0, pastilla.height() / 2.0);
      p.setPen(kTinta);
      p.drawText(pastilla, Qt::AlignCenter,
                 fm.elidedText(vista_.apuesta, Qt::ElideRight, ancho - linea));
    }
  }
  // The lances played, one a line, as many as the corner holds.
  if (d.resultados.width() > 2 * linea) {
    p.setPen(paleta::LetraPano);
    int y = d.resultados.top();
    for (const QString& r : vista_.resultados) {
      if (y + linea > d.resultados.bottom() + 1) break;
      p.drawText(QRect(d.resultados.left(), y, d.resultados.width(), linea),
                 Qt::AlignLeft | Qt::AlignVCenter,
                 fm.elidedText(r, Qt::ElideRight, d.resultados.width()));
      y += linea;
    }
  }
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
  // Tight when the panel is short (a large letter in a small window): no gaps, smaller
  // counters.
  const bool holgado = zona.height() >= AltoTanteo(fm, true);
  const int altoTantos = holgado ? AltoTantos(fm) : linea;
  const int medio = holgado ? hueco / 2 : 0;
  int y = zona.top() + hueco;

  // A row of `total` marks, `hechos` of them filled, to the right of a figure.
  auto marcas = [&](int hechos, int total, int yFila, const QColor& color) {
    if (total < 1 || total > 9) return;
    const double r = std::min(linea * 0.28, 2.0 * linea / (total * 2.6));
    double mx = zona.right() - 2 * hueco - r;
    for (int i = total - 1; i >= 0; --i) {
      p.setPen(QPen(color, 1.2));
      p.setBrush(i < hechos ? QBrush(color) : QBrush(Qt::NoBrush));
      p.drawEllipse(QPointF(mx, yFila + linea / 2.0), r, r);
      mx -= 2.6 * r;
    }
  };

  // The player's pair first, each on a wash of its colour.
  for (int pareja : {1, 0}) {
    const QColor color = ColorPareja(pareja);
    const int yInicio = y;
    const int altoBloque = 5 * linea + altoTantos + 2 * medio;
    QColor lavado = color;
    lavado.setAlpha(34);
    p.setPen(Qt::NoPen);
    p.setBrush(lavado);
    p.drawRoundedRect(
        QRect(zona.left() + hueco, yInicio - 2, zona.width() - 2 * hueco, altoBloque + 4), 4, 4);
    const std::array<QString, 5> lineas = LineasTanteo(vista_, pareja);
    p.setFont(negrita);
    p.setPen(color.darker(130));
    for (int i = 0; i < 2; ++i) {
      p.drawText(QRect(x, y, ancho, linea), Qt::AlignLeft | Qt::AlignVCenter,
                 fmNegrita.elidedText(lineas[i], Qt::ElideRight, ancho));
      y += linea;
    }
    y += medio;
    const bool ganado = vista_.piedras[pareja] > vista_.piedrasJuego && vista_.piedrasJuego > 0;
    p.setFont(ganado ? negrita : font());
    p.setPen(kTinta);
    p.drawText(QRect(x, y, ancho, linea), Qt::AlignLeft | Qt::AlignVCenter, lineas[2]);
    p.setFont(font());
    y += linea;
    if (!ganado) DibujarTantos(p, QRectF(x, y, ancho, altoTantos), vista_.piedras[pareja]);
    y += altoTantos + medio;
    p.setPen(kTinta);
    p.drawText(QRect(x, y, ancho, linea), Qt::AlignLeft | Qt::AlignVCenter, lineas[3]);
    marcas(vista_.juegos[pareja], vista_.juegosVaca, y, color);
    y += linea;
    p.setPen(kTinta);
    p.drawText(QRect(x, y, ancho, linea), Qt::AlignLeft | Qt::AlignVCenter, lineas[4]);
    marcas(vista_.vacas[pareja], vista_.vacasPartida, y, color);
    y += linea;
    // The pair's colour along the block's left edge.
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(QRect(zona.left() + hueco, yInicio, hueco, y - yInicio), 2, 2);
    y += 2 * hueco;
  }
  tanteoOcupado_ = QRect(zona.left(), zona.top(), zona.width(), y - 2 * hueco + 2 - zona.top());
}

}  // namespace mus
