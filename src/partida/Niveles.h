#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "lances/AsientoFuerte.h"
#include "partida/Form1.h"

namespace mus {

// The level of each computer seat (1..4); the tavern's unless said otherwise. Seat 1 is the
// player at this machine unless `personaEnUno` is false (self-play, the arena).
struct Niveles {
  std::array<Nivel, 5> asiento{Nivel::Taberna, Nivel::Taberna, Nivel::Taberna, Nivel::Taberna,
                               Nivel::Taberna};
  bool personaEnUno = true;
  // How many deals a strong seat imagines and plays out for a decision; 0, its own default.
  int propuestas = 0, muestras = 0;

  // The partner (seat 3) and the opponents (seats 2 and 4) of the player.
  static Niveles DeMesa(Nivel companero, Nivel contrarios);
  static Niveles DeMesa(std::optional<Nivel> companero, std::optional<Nivel> contrarios) {
    return DeMesa(companero.value_or(Nivel::Taberna), contrarios.value_or(Nivel::Taberna));
  }
  // Four computer seats of the tavern's.
  static Niveles SinPersona() {
    Niveles n;
    n.personaEnUno = false;
    return n;
  }
  bool operator==(const Niveles&) const = default;
};

// "taberna" or "fuerte", as the command line names them.
std::optional<Nivel> LeerNivel(const std::string& texto);
const char* NombreNivel(Nivel n);

// Seats the strong level where `niveles` asks for it, each strong seat knowing how every
// other seat plays; the tavern's seats are the table's own (seat 1 too, when it is no
// person). With every level the tavern's and a person in seat 1 nothing changes.
void SentarNiveles(Form1& form, const Niveles& niveles);
// The computer seat `asiento` would get at that table: a strong seat, or a tavern seat over
// the table's generator. `partida` varies the strong seats' thinking from one match to
// another (the arena); it must tell nothing of the deal.
std::unique_ptr<Asiento> NuevoAsiento(Form1& form, const Niveles& niveles, int asiento,
                                      uint64_t partida = 0);

// The strong level's settings for advice to the player of seat 1 at a table of these levels.
AjustesFuerte AjustesConsejo(const Niveles& niveles);

// The player's seat, with the decision it is being asked at hand: while a box waits for the
// player, the strong level's advice for that decision can be had (the terminal's "c" inside
// a question, the window's F2).
class AsientoConsejero final : public Asiento {
 public:
  AsientoConsejero(std::unique_ptr<Asiento> persona, const AjustesFuerte& ajustes)
      : persona_(std::move(persona)), ajustes_(ajustes) {}
  bool Mus(const Vista& v) override;
  Descarte Descartar(const Vista& v) override;
  Jugada Abrir(const Vista& v) override;
  Jugada Responder(const Vista& v) override;
  bool Declarar(const Vista& v) override;
  uint16_t PasarSenas(const Vista& v) override;

  // The advice for the decision asked now; none between decisions.
  std::optional<Consejo> Ahora() const;
  const AjustesFuerte& ajustes() const { return ajustes_; }

 private:
  template <typename F>
  auto Preguntar(const Vista& v, Decision d, F f);

  std::unique_ptr<Asiento> persona_;
  AjustesFuerte ajustes_;
  const Vista* vista_ = nullptr;
  Decision decision_ = Decision::Mus;
};

// The advice for the player (seat 1) between steps: for the decision the next step will ask
// it, if nobody bets before it does; none when that step asks it nothing.
std::optional<Consejo> ConsejoEnEspera(Form1& form);

}  // namespace mus
