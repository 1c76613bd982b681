#pragma once
#include <cstdint>
#include <optional>
#include <random>

namespace mus {

// (hour + 1) x (minute + 1) x (second + 1) of the local time.
uint32_t SemillaHora();

// The one source of uniform draws in [0, 1): std::mt19937, 24 random bits a draw. Seeded at
// the start dialog's load and at the table's load. Tests replace it with a script of draws.
class Azar {
 public:
  struct Guion {
    virtual ~Guion() = default;
    virtual float Sacar() = 0;
  };

  explicit Azar(std::optional<uint32_t> semilla = std::nullopt) : semilla_(semilla) {}

  float Sacar() {
    if (guion_) [[unlikely]]
      return guion_->Sacar();
    return static_cast<float>(g_() >> 8) / 16777216.0f;
  }
  // Seeds as a load does: the fixed seed when one was given, else the time of day.
  void Sembrar() { g_.seed(semilla_ ? *semilla_ : SemillaHora()); }
  void Usar(Guion* guion) { guion_ = guion; }

 private:
  std::optional<uint32_t> semilla_;
  std::mt19937 g_;
  Guion* guion_ = nullptr;
};

}  // namespace mus
