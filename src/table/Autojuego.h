#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

namespace mus {

// Plays `manos` hands with every seat deciding by the computer's rules, no window and no
// box, checking the table's invariants after every step. Prints one summary line; returns
// the exit status (1 when an invariant broke).
int Autojuego(long long manos, uint32_t semilla, const std::string& carpeta, std::ostream& out,
              std::ostream& err);

// What is wrong with the table between steps; empty when all holds.
class Form1;
std::string InvarianteRoto(const Form1& f);

}  // namespace mus
