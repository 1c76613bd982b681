/*
 * Turns typed text into numbers and keeps results within 16 bits. ValorNumero strips the blanks,
 * then reads either an "&H" or "&O" number through LeerBase, or a decimal prefix that it checks
 * piece by piece and hands to strtod. LeerNumero rounds and clamps that value. Text without a
 * number gives 0, so a caller cannot tell it from a typed zero.
 */
#include "comun/Numero.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace mus {

int16_t Sat16(long long v) {
  if (v > 32767) return 32767;
  if (v < -32768) return -32768;
  return static_cast<int16_t>(v);
}

namespace {

bool EsDigito(char c) { return c >= '0' && c <= '9'; }

// The answer with blanks, tabs and line feeds removed.
std::string SinBlancos(const std::string& t) {
  std::string s;
  s.reserve(t.size());
  for (char c : t)
    if (c != ' ' && c != '\t' && c != '\n') s += c;
  return s;
}

// Stops at the first character that is not a digit of the base, so "&O18" reads 1. Summing in a
// double keeps long runs of digits from wrapping.
double LeerBase(const std::string& s, size_t i, int base) {
  double v = 0;
  for (; i < s.size(); ++i) {
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
    int d;
    if (EsDigito(c))
      d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else
      break;
    if (d >= base) break;
    v = v * base + d;
  }
  return v;
}

}  // namespace

double ValorNumero(const std::string& texto) {
  const std::string s = SinBlancos(texto);
  if (s.size() >= 2 && s[0] == '&') {
    char k = static_cast<char>(std::toupper(static_cast<unsigned char>(s[1])));
    if (k == 'H') return LeerBase(s, 2, 16);
    if (k == 'O') return LeerBase(s, 2, 8);
    return 0;
  }
  size_t i = 0;
  std::string num;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) num += s[i++];
  bool digitos = false;
  while (i < s.size() && EsDigito(s[i])) {
    num += s[i++];
    digitos = true;
  }
  if (i < s.size() && s[i] == '.') {
    num += s[i++];
    while (i < s.size() && EsDigito(s[i])) {
      num += s[i++];
      digitos = true;
    }
  }
  if (!digitos) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    std::string exp = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp += s[j++];
    bool hay = false;
    while (j < s.size() && EsDigito(s[j])) {
      exp += s[j++];
      hay = true;
    }
    if (hay) num += exp;  // "1e" reads 1
  }
  double v = std::strtod(num.c_str(), nullptr);
  if (std::isnan(v)) return 0;
  return v;
}

int16_t LeerNumero(const std::string& texto) {
  double v = ValorNumero(texto);
  // The limits are tested before the cast, because converting a double outside the range of
  // int16_t is undefined. This also catches the infinity that "1e999" gives.
  if (v >= 32767.0) return 32767;
  if (v <= -32768.0) return -32768;
  return static_cast<int16_t>(std::nearbyint(v));
}

}  // namespace mus
