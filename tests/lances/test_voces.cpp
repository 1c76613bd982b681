// What the computer seats say aloud as their lines go into the narration: who speaks, which
// phrase, with whose voice; the human never; Q and a new hand silence every seat.
#include <gtest/gtest.h>

#include "MesaLances.h"
#include "characters/Voces.h"
#include "sound/VozConmutable.h"

namespace mus::prueba {
namespace {

using Dicho = VozFalsa::Dicho;
const Dicho kCallar{0, "", {}};

const Cuatro_ kNada = De(Cuatro, Cinco, Seis, Siete);
const Cuatro_ kUnRey = De(Rey, Cinco, Seis, Siete);
const Cuatro_ kPares = De(Sota, Sota, Seis, Cuatro);

struct MesaConVoces : MesaLances {
  MesaConVoces() {
    modulo.Personaje = {0, 0, 3, 4, 5};
    modulo.Jugadores[3] = {"Doña Remedios", 15, ""};
    modulo.Jugadores[4] = {"Baltasar el arriero", 60, ""};
    modulo.Jugadores[5] = {"Abuela Casilda", 50, ""};
  }
  Dicho Dice_(int seat, const std::string& frase) {
    return {seat, frase, VozDe(modulo.Jugadores[modulo.Personaje[seat]])};
  }
};

// Seat 2 opens envido at grande, seat 3 refuses and the human refuses in the dialog; then the
// pares are declared; then Q deals a new hand and silences them all.
TEST(Voces, UnaApuestaUnaRespuestaYUnaDeclaracionYQLasCalla) {
  MesaConVoces m;
  m.ManoEs(2);
  m.Manos({kNada, kUnRey, kNada, kNada});
  m.f.mesa().CortaMus = 1;
  m.azar.Fijar({0.9f, 0.9f, 0.5f});
  m.ui.Responder({0});
  m.Ejecutar(Paso::EnvitesGrande);
  ASSERT_EQ(m.f.mesa().Text2, "La grande\r\n" + Dice(2, "Envido") + Dice(3, "No quiero") +
                                  Dice(1, "No quiero") +
                                  "la pareja 0 se saca 1 piedra\r\nPulse enter para continuar");
  EXPECT_EQ(m.voz.dichos, (std::vector<Dicho>{m.Dice_(2, "Envido"), m.Dice_(3, "No quiero")}));

  m.voz.dichos.clear();
  m.Manos({kPares, kPares, kNada, kPares});
  m.ManoEs(1);
  m.ui.Responder({true});
  m.Ejecutar(Paso::DeclararPares);
  EXPECT_EQ(m.voz.dichos,
            (std::vector<Dicho>{m.Dice_(2, "Tengo pares"), m.Dice_(3, "No tengo pares"),
                                m.Dice_(4, "Tengo pares")}));

  m.voz.dichos.clear();
  m.Tecla(81);
  EXPECT_EQ(m.voz.dichos, std::vector<Dicho>{kCallar});
  // Enter on a finished hand deals the next one, which silences them too.
  m.voz.dichos.clear();
  m.Ejecutar(Paso::NuevaMano);
  EXPECT_EQ(m.voz.dichos, std::vector<Dicho>{kCallar});
}

// The phrase said is the one the line shows, number and all; an empty phrase says nothing,
// and the human's line is never said.
TEST(Voces, SeDiceLaFraseDeLaLinea) {
  MesaConVoces m;
  Modulo& d = m.modulo;
  d.UsarNombres = d.UsarExpresiones = true;
  d.Mensajes[3][Situacion::EnvM] = {"", "Van & y &", "", ""};
  d.Mensajes[4][Situacion::Paso] = {"", "que paso", "", ""};
  m.azar.Fijar({0.0f, 0.0f, 0.0f});
  mus::Mesa& mesa = m.f.mesa();
  Contexto& ctx = m.f.contexto();
  mesa.Text2.clear();
  DecirExpresion(mesa, ctx, 2, Situacion::EnvM, 5);
  d.EstiloDirecto = false;
  DecirExpresion(mesa, ctx, 3, Situacion::Paso, SinNumero);
  DecirExpresion(mesa, ctx, 4, Situacion::Orda, SinNumero);  // no phrase at all
  DecirExpresion(mesa, ctx, 1, Situacion::Paso, SinNumero);  // the human
  EXPECT_EQ(mesa.Text2,
            "Doña Remedios: Van 5 y 5\r\nBaltasar el arriero dice que paso\r\n"
            "Abuela Casilda dice: \r\nJugador 1 dice \r\n");
  EXPECT_EQ(m.voz.dichos, (std::vector<Dicho>{m.Dice_(2, "Van 5 y 5"), m.Dice_(3, "que paso")}));
}

// A table that closes silences its voices.
TEST(Voces, UnaMesaQueSeCierraLasCalla) {
  VozFalsa voz;
  {
    Modulo modulo;
    ServiciosFalsos ui;
    ReproductorFalso mp;
    Azar azar(1);
    Form1 f(modulo, ui, mp, azar, "/nonexistent", voz);
  }
  EXPECT_EQ(voz.dichos, std::vector<Dicho>{kCallar});
}

// Off by default; the real voice is made once, when first switched on, and hears nothing while
// off; switching off silences it at once.
TEST(VozConmutable, SoloHablaEncendidaYCreaLaVozRealUnaVez) {
  int creadas = 0;
  VozFalsa* real = nullptr;
  VozConmutable voz([&] {
    ++creadas;
    auto v = std::make_unique<VozFalsa>();
    real = v.get();
    return v;
  });
  const VozPersonaje v{"m1", 50, 175};
  voz.Decir(2, "antes", v);
  voz.Callar();
  EXPECT_FALSE(voz.Activa());
  EXPECT_EQ(creadas, 0);
  voz.Activar(true);
  voz.Decir(2, "Envido", v);
  voz.Activar(false);
  voz.Decir(3, "apagada", v);
  voz.Activar(true);
  voz.Decir(4, "Paso", v);
  voz.Callar();
  EXPECT_TRUE(voz.Activa());
  EXPECT_EQ(creadas, 1);
  ASSERT_NE(real, nullptr);
  EXPECT_EQ(real->dichos, (std::vector<Dicho>{{2, "Envido", v}, kCallar, {4, "Paso", v}, kCallar}));
  // A voice that cannot be made leaves it off.
  VozConmutable sinVoz([] { return std::unique_ptr<Voz>(); });
  sinVoz.Activar(true);
  EXPECT_FALSE(sinVoz.Activa());
  sinVoz.Decir(2, "nada", v);
}

}  // namespace
}  // namespace mus::prueba
