// Amounts typed by the human: the number the answer starts with, rounded half to even,
// raised to the minimum of the place and kept within 16 bits; and sums that stop at the
// top of that range.
#include <gtest/gtest.h>

#include "MesaLances.h"

namespace mus::prueba {
namespace {

const Cuatro_ kSinReyes1{Carta_(Cuatro, 1), Carta_(Cinco, 1), Carta_(Seis, 1), Carta_(Siete, 1)};
const Cuatro_ kSinReyes2{Carta_(Cuatro, 2), Carta_(Cinco, 2), Carta_(Seis, 2), Carta_(Siete, 2)};
const Cuatro_ kSinReyes3{Carta_(Cuatro, 3), Carta_(Cinco, 3), Carta_(Seis, 3), Carta_(Siete, 3)};
const Cuatro_ kSinReyes4{Carta_(Cuatro, 4), Carta_(Cinco, 4), Carta_(Seis, 4), Carta_(Siete, 4)};
const Cuatro_ kDosReyes{Carta_(Rey, 2), Carta_(Rey, 4), Carta_(Cinco, 2), Carta_(Seis, 2)};

struct Tecleado {
  const char* respuesta;
  int16_t apuesta;
};

TEST(Cantidades, AlAbrirSeLeeElNumeroDelPrincipioYComoMinimo2) {
  const Tecleado casos[] = {
      {"1", 2},     {"", 2},  // Cancel answers the empty text too
      {"abc", 2},   {"2.5", 2},   {"3.5", 4},   {" 7", 7},   {"7 word", 7}, {"1 2", 12},
      {"&H10", 16}, {"&h1F", 31}, {"&O17", 15}, {"1e1", 10}, {"1e", 2},     {"5.", 5},
      {".5", 2},    {"+6", 6},    {"\t3\n", 3}, {"2,9", 2},  {"12\r3", 12}, {"99999", 32767},
      {"-4", 2},    {"4.5e0", 4}, {"x7", 2},
  };
  for (const auto& c : casos) {
    MesaLances m;
    m.Manos({kSinReyes1, kSinReyes2, kSinReyes3, kSinReyes4});
    m.f.mesa().Estado = Paso::EnvitesGrande;
    m.ui.Responder({2, std::string(c.respuesta)});
    EnvitesGrande(m.f.mesa(), m.f.contexto());
    SCOPED_TRACE(testing::Message() << "typed \"" << c.respuesta << "\"");
    EXPECT_EQ(m.f.mesa().Apuesta, c.apuesta);
    EXPECT_EQ(m.f.mesa().ParejaEnvida, 1);
    EXPECT_EQ(m.f.mesa().Estado, Paso::RespuestasGrande);
    EXPECT_EQ(m.f.mesa().Text2,
              "La grande\r\n" + Dice(1, "Envido " + std::to_string(c.apuesta) + " más"));
    EXPECT_EQ(Vistas(m.ui.cajas),
              (std::vector<Vista>{DialogoCon("La grande", "Envido"),
                                  EntradaCon("¿Cuántas envida?", "Envite a grande")}));
    EXPECT_EQ(m.azar.sacados, 0);
  }
}

// A raise over seat 2's envido, refused by both opponents: the human's pair takes the
// covered envido and the line shows the amount raised.
TEST(Cantidades, AlSubirComoMinimo1) {
  const Tecleado casos[] = {{"0", 1},   {"", 1},       {"-4", 1}, {"1", 1},        {"1.5", 2},
                            {"2.5", 2}, {"letras", 1}, {"9", 9},  {"99999", 32767}};
  for (const auto& c : casos) {
    MesaLances m;
    m.Manos({kSinReyes1, kSinReyes2, kSinReyes3, kSinReyes4});
    m.f.mesa().Estado = Paso::RespuestasGrande;
    m.f.mesa().Apuesta = 2;
    m.f.mesa().ParejaEnvida = 0;
    m.f.mesa().Text2 = "La grande\r\n" + Dice(2, "Envido");
    m.ui.Responder({2, std::string(c.respuesta)});
    m.Tecla();
    SCOPED_TRACE(testing::Message() << "typed \"" << c.respuesta << "\"");
    EXPECT_EQ(m.f.mesa().Text2, "La grande\r\n" + Dice(2, "Envido") +
                                    Dice(1, "Envido " + std::to_string(c.apuesta) + " más") +
                                    Dice(2, "No quiero") + Dice(4, "No quiero") +
                                    "la pareja 1 se saca 2 piedras\r\nPulse enter para continuar");
    EXPECT_EQ(Vistas(m.ui.cajas),
              (std::vector<Vista>{DialogoCon("Envite a grande", "Quiero"),
                                  EntradaCon("¿Cuántas más envida?", "Envite a grande")}));
    EXPECT_EQ(m.f.mesa().Piedras, (std::array<int16_t, 2>{0, 2}));
    EXPECT_EQ(m.f.mesa().Envites[0], -2);
    EXPECT_EQ(m.f.mesa().Estado, Paso::EnvitesChica);
  }
}

// An accepted raise of 99999 banks no more than 16 bits can hold.
TEST(Cantidades, LaSumaDeLoQueridoSeQuedaEn32767) {
  MesaLances m;
  m.Manos({kSinReyes1, kDosReyes, kSinReyes3, kSinReyes4});
  m.f.mesa().Estado = Paso::RespuestasGrande;
  m.f.mesa().Apuesta = 2;
  m.f.mesa().ParejaEnvida = 0;
  m.ui.Responder({2, std::string("99999")});
  m.Tecla();
  EXPECT_EQ(m.f.mesa().Text2, Dice(1, "Envido 32767 más") + Dice(2, "Quiero") +
                                  "envite querido\r\nPulse enter para continuar");
  EXPECT_EQ(m.f.mesa().Envites[0], 32767);
  EXPECT_EQ(m.f.mesa().Apuesta, 0);
  EXPECT_EQ(m.f.mesa().Estado, Paso::EnvitesChica);
}

// Stones paid for a refusal stop at 32767 too.
TEST(Cantidades, LasPiedrasSeQuedanEn32767) {
  MesaLances m;
  m.Manos({kSinReyes1, kSinReyes2, kSinReyes3, kSinReyes4});
  m.Formato(32767);
  m.f.mesa().Piedras = {32765, 32765};
  m.f.mesa().Estado = Paso::RespuestasGrande;
  m.f.mesa().Envites[0] = 5;  // covered by an earlier raise
  m.f.mesa().Apuesta = 2;
  m.f.mesa().ParejaEnvida = 0;
  m.ui.Responder({0});
  m.Tecla();
  EXPECT_EQ(m.f.mesa().Text2, Dice(1, "No quiero") + Dice(3, "No quiero") +
                                  "la pareja 0 se saca 5 piedras\r\nPulse enter para continuar");
  EXPECT_EQ(m.f.mesa().Piedras, (std::array<int16_t, 2>{32767, 32765}));
  EXPECT_EQ(m.f.mesa().Text3, "Piedras: 32765 / 32767;    juegos: 0 / 0;    Vacas: 0 / 0");
}

}  // namespace
}  // namespace mus::prueba
