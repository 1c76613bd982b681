#pragma once
#include <cstdint>

namespace mus {

// Where each seat sits in the stereo field, for the card sounds and the voices alike: balance
// and volume in the player's units (hundredths of a decibel). Index 0 is unused.
struct Lugar {
  int16_t balance, volumen;
};
inline constexpr Lugar kLugares[5] = {{0, 0}, {0, -320}, {300, -500}, {0, -700}, {-300, -500}};

}  // namespace mus
