// The generator: the draws of std::mt19937, a block at a time, and its saved state.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "comun/Azar.h"

namespace mus::prueba {
namespace {

float Referencia(std::mt19937& g) { return static_cast<float>(g() >> 8) / 16777216.0f; }

// Fifteen twists of the state and a half, for seeds at both ends of the range and between.
TEST(Azar, SacaLoMismoQueMt19937) {
  for (uint32_t semilla : {0u, 1u, 2u, 5489u, 123456789u, 0xFFFFFFFFu}) {
    Azar azar(semilla);
    azar.Sembrar();
    std::mt19937 g(semilla);
    for (int i = 0; i < 10000; ++i)
      ASSERT_EQ(azar.Sacar(), Referencia(g)) << "semilla " << semilla << ", saca " << i;
  }
}

TEST(Azar, SinSembrarEsLaSemillaPorDefecto) {
  Azar azar;
  std::mt19937 g;
  for (int i = 0; i < 1500; ++i) ASSERT_EQ(azar.Sacar(), Referencia(g)) << i;
}

// Sembrar in the middle of a block starts over: the rest of the old block is dropped.
TEST(Azar, ResembrarEnMitadDeUnBloque) {
  Azar azar(7);
  azar.Sembrar();
  for (int i = 0; i < 1000; ++i) azar.Sacar();  // a block and a part of the next
  azar.Sembrar();
  std::mt19937 g(7);
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(azar.Sacar(), Referencia(g)) << i;
}

// Stretches of draws of every size, across the ends of blocks, are the single draws in order.
TEST(Azar, UnTramoDeSacasEsLaMismaSerie) {
  Azar azar(11);
  azar.Sembrar();
  std::mt19937 g(11);
  std::vector<float> tramo;
  int total = 0;
  for (size_t n : {0, 1, 623, 624, 1000, 5, 1248, 2, 3000}) {
    tramo.assign(n, -1.0f);
    azar.Sacar(tramo);
    for (size_t i = 0; i < n; ++i) ASSERT_EQ(tramo[i], Referencia(g)) << total + i;
    total += static_cast<int>(n);
    ASSERT_EQ(azar.Sacar(), Referencia(g)) << "la suelta tras " << total;
    ++total;
  }
}

class GuionCero final : public Azar::Guion {
 public:
  float Sacar() override { return 0.0f; }
};

// A script takes over every draw; dropping it goes on where the generator was.
TEST(Azar, ElGuionNoGastaElGenerador) {
  Azar azar(3);
  azar.Sembrar();
  std::mt19937 g(3);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(azar.Sacar(), Referencia(g));
  GuionCero guion;
  azar.Usar(&guion);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(azar.Sacar(), 0.0f);
  std::vector<float> tramo(700, -1.0f);
  azar.Sacar(tramo);
  EXPECT_EQ(tramo, std::vector<float>(700, 0.0f));
  azar.Usar(nullptr);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(azar.Sacar(), Referencia(g)) << i;
}

// Saved at the start, in the middle of a block, at its last draw and at its end, put back
// into a fresh generator: the next 2,000 draws are the same.
TEST(Azar, ElEstadoVuelveAlMismoPunto) {
  for (int sacadas : {0, 1, 300, 623, 624, 625, 1500}) {
    Azar azar(42);
    azar.Sembrar();
    for (int i = 0; i < sacadas; ++i) azar.Sacar();
    std::string estado = azar.Estado();
    Azar otro;
    ASSERT_TRUE(otro.Restaurar(estado)) << sacadas;
    EXPECT_EQ(otro.Estado(), estado);
    for (int i = 0; i < 2000; ++i)
      ASSERT_EQ(otro.Sacar(), azar.Sacar()) << "tras " << sacadas << ", saca " << i;
  }
}

// Short: the words in binary, in base64.
TEST(Azar, ElEstadoOcupaPoco) {
  Azar azar(7);
  azar.Sembrar();
  for (int i = 0; i < 300; ++i) azar.Sacar();
  const std::string estado = azar.Estado();
  EXPECT_EQ(estado.size(), 3332u);
  EXPECT_EQ(
      estado.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
      std::string::npos);
}

#ifdef __GLIBCXX__
// The text libstdc++ writes for a std::mt19937 (earlier saves keep the state so) is read back
// at the same point.
TEST(Azar, SeLeeElTextoDeMt19937) {
  std::mt19937 g(99);
  for (int sacadas : {0, 1, 623, 624, 1000}) {
    for (int i = 0; i < sacadas; ++i) g();
    std::ostringstream texto;
    texto << g;
    Azar azar;
    ASSERT_TRUE(azar.Restaurar(texto.str())) << sacadas;
    std::mt19937 copia = g;
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(azar.Sacar(), Referencia(copia)) << i;
  }
}
#endif

TEST(Azar, RechazaUnEstadoMalFormado) {
  Azar base(5);
  base.Sembrar();
  for (int i = 0; i < 10; ++i) base.Sacar();
  const std::string bueno = base.Estado();
  // The same point in decimal text.
  std::string texto;
  {
    Azar copia;
    copia.Restaurar(bueno);
    std::mt19937 g(5);
    for (int i = 0; i < 10; ++i) g();
    std::ostringstream t;
    t << g;
    texto = t.str();
    ASSERT_TRUE(copia.Restaurar(texto));
    ASSERT_EQ(copia.Estado(), bueno);
  }
  std::string ceros;
  for (int i = 0; i < Azar::kPalabras; ++i) ceros += "0 ";
  std::string otra = bueno;
  otra[100] = otra[100] == 'A' ? 'B' : 'A';
  Azar cambiada;
  ASSERT_TRUE(cambiada.Restaurar(otra));
  auto conFinal = [&](const std::string& cola) {
    return bueno.substr(0, bueno.size() - cola.size()) + cola;
  };
  const std::string casos[] = {
      "",
      "1 2 3",
      texto + " 1",                                // one number too many
      texto.substr(0, texto.rfind(' ')),           // the position missing
      texto.substr(0, texto.rfind(' ')) + " 625",  // position past the end
      texto.substr(0, texto.rfind(' ')) + " -1",
      "4294967296" + texto.substr(texto.find(' ')),  // a word past 32 bits
      "x" + texto,
      " " + texto,
      texto + " ",
      texto + "\n",
      texto.substr(0, texto.find(' ')) + "  " + texto.substr(texto.find(' ') + 1),
      ceros + "5",  // no bit set: only zeros would follow
      // The short form: a character short or over, one out of the alphabet, the padding
      // wrong, bits set under the padding, a position past the end.
      bueno.substr(1),
      bueno + "A",
      "*" + bueno.substr(1),
      conFinal("A"),
      conFinal("=="),
      conFinal("QB="),
      conFinal("Jw="),  // a position past 624
      std::string(3331, 'A') + "=",
  };
  for (const std::string& malo : casos) {
    Azar azar(5);
    azar.Sembrar();
    for (int i = 0; i < 10; ++i) azar.Sacar();
    EXPECT_FALSE(azar.Restaurar(malo)) << malo.substr(0, 40);
    EXPECT_EQ(azar.Estado(), bueno) << "el generador cambió";
  }
}

}  // namespace
}  // namespace mus::prueba
