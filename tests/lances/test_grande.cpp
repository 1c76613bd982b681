// Grande hands played through the Enter key with scripted answers and fixed draws, and the
// two computer decisions of grande.
#include <gtest/gtest.h>

#include "MesaLances.h"

namespace mus::prueba {
namespace {

// Tres counts as a king here, so these hands hold none, one, two and three kings, the number the
// computer's grande decisions rest on.
const Cuatro_ kNada = De(Cuatro, Cinco, Seis, Siete);
const Cuatro_ kUnRey = De(Rey, Cinco, Seis, Siete);
const Cuatro_ kDosReyes = De(Rey, Tres, Seis, Siete);
const Cuatro_ kTresReyes = De(Rey, Tres, Rey, Siete);

// The computer seats have no kings, so x = 2 * 0.1 = 0.2 and each would pass. The 0.9 that follows
// matters for seat 3, whose pair cut the mus: a low second draw can turn such a pass into an
// envido.
TEST(Grande, TodosPasan) {
  MesaLances m;
  m.Manos({kNada, kNada, kNada, kNada});
  m.f.mesa().CortaMus = 1;
  m.azar.Fijar({0.1f, 0.9f, 0.1f, 0.9f, 0.1f, 0.9f});
  m.ui.Responder({0});
  m.Ejecutar(Paso::EnvitesGrande);
  EXPECT_EQ(m.f.mesa().Text2, "La grande\r\n" + Dice(1, "Paso") + Dice(2, "Paso") +
                                  Dice(3, "Paso") + Dice(4, "Paso") +
                                  "la grande queda en paso\r\nPulse enter para continuar\r\n");
  EXPECT_EQ(m.f.mesa().Estado, Paso::EnvitesChica);
  // With no bet, 0 stays as the lance's envite, unlike the -2 left once a refusal has been paid.
  EXPECT_EQ(m.f.mesa().Envites[0], 0);
  EXPECT_EQ(m.f.mesa().Apuesta, 0);
  EXPECT_EQ(m.azar.sacados, 6);  // two draws for each computer seat
  EXPECT_EQ(Vistas(m.ui.cajas), std::vector<Vista>{DialogoCon("La grande", "Envido")});
}

// The mano opens: nobody else speaks in the opening, the other pair answers in order.
TEST(Grande, LaManoAbreYUnEnvidoNoQueridoPagaUnaPiedra) {
  MesaLances m;
  m.ManoEs(2);
  m.Manos({kNada, kUnRey, kNada, kNada});
  m.f.mesa().CortaMus = 1;
  // x is the number of kings plus 2, times the first draw. An opening takes two draws even when
  // the second changes nothing, and a computer that refuses an envite takes one.
  m.azar.Fijar({0.9f, 0.9f, 0.5f});  // x = 3 * 0.9: envido; seat 3's one draw
  m.ui.Responder({0});
  m.Ejecutar(Paso::EnvitesGrande);
  // Seat 3 speaks before seat 1 because turns run on from the mano, seat 2. Both must refuse
  // before the envido is lost, and with nothing covered earlier it pays 1 stone.
  EXPECT_EQ(m.f.mesa().Text2, "La grande\r\n" + Dice(2, "Envido") + Dice(3, "No quiero") +
                                  Dice(1, "No quiero") +
                                  "la pareja 0 se saca 1 piedra\r\nPulse enter para continuar");
  EXPECT_EQ(m.azar.sacados, 3);
  EXPECT_EQ(Vistas(m.ui.cajas), std::vector<Vista>{DialogoCon("Envite a grande", "Quiero")});
  // The box keeps the table's text as it was when shown: seat 3 has answered already, the human
  // has not.
  EXPECT_EQ(m.ui.cajas[0].text2, "La grande\r\n" + Dice(2, "Envido") + Dice(3, "No quiero"));
  EXPECT_EQ(m.f.mesa().Piedras, (std::array<int16_t, 2>{1, 0}));
  // The score line puts pair 1, the human's, first, the reverse of the order in `Piedras`.
  EXPECT_EQ(m.f.mesa().Text3, "Piedras: 0 / 1;    juegos: 0 / 0;    Vacas: 0 / 0");
  // -2 marks the lance as settled: its stone has been paid already.
  EXPECT_EQ(m.f.mesa().Envites[0], -2);
  EXPECT_EQ(m.f.mesa().Apuesta, 0);
  EXPECT_EQ(m.f.mesa().Estado, Paso::EnvitesChica);
}

// Seat 2 opens envido, the human raises by 3; the opponents then refuse (the raiser's pair
// takes the covered 2) or accept (5 for the count).
TEST(Grande, EnvidoSubidoEn3) {
  // Both rows open with envido, by 3 * 0.9 = 2.7 or 4 * 0.9 = 3.6, and differ in the answer. One
  // king refuses and so does seat 4, each with a draw, making 5; two kings accept without drawing,
  // so the count stays at 3 and seat 4 is not asked.
  const struct {
    Cuatro_ seat2;
    std::vector<float> sorteos;
    std::string final;
    std::array<int16_t, 2> piedras;
    int16_t envites;
    int sacados;
  } casos[] = {
      {kUnRey,
       {0.9f, 0.9f, 0.5f, 0.5f, 0.5f},
       Dice(2, "No quiero") + Dice(4, "No quiero") +
           "la pareja 1 se saca 2 piedras\r\nPulse enter para continuar",
       {0, 2},
       -2,
       5},
      {kDosReyes,
       {0.9f, 0.9f, 0.5f},
       Dice(2, "Quiero") + "envite querido\r\nPulse enter para continuar",
       {0, 0},
       5,
       3},
  };
  for (const auto& c : casos) {
    MesaLances m;
    m.ManoEs(2);
    m.Manos({kNada, c.seat2, kNada, kNada});
    m.f.mesa().CortaMus = 1;
    m.azar.valores.assign(c.sorteos.begin(), c.sorteos.end());
    // Button 2 is envido más and opens a second box that asks for the amount; the text "3" answers
    // that one. The envite becomes 2 + 3 = 5.
    m.ui.Responder({2, std::string("3")});
    m.Ejecutar(Paso::EnvitesGrande);
    EXPECT_EQ(m.f.mesa().Text2, "La grande\r\n" + Dice(2, "Envido") + Dice(3, "No quiero") +
                                    Dice(1, "Envido 3 más") + c.final);
    EXPECT_EQ(m.f.mesa().Piedras, c.piedras);
    // An accepted envite is kept here as 5 with no stones paid yet; a refused one is paid at once
    // and leaves -2.
    EXPECT_EQ(m.f.mesa().Envites[0], c.envites);
    EXPECT_EQ(m.f.mesa().Apuesta, 0);
    EXPECT_EQ(m.f.mesa().Estado, Paso::EnvitesChica);
    EXPECT_EQ(m.azar.sacados, c.sacados);
    EXPECT_EQ(Vistas(m.ui.cajas),
              (std::vector<Vista>{DialogoCon("Envite a grande", "Quiero"),
                                  EntradaCon("¿Cuántas más envida?", "Envite a grande")}));
  }
}

// One partner's refusal does not settle the envite: the other is still asked, and a single
// "Quiero" binds the pair.
TEST(Grande, ElHumanoNoQuiereYSuCompaneroQuiere) {
  MesaLances m;
  m.Manos({kNada, kDosReyes, kTresReyes, kNada});
  m.f.mesa().CortaMus = 1;
  m.azar.Fijar({0.6f, 0.9f});  // seat 2: x = 4 * 0.6, envido
  // The first 0 is the pass in the opening, the second the "No quiero" to seat 2's envido.
  m.ui.Responder({0, 0});
  m.Ejecutar(Paso::EnvitesGrande);
  EXPECT_EQ(m.f.mesa().Text2, "La grande\r\n" + Dice(1, "Paso") + Dice(2, "Envido") +
                                  Dice(1, "No quiero") + Dice(3, "Quiero") +
                                  "envite querido\r\nPulse enter para continuar");
  EXPECT_EQ(m.f.mesa().Envites[0], 2);
  EXPECT_EQ(m.f.mesa().Piedras, (std::array<int16_t, 2>{0, 0}));
  EXPECT_EQ(m.f.mesa().Estado, Paso::EnvitesChica);
  // Both draws belong to seat 2's opening; seat 3 accepts with three kings and takes none.
  EXPECT_EQ(m.azar.sacados, 2);
  EXPECT_EQ(Vistas(m.ui.cajas), (std::vector<Vista>{DialogoCon("La grande", "Envido"),
                                                    DialogoCon("Envite a grande", "Quiero")}));
}

// The human's pair is one stone from the game: seat 2 goes órdago without drawing; the
// human's dialog offers only Paso and Quiero; seat 3 answers by its kings alone.
TEST(Grande, OrdagoPorTanteoNoQueridoPagaUnaPiedra) {
  MesaLances m;
  // A game is 35 stones here, so pair 1 lacks one. The opponents then stake all rather than let a
  // single stone end the game, whatever their cards.
  m.f.mesa().Piedras = {0, 34};
  m.Manos({kNada, kNada, kDosReyes, kNada});
  m.ui.Responder({0, 0});
  m.Ejecutar(Paso::EnvitesGrande);
  EXPECT_EQ(m.f.mesa().Text2, "La grande\r\n" + Dice(1, "Paso") + Dice(2, "Órdago") +
                                  Dice(1, "No quiero") + Dice(3, "No quiero") +
                                  "la pareja 0 se saca 1 piedra\r\nPulse enter para continuar");
  EXPECT_EQ(Vistas(m.ui.cajas),
            (std::vector<Vista>{DialogoCon("La grande", "Envido"),
                                DialogoCon("Envite a grande", "Quiero", true)}));
  // An órdago refused with no earlier envite covered pays 1 stone, so pair 0 goes from 0 to 1.
  EXPECT_EQ(m.f.mesa().Piedras, (std::array<int16_t, 2>{1, 34}));
  EXPECT_EQ(m.f.mesa().Envites[0], -2);
  EXPECT_EQ(m.f.mesa().Estado, Paso::EnvitesChica);
  EXPECT_EQ(m.azar.sacados, 0);
}

// One stone short, the opponents answer any envite with órdago; a refused órdago over a
// covered envido pays the envido.
TEST(Grande, EnvidoContestadoConOrdagoPorTanteo) {
  MesaLances m;
  m.f.mesa().Piedras = {3, 34};
  m.Manos({kNada, kNada, kNada, kNada});
  // Button 1 opens with envido; the 0 then refuses the órdago that comes back.
  m.ui.Responder({1, 0});
  m.Ejecutar(Paso::EnvitesGrande);
  EXPECT_EQ(m.f.mesa().Text2, "La grande\r\n" + Dice(1, "Envido") + Dice(2, "Órdago") +
                                  Dice(1, "No quiero") + Dice(3, "No quiero") +
                                  "la pareja 0 se saca 2 piedras\r\nPulse enter para continuar");
  EXPECT_EQ(Vistas(m.ui.cajas),
            (std::vector<Vista>{DialogoCon("La grande", "Envido"),
                                DialogoCon("Envite a grande", "Quiero", true)}));
  // The human's envido of 2 was covered by seat 2's raise, so the refusal pays those 2: 3 + 2 = 5.
  EXPECT_EQ(m.f.mesa().Piedras, (std::array<int16_t, 2>{5, 34}));
  EXPECT_EQ(m.f.mesa().Envites[0], -2);
  EXPECT_EQ(m.azar.sacados, 0);
}

// The stones of a refusal never close the game, even past the stones of a game.
TEST(Grande, UnaNegativaNoCierraElJuego) {
  MesaLances m;
  m.f.mesa().Piedras = {34, 0};
  m.Manos({kNada, kNada, kNada, kNada});
  // The table is put straight into the answering step, so the key press starts with the human's
  // reply and no opening is played. -1 as the stake means órdago, and `ParejaEnvida` names the
  // pair that made it and will be paid.
  m.f.mesa().Estado = Paso::RespuestasGrande;
  m.f.mesa().Apuesta = -1;  // an órdago over a covered 3
  m.f.mesa().Envites[0] = 3;
  m.f.mesa().ParejaEnvida = 0;
  m.ui.Responder({0});
  m.Tecla();
  EXPECT_EQ(m.f.mesa().Text2, Dice(1, "No quiero") + Dice(3, "No quiero") +
                                  "la pareja 0 se saca 3 piedras\r\nPulse enter para continuar");
  // 34 + 3 = 37 goes past 35, yet the games stay at 0 and play moves on to chica.
  EXPECT_EQ(m.f.mesa().Piedras, (std::array<int16_t, 2>{37, 0}));
  EXPECT_EQ(m.f.mesa().Juegos, (std::array<int16_t, 2>{0, 0}));
  EXPECT_EQ(m.f.mesa().Estado, Paso::EnvitesChica);
  EXPECT_EQ(Vistas(m.ui.cajas), std::vector<Vista>{DialogoCon("Envite a grande", "Quiero", true)});
}

// An accepted órdago is judged at once on the cards: seat 3's three kings beat every other hand,
// so pair 1 wins the game and the other lances are not played.
TEST(Grande, OrdagoQueridoTerminaLaMano) {
  MesaLances m;
  m.f.mesa().Piedras = {6, 34};
  m.Manos({De(Rey, Caballo, Sota, As), kNada, kTresReyes, kNada});
  m.ui.Responder({0, 0});
  m.Ejecutar(Paso::EnvitesGrande);
  EXPECT_EQ(Vistas(m.ui.cajas),
            (std::vector<Vista>{
                DialogoCon("La grande", "Envido"), DialogoCon("Envite a grande", "Quiero", true),
                InformacionCon("órdago a grande querido y ganado por la pareja 1")}));
  // The talk has to be read from the box, because the table's own text is replaced by the prompt
  // for a new hand once the box closes.
  EXPECT_EQ(m.ui.cajas[2].text2, "La grande\r\n" + Dice(1, "Paso") + Dice(2, "Órdago") +
                                     Dice(1, "No quiero") + Dice(3, "Quiero"));
  // All four hands are laid open, each sorted from high to low for grande. Rey and Tres are equal
  // there, so seat 3 keeps them as dealt: Rey, Tres, Rey.
  EXPECT_EQ(m.f.mesa().Text1,
            "Jugador 1\r\n"
            "Rey        de oros      , Caballo    de copas     , Sota       de espadas   , "
            "As         de bastos    \r\n"
            "Jugador 2\r\n"
            "Siete      de bastos    , Seis       de espadas   , Cinco      de copas     , "
            "Cuatro     de oros      \r\n"
            "Jugador 3\r\n"
            "Rey        de oros      , Tres       de copas     , Rey        de espadas   , "
            "Siete      de bastos    \r\n"
            "Jugador 4\r\n"
            "Siete      de bastos    , Seis       de espadas   , Cinco      de copas     , "
            "Cuatro     de oros      \r\n");
  EXPECT_EQ(m.f.mesa().Juegos, (std::array<int16_t, 2>{0, 1}));
  // Winning a game clears the stones of both pairs, so the 6 and the 34 are both gone.
  EXPECT_EQ(m.f.mesa().Piedras, (std::array<int16_t, 2>{0, 0}));
  // -1 records an accepted órdago, where a paid refusal leaves -2.
  EXPECT_EQ(m.f.mesa().Envites[0], -1);
  EXPECT_EQ(m.f.mesa().Estado, Paso::NuevaMano);
  EXPECT_EQ(m.f.mesa().Text2, "Pulse enter para empezar una nueva mano");
  EXPECT_EQ(m.f.mesa().Text3, "Piedras: 0 / 0;    juegos: 1 / 0;    Vacas: 0 / 0");
}

const Cuatro_ kCuatroReyes = De(Rey, Tres, Rey, Tres);

// A computer's envido más in the opening: 2 + 5r rounded half to even.
TEST(Grande, EnvidoMasDeLaMaquina) {
  const struct {
    float r;
    int apuesta;
  } casos[] = {{0.0f, 2}, {0.1f, 2}, {0.3f, 4}, {0.5f, 4}, {0.7f, 6}, {0.95f, 7}};
  for (const auto& c : casos) {
    MesaLances m;
    m.ManoEs(2);
    m.Manos({kNada, kCuatroReyes, kNada, kNada});
    m.f.mesa().CortaMus = 1;
    m.azar.Fijar({0.88f, 0.5f, c.r, 0.5f});  // x = 5.28: envido más; the amount; seat 3
    m.ui.Responder({0});
    m.Ejecutar(Paso::EnvitesGrande);
    SCOPED_TRACE(testing::Message() << "r " << c.r);
    // However large the opening raise, its refusal pays 1 stone, since no earlier envite was
    // covered.
    EXPECT_EQ(m.f.mesa().Text2, "La grande\r\n" +
                                    Dice(2, "Envido " + std::to_string(c.apuesta) + " más") +
                                    Dice(3, "No quiero") + Dice(1, "No quiero") +
                                    "la pareja 0 se saca 1 piedra\r\nPulse enter para continuar");
    EXPECT_EQ(m.azar.sacados, 4);
  }
}

// The human answers an envido with órdago; the opponents answer it by their kings alone.
TEST(Grande, ElHumanoSubeAOrdago) {
  // In both rows seat 2 refuses with its one king, so seat 4 decides. Without kings it refuses too
  // and the human's pair takes the covered 2; with four it accepts, and pair 0 wins the grande and
  // the game.
  const struct {
    Cuatro_ seat4;
    std::string final;
    std::array<int16_t, 2> juegos, piedras;
    // The step as a number: -1 when the hand is over, 3 when play goes on to the next lance.
    int16_t estado;
  } casos[] = {
      {kNada,
       Dice(2, "No quiero") + Dice(4, "No quiero") +
           "la pareja 1 se saca 2 piedras\r\nPulse enter para continuar",
       {0, 0},
       {0, 2},
       3},
      {kCuatroReyes, "Pulse enter para empezar una nueva mano", {1, 0}, {0, 0}, -1},
  };
  for (const auto& c : casos) {
    MesaLances m;
    m.ManoEs(2);
    m.Manos({kNada, kUnRey, kNada, c.seat4});
    m.f.mesa().CortaMus = 1;
    m.azar.Fijar({0.9f, 0.9f, 0.5f});  // seat 2 opens envido; seat 3's draw
    // Button 3 is órdago. It is the human's only box, since the opponents' answers end the
    // betting.
    m.ui.Responder({3});
    m.Ejecutar(Paso::EnvitesGrande);
    const std::string dicho =
        "La grande\r\n" + Dice(2, "Envido") + Dice(3, "No quiero") + Dice(1, "Órdago");
    // After an accepted órdago only the new-hand prompt is left on the table, so the talk is
    // compared there only for the refusal.
    EXPECT_EQ(m.f.mesa().Text2, c.estado == -1 ? c.final : dicho + c.final);
    EXPECT_EQ(m.f.mesa().Juegos, c.juegos);
    EXPECT_EQ(m.f.mesa().Piedras, c.piedras);
    EXPECT_EQ(m.f.mesa().Estado, static_cast<Paso>(c.estado));
    EXPECT_EQ(m.azar.sacados, 3) << "an órdago is answered without drawing";
    if (c.estado == -1) {
      ASSERT_EQ(m.ui.cajas.size(), 2u);
      // The closing box still holds the whole talk, with the two answers that the table's text has
      // lost.
      Vista caja = InformacionCon("órdago a grande querido y ganado por la pareja 0");
      caja.text2 = dicho + Dice(2, "No quiero") + Dice(4, "Quiero");
      EXPECT_EQ(m.ui.cajas[1], caja);
    }
  }
}

// Pair 0 decides. The results are 0 paso, 1 envido, 2 envido más and 3 órdago; the last number is
// how many draws were taken. Órdago comes without drawing when the rival lacks 1, or lacks 5 and
// is ahead; at 30 each, or with the rival at 28, the cards decide. Each mus round takes one king
// off unless the own pair cut: two kings after two rounds give 2 * 0.99 = 1.98, a pass.
TEST(Grande, DecideEnvite) {
  const DecisionPorMus casos[] = {
      {"falta 1", kCuatroReyes, {0, 34}, 1, 0, 0, {}, 3, 0},
      {"cerca y detras", kNada, {20, 30}, 1, 0, 0, {}, 3, 0},
      {"cerca pero igualados", kNada, {30, 30}, 1, 0, 0, {0.9f, 0.1f}, 0, 2},
      {"falta 7 detras", kNada, {0, 28}, 1, 0, 0, {0.9f, 0.1f}, 0, 2},
      {"dos reyes, x 1.6", kDosReyes, {0, 0}, 1, 0, 0, {0.4f, 0.1f}, 0, 2},
      {"dos reyes, x 2.4", kDosReyes, {0, 0}, 1, 0, 0, {0.6f}, 1, 2},
      {"dos reyes, x 3.96", kDosReyes, {0, 0}, 1, 0, 0, {0.99f}, 1, 2},
      {"cuatro reyes, x 4.8", kCuatroReyes, {0, 0}, 1, 0, 0, {0.8f}, 1, 2},
      {"cuatro reyes, x 5.28", kCuatroReyes, {0, 0}, 1, 0, 0, {0.88f}, 2, 2},
      {"cuatro reyes, x 5.7", kCuatroReyes, {0, 0}, 1, 0, 0, {0.95f}, 3, 2},
      {"corto el mus, paso que se vuelve envido", kNada, {0, 0}, 0, 0, 0, {0.1f, 0.5f}, 1, 2},
      {"corto el mus, paso", kNada, {0, 0}, 0, 0, 0, {0.1f, 0.85f}, 0, 2},
      {"corto el mus, las rondas no cuentan", kUnRey, {0, 0}, 0, 3, 0, {0.6f}, 1, 2},
      {"dos rondas quitan dos reyes", kDosReyes, {0, 0}, 1, 2, 0, {0.99f}, 0, 2},
      {"una ronda, cuatro reyes no pasan de envido", kCuatroReyes, {0, 0}, 1, 1, 0, {0.99f}, 1, 2},
  };
  for (const auto& d : casos) Comprobar(d, &DecideEnviteGrande);
}

// Here 1 means quiero, and the stake is 2 for an envite or -1 for an órdago. Two kings accept an
// envite and three an órdago, after taking one off for each mus round: four kings and one round
// leave 3, enough, while three leave 2 and refuse. A rival close to the game turns an envite into
// órdago, but an órdago is still answered by kings alone.
TEST(Grande, DecideRespuesta) {
  const DecisionPorMus casos[] = {
      {"falta 1 ante envite", kNada, {0, 34}, 1, 0, 2, {}, 3, 0},
      {"cerca y detras ante envite", kNada, {20, 30}, 1, 0, 2, {}, 3, 0},
      {"falta 1 ante ordago, tres reyes", kTresReyes, {0, 34}, 1, 0, -1, {}, 1, 0},
      {"falta 1 ante ordago, dos reyes", kDosReyes, {0, 34}, 1, 0, -1, {}, 0, 0},
      {"dos reyes quieren", kDosReyes, {0, 0}, 1, 0, 2, {}, 1, 0},
      {"dos reyes y una ronda", kDosReyes, {0, 0}, 1, 1, 2, {}, 0, 1},
      {"sin reyes", kNada, {0, 0}, 0, 0, 2, {}, 0, 1},
      {"tres reyes y una ronda ante ordago", kTresReyes, {0, 0}, 1, 1, -1, {}, 0, 0},
      {"cuatro reyes y una ronda ante ordago", kCuatroReyes, {0, 0}, 1, 1, -1, {}, 1, 0},
  };
  for (const auto& d : casos) Comprobar(d, &DecideRespuestaGrande);
}

}  // namespace
}  // namespace mus::prueba
