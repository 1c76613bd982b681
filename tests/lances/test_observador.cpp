// What the betting steps tell an observer: the lance opened, passed or bet, how the bet
// ended, and the stones it paid; and that it plays the same with one as without.
#include <gtest/gtest.h>

#include "MesaLances.h"

namespace mus::prueba {
namespace {

const Cuatro_ kNada = De(Cuatro, Cinco, Seis, Siete);
const Cuatro_ kUnRey = De(Rey, Cinco, Seis, Siete);

using Sucesos = std::vector<std::string>;

// The same scripted lance with and without an observer: the same narration and draws.
struct Caso {
  const char* nombre;
  int mano;
  Paso paso;
  std::array<Cuatro_, 4> manos;
  std::initializer_list<float> sacas;
  int respuesta;
  Sucesos sucesos;
};

TEST(Observador, CuentaLoQuePasaEnElLance) {
  const Caso casos[] = {
      {"grande en paso",
       1,
       Paso::EnvitesGrande,
       {kNada, kNada, kNada, kNada},
       {0.1f, 0.9f, 0.1f, 0.9f, 0.1f, 0.9f},
       0,
       {"abierto 0", "en paso 0"}},
      {"un envido no querido",
       2,
       Paso::EnvitesGrande,
       {kNada, kUnRey, kNada, kNada},
       {0.9f, 0.9f, 0.5f},
       0,
       {"abierto 0", "envidado 0", "no querido 0", "piedras 0: 1 a la pareja 0"}},
      // Seat 2's medias of Reyes take the human's órdago and win it; 7 / 5 stones are wiped.
      {"un órdago a pares",
       1,
       Paso::EnvitesPares,
       {De(Rey, Rey, Cinco, Cuatro, 1), De(Rey, Rey, Rey, Cuatro, 2),
        De(Cuatro, Cinco, Seis, Siete, 3), De(Cuatro, Cinco, Seis, Siete, 4)},
       {},
       3,
       {"abierto 2", "envidado 2", "órdago 2 a la pareja 0", "borradas 7 / 5"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::string texto[2];
    int sacados[2];
    for (int con = 0; con <= 1; ++con) {
      MesaLances m;
      ObservadorGrabador grabador;
      if (con) m.f.contexto().observador = &grabador;
      m.ManoEs(c.mano);
      m.Manos(c.manos);
      m.f.mesa().CortaMus = 1;
      m.f.mesa().OrdenPares = {0, 1, 2, 0, 0};
      m.f.mesa().Piedras = {5, 7};
      m.azar.Fijar(c.sacas);
      m.azar.resto = 0.1f;
      m.ui.Responder({c.respuesta});
      m.Ejecutar(c.paso);
      texto[con] = m.f.mesa().Text2 + m.f.mesa().Text3;
      sacados[con] = m.azar.sacados;
      if (con) {
        EXPECT_EQ(grabador.sucesos, c.sucesos);
      }
    }
    EXPECT_EQ(texto[0], texto[1]);
    EXPECT_EQ(sacados[0], sacados[1]);
  }
}

}  // namespace
}  // namespace mus::prueba
