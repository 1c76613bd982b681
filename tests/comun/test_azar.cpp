// The generator: the draws of std::mt19937, a block at a time, and its saved state.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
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

// The rules' shuffle, a draw of std::mt19937 at a time.
void BarajarUnaAUna(std::mt19937& g, std::vector<int16_t>& mazo, int n, int veces) {
  const float escala = static_cast<float>(n);
  for (int i = 0; i < veces; ++i) {
    int a = static_cast<int>(escala * Referencia(g)) + 1;
    int b = static_cast<int>(escala * Referencia(g)) + 1;
    std::swap(mazo[a], mazo[b]);
  }
}

std::vector<Azar::Simd> SimdDeEsteProcesador() {
  std::vector<Azar::Simd> todos;
  for (Azar::Simd s : {Azar::Simd::Base, Azar::Simd::Avx2, Azar::Simd::Avx512}) {
    Azar azar;
    azar.LimitarSimd(s);
    if (azar.SimdEnUso() == s) todos.push_back(s);
  }
  return todos;
}

// Every path of the shuffle against the rules' one, for 3,000 seeds: the shuffle starts at
// every point of a block and takes from no draw to 64 blocks of them; the deck is the same
// (a card of its own at every place, place 0 included, which no swap may touch), and the
// generator goes on where std::mt19937 is.
TEST(Azar, BarajarEsLoMismoQueSacarUnaAUna) {
  const int veces[] = {0, 1, 2, 155, 311, 312, 313, 624, 625, 1000, 20000};
  const std::vector<Azar::Simd> simds = SimdDeEsteProcesador();
  ASSERT_EQ(simds.front(), Azar::Simd::Base);
  for (uint32_t semilla = 0; semilla < 3000; ++semilla) {
    int antes = static_cast<int>(semilla % 1249);  // draws taken before the shuffle
    int v = veces[semilla % std::size(veces)];
    std::vector<int16_t> esperado(41);
    for (int k = 0; k <= 40; ++k) esperado[k] = static_cast<int16_t>(100 + 3 * k);
    std::vector<int16_t> inicial = esperado;
    std::mt19937 g(semilla);
    for (int i = 0; i < antes; ++i) g();
    BarajarUnaAUna(g, esperado, 40, v);
    for (Azar::Simd simd : simds) {
      SCOPED_TRACE(testing::Message()
                   << "semilla " << semilla << ", simd " << static_cast<int>(simd) << ", antes "
                   << antes << ", veces " << v);
      Azar azar(semilla);
      azar.Sembrar();
      azar.LimitarSimd(simd);
      for (int i = 0; i < antes; ++i) azar.Sacar();
      std::vector<int16_t> mazo = inicial;
      azar.Barajar(mazo, 40, v);
      ASSERT_EQ(mazo, esperado);
      std::mt19937 sigue = g;
      for (int i = 0; i < 700; ++i)
        ASSERT_EQ(azar.Sacar(), Referencia(sigue)) << "tras, saca " << i;
    }
  }
}

// Fewer places than a deck: the same products with another n, and places past n untouched.
TEST(Azar, BarajarPocosLugares) {
  for (int n : {1, 2, 3, 7, 16, 25, 39, 40}) {
    for (uint32_t semilla : {1u, 2u, 77u}) {
      std::vector<int16_t> esperado(41);
      for (int k = 0; k <= 40; ++k) esperado[k] = static_cast<int16_t>(k);
      std::vector<int16_t> inicial = esperado;
      std::mt19937 g(semilla);
      BarajarUnaAUna(g, esperado, n, 20000);
      for (Azar::Simd simd : SimdDeEsteProcesador()) {
        SCOPED_TRACE(testing::Message() << "n " << n << ", semilla " << semilla << ", simd "
                                        << static_cast<int>(simd));
        Azar azar(semilla);
        azar.Sembrar();
        azar.LimitarSimd(simd);
        std::vector<int16_t> mazo = inicial;
        azar.Barajar(mazo, n, 20000);
        ASSERT_EQ(mazo, esperado);
        std::mt19937 sigue = g;
        for (int i = 0; i < 100; ++i) ASSERT_EQ(azar.Sacar(), Referencia(sigue));
      }
    }
  }
}

#ifdef __GLIBCXX__
// After a shuffle the state is the one std::mt19937 has after the same draws, word for word.
TEST(Azar, TrasBarajarElEstadoEsElDeMt19937) {
  for (int antes : {0, 1, 623, 624, 1000}) {
    Azar azar(31);
    azar.Sembrar();
    std::mt19937 g(31);
    for (int i = 0; i < antes; ++i) {
      azar.Sacar();
      g();
    }
    std::vector<int16_t> mazo(41);
    azar.Barajar(mazo, 40, 20000);
    g.discard(40000);
    // The same state as libstdc++'s text of the std::mt19937 there (which Restaurar reads).
    std::ostringstream texto;
    texto << g;
    Azar igual;
    ASSERT_TRUE(igual.Restaurar(texto.str())) << antes;
    EXPECT_EQ(azar.Estado(), igual.Estado()) << antes;
  }
}
#endif

// The fast shuffle scales a draw's 24 bits m by n / 2^24 in one product, where the rules take
// the draw r = m / 2^24 and then n * r: the same float, for every m and every n of a deck.
TEST(Azar, ElLugarDeUnaPalabraEsElDeSuSacada) {
  for (int n = 1; n <= 40; ++n) {
    const float escala = static_cast<float>(n), directa = escala / 16777216.0f;
    int distintos = 0;
    for (uint32_t m = 0; m < (1u << 24); ++m) {
      float f = static_cast<float>(m);
      distintos += static_cast<int>(escala * (f / 16777216.0f)) != static_cast<int>(f * directa);
    }
    EXPECT_EQ(distintos, 0) << "n " << n;
  }
}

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
