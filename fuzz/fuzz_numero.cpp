// Fuzz target: the reader of a typed amount and of a settings line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Comprobar.h"
#include "comun/Numero.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
  const std::string texto(reinterpret_cast<const char*>(datos), n);
  const int16_t v = mus::LeerNumero(texto);
  const double d = mus::ValorNumero(texto);
  COMPROBAR(!std::isnan(d));

  // The value is the raw reading rounded, or the end of the 16-bit range it passed.
  if (d >= 32767)
    COMPROBAR(v == 32767);
  else if (d <= -32768)
    COMPROBAR(v == -32768);
  else
    COMPROBAR(std::fabs(v - d) <= 0.5);

  // Blanks, tabs and line feeds count nowhere.
  std::string sin;
  for (char c : texto)
    if (c != ' ' && c != '\t' && c != '\n') sin += c;
  COMPROBAR(mus::LeerNumero(sin) == v);

  // A plain run of up to four digits reads as itself.
  bool digitos = !sin.empty() && sin.size() <= 4;
  for (char c : sin) digitos = digitos && c >= '0' && c <= '9';
  if (digitos) COMPROBAR(v == std::stoi(sin));
  return 0;
}
