/*
 * Runs a guest's side of a shared table over one network link. The network's thread queues raw
 * messages and records opening and closing under `m_`, then wakes the table's thread, which takes
 * messages out one by one with Siguiente. Entrar comes first, then Sentarse, then Jugar or
 * repeated calls to Atender. State messages pass through Tratar into the local copy before the
 * front is told, while a question becomes a view over that copy, goes to the front's seat, and its
 * answer returns with the question's id.
 */
#include "ui/red/Invitado.h"

#include <ostream>

#include "mesa/Cartas.h"
#include "mesa/Vista.h"
#include "puertos/Salida.h"

namespace mus::red {

using Reloj = std::chrono::steady_clock;

namespace {
constexpr auto kEsperaConexion = std::chrono::seconds(15);
// A wrong code is answered slowly; the host's answers come within this.
constexpr auto kEsperaRespuesta = std::chrono::seconds(15);
}  // namespace

// The link is the first member declared, so it would be destroyed last, after the mutex and queue
// its events use; resetting it here puts it first.
Invitado::~Invitado() { enlace_.reset(); }

void Invitado::Conectado() {
  {
    std::lock_guard l(m_);
    conectado_ = true;
  }
  cv_.notify_all();
}

void Invitado::Recibido(const std::string& mensaje) {
  std::function<void()> aviso;
  {
    std::lock_guard l(m_);
    llegados_.push_back(mensaje);
    // Copied under the lock but called after it is released, so the callback may call back into
    // this object without deadlock. A callback just replaced may still run once.
    aviso = alLlegar_;
  }
  cv_.notify_all();
  if (aviso) aviso();
}

void Invitado::Cerrado(const std::string& motivo) {
  std::function<void()> aviso;
  {
    std::lock_guard l(m_);
    // The first reason is kept. Messages queued before the close are still handed out, because
    // Siguiente looks at the queue before the closing.
    if (!cerrado_) cerrado_ = motivo;
    aviso = alLlegar_;
  }
  cv_.notify_all();
  if (aviso) aviso();
}

void Invitado::FijarAlLlegar(std::function<void()> alLlegar) {
  std::lock_guard l(m_);
  alLlegar_ = std::move(alLlegar);
}

// `hasta` is a fixed moment, so skipped messages do not extend the wait. With a moment already
// past it still returns a queued message, which lets a window poll.
std::optional<Json> Invitado::Siguiente(Reloj::time_point hasta) {
  while (true) {
    std::string texto;
    {
      std::unique_lock l(m_);
      cv_.wait_until(l, hasta, [&] { return !llegados_.empty() || cerrado_; });
      if (llegados_.empty()) return std::nullopt;
      texto = std::move(llegados_.front());
      llegados_.pop_front();
    }
    // Written before the check, so the trace also holds messages that are then skipped; the lock
    // is already free, and slow output does not hold up the network's thread.
    if (traza_) *traza_ << texto << '\n' << std::flush;
    Lectura lectura = LeerMensaje(texto);
    if (lectura.objeto) return lectura.objeto;
    // A host that sends what does not fit is not followed; the next message may.
  }
}

void Invitado::Enviar(const Json& j) {
  if (enlace_) enlace_->Enviar(Escribir(j));
}

std::optional<Json> Invitado::Entrar(FabricaRed& red, const Invitacion& inv, std::string& error) {
  enlace_ = red.Conectar(inv.host, inv.puerto, inv.huella, *this);
  {
    std::unique_lock l(m_);
    cv_.wait_for(l, kEsperaConexion, [&] { return conectado_ || cerrado_; });
    // Tests the opening, not the closing: if the host opened and closed at once, the messages it
    // left in the queue are still read below and can give its reason.
    if (!conectado_) {
      error = cerrado_ ? *cerrado_ : "la mesa no contesta";
      return std::nullopt;
    }
  }
  Enviar(Json{{"tipo", "hola"}, {"version", kVersion}, {"codigo", inv.codigo}});
  // Each message gets a fresh wait, and types other than these three are passed over. LeerMensaje
  // has already made sure that "tipo" is a string.
  while (auto j = Siguiente(Reloj::now() + kEsperaRespuesta)) {
    const std::string tipo = (*j)["tipo"];
    if (tipo == "asientos") {
      asientos_ = *j;
      return j;
    }
    if (tipo == "error" || tipo == "fin") {
      error = Cadena(*j, "texto", kMaximoMensaje).value_or("la mesa no le deja entrar");
      return std::nullopt;
    }
  }
  // Reached when a wait ended without a message: either the link closed, with its reason, or the
  // host stayed silent.
  std::lock_guard l(m_);
  error = cerrado_ ? *cerrado_ : "la mesa no contesta";
  return std::nullopt;
}

std::optional<std::string> Invitado::Sentarse(int asiento, const std::string& nombre) {
  Enviar(Json{{"tipo", "sentarse"}, {"asiento", asiento}, {"nombre", nombre}});
  while (auto j = Siguiente(Reloj::now() + kEsperaRespuesta)) {
    const std::string tipo = (*j)["tipo"];
    // A new list of seats does not settle the request; only "sentado" or a refusal does, so the
    // loop goes on.
    if (tipo == "asientos") asientos_ = *j;
    if (tipo == "sentado") {
      asiento_ = asiento;
      return std::nullopt;
    }
    if (tipo == "error" || tipo == "fin")
      return Cadena(*j, "texto", kMaximoMensaje).value_or("la mesa no le deja sentarse");
  }
  std::lock_guard l(m_);
  return cerrado_ ? *cerrado_ : "la mesa no contesta";
}

bool Invitado::Cerrada() {
  std::lock_guard l(m_);
  return cerrado_.has_value();
}

void Invitado::Salir() {
  Enviar(Json{{"tipo", "adios"}});
  if (enlace_) enlace_->Cerrar();
}

// Values from the host are checked for type and range before they are narrowed. For "empieza" the
// checks come before the first assignment, so a refused one leaves the earlier names and rules in
// place.
bool Invitado::Tratar(const Json& j) {
  const std::string tipo = j["tipo"];
  if (tipo == "empieza") {
    const auto asiento = Entero(j, "asiento", 2, 4);
    const auto nombres = j.find("nombres");
    const auto usar = j.find("usarNombres");
    const auto reglas = j.find("reglas");
    if (!asiento || nombres == j.end() || !nombres->is_array() || nombres->size() != 4 ||
        usar == j.end() || !usar->is_boolean() || reglas == j.end())
      return false;
    for (const Json& n : *nombres)
      if (!n.is_string() || n.get_ref<const std::string&>().size() > 400) return false;
    const std::optional<Reglas> r = ReglasDeJson(*reglas);
    if (!r) return false;
    asiento_ = static_cast<int>(*asiento);
    reglas_ = *r;
    // Built from the rules just stored, so the order matters. VistaDe points its views at this
    // table, and the copy of the table gets the same values.
    cartas_ = TablaCartas(reglas_);
    mesa_.Cartas = cartas_;
    modulo_.NombreJugador = (*nombres)[0].get<std::string>();
    modulo_.Jugadores[0].Nombre = modulo_.NombreJugador;
    modulo_.Personaje = {0, 0, 2, 3, 4};
    // The list counts from 0 and the seats from 1: seat 3 takes `nombres[2]`.
    for (int s = 2; s <= 4; ++s) modulo_.Jugadores[s].Nombre = (*nombres)[s - 1].get<std::string>();
    modulo_.UsarNombres = usar->get<bool>();
    tiempo_ = static_cast<int>(Entero(j, "tiempo", 0, 1 << 30).value_or(0));
    return true;
  }
  if (tipo == "mesa") {
    const auto t1 = Cadena(j, "texto1", kMaximoMensaje), t2 = Cadena(j, "texto2", kMaximoMensaje),
               t3 = Cadena(j, "texto3", kMaximoMensaje);
    const auto estado = Entero(j, "estado", -1, 13);
    const auto registro = j.find("registro");
    if (!t1 || !t2 || !t3 || !estado || registro == j.end()) return false;
    std::optional<RegistroMano> r = RegistroDeJson(*registro);
    if (!r) return false;
    // Runs in step with `claves`: entry k of one is filled from the key at entry k of the other.
    std::array<std::array<int16_t, 2>*, 3> marcador{&mesa_.Piedras, &mesa_.Juegos, &mesa_.Vacas};
    const char* claves[3] = {"piedras", "juegos", "vacas"};
    for (int k = 0; k < 3; ++k) {
      const auto a = j.find(claves[k]);
      if (a == j.end() || !a->is_array() || a->size() != 2) return false;
      for (int p = 0; p < 2; ++p) {
        // Checked as long long first, since 32768 would not fit the int16_t it is stored in.
        if (!(*a)[p].is_number_integer() || (*a)[p].get<long long>() < 0 ||
            (*a)[p].get<long long>() > 32767)
          return false;
        (*marcador[k])[p] = (*a)[p].get<int16_t>();
      }
    }
    mesa_.Text1 = *t1;
    mesa_.Text2 = *t2;
    mesa_.Text3 = *t3;
    mesa_.Estado = static_cast<Paso>(*estado);
    mesa_.Registro = std::move(*r);
    return true;
  }
  return false;
}

std::optional<Vista> Invitado::VistaDe(const Json& vista) {
  std::optional<Vista> v = VistaDeJson(vista);
  const auto registro = vista.find("registro");
  // A question about another seat's view is refused, so the program answers for its own seat
  // alone.
  if (!v || v->asiento != asiento_ || registro == vista.end()) return std::nullopt;
  std::optional<RegistroMano> r = RegistroDeJson(*registro);
  if (!r) return std::nullopt;
  // The view holds pointers, so the record must outlive this call. The next VistaDe overwrites it:
  // a view is good for one question at a time.
  registro_ = std::move(*r);
  v->cartas = &cartas_;
  v->reglas = &reglas_;
  v->registro = &registro_;
  return v;
}

Invitado::Fin Invitado::Jugar(FrenteInvitado& frente, std::string& texto) {
  while (true)
    if (std::optional<Fin> f = Atender(frente, texto, Reloj::time_point::max())) return *f;
}

std::optional<Invitado::Fin> Invitado::Atender(FrenteInvitado& frente, std::string& texto,
                                               Reloj::time_point hasta) {
  try {
    while (auto j = Siguiente(hasta)) {
      const std::string tipo = (*j)["tipo"];
      if (tipo == "empieza" || tipo == "mesa") {
        // A message that does not fit costs a notice, not the match. The copy is updated before
        // the front is called, because the front reads it.
        if (!Tratar(*j)) {
          frente.Aviso("(La mesa ha enviado un mensaje que no se entiende.)");
          continue;
        }
        if (tipo == "empieza")
          frente.Empieza();
        else
          frente.Mesa();
      } else if (tipo == "caja") {
        const auto t = Cadena(*j, "texto", kMaximoMensaje), ti = Cadena(*j, "titulo", 400);
        if (t && ti) frente.Caja(*t, *ti);
      } else if (tipo == "aviso" || tipo == "error") {
        if (const auto t = Cadena(*j, "texto", kMaximoMensaje)) frente.Aviso(*t);
      } else if (tipo == "fin") {
        texto = Cadena(*j, "texto", kMaximoMensaje).value_or("");
        return Fin::Terminada;
      } else if (tipo == "pide") {
        // Up to 2^53, the range in which a double still holds each whole number exactly.
        const auto id = Entero(*j, "id", 0, 1LL << 53);
        const auto d = Cadena(*j, "decision", 32);
        const auto pv = j->find("vista");
        const std::optional<Pregunta> p = d ? PreguntaDeNombre(*d) : std::nullopt;
        std::optional<Vista> v = pv != j->end() ? VistaDe(*pv) : std::nullopt;
        if (!id || !p || !v) {
          frente.Aviso("(La mesa ha enviado una pregunta que no se entiende.)");
          continue;
        }
        Asiento& a = frente.Jugador();
        Contestacion c;
        const Pregunta pregunta = *p;
        // The seat answers on this thread, and the call lasts as long as it takes; messages
        // arriving meanwhile wait in the queue.
        switch (pregunta) {
          case Pregunta::Mus:
            c = a.Mus(*v);
            break;
          case Pregunta::Descarte:
            c = a.Descartar(*v);
            break;
          case Pregunta::Apertura:
            c = a.Abrir(*v);
            break;
          case Pregunta::Respuesta:
            c = a.Responder(*v);
            break;
          case Pregunta::Declaracion:
            c = a.Declarar(*v);
            break;
          case Pregunta::Senas:
            c = a.PasarSenas(*v);
            break;
        }
        // The id is sent back as it came, so the answer can be matched to its question. The keys
        // merged in next do not clash with these three.
        Json r{{"tipo", "respuesta"}, {"id", *id}, {"asiento", asiento_}};
        r.update(ContestacionAJson(pregunta, c));
        Enviar(r);
      }
    }
  } catch (const Interrupcion&) {
    // The player left from inside a call to the front or its seat: the host gets "adios" before
    // the link closes.
    Salir();
    return Fin::Abandonada;
  }
  std::lock_guard l(m_);
  if (!cerrado_ || !llegados_.empty()) return std::nullopt;  // the wait ran out
  texto = *cerrado_;
  return Fin::Perdida;
}

}  // namespace mus::red
