#pragma once
#include <cstdint>

#include "comun/Azar.h"

namespace mus {

// A small, fast generator for the computer's own thinking (xoshiro256**, seeded through
// splitmix64): what it draws never touches the table's generator. As a script of the table's
// generator it stands in for it wherever a rule takes `Azar&`.
class Flujo final : public Azar::Guion {
 public:
  explicit Flujo(uint64_t semilla = 0) { Sembrar(semilla); }

  void Sembrar(uint64_t semilla) {
    for (uint64_t& x : s_) x = Mezclar(semilla += 0x9e3779b97f4a7c15ull);
  }
  uint64_t Siguiente() {
    const uint64_t r = Rotar(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotar(s_[3], 45);
    return r;
  }
  // Uniform in [0, 1) with 24 random bits, as the table's draws.
  float Sacar() override { return static_cast<float>(Siguiente() >> 40) / 16777216.0f; }
  double Real() { return static_cast<double>(Siguiente() >> 11) * 0x1.0p-53; }
  // Uniform in 0..n-1 (n > 0).
  int Menor(int n) {
    return static_cast<int>(
        (static_cast<unsigned __int128>(Siguiente()) * static_cast<unsigned>(n)) >> 64);
  }

  // splitmix64's finaliser: a good mix of 64 bits, for seeds and hashes.
  static uint64_t Mezclar(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }

 private:
  static uint64_t Rotar(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  uint64_t s_[4];
};

}  // namespace mus
