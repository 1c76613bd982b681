// The keys of the table: Enter runs the step `Estado` names, Q starts a new hand at once,
// Shift+Ctrl+0 shows the four hands.
#include <gtest/gtest.h>

#include "Tabla.h"

namespace mus::prueba {
namespace {

// Sends key codes to the form and checks what each one changes: the turn order, the step in
// Estado, the panels, the boxes and the number of draws. The key code goes in by reference, and a
// key that the form consumes comes back as 0. Most tests start from a hand already under way, with
// values unlike those of a new hand, so that both a reset and the lack of one show up. With the
// fake's zero draws a shuffle leaves the deck in order, which makes the dealt cards predictable.
const std::string kManoHumano = Naipe("Tres", "oros") + ", " + Naipe("Cuatro", "oros") + ", " +
                                Naipe("Dos", "oros") + ", " + Naipe("As", "oros");

// A hand in its middle: dealt from the ordered deck, some betting recorded.
void EnMitadDeMano(Mesa& m, int estado) {
  for (int s = 1; s <= 4; ++s) Repartir(m.f.mesa(), m.f.contexto(), s, 4);
  MostrarCartas(m.f.mesa(), m.f.contexto(), 1);
  m.f.mesa().Text2 = "narración\r\nPulse enter para continuar";
  // The cast also lets through numbers that name no step, which the unknown-state test needs.
  m.f.mesa().Estado = static_cast<Paso>(estado);
  m.f.mesa().RondasMus = 2;
  m.f.mesa().Envites = {2, -2, 0, 0, 0};
  m.f.mesa().Piedras = {4, 7};
}

TEST(Conductor, QyEnterEnMenosUnoEmpiezanUnaManoNueva) {
  struct Caso {
    int codigo, mayus, estado;
  };
  // Q works from any of these states and with any of these modifiers, while Enter starts a new
  // hand here because Estado is -1.
  const Caso casos[] = {{81, 0, 5}, {81, 7, 9}, {81, 1, -1}, {13, 0, -1}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.codigo) + " " + std::to_string(c.mayus));
    Mesa m;
    EnMitadDeMano(m, c.estado);
    int codigo = c.codigo;
    EXPECT_EQ(m.f.Text1_KeyDown(codigo, c.mayus), Salida::Sigue);
    EXPECT_EQ(codigo, 0);
    // The order rotates by one seat, from 1, 2, 3, 4 to 2, 3, 4, 1; element 0 is unused.
    EXPECT_EQ(m.f.mesa().Orden, (std::array<int16_t, 5>{0, 2, 3, 4, 1}));
    EXPECT_EQ(m.f.mesa().Estado, Paso::Mus);
    EXPECT_EQ(m.f.mesa().RondasMus, 0);
    EXPECT_EQ(m.f.mesa().Envites, (std::array<int16_t, 5>{}));
    EXPECT_EQ(m.f.mesa().Piedras,
              (std::array<int16_t, 2>{4, 7}));  // the abandoned hand is not counted
    // Seat 1 holds cards 1 to 4 again although seat 2 is now mano: the deal starts from a fresh
    // deck and goes by seat number, not by turn order.
    EXPECT_EQ(m.f.mesa().Text2, "Sus cartas son\r\n" + kManoHumano +
                                    "\r\nEl jugador 2 es mano.\r\npulse Enter para empezar");
    // Two full shuffles of 40000 draws each.
    EXPECT_EQ(m.azar.sacados, 80000);
  }
}

TEST(Conductor, DosQSeguidasMuevenLaManoDosAsientos) {
  Mesa m;
  m.Tecla(81);
  m.Tecla(81);
  EXPECT_EQ(m.f.mesa().Orden, (std::array<int16_t, 5>{0, 3, 4, 1, 2}));
  EXPECT_EQ(m.f.mesa().Text2, "Sus cartas son\r\n" + kManoHumano +
                                  "\r\nEl jugador 3 es mano.\r\npulse Enter para empezar");
}

TEST(Conductor, MayusculasControlCeroMuestraLasCuatroManos) {
  struct Caso {
    int codigo, mayus;
    bool todas;
  };
  // The modifiers must equal 3, Shift and Ctrl together. A 7 contains both but adds a third flag
  // and is refused, as is another key with the right modifiers.
  const Caso casos[] = {{48, 3, true},  {48, 1, false}, {48, 2, false},
                        {48, 7, false}, {48, 0, false}, {65, 3, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.codigo) + " " + std::to_string(c.mayus));
    Mesa m;
    EnMitadDeMano(m, 5);
    const std::string uno = m.f.mesa().Text1;
    int codigo = c.codigo;
    m.f.Text1_KeyDown(codigo, c.mayus);
    EXPECT_EQ(codigo, c.codigo);  // never consumed
    // The four-hand view begins with the same block as seat 1's own view, so the expected text is
    // the old one plus the other three seats.
    EXPECT_EQ(m.f.mesa().Text1,
              c.todas ? uno + "Jugador 2\r\n" + Naipe("Sota", "oros") + ", " +
                            Naipe("Siete", "oros") + ", " + Naipe("Seis", "oros") + ", " +
                            Naipe("Cinco", "oros") + "\r\nJugador 3\r\n" + Naipe("Rey", "oros") +
                            ", " + Naipe("Caballo", "oros") + ", " + Naipe("Dos", "copas") + ", " +
                            Naipe("As", "copas") + "\r\nJugador 4\r\n" + Naipe("Tres", "copas") +
                            ", " + Naipe("Seis", "copas") + ", " + Naipe("Cinco", "copas") + ", " +
                            Naipe("Cuatro", "copas") + "\r\n"
                      : uno);
    EXPECT_EQ(m.f.mesa().Estado, Paso::DeclararPares);
    EXPECT_EQ(m.f.mesa().Text2, "narración\r\nPulse enter para continuar");
    EXPECT_EQ(m.azar.sacados, 0);
  }
}

TEST(Conductor, EnterConUnEstadoDesconocidoSoloConsumeLaTecla) {
  // 14 lies just past the last step and -2 just below the -1 that starts a new hand.
  for (int estado : {14, -2, 100}) {
    SCOPED_TRACE(estado);
    Mesa m;
    EnMitadDeMano(m, estado);
    int codigo = 13;
    m.f.Text1_KeyDown(codigo, 0);
    EXPECT_EQ(codigo, 0);
    EXPECT_EQ(m.f.mesa().Estado, static_cast<Paso>(estado));
    EXPECT_EQ(m.f.mesa().Orden, (std::array<int16_t, 5>{0, 1, 2, 3, 4}));
    EXPECT_EQ(m.f.mesa().Text2, "narración\r\nPulse enter para continuar");
    EXPECT_TRUE(m.ui.cajas.empty());
    EXPECT_EQ(m.azar.sacados, 0);
  }
}

// Nobody bets at grande: the answer step does not run and `Estado` passes it.
TEST(Conductor, SinApuestaNoSeEncadenaLaRespuesta) {
  Mesa m;
  // All four hands have the same ranks, with no pair and nothing above a Siete.
  m.Mano(1, {Carta_(Siete, 1), Carta_(Seis, 1), Carta_(Cinco, 1), Carta_(Cuatro, 1)});
  m.Mano(2, {Carta_(Siete, 2), Carta_(Seis, 2), Carta_(Cinco, 2), Carta_(Cuatro, 2)});
  m.Mano(3, {Carta_(Siete, 3), Carta_(Seis, 3), Carta_(Cinco, 3), Carta_(Cuatro, 3)});
  m.Mano(4, {Carta_(Siete, 4), Carta_(Seis, 4), Carta_(Cinco, 4), Carta_(Cuatro, 4)});
  m.f.mesa().Estado = Paso::EnvitesGrande;
  m.f.mesa().CortaMus = 0;
  // Two draws for each of the three computer seats.
  m.azar.Fijar({0.5f, 0.9f, 0.5f, 0.9f, 0.5f, 0.9f});  // each computer seat passes
  m.ui.Responder({0});                                 // the human: Paso
  m.Tecla();
  // One Enter moves from the grande bets straight to the chica bets, past the answer step between
  // them.
  EXPECT_EQ(m.f.mesa().Estado, Paso::EnvitesChica);
  EXPECT_EQ(m.f.mesa().Apuesta, 0);
  // Exactly the six queued draws, so nothing drew after the bets; likewise the single box is the
  // human's own bet.
  EXPECT_EQ(m.azar.sacados, 6);
  ASSERT_EQ(m.ui.cajas.size(), 1u);
  EXPECT_EQ(m.ui.cajas[0].tipo, Caja::Tipo::Dialog);
}

}  // namespace
}  // namespace mus::prueba
