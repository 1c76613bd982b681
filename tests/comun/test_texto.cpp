// The conversions when the system has no converter for the code page.
#include <gtest/gtest.h>

#include <string>

#include "comun/Texto.h"

namespace mus {
namespace {

// Runs SinConversor over a table of inputs and checks the text and the count of losses. From UTF-8
// a whole sequence is one loss, so the two bytes of "ñ" give one "?"; from the code page each byte
// above ASCII is one.
TEST(SinConversor, GuardaElAsciiYCuentaCadaCaracterPerdido) {
  struct Caso {
    const char* nombre;
    std::string entrada;
    bool desdeUtf8;
    std::string sustituto, salida;
    int invalidos;
  } casos[] = {
      {"ascii intacto", "Jugador 1>", false, "\xEF\xBF\xBD", "Jugador 1>", 0},
      {"bytes de Windows-1252", "Ni\xF1o \xC1ngel", false, "\xEF\xBF\xBD",
       "Ni\xEF\xBF\xBDo \xEF\xBF\xBDngel", 2},
      {"un caracter UTF-8 de dos bytes es uno", "Ni\xC3\xB1o", true, "?", "Ni?o", 1},
      {"de tres y de cuatro bytes", "\xE2\x82\xAC y \xF0\x9F\x82\xA1", true, "?", "? y ?", 2},
      {"un byte de continuacion suelto",
       "a\x80"
       "b",
       true, "?", "a?b", 1},
  };
  for (const Caso& c : casos) {
    // Starts at 0 in each case, so no count carries over from the one before.
    int invalidos = 0;
    EXPECT_EQ(SinConversor(c.entrada, c.desdeUtf8, c.sustituto, &invalidos), c.salida) << c.nombre;
    EXPECT_EQ(invalidos, c.invalidos) << c.nombre;
  }
}

}  // namespace
}  // namespace mus
