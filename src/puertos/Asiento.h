#pragma once
#include <array>
#include <cstdint>

namespace mus {

struct Vista;

// A turn of the betting: the code (see Codigo: paso or no quiero, envido or quiero, envido
// más, órdago; Callado for an answer that says nothing) and, for envido más, the stones.
struct Jugada {
  int16_t codigo = 0;
  int16_t piedras = 0;
  bool operator==(const Jugada&) const = default;
};

// The cards a seat changes at the discard: the slots (1..4) it throws, in the order they go
// to the discards, and the slots it keeps, in the order it then holds them; the new cards
// fill the slots after those.
struct Descarte {
  std::array<int16_t, 4> tiradas{};
  int16_t nTiradas = 0;
  std::array<int16_t, 4> guardadas{};
  int16_t nGuardadas = 0;
  bool operator==(const Descarte&) const = default;
};

// A seat at the table: everything it decides in a hand goes through here, from a view made
// for it (its own cards and what the whole table sees), never from the table itself. The
// computer's levels, the player at this machine and a player elsewhere are each one kind of
// seat. A seat may stop the step it is asked in (Interrupcion, mesa/Contexto.h), when the
// player leaves or the input ends.
class Asiento {
 public:
  virtual ~Asiento() = default;
  // Mus (true) or the cut (false).
  virtual bool Mus(const Vista& v) = 0;
  // After a mus every seat changes cards.
  virtual Descarte Descartar(const Vista& v) = 0;
  // Nobody has bet lance `v.lance` yet: pass, envido, envido más or órdago.
  virtual Jugada Abrir(const Vista& v) = 0;
  // The other pair's bet `v.Apuesta` stands: no quiero, quiero, envido más, órdago, or (a
  // computer seat) silence. An órdago takes no quiero or quiero only.
  virtual Jugada Responder(const Vista& v) = 0;
  // Whether it holds pares (v.lance 2) or juego (v.lance 3). The table holds every seat to
  // the truth, whatever it says.
  virtual bool Declarar(const Vista& v) = 0;
  // At a table that plays señas, after the mus is cut: the señas it passes its partner, one
  // bit each (mesa/Senas.h). A seña never lies: the table keeps only those the hand allows,
  // so all bits set pass every one it allows (as a seat that passes them truthfully does).
  virtual uint16_t PasarSenas(const Vista& /*v*/) { return kTodasLasSenas; }
  static constexpr uint16_t kTodasLasSenas = 0xFFFF;
};

}  // namespace mus
