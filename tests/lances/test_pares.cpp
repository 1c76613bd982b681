// The pares bet: only the seats holding pares speak, the silent answer, the banked raise,
// the computer's decisions, and two strong computer hands that would raise for ever.
#include <gtest/gtest.h>

#include <deque>

#include "MesaLances.h"

namespace mus::prueba {
namespace {

const Cuatro_ kNada = De(Rey, Seis, Cuatro, As, 1);
const Cuatro_ kParSietes = De(Siete, Siete, Cinco, Cuatro, 1);
const Cuatro_ kParSotas = De(Sota, Sota, Seis, Cuatro, 1);
const Cuatro_ kParReyes = De(Rey, Rey, Cinco, Cuatro, 1);
const Cuatro_ kMediasReyes = De(Rey, Rey, Rey, Cuatro, 1);
const Cuatro_ kMediasCaballos = De(Caballo, Caballo, Caballo, Cuatro, 1);
const Cuatro_ kMediasCuatros = De(Cuatro, Cuatro, Cuatro, As, 1);
const Cuatro_ kDuplexReyesAses = De(Rey, Rey, As, As, 1);
const Cuatro_ kCuatroAses = De(As, Dos, As, Dos, 1);

// The human holds nothing and is asked nothing; seat 2 passes, its partner seat 4 opens,
// and seat 3 answers alone.
TEST(Pares, SoloHablanLosQueTienenPares) {
  MesaLances m;
  m.Manos({kNada, kParSietes, kParSotas, kParReyes});
  m.f.mesa().OrdenPares = {0, 0, 1, 2, 3};
  m.f.mesa().CortaMus = 0;
  // Seat 2: r1, r2, r3 = 0.5 and no Rey second; seat 3: 0.5; seat 4: r3 = 0.9, envido.
  m.azar.Fijar({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.9f});
  m.Ejecutar(Paso::EnvitesPares);
  EXPECT_EQ(m.f.mesa().Text2, "Los pares\r\n" + Dice(2, "Paso") + Dice(3, "Paso") +
                                  Dice(4, "Envido") + Dice(3, "No quiero") +
                                  "la pareja 0 se saca 1 piedra\r\nPulse enter para continuar");
  EXPECT_TRUE(m.ui.cajas.empty());
  EXPECT_EQ(m.azar.sacados, 7);
  EXPECT_EQ(m.f.mesa().Piedras, (std::array<int16_t, 2>{1, 0}));
  EXPECT_EQ(m.f.mesa().Envites[2], -2);
  EXPECT_EQ(m.f.mesa().GanaNoQuiero, (std::array<int16_t, 3>{0, -2, -2}));
  EXPECT_EQ(m.f.mesa().Estado, Paso::DeclararJuego);
}

// Both opponents near the game and not behind: they neither speak nor accept.
TEST(Pares, RespuestaSilenciosaCuentaComoNoQuiero) {
  MesaLances m;
  m.f.mesa().Piedras = {30, 30};
  m.Manos({kParReyes, kMediasReyes, kNada, kMediasCaballos});
  m.f.mesa().OrdenPares = {0, 1, 2, 0, 3};
  m.ui.Responder({1});
  m.Ejecutar(Paso::EnvitesPares);
  EXPECT_EQ(m.f.mesa().Text2, "Los pares\r\n" + Dice(1, "Envido") +
                                  "la pareja 1 se saca 1 piedra\r\nPulse enter para continuar");
  EXPECT_EQ(m.f.mesa().Piedras, (std::array<int16_t, 2>{30, 31}));
  EXPECT_EQ(m.f.mesa().GanaNoQuiero, (std::array<int16_t, 3>{1, -2, -2}));
  EXPECT_EQ(m.f.mesa().Envites[2], -2);
  EXPECT_EQ(m.f.mesa().Estado, Paso::DeclararJuego);
  EXPECT_EQ(m.azar.sacados, 0);
}

// Envido, raised by 3 by seat 2 and refused: the raiser's pair takes the covered 2.
TEST(Pares, SubidaNoQueridaPagaLoCubierto) {
  MesaLances m;
  m.Manos({kParReyes, kMediasReyes, kParSotas, kNada});
  m.f.mesa().OrdenPares = {0, 1, 2, 3, 0};
  m.azar.Fijar({0.25f});  // 4 * 0.25 + 2 = 3
  m.ui.Responder({1, 0});
  m.Ejecutar(Paso::EnvitesPares);
  EXPECT_EQ(m.f.mesa().Text2, "Los pares\r\n" + Dice(1, "Envido") + Dice(2, "Envido 3 más") +
                                  Dice(1, "No quiero") + Dice(3, "No quiero") +
                                  "la pareja 0 se saca 2 piedras\r\nPulse enter para continuar");
  EXPECT_EQ(Vistas(m.ui.cajas), (std::vector<Vista>{DialogoCon("Los pares", "Envido"),
                                                    DialogoCon("Envite a pares", "Quiero")}));
  EXPECT_EQ(m.f.mesa().Piedras, (std::array<int16_t, 2>{2, 0}));
  EXPECT_EQ(m.f.mesa().GanaNoQuiero, (std::array<int16_t, 3>{0, -2, -2}));
  EXPECT_EQ(m.f.mesa().Envites[2], -2);
  EXPECT_EQ(m.azar.sacados, 1);
}

// Fixed draws that stop a step which draws without end: past the limit the key press is
// cut short as if the program were ending.
struct AzarConTope final : Azar::Guion {
  std::deque<float> valores;
  int sacados = 0, tope = 200;
  float Sacar() override {
    if (++sacados > tope) throw Interrupcion{Salida::Terminar};
    if (valores.empty()) return 0.0f;
    float r = valores.front();
    valores.pop_front();
    return r;
  }
};

// Medias of Reyes against medias of Caballos, both computer seats: each would raise the
// other for ever. Past a game's worth of stones on the table the next one accepts.
TEST(Pares, DosManosFuertesNoSeSubenSinFin) {
  MesaLances m;
  AzarConTope azar;
  m.generador.Usar(&azar);
  m.Manos({kNada, kMediasReyes, kMediasCaballos, De(Cuatro, Cinco, Seis, Siete, 1)});
  m.f.mesa().CortaMus = 0;
  azar.valores = {0.5f, 0.5f};  // seat 2 opens envido at its second draw; every raise is of 2
  m.ui.Responder({false});
  m.Ejecutar(Paso::DeclararPares);
  ASSERT_EQ(m.f.mesa().Estado, Paso::EnvitesPares);
  ASSERT_EQ(m.f.mesa().OrdenPares, (std::array<int16_t, 5>{0, 0, 1, 2, 0}));
  int enter = 13;
  ASSERT_EQ(m.f.Text1_KeyDown(enter, 0), Salida::Sigue) << "the raises never stopped";
  std::string esperado = "Los pares\r\n" + Dice(2, "Envido");
  // The amount on the table grows by 2 a raise: 2, 4, ... 34 are raised, 36 is accepted.
  for (int i = 0; i < 17; ++i) esperado += Dice(i % 2 == 0 ? 3 : 2, "Envido 2 más");
  esperado += Dice(2, "Quiero") + "envite querido\r\nPulse enter para continuar";
  EXPECT_EQ(m.f.mesa().Text2, esperado);
  EXPECT_EQ(m.f.mesa().Envites[2], 36);
  EXPECT_EQ(m.f.mesa().Estado, Paso::DeclararJuego);
  EXPECT_EQ(azar.sacados, 2 + 17);
  EXPECT_EQ(m.ui.cajas.size(), 1u);  // the declaration's question only
}

// The cap binds only the computer: the human raises past a game's worth of stones, and
// seat 2 (medias of Reyes, second to declare: score 82), which would raise, accepts.
TEST(Pares, ElHumanoPuedeSubirPasadoElTope) {
  MesaLances m;
  m.Manos({kParReyes, kMediasReyes, kNada, De(Cuatro, Cinco, Seis, Siete, 1)});
  m.f.mesa().OrdenPares = {0, 1, 2, 0, 0};
  m.f.mesa().Estado = Paso::RespuestasPares;
  m.f.mesa().Apuesta = 2;
  m.f.mesa().ParejaEnvida = 0;
  m.f.mesa().Envites[2] = 40;  // covered by earlier raises
  m.ui.Responder({2, std::string("5")});
  m.Tecla();
  EXPECT_EQ(m.f.mesa().Text2, Dice(1, "Envido 5 más") + Dice(2, "Quiero") +
                                  "envite querido\r\nPulse enter para continuar");
  EXPECT_EQ(Vistas(m.ui.cajas),
            (std::vector<Vista>{DialogoCon("Envite a pares", "Quiero"),
                                EntradaCon("¿Cuántas más envida?", "Envite a pares")}));
  EXPECT_EQ(m.f.mesa().Envites[2], 47);
  EXPECT_EQ(m.f.mesa().Estado, Paso::DeclararJuego);
}

struct RespuestaPares {
  const char* caso;
  Cuatro_ mano;
  int16_t orden;  // OrdenPares of seat 2
  int16_t rondas, apuesta;
  std::array<int16_t, 2> piedras;
  int16_t codigo;
};

// Scores: par of Reyes first 44; medias of Reyes second 82; dúplex of Reyes over Ases first
// 106; four Ases first 88; medias of Caballos second 78; medias of Cuatros second 58, first 60.
TEST(Pares, DecideRespuesta) {
  const RespuestaPares casos[] = {
      {"44 sin rondas", kParReyes, 1, 0, 2, {0, 0}, 1},
      {"44 con una ronda", kParReyes, 1, 1, 2, {0, 0}, 0},
      {"44 con dos rondas", kParReyes, 1, 2, 2, {0, 0}, 0},
      {"82 sin rondas", kMediasReyes, 2, 0, 2, {0, 0}, 2},
      {"82 con una ronda", kMediasReyes, 2, 1, 2, {0, 0}, 2},
      {"82 con dos rondas", kMediasReyes, 2, 2, 2, {0, 0}, 1},
      {"106 con dos rondas", kDuplexReyesAses, 1, 2, 2, {0, 0}, 2},
      {"88 con dos rondas", kCuatroAses, 1, 2, 2, {0, 0}, 1},
      {"78 con una ronda", kMediasCaballos, 2, 1, 2, {0, 0}, 1},
      {"58 sin rondas", kMediasCuatros, 2, 0, 2, {0, 0}, 1},
      {"60 sin rondas", kMediasCuatros, 1, 0, 2, {0, 0}, 2},
      {"38 sin rondas", kParSotas, 2, 0, 2, {0, 0}, 0},
      {"40 sin rondas", kParSotas, 1, 0, 2, {0, 0}, 1},
      {"falta 1 ante envite", kNada, 0, 0, 2, {0, 34}, 3},
      {"cerca y detras ante envite", kParReyes, 1, 0, 2, {20, 30}, 3},
      {"cerca sin ir detras: callado", kDuplexReyesAses, 1, 0, 2, {30, 30}, -3},
      {"faltan 7: habla", kParReyes, 1, 0, 2, {28, 28}, 1},
      {"44 ante ordago", kParReyes, 1, 0, -1, {0, 0}, 0},
      {"60 ante ordago", kMediasCuatros, 1, 0, -1, {0, 0}, 1},
      {"58 ante ordago", kMediasCuatros, 2, 0, -1, {0, 0}, 0},
      {"58 ante ordago, cerca", kMediasCuatros, 2, 0, -1, {30, 30}, 1},
      {"44 ante ordago, cerca", kParReyes, 1, 0, -1, {30, 30}, 0},
      {"44 ante ordago, falta 1", kParReyes, 1, 0, -1, {0, 34}, 1},
  };
  for (const auto& c : casos) {
    MesaLances m;
    m.ManoDe(2, c.mano);
    m.f.mesa().OrdenPares[2] = c.orden;
    m.f.mesa().RondasMus = c.rondas;
    m.f.mesa().Apuesta = c.apuesta;
    m.f.mesa().Piedras = c.piedras;
    EXPECT_EQ(DecideRespuestaPares(m.VistaDe(2), m.generador), c.codigo) << c.caso;
    EXPECT_EQ(m.azar.sacados, 0) << c.caso;
  }
}

TEST(Pares, DecideEnvite) {
  const struct {
    const char* caso;
    Cuatro_ mano;
    int16_t orden, corta, rondas;
    std::array<int16_t, 2> piedras;
    std::vector<float> sorteos;
    int16_t codigo;
    int sacados;
  } casos[] = {
      {"falta 1", kParSotas, 1, 1, 0, {0, 34}, {}, 3, 0},
      {"cerca y detras", kParSotas, 1, 1, 0, {20, 30}, {}, 3, 0},
      {"cortamos, cerca con medias", kMediasCuatros, 1, 0, 0, {30, 30}, {}, 3, 0},
      {"cortamos, cerca con un par", kParSotas, 1, 0, 0, {30, 30}, {0.6f}, 3, 1},
      {"cortamos, cerca con un par, 0.5", kParSotas, 1, 0, 0, {30, 30}, {0.5f, 0.5f, 0.5f}, 0, 3},
      {"cortamos, medias", kMediasCuatros, 1, 0, 0, {0, 0}, {0.9f, 0.5f}, 1, 2},
      {"cortamos, medias sin suerte", kMediasCuatros, 1, 0, 1, {0, 0}, {0.9f, 0.95f, 0.9f}, 0, 3},
      {"cortamos, par", kParSotas, 1, 0, 0, {0, 0}, {0.1f, 0.1f, 0.8f}, 1, 3},
      {"cortamos, par de reyes sin rondas", kParReyes, 1, 0, 0, {0, 0}, {0.1f, 0.1f, 0.1f}, 1, 3},
      {"cortamos, par de reyes con una ronda",
       kParReyes,
       1,
       0,
       1,
       {0, 0},
       {0.1f, 0.1f, 0.1f},
       0,
       3},
      {"cortamos, par de sotas sin rondas", kParSotas, 1, 0, 0, {0, 0}, {0.1f, 0.1f, 0.1f}, 0, 3},
      {"cortaron ellos, segundo en declarar", kParSotas, 2, 1, 0, {0, 0}, {0.8f}, 1, 1},
      {"cortaron ellos, primero en declarar", kMediasReyes, 1, 1, 0, {0, 0}, {0.8f}, 0, 1},
      {"cortaron ellos, segundo sin suerte", kMediasReyes, 2, 1, 0, {0, 0}, {0.7f}, 0, 1},
  };
  for (const auto& c : casos) {
    MesaLances m;
    m.ManoDe(2, c.mano);
    m.f.mesa().OrdenPares[2] = c.orden;
    m.f.mesa().CortaMus = c.corta;
    m.f.mesa().RondasMus = c.rondas;
    m.f.mesa().Piedras = c.piedras;
    Decidir(m, c.sorteos, &DecideEnvitePares, c.codigo, c.sacados, c.caso);
  }
}

}  // namespace
}  // namespace mus::prueba
