// The shuffle's draws without a float in between: each word the twister makes becomes a place
// of the deck at once, and the swaps of one block run while the next block is twisted. The
// swaps wait on the deck in memory and the twist on arithmetic, so interleaved they overlap.
// The same code is built for the baseline and for AVX2 and AVX-512, and chosen at run time.
#include <algorithm>
#include <cstring>

#include "comun/Azar.h"

namespace mus {

namespace {

constexpr int kN = Azar::kPalabras;
constexpr int kM = 397;
constexpr uint32_t kMatriz = 0x9908b0dfu;
constexpr uint32_t kAlta = 0x80000000u;
constexpr uint32_t kBaja = 0x7fffffffu;
constexpr int kCambiosPorBloque = kN / 2;
constexpr int kMaxLugares = 40;
// Places 48..63 of the deck of bytes are never dealt: swaps of one of them with itself fill
// the pairs a block does not have (the first block of a shuffle), and wait on no real swap.
constexpr int kHuecos = 48;
constexpr float k2a24 = 16777216.0f;

#define MUS_EN_LINEA [[gnu::always_inline]] inline

template <int W>
struct Carril {
  typedef uint32_t U __attribute__((vector_size(4 * W)));
  typedef int32_t I __attribute__((vector_size(4 * W)));
  typedef float F __attribute__((vector_size(4 * W)));
};

// Unaligned loads and stores. Vectors go by reference: by value, their passing would depend on
// the instructions each caller is built for.
template <class V>
MUS_EN_LINEA void Leer(V& v, const void* p) {
  std::memcpy(&v, p, sizeof v);
}

template <class V>
MUS_EN_LINEA void Escribir(void* p, const V& v) {
  std::memcpy(p, &v, sizeof v);
}

MUS_EN_LINEA uint32_t Mezcla(uint32_t a, uint32_t b, uint32_t c) {
  uint32_t y = (a & kAlta) | (b & kBaja);
  return c ^ (y >> 1) ^ (kMatriz & (0u - (b & 1u)));
}

// The place int(n * r) of the word y, r = (tempered y >> 8) / 2^24, with escala = n / 2^24:
// float(m) * (n / 2^24) rounds the same product n * m / 2^24 as n * (m / 2^24) does, since
// both scalings by 2^-24 are exact.
MUS_EN_LINEA int32_t Lugar(uint32_t y, float escala) {
  y ^= y >> 11;
  y ^= (y << 7) & 0x9d2c5680u;
  y ^= (y << 15) & 0xefc60000u;
  y ^= y >> 18;
  return static_cast<int32_t>(static_cast<float>(y >> 8) * escala);
}

// Twists the W words from i, whose far partners start at j, and writes their places.
template <int W>
MUS_EN_LINEA void Torcer(uint32_t* x, int i, int j, int32_t* lugares, float escala) {
  using U = typename Carril<W>::U;
  using I = typename Carril<W>::I;
  using F = typename Carril<W>::F;
  U a, b, c;
  Leer(a, x + i);
  Leer(b, x + i + 1);
  Leer(c, x + j);
  U y = (a & kAlta) | (b & kBaja);
  U z = c ^ (y >> 1) ^ ((0u - (b & 1u)) & kMatriz);
  Escribir(x + i, z);
  z ^= z >> 11;
  z ^= (z << 7) & 0x9d2c5680u;
  z ^= (z << 15) & 0xefc60000u;
  z ^= z >> 18;
  F r = __builtin_convertvector((I)(z >> 8), F) * escala;
  I lugar = __builtin_convertvector(r, I);
  Escribir(lugares + i, lugar);
}

// One swap of the deck of bytes, its two places side by side.
MUS_EN_LINEA void Cambiar(uint8_t* d, const int32_t* par) {
  uint64_t w;
  std::memcpy(&w, par, sizeof w);
  uint32_t a = static_cast<uint32_t>(w), b = static_cast<uint32_t>(w >> 32);
  uint8_t t = d[a];
  d[a] = d[b];
  d[b] = t;
}

template <int K>
MUS_EN_LINEA void Cambios(uint8_t* d, const int32_t* pares) {
#pragma GCC unroll 16
  for (int q = 0; q < K; ++q) Cambiar(d, pares + 2 * q);
}

// Twists the whole state, writing the places of its 624 new words, and makes the 312 swaps of
// `pares` on the way, W / 2 of them after every W words.
template <int W>
MUS_EN_LINEA void Bloque(uint32_t* x, int32_t* lugares, float escala, uint8_t* d,
                         const int32_t* pares) {
  int i = 0, hechos = 0;
  for (; i + 2 * W <= kN - kM; i += 2 * W, hechos += W) {
    Torcer<W>(x, i, i + kM, lugares, escala);
    Torcer<W>(x, i + W, i + W + kM, lugares, escala);
    Cambios<W>(d, pares + 2 * hechos);
  }
  for (; i + W <= kN - kM; i += W, hechos += W / 2) {
    Torcer<W>(x, i, i + kM, lugares, escala);
    Cambios<W / 2>(d, pares + 2 * hechos);
  }
  for (; i + 4 <= kN - kM; i += 4, hechos += 2) {
    Torcer<4>(x, i, i + kM, lugares, escala);
    Cambios<2>(d, pares + 2 * hechos);
  }
  for (; i < kN - kM; ++i) {
    x[i] = Mezcla(x[i], x[i + 1], x[i + kM]);
    lugares[i] = Lugar(x[i], escala);
  }
  // From here the far partner is a word of this twist.
  for (; i + 2 * W <= kN - 1; i += 2 * W, hechos += W) {
    Torcer<W>(x, i, i + kM - kN, lugares, escala);
    Torcer<W>(x, i + W, i + W + kM - kN, lugares, escala);
    Cambios<W>(d, pares + 2 * hechos);
  }
  for (; i + W <= kN - 1; i += W, hechos += W / 2) {
    Torcer<W>(x, i, i + kM - kN, lugares, escala);
    Cambios<W / 2>(d, pares + 2 * hechos);
  }
  for (; i + 4 <= kN - 1; i += 4, hechos += 2) {
    Torcer<4>(x, i, i + kM - kN, lugares, escala);
    Cambios<2>(d, pares + 2 * hechos);
  }
  for (; i < kN - 1; ++i) {
    x[i] = Mezcla(x[i], x[i + 1], x[i + kM - kN]);
    lugares[i] = Lugar(x[i], escala);
  }
  x[kN - 1] = Mezcla(x[kN - 1], x[0], x[kM - 1]);
  lugares[kN - 1] = Lugar(x[kN - 1], escala);
  for (; hechos < kCambiosPorBloque; ++hechos) Cambiar(d, pares + 2 * hechos);
}

// The places int(n * r) of k draws already made.
template <int W>
MUS_EN_LINEA void LugaresDe(const float* r, int k, float n, int32_t* lugares) {
  using I = typename Carril<W>::I;
  using F = typename Carril<W>::F;
  int i = 0;
  for (; i + W <= k; i += W) {
    F v;
    Leer(v, r + i);
    I lugar = __builtin_convertvector(v * n, I);
    Escribir(lugares + i, lugar);
  }
  for (; i < k; ++i) lugares[i] = static_cast<int32_t>(n * r[i]);
}

struct Tramo {
  int pos;       // the generator's next word
  bool torcido;  // whether the state was twisted (its draws then are to be made again)
};

template <int W>
MUS_EN_LINEA Tramo BarajarCon(uint32_t* x, int pos, const float* sacadas, int16_t* mazo, int n,
                              int veces) {
  alignas(64) int32_t lugares[2][kN + 2];
  // The deck as places: d[k] is the place whose card ends at place k.
  alignas(64) uint8_t d[64];
  for (int k = 0; k < 64; ++k) d[k] = static_cast<uint8_t>(k);
  const float escala = static_cast<float>(n) / k2a24;
  int64_t faltan = 2 * static_cast<int64_t>(veces);
  int32_t* antes = lugares[0];
  int32_t* ahora = lugares[1];
  // First the draws left in the block in course.
  int hay = static_cast<int>(std::min<int64_t>(faltan, kN - pos));
  LugaresDe<W>(sacadas + pos, hay, static_cast<float>(n), antes);
  pos += hay;
  faltan -= hay;
  bool torcido = false;
  while (faltan > 0) {
    int suelta = hay & 1;  // a draw whose pair is the first one of the next block
    if (suelta) ahora[0] = antes[hay - 1];
    for (int p = hay / 2; p < kCambiosPorBloque; ++p)
      antes[2 * p] = antes[2 * p + 1] = kHuecos + (p & 15);
    Bloque<W>(x, ahora + suelta, escala, d, antes);
    int usadas = static_cast<int>(std::min<int64_t>(faltan, kN));
    faltan -= usadas;
    hay = suelta + usadas;
    pos = usadas;
    torcido = true;
    std::swap(antes, ahora);
  }
  for (int p = 0; p < hay / 2; ++p) Cambiar(d, antes + 2 * p);
  int16_t viejo[kMaxLugares];
  for (int k = 0; k < n; ++k) viejo[k] = mazo[1 + k];
  for (int k = 0; k < n; ++k) mazo[1 + k] = viejo[d[k]];
  return {pos, torcido};
}

using Barajador = Tramo (*)(uint32_t*, int, const float*, int16_t*, int, int);

Tramo BarajarBase(uint32_t* x, int pos, const float* sacadas, int16_t* mazo, int n, int veces) {
  return BarajarCon<4>(x, pos, sacadas, mazo, n, veces);
}

#if defined(__x86_64__) || defined(__i386__)
#define MUS_X86 1

[[gnu::target("avx2")]] Tramo BarajarAvx2(uint32_t* x, int pos, const float* sacadas, int16_t* mazo,
                                          int n, int veces) {
  return BarajarCon<8>(x, pos, sacadas, mazo, n, veces);
}

// Eight lanes, as with AVX2, but AVX-512's three-input logic does two steps of the twist or of
// the tempering in one instruction. Sixteen lanes gain nothing where the swaps set the pace.
[[gnu::target("avx512f,avx512vl")]] Tramo BarajarAvx512(uint32_t* x, int pos, const float* sacadas,
                                                        int16_t* mazo, int n, int veces) {
  return BarajarCon<8>(x, pos, sacadas, mazo, n, veces);
}
#endif

}  // namespace

Azar::Simd Azar::SimdDelProcesador() {
#ifdef MUS_X86
  static const Simd mejor = [] {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl"))
      return Simd::Avx512;
    if (__builtin_cpu_supports("avx2")) return Simd::Avx2;
    return Simd::Base;
  }();
  return mejor;
#else
  return Simd::Base;
#endif
}

void Azar::LimitarSimd(Simd simd) { simd_ = std::min(simd, SimdDelProcesador()); }

void Azar::Barajar(std::span<int16_t> mazo, int n, int veces) {
  if (veces <= 0) return;
  if (guion_ || n < 1 || n > kMaxLugares || static_cast<size_t>(n) >= mazo.size()) {
    // A draw at a time, as the rules say it: float products.
    const float escala = static_cast<float>(n);
    for (int i = 0; i < veces; ++i) {
      int a = static_cast<int>(escala * Sacar()) + 1;
      int b = static_cast<int>(escala * Sacar()) + 1;
      std::swap(mazo[a], mazo[b]);
    }
    return;
  }
  Barajador barajar = BarajarBase;
#ifdef MUS_X86
  if (simd_ == Simd::Avx512)
    barajar = BarajarAvx512;
  else if (simd_ == Simd::Avx2)
    barajar = BarajarAvx2;
#endif
  Tramo t = barajar(x_.data(), pos_, sacadas_.data(), mazo.data(), n, veces);
  pos_ = t.pos;
  if (t.torcido && pos_ < kN) Convertir();  // the draws of the new block in course
}

}  // namespace mus
