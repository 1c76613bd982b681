#pragma once
#include <array>
#include <cstdint>

namespace mus {

// What a table tells of a hand as it is played, for self-play's statistics. Lances count
// from 0 (grande) to 4 (punto), pairs from 0. Every call does nothing unless overridden, and
// none may change the table: the game plays the same with or without an observer.
class Observador {
 public:
  virtual ~Observador() = default;
  // The seats start speaking in the betting of a lance.
  virtual void LanceAbierto(int /*lance*/) {}
  // Every seat passed.
  virtual void LanceEnPaso(int /*lance*/) {}
  // The first bet of the lance is on the table; it ends refused, accepted or as an
  // accepted órdago.
  virtual void Envidado(int /*lance*/) {}
  virtual void NoQuerido(int /*lance*/) {}
  virtual void Querido(int /*lance*/) {}
  // An accepted órdago, won by the pair, ends the hand.
  virtual void OrdagoGanado(int /*lance*/, int /*pareja*/) {}
  // The lance gave the pair stones: a refused bet at once, or the count.
  virtual void Piedras(int /*lance*/, int /*pareja*/, int /*piedras*/) {}
  // A game closed (by the count or by an órdago) with these stones, now wiped.
  virtual void PiedrasBorradas(const std::array<int16_t, 2>& /*piedras*/) {}
};

}  // namespace mus
