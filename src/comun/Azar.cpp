/*
 * Runs a Mersenne Twister a block at a time and hands out its results as floats. Sembrar fills the
 * state words and marks the block as used up; the next draw makes Recargar twist the words and
 * Convertir turn them into draws. While pos_ is below kN, sacadas_ must correspond to x_, with
 * pos_ as the next draw to give. Estado therefore stores only the words and the position, and
 * Restaurar computes the draws again.
 */
#include "comun/Azar.h"

#include <algorithm>
#include <charconv>
#include <ctime>

namespace mus {

namespace {

constexpr int kN = Azar::kPalabras;
constexpr int kM = 397;
constexpr uint32_t kMatriz = 0x9908b0dfu;
constexpr uint32_t kAlta = 0x80000000u;
constexpr uint32_t kBaja = 0x7fffffffu;

// Joins the top bit of `a` to the low 31 bits of `b`. The subtraction gives all ones when y is odd
// and zero when it is even, so kMatriz is applied without a branch.
inline uint32_t Mezcla(uint32_t a, uint32_t b, uint32_t c) {
  uint32_t y = (a & kAlta) | (b & kBaja);
  return c ^ (y >> 1) ^ (kMatriz & (0u - (y & 1u)));
}

}  // namespace

uint32_t SemillaHora() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // Adding 1 to each factor keeps the product from being zero: 00:00:00 gives 1 and 23:59:59 gives
  // 86400. Different times can share a seed, as 12:05:10 and 12:10:05 do.
  return static_cast<uint32_t>((tm.tm_sec + 1) * (tm.tm_min + 1) * (tm.tm_hour + 1));
}

void Azar::Sembrar(uint32_t semilla) {
  x_[0] = semilla;
  for (int i = 1; i < kN; ++i)
    x_[i] = 1812433253u * (x_[i - 1] ^ (x_[i - 1] >> 30)) + static_cast<uint32_t>(i);
  pos_ = kN;  // the first draw twists, as std::mt19937 does
}

void Azar::Recargar() {
  uint32_t* x = x_.data();
  // The twist is done in place, so the order matters: the first 227 words use words ahead that are
  // still old, the next 396 use words this pass has already renewed, and the last wraps round to
  // the new x[0]. Three parts spare a modulo on each index.
  for (int i = 0; i < kN - kM; ++i) x[i] = Mezcla(x[i], x[i + 1], x[i + kM]);
  for (int i = kN - kM; i < kN - 1; ++i) x[i] = Mezcla(x[i], x[i + 1], x[i + kM - kN]);
  x[kN - 1] = Mezcla(x[kN - 1], x[0], x[kM - 1]);
  Convertir();
  pos_ = 0;
}

void Azar::Convertir() {
  const uint32_t* x = x_.data();
  float* r = sacadas_.data();
  for (int i = 0; i < kN; ++i) {
    uint32_t y = x[i];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    // The 24 bits left by the shift fit a float exactly, so nothing is rounded up to 1: the
    // largest draw is 16777215/16777216.
    r[i] = static_cast<float>(y >> 8) / 16777216.0f;
  }
}

void Azar::Sacar(std::span<float> destino) {
  // With a script in use the twister does not advance, so its sequence goes on later from the same
  // place.
  if (guion_) {
    for (float& r : destino) r = guion_->Sacar();
    return;
  }
  float* d = destino.data();
  size_t faltan = destino.size();
  while (faltan > 0) {
    if (pos_ == kN) Recargar();
    // Takes what is left of the block at most. With pos_ at 620 and 10 draws wanted, it copies 4,
    // twists, copies 6 and leaves pos_ at 6.
    size_t n = std::min(faltan, static_cast<size_t>(kN - pos_));
    std::copy_n(sacadas_.data() + pos_, n, d);
    pos_ += static_cast<int>(n);
    d += n;
    faltan -= n;
  }
}

std::string Azar::Estado() const {
  static constexpr char kCifras[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::array<uint8_t, kN * 4 + 2> bytes;
  for (int i = 0; i < kN; ++i)
    for (int k = 0; k < 4; ++k) bytes[4 * i + k] = static_cast<uint8_t>(x_[i] >> (8 * k));
  bytes[kN * 4] = static_cast<uint8_t>(pos_);
  bytes[kN * 4 + 1] = static_cast<uint8_t>(pos_ >> 8);
  std::string s;
  s.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // 2498 bytes are 832 groups of three and one of two, so the text ends in a single "=".
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t v = static_cast<uint32_t>(bytes[i]) << 16;
    if (n > 1) v |= static_cast<uint32_t>(bytes[i + 1]) << 8;
    if (n > 2) v |= bytes[i + 2];
    s += kCifras[v >> 18];
    s += kCifras[(v >> 12) & 63];
    s += n > 1 ? kCifras[(v >> 6) & 63] : '=';
    s += n > 2 ? kCifras[v & 63] : '=';
  }
  return s;
}

bool Azar::Restaurar(std::string_view estado) {
  // The text is read into locals and reaches the members only after the last test, so a refusal
  // halfway changes nothing.
  std::array<uint32_t, kN> x{};
  uint32_t pos = 0;
  // A space tells the two forms apart: base64 has none, and the decimal form needs them between
  // its numbers.
  if (estado.find(' ') == std::string_view::npos) {
    // Base64 of the words and the position, as Estado() writes it.
    constexpr size_t kBytes = kN * 4 + 2;
    if (estado.size() != (kBytes + 2) / 3 * 4) return false;
    auto valor = [](char c) -> int {
      if (c >= 'A' && c <= 'Z') return c - 'A';
      if (c >= 'a' && c <= 'z') return c - 'a' + 26;
      if (c >= '0' && c <= '9') return c - '0' + 52;
      if (c == '+') return 62;
      if (c == '/') return 63;
      return -1;
    };
    std::array<uint8_t, kBytes> bytes{};
    size_t n = 0;
    for (size_t i = 0; i < estado.size(); i += 4) {
      uint32_t v = 0;
      for (size_t k = 0; k < 4; ++k) {
        const char c = estado[i + k];
        // Padding only where the bytes end: one "=" after the last two.
        const bool relleno = i + 4 == estado.size() && k == 3 && kBytes % 3 == 2;
        // An "=" anywhere but in that last place goes through `valor`, gets -1 and is refused.
        const int d = relleno ? (c == '=' ? 0 : -1) : valor(c);
        if (d < 0) return false;
        v = (v << 6) | static_cast<uint32_t>(d);
      }
      for (int k = 2; k >= 0 && n < kBytes; --k) bytes[n++] = static_cast<uint8_t>(v >> (8 * k));
      // The bits the padding stands for are zero, so that one state has one text.
      if (i + 4 == estado.size() && (v & 0xFF) != 0) return false;
    }
    for (int i = 0; i < kN; ++i)
      for (int k = 0; k < 4; ++k) x[i] |= static_cast<uint32_t>(bytes[4 * i + k]) << (8 * k);
    pos = bytes[kN * 4] | static_cast<uint32_t>(bytes[kN * 4 + 1]) << 8;
    if (pos > static_cast<uint32_t>(kN)) return false;
  } else {
    const char* p = estado.data();
    const char* fin = p + estado.size();
    // One number, then (but after the last) exactly one space.
    auto leer = [&](uint32_t& valor, bool ultimo) {
      if (p == fin || *p < '0' || *p > '9') return false;
      // from_chars reports a number too large for 32 bits as an error, so it is refused instead of
      // wrapping.
      auto [q, ec] = std::from_chars(p, fin, valor);
      if (ec != std::errc()) return false;
      p = q;
      if (ultimo) return p == fin;
      if (p == fin || *p != ' ') return false;
      ++p;
      return true;
    };
    for (int i = 0; i < kN; ++i)
      if (!leer(x[i], false)) return false;
    if (!leer(pos, true) || pos > static_cast<uint32_t>(kN)) return false;
  }
  // Only the top bit of the first word takes part in the twist.
  bool alguno = (x[0] & kAlta) != 0;
  for (int i = 1; i < kN && !alguno; ++i) alguno = x[i] != 0;
  if (!alguno) return false;
  x_ = x;
  pos_ = static_cast<int>(pos);
  // Without this the buffer would still hold the previous state's draws. At pos_ == kN it is not
  // needed, since the next draw twists and converts first.
  if (pos_ < kN) Convertir();  // the draws of the block in course
  return true;
}

}  // namespace mus
