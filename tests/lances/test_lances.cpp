// The five lances over the one betting protocol: each one's texts, boxes, record entry,
// seats that speak and `Estado` moves.
#include <gtest/gtest.h>

#include "MesaLances.h"

namespace mus::prueba {
namespace {

struct Lance_ {
  const char* nombre;
  int16_t apertura;  // `Estado` of the opening
  int indice;        // entry of `Envites`
  int ganaNoQuiero;  // entry of `GanaNoQuiero`, -1 for none
  std::string encabezado, dialogoApertura, entradaApertura, dialogoRespuesta, entradaRespuesta;
  std::string respuestas;  // what the opponents say to a bet of the human
  std::string aviso;
  int16_t final;  // `Estado` after a refused bet
  int sacados;    // draws for the opponents' answers
};

const std::string kNoNo = Dice(2, "No quiero") + Dice(4, "No quiero");

const Lance_ kLances[] = {
    {"grande", 1, 0, -1, "La grande\r\n", "La grande", "Envite a grande", "Envite a grande",
     "Envite a grande", kNoNo, "Pulse enter para continuar", 3, 2},
    {"chica", 3, 1, -1, "Pequeña \r\n", "La Pequeña", "Envite a Pequeña", "Envite a pequeña",
     "Envite a pequeña", kNoNo, "Pulse enter para continuar", 5, 2},
    // Seat 4 holds no pares: it does not answer.
    {"pares", 6, 2, 0, "Los pares\r\n", "Los pares", "Envite a Pares", "Envite a pares",
     "Envite a pares", Dice(2, "No quiero"), "Pulse enter para continuar", 8, 0},
    // Neither opponent holds juego: nobody answers and the bet counts as refused.
    {"juego", 9, 3, 1, "El juego\r\n", "El Juego", "Envite a Juego", "Envite a Juego",
     "Envite a Juego", "", "Pulse enter para contar", 13, 0},
    {"punto", 11, 4, 2, "El punto\r\n", "El Punto", "Envite a Punto", "Envite a Punto",
     "Envite al Punto", kNoNo, "Pulse enter para contar", 13, 2},
};

// The human holds 31 and Reyes; seat 2 a par of Sotas and 29; seats 3 and 4 nothing, 22.
void Preparar(MesaLances& m) {
  m.Manos({{{Carta_(Rey, 1), Carta_(Rey, 2), Carta_(Sota, 1), Carta_(Dos, 1)},
            {Carta_(Sota, 2), Carta_(Sota, 3), Carta_(Cinco, 2), Carta_(Cuatro, 2)},
            {Carta_(Cuatro, 3), Carta_(Cinco, 3), Carta_(Seis, 3), Carta_(Siete, 3)},
            {Carta_(Cuatro, 4), Carta_(Cinco, 4), Carta_(Seis, 4), Carta_(Siete, 4)}}});
  m.f.mesa().OrdenPares = {0, 1, 2, 0, 0};
  m.f.mesa().OrdenJuego = {0, 1, 0, 0, 0};
  m.azar.resto = 0.5f;
}

std::array<int16_t, 3> GanaNoQuieroTras(const Lance_& l, int16_t pareja) {
  std::array<int16_t, 3> g{-2, -2, -2};
  if (l.ganaNoQuiero >= 0) g[l.ganaNoQuiero] = pareja;
  return g;
}

// The human, mano, opens envido más with 3; the opponents refuse: 1 stone.
TEST(Lances, AperturaDelHumanoNoQuerida) {
  for (const auto& l : kLances) {
    MesaLances m;
    Preparar(m);
    m.ui.Responder({2, std::string("3")});
    m.Ejecutar(static_cast<Paso>(l.apertura));
    SCOPED_TRACE(l.nombre);
    EXPECT_EQ(m.f.mesa().Text2, l.encabezado + Dice(1, "Envido 3 más") + l.respuestas +
                                    "la pareja 1 se saca 1 piedra\r\n" + l.aviso);
    EXPECT_EQ(Vistas(m.ui.cajas),
              (std::vector<Vista>{DialogoCon(l.dialogoApertura, "Envido"),
                                  EntradaCon("¿Cuántas envida?", l.entradaApertura)}));
    EXPECT_EQ(m.f.mesa().Estado, static_cast<Paso>(l.final));
    EXPECT_EQ(m.f.mesa().Envites[l.indice], -2);
    EXPECT_EQ(m.f.mesa().GanaNoQuiero, GanaNoQuieroTras(l, 1));
    EXPECT_EQ(m.f.mesa().Piedras, (std::array<int16_t, 2>{0, 1}));
    EXPECT_EQ(m.f.mesa().Apuesta, 0);
    EXPECT_EQ(m.azar.sacados, l.sacados);
  }
}

// Seat 2's envido stands; the human raises by 0 (read as 1); the opponents refuse and the
// human's pair takes the covered 2. The prompt left in the panel goes before anyone answers.
TEST(Lances, SubidaDelHumanoNoQuerida) {
  for (const auto& l : kLances) {
    MesaLances m;
    Preparar(m);
    m.f.mesa().Estado = static_cast<Paso>(l.apertura + 1);
    m.f.mesa().Apuesta = 2;
    m.f.mesa().ParejaEnvida = 0;
    m.f.mesa().Text2 = l.encabezado + Dice(2, "Envido") + "Pulse enter para continuar";
    m.ui.Responder({2, std::string("0")});
    m.Tecla();
    SCOPED_TRACE(l.nombre);
    EXPECT_EQ(m.f.mesa().Text2, l.encabezado + Dice(2, "Envido") + Dice(1, "Envido 1 más") +
                                    l.respuestas + "la pareja 1 se saca 2 piedras\r\n" + l.aviso);
    EXPECT_EQ(Vistas(m.ui.cajas),
              (std::vector<Vista>{DialogoCon(l.dialogoRespuesta, "Quiero"),
                                  EntradaCon("¿Cuántas más envida?", l.entradaRespuesta)}));
    ASSERT_EQ(m.ui.cajas.size(), 2u);
    EXPECT_EQ(m.ui.cajas[0].text2, l.encabezado + Dice(2, "Envido"));
    EXPECT_EQ(m.f.mesa().Estado, static_cast<Paso>(l.final));
    EXPECT_EQ(m.f.mesa().Envites[l.indice], -2);
    EXPECT_EQ(m.f.mesa().GanaNoQuiero, GanaNoQuieroTras(l, 1));
    EXPECT_EQ(m.f.mesa().Piedras, (std::array<int16_t, 2>{0, 2}));
    EXPECT_EQ(m.azar.sacados, l.sacados);
  }
}

}  // namespace
}  // namespace mus::prueba
