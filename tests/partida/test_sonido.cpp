// The sound sequencer over a recording player: the shuffle and the deal, the card-by-card
// sound after a discard, and what each stopped notification starts.
#include <gtest/gtest.h>

#include "Tabla.h"

namespace mus::prueba {
namespace {

using Llamadas = std::vector<std::string>;

// What the player was asked since the last look.
Llamadas Nuevas(ReproductorFalso& mp) {
  Llamadas r = std::move(mp.llamadas);
  mp.llamadas.clear();
  return r;
}

const Llamadas kFin = {"balance 0", "volumen -320", "veces 1", "parar"};
Llamadas Carta(int veces, int balance, int volumen) {
  return {"veces " + std::to_string(veces), "balance " + std::to_string(balance),
          "volumen " + std::to_string(volumen), "abrir Son_DaUnaCarta.wav"};
}

// The calls of the start, then of each stopped notification in turn.
TEST(Sonido, LaSecuenciaCartaACarta) {
  struct Caso {
    const char* nombre;
    std::array<int, 4> cuentas;
    int primero;
    std::vector<Llamadas> pasos;
  };
  const Caso casos[] = {
      // Seat 2 changed none: its count 0 plays nothing and the sequence moves on at once.
      {"2, 0, 3, 1 desde el asiento 2",
       {2, 0, 3, 1},
       2,
       {{"veces 0", "balance 300", "volumen -500", "veces 3", "balance 0", "volumen -700",
         "abrir Son_DaUnaCarta.wav"},
        Carta(1, -300, -500),
        Carta(2, 0, -320),
        kFin}},
      {"1, 1, 1, 1 desde el asiento 1",
       {1, 1, 1, 1},
       1,
       {Carta(1, 0, -320), Carta(1, 300, -500), Carta(1, 0, -700), Carta(1, -300, -500), kFin}},
      // From seat 3 round to seat 2, the fourth seat visited.
      {"0, 4, 0, 0 desde el asiento 3",
       {0, 4, 0, 0},
       3,
       {{"veces 0", "balance 0", "volumen -700", "veces 4", "balance 300", "volumen -500",
         "abrir Son_DaUnaCarta.wav"},
        kFin}},
      {"nadie cambia",
       {0, 0, 0, 0},
       1,
       {{"veces 0", "balance 0", "volumen -320", "balance 0", "volumen -320", "veces 1", "parar"}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Mesa m;
    SonidoCartas(m.f.mesa(), m.f.contexto(), -1, c.cuentas[0], c.cuentas[1], c.cuentas[2],
                 c.cuentas[3], c.primero);
    EXPECT_EQ(m.f.mesa().EstadoSonido, 0);
    EXPECT_EQ(Nuevas(m.mp), c.pasos[0]);
    for (size_t i = 1; i < c.pasos.size(); ++i) {
      SCOPED_TRACE(i);
      m.mp.Notificar(0);
      EXPECT_EQ(Nuevas(m.mp), c.pasos[i]);
    }
    // Once ended, a further stop only ends it again.
    m.mp.Notificar(0);
    EXPECT_EQ(Nuevas(m.mp), kFin);
    EXPECT_EQ(m.f.mesa().EstadoSonido, 0);
  }
}

TEST(Sonido, ElBarajeoLlevaAlRepartoYElRepartoANada) {
  Mesa m;
  SonidoMazo(m.f.mesa(), m.f.contexto(), -1);
  EXPECT_EQ(Nuevas(m.mp), (Llamadas{"veces 1", "abrir Son_BarajaCartas.mp3"}));
  EXPECT_EQ(m.f.mesa().EstadoSonido, -1);
  for (int estado : {1, 2, 3}) {  // paused, playing, anything else: nothing
    m.mp.Notificar(estado);
    EXPECT_EQ(Nuevas(m.mp), Llamadas{}) << estado;
  }
  m.mp.Notificar(0);
  EXPECT_EQ(Nuevas(m.mp), (Llamadas{"veces 1", "abrir Son_ReparteCartas.mp3"}));
  EXPECT_EQ(m.f.mesa().EstadoSonido, -2);
  for (int estado : {0, 6, 1, 2}) {
    m.mp.Notificar(estado);
    EXPECT_EQ(Nuevas(m.mp), Llamadas{}) << estado;
  }
  EXPECT_EQ(m.f.mesa().EstadoSonido, -2);
}

TEST(Sonido, CerradoActuaComoParado) {
  Mesa m;
  SonidoMazo(m.f.mesa(), m.f.contexto(), -1);
  Nuevas(m.mp);
  m.mp.Notificar(6);
  EXPECT_EQ(Nuevas(m.mp), (Llamadas{"veces 1", "abrir Son_ReparteCartas.mp3"}));
  SonidoCartas(m.f.mesa(), m.f.contexto(), -1, 1, 1, 0, 0, 1);
  Nuevas(m.mp);
  m.mp.Notificar(6);
  EXPECT_EQ(Nuevas(m.mp), Carta(1, 300, -500));
}

TEST(Sonido, PausaOReproduccionNoAvanzanLaSecuencia) {
  Mesa m;
  SonidoCartas(m.f.mesa(), m.f.contexto(), -1, 1, 1, 1, 1, 1);
  Nuevas(m.mp);
  for (int estado : {1, 2}) {
    m.mp.Notificar(estado);
    EXPECT_EQ(Nuevas(m.mp), Llamadas{}) << estado;
  }
  EXPECT_EQ(m.f.mesa().SecuenciaReparto.Turno, 1);
  EXPECT_EQ(m.f.mesa().SecuenciaReparto.Pasos, 1);
}

// Q while the card sound of seat 2 plays: the deal replaces it and nothing follows it.
TEST(Sonido, UnaManoNuevaSustituyeLaSecuencia) {
  Mesa m;
  SonidoCartas(m.f.mesa(), m.f.contexto(), -1, 1, 1, 1, 1, 1);
  m.mp.Notificar(0);
  Nuevas(m.mp);
  m.Tecla(81);
  EXPECT_EQ(Nuevas(m.mp), (Llamadas{"veces 1", "abrir Son_ReparteCartas.mp3"}));
  EXPECT_EQ(m.f.mesa().EstadoSonido, -2);
  m.mp.Notificar(0);
  EXPECT_EQ(Nuevas(m.mp), Llamadas{});
}

// The applause opens its file and nothing else; when it ends while the result box waits,
// the ended card sequence only ends again.
TEST(Sonido, ElAplausoYSuFin) {
  Modulo modulo;
  ServiciosConAviso ui;
  ReproductorFalso mp;
  Azar azar;
  Form1 f{modulo, ui, mp, azar, "/nonexistent"};
  SonidoCartas(f.mesa(), f.contexto(), -1, 1, 1, 1, 1, 1);
  for (int i = 0; i < 4; ++i) mp.Notificar(0);
  Nuevas(mp);

  Llamadas alAplaudir, trasElFin;
  ui.alMostrar = [&](const std::string& texto) {
    if (texto.rfind("Ha ganado la partida.", 0) == 0) {
      alAplaudir = Nuevas(mp);
      mp.Notificar(0);
      trasElFin = Nuevas(mp);
    }
  };
  ui.cajas.Responder({false});  // no other match: the program ends
  try {
    f.contexto().conductor->FinPartida(1);
    ADD_FAILURE() << "the program should have ended";
  } catch (const Interrupcion& i) {
    EXPECT_EQ(i.salida, Salida::Terminar);
  }
  EXPECT_EQ(alAplaudir, (Llamadas{"abrir Son_aplauso.wav"}));
  EXPECT_EQ(trasElFin, kFin);
  EXPECT_EQ(f.mesa().EstadoSonido, 0);
}

}  // namespace
}  // namespace mus::prueba
