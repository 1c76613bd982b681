// The señas: what each holding may pass, when the table passes them, and who sees them.
#include <bit>

#include "MesaLances.h"
#include "lances/AsientoMaquina.h"
#include "mesa/Senas.h"
#include "ui/autojuego/Autojuego.h"

namespace mus::prueba {
namespace {

Senas De_(std::initializer_list<Sena> s) {
  Senas r = 0;
  for (Sena x : s) r |= Bit(x);
  return r;
}

TEST(Senas, CadaManoPasaLasQueDiceEntero) {
  struct Caso {
    const char* caso;
    Cuatro_ mano;
    Senas senas;
  };
  const Caso casos[] = {
      {"dos reyes", De(Rey, Tres, Cuatro, As), De_({Sena::DosReyes})},
      {"tres reyes y juego", De(Rey, Rey, Rey, Cuatro, 0), De_({Sena::TresReyes, Sena::Juego})},
      {"dos ases", De(As, Dos, Siete, Cinco), De_({Sena::DosAses})},
      {"tres ases no son dos", De(As, As, Dos, Siete, 0), De_({Sena::TresAses})},
      {"duples de reyes y ases", De(Rey, Tres, As, Dos), De_({Sena::Duples})},
      {"cuatro reyes son duples, y juego", De(Rey, Rey, Tres, Tres, 0),
       De_({Sena::Duples, Sena::Juego})},
      {"duples de sotas, y juego", De(Sota, Sota, Seis, Seis, 0), De_({Sena::Duples, Sena::Juego})},
      {"solomillo, y la 31", De(Rey, Tres, Rey, As, 0), De_({Sena::Solomillo, Sena::Treintayuna})},
      {"31 sin reyes en pareja", De(Rey, Caballo, Siete, Cuatro), De_({Sena::Treintayuna})},
      {"juego de 32, par de sietes", De(Sota, Caballo, Seis, Seis, 0), De_({Sena::Juego})},
      {"30 al punto", De(Rey, Siete, Seis, Siete, 0), De_({Sena::TreintaPunto})},
      {"29 al punto", De(Caballo, Siete, Seis, Seis, 0), De_({Sena::VeintinuevePunto})},
      {"ciego", De(Siete, Seis, Cuatro, As), De_({Sena::Ciego})},
  };
  MesaLances m;
  for (const Caso& c : casos) {
    m.ManoDe(2, c.mano);
    EXPECT_EQ(SenasDe(m.f.mesa().Cartas, m.f.mesa().Manos[2]), c.senas)
        << c.caso << ": " << ListaSenas(SenasDe(m.f.mesa().Cartas, m.f.mesa().Manos[2]));
  }
}

TEST(Senas, UnaSenaQueLaManoNoTieneSeRechazaDiciendoLasSuyas) {
  const Senas suyas = De_({Sena::DosReyes, Sena::Treintayuna});
  EXPECT_EQ(MotivoSenasFalsas(Bit(Sena::DosReyes), suyas), std::nullopt);
  EXPECT_EQ(MotivoSenasFalsas(suyas, suyas), std::nullopt);
  EXPECT_EQ(MotivoSenasFalsas(De_({Sena::TresReyes, Sena::Ciego}), suyas),
            "Su mano no tiene tres reyes y ciego: sus señas son dos reyes y 31.");
}

// A seat that passes what it is told to and counts how often it is asked.
class AsientoQueSena final : public Asiento {
 public:
  explicit AsientoQueSena(Azar& azar) : maquina_(azar) {}
  int preguntas = 0;
  Senas pasa = kTodasLasSenas;
  bool Mus(const mus::Vista& v) override { return maquina_.Mus(v); }
  Descarte Descartar(const mus::Vista& v) override { return maquina_.Descartar(v); }
  Jugada Abrir(const mus::Vista& v) override { return maquina_.Abrir(v); }
  Jugada Responder(const mus::Vista& v) override { return maquina_.Responder(v); }
  bool Declarar(const mus::Vista& v) override { return maquina_.Declarar(v); }
  uint16_t PasarSenas(const mus::Vista&) override {
    ++preguntas;
    return pasa;
  }

 private:
  AsientoMaquina maquina_;
};

// After a mus and its deal there are no señas yet; the cut brings them, each seat's once; the
// partner sees them all, the other pair what it caught; the player's narration says what it
// saw, and the lie is not passed.
TEST(Senas, TrasElCorteDelMusUnaVezPorAsientoYLaNarracionDiceLoVisto) {
  MesaLances m;
  m.modulo.UsarNombres = false;
  m.f.contexto().senas = {true, true};
  std::array<std::unique_ptr<AsientoQueSena>, 5> a;
  for (int s = 1; s <= 4; ++s) {
    a[s] = std::make_unique<AsientoQueSena>(m.generador);
    m.f.Sentar(s, *a[s]);
  }
  a[4]->pasa = Bit(Sena::DosAses) | Bit(Sena::Juego);  // a seña it does not hold
  m.ManoEs(1);
  m.Manos({De(Rey, Tres, Siete, As), De(Siete, Seis, Cuatro, As), De(Rey, Caballo, Sota, As, 1),
           De(As, Dos, Cinco, Cuatro, 2)});
  // Everybody asks for mus: a discard, and no seña.
  m.azar.valores = {0.1f, 0.1f, 0.1f, 0.1f};
  m.azar.resto = 0.1f;
  m.Ejecutar(Paso::Mus);
  ASSERT_EQ(m.f.mesa().Estado, Paso::Mus);
  for (int s = 1; s <= 4; ++s) EXPECT_EQ(a[s]->preguntas, 0);
  EXPECT_EQ(m.f.mesa().SenasPasadas, (std::array<uint16_t, 5>{}));
  // Now seat 1 cuts it.
  m.Manos({De(Rey, Tres, Siete, As), De(Siete, Seis, Cuatro, As), De(Rey, Caballo, Sota, As, 1),
           De(As, Dos, Cinco, Cuatro, 2)});
  m.azar.valores = {0.99f};
  m.Ejecutar(Paso::Mus);
  ASSERT_EQ(m.f.mesa().Estado, Paso::EnvitesGrande);
  for (int s = 1; s <= 4; ++s) EXPECT_EQ(a[s]->preguntas, 1) << s;
  const auto& pasadas = m.f.mesa().SenasPasadas;
  EXPECT_EQ(pasadas[1], Bit(Sena::DosReyes));
  EXPECT_EQ(pasadas[2], Bit(Sena::Ciego));
  EXPECT_EQ(pasadas[3], Bit(Sena::Treintayuna));
  EXPECT_EQ(pasadas[4], Bit(Sena::DosAses));  // its juego was a lie
  const auto& vistas = m.f.mesa().SenasVistas;
  for (int s = 1; s <= 4; ++s) {
    EXPECT_EQ(vistas[s][s], pasadas[s]);
    EXPECT_EQ(vistas[(s + 1) % 4 + 1][s], pasadas[s]);
    for (int otro : {s % 4 + 1, (s + 2) % 4 + 1})
      EXPECT_EQ(vistas[otro][s] & ~pasadas[s], 0) << otro << " saw more than " << s << " passed";
  }
  // The narration of seat 1: its own, its partner's, and what it caught of the others.
  std::string esperada =
      "Jugador 1: \r\nJugador 1 es mano\r\n"
      "Usted se muerde el labio: dos reyes\r\n";
  if (vistas[1][2]) esperada += "Jugador 2 cierra los ojos: ciego (pillada)\r\n";
  esperada += "Su compañero guiña un ojo: 31\r\n";
  if (vistas[1][4]) esperada += "Jugador 4 asoma la punta de la lengua: dos ases (pillada)\r\n";
  esperada += "Pulse enter para continuar";
  EXPECT_EQ(m.f.mesa().Text2, esperada);
}

// Over many self-played hands with señas, each seat is asked once a hand, and what a seat
// sees of another is never more than that one passed; about one seña in four is caught.
TEST(Senas, UnaVezPorManoYLaCuartaParteSePilla) {
  Modulo modulo;
  modulo.NombreJugador = modulo.Jugadores[0].Nombre = "Jugador 1";
  modulo.Personaje = {0, 0, 4, 3, 5};
  ServiciosMudos ui;
  ReproductorMudo mp;
  Azar azar(9);
  RevanchaSiempre revancha;
  Form1 f(modulo, ui, mp, azar, "/nonexistent");
  std::array<std::unique_ptr<AsientoQueSena>, 5> a;
  for (int s = 1; s <= 4; ++s) {
    a[s] = std::make_unique<AsientoQueSena>(azar);
    f.Sentar(s, *a[s]);
  }
  f.FijarRevancha(revancha);
  f.contexto().senas = {true, true};
  f.Form_Load();
  long long manos = 0, pasadas = 0, pilladas = 0;
  while (manos < 2000) {
    int tecla = Tecla::Enter;
    f.Text1_KeyDown(tecla, 0);
    if (f.mesa().Estado != Paso::NuevaMano) continue;
    ++manos;
    const mus::Mesa& t = f.mesa();
    for (int s = 1; s <= 4; ++s) {
      ASSERT_EQ(a[s]->preguntas, manos) << "seat " << s << " in hand " << manos;
      for (int otro : {s % 4 + 1, (s + 2) % 4 + 1}) {
        ASSERT_EQ(t.SenasVistas[otro][s] & ~t.SenasPasadas[s], 0);
        pasadas += std::popcount(t.SenasPasadas[s]);
        pilladas += std::popcount(t.SenasVistas[otro][s]);
      }
    }
  }
  const double parte = static_cast<double>(pilladas) / static_cast<double>(pasadas);
  EXPECT_GT(parte, 0.22);
  EXPECT_LT(parte, 0.28);
}

}  // namespace
}  // namespace mus::prueba
