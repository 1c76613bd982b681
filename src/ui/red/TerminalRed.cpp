/*
 * Runs the two ends of a shared table in a terminal. The host opens its network side first and
 * then hooks itself into the ordinary text game through the callbacks in extras, so the waiting
 * room runs inside alAbrirMesa, before Empezar. The guest goes through fixed steps: read the
 * invitation, ask a name, enter, take a seat. After that it alternates between serving the host
 * for a short while and looking for a typed order, until Atender reports an end or the player
 * leaves.
 */
#include "ui/red/TerminalRed.h"

#include <fstream>
#include <ostream>

#include "characters/Jugadores.h"
#include "comun/Texto.h"
#include "partida/Form1.h"
#include "ui/red/Anfitrion.h"
#include "ui/red/Invitado.h"
#include "ui/texto/AsientoTexto.h"
#include "ui/texto/Consola.h"
#include "ui/texto/Formato.h"
#include "ui/texto/ServiciosTexto.h"

namespace mus::red {

namespace {

std::string Linea(int s, const Anfitrion::Sitio& t) {
  std::string r = "  Asiento " + std::to_string(s) + " (" + t.personaje + "): ";
  switch (t.estado) {
    case Anfitrion::Estado::Esperando:
      return r + "esperando…";
    case Anfitrion::Estado::Ocupado:
      return r + t.nombre;
    case Anfitrion::Estado::Ordenador:
      return r + "el ordenador";
    case Anfitrion::Estado::Ausente:
      return r + t.nombre + ", ausente: juega el ordenador";
  }
  return r;
}

// The host waits for its guests, saying who comes, until the player presses Enter.
void Sala(Anfitrion& a, ServiciosTexto& ui) {
  Consola& c = ui.consola();
  c.Linea("Invitación: " + a.Invitacion());
  ui.Texto(
      "Pase la invitación a quienes vayan a jugar: con ella, «mus --texto --unirse INVITACIÓN» "
      "les sienta en uno de estos asientos.");
  const auto sitios = a.Sitios();
  for (int s = 2; s <= 4; ++s) c.Linea(Linea(s, sitios[s]));
  ui.Texto("Pulse Enter para empezar la partida; los asientos libres los juega el ordenador.");
  while (true) {
    a.MostrarNovedades();
    // The 200 ms limit brings the loop back to MostrarNovedades while nobody types. Once input is
    // there, Leer holds the loop until the line is finished.
    if (!c.EsperarEntrada(200)) continue;
    const std::optional<std::string> l = c.Leer("");
    // End of input starts the match just as Enter does; otherwise a closed input would keep this
    // loop turning for ever.
    if (!l || Recortar(*l).empty()) break;
    c.Linea("Pulse Enter para empezar la partida.");
  }
  // Shows what arrived between the last round and the Enter, before the match starts to print.
  a.MostrarNovedades();
}

void MostrarAsientos(Consola& c, const Json& asientos) {
  for (const Json& e : asientos["asientos"]) {
    // A missing field reads as 0 or an empty string, and an estado not named below is shown as the
    // computer's seat.
    const int s = e.value("asiento", 0);
    const std::string estado = e.value("estado", "");
    const std::string nombre = e.value("nombre", "");
    if (estado == "anfitrion") {
      c.Linea("  Asiento " + std::to_string(s) + ": " + nombre + ", que abre la mesa");
      continue;
    }
    std::string l = "  Asiento " + std::to_string(s) + " (" + e.value("personaje", "") + "): ";
    if (estado == "esperando")
      l += "libre";
    else if (estado == "ocupado")
      l += nombre;
    else if (estado == "ausente")
      l += nombre + ", ausente (puede volver a él)";
    else
      l += "el ordenador";
    c.Linea(l);
  }
}

// The seats a guest named `nombre` may take: free ones, or the one it left.
std::vector<int> Libres(const Json& asientos, const std::string& nombre) {
  std::vector<int> r;
  for (const Json& e : asientos["asientos"]) {
    const std::string estado = e.value("estado", "");
    // The name must match exactly: the seat that "Ana" left is offered to "Ana" but not to "ana".
    if (estado == "esperando" || (estado == "ausente" && e.value("nombre", "") == nombre))
      r.push_back(e.value("asiento", 0));
  }
  return r;
}

// The screen that Atender drives for a guest: it turns the calls into terminal output and lends
// jugador_ to answer when it is this seat's turn. It holds ui and inv by reference, so both must
// outlive it.
class FrenteTerminal final : public FrenteInvitado {
 public:
  FrenteTerminal(ServiciosTexto& ui, Invitado& inv)
      : ui_(ui), inv_(inv), jugador_(ui, inv.modulo()) {}
  void Empieza() override { ui_.FijarMesa(&inv_.mesa(), &inv_.modulo(), &inv_.reglas()); }
  void Mesa() override { ui_.MostrarMesa(); }
  void Caja(const std::string& texto, const std::string& titulo) override {
    ui_.Caja(texto, titulo);
  }
  void Aviso(const std::string& texto) override {
    ui_.MostrarMesa();
    ui_.Texto(texto, Estilo::Caja);
  }
  Asiento& Jugador() override { return jugador_; }

 private:
  ServiciosTexto& ui_;
  Invitado& inv_;
  AsientoTexto jugador_;
};

}  // namespace

int EjecutarAnfitrionTexto(const Opciones& opciones, Consola& consola, ExtrasTexto extras,
                           FabricaRed& red, std::ostream& err) {
  AjustesAnfitrion ajustes;
  ajustes.puerto = opciones.puerto.value_or(kPuertoPorDefecto);
  ajustes.tiempo = std::chrono::seconds(opciones.tiempoRed);
  ajustes.semilla = opciones.semilla;
  Anfitrion a(ajustes);
  // Opening comes before anything of the game is shown, so a failure here ends with one message
  // and status 1.
  if (auto error = a.Abrir(red, opciones.datos)) {
    err << "mus: " << *error << "\n";
    return 1;
  }
  a.FijarPantalla([&consola](const std::string& s) { consola.Linea(s, Estilo::Caja); });
  extras.cajas = [&a](Servicios& s) { return a.Cajas(s); };
  extras.asientoPropio = [&a](Asiento& p) { return a.AsientoPropio(p); };
  // The order matters: the characters are loaded before the room opens, because the seats carry
  // their names, and Sala returns before Empezar hands the table over to the match.
  extras.alAbrirMesa = [&a](Form1& mesa, ServiciosTexto& ui) {
    // The seats are offered under the characters' names: the table loads them again itself.
    CargarJugadores(mesa.contexto().modulo, mesa.contexto().carpetas.personajes);
    a.AbrirSala(mesa.modulo());
    Sala(a, ui);
    a.Empezar(mesa);
    // Read afresh, since guests may have come or gone while Sala was waiting.
    const auto sitios = a.Sitios();
    for (int s = 2; s <= 4; ++s) ui.consola().Linea(Linea(s, sitios[s]));
  };
  extras.alCerrarMesa = [&a] { a.Cerrar(); };
  // The earlier callback is copied before it is replaced. Calling it through extras would find the
  // new function and recurse without end.
  auto antes = extras.alEsperarTecla;
  extras.alEsperarTecla = [&a, antes](const MesaTexto& m) {
    if (antes) antes(m);
    a.Difundir();
  };
  const int r = EjecutarTexto(opciones, consola, extras);
  a.Terminar("El anfitrión ha dejado la mesa.");
  return r;
}

int EjecutarInvitadoTexto(const Opciones& opciones, Consola& consola, FabricaRed& red,
                          std::ostream& err) {
  const std::optional<Invitacion> invitacion = LeerInvitacion(opciones.unirse);
  if (!invitacion) {
    err << "mus: la invitación no es válida: se escribe mus://DIRECCIÓN:PUERTO/CÓDIGO/HUELLA\n";
    // Status 2 is kept for an invitation that cannot be read; later failures give 1.
    return 2;
  }
  // Declared before inv, which gets a pointer to it: locals are destroyed in reverse order, so the
  // stream outlives its user.
  std::ofstream traza;
  if (!opciones.trazaRed.empty()) {
    traza.open(opciones.trazaRed, std::ios::binary | std::ios::trunc);
    if (!traza) {
      err << "mus: no se puede escribir " << opciones.trazaRed << "\n";
      return 1;
    }
  }
  ServiciosTexto ui(consola);
  Invitado inv;
  if (traza.is_open()) inv.FijarTraza(&traza);
  try {
    consola.Linea("La tasca del tío Zacunto", Estilo::Caja);
    consola.Linea("Mesa de " + invitacion->host + ", puerto " + std::to_string(invitacion->puerto));
    std::string nombre;
    while (true) {
      nombre = Recortar(ui.Respuesta("Su nombre: "));
      const std::optional<std::string> motivo = MotivoNombre(nombre);
      if (!motivo) break;
      consola.Linea(*motivo);
    }
    std::string error;
    std::optional<Json> asientos = inv.Entrar(red, *invitacion, error);
    if (!asientos) {
      consola.Linea("No se puede entrar en la mesa: " + error);
      return 1;
    }
    // Each round prints the seats again: the same list after a mistyped answer, a new one after a
    // refused seat.
    while (true) {
      consola.Linea("Asientos:");
      MostrarAsientos(consola, *asientos);
      const std::vector<int> libres = Libres(*asientos, nombre);
      if (libres.empty()) {
        consola.Linea("No queda asiento libre en esta mesa.");
        inv.Salir();
        return 1;
      }
      std::string lista;
      for (int s : libres) lista += (lista.empty() ? "" : ", ") + std::to_string(s);
      const std::string r =
          Recortar(ui.Respuesta("Asiento (" + lista + ") [" + std::to_string(libres[0]) + "] "));
      // Enter takes the first free seat, and 0 marks an answer that matches none. With seats 2 and
      // 4 free, Enter gives 2, "4" gives 4, and "3" or "04" leaves 0 and is asked again, since the
      // comparison is between texts.
      int elegido = r.empty() ? libres[0] : 0;
      for (int s : libres)
        if (r == std::to_string(s)) elegido = s;
      if (!elegido) {
        consola.Linea("Escriba uno de los asientos libres: " + lista + ".");
        continue;
      }
      if (auto motivo = inv.Sentarse(elegido, nombre)) {
        consola.Linea(*motivo);
        // A refusal is not the end, as another guest may have taken the seat meanwhile; the choice
        // goes on with the current list unless inv is closed.
        if (inv.Cerrada()) return 1;
        asientos = inv.Asientos();
        continue;
      }
      break;
    }
    consola.Linea("Se sienta en el asiento " + std::to_string(inv.asiento()) +
                  ". La partida empieza cuando el anfitrión lo diga.");
  } catch (const Interrupcion&) {
    // An interruption at the name question lands here before Entrar has run, so Salir must also
    // work for a guest that never entered.
    inv.Salir();
    return 0;
  }
  FrenteTerminal frente(ui, inv);
  std::string texto;
  std::optional<Invitado::Fin> fin;
  // Between the host's questions the player may still type: r, t, ? and s.
  while (!(fin = inv.Atender(frente, texto,
                             std::chrono::steady_clock::now() + std::chrono::milliseconds(100)))) {
    // Polls without waiting, because Atender has already spent up to 100 ms of the round. While
    // Leer waits for the rest of a line, the host is not attended.
    if (!consola.EsperarEntrada(0)) continue;
    const std::optional<std::string> l = consola.Leer("");
    // End of input is treated as "s". Normalizar lets " Repetir " or "R" match the plain words
    // below.
    const std::string orden = l ? Normalizar(*l) : "s";
    if (orden == "r" || orden == "repetir") {
      ui.RepetirMesa();
    } else if (orden == "t" || orden == "todas") {
      ui.RepetirMesa(true);
    } else if (orden == "s" || orden == "salir") {
      // When the player declines, the loop simply goes on and the seat is kept.
      if (ui.ConfirmarSalida()) {
        inv.Salir();
        return 0;
      }
    } else if (orden == "?" || orden == "ayuda") {
      consola.Linea("Mientras juegan los demás (cada orden sola en su línea):");
      ui.Texto("  r, repetir   vuelve a mostrar las cartas, la narración y el tanteo");
      ui.Texto("  t, todas     vuelve a mostrar las cartas");
      ui.Texto("  s, salir     deja la mesa (el ordenador juega en su lugar)");
    } else if (!orden.empty()) {
      consola.Linea("Aún no le toca. Escriba ? para ver las órdenes.");
    }
  }
  // texto was filled by Atender along with the ending and may be empty, so the cases that print it
  // have wording for that too. Only a lost connection gives status 1.
  switch (*fin) {
    case Invitado::Fin::Terminada:
      ui.MostrarMesa();
      consola.Linea(texto.empty() ? "La mesa se ha cerrado." : texto, Estilo::Caja);
      return 0;
    case Invitado::Fin::Abandonada:
      return 0;
    case Invitado::Fin::Perdida:
      ui.MostrarMesa();
      consola.Linea(
          "Se ha perdido la conexión con la mesa" + (texto.empty() ? "" : ": " + texto) + ".",
          Estilo::Caja);
      return 1;
  }
  return 0;
}

}  // namespace mus::red
