// The table's load and the start of every later hand.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Tabla.h"

namespace mus::prueba {
namespace {

namespace fs = std::filesystem;

// MUS_FIXTURES must be a string literal, since it is joined to the path here at compile time.
const std::string kCarpeta = MUS_FIXTURES "/table";
// The ordered deck (every draw 0) deals the human As, Dos, Tres and Cuatro de oros.
const std::string kManoHumano = Naipe("Tres", "oros") + ", " + Naipe("Cuatro", "oros") + ", " +
                                Naipe("Dos", "oros") + ", " + Naipe("As", "oros");
// Partners sit opposite: seats 1 and 3, Ana and La boticaria, play against seats 2 and 4. The text
// holds only after Sentar has seated those characters.
const std::string kPartidaDe =
    "Partida de\r\nAna y La boticaria\r\n contra \r\nTío Pepe y El Zurdo\r\n\r\n";

// A folder holding the fixture's characters and a mus.ini with the three format lines.
class CarpetaConIni {
 public:
  CarpetaConIni(const std::string& piedras, const std::string& juegos, const std::string& vacas) {
    // The process id and the three values keep parallel runs, and the cases of one run, in
    // separate folders.
    ruta_ = fs::path(::testing::TempDir()) /
            ("mus_tabla_" + std::to_string(::getpid()) + "_" + piedras + juegos + vacas);
    fs::create_directories(ruta_);
    // With a readable characters file the load shows no warning box, which the format test checks.
    fs::copy_file(kCarpeta + "/Jugadores.dat", ruta_ / "Jugadores.dat",
                  fs::copy_options::overwrite_existing);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a table reads it. Binary mode keeps each CRLF as written on every platform.
    std::ofstream(ruta_ / "mus.ini", std::ios::binary) << piedras << "\r\n"
                                                       << juegos << "\r\n"
                                                       << vacas << "\r\nAna> nombre\r\nlibre\r\n";
  }
  ~CarpetaConIni() { fs::remove_all(ruta_); }
  std::string ruta() const { return ruta_.string(); }

 private:
  fs::path ruta_;
};

TEST(Carga, DejaLaPartidaEmpezadaYLaNarracion) {
  MesaEn m(kCarpeta);
  Sentar(m.modulo);
  // These values differ from what a load must leave, so a reset that gets dropped shows up in the
  // checks below.
  m.modulo.Personaje[1] = 7;
  m.f.mesa().Orden = {0, 3, 4, 1, 2};
  m.f.mesa().PrimeraMano = false;
  m.f.mesa().GanaNoQuiero = {0, 1, 0};
  Reglas otras;
  otras.PiedrasJuego = 10;
  m.f.FijarReglas(otras);
  m.f.Form_Load();

  EXPECT_EQ(m.modulo.Personaje[1], 0);
  EXPECT_EQ(m.f.mesa().Orden, (std::array<int16_t, 5>{0, 1, 2, 3, 4}));
  EXPECT_EQ(m.f.mesa().GanaNoQuiero, (std::array<int16_t, 3>{-2, -2, -2}));
  EXPECT_TRUE(m.f.mesa().PrimeraMano);
  EXPECT_EQ(m.f.reglas(), Reglas{});
  EXPECT_EQ(m.modulo.Jugadores[5].Historia, "Pastor");  // the characters were loaded
  EXPECT_EQ(m.azar.sacados, 40000);                     // one shuffle
  // Cards run from 1 to 40, ten to a suit, and each hand is sorted from high to low with a Tres
  // ranking as a Rey: cards 1 to 4 become 3, 4, 2, 1, and seat 4's 13 to 16 become 13, 16, 15, 14.
  EXPECT_EQ(ManoDe(m.f, 1), (std::vector<int16_t>{3, 4, 2, 1}));
  EXPECT_EQ(ManoDe(m.f, 4), (std::vector<int16_t>{13, 16, 15, 14}));
  EXPECT_EQ(m.f.mesa().PosMazo, 17);
  EXPECT_EQ(m.f.mesa().PosDescarte, 1);
  EXPECT_EQ(m.f.mesa().Estado, Paso::Mus);
  EXPECT_EQ(m.f.mesa().Text1, "Ana\r\n" + kManoHumano + "\r\n");
  // The load's narration has a space after "son" and a capital "Pulse", unlike NuevaMano's; the
  // texts are compared whole, so the two are not interchangeable.
  EXPECT_EQ(m.f.mesa().Text2,
            kPartidaDe +
                "Partida al mejor de 3 vacas, cada una  al mejor de 3 juegos de 35 "
                "piedras.\r\nSus cartas son \r\n" +
                kManoHumano + "\r\nPulse enter para empezar");
  EXPECT_EQ(m.f.mesa().Text3, "");
  EXPECT_TRUE(m.ui.cajas.empty());
  EXPECT_EQ(m.mp.llamadas, (std::vector<std::string>{"veces 1", "abrir Son_BarajaCartas.mp3"}));
  EXPECT_EQ(m.f.mesa().EstadoSonido, -1);
}

// With the real generator the load seeds it and shuffles once, drawing nothing else first.
TEST(Carga, ConLaSemillaUnoBarajaUnaVez) {
  Modulo modulo;
  Sentar(modulo);
  ServiciosFalsos ui;
  ReproductorFalso mp;
  Azar azar(1);
  Form1 f{modulo, ui, mp, azar, kCarpeta};
  f.Form_Load();
  // This pins the exact sequence of draws: one more taken before the shuffle would shift the later
  // ones and change the order.
  EXPECT_EQ(MazoDesde(f, 1, 40),
            (std::vector<int16_t>{5, 1,  28, 17, 18, 35, 12, 25, 37, 24, 32, 21, 8,  20,
                                  3, 39, 10, 33, 26, 4,  31, 16, 7,  14, 6,  15, 19, 2,
                                  9, 30, 38, 22, 29, 23, 27, 40, 13, 34, 36, 11}));
  // Positions 1..4: Cinco de oros, As de oros, Sota de espadas, Siete de copas.
  EXPECT_EQ(ManoDe(f, 1), (std::vector<int16_t>{28, 17, 5, 1}));
}

TEST(Carga, SinPersonajeEnElAsientoDosNoHayDescripcion) {
  MesaEn m(kCarpeta);
  Sentar(m.modulo);
  // Character 0 in seat 2 makes the load leave out both the names of the pairs and the format
  // line.
  m.modulo.Personaje[2] = 0;
  m.f.Form_Load();
  EXPECT_EQ(m.f.mesa().Text2, "Sus cartas son \r\n" + kManoHumano + "\r\nPulse enter para empezar");
}

// The characters file cannot be read: one box says so and the table opens with the
// characters the tables already held.
TEST(Carga, SinArchivoDePersonajesAvisaUnaVez) {
  MesaEn m("/nonexistent/mus");
  Sentar(m.modulo);
  m.f.Form_Load();
  // ASSERT, because cajas[0] is read next. The folder has no mus.ini either, yet that adds no box,
  // and the usual 3 vacas, 3 juegos and 35 piedras apply.
  ASSERT_EQ(m.ui.cajas.size(), 1u);
  EXPECT_EQ(m.ui.cajas[0].tipo, Caja::Tipo::Informacion);
  EXPECT_EQ(m.ui.cajas[0].texto,
            "No se ha podido cargar todo el archivo de los personajes (Jugadores.dat):\r\n"
            "- No se ha podido leer el archivo; los personajes se quedan como estaban.");
  EXPECT_EQ(m.ui.cajas[0].titulo, "Mus");
  EXPECT_EQ(m.f.mesa().Estado, Paso::Mus);
  EXPECT_EQ(m.f.mesa().Text2,
            kPartidaDe +
                "Partida al mejor de 3 vacas, cada una  al mejor de 3 juegos de 35 "
                "piedras.\r\nSus cartas son \r\n" +
                kManoHumano + "\r\nPulse enter para empezar");
}

TEST(Carga, LaDescripcionDelFormato) {
  struct Caso {
    const char *piedras, *juegos, *vacas;
    std::string linea;
  };
  // Each half of the sentence has its own wording for 1: a single vaca drops "cada una", and a
  // single juego reads "a un juego". The case 35, 1, 1 uses both. The double spaces belong to the
  // expected text.
  const Caso casos[] = {
      {"35", "3", "3",
       "Partida al mejor de 3 vacas, cada una  al mejor de 3 juegos de 35 piedras."},
      {"40", "1", "5", "Partida al mejor de 5 vacas, cada una  a un juego de 40 piedras."},
      {"35", "1", "1", "Partida  a una vaca  a un juego de 35 piedras."},
      {"20", "5", "1", "Partida  a una vaca  al mejor de 5 juegos de 20 piedras."},
      {"999", "2", "2",
       "Partida al mejor de 2 vacas, cada una  al mejor de 2 juegos de 999 piedras."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linea);
    // Declared before the table, so the folder is there when Form_Load reads it and is removed
    // last.
    CarpetaConIni carpeta(c.piedras, c.juegos, c.vacas);
    MesaEn m(carpeta.ruta());
    Sentar(m.modulo);
    m.f.Form_Load();
    EXPECT_EQ(m.f.reglas().PiedrasJuego, std::stoi(c.piedras));
    EXPECT_EQ(m.f.reglas().JuegosVaca, std::stoi(c.juegos));
    EXPECT_EQ(m.f.reglas().VacasPartida, std::stoi(c.vacas));
    EXPECT_EQ(m.f.mesa().Text2, kPartidaDe + c.linea + "\r\nSus cartas son \r\n" + kManoHumano +
                                    "\r\nPulse enter para empezar");
    EXPECT_TRUE(m.ui.cajas.empty());
  }
}

TEST(NuevaMano, ReparteYEmpiezaLaNarracion) {
  Mesa m;
  // With seat 1 as mano, NuevaMano moves the order on by one seat, giving 2, 3, 4, 1; entry 0 is
  // not a seat. The values set below are not those of a fresh hand, which tells apart what is
  // cleared and what is kept.
  m.f.mesa().Orden = {0, 1, 2, 3, 4};
  m.f.mesa().Estado = Paso::RespuestasPares;
  m.f.mesa().AlPunto = true;
  m.f.mesa().RondasMus = 3;
  m.f.mesa().Envites = {1, 2, 3, -1, -2};
  m.f.mesa().GanaNoQuiero = {0, 1, 0};
  m.f.mesa().Apuesta = 4;
  m.f.mesa().ParejaEnvida = 1;
  m.f.mesa().CortaMus = 1;
  m.f.mesa().PrimeraMano = false;
  m.f.mesa().Piedras = {5, 6};
  m.f.mesa().Juegos = {1, 2};
  m.f.mesa().Vacas = {1, 0};
  m.f.mesa().PosDescarte = 9;
  m.f.mesa().Text1 = "todas las manos";
  m.f.mesa().Text3 = "tanteo";
  m.f.NuevaMano();

  EXPECT_EQ(m.f.mesa().Orden, (std::array<int16_t, 5>{0, 2, 3, 4, 1}));
  EXPECT_EQ(m.f.mesa().Estado, Paso::Mus);
  EXPECT_FALSE(m.f.mesa().AlPunto);
  EXPECT_EQ(m.f.mesa().RondasMus, 0);
  EXPECT_EQ(m.f.mesa().Envites, (std::array<int16_t, 5>{}));
  EXPECT_EQ(m.f.mesa().GanaNoQuiero, (std::array<int16_t, 3>{-2, -2, -2}));
  // Left as they were.
  EXPECT_EQ(m.f.mesa().Apuesta, 4);
  EXPECT_EQ(m.f.mesa().ParejaEnvida, 1);
  EXPECT_EQ(m.f.mesa().CortaMus, 1);
  EXPECT_FALSE(m.f.mesa().PrimeraMano);
  EXPECT_EQ(m.f.mesa().Piedras, (std::array<int16_t, 2>{5, 6}));
  EXPECT_EQ(m.f.mesa().Juegos, (std::array<int16_t, 2>{1, 2}));
  EXPECT_EQ(m.f.mesa().Vacas, (std::array<int16_t, 2>{1, 0}));
  EXPECT_EQ(m.f.mesa().Text3, "tanteo");

  EXPECT_EQ(m.azar.sacados, 80000);  // two shuffles
  // The deal goes by seat number, not by Orden: seat 3 gets cards 9 to 12, and the human still
  // gets 1 to 4 though seat 2 is now mano.
  EXPECT_EQ(ManoDe(m.f, 3), (std::vector<int16_t>{10, 9, 12, 11}));
  EXPECT_EQ(m.f.mesa().PosMazo, 17);
  EXPECT_EQ(m.f.mesa().PosDescarte, 1);
  EXPECT_EQ(m.f.mesa().Text1, "Jugador 1\r\n" + kManoHumano + "\r\n");
  EXPECT_EQ(m.f.mesa().Text2, "Sus cartas son\r\n" + kManoHumano +
                                  "\r\nEl jugador 2 es mano.\r\npulse Enter para empezar");
  EXPECT_TRUE(m.ui.cajas.empty());
  EXPECT_EQ(m.mp.llamadas, (std::vector<std::string>{"veces 1", "abrir Son_ReparteCartas.mp3"}));
  // -2 goes with the dealing sound, as -1 does with the shuffling sound at load.
  EXPECT_EQ(m.f.mesa().EstadoSonido, -2);
}

TEST(NuevaMano, LaLineaDeLaMano) {
  struct Caso {
    std::array<int16_t, 5> orden;
    bool nombres;
    std::string linea;
  };
  // orden is the order before the call: with seat 4 in front, the turn wraps round to seat 1. The
  // line with a name ends without a full stop, the one with a number has it.
  const Caso casos[] = {
      {{0, 1, 2, 3, 4}, false, "El jugador 2 es mano.\r\n"},
      {{0, 4, 1, 2, 3}, false, "El jugador 1 es mano.\r\n"},
      {{0, 1, 2, 3, 4}, true, "Tío Pepe es mano\r\n"},
      {{0, 4, 1, 2, 3}, true, "Ana es mano\r\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linea);
    Mesa m;
    Sentar(m.modulo);
    // The expected line has none of these outer spaces, so the name must be trimmed when it is
    // shown.
    m.modulo.Jugadores[3].Nombre = " Tío Pepe  ";
    m.modulo.UsarNombres = c.nombres;
    m.f.mesa().Orden = c.orden;
    m.f.NuevaMano();
    EXPECT_EQ(m.f.mesa().Text2,
              "Sus cartas son\r\n" + kManoHumano + "\r\n" + c.linea + "pulse Enter para empezar");
  }
}

}  // namespace
}  // namespace mus::prueba
