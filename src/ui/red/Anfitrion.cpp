/*
 * Hosts a card table for guests over the network: it admits connections, seats them at seats 2 to
 * 4, sends them the table and brings their decisions back. The table's side calls Empezar,
 * Difundir, Pedir and Caja; the server calls Abierta, Recibido and Cerrada, and both sides meet in
 * the seats, connections and pending questions under m_. Pedir leaves a question in pedidos_ and
 * waits on espera_; Responder fills in the answer and wakes it. AbrirSala comes before Empezar,
 * and Cerrar or Terminar ends the table. Methods ending in L expect m_ to be held already.
 */
#include "ui/red/Anfitrion.h"

#include <algorithm>

#include "comun/Texto.h"
#include "mesa/Cartas.h"
#include "mesa/Mesa.h"
#include "mesa/Modulo.h"
#include "mesa/Vista.h"
#include "partida/Form1.h"

namespace mus::red {

using Reloj = std::chrono::steady_clock;

// ---- waiting ----------------------------------------------------------------------------

void EsperaBloqueante::Esperar(Reloj::time_point hasta) {
  std::unique_lock l(m_);
  // The predicate is tested before sleeping too, so a Despertar that came just before this call is
  // not lost: the flag is still set and the wait returns at once.
  cv_.wait_until(l, hasta, [&] { return despierta_; });
  // Consumes the wake-up. Several Despertar calls before one Esperar count as one, so the caller
  // must check its own conditions again after each return.
  despierta_ = false;
}

void EsperaBloqueante::Despertar() {
  {
    std::lock_guard l(m_);
    despierta_ = true;
  }
  // Notifies with the mutex already released, so the woken thread does not run straight into it.
  cv_.notify_all();
}

// ---- the seats that stand in the table --------------------------------------------------

namespace {

// A guest's seat: asked at the guest's program, the computer's rules (on a generator of its
// own, so that the table's draws stay where they are) when the guest is away.
class Remoto final : public Asiento {
 public:
  Remoto(Anfitrion& a, int asiento, uint32_t semilla)
      : a_(a), asiento_(asiento), azar_(semilla), maquina_(azar_) {
    azar_.Sembrar();
  }
  bool Mus(const Vista& v) override {
    // An empty result means the guest did not decide, and the rules below answer instead. The type
    // taken by std::get must be the one LeerContestacion yields for this Pregunta; with another it
    // throws.
    if (auto r = a_.Pedir(asiento_, Pregunta::Mus, v)) return std::get<bool>(*r);
    return maquina_.Mus(v);
  }
  Descarte Descartar(const Vista& v) override {
    if (auto r = a_.Pedir(asiento_, Pregunta::Descarte, v)) return std::get<Descarte>(*r);
    return maquina_.Descartar(v);
  }
  Jugada Abrir(const Vista& v) override {
    if (auto r = a_.Pedir(asiento_, Pregunta::Apertura, v)) return std::get<Jugada>(*r);
    return maquina_.Abrir(v);
  }
  Jugada Responder(const Vista& v) override {
    if (auto r = a_.Pedir(asiento_, Pregunta::Respuesta, v)) return std::get<Jugada>(*r);
    return maquina_.Responder(v);
  }
  bool Declarar(const Vista& v) override {
    if (auto r = a_.Pedir(asiento_, Pregunta::Declaracion, v)) return std::get<bool>(*r);
    return maquina_.Declarar(v);
  }
  uint16_t PasarSenas(const Vista& v) override {
    if (auto r = a_.Pedir(asiento_, Pregunta::Senas, v)) return std::get<uint16_t>(*r);
    return maquina_.PasarSenas(v);
  }

 private:
  Anfitrion& a_;
  int asiento_;
  // Must stay declared before maquina_, which is built from it: members are initialised in the
  // order of declaration.
  Azar azar_;
  AsientoMaquina maquina_;
};

// The host's own seat: the guests see the table as it stands before the host decides.
class Propio final : public Asiento {
 public:
  Propio(Anfitrion& a, Asiento& propio) : a_(a), p_(propio) {}
  // The comma operator runs Difundir to its end before the host's seat is asked, and the value
  // returned is the seat's.
  bool Mus(const Vista& v) override { return (a_.Difundir(), p_.Mus(v)); }
  Descarte Descartar(const Vista& v) override { return (a_.Difundir(), p_.Descartar(v)); }
  Jugada Abrir(const Vista& v) override { return (a_.Difundir(), p_.Abrir(v)); }
  Jugada Responder(const Vista& v) override { return (a_.Difundir(), p_.Responder(v)); }
  bool Declarar(const Vista& v) override { return (a_.Difundir(), p_.Declarar(v)); }
  uint16_t PasarSenas(const Vista& v) override { return (a_.Difundir(), p_.PasarSenas(v)); }

 private:
  Anfitrion& a_;
  Asiento& p_;
};

// The table's boxes: the host's as before, and every information box to the guests.
class Cajas final : public Servicios {
 public:
  Cajas(Anfitrion& a, Servicios& propios) : a_(a), p_(propios) {}
  // The table goes out first, so that the guests read the box over the position it speaks of, and
  // their copy is sent before the host's own box opens, however long that one stays up.
  void Informacion(const std::string& texto, const std::string& titulo) override {
    a_.Difundir();
    a_.Caja(texto, titulo);
    p_.Informacion(texto, titulo);
  }
  // Questions, entries and dialogs belong to the host: the guests get the updated table but not
  // the box, and the answer is the host's alone.
  bool Pregunta(const std::string& texto, const std::string& titulo, Icono icono,
                bool defectoSi) override {
    a_.Difundir();
    return p_.Pregunta(texto, titulo, icono, defectoSi);
  }
  std::string Entrada(const std::string& texto, const std::string& titulo,
                      const std::string& defecto) override {
    a_.Difundir();
    return p_.Entrada(texto, titulo, defecto);
  }
  int MostrarDialog(const Dialog& dialogo) override {
    a_.Difundir();
    return p_.MostrarDialog(dialogo);
  }

 private:
  Anfitrion& a_;
  Servicios& p_;
};

// Caja compares the start of a box's text with these two, so they must match the wording of the
// table's end-of-match box; otherwise the other pair would read the host's result as its own.
const char* const kGanada = "Ha ganado la partida.";
const char* const kPerdida = "Ha perdido la partida.";

}  // namespace

// ---- the host -----------------------------------------------------------------------------

Anfitrion::Anfitrion(AjustesAnfitrion ajustes, Espera* espera)
    : ajustes_(std::move(ajustes)), espera_(espera ? *espera : esperaPropia_) {
  for (int s = 2; s <= 4; ++s) puestos_[s].sitio.estado = Estado::Esperando;
}

// The server goes first, while the mutex, the seats and the connections that its callbacks use
// still exist.
Anfitrion::~Anfitrion() { servidor_.reset(); }

// Returns nothing on success and the message to show on failure. The code is new at each opening,
// while the certificate comes from the folder.
std::optional<std::string> Anfitrion::Abrir(FabricaRed& red, const std::string& carpeta) {
  std::string error;
  std::optional<Identidad> id = red.IdentidadEn(carpeta, error);
  if (!id) return "no se puede preparar el certificado de la mesa: " + error;
  // Code, fingerprint and address are set before the server starts, because a guest may greet as
  // soon as it listens and Hola compares against codigo_.
  codigo_ = NuevoCodigo();
  huella_ = id->huella;
  host_ = red.DireccionLocal();
  servidor_ = red.Servir(ajustes_.puerto, *id, *this, error);
  if (!servidor_)
    return "no se puede abrir la mesa en el puerto " + std::to_string(ajustes_.puerto) + ": " +
           error;
  return std::nullopt;
}

// The other way in, instead of Abrir: it takes a server already made along with the address, code
// and fingerprint that Invitacion will give out.
void Anfitrion::Usar(std::unique_ptr<Servidor> servidor, std::string host, std::string codigo,
                     std::string huella) {
  servidor_ = std::move(servidor);
  host_ = std::move(host);
  codigo_ = std::move(codigo);
  huella_ = std::move(huella);
}

std::string Anfitrion::Invitacion() const {
  // The port is the server's own once there is one, and the one in the settings until then. The
  // type needs its red:: because this method's name hides it.
  return red::Invitacion{host_, servidor_ ? servidor_->Puerto() : ajustes_.puerto, codigo_, huella_}
      .Texto();
}

void Anfitrion::FijarPantalla(std::function<void(const std::string&)> pantalla) {
  std::lock_guard l(m_);
  pantalla_ = std::move(pantalla);
}

// Runs on the caller's thread. The queue is emptied and the callback copied under the lock, then
// called without it, so the screen may take its time or call back into the host. With no screen
// set, the notices taken are dropped.
void Anfitrion::MostrarNovedades() {
  std::deque<std::string> n;
  std::function<void(const std::string&)> p;
  {
    std::lock_guard l(m_);
    n.swap(novedades_);
    p = pantalla_;
  }
  if (p)
    for (const std::string& s : n) p(s);
}

std::string Anfitrion::TextoNombre(int asiento) const { return puestos_[asiento].sitio.nombre; }

// Prepares the seats for another match without dropping anyone: a guest still connected keeps seat
// and name, while a seat left to the computer or whose guest went away becomes free again.
void Anfitrion::AbrirSala(const Modulo& modulo) {
  std::lock_guard l(m_);
  empezada_ = false;
  mesa_ = nullptr;
  remotos_ = {};
  nombreAnfitrion_ = Recortar(modulo.NombreJugador);
  for (int s = 2; s <= 4; ++s) {
    Puesto& p = puestos_[s];
    p.sitio.personaje = Recortar(modulo.Jugadores[modulo.Personaje[s]].Nombre);
    if (p.conexion >= 0) {
      p.sitio.estado = Estado::Ocupado;
      p.presente = true;
    } else {
      p.sitio = {Estado::Esperando, p.sitio.personaje, ""};
      p.presente = false;
    }
    pedidos_[s] = {};
    instantaneas_[s] = {};
  }
  for (auto& [id, c] : conexiones_) {
    // Clearing both marks makes the next Difundir send this guest the opening message and the
    // whole table again, even if its text equals the last one of the earlier match.
    c.empezada = false;
    c.enviado.clear();
  }
  EnviarAsientosL();
}

std::array<Anfitrion::Sitio, 5> Anfitrion::Sitios() const {
  std::lock_guard l(m_);
  // Entry 0 is left as built, so that the index is the seat number. The result is a copy, usable
  // without the lock.
  std::array<Sitio, 5> r;
  for (int s = 1; s <= 4; ++s) r[s] = puestos_[s].sitio;
  return r;
}

// Closes the hall: a seat still waiting goes to the computer and, with empezada_ set, Sentarse
// takes no newcomers. The table must outlive its use here, since a pointer to it is kept until
// Cerrar, Terminar or the next AbrirSala.
void Anfitrion::Empezar(Form1& mesa) {
  // A copy of who is remote, so that the seats can be handed to the table below once m_ is
  // released; AsientoRemoto and Sentar then run without it.
  std::array<bool, 5> remotos{};
  {
    std::lock_guard l(m_);
    empezada_ = true;
    mesa_ = &mesa;
    for (int s = 2; s <= 4; ++s) {
      Puesto& p = puestos_[s];
      if (p.sitio.estado == Estado::Esperando) p.sitio.estado = Estado::Ordenador;
      remotos[s] = p.sitio.estado == Estado::Ocupado;
      remotos_[s] = remotos[s];
      mesa.contexto().modulo.Personas[s] = remotos[s] ? p.sitio.nombre : "";
      // A table already under way starts reading them at its next stop (Difundir).
      if (mesa.mesa().Text1.empty()) mesa.mesa().Lectores[s] = remotos[s];
    }
    EnviarAsientosL();
  }
  for (int s = 2; s <= 4; ++s)
    if (remotos[s]) mesa.Sentar(s, AsientoRemoto(s));
}

// Called at each stop of the table: before a guest or the host decides and before a box. The
// messages are built from the table without the lock, which is taken only to store and send them;
// without a table, only the notices are shown.
void Anfitrion::Difundir() {
  MostrarNovedades();
  if (!mesa_) return;
  // A match taken up again comes back with nobody read elsewhere.
  for (int s = 2; s <= 4; ++s)
    if (remotos_[s] && !mesa_->mesa().Lectores[s]) LeerFuera(mesa_->mesa(), mesa_->contexto(), s);
  const Mesa& m = mesa_->mesa();
  const Modulo& mo = mesa_->modulo();
  Json nombres = Json::array();
  nombres.push_back(Recortar(mo.NombreJugador));
  for (int s = 2; s <= 4; ++s) nombres.push_back(NombreSeat(mo, s));
  Json empieza{
      {"tipo", "empieza"},
      {"nombres", nombres},
      {"usarNombres", mo.UsarNombres},
      {"reglas", ReglasAJson(mesa_->reglas())},
      {"tiempo", std::chrono::duration_cast<std::chrono::seconds>(ajustes_.tiempo).count()}};
  std::array<std::string, 5> textos;
  for (int s = 2; s <= 4; ++s) {
    // A seat that nobody reads elsewhere leaves its text empty, and the empty text is not sent
    // below.
    if (!m.Lectores[s]) continue;
    Json j{{"tipo", "mesa"},
           {"texto1", m.Text1De[s]},
           {"texto2", m.Text2De[s]},
           {"texto3", m.Text3},
           {"estado", static_cast<int>(m.Estado)},
           {"piedras", {m.Piedras[0], m.Piedras[1]}},
           {"juegos", {m.Juegos[0], m.Juegos[1]}},
           {"vacas", {m.Vacas[0], m.Vacas[1]}},
           {"registro", RegistroAJson(m.Registro)}};
    textos[s] = Escribir(j);
    // Never past what a guest reads: the narration's start goes first.
    while (textos[s].size() > kMaximoMensaje - 1024 && j["texto2"].get<std::string>().size() > 0) {
      std::string t = j["texto2"].get<std::string>();
      j["texto2"] = t.substr(t.size() / 2);
      textos[s] = Escribir(j);
    }
  }
  std::lock_guard l(m_);
  empieza_ = std::move(empieza);
  for (int s = 2; s <= 4; ++s) instantaneas_[s].mesa = textos[s];
  for (auto& [id, c] : conexiones_) {
    if (c.fase != Conexion::Fase::Sentada) continue;
    if (!c.empezada) EnviarEmpiezaL(id);
    const std::string& t = instantaneas_[c.asiento].mesa;
    // Several stops may find the table unchanged, for example a box followed by a question; the
    // text goes out only when it differs from the last one sent on this connection.
    if (!t.empty() && t != c.enviado) {
      c.enviado = t;
      if (servidor_) servidor_->Enviar(id, t);
    }
  }
}

void Anfitrion::EnviarEmpiezaL(int conexion) {
  Conexion& c = conexiones_.at(conexion);
  // Before the first Difundir of all there is no opening message yet. c.empezada stays false, so
  // that Difundir sends it when it exists.
  if (empieza_.is_null()) return;
  Json j = empieza_;
  j["asiento"] = c.asiento;
  c.empezada = true;
  EnviarL(conexion, j);
}

// Ends the table but keeps the server, the connections and the seats, so the same guests can go on
// to the next AbrirSala.
void Anfitrion::Cerrar() {
  std::lock_guard l(m_);
  mesa_ = nullptr;
  remotos_ = {};
  // Until the next table, the guests read no box: the host's start dialog is the host's.
  for (auto& [id, c] : conexiones_) c.empezada = false;
}

void Anfitrion::Caja(const std::string& texto, const std::string& titulo) {
  std::lock_guard l(m_);
  for (auto& [id, c] : conexiones_) {
    if (c.fase != Conexion::Fase::Sentada || !c.empezada) continue;
    std::string t = texto;
    // The end of a match is told from the host's pair; the other pair reads its own result.
    if (c.asiento % 2 == 0 && (texto.starts_with(kGanada) || texto.starts_with(kPerdida)))
      t = texto.starts_with(kGanada) ? kPerdida : kGanada;
    EnviarL(id, Json{{"tipo", "caja"}, {"texto", t}, {"titulo", titulo}});
  }
}

void Anfitrion::Terminar(const std::string& texto) {
  {
    std::lock_guard l(m_);
    // The farewell is queued before the closing of each connection. The server must not call
    // Cerrada from inside its Cerrar: Cerrada takes m_ and erases from the map being walked here.
    for (auto& [id, c] : conexiones_) {
      EnviarL(id, Json{{"tipo", "fin"}, {"texto", texto}});
      if (servidor_) servidor_->Cerrar(id);
    }
    mesa_ = nullptr;
  }
  // Outside the lock, so that a callback waiting for m_ can finish while the server is being
  // destroyed.
  servidor_.reset();
}

// Asks the guest and blocks the table until there is an answer, the guest drops or the time runs
// out. An empty result leaves the decision to the computer. Difundir goes first, so the guest sees
// the position before being asked about it.
std::optional<Contestacion> Anfitrion::Pedir(int asiento, Pregunta p, const Vista& v) {
  Difundir();
  std::unique_lock l(m_);
  Puesto& puesto = puestos_[asiento];
  // A guest who let an earlier question expire is still connected but not present: the computer
  // decides at once, with no new wait for each decision.
  if (!puesto.presente || puesto.conexion < 0) return std::nullopt;
  Pedido& pedido = pedidos_[asiento];
  // Each question has a fresh number, by which Responder tells its answer from one to an earlier
  // question. The view is kept with it because the answer is checked against it on arrival.
  pedido = {siguienteId_++, p, v, std::nullopt, true};
  EnviarL(puesto.conexion, Json{{"tipo", "pide"},
                                {"id", pedido.id},
                                {"decision", NombrePregunta(p)},
                                {"vista", VistaAJson(v)}});
  const Reloj::time_point hasta = Reloj::now() + ajustes_.tiempo;
  while (true) {
    // Looked at before the drop and the deadline, so an answer already accepted counts even if its
    // guest left just afterwards or the time ran out meanwhile.
    if (pedido.respuesta) {
      pedido.activo = false;
      return pedido.respuesta;
    }
    if (!puesto.presente || puesto.conexion < 0) break;  // dropped meanwhile
    if (Reloj::now() >= hasta) {
      // Only the presence is lost. The connection and the seat stay, so a late answer can bring
      // the guest back through Responder.
      puesto.presente = false;
      const long segundos =
          std::chrono::duration_cast<std::chrono::seconds>(ajustes_.tiempo).count();
      AvisarL(puesto.sitio.nombre + " no ha contestado en " + std::to_string(segundos) +
              (segundos == 1 ? " segundo" : " segundos") +
              ": el ordenador juega en su lugar hasta que vuelva.");
      break;
    }
    // The lock must be free during the wait, or Recibido could not store the answer. With
    // EsperaBloqueante, a wake-up between this line and the wait is remembered by its flag. The
    // notices are shown here too, so the host sees them while the table is stopped.
    l.unlock();
    MostrarNovedades();
    espera_.Esperar(hasta);
    l.lock();
  }
  // From here on an answer to this question is late, and Responder no longer stores it.
  pedido.activo = false;
  l.unlock();
  MostrarNovedades();
  return std::nullopt;
}

std::unique_ptr<Asiento> Anfitrion::AsientoRemoto(int asiento) {
  const uint32_t semilla = ajustes_.semilla ? *ajustes_.semilla : SemillaHora();
  return std::make_unique<Remoto>(*this, asiento, semilla + static_cast<uint32_t>(asiento));
}

std::unique_ptr<Asiento> Anfitrion::AsientoPropio(Asiento& propio) {
  return std::make_unique<Propio>(*this, propio);
}

std::unique_ptr<Servicios> Anfitrion::Cajas(Servicios& propios) {
  return std::make_unique<red::Cajas>(*this, propios);
}

// ---- what the network brings ------------------------------------------------------------

void Anfitrion::EnviarL(int conexion, const Json& j, int retrasoMs) {
  if (servidor_) servidor_->Enviar(conexion, Escribir(j), retrasoMs);
}

void Anfitrion::ErrorL(int conexion, const std::string& texto, int retrasoMs) {
  EnviarL(conexion, Json{{"tipo", "error"}, {"texto", texto}}, retrasoMs);
}

// Tells both sides: the text is queued for the host's screen and sent to the seated guests. The
// wake-up lets a waiting Pedir show it at once, and also makes it look again at whether its guest
// is still there.
void Anfitrion::AvisarL(const std::string& texto) {
  novedades_.push_back(texto);
  for (auto& [id, c] : conexiones_)
    if (c.fase == Conexion::Fase::Sentada) EnviarL(id, Json{{"tipo", "aviso"}, {"texto", texto}});
  espera_.Despertar();
}

void Anfitrion::CerrarL(int conexion) {
  if (servidor_) servidor_->Cerrar(conexion);
}

Json Anfitrion::AsientosL() const {
  // Indexed by the value of Estado, so the order must follow that enumeration. The words travel in
  // the messages.
  static const char* const kEstados[] = {"esperando", "ocupado", "ordenador", "ausente"};
  Json a = Json::array();
  a.push_back(Json{{"asiento", 1}, {"estado", "anfitrion"}, {"nombre", nombreAnfitrion_}});
  for (int s = 2; s <= 4; ++s) {
    const Sitio& t = puestos_[s].sitio;
    Json e{{"asiento", s},
           {"estado", kEstados[static_cast<int>(t.estado)]},
           {"personaje", t.personaje}};
    if (!t.nombre.empty()) e["nombre"] = t.nombre;
    a.push_back(e);
  }
  return Json{{"tipo", "asientos"}, {"empezada", empezada_}, {"asientos", a}};
}

// Goes to whoever has given the right code, seated or not, so that a guest still choosing sees
// which seats are free.
void Anfitrion::EnviarAsientosL() {
  const Json j = AsientosL();
  for (auto& [id, c] : conexiones_)
    if (c.fase != Conexion::Fase::Nueva) EnviarL(id, j);
}

void Anfitrion::Abierta(int conexion, const std::string& direccion) {
  std::lock_guard l(m_);
  // A refused connection does not enter the map, so Recibido and Cerrada ignore whatever still
  // comes from it.
  if (cortadas_.contains(direccion) || static_cast<int>(conexiones_.size()) >= kMaximoConexiones) {
    CerrarL(conexion);
    return;
  }
  conexiones_[conexion].direccion = direccion;
}

// A token bucket: each message spends one token, time gives back kRitmo a second, and kRafaga is
// the most that can be saved up. If kRitmo were 10, a quarter of a second would return 2.5 tokens,
// enough for two messages. False means the message must not be read.
bool Anfitrion::Ritmo(int conexion, Conexion& c) {
  const Reloj::time_point ahora = Reloj::now();
  const double pasado = std::chrono::duration<double>(ahora - c.repuesto).count();
  c.repuesto = ahora;
  c.fichas = std::min(kRafaga, c.fichas + pasado * kRitmo);
  if (c.fichas >= 1) {
    c.fichas -= 1;
    return true;
  }
  // Counts the messages refused over the whole life of the connection; slowing down does not lower
  // it.
  if (++c.excesos >= kExcesosCorte) {
    ErrorL(conexion, "Demasiados mensajes: se cierra la conexión.");
    CerrarL(conexion);
    c.fase = Conexion::Fase::Nueva;  // nothing more is heard from it
    c.excesos = -1000000;
    return false;
  }
  // One error a second at most: a flood is not answered with another.
  if (ahora - c.avisoExceso >= std::chrono::seconds(1)) {
    c.avisoExceso = ahora;
    ErrorL(conexion, "Demasiados mensajes: espere un poco; este no se ha leído.");
  }
  return false;
}

void Anfitrion::Recibido(int conexion, const std::string& mensaje) {
  std::lock_guard l(m_);
  auto i = conexiones_.find(conexion);
  // A negative excesos marks a connection told to close: what it still sends is dropped here
  // without an answer.
  if (i == conexiones_.end() || i->second.excesos < 0) return;
  Conexion& c = i->second;
  // Comes before the parsing, so malformed messages spend tokens too and a flood costs little to
  // refuse.
  if (!Ritmo(conexion, c)) return;
  Lectura lectura = LeerMensaje(mensaje);
  if (!lectura.objeto) {
    ErrorL(conexion, lectura.error);
    return;
  }
  Atender(conexion, c, *lectura.objeto);
}

// The greeting is taken before the phase is looked at, being the one message a new connection may
// send; Hola itself refuses a second one.
void Anfitrion::Atender(int conexion, Conexion& c, const Json& j) {
  const std::string tipo = j["tipo"].get<std::string>();
  if (tipo == "hola") return Hola(conexion, c, j);
  if (c.fase == Conexion::Fase::Nueva) {
    ErrorL(conexion, "Empiece con «hola» y el código de la mesa.");
    return;
  }
  if (tipo == "sentarse") return Sentarse(conexion, c, j);
  if (tipo == "respuesta") return Responder(conexion, c, j);
  if (tipo == "adios") {
    // The seat is not freed here but in Cerrada, when the server reports the connection closed, so
    // leaving politely and dropping follow the same path.
    CerrarL(conexion);
    return;
  }
  ErrorL(conexion, "Tipo de mensaje desconocido.");
}

void Anfitrion::Hola(int conexion, Conexion& c, const Json& j) {
  if (c.fase != Conexion::Fase::Nueva) {
    ErrorL(conexion, "Ya ha saludado.");
    return;
  }
  const auto version = Entero(j, "version", 0, 1 << 30);
  if (!version || *version != kVersion) {
    ErrorL(conexion, "Esta mesa habla la versión " + std::to_string(kVersion) +
                         " de los mensajes; «version» debe ser " + std::to_string(kVersion) + ".");
    CerrarL(conexion);
    return;
  }
  const auto codigo = Cadena(j, "codigo", 64);
  if (!codigo || !MismoCodigo(*codigo, codigo_)) {
    // Failures are counted by address, not by connection, so connecting again does not give new
    // attempts. If kIntentosCodigo were 5, the fifth wrong code would cut the address off, and
    // Abierta would refuse it from then on.
    const int fallos = ++fallos_[c.direccion];
    const int retraso = static_cast<int>(ajustes_.retrasoCodigo.count());
    if (fallos >= kIntentosCodigo) {
      cortadas_.insert(c.direccion);
      ErrorL(conexion, "El código de la mesa no es ese. Demasiados intentos: no se admiten más.",
             retraso);
      // The closing is delayed as long as the error, so that the message is not overtaken by it.
      if (servidor_) servidor_->Cerrar(conexion, retraso);
      c.excesos = -1000000;  // nothing more is read from it
      // Every other connection of that address waiting for its code goes too.
      for (auto& [id, otra] : conexiones_)
        if (id != conexion && otra.direccion == c.direccion && otra.fase == Conexion::Fase::Nueva) {
          otra.excesos = -1000000;
          if (servidor_) servidor_->Cerrar(id, retraso);
        }
    } else {
      ErrorL(conexion, "El código de la mesa no es ese.", retraso);
    }
    return;
  }
  c.fase = Conexion::Fase::Admitida;
  EnviarL(conexion, AsientosL());
}

// Two ways to a seat: back to one's own after dropping out of a match under way, or to a free one
// before the match starts. The first is tried first, since empezada_ would refuse it in the
// second.
void Anfitrion::Sentarse(int conexion, Conexion& c, const Json& j) {
  if (c.fase == Conexion::Fase::Sentada) {
    ErrorL(conexion, "Ya tiene asiento: el " + std::to_string(c.asiento) + ".");
    return;
  }
  const auto asiento = Entero(j, "asiento", 2, 4);
  if (!asiento) {
    ErrorL(conexion, "«asiento» debe ser 2, 3 o 4.");
    return;
  }
  const auto nombreDado = Cadena(j, "nombre", 256);
  if (!nombreDado) {
    ErrorL(conexion, "Falta «nombre».");
    return;
  }
  if (auto motivo = MotivoNombre(*nombreDado)) {
    ErrorL(conexion, *motivo);
    return;
  }
  const std::string nombre = Recortar(*nombreDado);
  const int s = static_cast<int>(*asiento);
  Puesto& p = puestos_[s];
  if (p.sitio.estado == Estado::Ausente) {
    // The name is what identifies who returns: it must equal the one kept in the seat, after
    // trimming, and nobody may be connected there.
    if (p.conexion >= 0 || nombre != p.sitio.nombre) {
      ErrorL(conexion, "Ese asiento es de " + p.sitio.nombre + ".");
      return;
    }
    p.conexion = conexion;
    p.presente = true;
    p.sitio.estado = Estado::Ocupado;
    c.fase = Conexion::Fase::Sentada;
    c.asiento = s;
    EnviarL(conexion, Json{{"tipo", "sentado"}, {"asiento", s}, {"nombre", nombre}});
    AvisarL(nombre + " vuelve a la mesa, al asiento " + std::to_string(s) + ".");
    EnviarAsientosL();
    // It reads its table again from the last stop.
    EnviarEmpiezaL(conexion);
    // Noted as already sent, so that the next Difundir does not repeat it unless the table has
    // moved on.
    c.enviado = instantaneas_[s].mesa;
    if (!c.enviado.empty() && servidor_) servidor_->Enviar(conexion, c.enviado);
    return;
  }
  if (p.sitio.estado != Estado::Esperando || empezada_) {
    ErrorL(conexion, "El asiento " + std::to_string(s) + " no está libre.");
    return;
  }
  // Names must differ among the host and the guests, because a returning guest is recognised by
  // name.
  bool repetido = nombre == nombreAnfitrion_;
  for (int k = 2; k <= 4; ++k)
    repetido = repetido || (k != s && puestos_[k].sitio.nombre == nombre);
  if (repetido) {
    ErrorL(conexion, "Ya hay en la mesa quien se llama " + nombre + ".");
    return;
  }
  p.conexion = conexion;
  p.presente = true;
  p.sitio.estado = Estado::Ocupado;
  p.sitio.nombre = nombre;
  c.fase = Conexion::Fase::Sentada;
  c.asiento = s;
  EnviarL(conexion, Json{{"tipo", "sentado"}, {"asiento", s}, {"nombre", nombre}});
  AvisarL(nombre + " se sienta en el asiento " + std::to_string(s) + ", en lugar de " +
          p.sitio.personaje + ".");
  EnviarAsientosL();
}

void Anfitrion::Responder(int conexion, Conexion& c, const Json& j) {
  if (c.fase != Conexion::Fase::Sentada) {
    ErrorL(conexion, "Primero siéntese.");
    return;
  }
  const auto asiento = Entero(j, "asiento", 1, 4);
  if (!asiento || *asiento != c.asiento) {
    ErrorL(conexion, "Solo puede jugar por su asiento, el " + std::to_string(c.asiento) + ".");
    return;
  }
  const auto id = Entero(j, "id", 0, 1LL << 53);
  Puesto& p = puestos_[c.asiento];
  Pedido& pedido = pedidos_[c.asiento];
  if (!id) {
    ErrorL(conexion, "Falta «id», el de la pregunta que contesta.");
    return;
  }
  // Refuses an answer when no question is open, when it is for another question, or when one has
  // already been accepted: the first valid answer stands.
  if (!pedido.activo || pedido.id != *id || pedido.respuesta) {
    // A late answer is a sign of life: its guest is asked again from the next decision.
    if (!p.presente && p.conexion == conexion && *id < siguienteId_) {
      // Suppose question 7 expired and siguienteId_ is 8: an answer to 7 makes the guest present
      // again, while one to 8, not yet asked, is refused below. The late decision itself is not
      // used, as the computer has already played.
      p.presente = true;
      ErrorL(conexion,
             "Esa pregunta ya la contestó el ordenador por usted; se le pregunta de nuevo desde "
             "la próxima jugada.");
      AvisarL(p.sitio.nombre + " vuelve a la mesa, al asiento " + std::to_string(c.asiento) + ".");
      return;
    }
    ErrorL(conexion, "No es su turno: nadie le ha preguntado eso.");
    return;
  }
  auto leida = LeerContestacion(pedido.pregunta, pedido.vista, j);
  // An answer that does not fit the question leaves it open, so the guest may try again until the
  // time runs out.
  if (auto* motivo = std::get_if<std::string>(&leida)) {
    ErrorL(conexion, *motivo);
    return;
  }
  pedido.respuesta = std::get<Contestacion>(leida);
  espera_.Despertar();
}

void Anfitrion::Cerrada(int conexion) {
  std::lock_guard l(m_);
  auto i = conexiones_.find(conexion);
  if (i == conexiones_.end()) return;
  // A copy, because the erase below destroys the entry and its seat is still needed.
  const Conexion c = i->second;
  conexiones_.erase(i);
  if (c.fase != Conexion::Fase::Sentada) return;
  Puesto& p = puestos_[c.asiento];
  // The seat is released only by the connection that holds it now.
  if (p.conexion != conexion) return;
  p.conexion = -1;
  p.presente = false;
  // Before the match the seat becomes free for anyone and its name is cleared. Once it has begun,
  // the name stays so that the same guest can come back to it. In both cases AvisarL wakes a Pedir
  // waiting for this seat, which finds nobody present and returns empty.
  if (!empezada_) {
    const std::string nombre = p.sitio.nombre;
    p.sitio = {Estado::Esperando, p.sitio.personaje, ""};
    AvisarL(nombre + " se levanta del asiento " + std::to_string(c.asiento) + ".");
  } else {
    p.sitio.estado = Estado::Ausente;
    AvisarL(p.sitio.nombre +
            " ha dejado la mesa: el ordenador juega en su lugar hasta que vuelva.");
  }
  EnviarAsientosL();
}

}  // namespace mus::red
