#include "characters/Voces.h"

#include <array>

namespace mus {

namespace {
// Voices of men and women that read Spanish clearly at any pitch of the range below.
constexpr std::array<const char*, 12> kVariantes = {"m1", "m2", "m3", "m4", "m5", "m6",
                                                    "m7", "f1", "f2", "f3", "f4", "f5"};
constexpr int kTonoMinimo = 30, kTonos = 41;              // pitch 30 to 70
constexpr int kVelocidadMinima = 150, kVelocidades = 41;  // 150 to 190 words a minute

// FNV-1a's last steps barely reach its low bits; this spreads every input bit over all of them.
uint32_t Mezclar(uint32_t h) {
  h ^= h >> 16;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  h *= 0xc2b2ae35u;
  h ^= h >> 16;
  return h;
}
}  // namespace

uint32_t Fnv1a(std::string_view bytes, uint32_t base) {
  uint32_t h = base;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

VozPersonaje VozDe(const Jugador& jugador) {
  const auto o = static_cast<uint16_t>(jugador.Ordaguero);
  const char ordaguero[2] = {static_cast<char>(o & 0xff), static_cast<char>(o >> 8)};
  // A zero byte between the two, so that no name runs into the number.
  const uint32_t h = Mezclar(Fnv1a(std::string_view(ordaguero, 2),
                                   Fnv1a(std::string_view("\0", 1), Fnv1a(jugador.Nombre))));
  VozPersonaje v;
  v.variante = kVariantes[h % kVariantes.size()];
  v.tono = kTonoMinimo + static_cast<int>((h >> 8) % kTonos);
  v.velocidad = kVelocidadMinima + static_cast<int>((h >> 16) % kVelocidades);
  return v;
}

}  // namespace mus
