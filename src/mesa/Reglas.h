#pragma once
#include <array>
#include <cstdint>
#include <optional>

namespace mus {

// The rules of one match: its format and what each card is worth when the hands are
// judged. Set before the table loads (the defaults, then mus.ini), constant while the match
// lasts, and kept with a saved match.
struct Reglas {
  // Every number of the format (stones a game, games a cow, cows a match) is within these.
  static constexpr int16_t kMinimo = 1, kMaximo = 999;
  static bool EnRango(long long v) { return v >= kMinimo && v <= kMaximo; }

  int16_t PiedrasJuego = 35;
  int16_t JuegosVaca = 3;
  int16_t VacasPartida = 3;

  // By rank, from the As (0) to the Rey (9): the order of grande and chica, the value pairs
  // match by, and the value counted for juego and punto. Eight kings: the Tres counts as a
  // Rey and the Dos as an As.
  static constexpr int16_t kValorMinimo = 1, kValorMaximo = 10;
  std::array<int16_t, 10> ValorGrande{1, 1, 10, 4, 5, 6, 7, 8, 9, 10};
  std::array<int16_t, 10> ValorPares{1, 1, 10, 4, 5, 6, 7, 8, 9, 10};
  std::array<int16_t, 10> ValorJuego{1, 1, 10, 4, 5, 6, 7, 10, 10, 10};

  // The format's three numbers as mus.ini gives them: each one that is there replaces its
  // default.
  static Reglas ConFormato(const std::array<std::optional<int>, 3>& formato);

  bool operator==(const Reglas&) const = default;
};

}  // namespace mus
