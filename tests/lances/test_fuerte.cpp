// The strong level: the hand it plays out in its head is the table's hand, it decides from
// its own view only and always the same way from the same view, and where the best choice is
// plain it makes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "MesaLances.h"
#include "characters/Jugadores.h"
#include "lances/AsientoFuerte.h"
#include "lances/AsientoMaquina.h"
#include "lances/Simulacion.h"
#include "lances/ValorPartida.h"
#include "mesa/Cartas.h"
#include "mesa/Vista.h"
#include "ui/autojuego/Autojuego.h"

namespace mus::prueba {
namespace {

// A table of four tavern seats with no phrases (a phrase would take a draw).
struct MesaTaberna {
  Modulo modulo;
  ServiciosMudos ui;
  ReproductorMudo mp;
  Azar azar;
  RevanchaSiempre revancha;
  Form1 f;
  explicit MesaTaberna(uint32_t semilla) : azar(semilla), f(modulo, ui, mp, azar, "/nonexistent") {
    modulo.NombreJugador = modulo.Jugadores[0].Nombre = "Jugador 1";
    f.Sentar(1, std::make_unique<AsientoMaquina>(azar));
    f.FijarRevancha(revancha);
    f.Form_Load();
  }
  void Enter() {
    int tecla = Tecla::Enter;
    f.Text1_KeyDown(tecla, 0);
  }
};

// From the first lance on, the hand played out in the head ends as the table's own: the same
// draws taken in the same order, the same stones, games and cows.
TEST(Simulacion, JuegaLaManoComoLaMesa) {
  MesaTaberna t(11);
  int comparadas = 0, ordagos = 0, juegos = 0;
  for (int mano = 0; mano < 2000 && !HasFailure(); ++mano) {
    while (t.f.mesa().Estado != Paso::EnvitesGrande) t.Enter();
    const mus::Mesa& mesa = t.f.mesa();
    ManoSimulada m;
    m.v = mus::VistaDe(mesa, t.f.reglas(), 1);
    m.v.registro = nullptr;
    m.manos = mesa.Manos;
    for (int s = 1; s <= 4; ++s) m.Evaluar(s);
    Azar copia;
    ASSERT_TRUE(copia.Restaurar(t.azar.Estado()));
    AsientoMaquina taberna(copia);
    Flujo flujo(1);
    Simular(m, {nullptr, &taberna, &taberna, &taberna, &taberna}, flujo, {Fase::Abrir, 0, 1});
    const long long partidas = mesa.Historial.partidas[0] + mesa.Historial.partidas[1];
    while (mesa.Estado != Paso::NuevaMano) t.Enter();
    if (m.partida) {
      // The end of the match has dealt the next one's first hand.
      EXPECT_EQ(mesa.Historial.partidas[0] + mesa.Historial.partidas[1], partidas + 1);
      continue;
    }
    EXPECT_TRUE(copia.Estado() == t.azar.Estado()) << "mano " << mano;
    EXPECT_EQ(m.v.Piedras, mesa.Piedras) << "mano " << mano;
    EXPECT_EQ(m.v.Juegos, mesa.Juegos) << "mano " << mano;
    EXPECT_EQ(m.v.Vacas, mesa.Vacas) << "mano " << mano;
    ++comparadas;
    ordagos += m.ordago >= 0;
    juegos += m.juego >= 0;
  }
  EXPECT_GT(comparadas, 1900);
  EXPECT_GT(ordagos, 10);
  EXPECT_GT(juegos, 100);
}

// The same table with every card the seat cannot see (the other hands and the deck) swapped
// for another such card.
mus::Mesa Revuelta(const mus::Mesa& m, int asiento, std::mt19937& g) {
  std::vector<int16_t> ocultas;
  std::array<bool, 41> propia{};
  for (int k = 1; k <= 4; ++k) propia[m.Manos[asiento][k]] = true;
  for (int c = 1; c <= 40; ++c)
    if (!propia[c]) ocultas.push_back(static_cast<int16_t>(c));
  std::vector<int16_t> otras = ocultas;
  std::shuffle(otras.begin(), otras.end(), g);
  std::array<int16_t, 41> cambio{};
  for (size_t i = 0; i < ocultas.size(); ++i) cambio[ocultas[i]] = otras[i];
  mus::Mesa r = m;
  for (int s = 1; s <= 4; ++s)
    if (s != asiento)
      for (int k = 1; k <= 4; ++k) r.Manos[s][k] = cambio[r.Manos[s][k]];
  for (int k = 1; k <= 40; ++k)
    if (r.Mazo[k] > 0 && !propia[r.Mazo[k]]) r.Mazo[k] = cambio[r.Mazo[k]];
  return r;
}

// A strong seat that, before each decision, asks a second strong seat of the same settings
// on the view of a table whose hidden cards are others: both must see and choose the same.
class FuerteVigilado final : public Asiento {
 public:
  FuerteVigilado(const AjustesFuerte& a, const Form1& form, std::mt19937& g)
      : fuerte_(a), otro_(a), a_(a), form_(form), g_(g) {}
  int decisiones = 0;

  bool Mus(const mus::Vista& v) override { return Igual(v, Decision::Mus, &Asiento::Mus); }
  Descarte Descartar(const mus::Vista& v) override {
    return Igual(v, Decision::Descarte, &Asiento::Descartar);
  }
  Jugada Abrir(const mus::Vista& v) override { return Igual(v, Decision::Abrir, &Asiento::Abrir); }
  Jugada Responder(const mus::Vista& v) override {
    return Igual(v, Decision::Responder, &Asiento::Responder);
  }
  bool Declarar(const mus::Vista& v) override { return fuerte_.Declarar(v); }

 private:
  template <typename R>
  R Igual(const mus::Vista& v, Decision d, R (Asiento::*decide)(const mus::Vista&)) {
    ++decisiones;
    const mus::Mesa otra = Revuelta(form_.mesa(), v.asiento, g_);
    const mus::Vista w = VistaDe(otra, form_.reglas(), v.asiento, v.lance);
    EXPECT_EQ(v, w);
    EXPECT_EQ(AsientoFuerte::Semilla(v, d, a_.sal), AsientoFuerte::Semilla(w, d, a_.sal));
    const R propia = (fuerte_.*decide)(v);
    EXPECT_EQ(propia, (otro_.*decide)(w)) << "decision " << decisiones;
    return propia;
  }
  AsientoFuerte fuerte_, otro_;
  AjustesFuerte a_;
  const Form1& form_;
  std::mt19937& g_;
};

// No peeking: two tables whose unseen cards differ, with the same public history, give the
// strong seat the same view, the same seed and the same decision.
TEST(AsientoFuerte, DecideIgualSeanCualesSeanLasCartasQueNoVe) {
  Modulo modulo;
  modulo.NombreJugador = modulo.Jugadores[0].Nombre = "Jugador 1";
  ServiciosMudos ui;
  ReproductorMudo mp;
  Azar azar(23);
  RevanchaSiempre revancha;
  Form1 f(modulo, ui, mp, azar, "/nonexistent");
  std::mt19937 g(3);
  AjustesFuerte a;
  a.propuestas = 120;
  a.muestras = 40;
  a.modelos = {Modelo::Taberna, Modelo::Taberna, Modelo::Taberna, Modelo::Fuerte, Modelo::Taberna};
  a.sal = 77;
  auto vigilado = std::make_unique<FuerteVigilado>(a, f, g);
  FuerteVigilado* fuerte = vigilado.get();
  f.Sentar(1, std::make_unique<AsientoMaquina>(azar));
  f.Sentar(3, std::move(vigilado));
  f.FijarRevancha(revancha);
  f.Form_Load();
  for (int manos = 0; manos < 40 && !HasFailure();) {
    int tecla = Tecla::Enter;
    f.Text1_KeyDown(tecla, 0);
    manos += f.mesa().Estado == Paso::NuevaMano;
  }
  EXPECT_GT(fuerte->decisiones, 100);
}

// A hand set by hand: the view of `asiento`, with the record of what the table heard.
struct Posicion {
  Reglas reglas;
  TablaDeCartas cartas = TablaCartas(reglas);
  RegistroMano registro;
  mus::Vista v;
  Posicion(int asiento, int mano, const Cuatro_& cartasPropias) {
    v.asiento = static_cast<int16_t>(asiento);
    for (int k = 1; k <= 4; ++k) {
      v.Orden[k] = static_cast<int16_t>((mano + k - 2) % 4 + 1);
      v.mano[k] = static_cast<int16_t>(cartasPropias[k - 1]);
    }
    std::sort(v.mano.begin() + 1, v.mano.end(),
              [&](int16_t x, int16_t y) { return cartas[x].ValorGrande > cartas[y].ValorGrande; });
    v.PrimeraMano = false;
    v.GanaNoQuiero = {SinGanador, SinGanador, SinGanador};
    v.cartas = &cartas;
    v.reglas = &reglas;
    v.registro = &registro;
  }
  // Everybody asked for mus until `corta` cut it.
  void Mus(int corta) {
    for (int k = 1; k <= 4; ++k) {
      const int s = v.Orden[k];
      registro.Anotar(s, s == corta ? Llamada::CortaMus : Llamada::Mus, -1);
      if (s == corta) break;
    }
    v.CortaMus = static_cast<int16_t>(corta % 2);
  }
  // Every seat passed the lance.
  void EnPaso(int lance) {
    for (int k = 1; k <= 4; ++k) registro.Anotar(v.Orden[k], Llamada::Paso, lance);
  }
  // The declarations of pares (2) or juego (3), in the order of play.
  void Declaran(int lance, const std::array<bool, 5>& tiene) {
    int16_t contador[2] = {1, 1};
    for (int k = 1; k <= 4; ++k) {
      const int s = v.Orden[k];
      registro.Anotar(s, tiene[s] ? Llamada::Tiene : Llamada::NoTiene, lance);
      if (!tiene[s]) continue;
      if (lance == 2) {
        v.OrdenPares[s] = contador[0]++;
      } else {
        v.OrdenJuego[s] = contador[(s + 1) % 2];
        ++contador[s % 2];
      }
    }
  }
};

// The other seats good players, or the tavern's opponents of seats 1 and 3; as many deals as
// the level imagines in play.
AjustesFuerte Jugadores() {
  AjustesFuerte a;
  a.propuestas = 1000;
  a.muestras = 300;
  a.modelos = {Modelo::Persona, Modelo::Persona, Modelo::Persona, Modelo::Persona, Modelo::Persona};
  return a;
}
AjustesFuerte EntreLaTaberna() {
  AjustesFuerte a = Jugadores();
  a.modelos = {Modelo::Taberna, Modelo::Taberna, Modelo::Taberna, Modelo::Taberna, Modelo::Taberna};
  return a;
}
AjustesFuerte ContraLaTaberna() {
  AjustesFuerte a = Jugadores();
  a.modelos = {Modelo::Persona, Modelo::Persona, Modelo::Taberna, Modelo::Persona, Modelo::Taberna};
  return a;
}

// Where the best choice is plain, the strong level makes it.
TEST(AsientoFuerte, LoQueCualquierJugadorHaria) {
  AsientoFuerte fuerte(Jugadores()), contraLaTaberna(ContraLaTaberna()),
      entreLaTaberna(EntreLaTaberna());
  {
    // Four kings, the last to be asked: cut the mus.
    Posicion p(1, 2, De(Rey, Rey, Rey, Rey));
    for (int s : {2, 3, 4}) p.registro.Anotar(s, Llamada::Mus, -1);
    p.v.estado = Paso::Mus;
    EXPECT_FALSE(entreLaTaberna.Mus(p.v));
  }
  {
    // 31 as mano, both pairs with juego: bet it.
    Posicion p(2, 2, De(Sota, Caballo, Rey, As));
    p.Mus(2);
    p.EnPaso(0);
    p.EnPaso(1);
    p.Declaran(2, {false, false, false, false, false});
    p.v.Envites[2] = EnviteResuelto;
    p.Declaran(3, {false, true, true, false, true});
    p.v.estado = Paso::EnvitesJuego;
    p.v.lance = 3;
    EXPECT_GE(fuerte.Abrir(p.v).codigo, Codigo::EnvidoQuiero);
  }
  {
    // Nothing for grande against a raise of five: refuse.
    Posicion p(3, 1, De(Siete, Seis, Cinco, Cuatro));
    p.Mus(1);
    p.registro.Anotar(1, Llamada::Paso, 0);
    p.registro.Anotar(2, Llamada::EnvidoMas, 0, 5);
    p.registro.Anotar(1, Llamada::NoQuiero, 0);
    p.v.estado = Paso::RespuestasGrande;
    p.v.lance = 0;
    p.v.Apuesta = 5;
    p.v.ParejaEnvida = 0;
    EXPECT_EQ(fuerte.Responder(p.v).codigo, Codigo::PasoNoQuiero);
  }
  {
    // A bare pair of kings after its partner refused the tavern's raise, which only medias
    // or better make: no raise and no órdago.
    Posicion p(3, 1, De(Rey, Rey, Cinco, Cuatro));
    p.Mus(1);
    p.EnPaso(0);
    p.EnPaso(1);
    p.Declaran(2, {false, true, true, true, true});
    p.registro.Anotar(1, Llamada::Envido, 2, 2);
    p.registro.Anotar(2, Llamada::EnvidoMas, 2, 3);
    p.registro.Anotar(1, Llamada::NoQuiero, 2);
    p.v.estado = Paso::RespuestasPares;
    p.v.lance = 2;
    p.v.Envites[2] = 2;
    p.v.Apuesta = 3;
    p.v.ParejaEnvida = 0;
    const int16_t c = contraLaTaberna.Responder(p.v).codigo;
    EXPECT_NE(c, Codigo::EnvidoMas);
    EXPECT_NE(c, Codigo::Ordago);
  }
}

// The advice: the choice and one line that says why, from the seat's own view.
TEST(AsientoFuerte, ElConsejoDiceLoQueHariaYPorQue) {
  {
    Posicion p(2, 2, De(Sota, Caballo, Rey, As));
    p.Mus(2);
    p.EnPaso(0);
    p.EnPaso(1);
    p.Declaran(2, {false, false, false, false, false});
    p.v.Envites[2] = EnviteResuelto;
    p.Declaran(3, {false, true, true, false, true});
    p.v.estado = Paso::EnvitesJuego;
    p.v.lance = 3;
    const Consejo c = Aconsejar(p.v, Decision::Abrir, Jugadores());
    EXPECT_EQ(c.jugada, AsientoFuerte(Jugadores()).Abrir(p.v));
    EXPECT_EQ(c.frase, "Órdago: con 31 y siendo mano, esperamos +14,5 piedras");
  }
  {
    Posicion p(3, 1, De(Rey, Caballo, Cinco, Dos));
    for (int s : {1, 2, 3, 4}) p.registro.Anotar(s, Llamada::Mus, -1);
    p.v.estado = Paso::Mus;
    const Consejo c = Aconsejar(p.v, Decision::Descarte, Jugadores());
    EXPECT_EQ(c.descarte, AsientoFuerte(Jugadores()).Descartar(p.v));
    EXPECT_EQ(c.frase,
              "Cambie Cinco de espadas y Dos de bastos: con un rey, esperamos +0,5 piedras");
  }
  {
    Posicion p(3, 1, De(Siete, Siete, Cinco, Dos));
    p.Mus(1);
    p.EnPaso(0);
    p.EnPaso(1);
    p.v.estado = Paso::DeclararPares;
    p.v.lance = 2;
    EXPECT_EQ(Aconsejar(p.v, Decision::Declarar).frase, "Diga que sí: tiene pares");
  }
}

}  // namespace
}  // namespace mus::prueba
