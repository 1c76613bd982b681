/*
 * Shows the señas the player saw as gestures on small faces laid over the felt.
 * SenasVistasPorElJugador turns the table's state into a list, CarasMesa queues it, and a timer
 * eases one seña at a time into its seat's CaraAsiento, which repaints when its gesture or phase
 * changes. The queue, the seña in progress (seat 0 when idle) and the clock are shared by Hacer,
 * Siguiente, Animar and Parar. ZonasCaras works out the rectangles and Colocar applies them, while
 * FijarAsientos decides whose face each seat wears.
 */
#include "ui/qt/CarasMesa.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "mesa/Modulo.h"
#include "partida/Form1.h"
#include "ui/qt/Estilo.h"
#include "ui/qt/Tapete.h"
#include "ui/qt/TextoQt.h"

namespace mus {

using GestoCara = enum Gesto;

// The switch has no default, so a value outside the listed señas ends up as the resting face.
GestoCara GestoDe(Sena s) {
  switch (s) {
    case Sena::DosReyes:
      return GestoCara::MuerdeLabio;
    case Sena::TresReyes:
      return GestoCara::LabiosDeLado;
    case Sena::DosAses:
      return GestoCara::PuntaLengua;
    case Sena::TresAses:
      return GestoCara::LenguaDeLado;
    case Sena::Duples:
      return GestoCara::CejasArriba;
    case Sena::Juego:
      return GestoCara::LabiosFuera;
    case Sena::Treintayuna:
      return GestoCara::Guino;
    case Sena::TreintaPunto:
      return GestoCara::DosHombros;
    case Sena::VeintinuevePunto:
      return GestoCara::UnHombro;
    case Sena::Ciego:
      return GestoCara::OjosCerrados;
    case Sena::Solomillo:
      return GestoCara::Beso;
  }
  return GestoCara::Neutral;
}

std::vector<SenaVista> SenasVistasPorElJugador(const Form1& form) {
  const Mesa& mesa = form.mesa();
  std::vector<SenaVista> r;
  for (int k = 1; k <= 4; ++k) {
    const int s = mesa.Orden[k];
    // The seat indexes SenasVistas next, so an entry of Orden outside 1 to 4 is skipped first.
    if (s < 1 || s > 4) continue;
    const Senas vistas = mesa.SenasVistas[AsientoPropio][s];
    for (int i = 0; i < kSenas; ++i) {
      const Sena sena = static_cast<Sena>(i);
      if (!Tiene(vistas, sena)) continue;
      const std::string quien =
          s == AsientoPropio ? std::string("Usted") : NombreMostrado(form.modulo(), s);
      // Seats of equal parity are partners: with the player at seat 1, seat 3's señas are plain
      // and those of seats 2 and 4 are marked as caught.
      const bool pillada = s % 2 != AsientoPropio % 2;
      r.push_back({s, sena,
                   EnPantalla(quien + " " + Gesto(sena) + ": " + QueDice(sena) +
                              (pillada ? " (pillada)" : ""))});
    }
  }
  return r;
}

// The result is indexed by seat; entries 0 and 1 stay empty, as does any seat whose gap is too
// small.
std::array<QRect, 5> ZonasCaras(const Tapete& t) {
  std::array<QRect, 5> r{};
  const int hueco = std::max(4, t.fontMetrics().height() / 3);
  // Inside the felt's rim, as the seats are.
  const QRect pano = t.ZonaPano().adjusted(2 * hueco, hueco, -2 * hueco, -hueco);
  // The first and last cards united give the rectangle of the whole hand.
  auto cartas = [&t](int s) { return t.ZonaCarta(s, 0).united(t.ZonaCarta(s, 3)); };
  const int lado = t.ZonaCarta(2, 0).height();
  const QRect jugador = t.ZonaAsiento(1);
  // The partner: beside its cards, on the side the lances played leave free.
  const QRect c3 = cartas(3);
  // Built from two corners, so if they cross, the width or height is not positive and cabe rejects
  // the gap.
  const QRect hueco3(QPoint(t.ZonaAsiento(3).right() + hueco, c3.top()),
                     QPoint(pano.right() - hueco, c3.bottom()));
  // The opponents: under their cards, beside the player's seat.
  const QRect c4 = cartas(4), c2 = cartas(2);
  const QRect hueco4(QPoint(c4.left(), t.ZonaAsiento(4).bottom() + hueco),
                     QPoint(jugador.left() - hueco, pano.bottom() - hueco));
  const QRect hueco2(QPoint(jugador.right() + hueco, t.ZonaAsiento(2).bottom() + hueco),
                     QPoint(c2.right(), pano.bottom() - hueco));
  // Too small to tell a gesture: no face.
  constexpr int minimo = 36;
  // The side of the largest square that fits, capped at a card's height: with lado 90, a gap of 70
  // by 120 gives 70, and one 30 wide gives 0.
  auto cabe = [&](const QRect& h) {
    const int l = std::min({lado, h.width(), h.height()});
    return l >= minimo ? l : 0;
  };
  if (const int l = cabe(hueco3)) r[3] = QRect(hueco3.left(), c3.center().y() - l / 2, l, l);
  if (const int l = cabe(hueco4)) r[4] = QRect(hueco4.left(), hueco4.top(), l, l);
  // QRect's right edge is inclusive, hence the + 1: a right edge at 499 and a side of 60 start the
  // face at 440.
  if (const int l = cabe(hueco2)) r[2] = QRect(hueco2.right() - l + 1, hueco2.top(), l, l);
  return r;
}

CaraAsiento::CaraAsiento(int seat, QWidget* parent) : QWidget(parent), seat_(seat) {
  setObjectName(QStringLiteral("Cara%1").arg(seat));
  // The face lies over the felt, so mouse events must pass through to what is beneath it.
  setAttribute(Qt::WA_TransparentForMouseEvents, true);
  setFocusPolicy(Qt::NoFocus);
}

void CaraAsiento::FijarRasgos(const RasgosCara& rasgos, const QString& nombre) {
  rasgos_ = rasgos;
  // The cached pictures are matched by gesture, size and density, not by features, so new features
  // must empty them or the old face would still be painted.
  imagenes_ = {};
  setAccessibleName(QStringLiteral("Cara de ") + nombre);
  update();
}

void CaraAsiento::Hacer(GestoCara gesto, double fase) {
  fase = std::clamp(fase, 0.0, 1.0);
  // Phase 0 of whatever gesture is stored as Neutral, so rest has one form. The comparison below
  // then skips repaints, as on the timer's ticks while a gesture is held at 1.
  if (fase == 0) gesto = GestoCara::Neutral;
  if (gesto == gesto_ && fase == fase_) return;
  gesto_ = gesto;
  fase_ = fase;
  update();
}

void CaraAsiento::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (gesto_ != GestoCara::Neutral && fase_ > 0) {
    // A glow behind the face that makes a seña, so that the eye goes to it.
    QColor halo = paleta::Resalte;
    halo.setAlphaF(0.35 * fase_);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    const qreal lado = std::min(width(), height());
    p.drawEllipse(QRectF(rect()).center(), lado * 0.48, lado * 0.48);
  }
  const bool quieta = gesto_ == GestoCara::Neutral || fase_ >= 1.0;
  if (!quieta) {
    DibujarCara(p, QRectF(rect()), rasgos_, gesto_, fase_);
    return;
  }
  // At rest or in the whole gesture: the picture drawn once for this size.
  Imagen& imagen = imagenes_[gesto_ == GestoCara::Neutral ? 0 : 1];
  const qreal densidad = devicePixelRatioF();
  // Slot 0 keeps the resting face and slot 1 the last whole gesture; a different gesture, size or
  // screen density redraws the slot.
  if (imagen.pixmap.isNull() || imagen.gesto != gesto_ || imagen.tam != size() ||
      imagen.densidad != densidad)
    imagen = {gesto_, size(), densidad,
              QPixmap::fromImage(ImagenCara(rasgos_, gesto_, size(), densidad))};
  p.drawPixmap(0, 0, imagen.pixmap);
}

CarasMesa::CarasMesa(Tapete* tapete) : QObject(tapete), tapete_(tapete) {
  // The felt is the parent and owns the faces. Slots 0 and 1 stay null, and each face is hidden
  // until Colocar finds room for it.
  for (int s = 2; s <= 4; ++s) {
    caras_[static_cast<size_t>(s)] = new CaraAsiento(s, tapete);
    caras_[static_cast<size_t>(s)]->hide();
  }
  cuadros_.setInterval(33);
  connect(&cuadros_, &QTimer::timeout, this, [this] { Animar(); });
  tapete_->installEventFilter(this);
}

CaraAsiento* CarasMesa::Cara(int seat) const {
  // Seat 0, the idle mark in actual_, also gives nullptr; Siguiente and Animar rely on that.
  return seat >= 2 && seat <= 4 ? caras_[static_cast<size_t>(seat)] : nullptr;
}

void CarasMesa::FijarAsientos(const Form1& form) {
  const Modulo& m = form.modulo();
  for (int s = 2; s <= 4; ++s) {
    // The character's face, from its name and its Ordaguero; a person sitting in its place
    // gets the face of its own name.
    const bool persona = !m.Personas[s].empty();
    const Jugador* j =
        !persona && m.Personaje[s] >= 0 && static_cast<size_t>(m.Personaje[s]) < m.Jugadores.size()
            ? &m.Jugadores[static_cast<size_t>(m.Personaje[s])]
            : nullptr;
    const std::string nombre = persona ? m.Personas[s] : j ? j->Nombre : NombreMostrado(m, s);
    const QString clave = EnPantalla(nombre) + QString::number(j ? j->Ordaguero : 0);
    CaraAsiento* c = caras_[static_cast<size_t>(s)];
    // An unchanged name and Ordaguero leave the face alone, which keeps its cached pictures.
    if (c->property("clave").toString() == clave) continue;
    c->setProperty("clave", clave);
    c->FijarRasgos(RasgosDe(nombre, j ? j->Ordaguero : int16_t{0}),
                   EnPantalla(NombreMostrado(m, s)));
  }
}

void CarasMesa::Colocar() {
  // The places change with the felt's size, its letter and how the cards lie.
  const VistaMesa& v = tapete_->Vista();
  const QString clave = QStringLiteral("%1x%2 %3 %4")
                            .arg(tapete_->width())
                            .arg(tapete_->height())
                            .arg(tapete_->font().key())
                            .arg(v.todasBocaArriba);
  // Repeated calls with nothing changed stop here, before the layout is computed.
  if (clave == clave_) return;
  clave_ = clave;
  const std::array<QRect, 5> zonas = ZonasCaras(*tapete_);
  for (int s = 2; s <= 4; ++s) {
    CaraAsiento* c = caras_[static_cast<size_t>(s)];
    const QRect& z = zonas[static_cast<size_t>(s)];
    if (z.isEmpty()) {
      c->hide();
      continue;
    }
    if (c->geometry() != z) c->setGeometry(z);
    if (c->isHidden()) c->show();
  }
}

bool CarasMesa::eventFilter(QObject* objeto, QEvent* evento) {
  // Only these events place the faces from here; when the cards are turned face up or down,
  // Colocar has to be called directly. The base class's result lets the felt handle the event as
  // well.
  if (objeto == tapete_ && (evento->type() == QEvent::Resize ||
                            evento->type() == QEvent::FontChange || evento->type() == QEvent::Show))
    Colocar();
  return QObject::eventFilter(objeto, evento);
}

void CarasMesa::Hacer(const std::vector<SenaVista>& senas) {
  for (const SenaVista& s : senas)
    // The player sees no face of its own: its señas are in the bar and the narration.
    if (Cara(s.seat) != nullptr) cola_.push_back(s);
  // Starts only when idle; otherwise the new señas wait their turn. If idle with nothing queued,
  // Siguiente emits Terminado at once, before this call returns.
  if (actual_.seat == 0) Siguiente();
}

// Does not emit Terminado. Clearing actual_ is what lets the next Hacer start again.
void CarasMesa::Parar() {
  cola_.clear();
  cuadros_.stop();
  for (CaraAsiento* c : caras_)
    if (c) {
      c->Hacer(GestoCara::Neutral, 0);
      c->setAccessibleDescription(QString());
    }
  actual_ = {};
}

void CarasMesa::Siguiente() {
  if (CaraAsiento* c = Cara(actual_.seat)) {
    c->Hacer(GestoCara::Neutral, 0);
    c->setAccessibleDescription(QString());
  }
  if (cola_.empty()) {
    cuadros_.stop();
    // Cleared before the signal, so a slot already sees Gesticulando() false and can queue more
    // señas.
    actual_ = {};
    emit Terminado();
    return;
  }
  actual_ = cola_.front();
  cola_.pop_front();
  // The face tells a screen reader what it says while it says it.
  Cara(actual_.seat)->setAccessibleDescription(actual_.linea);
  reloj_.start();
  cuadros_.start();
  emit Empieza(actual_);
  Animar();
}

void CarasMesa::Animar() {
  CaraAsiento* c = Cara(actual_.seat);
  // A slot of Empieza may have called Parar, leaving no current seat by the time Siguiente gets
  // here.
  if (c == nullptr) return;
  // The duration is read at each tick, so changing it affects the seña under way; the floor of 1
  // avoids dividing by zero.
  const double t = std::min(1.0, reloj_.elapsed() / static_cast<double>(std::max(1, duracion_)));
  // Into the gesture in a fifth of the time, held, and back to rest just before the next.
  auto suave = [](double x) { return x * x * (3 - 2 * x); };
  // The curve is flat at both ends. With 1500 ms, the phase is 0.5 at 150 ms, 1 from 300 to 1200
  // ms, 0.5 again near 1312 ms and 0 from 1425 ms, so two señas in a row from one seat are parted
  // by a short rest.
  double fase = 1.0;
  if (t < 0.2)
    fase = suave(t / 0.2);
  else if (t > 0.8)
    fase = suave(std::max(0.0, (0.95 - t) / 0.15));
  c->Hacer(GestoDe(actual_.sena), fase);
  if (t >= 1.0) Siguiente();
}

}  // namespace mus
