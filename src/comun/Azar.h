#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace mus {

// (hour + 1) x (minute + 1) x (second + 1) of the local time.
uint32_t SemillaHora();

// The one source of uniform draws in [0, 1): the Mersenne Twister of std::mt19937, 24 random
// bits a draw, `float(g() >> 8) / 16777216.0f`. Seeded at the start dialog's load and at the
// table's load. Tests replace it with a script of draws.
//
// The sequence is bit for bit the one of std::mt19937, but the whole state is twisted at
// once and its 624 words tempered and turned into draws in one tight loop; a draw is then a
// read from that buffer.
class Azar {
 public:
  struct Guion {
    virtual ~Guion() = default;
    virtual float Sacar() = 0;
  };

  static constexpr int kPalabras = 624;  // words of the twister's state

  explicit Azar(std::optional<uint32_t> semilla = std::nullopt) : semilla_(semilla) {
    Sembrar(5489u);  // std::mt19937's default seed
  }

  float Sacar() {
    if (guion_) [[unlikely]]
      return guion_->Sacar();
    if (pos_ == kPalabras) [[unlikely]]
      Recargar();
    return sacadas_[pos_++];
  }
  // The next destino.size() draws, in order: the same as as many calls of Sacar(), with no
  // test per draw.
  void Sacar(std::span<float> destino);
  // `veces` swaps of two of the places 1..n of `mazo` (1 <= n <= 40, n < mazo.size()), each of
  // two draws r1 and r2 in turn: the places int(n * r1) + 1 and int(n * r2) + 1, float products.
  // The same draws and the same deck as that many pairs of Sacar(), a script included; without
  // one, the draws go from the twister's words straight to places, with no float in between,
  // and the swaps of a block run while the next block is twisted.
  void Barajar(std::span<int16_t> mazo, int n, int veces);

  // The vector instructions a shuffle uses: by default the widest the processor has. Every
  // choice deals the same decks; the tests and the bench compare them by limiting a generator
  // to a narrower one.
  enum class Simd : uint8_t {
    Base,    // the architecture's baseline: SSE2 on x86-64
    Avx2,    // 8 lanes
    Avx512,  // 8 lanes with AVX-512VL's three-input logic
  };
  static Simd SimdDelProcesador();
  // The narrower of `simd` and the processor's best.
  void LimitarSimd(Simd simd);
  Simd SimdEnUso() const { return simd_; }

  // Seeds as a load does: the fixed seed when one was given, else the time of day.
  void Sembrar() { Sembrar(semilla_ ? *semilla_ : SemillaHora()); }
  void Usar(Guion* guion) { guion_ = guion; }

  // The generator's exact state as text, short: the 624 state words (little-endian, 4 bytes
  // each) and the position (0..624) of the next one (2 bytes), 2,498 bytes in base64 with its
  // padding, 3,332 characters.
  std::string Estado() const;
  // Puts back a state written by Estado(), or one in the text form that libstdc++ gives a
  // std::mt19937 (the 624 words and the position in decimal, separated by single spaces), as
  // earlier saves hold it. Refuses (false, the generator untouched) anything else: a wrong
  // length or count, a character out of place, a word past 32 bits, a position past 624, or a
  // state with no bit set, from which the twister only gives zeros.
  bool Restaurar(std::string_view estado);

 private:
  void Sembrar(uint32_t semilla);
  void Recargar();  // twists the whole state and fills the draws
  void Convertir();

  std::optional<uint32_t> semilla_;
  std::array<uint32_t, kPalabras> x_;
  std::array<float, kPalabras> sacadas_;
  int pos_ = kPalabras;
  Guion* guion_ = nullptr;
  Simd simd_ = SimdDelProcesador();
};

}  // namespace mus
