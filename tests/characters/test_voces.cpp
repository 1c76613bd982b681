// Each character's voice, derived from its name and its Ordaguero.
#include <gtest/gtest.h>

#include <set>

#include "characters/Voces.h"

namespace mus {
namespace {

TEST(Fnv1a, ValoresConocidos) {
  EXPECT_EQ(Fnv1a(""), 0x811c9dc5u);
  EXPECT_EQ(Fnv1a("a"), 0xe40c292cu);
  EXPECT_EQ(Fnv1a("foobar"), 0xbf9cf968u);
  EXPECT_EQ(Fnv1a("bar", Fnv1a("foo")), Fnv1a("foobar"));  // chained
}

// A character sounds the same in every run and on every machine: these values are pinned, and
// the history plays no part.
TEST(VozDe, EsLaMismaEnCadaEjecucion) {
  EXPECT_EQ(VozDe({"Doña Remedios", 15, ""}), (VozPersonaje{"m1", 69, 180}));
  EXPECT_EQ(VozDe({"Baltasar el arriero", 60, "Arriero"}), (VozPersonaje{"f5", 54, 175}));
  EXPECT_EQ(VozDe({"Abuela Casilda", 50, ""}), (VozPersonaje{"m2", 41, 188}));
}

TEST(VozDe, ElNombreYElOrdagueroCuentan) {
  const Jugador base{"Ramiro el herrero", 80, ""};
  for (const Jugador& otro :
       {Jugador{"Ramiro el herrero", 81, ""}, Jugador{"Ramiro el herrera", 80, ""},
        Jugador{"Ramiro el herrero ", 80, ""}}) {
    SCOPED_TRACE(otro.Nombre + " " + std::to_string(otro.Ordaguero));
    EXPECT_NE(VozDe(base), VozDe(otro));
  }
}

// Over many characters every variant is used and pitch and speed stay in their ranges.
TEST(VozDe, CubreLasVariantesDentroDeSusLimites) {
  std::set<std::string> variantes;
  std::set<int> tonos, velocidades;
  for (int i = 0; i < 500; ++i) {
    const VozPersonaje v =
        VozDe({"Personaje " + std::to_string(i), static_cast<int16_t>(i % 7), ""});
    variantes.insert(v.variante);
    tonos.insert(v.tono);
    velocidades.insert(v.velocidad);
  }
  EXPECT_EQ(variantes, (std::set<std::string>{"f1", "f2", "f3", "f4", "f5", "m1", "m2", "m3", "m4",
                                              "m5", "m6", "m7"}));
  EXPECT_EQ(*tonos.begin(), 30);
  EXPECT_EQ(*tonos.rbegin(), 70);
  EXPECT_EQ(*velocidades.begin(), 150);
  EXPECT_EQ(*velocidades.rbegin(), 190);
}

}  // namespace
}  // namespace mus
