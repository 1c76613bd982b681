// The betting dialog's logic: the second button's caption and the hidden buttons by mode,
// and the button pressed last kept between showings.
#include <gtest/gtest.h>

#include "MesaLances.h"
#include "puertos/Dialog.h"

namespace mus::prueba {
namespace {

std::array<Boton_, 4> Botones(const Dialog& d) {
  std::array<Boton_, 4> b;
  for (int i = 0; i < 4; ++i)
    b[i] = {d.Command1[i].texto, d.Command1[i].visible, d.Command1[i].activo};
  return b;
}

const std::array<Boton_, 4> kAbrir{{{"Paso", true, true},
                                    {"Envido", true, true},
                                    {"Envido Más", true, true},
                                    {"Órdago", true, true}}};
const std::array<Boton_, 4> kResponder{{{"Paso", true, true},
                                        {"Quiero", true, true},
                                        {"Envido Más", true, true},
                                        {"Órdago", true, true}}};
const std::array<Boton_, 4> kOrdago{{{"Paso", true, true},
                                     {"Quiero", true, true},
                                     {"Envido Más", false, false},
                                     {"Órdago", false, false}}};

TEST(Dialog, CadaModoMuestraSusBotonesYLosOcultosVuelven) {
  Dialog d;
  EXPECT_EQ(d.Pulsado, 0);
  EXPECT_EQ(Botones(d), kAbrir);  // as designed
  // Each showing after an órdago brings the two hidden buttons back.
  const struct {
    int16_t modo;
    std::array<Boton_, 4> botones;
  } pasos[] = {{-1, kAbrir},  {0, kResponder}, {-2, kOrdago}, {-1, kAbrir},
               {-2, kOrdago}, {0, kResponder}, {-2, kOrdago}};
  for (const auto& p : pasos) {
    d.NoEnvidado = p.modo;
    d.Activar();
    EXPECT_EQ(Botones(d), p.botones) << "modo " << p.modo;
  }
}

TEST(Dialog, UnModoDesconocidoNoCambiaLosTextos) {
  Dialog d;
  d.NoEnvidado = 0;
  d.Activar();
  d.NoEnvidado = 5;
  d.Activar();
  EXPECT_EQ(Botones(d), kResponder);
  d.NoEnvidado = -2;
  d.Activar();
  d.NoEnvidado = 7;
  d.Activar();  // the hidden buttons come back, the caption stays
  EXPECT_EQ(Botones(d), kResponder);
}

TEST(Dialog, MostrarPoneTituloYModoYDevuelveElBoton) {
  ServiciosFalsos ui;
  Dialog d;
  ui.Responder({2, 1, 3});
  EXPECT_EQ(d.Mostrar(ui, "La grande", -1), 2);
  EXPECT_EQ(d.Mostrar(ui, "Envite a grande", 0), 1);
  EXPECT_EQ(d.Mostrar(ui, "Envite a pares", -2), 1)
      << "a hidden button cannot be pressed: the last press stands";
  EXPECT_EQ(d.Pulsado, 1);
  EXPECT_EQ(d.NoEnvidado, -2);
  EXPECT_EQ(d.Caption, "Envite a pares");
  ASSERT_EQ(ui.cajas.size(), 3u);
  EXPECT_EQ(ui.cajas[0].titulo, "La grande");
  EXPECT_EQ(ui.cajas[0].botones, DialogoCon("", "Envido").botones);
  EXPECT_EQ(ui.cajas[1].botones, DialogoCon("", "Quiero").botones);
  EXPECT_EQ(ui.cajas[2].botones, DialogoCon("", "Quiero", true).botones);
}

TEST(Dialog, SinBotonPulsadoQuedaElAnterior) {
  ServiciosFalsos ui;
  Dialog d;
  ui.Responder({-1, 3, 9});
  EXPECT_EQ(d.Mostrar(ui, "La grande", -1), 0) << "0 before any press";
  EXPECT_EQ(d.Mostrar(ui, "La grande", -1), 3);
  EXPECT_EQ(d.Mostrar(ui, "La grande", -1), 3);
}

// The one dialog serves every lance: the buttons an órdago hid are back at the next lance.
TEST(Dialog, TrasUnOrdagoLaSiguienteApuestaOfreceLosCuatro) {
  MesaLances m;
  m.Formato(35);
  m.f.mesa().Piedras = {0, 34};  // the human's pair one stone from the game: seat 2 goes órdago
  m.Manos({{{Carta_(Cuatro), Carta_(Cinco), Carta_(Seis), Carta_(Siete)},
            {Carta_(Cuatro, 2), Carta_(Cinco, 2), Carta_(Seis, 2), Carta_(Siete, 2)},
            {Carta_(Cuatro, 3), Carta_(Cinco, 3), Carta_(Seis, 3), Carta_(Siete, 3)},
            {Carta_(Cuatro, 4), Carta_(Cinco, 4), Carta_(Seis, 4), Carta_(Siete, 4)}}});
  m.ui.Responder({0, 0, 0, 0});  // paso and no quiero in grande, then in chica
  m.Ejecutar(Paso::EnvitesGrande);
  m.Ejecutar(Paso::EnvitesChica);
  std::vector<Vista> esperadas{
      DialogoCon("La grande", "Envido"), DialogoCon("Envite a grande", "Quiero", true),
      DialogoCon("La Pequeña", "Envido"), DialogoCon("Envite a pequeña", "Quiero", true)};
  EXPECT_EQ(Vistas(m.ui.cajas), esperadas);
}

}  // namespace
}  // namespace mus::prueba
