#pragma once
#include <cstdint>
#include <string>

namespace mus {

// Counters are 16-bit; sums stop at the ends of that range instead of wrapping.
int16_t Sat16(long long v);
inline void Sumar16(int16_t& campo, long long v) {
  campo = Sat16(static_cast<long long>(campo) + v);
}

// Reads the number a typed answer or a settings line starts with: blanks, tabs and line
// feeds anywhere are dropped, then the longest leading number (sign, digits, point,
// exponent, or "&H"/"&O" digits) is taken; no number reads 0. The value is rounded half
// to even and saturated to 16 bits.
int16_t LeerNumero(const std::string& texto);

// The same reading without rounding, for callers that need the raw value.
double ValorNumero(const std::string& texto);

}  // namespace mus
