#include "ui/qt/Tapete.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <tuple>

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

// The bytes of card images kept: room for the whole deck (and some) at the size of the player's
// cards, so that a new hand draws none afresh; never less than this at a small table.
constexpr qint64 kPresupuestoNaipes = 4 * 1024 * 1024;
constexpr int kImagenesPresupuesto = 48;
// A resize that comes this soon after another is a drag of the window's edge.
constexpr int kPausaRedimension = 200;  // ms

// The felt's rounded corners, in the table's size.
double RadioPano(const QRect& mesa) { return std::min(mesa.height(), mesa.width()) * 0.08; }

}  // namespace

Tapete::Tapete(QWidget* parent) : QWidget(parent), naipes_(kPresupuestoNaipes) {
  setObjectName(QStringLiteral("Tapete"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // Every pixel is painted here, the window's wood around the felt too: nothing under the table
  // is painted first.
  setAttribute(Qt::WA_OpaquePaintEvent, true);
  quieto_.setSingleShot(true);
  connect(&quieto_, &QTimer::timeout, this, [this] {
    if (!redimensionando_) return;
    redimensionando_ = false;
    update();  // the cards sharp again, at their new size
  });
}

void Tapete::Mostrar(const VistaMesa& vista) {
  if (vista == vista_) return;
  const Disposicion antes = Actual();
  const VistaMesa vistaAntes = std::exchange(vista_, vista);
  disposicion_ = Calcular(vista_);
  const QRegion cambios = Cambios(vistaAntes, antes, vista_, *disposicion_);
  // A screen reader reads the score as the panel shows it.
  QStringList tanteo;
  for (int pareja : {1, 0}) {
    const std::array<QString, 5> l = LineasTanteo(vista_, pareja);
    tanteo << l[0] + QLatin1Char(' ') + l[1] + QStringLiteral(". ") + l[2] + QStringLiteral(", ") +
                  l[3] + QStringLiteral(", ") + l[4] + QLatin1Char('.');
  }
  setAccessibleDescription(tanteo.join(QLatin1Char(' ')));
  setCursor(vista_.descartando ? Qt::PointingHandCursor : Qt::ArrowCursor);
  update(cambios);
}

QRegion Tapete::Cambios(const VistaMesa& antes, const Disposicion& da, const VistaMesa& ahora,
                        const Disposicion& db) const {
  // Every field this function tells apart is put back as it was: if the views still differ,
  // something changed that it does not know where it is drawn, and the whole picture goes.
  VistaMesa resto = ahora;
  resto.nombres = antes.nombres;
  resto.cartas = antes.cartas;
  resto.todasBocaArriba = antes.todasBocaArriba;
  resto.mano = antes.mano;
  resto.postre = antes.postre;
  resto.habla = antes.habla;
  resto.piedras = antes.piedras;
  resto.juegos = antes.juegos;
  resto.vacas = antes.vacas;
  resto.piedrasJuego = antes.piedrasJuego;
  resto.juegosVaca = antes.juegosVaca;
  resto.vacasPartida = antes.vacasPartida;
  resto.lance = antes.lance;
  resto.apuesta = antes.apuesta;
  resto.resultados = antes.resultados;
  resto.dicho = antes.dicho;
  resto.descartando = antes.descartando;
  resto.marcadas = antes.marcadas;
  if (!(resto == antes)) return QRegion(rect());

  QRegion r;
  const auto ambas = [&](const QRect& x, const QRect& y) {
    r += x.adjusted(-2, -2, 2, 2);  // the edges of what is drawn on them
    r += y.adjusted(-2, -2, 2, 2);
  };
  for (int s = 1; s <= 4; ++s) {
    // The outline of the seat whose turn it is lies under all the seat shows.
    if ((antes.habla == s) != (ahora.habla == s) || da.asiento[s] != db.asiento[s]) {
      ambas(ZonaPintadaAsiento(da, s), ZonaPintadaAsiento(db, s));
      continue;
    }
    // Else each part on its own: the name, the mark, the call, each card.
    if (da.texto[s] != db.texto[s] || da.pastilla[s] != db.pastilla[s])
      ambas(da.pastilla[s], db.pastilla[s]);
    if ((antes.mano == s) != (ahora.mano == s) || (antes.postre == s) != (ahora.postre == s) ||
        da.marca[s] != db.marca[s])
      ambas(da.marca[s], db.marca[s]);
    if (antes.dicho[s] != ahora.dicho[s] || da.dicho[s] != db.dicho[s])
      ambas(da.dicho[s], db.dicho[s]);
    const bool arribaAntes = s == 1 || antes.todasBocaArriba,
               arribaAhora = s == 1 || ahora.todasBocaArriba;
    for (int i = 0; i < 4; ++i) {
      const auto carta = [&](const VistaMesa& v, bool arriba) {
        const int c = v.cartas[s][static_cast<size_t>(i)];
        const bool marcada = s == 1 && v.marcadas[static_cast<size_t>(i)];
        return std::make_pair(c >= 1 && c <= 40 ? (arriba ? c : 0) : -1, marcada);
      };
      if (carta(antes, arribaAntes) != carta(ahora, arribaAhora) ||
          da.carta[s][static_cast<size_t>(i)] != db.carta[s][static_cast<size_t>(i)])
        ambas(da.carta[s][static_cast<size_t>(i)], db.carta[s][static_cast<size_t>(i)]);
    }
  }
  if (antes.lance != ahora.lance || antes.apuesta != ahora.apuesta || da.centro != db.centro)
    ambas(ZonaPintadaCentro(da), ZonaPintadaCentro(db));
  if (antes.resultados != ahora.resultados || da.resultados != db.resultados)
    ambas(da.resultados, db.resultados);
  const auto tanteo = [](const VistaMesa& v) {
    return std::make_tuple(LineasTanteo(v, 1), LineasTanteo(v, 0), v.piedras, v.juegos, v.vacas,
                           v.piedrasJuego, v.juegosVaca, v.vacasPartida);
  };
  if (tanteo(antes) != tanteo(ahora) || da.tanteo != db.tanteo) ambas(da.tanteo, db.tanteo);
  return r;
}

QRect Tapete::ZonaPintadaAsiento(const Disposicion& d, int seat) const {
  QRect z = d.asiento[seat].united(d.etiqueta[seat]);
  for (const QRect& c : d.carta[seat]) z = z.united(c);
  return z.adjusted(-2, -2, 2, 2);  // the edges of what is drawn on them
}

QRect Tapete::ZonaPintadaCentro(const Disposicion& d) const {
  // The stake's pill may hang below a short middle.
  const QFontMetrics fm(font());
  const int linea = fm.height();
  return d.centro.adjusted(0, 0, 0, 2 * fm.height() + linea * 3 / 2 + 4);
}

const Tapete::Disposicion& Tapete::Actual() const {
  if (!disposicion_) disposicion_ = Calcular(vista_);
  return *disposicion_;
}

Tapete::Disposicion Tapete::Calcular(const VistaMesa& vista_) const {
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
    d.texto[s] = TextoEtiqueta(vista_, s);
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

QString Tapete::TextoEtiqueta(const VistaMesa& vista, int seat) const {
  // The partner and the opponents say what they are.
  if (seat == 3) return vista.nombres[seat] + QStringLiteral(" · su pareja");
  if (seat != 1) return vista.nombres[seat] + QStringLiteral(" · contrario");
  return vista.nombres[seat];
}

QRect Tapete::ZonaCarta(int seat, int lugar) const { return Actual().carta[seat][lugar]; }
QRect Tapete::ZonaAsiento(int seat) const { return Actual().asiento[seat]; }
QRect Tapete::ZonaMarcaMano(int seat) const { return Actual().marca[seat]; }
QRect Tapete::ZonaDicho(int seat) const { return Actual().dicho[seat]; }
QRect Tapete::ZonaLance() const { return Actual().centro; }
QRect Tapete::ZonaResultados() const { return Actual().resultados; }
QRect Tapete::ZonaTanteo() const { return Actual().tanteo; }
QRect Tapete::ZonaPano() const { return Actual().mesa; }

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
    disposicion_.reset();
    updateGeometry();
    update();
  }
}

void Tapete::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  disposicion_.reset();
  // The window resized again soon after its last resize: its edge is being dragged, and the
  // cards are scaled until it stops. A resize of the window alone, or of the table within it
  // (Text1 grows by a line), is painted sharp at once.
  const QSize ventana = window()->size();
  if (ventana == ventana_ || !isVisible()) {
    redimensionando_ = false;
    ventana_ = ventana;
    return;
  }
  ventana_ = ventana;
  if (quieto_.isActive()) redimensionando_ = true;
  quieto_.start(kPausaRedimension);
}

void Tapete::mousePressEvent(QMouseEvent* e) {
  if (vista_.descartando && e->button() == Qt::LeftButton) {
    const Disposicion& d = Actual();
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

void Tapete::paintEvent(QPaintEvent* e) {
  // Only the parts the painting's region holds are drawn, each whole and in the same order as
  // a painting of the whole picture, so that the pixels are the same.
  const QRegion sucia = e->region();
  const Disposicion& d = Actual();
  const qreal densidad = devicePixelRatioF();
  naipes_.Empezar();
  const QSize grande = d.carta[1][0].size() * densidad;
  naipes_.FijarPresupuesto(std::max<qint64>(
      kPresupuestoNaipes, qint64{kImagenesPresupuesto} * grande.width() * grande.height() * 4));
  if (!redimensionando_) {
    std::vector<CacheNaipes::Pedido> pedidos;
    for (int s = 1; s <= 4; ++s) {
      if (!sucia.intersects(ZonaPintadaAsiento(d, s))) continue;
      const bool bocaArriba = s == 1 || vista_.todasBocaArriba;
      for (int i = 0; i < 4; ++i) {
        const int carta = vista_.cartas[s][i];
        if (carta >= 1 && carta <= 40)
          pedidos.push_back({bocaArriba ? carta : 0, d.carta[s][i].size()});
      }
    }
    naipes_.Preparar(pedidos, densidad);
  }

  // The felt is not filled where a card drawn sharp hides it all.
  QRegion tapado;
  if (!redimensionando_) {
    for (int s = 1; s <= 4; ++s) {
      const bool bocaArriba = s == 1 || vista_.todasBocaArriba;
      for (int i = 0; i < 4; ++i) {
        const int carta = vista_.cartas[s][i];
        const QRect& c = d.carta[s][i];
        bool opaca = false;
        if (carta >= 1 && carta <= 40 && sucia.intersects(c) &&
            naipes_.Exacta(bocaArriba ? carta : 0, c.size(), densidad, &opaca) != nullptr && opaca)
          tapado += InteriorNaipe(c);
      }
    }
  }
  QPainter p(this);
  DibujarPano(p, d, sucia, tapado);
  p.setRenderHint(QPainter::Antialiasing, true);
  if (sucia.intersects(ZonaPintadaCentro(d)) || sucia.intersects(d.resultados)) DibujarCentro(p, d);
  const QFontMetrics fm(font());
  for (int s = 1; s <= 4; ++s) {
    if (!sucia.intersects(ZonaPintadaAsiento(d, s))) continue;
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
    DibujarCartas(p, d, s);
  }
  if (sucia.intersects(d.tanteo)) DibujarTanteo(p, d.tanteo);
  naipes_.Ajustar();
}

void Tapete::DibujarPano(QPainter& p, const Disposicion& d, const QRegion& sucia,
                         const QRegion& tapado) {
  // The felt, in a wooden rim, on the window's wood. Inside the rim and away from the rounded
  // corners it is all the one colour: there a plain fill does. The fills follow the region
  // pixel for pixel: no edge of theirs is smoothed.
  const double radio = RadioPano(d.mesa);
  const int margen = 5;  // the rim's three pixels, its smoothed edge, and one to spare
  const QRect m = d.mesa;
  const auto liso = [&](int mas) {
    const int a = margen + mas, esquina = static_cast<int>(std::ceil(radio)) + a;
    QRegion r(m.adjusted(a, a, -a, -a));
    for (const QPoint& c : {m.topLeft(), QPoint(m.right() - esquina + 1, m.top()),
                            QPoint(m.left(), m.bottom() - esquina + 1),
                            QPoint(m.right() - esquina + 1, m.bottom() - esquina + 1)})
      r -= QRegion(QRect(c, QSize(esquina, esquina)));
    return r;
  };
  // The two parts overlap by a pixel, so that no pixel of the region is left out of both.
  const QRegion dentro = (sucia & liso(0)) - tapado;
  const QRegion borde = sucia - liso(1);
  // Unsmoothed, a rectangle's edges fall on the pixels the region's own do.
  p.setRenderHint(QPainter::Antialiasing, false);
  for (const QRect& r : borde) p.fillRect(r, paleta::Madera);
  if (borde.intersects(m)) {
    p.save();
    p.setClipRegion(borde, Qt::IntersectClip);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kCanto, 3));
    p.setBrush(kPano);
    p.drawRoundedRect(QRectF(m).adjusted(1.5, 1.5, -1.5, -1.5), radio, radio);
    p.restore();
  }
  for (const QRect& r : dentro) p.fillRect(r, kPano);
}

void Tapete::DibujarCartas(QPainter& p, const Disposicion& d, int s) {
  // The cards; a card the player marks to change rises and darkens. While the window is being
  // resized a card is the image already drawn of it, scaled.
  const qreal densidad = devicePixelRatioF();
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
    const int cual = bocaArriba ? carta : 0;
    if (const QImage* exacta = naipes_.Exacta(cual, c.size(), densidad)) {
      // On the whole pixels of the screen a painting of the whole table puts it on: a painting
      // of a part of it, clipped otherwise, would round a position between pixels its own way.
      const QPointF pixel = p.deviceTransform().map(QPointF(c.topLeft()));
      p.drawImage(p.deviceTransform().inverted().map(QPointF(qRound(pixel.x()), qRound(pixel.y()))),
                  *exacta);
    } else {
      const QImage* mayor = naipes_.Mayor(cual);
      if (mayor == nullptr) {  // never drawn yet: drawn now, at this size
        naipes_.Preparar({{cual, c.size()}}, densidad);
        mayor = naipes_.Exacta(cual, c.size(), densidad);
      }
      // Scaled without smoothing: a drag's step stays quick, and the drag's end draws it sharp.
      if (mayor != nullptr) p.drawImage(QRectF(c), *mayor);
    }
    if (s == 1 && vista_.marcadas[static_cast<size_t>(i)]) {
      QColor sombra = kTinta;
      sombra.setAlpha(90);
      p.setPen(QPen(kResalte, 3));
      p.setBrush(sombra);
      p.drawRoundedRect(QRectF(c).adjusted(1.5, 1.5, -1.5, -1.5), 5, 5);
    }
  }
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
