#pragma once
// A guest at a table shared over the network: it connects with the invitation, takes a seat,
// and then keeps a copy of its own table as the host sends it (the narration and the cards'
// text from its seat, the score, the names, the rules) and answers the host's questions for its
// seat with a seat of its own program (the terminal's player, a window's). It decides nothing
// else: the host's table is the only table.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "mesa/Mesa.h"
#include "mesa/Modulo.h"
#include "mesa/Reglas.h"
#include "puertos/Asiento.h"
#include "ui/red/Mensajes.h"
#include "ui/red/Red.h"

namespace mus::red {

// What a guest's program does with what the host sends.
class FrenteInvitado {
 public:
  virtual ~FrenteInvitado() = default;
  // The match begins (or the guest is back at it): the copy holds its names and rules.
  virtual void Empieza() = 0;
  // The copy of the table has changed: show what is new.
  virtual void Mesa() = 0;
  // An information box of the table's: shown, not waited for.
  virtual void Caja(const std::string& texto, const std::string& titulo) = 0;
  // A line from the host: who comes and goes, an error in what was sent.
  virtual void Aviso(const std::string& texto) = 0;
  // Who answers the host's questions for the seat.
  virtual Asiento& Jugador() = 0;
};

class Invitado final : public EventosEnlace {
 public:
  enum class Fin { Terminada, Perdida, Abandonada };

  Invitado() = default;
  ~Invitado() override;
  Invitado(const Invitado&) = delete;
  Invitado& operator=(const Invitado&) = delete;

  // Writes every message received, one a line, to `traza` (for who writes another client).
  void FijarTraza(std::ostream* traza) { traza_ = traza; }

  // Connects and greets the host with the table's code; the seats it offers, or the reason it
  // could not (a wrong certificate, a wrong code, no answer) in `error`.
  std::optional<Json> Entrar(FabricaRed& red, const Invitacion& inv, std::string& error);
  // Takes seat `asiento` under `nombre`: nothing when done, else the host's reason.
  std::optional<std::string> Sentarse(int asiento, const std::string& nombre);
  // Plays the seat from the host's messages until the table ends (Terminada, with the host's
  // last words in `texto`), the connection is lost (Perdida) or the player leaves from inside a
  // question (Abandonada).
  Fin Jugar(FrenteInvitado& frente, std::string& texto);
  // The same, one wait at a time, for a program with an event loop of its own (a window):
  // handles what has come, waiting for it until `hasta` (now: not at all); nothing while the
  // table goes on. A question is answered within the call, as Jugador() answers it.
  std::optional<Fin> Atender(FrenteInvitado& frente, std::string& texto,
                             std::chrono::steady_clock::time_point hasta);
  // Called on the network's thread when a message comes or the connection closes (a window
  // posts itself an event there, and calls Atender from it).
  void FijarAlLlegar(std::function<void()> alLlegar);
  // The seats as the host last offered them.
  const Json& Asientos() const { return asientos_; }
  // Whether the connection has closed.
  bool Cerrada();
  // Leaves the table.
  void Salir();

  int asiento() const { return asiento_; }
  // The copy of the table, as the host last sent it.
  const mus::Mesa& mesa() const { return mesa_; }
  const Modulo& modulo() const { return modulo_; }
  Modulo& modulo() { return modulo_; }
  const Reglas& reglas() const { return reglas_; }
  int tiempo() const { return tiempo_; }

  // The view of a "pide" message, on this copy's card table, rules and record.
  std::optional<Vista> VistaDe(const Json& vista);
  // Reads one host message into the copy; false when it does not fit.
  bool Tratar(const Json& j);

  // EventosEnlace, on the network's thread.
  void Conectado() override;
  void Recibido(const std::string& mensaje) override;
  void Cerrado(const std::string& motivo) override;

 private:
  // The next message, or nothing once the connection has closed (`cerrado_` says why) or at
  // `hasta`.
  std::optional<Json> Siguiente(std::chrono::steady_clock::time_point hasta);
  void Enviar(const Json& j);

  std::unique_ptr<Enlace> enlace_;
  std::mutex m_;
  std::condition_variable cv_;
  std::deque<std::string> llegados_;
  bool conectado_ = false;
  std::optional<std::string> cerrado_;
  std::ostream* traza_ = nullptr;
  std::function<void()> alLlegar_;

  int asiento_ = 0;
  mus::Mesa mesa_;
  Modulo modulo_;
  Reglas reglas_;
  std::array<Carta, 41> cartas_{};
  RegistroMano registro_;  // of the question being answered
  int tiempo_ = 0;
  Json asientos_;
};

}  // namespace mus::red
