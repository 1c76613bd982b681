/*
 * Paints cartoon faces whose traits come from a name and a number, so the same pair gives the same
 * face again. RasgosDe seeds a small generator with a hash of both, draws the traits by lot and
 * then lets words in the name override them. DibujarCara turns a gesture and its phase into an
 * Expresion and paints the layers from back to front with one shared QPainter. The helpers work on
 * a grid of 100 units and leave their pen and brush behind, so each sets what it needs, and the
 * order of calls decides what covers what. ImagenCara wraps this in a transparent image.
 */
#include "ui/qt/Caras.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "characters/Sexo.h"
#include "characters/Voces.h"

namespace mus {

namespace {

// Whether one of the name's words holds this root ("sacrist", "herrer").
bool Contiene(const std::vector<std::string>& palabras, std::string_view raiz) {
  // The root may sit anywhere in a word, so "herrer" matches both "herrero" and "herrera". The
  // comparison is by exact bytes, and an empty list of words gives false.
  for (const std::string& p : palabras)
    if (p.find(raiz) != std::string::npos) return true;
  return false;
}

}  // namespace

namespace {

// ---- the face's features by lot ------------------------------------------------------------

// A small generator over the hash: each call gives the next 32 well-mixed bits.
class Suerte {
 public:
  explicit Suerte(uint32_t semilla) : s_(semilla) {}
  // The state moves by an odd step with unsigned wrap-around, so it visits all 2^32 values before
  // repeating. The shifts and multiplications only scramble the returned copy; the state itself
  // stays a plain counter.
  uint32_t Bits() {
    uint32_t z = (s_ += 0x9e3779b9u);
    z ^= z >> 16;
    z *= 0x85ebca6bu;
    z ^= z >> 13;
    z *= 0xc2b2ae35u;
    z ^= z >> 16;
    return z;
  }
  // Gives 0 to n - 1. n must be above zero, since the remainder by zero is undefined.
  int Entre(int n) { return static_cast<int>(Bits() % static_cast<uint32_t>(n)); }
  // Cada(3, 10) is true when the draw from 0 to 9 is 0, 1 or 2, so three times in ten.
  bool Cada(int de, int n) { return Entre(n) < de; }  // `de` times in `n`
  // The remainder runs from 0 to 10000, so both ends can come out: for Real(0.93, 1.07) a 0 gives
  // 0.93, 5000 gives 1.00 and 10000 gives 1.07.
  double Real(double a, double b) { return a + (b - a) * (Bits() % 10001) / 10000.0; }
  // The index stays in range because N comes from the array's own type. The result refers into the
  // table, so the table must outlive its use.
  template <typename T, size_t N>
  const T& Una(const std::array<T, N>& a) {
    return a[Entre(static_cast<int>(N))];
  }

 private:
  uint32_t s_;
};

// A pick is the draw modulo the table's length, so adding, removing or reordering entries here or
// in the tables below recolours existing names. It does not shift the later traits, because a pick
// costs one draw whatever the length.
const std::array<QColor, 6> kPieles = {QColor(0xf6, 0xd5, 0xbd), QColor(0xf0, 0xc4, 0xa0),
                                       QColor(0xe6, 0xb0, 0x86), QColor(0xd8, 0x9c, 0x70),
                                       QColor(0xc4, 0x86, 0x5c), QColor(0xee, 0xbe, 0x9e)};
const std::array<QColor, 7> kPelos = {QColor(0x2b, 0x1e, 0x17), QColor(0x45, 0x2c, 0x1d),
                                      QColor(0x68, 0x42, 0x26), QColor(0x8a, 0x56, 0x2c),
                                      QColor(0xa8, 0x62, 0x30), QColor(0xc4, 0x9a, 0x56),
                                      QColor(0x1f, 0x1a, 0x18)};
// RasgosDe also takes the last entry by its index, as the darker grey of middle-aged hair, so that
// entry has to stay in third place.
const std::array<QColor, 3> kCanas = {QColor(0xe4, 0xe0, 0xd8), QColor(0xb4, 0xae, 0xa6),
                                      QColor(0x8c, 0x86, 0x7e)};
const std::array<QColor, 5> kOjos = {QColor(0x5a, 0x36, 0x1e), QColor(0x33, 0x22, 0x18),
                                     QColor(0x7a, 0x62, 0x2c), QColor(0x3e, 0x6e, 0x4a),
                                     QColor(0x46, 0x6e, 0x96)};
const std::array<QColor, 9> kRopas = {
    QColor(0x8a, 0x3e, 0x2a), QColor(0x4f, 0x6a, 0x3a), QColor(0x2f, 0x45, 0x6e),
    QColor(0x7a, 0x2c, 0x3e), QColor(0xb8, 0x8c, 0x36), QColor(0x5e, 0x5e, 0x62),
    QColor(0x35, 0x6a, 0x72), QColor(0x8c, 0x64, 0x3c), QColor(0x6a, 0x4a, 0x80)};
// The pale fourth entry is repeated as a literal at the end of RasgosDe, where headscarves avoid
// it. Change both together.
const std::array<QColor, 5> kAdornos = {QColor(0xc8, 0x3c, 0x3c), QColor(0xd9, 0xa4, 0x41),
                                        QColor(0x3a, 0x6a, 0xa8), QColor(0xee, 0xe6, 0xd4),
                                        QColor(0x5a, 0x8e, 0x3c)};

}  // namespace

// The traits are drawn in a fixed order and each draw moves the generator on. Inserting, removing
// or swapping a draw therefore changes the traits after it for existing names. Name rules that
// need no draw go after the lots and overwrite their results.
RasgosCara RasgosDe(const std::string& nombre, int16_t ordaguero) {
  // The same mix of name and number as the voices, from a base of its own.
  const auto o = static_cast<uint16_t>(ordaguero);
  // Splitting the number by hand, low byte first, keeps the seed the same on machines of either
  // byte order. For example, 258 gives the bytes 2 and 1, and -1 gives 0xff twice.
  const char numero[2] = {static_cast<char>(o & 0xff), static_cast<char>(o >> 8)};
  // Hashes from the inside out: "cara", the name, a zero byte, then the number. The zero byte
  // marks where the name ends, and it needs the explicit length 1 because a view built from the
  // bare literal would be empty.
  Suerte s(Fnv1a(std::string_view(numero, 2),
                 Fnv1a(std::string_view("\0", 1), Fnv1a(nombre, Fnv1a("cara")))));
  const std::vector<std::string> palabras = PalabrasDelNombre(nombre);
  // Matches a whole word, unlike Contiene: "don" must not fire inside a longer word.
  const auto tiene = [&](std::string_view w) {
    return std::find(palabras.begin(), palabras.end(), w) != palabras.end();
  };
  RasgosCara r;
  r.sexo = SexoDe(nombre);
  // Drawn even when the sex is known. Inside the condition below, the short circuit would skip the
  // draw for some names and shift the traits that follow.
  const bool alAzar = s.Cada(1, 2);
  r.mujer = r.sexo == Sexo::Mujer || (r.sexo == Sexo::SinSaber && alAzar);
  // Age: what the name says, else by lot.
  r.edad = s.Cada(3, 10) ? 0 : (s.Cada(3, 5) ? 1 : 2);
  // The lot gives ages 0, 1 and 2 in 30, 42 and 28 of 100 cases (0.7 x 3/5 = 0.42). The words then
  // apply in rising priority: these set 2, the titles raise to at least 1, and the words for the
  // young come last and win.
  if (tiene("abuela") || tiene("abuelo") || tiene("viuda")) r.edad = 2;
  // The maximum keeps an age of 2 that is already set, so "doña" beside "abuela" does not make her
  // younger.
  if (tiene("doña") || tiene("don") || tiene("tía") || tiene("tío")) r.edad = std::max(r.edad, 1);
  if (Contiene(palabras, "sobrin") || tiene("mozo") || tiene("moza") || tiene("chico") ||
      tiene("chica") || tiene("niño") || tiene("niña"))
    r.edad = 0;
  r.piel = s.Una(kPieles);
  r.pelo = r.edad == 2 ? s.Una(kCanas) : s.Una(kPelos);
  // The second draw happens only at age 1, so one middle-aged face in five turns grey and the
  // other ages spend nothing here.
  if (r.edad == 1 && s.Cada(1, 5)) r.pelo = kCanas[2];
  r.ojos = s.Una(kOjos);
  r.ropa = s.Una(kRopas);
  r.adorno = s.Una(kAdornos);
  r.ancho = s.Real(0.93, 1.07);
  r.nariz = s.Real(0.85, 1.2);
  r.cejas = s.Real(0.85, 1.3);
  // The conditional picks the odds, not the result: one in three at age 2, otherwise one in ten.
  r.gafas = s.Cada(1, r.edad == 2 ? 3 : 10);
  r.pecas = r.edad == 0 && s.Cada(2, 5);
  // A name that already says it stops the evaluation before the draw, so its later traits come
  // from one draw earlier in the sequence.
  r.chato = tiene("chato") || tiene("chata") || s.Cada(1, 8);
  if (r.mujer) {
    // Repeated entries act as weights: Melena comes up in two of six picks, the others in one.
    static const std::array<Peinado, 6> kJoven = {Peinado::Melena, Peinado::Melena, Peinado::Trenza,
                                                  Peinado::Media,  Peinado::Rizado, Peinado::Mono};
    static const std::array<Peinado, 4> kMayor = {Peinado::Mono, Peinado::Mono, Peinado::Media,
                                                  Peinado::Rizado};
    r.peinado = r.edad == 2 ? s.Una(kMayor) : s.Una(kJoven);
    r.prenda = s.Cada(1, 3) ? Ropa::Toquilla : Ropa::Blusa;
    r.tocado = s.Cada(1, r.edad == 2 ? 3 : 9) ? Tocado::Panuelo : Tocado::Ninguno;
    r.pendientes = s.Cada(3, 5);
    // Thins the brows after the common draw, so the range 0.85 to 1.3 becomes 0.68 to 1.04.
    r.cejas *= 0.8;
  } else {
    static const std::array<Peinado, 5> kJoven = {Peinado::Corto, Peinado::Raya, Peinado::Rizado,
                                                  Peinado::Corto, Peinado::Raya};
    static const std::array<Peinado, 4> kMayor = {Peinado::Calvo, Peinado::Calvo, Peinado::Corto,
                                                  Peinado::Raya};
    r.peinado = r.edad == 2 ? s.Una(kMayor) : s.Una(kJoven);
    // Overwrites the style just drawn. The earlier pick is still spent, so the sequence up to here
    // has the same length either way.
    if (r.edad == 1 && s.Cada(1, 4)) r.peinado = Peinado::Calvo;
    static const std::array<Barba, 6> kBarbas = {Barba::Ninguna, Barba::Ninguna, Barba::Bigote,
                                                 Barba::Bigote,  Barba::Perilla, Barba::Corta};
    // Two of the six entries are Ninguna, so older men have some beard in 4/6 of cases. A young
    // man must first escape the two-in-three lot, which leaves 1/3 x 4/6, or 2 in 9.
    r.barba = r.edad == 0 && s.Cada(2, 3) ? Barba::Ninguna : s.Una(kBarbas);
    r.prenda = s.Cada(1, 2) ? Ropa::Chaleco : Ropa::Camisa;
    // The two conditionals form one pair of odds: 2 in 5 at age 2, otherwise 1 in 6.
    r.tocado = s.Cada(r.edad == 2 ? 2 : 1, r.edad == 2 ? 5 : 6) ? Tocado::Boina : Tocado::Ninguno;
  }
  // What the trades and the families named wear.
  if (Contiene(palabras, "sacrist") || tiene("cura") || tiene("monaguillo")) {
    r.prenda = Ropa::Sotana;
    r.tocado = Tocado::Ninguno;
  }
  // No name rule draws from the generator, so adding one leaves the names it does not match
  // unchanged. They run in order and the last match wins: a name with both "sacrist" and "carter"
  // ends up with Uniforme and Gorra.
  if (Contiene(palabras, "herrer")) r.prenda = Ropa::Mandil;
  if (Contiene(palabras, "carter")) {
    r.prenda = Ropa::Uniforme;
    r.tocado = Tocado::Gorra;
  }
  if (tiene("arriero") || tiene("pastor") || tiene("pastora")) {
    r.tocado = r.mujer ? Tocado::Panuelo : Tocado::Boina;
    // Only a man's garment is replaced; a woman keeps the one she drew, and the line above gives
    // her a headscarf instead.
    if (!r.mujer) r.prenda = Ropa::Chaleco;
  }
  if (tiene("molinera") || tiene("molinero")) {
    r.tocado = r.mujer ? Tocado::Panuelo : Tocado::Boina;
    r.adorno = QColor(0xf4, 0xf0, 0xe6);  // flour white
  }
  if (tiene("abuela")) {
    r.prenda = Ropa::Toquilla;
    r.adorno = QColor(0x3a, 0x34, 0x36);
    // Under a headscarf the style would not show, since PeloDetras and PeloDelante return before
    // they look at it.
    if (r.tocado == Tocado::Ninguno) r.peinado = Peinado::Mono;
  }
  // Comes after the trades so that the title wins over them: it takes away a headscarf that
  // "molinera" or "pastora" has just put on.
  if (tiene("doña")) {
    r.peinado = Peinado::Mono;
    r.prenda = Ropa::Blusa;
    r.tocado = Tocado::Ninguno;
    r.pendientes = true;
  }
  // Must stay last, because the rules above may still change both the headwear and the colour. It
  // matches only the pale entry of kAdornos; the millers' flour white is a different value and is
  // kept.
  if (r.tocado == Tocado::Panuelo && r.adorno == QColor(0xee, 0xe6, 0xd4))
    r.adorno = QColor(0x6a, 0x3a, 0x4a);
  return r;
}

namespace {

// ---- drawing ------------------------------------------------------------------------------

// Everything is drawn on a square of 100 x 100 units: the head round (50, 44), the
// shoulders along the bottom.
const QColor kTinta(0x4a, 0x2e, 0x22);
const QColor kBlanco(0xfd, 0xfb, 0xf6);
const QColor kLengua(0xf2, 0x82, 0x96);
const QColor kBocaDentro(0x5c, 0x1c, 0x22);
const QColor kCorazon(0xd8, 0x32, 0x48);

// Widths are in grid units and grow with the painter's scale. In a square of 200 pixels a width of
// 1.2 comes out as 1.2 x 2 x 1.15, about 2.8 pixels. Round caps and joins keep short strokes from
// ending in hard corners.
QPen Trazo(const QColor& c, double ancho) {
  return QPen(c, ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Gives a at t = 0 and b at t = 1. Nothing is clamped, so t must already lie between 0 and 1.
double Mezcla(double a, double b, double t) { return a + (b - a) * t; }

// A factor above 100 darkens: 125 divides the brightness by 1.25, and 100 leaves the colour as it
// is.
QColor Sombra(const QColor& c, int cuanto = 118) { return c.darker(cuanto); }

// The face's continuous settings, from the gesture and how far it has gone.
struct Expresion {
  // Izq is the side with the smaller x, the left of the picture and not the face's own left. Zero
  // is the brow at rest and a negative value lowers it.
  double cejaIzq = 0, cejaDer = 0;      // raised (units)
  double arcoCejas = 0;                 // more arched, 0..1
  // These need not reach 1 to close the eye: above 0.72 Ojo changes from an oval to a drawn line.
  double cierreIzq = 0, cierreDer = 0;  // 0 open, 1 shut
  // Shared by both eyes, but it shows only on one that is closed past the limit in Ojo, so a wink
  // leaves the open eye as it was.
  bool cierreFeliz = false;             // shut as a smiling arc (a wink, a kiss)
  double abrir = 0;                     // eyes opened wide, 0..1
  double hombroIzq = 0, hombroDer = 0;  // raised (units)
  double inclinacion = 0;               // the head tilted (degrees)
  double boca = 0;                      // how far the mouth's gesture has gone, 0..1
  double rubor = 0;                     // more colour in the cheeks
};

// The settings grow in proportion to f, so at f = 0 a gesture starts from the resting face without
// a jump. The amounts below are the values reached at f = 1, in grid units or degrees.
Expresion ExpresionDe(Gesto g, double f) {
  Expresion e;
  e.boca = f;
  switch (g) {
    case Gesto::Neutral:
      break;
    case Gesto::MuerdeLabio:
      e.cejaIzq = e.cejaDer = 1.2 * f;
      break;
    case Gesto::LabiosDeLado:
      e.cejaDer = 1.5 * f;
      e.cejaIzq = -0.6 * f;
      break;
    case Gesto::PuntaLengua:
      break;
    case Gesto::LenguaDeLado:
      // Narrows the eye only. At 0.3 it stays well below the limit at which Ojo draws it shut.
      e.cierreDer = 0.3 * f;
      break;
    case Gesto::CejasArriba:
      e.cejaIzq = e.cejaDer = 5.5 * f;
      e.arcoCejas = f;
      e.abrir = f;
      break;
    case Gesto::LabiosFuera:
      e.cejaIzq = e.cejaDer = 0.8 * f;
      break;
    case Gesto::Guino:
      // The eye narrows as an oval until f passes 0.72 and then becomes the smiling arc. The brow
      // over it comes down meanwhile and the other one rises a little.
      e.cierreDer = f;
      e.cierreFeliz = true;
      e.cejaDer = -1.8 * f;
      e.cejaIzq = 1.2 * f;
      e.rubor = 0.3 * f;
      break;
    case Gesto::DosHombros:
      e.hombroIzq = e.hombroDer = 13 * f;
      e.cejaIzq = e.cejaDer = 3 * f;
      break;
    case Gesto::UnHombro:
      e.hombroIzq = 14 * f;
      // QPainter turns clockwise for positive angles because y grows downwards. The negative angle
      // therefore leans the head to the left of the picture, towards the raised shoulder.
      e.inclinacion = -8 * f;
      e.cejaIzq = 2.5 * f;
      break;
    case Gesto::OjosCerrados:
      e.cierreIzq = e.cierreDer = f;
      break;
    case Gesto::Beso:
      e.cierreIzq = e.cierreDer = f;
      e.cierreFeliz = true;
      e.rubor = 0.6 * f;
      break;
  }
  return e;
}

// ---- shoulders and clothes ------------------------------------------------------------------

QPainterPath Torso(const Expresion& e) {
  // Raising subtracts from y, and each part follows by its own share. With 13 units the shoulder's
  // control points rise by the full 13, the base of the neck by 4.55, and the outer corners at y =
  // 101 stay put, so the shoulder bends instead of the whole body moving up.
  const double i = e.hombroIzq, d = e.hombroDer;
  QPainterPath t;
  t.moveTo(1, 101);
  t.cubicTo(1.5, 92, 4, 87.5, 10, 85 - i * 0.55);
  t.cubicTo(16, 81.5 - i, 27, 79.5 - i, 38, 77.5 - i * 0.35);
  t.lineTo(62, 77.5 - d * 0.35);
  t.cubicTo(73, 79.5 - d, 84, 81.5 - d, 90, 85 - d * 0.55);
  t.cubicTo(96, 87.5, 98.5, 92, 99, 101);
  t.closeSubpath();
  return t;
}

// The neck runs from y = 58, hidden later by the skull, down over the clothes that are already
// painted. The shadow ellipse is centred at 68.5, near the chin, so that only its lower part shows
// once the skull is drawn.
void Cuello(QPainter& p, const RasgosCara& r) {
  const double w = r.mujer ? 6.3 : 7.6;
  QPainterPath c;
  c.moveTo(50 - w, 58);
  c.lineTo(50 - w - 0.5, 80);
  c.quadTo(50, 84, 50 + w + 0.5, 80);
  c.lineTo(50 + w, 58);
  c.closeSubpath();
  p.setPen(Trazo(kTinta, 1.1));
  p.setBrush(r.piel);
  p.drawPath(c);
  // The shadow under the chin.
  p.setPen(Qt::NoPen);
  p.setBrush(Sombra(r.piel, 112));
  p.drawEllipse(QPointF(50, 68.5), w, 4);
}

// Fills the whole torso with a base colour and then clips to it, so the details can run past the
// shoulders and the bottom without tracing the outline again.
void DibujarRopa(QPainter& p, const RasgosCara& r, const Expresion& e) {
  const QPainterPath torso = Torso(e);
  QColor base = r.ropa;
  if (r.prenda == Ropa::Sotana) base = QColor(0x26, 0x24, 0x28);
  if (r.prenda == Ropa::Uniforme) base = QColor(0x2a, 0x3a, 0x5e);
  // For these two the base is the shirt beneath. The waistcoat is painted over it in r.ropa, and
  // the apron in a brown of its own.
  if (r.prenda == Ropa::Chaleco || r.prenda == Ropa::Mandil) base = QColor(0xee, 0xe8, 0xda);
  p.setPen(Trazo(kTinta, 1.2));
  p.setBrush(base);
  p.drawPath(torso);
  // The matching restore at the end removes the torso clip. Without it the head, painted next,
  // would be cut to the shape of the body.
  p.save();
  p.setClipPath(torso);
  const double cuelloY = 78;
  switch (r.prenda) {
    case Ropa::Camisa:
    case Ropa::Chaleco:
    case Ropa::Mandil:
    case Ropa::Uniforme: {
      // An open collar: skin in the V, the two points of the collar.
      QPainterPath v;
      v.moveTo(43, cuelloY - 2);
      v.lineTo(50, cuelloY + 9);
      v.lineTo(57, cuelloY - 2);
      v.closeSubpath();
      p.setPen(Qt::NoPen);
      p.setBrush(r.piel);
      p.drawPath(v);
      const QColor tela = r.prenda == Ropa::Camisa ? r.ropa.lighter(125) : kBlanco;
      // Mirrored pairs are drawn with lado as -1 and 1 around x = 50: an offset of 7.5 gives 42.5
      // on the left and 57.5 on the right. The same pattern is used for the shawl, ears, hair and
      // wrinkles.
      for (double lado : {-1.0, 1.0}) {
        QPainterPath punta;
        punta.moveTo(50 + lado * 7.5, cuelloY - 3);
        punta.lineTo(50 + lado * 1.5, cuelloY + 10);
        punta.lineTo(50 + lado * 12.5, cuelloY + 4.5);
        punta.closeSubpath();
        p.setPen(Trazo(kTinta, 0.9));
        p.setBrush(r.prenda == Ropa::Uniforme ? base.lighter(130) : tela);
        p.drawPath(punta);
      }
      if (r.prenda == Ropa::Chaleco) {
        // A waistcoat over the shirt, open at the front, with buttons.
        for (double lado : {-1.0, 1.0}) {
          QPainterPath c;
          c.moveTo(50 + lado * 15, 78);
          c.lineTo(50 + lado * 4, 92);
          c.lineTo(50 + lado * 4, 102);
          c.lineTo(50 + lado * 40, 102);
          c.lineTo(50 + lado * 40, 80);
          c.closeSubpath();
          p.setPen(Trazo(kTinta, 0.9));
          p.setBrush(r.ropa);
          p.drawPath(c);
          p.setBrush(r.adorno);
          p.setPen(Trazo(kTinta, 0.5));
          p.drawEllipse(QPointF(50 + lado * 6.5, 97), 1.1, 1.1);
        }
      } else if (r.prenda == Ropa::Mandil) {
        // A leather apron with its straps.
        const QColor cuero(0x7a, 0x4a, 0x26);
        p.setPen(Trazo(kTinta, 0.9));
        p.setBrush(cuero);
        p.drawRect(QRectF(38, 90, 24, 14));
        p.setPen(Trazo(cuero.darker(120), 2.4));
        p.drawLine(QPointF(39.5, 91), QPointF(33, 79));
        p.drawLine(QPointF(60.5, 91), QPointF(67, 79));
      } else if (r.prenda == Ropa::Uniforme) {
        p.setPen(Trazo(kTinta, 0.5));
        p.setBrush(QColor(0xd9, 0xa4, 0x41));
        for (double y : {92.0, 98.0}) p.drawEllipse(QPointF(50, y), 1.2, 1.2);
      } else {
        p.setPen(Trazo(kTinta, 0.5));
        p.setBrush(kBlanco);
        p.drawEllipse(QPointF(50, 95), 0.9, 0.9);
      }
      break;
    }
    case Ropa::Blusa:
    case Ropa::Toquilla: {
      // A round neckline.
      QPainterPath escote;
      escote.moveTo(39, cuelloY - 2);
      escote.quadTo(50, cuelloY + 10, 61, cuelloY - 2);
      escote.closeSubpath();
      p.setPen(Trazo(kTinta, 0.9));
      p.setBrush(r.piel);
      p.drawPath(escote);
      if (r.prenda == Ropa::Toquilla) {
        // A shawl over the shoulders, crossed at the front.
        for (double lado : {-1.0, 1.0}) {
          QPainterPath c;
          // The shawl's upper edge follows its own shoulder by three tenths: 13 units of shrug
          // lift it by 3.9.
          c.moveTo(50 + lado * 14, 77 - (lado < 0 ? e.hombroIzq : e.hombroDer) * 0.3);
          // The front edge passes the middle line, to x = 56 from the left and x = 44 from the
          // right, which makes the two halves cross. The right one is painted second and lies on
          // top.
          c.cubicTo(50 + lado * 8, 86, 50 - lado * 2, 94, 50 - lado * 6, 102);
          c.lineTo(50 + lado * 48, 102);
          c.lineTo(50 + lado * 48, 80);
          c.closeSubpath();
          p.setPen(Trazo(kTinta, 0.9));
          p.setBrush(r.adorno);
          p.drawPath(c);
        }
      } else {
        // A necklace with a medal.
        QPainterPath collar;
        collar.moveTo(41.5, cuelloY - 1);
        collar.quadTo(50, cuelloY + 8.5, 58.5, cuelloY - 1);
        p.setPen(Trazo(r.adorno.darker(130), 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawPath(collar);
        p.setPen(Trazo(kTinta, 0.5));
        p.setBrush(r.adorno);
        p.drawEllipse(QPointF(50, cuelloY + 5.5), 1.6, 1.6);
      }
      break;
    }
    case Ropa::Sotana: {
      // A dark coat buttoned up, a white collar.
      p.setPen(Qt::NoPen);
      p.setBrush(r.piel);
      p.drawRect(QRectF(44, cuelloY - 4, 12, 4));
      p.setPen(Trazo(kTinta, 0.9));
      p.setBrush(kBlanco);
      p.drawRoundedRect(QRectF(43, cuelloY - 2.5, 14, 4), 1.5, 1.5);
      p.setPen(Trazo(QColor(0x55, 0x55, 0x5c), 0.8));
      p.drawLine(QPointF(50, cuelloY + 2), QPointF(50, 102));
      break;
    }
  }
  p.restore();
}

// Short lines over raised shoulders, so that a shrug reads at a glance.
void MarcasHombro(QPainter& p, double lado, double alto) {
  // Small movements leave no mark. With the 13 units of DosHombros the marks start at a phase of
  // about 0.15, and their opacity grows until the shoulder has risen 10 units.
  if (alto < 2) return;
  const double x = 50 + lado * 29, y = 76 - alto;
  QColor c = kTinta;
  c.setAlphaF(std::min(1.0, alto / 10));
  p.setPen(Trazo(c, 1.4));
  p.setBrush(Qt::NoBrush);
  for (int k = 0; k < 2; ++k) {
    QPainterPath a;
    const double dx = lado * k * 5;
    a.moveTo(x + dx - 3, y - 4 - k * 1.5);
    a.quadTo(x + dx, y - 6.5 - k * 1.5, x + dx + 3, y - 4 - k * 1.5);
    p.drawPath(a);
  }
}

// ---- hair and headwear ----------------------------------------------------------------------

// The head's outline: round at the top, a softer or squarer jaw.
QPainterPath Craneo(const RasgosCara& r) {
  // Half the head's width, about 20 to 23 units for a man. Orejas, PeloDelante and Gafas repeat
  // this formula, and BarbaYBigote has it without the factor for women, so all must change
  // together or hair, ears and glasses come away from the skull.
  const double w = 21.5 * r.ancho * (r.mujer ? 0.96 : 1.0);
  // Sets how far out the jaw's control point lies: for r.ancho = 1 about 18.5 units from the
  // middle for a man and 14.4 for a woman, hence the squarer or softer jaw.
  const double mandibula = r.mujer ? 0.55 : 0.72;
  QPainterPath c;
  c.moveTo(50, 16.5);
  c.cubicTo(50 + w * 0.62, 16.5, 50 + w, 26, 50 + w, 40);
  c.cubicTo(50 + w, 52, 50 + w * mandibula + 3, 62, 50 + w * 0.45, 67.5);
  c.cubicTo(50 + w * 0.25, 70.5, 50 - w * 0.25, 70.5, 50 - w * 0.45, 67.5);
  c.cubicTo(50 - w * mandibula - 3, 62, 50 - w, 52, 50 - w, 40);
  c.cubicTo(50 - w, 26, 50 - w * 0.62, 16.5, 50, 16.5);
  c.closeSubpath();
  return c;
}

// Painted before the skull, which covers the middle, so only what hangs or stands out around the
// head remains. Styles without a case here are drawn wholly by PeloDelante.
void PeloDetras(QPainter& p, const RasgosCara& r) {
  if (r.tocado == Tocado::Panuelo) {
    // The headscarf round the head and down to a knot under the chin.
    QPainterPath pa;
    pa.moveTo(50, 9);
    pa.cubicTo(70, 9, 79, 24, 78, 44);
    pa.cubicTo(77, 60, 66, 72, 56, 78);
    pa.lineTo(44, 78);
    pa.cubicTo(34, 72, 23, 60, 22, 44);
    pa.cubicTo(21, 24, 30, 9, 50, 9);
    pa.closeSubpath();
    p.setPen(Trazo(kTinta, 1.2));
    p.setBrush(r.adorno);
    p.drawPath(pa);
    return;
  }
  p.setPen(Trazo(kTinta, 1.1));
  p.setBrush(r.pelo);
  switch (r.peinado) {
    case Peinado::Melena: {
      QPainterPath m;
      m.moveTo(50, 12);
      m.cubicTo(72, 12, 78, 28, 77, 46);
      m.cubicTo(76.5, 60, 79, 70, 76, 78);
      m.quadTo(64, 80, 60, 74);
      m.lineTo(40, 74);
      m.quadTo(36, 80, 24, 78);
      m.cubicTo(21, 70, 23.5, 60, 23, 46);
      m.cubicTo(22, 28, 28, 12, 50, 12);
      m.closeSubpath();
      p.drawPath(m);
      break;
    }
    case Peinado::Media: {
      QPainterPath m;
      m.moveTo(50, 12);
      m.cubicTo(71, 12, 77, 27, 76.5, 44);
      m.cubicTo(76.5, 54, 76, 61, 73, 64);
      m.lineTo(27, 64);
      m.cubicTo(24, 61, 23.5, 54, 23.5, 44);
      m.cubicTo(23, 27, 29, 12, 50, 12);
      m.closeSubpath();
      p.drawPath(m);
      break;
    }
    case Peinado::Trenza: {
      // A plait over the left shoulder.
      for (int k = 0; k < 5; ++k) {
        // The beads go down and outwards while they narrow, from (30.5, 58) with a half-width of 4
        // to (25.7, 78.8) with 3. The tie at y = 84 closes the end.
        const QPointF c(30.5 - k * 1.2, 58 + k * 5.2);
        p.drawEllipse(c, 4.0 - k * 0.25, 3.4);
      }
      p.setBrush(r.adorno);
      p.drawEllipse(QPointF(24.5, 84), 2.4, 1.6);
      break;
    }
    case Peinado::Mono:
      p.drawEllipse(QPointF(50, 13.5), 10, 7.5);
      break;
    case Peinado::Rizado:
      if (r.mujer) {
        QPainterPath m;
        // The circles overlap. Winding fill counts the overlaps as inside, and simplified() merges
        // the path so that the pen follows only the outer edge and not each circle.
        m.setFillRule(Qt::WindingFill);
        for (int k = 0; k < 14; ++k) {
          // The angles run from 0.95 to 2.05 half-turns, over the top of the head because y points
          // down. Only the first and last circles have a positive sine; the extra 8 units lower
          // them to about y = 54, where they meet the curls at the sides.
          const double a = M_PI * (0.95 + k * 1.1 / 13);
          const QPointF c(50 + 29 * std::cos(a) * 1.0,
                          42 + 27 * std::sin(a) * 1.05 + (std::sin(a) > 0 ? 8 : 0));
          m.addEllipse(c, 7.5, 7.5);
        }
        for (int k = 0; k < 4; ++k) {
          m.addEllipse(QPointF(24 + k * 0.5, 52 + k * 6), 6.5, 6.5);
          m.addEllipse(QPointF(76 - k * 0.5, 52 + k * 6), 6.5, 6.5);
        }
        p.drawPath(m.simplified());
      }
      break;
    default:
      break;
  }
}

void Orejas(QPainter& p, const RasgosCara& r) {
  if (r.tocado == Tocado::Panuelo) return;
  // Returning here leaves out the earrings too, since they hang from ears that this hair covers.
  if (r.mujer &&
      (r.peinado == Peinado::Melena || r.peinado == Peinado::Rizado || r.peinado == Peinado::Media))
    return;
  const double w = 21.5 * r.ancho * (r.mujer ? 0.96 : 1.0);
  p.setPen(Trazo(kTinta, 1.1));
  p.setBrush(r.piel);
  for (double lado : {-1.0, 1.0}) {
    p.drawEllipse(QPointF(50 + lado * (w + 0.5), 45), 3.8, 6);
    p.setPen(Trazo(Sombra(r.piel, 130), 0.8));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise. Starting at 90 on the left
    // and -90 on the right, a sweep of 180 draws the outer half of each ear's inner line.
    p.drawArc(QRectF(50 + lado * (w + 0.5) - 1.8, 41.5, 3.6, 7), lado < 0 ? 90 * 16 : -90 * 16,
              180 * 16);
    // The fold changed the pen, so the outline pen is set again for the second ear.
    p.setPen(Trazo(kTinta, 1.1));
  }
  if (r.pendientes) {
    p.setPen(Trazo(kTinta, 0.6));
    p.setBrush(QColor(0xe0, 0xb0, 0x40));
    for (double lado : {-1.0, 1.0}) p.drawEllipse(QPointF(50 + lado * (w + 0.8), 52.5), 1.6, 1.6);
  }
}

// Hair over the head, in front of it: what frames the face.
void PeloDelante(QPainter& p, const RasgosCara& r) {
  if (r.tocado == Tocado::Panuelo) {
    // The scarf's front edge round the face.
    QPainterPath b;
    b.moveTo(26, 50);
    b.cubicTo(25, 30, 34, 17, 50, 17);
    b.cubicTo(66, 17, 75, 30, 74, 50);
    b.lineTo(71, 50);
    b.cubicTo(71, 33, 63, 23.5, 50, 23.5);
    b.cubicTo(37, 23.5, 29, 33, 29, 50);
    b.closeSubpath();
    p.setPen(Trazo(kTinta, 1.0));
    p.setBrush(Sombra(r.adorno, 110));
    p.drawPath(b);
    // A few dots on the cloth.
    p.setPen(Qt::NoPen);
    // The dots must stand out from the cloth. The millers' flour white has a lightness of 237,
    // above 160, so it gets beige dots; darker scarves get a lighter tone of their own colour.
    p.setBrush(r.adorno.lightness() > 160 ? QColor(0xc8, 0xb8, 0x98) : r.adorno.lighter(150));
    for (const QPointF& c : {QPointF(36, 14), QPointF(50, 11), QPointF(64, 14), QPointF(25, 34),
                             QPointF(75, 34), QPointF(27, 60), QPointF(73, 60)})
      p.drawEllipse(c, 1.2, 1.2);
    return;
  }
  const double w = 21.5 * r.ancho * (r.mujer ? 0.96 : 1.0);
  p.setPen(Trazo(kTinta, 1.1));
  p.setBrush(r.pelo);
  QPainterPath h;
  // Most styles only build the outline in h, and the shared code after the switch paints it. The
  // outer edge lies just outside the skull and the inner edge just inside, so that no skin shows
  // between hair and outline.
  switch (r.peinado) {
    case Peinado::Corto:
    case Peinado::Rizado:
      if (!r.mujer) {
        h.moveTo(50 - w - 0.8, 44);
        h.cubicTo(50 - w - 2, 20, 50 - w * 0.5, 12, 50, 12);
        h.cubicTo(50 + w * 0.5, 12, 50 + w + 2, 20, 50 + w + 0.8, 44);
        h.lineTo(50 + w - 1.5, 44);
        h.cubicTo(50 + w - 2, 34, 50 + w - 4, 27, 50 + w * 0.45, 25);
        h.cubicTo(58, 26.5, 54, 23.5, 50, 24.5);
        h.cubicTo(46, 23.5, 42, 26.5, 50 - w * 0.45, 25);
        h.cubicTo(50 - w + 4, 27, 50 - w + 2, 34, 50 - w + 1.5, 44);
        h.closeSubpath();
        // Adds nine curls along the crown to the plain short cut and merges them into one outline,
        // so Rizado keeps the same hairline as Corto.
        if (r.peinado == Peinado::Rizado) {
          QPainterPath rizos;
          rizos.setFillRule(Qt::WindingFill);
          rizos.addPath(h);
          for (int k = 0; k < 9; ++k) {
            const double a = M_PI * (1.05 + k * 0.9 / 8);
            rizos.addEllipse(QPointF(50 + (w + 0.5) * std::cos(a), 34 + 21 * std::sin(a)), 5, 5);
          }
          h = rizos.simplified();
        }
      } else {
        // A short crop for a woman: soft, with a fringe swept aside.
        h.moveTo(50 - w - 1, 48);
        h.cubicTo(50 - w - 3, 20, 50 - w * 0.5, 12, 50, 12);
        h.cubicTo(50 + w * 0.5, 12, 50 + w + 3, 20, 50 + w + 1, 48);
        h.lineTo(50 + w - 2, 48);
        h.cubicTo(50 + w - 2, 34, 62, 24, 42, 30);
        h.cubicTo(36, 32, 50 - w + 2, 36, 50 - w + 2, 48);
        h.closeSubpath();
      }
      break;
    case Peinado::Raya:
      h.moveTo(50 - w - 0.8, 44);
      h.cubicTo(50 - w - 2, 18, 50 - w * 0.5, 11, 52, 11);
      h.cubicTo(50 + w * 0.6, 11, 50 + w + 2, 20, 50 + w + 0.8, 44);
      h.lineTo(50 + w - 1.5, 44);
      h.cubicTo(50 + w - 2, 33, 50 + w - 5, 26, 54, 24);
      h.cubicTo(48, 22.5, 43, 24, 41, 21.5);  // the parting
      h.cubicTo(38, 25, 50 - w + 2, 30, 50 - w + 1.5, 44);
      h.closeSubpath();
      break;
    case Peinado::Calvo: {
      // Only the sides and the back, and a shine on the crown.
      for (double lado : {-1.0, 1.0}) {
        QPainterPath s;
        s.moveTo(50 + lado * (w + 1.2), 47);
        s.cubicTo(50 + lado * (w + 2.5), 38, 50 + lado * (w + 1), 31, 50 + lado * (w - 3), 28);
        s.cubicTo(50 + lado * (w - 2), 34, 50 + lado * (w - 1.6), 40, 50 + lado * (w - 1.5), 47);
        s.closeSubpath();
        h.addPath(s);
      }
      // Painted here and not after the switch, because the shine has to lie over it and the return
      // skips the strands.
      p.drawPath(h);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(255, 255, 255, 90));
      p.drawEllipse(QPointF(44, 22), 5, 2.4);
      return;
    }
    case Peinado::Melena:
    case Peinado::Media:
      // Parted in the middle, falling to each side of the face.
      h.moveTo(50 - w - 2, 62);
      h.cubicTo(50 - w - 3, 20, 50 - w * 0.5, 12, 50, 12);
      h.cubicTo(50 + w * 0.5, 12, 50 + w + 3, 20, 50 + w + 2, 62);
      h.lineTo(50 + w - 1, 60);
      h.cubicTo(50 + w - 1, 40, 50 + w - 4, 27, 51.5, 21);
      h.lineTo(48.5, 21);
      h.cubicTo(50 - w + 4, 27, 50 - w + 1, 40, 50 - w + 1, 60);
      h.closeSubpath();
      if (r.peinado == Peinado::Media) {
        // A straight fringe instead of the parting.
        h = QPainterPath();
        // The path was emptied first because the parted outline is already in h; otherwise both
        // shapes would be painted together. The fringe is the lower edge, near y = 31.
        h.moveTo(50 - w - 2, 60);
        h.cubicTo(50 - w - 3, 20, 50 - w * 0.5, 12, 50, 12);
        h.cubicTo(50 + w * 0.5, 12, 50 + w + 3, 20, 50 + w + 2, 60);
        h.lineTo(50 + w - 1, 58);
        h.cubicTo(50 + w - 1, 44, 50 + w - 2, 35, 50 + w - 4, 30);
        h.quadTo(50, 32, 50 - w + 4, 30);
        h.cubicTo(50 - w + 2, 35, 50 - w + 1, 44, 50 - w + 1, 58);
        h.closeSubpath();
      }
      break;
    case Peinado::Mono:
    case Peinado::Trenza:
      // Combed back from a middle parting, the ears showing.
      h.moveTo(50 - w - 0.8, 40);
      h.cubicTo(50 - w - 2, 20, 50 - w * 0.5, 12.5, 50, 12.5);
      h.cubicTo(50 + w * 0.5, 12.5, 50 + w + 2, 20, 50 + w + 0.8, 40);
      h.cubicTo(50 + w - 1, 32, 50 + w - 6, 24, 50.8, 22.5);
      h.lineTo(49.2, 22.5);
      h.cubicTo(50 - w + 6, 24, 50 - w + 1, 32, 50 - w - 0.8, 40);
      h.closeSubpath();
      break;
  }
  p.drawPath(h);
  // A few strands.
  p.setPen(Trazo(Sombra(r.pelo, 135), 0.7));
  p.setBrush(Qt::NoBrush);
  if (r.peinado == Peinado::Melena || r.peinado == Peinado::Mono || r.peinado == Peinado::Trenza) {
    for (double lado : {-1.0, 1.0}) {
      QPainterPath m;
      m.moveTo(50 + lado * 2, 15);
      m.quadTo(50 + lado * (w - 2), 18, 50 + lado * (w + 0.5), 34);
      p.drawPath(m);
    }
  }
}

// Runs after PeloDelante so that the hat covers the crown of the hair. Panuelo has no branch
// because it needs a part behind the head and one in front, which the two hair functions paint.
void DibujarTocado(QPainter& p, const RasgosCara& r) {
  if (r.tocado == Tocado::Boina) {
    // A black beret, flat and wide, with its little stalk.
    QPainterPath b;
    b.moveTo(25, 25);
    b.cubicTo(22, 13, 38, 7, 52, 7.5);
    b.cubicTo(68, 8, 80, 14, 76, 25);
    b.quadTo(50, 30, 25, 25);
    b.closeSubpath();
    p.setPen(Trazo(kTinta, 1.1));
    p.setBrush(QColor(0x2a, 0x2a, 0x32));
    p.drawPath(b);
    p.setPen(Trazo(QColor(0x2a, 0x2a, 0x32), 1.8));
    p.drawLine(QPointF(51, 7.5), QPointF(52, 4.5));
    p.setPen(Trazo(QColor(0x4a, 0x4a, 0x56), 0.8));
    p.setBrush(Qt::NoBrush);
    QPainterPath borde;
    borde.moveTo(27, 24);
    borde.quadTo(50, 28.5, 74, 24);
    p.drawPath(borde);
  } else if (r.tocado == Tocado::Gorra) {
    // A postman's cap: a round crown, a band with a badge, a black peak.
    const QColor azul(0x2a, 0x3a, 0x5e);
    QPainterPath c;
    c.moveTo(28, 25);
    c.cubicTo(24, 12, 36, 7, 50, 7);
    c.cubicTo(64, 7, 76, 12, 72, 25);
    c.closeSubpath();
    p.setPen(Trazo(kTinta, 1.1));
    p.setBrush(azul);
    p.drawPath(c);
    p.setBrush(azul.darker(125));
    p.drawRect(QRectF(28, 21, 44, 5));
    QPainterPath visera;
    visera.moveTo(30, 25.5);
    visera.quadTo(50, 34, 70, 25.5);
    visera.quadTo(50, 28.5, 30, 25.5);
    visera.closeSubpath();
    p.setBrush(QColor(0x1a, 0x1a, 0x1e));
    p.drawPath(visera);
    p.setPen(Trazo(kTinta, 0.5));
    p.setBrush(QColor(0xd9, 0xa4, 0x41));
    p.drawEllipse(QPointF(50, 17), 2.4, 2.4);
  }
}

// ---- the face's features -----------------------------------------------------------------------

const QPointF kOjoIzq(40.5, 43.5), kOjoDer(59.5, 43.5);

void Ojo(QPainter& p, const RasgosCara& r, QPointF c, double cierre, bool feliz, double abrir,
         double lado) {
  const double rx = 4.9 + 0.4 * abrir, ry = 3.5 + 2.0 * abrir;
  // An oval this flat would be little more than its outline, so a single thick line replaces it
  // from here on. At the limit the half-height is 3.5 x 0.28, or 0.98 units.
  if (cierre > 0.72) {
    // Shut: a smiling arc for a wink or a kiss, a drooping one with lashes for sleep.
    QPainterPath a;
    if (feliz) {
      a.moveTo(c + QPointF(-rx, 1.2));
      a.quadTo(c + QPointF(0, -3.6), c + QPointF(rx, 1.2));
    } else {
      a.moveTo(c + QPointF(-rx, -0.2));
      a.quadTo(c + QPointF(0, 3.4), c + QPointF(rx, -0.2));
    }
    p.setPen(Trazo(kTinta, 2.1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(a);
    if (!feliz) {
      p.setPen(Trazo(kTinta, 0.9));
      for (double x : {-2.6, 0.0, 2.6})
        p.drawLine(c + QPointF(x, 1.5 + (x == 0 ? 0.2 : -0.3)),
                   c + QPointF(x * 1.15, 3.6 + (x == 0 ? 0.3 : 0)));
    }
    return;
  }
  const double alto = ry * (1 - cierre);
  QPainterPath blanco;
  blanco.addEllipse(c, rx, alto);
  p.setPen(Trazo(kTinta, 0.9));
  p.setBrush(kBlanco);
  p.drawPath(blanco);
  // The white serves as the clip, so a narrowing eye cuts off the iris like a lid instead of
  // squashing it. The restore has to come before the upper lid, which reaches beyond the white.
  p.save();
  p.setClipPath(blanco);
  p.setPen(Qt::NoPen);
  p.setBrush(r.ojos);
  const double iris = 2.7 - 0.4 * abrir;  // wide eyes show white all round
  p.drawEllipse(c + QPointF(0, 0.2), iris, iris);
  p.setBrush(QColor(0x16, 0x10, 0x0e));
  p.drawEllipse(c + QPointF(0, 0.2), iris / 2, iris / 2);
  p.setBrush(Qt::white);
  p.drawEllipse(c + QPointF(0.9, -0.8), 0.75, 0.75);
  p.restore();
  // The upper lid, heavier, and a lash at the outer corner for women.
  QPainterPath parpado;
  parpado.moveTo(c + QPointF(-rx - 0.4, 0.3));
  // The lid's height comes from the same alto as the white, so it comes down together with the
  // closing eye.
  parpado.cubicTo(c + QPointF(-rx * 0.6, -alto * 1.35), c + QPointF(rx * 0.6, -alto * 1.35),
                  c + QPointF(rx + 0.4, 0.3));
  p.setPen(Trazo(kTinta, 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawPath(parpado);
  if (r.mujer) {
    const QPointF esquina = c + QPointF(lado * (rx + 0.2), -0.4);
    p.setPen(Trazo(kTinta, 1.0));
    p.drawLine(esquina, esquina + QPointF(lado * 1.8, -1.6));
  }
}

// At rest the brow's base line lies at 43.5 - 8.3 = 35.2; the full 5.5 units of CejasArriba take
// it to 29.7. arco lifts the middle more than the inner end, which bends the brow as it rises.
void Ceja(QPainter& p, const RasgosCara& r, QPointF ojo, double alto, double arco, double lado) {
  const double y = ojo.y() - 8.3 - alto;
  const QPointF dentro(ojo.x() - lado * 4.8, y + 1.0 - arco * 0.6);
  const QPointF fuera(ojo.x() + lado * 5.6, y + 1.4);
  const QPointF control(ojo.x() + lado * 0.8, y - 2.4 - arco * 1.6);
  // Very pale hair would give brows that hardly show on the skin. The two lighter greys of kCanas,
  // with lightness 222 and 173, take this fixed tone; the third, at 133, is only shaded.
  QColor c = r.pelo.lightness() > 170 ? QColor(0x9a, 0x94, 0x8c) : Sombra(r.pelo, 115);
  QPainterPath ce;
  ce.moveTo(dentro);
  ce.quadTo(control, fuera);
  p.setPen(Trazo(c, (2.3 + 0.5 * arco) * r.cejas));
  p.setBrush(Qt::NoBrush);
  p.drawPath(ce);
}

// k scales the nose's width and, in the long form, also lowers the tip. A flat nose is drawn as a
// base line and two nostrils only, and returns before the bridge.
void Nariz(QPainter& p, const RasgosCara& r) {
  const double k = r.nariz * (r.chato ? 0.8 : 1.0);
  const QColor sombra = Sombra(r.piel, 122);
  p.setPen(Trazo(sombra, 1.2));
  p.setBrush(Qt::NoBrush);
  QPainterPath n;
  if (r.chato) {
    n.moveTo(50 - 3.8 * k, 53);
    n.quadTo(50, 56.5, 50 + 3.8 * k, 53);
    p.drawPath(n);
    p.setPen(Qt::NoPen);
    p.setBrush(Sombra(r.piel, 140));
    p.drawEllipse(QPointF(50 - 1.7 * k, 53.4), 0.9, 0.7);
    p.drawEllipse(QPointF(50 + 1.7 * k, 53.4), 0.9, 0.7);
    return;
  }
  n.moveTo(48.6, 46);
  n.cubicTo(48.2, 49, 47.6 - k, 51.5, 47.3 - k, 53.2);
  n.quadTo(50, 55.6 + k * 0.6, 52.7 + k, 53.2);
  p.drawPath(n);
}

void Mejillas(QPainter& p, const RasgosCara& r, double rubor) {
  QColor c(0xe8, 0x78, 0x6e);
  // The opacity goes from 0.28 at rest to 0.49 with the kiss, whose rubor reaches 0.6.
  c.setAlphaF(0.28 + 0.35 * rubor);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawEllipse(QPointF(36.5, 54), 4.6, 3.0);
  p.drawEllipse(QPointF(63.5, 54), 4.6, 3.0);
  if (r.pecas) {
    p.setBrush(Sombra(r.piel, 135));
    for (const QPointF& d :
         {QPointF(35, 52), QPointF(38, 53.5), QPointF(36.5, 55.5), QPointF(62, 52),
          QPointF(65, 53.5), QPointF(63.5, 55.5), QPointF(46.5, 50), QPointF(53.5, 50)})
      p.drawEllipse(d, 0.55, 0.55);
  }
}

void Arrugas(QPainter& p, const RasgosCara& r, const Expresion& e) {
  const QColor c = Sombra(r.piel, 128);
  p.setBrush(Qt::NoBrush);
  if (e.abrir > 0.1 || e.cejaIzq > 2.5) {
    // Lines across the forehead under raised brows.
    QColor l = c;
    // The lines come in gradually with the brow: at 3 units, a full DosHombros, the opacity is (3
    // - 2) / 4 = 0.25, while CejasArriba reaches 1 through abrir. They are drawn at all ages, so
    // this block stands before the age check.
    l.setAlphaF(std::min(1.0, std::max(e.abrir, (e.cejaIzq - 2) / 4)));
    p.setPen(Trazo(l, 0.9));
    for (double y : {27.5, 30.5}) {
      QPainterPath a;
      a.moveTo(42, y + 0.8);
      a.quadTo(50, y - 1.2, 58, y + 0.8);
      p.drawPath(a);
    }
  }
  if (r.edad < 2) return;
  p.setPen(Trazo(c, 0.8));
  for (double lado : {-1.0, 1.0}) {
    const QPointF ojo = lado < 0 ? kOjoIzq : kOjoDer;
    // Crow's feet, and the folds from the nose to the mouth.
    p.drawLine(ojo + QPointF(lado * 6.4, 0.5), ojo + QPointF(lado * 8.6, -0.6));
    p.drawLine(ojo + QPointF(lado * 6.4, 1.8), ojo + QPointF(lado * 8.4, 2.8));
    QPainterPath f;
    f.moveTo(50 + lado * 5.2, 53.5);
    f.quadTo(50 + lado * 8.6, 57, 50 + lado * 8.2, 62);
    p.drawPath(f);
  }
}

// Called after the eyes and the mouth so that the frames lie on top, with a nearly clear white in
// the lenses. The side arms end at the skull's edge, which is why the head's width is worked out
// again.
void Gafas(QPainter& p, const RasgosCara& r) {
  if (!r.gafas) return;
  const QColor montura = r.edad == 2 ? QColor(0x8a, 0x6a, 0x2a) : QColor(0x3a, 0x2a, 0x24);
  p.setPen(Trazo(montura, 1.1));
  p.setBrush(QColor(255, 255, 255, 30));
  p.drawEllipse(kOjoIzq, 6.8, 5.8);
  p.drawEllipse(kOjoDer, 6.8, 5.8);
  QPainterPath puente;
  puente.moveTo(kOjoIzq + QPointF(6.6, -1));
  puente.quadTo(QPointF(50, kOjoIzq.y() - 3), kOjoDer + QPointF(-6.6, -1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(puente);
  const double w = 21.5 * r.ancho * (r.mujer ? 0.96 : 1.0);
  p.drawLine(kOjoIzq + QPointF(-6.8, -1), QPointF(50 - w, 42));
  p.drawLine(kOjoDer + QPointF(6.8, -1), QPointF(50 + w, 42));
}

// The beard round the jaw, leaving the mouth clear; the moustache above the lip.
void BarbaYBigote(QPainter& p, const RasgosCara& r) {
  if (r.mujer || r.barba == Barba::Ninguna) return;
  const QColor pelo = r.pelo;
  const double w = 21.5 * r.ancho;
  if (r.barba == Barba::Corta) {
    QPainterPath b;
    b.moveTo(50 - w - 0.5, 42);
    b.cubicTo(50 - w - 0.5, 56, 50 - w * 0.7, 66, 50 - w * 0.42, 70);
    b.cubicTo(50 - w * 0.2, 74, 50 + w * 0.2, 74, 50 + w * 0.42, 70);
    b.cubicTo(50 + w * 0.7, 66, 50 + w + 0.5, 56, 50 + w + 0.5, 42);
    b.lineTo(50 + w - 3.5, 43);
    b.cubicTo(50 + w - 4, 52, 62, 54, 58, 55);
    b.lineTo(42, 55);
    b.cubicTo(38, 54, 50 - w + 4, 52, 50 - w + 3.5, 43);
    b.closeSubpath();
    QPainterPath hueco;
    // Boca later enlarges the mouth by 1.3 around (50, 61.5). The resting line from 44 to 56 then
    // spans 42.2 to 57.8, which fits in this gap from 40.5 to 59.5. A bigger mouth needs a bigger
    // gap.
    hueco.addEllipse(QPointF(50, 61.5), 9.5, 6.2);
    b = b.subtracted(hueco);
    p.setPen(Trazo(kTinta, 1.0));
    p.setBrush(pelo);
    p.drawPath(b);
  }
  if (r.barba == Barba::Perilla) {
    QPainterPath pe;
    pe.moveTo(46.5, 67.8);
    pe.quadTo(50, 66.4, 53.5, 67.8);
    pe.quadTo(52.5, 73, 50, 73.5);
    pe.quadTo(47.5, 73, 46.5, 67.8);
    pe.closeSubpath();
    p.setPen(Trazo(kTinta, 0.9));
    p.setBrush(pelo);
    p.drawPath(pe);
  }
  // Reached by all the beards, so Corta and Perilla get a moustache as well, and Bigote is the
  // moustache alone.
  QPainterPath m;
  m.moveTo(50, 56.2);
  m.cubicTo(53, 55, 57, 55.4, 58.2, 58.8);
  m.cubicTo(56, 58.3, 53, 58.6, 50, 58.4);
  m.cubicTo(47, 58.6, 44, 58.3, 41.8, 58.8);
  m.cubicTo(43, 55.4, 47, 55, 50, 56.2);
  m.closeSubpath();
  p.setPen(Trazo(kTinta, 0.9));
  p.setBrush(pelo);
  p.drawPath(m);
}

QColor ColorLabios(const RasgosCara& r) {
  return r.mujer ? QColor(0xc4, 0x4e, 0x52) : Sombra(r.piel, 128);
}

void Labio(QPainter& p, const QPainterPath& forma, const QColor& c, double linea = 0.9) {
  p.setPen(Trazo(kTinta, linea));
  p.setBrush(c);
  p.drawPath(forma);
}

// Clears the brush so that an open curve is not filled. It stays cleared afterwards, and the chin
// strokes in Boca rely on that when they set only a pen.
void Raya(QPainter& p, const QPainterPath& forma, double ancho = 1.4) {
  p.setPen(Trazo(QColor(0x6a, 0x26, 0x22), ancho));
  p.setBrush(Qt::NoBrush);
  p.drawPath(forma);
}

// The mouth at rest: a small smile.
void BocaNeutral(QPainter& p, const RasgosCara& r, double sonrisa, double ladeo = 0) {
  // sonrisa raises the corners and lowers the middle: 0.6 puts the corners at y = 60 and the
  // control point at 63.3. ladeo lifts only the right corner, for the wink. Women get filled lips
  // under the line, men a short stroke below it.
  const QColor labio = ColorLabios(r);
  if (r.mujer) {
    QPainterPath inferior;
    inferior.moveTo(44.8, 61);
    inferior.quadTo(50, 66, 55.2, 61 - ladeo);
    inferior.quadTo(50, 62.6, 44.8, 61);
    inferior.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(labio);
    p.drawPath(inferior);
    QPainterPath superior;
    superior.moveTo(44.8, 61);
    superior.quadTo(47.5, 58.4, 50, 59.6);
    superior.quadTo(52.5, 58.4, 55.2, 61 - ladeo);
    superior.quadTo(50, 62, 44.8, 61);
    superior.closeSubpath();
    p.setBrush(labio.darker(110));
    p.drawPath(superior);
  }
  QPainterPath l;
  l.moveTo(44, 60.6 - sonrisa);
  l.quadTo(50, 62.6 + sonrisa * 1.2, 56, 60.6 - sonrisa - ladeo);
  Raya(p, l);
  if (!r.mujer) {
    p.setPen(Trazo(Sombra(r.piel, 125), 1.0));
    p.drawLine(QPointF(47.6, 64.6), QPointF(52.4, 64.6));
  }
}

// The gestures named in the early return move only brows or eyes, so they keep the resting mouth
// throughout. The others change to a shape of their own, and the order of painting inside each
// case matters because later parts hide the edges of earlier ones.
void Boca(QPainter& p, const RasgosCara& r, Gesto g, double f) {
  const QColor labio = ColorLabios(r);
  // Below a third of the way the mouth is still the one at rest.
  if (f < 0.3 || g == Gesto::Neutral || g == Gesto::CejasArriba || g == Gesto::OjosCerrados) {
    BocaNeutral(p, r, 0.6);
    return;
  }
  // Stretches the remaining range to 0 to 1, so the new shape starts at its smallest: f = 0.3
  // gives 0, 0.65 gives 0.5 and 1 gives 1.
  const double t = (f - 0.3) / 0.7;
  switch (g) {
    case Gesto::MuerdeLabio: {
      // The lower lip drawn in, wider than the two front teeth that rest on it.
      QPainterPath inferior;
      inferior.moveTo(43.6, 61);
      inferior.quadTo(50, 59.4, 56.4, 61);
      inferior.quadTo(55.6, 64.4 + 0.4 * t, 50, 64.8 + 0.4 * t);
      inferior.quadTo(44.4, 64.4 + 0.4 * t, 43.6, 61);
      inferior.closeSubpath();
      Labio(p, inferior, r.mujer ? labio : QColor(0xc2, 0x62, 0x5c));
      // The teeth go over the lower lip and grow downwards by 1.4 units. The upper lip's line
      // comes after them and covers their top edge.
      QPainterPath dientes;
      dientes.moveTo(46.4, 59.9);
      dientes.lineTo(53.6, 59.9);
      dientes.lineTo(53.4, 61 + 1.4 * t);
      dientes.quadTo(50, 61.8 + 1.4 * t, 46.6, 61 + 1.4 * t);
      dientes.closeSubpath();
      p.setPen(Trazo(kTinta, 0.8));
      p.setBrush(kBlanco);
      p.drawPath(dientes);
      p.setPen(Trazo(QColor(0xb4, 0xa8, 0x98), 0.55));
      p.drawLine(QPointF(50, 60), QPointF(50, 61.4 + 1.3 * t));
      QPainterPath superior;
      superior.moveTo(43, 61);
      superior.quadTo(50, 58.6, 57, 61);
      Raya(p, superior, 1.5);
      // The chin pressed up under the lip.
      p.setPen(Trazo(Sombra(r.piel, 135), 0.9));
      QPainterPath barbilla;
      barbilla.moveTo(46.5, 67.2);
      barbilla.quadTo(50, 66, 53.5, 67.2);
      p.drawPath(barbilla);
      break;
    }
    case Gesto::LabiosDeLado: {
      // Pressed together and pulled towards the right cheek, which bulges; a crease at the
      // corner left behind.
      const double s = 6.5 * t;
      // The left corner follows at three quarters of the pace. At t = 1 it has gone from 45 to
      // about 49.9 and the right one from 55.5 to 62, so the mouth widens slightly while it moves.
      const QPointF izq(45 + s * 0.75, 61.4), der(55.5 + s, 60.2 - 0.8 * t);
      QPainterPath l;
      l.moveTo(izq);
      l.cubicTo(izq + QPointF(2.5, -2.6), der + QPointF(-3, -2.4), der);
      l.cubicTo(der + QPointF(-2.5, 3.2), izq + QPointF(3, 3), izq);
      l.closeSubpath();
      Labio(p, l, r.mujer ? labio : QColor(0xc2, 0x62, 0x5c));
      QPainterPath raya;
      raya.moveTo(izq);
      raya.quadTo((izq + der) / 2 + QPointF(0, 0.3), der);
      Raya(p, raya, 1.2);
      p.setPen(Trazo(Sombra(r.piel, 135), 0.5 + 0.6 * t));
      p.setBrush(Qt::NoBrush);
      QPainterPath carrillo;
      carrillo.moveTo(der + QPointF(2.2, -4.6));
      carrillo.quadTo(der + QPointF(5.6, 0), der + QPointF(2.4, 4.4));
      p.drawPath(carrillo);
      p.drawLine(izq + QPointF(-0.4, -0.8), izq + QPointF(-1.4, 1.2));
      break;
    }
    case Gesto::PuntaLengua: {
      // A small opening and the tip of the tongue out over the lower lip.
      QPainterPath hueco;
      hueco.addEllipse(QPointF(50, 61), 4.8, 1.6 + 1.0 * t);
      Labio(p, hueco, kBocaDentro);
      // The tongue starts inside the opening and its tip goes down to about y = 66.3 at t = 1. It
      // has to come after the opening and before the upper lip.
      QPainterPath lengua;
      lengua.moveTo(45.9, 61.2);
      lengua.cubicTo(45.7, 64.6 + 3.4 * t, 54.3, 64.6 + 3.4 * t, 54.1, 61.2);
      lengua.closeSubpath();
      Labio(p, lengua, kLengua);
      p.setPen(Trazo(kLengua.darker(130), 0.7));
      p.drawLine(QPointF(50, 62), QPointF(50, 63.6 + 2.2 * t));
      QPainterPath superior;
      superior.moveTo(44.2, 60.4);
      superior.quadTo(50, 58.4, 55.8, 60.4);
      Raya(p, superior, 1.4);
      break;
    }
    case Gesto::LenguaDeLado: {
      // The tongue out at the right corner of the mouth.
      QPainterPath hueco;
      hueco.moveTo(44.5, 61);
      hueco.quadTo(50, 58.8, 56.5, 59.8);
      hueco.quadTo(51, 63.4, 44.5, 61);
      hueco.closeSubpath();
      Labio(p, hueco, kBocaDentro);
      const QPointF raiz(54.5, 61.2);
      const QPointF punta = raiz + QPointF(5.5 * t + 1, 4.2 * t + 0.8);
      QPainterPath lengua;
      // u is the unit direction of the tongue and n is its perpendicular, so the width stays the
      // same at any angle. The constants 1 and 0.8 in punta keep the length at 1.28 or more, so
      // there is no division by zero at t = 0.
      const QPointF u = (punta - raiz) / std::hypot(punta.x() - raiz.x(), punta.y() - raiz.y());
      const QPointF n(-u.y(), u.x());
      lengua.moveTo(raiz + n * 2.6);
      lengua.lineTo(punta + n * 2.7);
      lengua.cubicTo(punta + n * 2.7 + u * 3.6, punta - n * 2.7 + u * 3.6, punta - n * 2.7);
      lengua.lineTo(raiz - n * 2.6);
      lengua.closeSubpath();
      Labio(p, lengua, kLengua);
      p.setPen(Trazo(kLengua.darker(130), 0.7));
      p.drawLine(raiz + u * 1.5, punta + u * 1.2);
      QPainterPath superior;
      superior.moveTo(44, 60.6);
      superior.quadTo(50, 58.4, 57, 59.4);
      Raya(p, superior, 1.4);
      break;
    }
    case Gesto::LabiosFuera: {
      // Closed lips pushed out: a full, rounded pout with creases at its sides.
      const double rx = Mezcla(6.0, 5.6, t), ry = Mezcla(1.6, 4.3, t);
      QPainterPath l;
      l.addEllipse(QPointF(50, 61.4), rx, ry);
      Labio(p, l, r.mujer ? labio : QColor(0xc0, 0x6a, 0x62), 1.0);
      QPainterPath raya;
      raya.moveTo(50 - rx * 0.8, 61.4);
      raya.quadTo(50, 62.2, 50 + rx * 0.8, 61.4);
      Raya(p, raya, 1.1);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(255, 255, 255, 120));
      p.drawEllipse(QPointF(48.6, 59.4), 1.4 * t + 0.3, 0.6 * t + 0.2);
      p.setPen(Trazo(Sombra(r.piel, 135), 0.9));
      p.setBrush(Qt::NoBrush);
      for (double lado : {-1.0, 1.0}) {
        QPainterPath a;
        a.moveTo(50 + lado * (rx + 1.2), 58.6);
        a.quadTo(50 + lado * (rx + 2.6), 61.4, 50 + lado * (rx + 1.2), 64.2);
        p.drawPath(a);
      }
      break;
    }
    case Gesto::Guino:
      // Uses the same smile as at rest, so nothing jumps when t starts at 0. Only the corner under
      // the winking eye rises, by up to 2.2 units.
      BocaNeutral(p, r, 0.6, 2.2 * t);
      break;
    case Gesto::DosHombros:
    case Gesto::UnHombro: {
      // "Who knows": the lips pressed flat, the corners down.
      QPainterPath l;
      l.moveTo(44.5, 62 + t);
      l.quadTo(50, 59.8, 55.5, 62 + t);
      if (r.mujer) {
        QPainterPath lb;
        lb.moveTo(45.5, 61.8);
        lb.quadTo(50, 59.2, 54.5, 61.8);
        lb.quadTo(50, 64.6, 45.5, 61.8);
        lb.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(labio);
        p.drawPath(lb);
      }
      Raya(p, l, 1.5);
      p.setPen(Trazo(Sombra(r.piel, 130), 0.9));
      QPainterPath barbilla;
      barbilla.moveTo(47, 66.2);
      barbilla.quadTo(50, 65.2, 53, 66.2);
      p.drawPath(barbilla);
      break;
    }
    case Gesto::Beso: {
      // A small round pucker with creases round it.
      const double rr = Mezcla(2.4, 3.6, t);
      QPainterPath l;
      l.addEllipse(QPointF(50, 61.4), rr * 0.95, rr);
      Labio(p, l, r.mujer ? labio : QColor(0xc0, 0x6a, 0x62), 1.0);
      p.setPen(Qt::NoPen);
      p.setBrush(kBocaDentro);
      p.drawEllipse(QPointF(50, 61.6), 0.9 * t + 0.3, 0.7 * t + 0.3);
      p.setPen(Trazo(Sombra(r.piel, 135), 0.8));
      for (int k = 0; k < 6; ++k) {
        // Six creases 60 degrees apart, starting at 30, so that none points straight to the side.
        const double a = k * M_PI / 3 + M_PI / 6;
        const QPointF d(std::cos(a), std::sin(a));
        p.drawLine(QPointF(50, 61.4) + d * (rr + 0.8), QPointF(50, 61.4) + d * (rr + 2.0));
      }
      break;
    }
    default:
      BocaNeutral(p, r, 0.6);
      break;
  }
}

// A little heart floating up from the kiss.
void Corazon(QPainter& p, QPointF c, double tam, double opacidad) {
  // The caller's opacity is negative during the first part of the kiss. Leaving here keeps such
  // values away from setAlphaF, which expects 0 to 1.
  if (opacidad <= 0.01) return;
  QPainterPath h;
  h.moveTo(c + QPointF(0, tam * 0.35));
  h.cubicTo(c + QPointF(-tam * 0.15, tam * 0.2), c + QPointF(-tam * 0.55, 0),
            c + QPointF(-tam * 0.5, -tam * 0.25));
  h.cubicTo(c + QPointF(-tam * 0.45, -tam * 0.55), c + QPointF(-tam * 0.05, -tam * 0.55),
            c + QPointF(0, -tam * 0.25));
  h.cubicTo(c + QPointF(tam * 0.05, -tam * 0.55), c + QPointF(tam * 0.45, -tam * 0.55),
            c + QPointF(tam * 0.5, -tam * 0.25));
  h.cubicTo(c + QPointF(tam * 0.55, 0), c + QPointF(tam * 0.15, tam * 0.2),
            c + QPointF(0, tam * 0.35));
  h.closeSubpath();
  QColor relleno = kCorazon, borde = kCorazon.darker(150);
  relleno.setAlphaF(opacidad);
  borde.setAlphaF(opacidad);
  p.setPen(Trazo(borde, 0.9));
  p.setBrush(relleno);
  p.drawPath(h);
}

}  // namespace

// Fits the face into the largest centred square of zona: in an area of 200 x 100 the side is 100
// and the drawing starts 50 from the left. The outer save and restore hand the painter back with
// the caller's settings.
void DibujarCara(QPainter& p, const QRectF& zona, const RasgosCara& r, Gesto g, double fase) {
  // The opacities and the mouth's interpolation count on a phase between 0 and 1.
  fase = std::clamp(fase, 0.0, 1.0);
  const Expresion e = ExpresionDe(g, fase);
  const double lado = std::min(zona.width(), zona.height());
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.translate(zona.center().x() - lado / 2, zona.center().y() - lado / 2);
  p.scale(lado / 100, lado / 100);
  // Set before the enlargement below, so the limit is the full square and not a larger one.
  p.setClipRect(QRectF(0, 0, 100, 100));
  // The head a little larger than the grid it is drawn on, the shoulders cut by the edge.
  p.translate(50, 52);
  // Enlarges around the middle and shifts it 2 units down. What remains visible of the drawing
  // grid is about 6.5 to 93.5 across and 4.8 to 91.7 down, so shapes near the edges are cut.
  p.scale(1.15, 1.15);
  p.translate(-50, -50);
  // Clothes and shoulder marks come before the head's own transform, so the shoulders neither tilt
  // nor sink with it.
  DibujarRopa(p, r, e);
  MarcasHombro(p, -1, e.hombroIzq);
  MarcasHombro(p, 1, e.hombroDer);
  // The head sinks a little between raised shoulders, and tilts towards a raised one.
  p.save();
  // With both shoulders up by 13 the head goes down 26 x 0.08, about 2 units; with one up by 14 it
  // goes down about 1.
  p.translate(0, (e.hombroIzq + e.hombroDer) * 0.08);
  // Moves the centre of rotation to the base of the neck at (50, 76), so that the neck stays on
  // the shoulders while the head leans.
  p.translate(50, 76);
  p.rotate(e.inclinacion);
  p.translate(-50, -76);
  Cuello(p, r);
  PeloDetras(p, r);
  Orejas(p, r);
  // The skull covers the inner halves of the ears and the hair behind. What lies on the skin
  // follows, then the front hair and the hat.
  p.setPen(Trazo(kTinta, 1.2));
  p.setBrush(r.piel);
  p.drawPath(Craneo(r));
  Mejillas(p, r, e.rubor);
  Arrugas(p, r, e);
  PeloDelante(p, r);
  DibujarTocado(p, r);
  // Brows come after hair and headwear, so that a fringe or a cap cannot hide the gesture.
  Ceja(p, r, kOjoIzq, e.cejaIzq, e.arcoCejas, -1);
  Ceja(p, r, kOjoDer, e.cejaDer, e.arcoCejas, 1);
  Ojo(p, r, kOjoIzq, e.cierreIzq, e.cierreFeliz, e.abrir, -1);
  Ojo(p, r, kOjoDer, e.cierreDer, e.cierreFeliz, e.abrir, 1);
  Nariz(p, r);
  BarbaYBigote(p, r);
  // The mouth a size larger than life, so that its gestures read on a small face.
  p.save();
  p.translate(50, 61.5);
  // Scales around the mouth's own centre, so it grows in place. The save and restore around it
  // keep the glasses at normal size.
  p.scale(1.3, 1.3);
  p.translate(-50, -61.5);
  Boca(p, r, g, fase);
  p.restore();
  Gafas(p, r);
  p.restore();
  // Drawn after the head's transform is undone, so the heart does not follow the head. It appears
  // once the phase passes 0.4, at y = 49.6, and reaches full opacity at 46.
  if (g == Gesto::Beso) Corazon(p, QPointF(74, 52 - 6 * fase), 11, (fase - 0.4) / 0.6);
  p.restore();
}

// tam is in logical units. With a density of 1.5 a size of 48 x 48 gives an image of 72 x 72
// pixels.
QImage ImagenCara(const RasgosCara& rasgos, Gesto gesto, QSize tam, qreal densidad, double fase) {
  QImage imagen(tam * densidad, QImage::Format_ARGB32_Premultiplied);
  // Set before the painter is created so that it works in logical units; the area passed below is
  // therefore tam and not the pixel size.
  imagen.setDevicePixelRatio(densidad);
  // A new QImage holds undefined pixels, and the face does not cover the corners, so the
  // background has to be cleared first.
  imagen.fill(Qt::transparent);
  QPainter p(&imagen);
  DibujarCara(p, QRectF(QPointF(0, 0), QSizeF(tam)), rasgos, gesto, fase);
  return imagen;
}

}  // namespace mus
