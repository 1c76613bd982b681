// A match saved half-way and resumed: the same cards, the same narration, the same boxes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "../characters/Temporal.h"
#include "Falsos.h"
#include "characters/Jugadores.h"
#include "partida/Form1.h"
#include "partida/PartidaGuardada.h"
#include "partida/Reanudacion.h"

namespace mus::prueba {
namespace {

const std::string kFixture = std::string(MUS_FIXTURES) + "/e2e";

// Answers every box by a fixed rule of its own count, so that two tables shown the same boxes
// get the same answers; records each box with the narration as it stood.
class ServiciosAutomaticos final : public Servicios {
 public:
  std::vector<std::string> registro;
  const Mesa* mesa = nullptr;

  void Informacion(const std::string& t, const std::string& titulo) override {
    Anotar("informacion", t, titulo);
  }
  bool Pregunta(const std::string& t, const std::string& titulo, Icono, bool si) override {
    Anotar("pregunta", t, titulo);
    return registro.size() % 3 == 0 ? !si : si;
  }
  std::string Entrada(const std::string& t, const std::string& titulo,
                      const std::string&) override {
    Anotar("entrada", t, titulo);
    return registro.size() % 2 ? "3" : "1 4";
  }
  int MostrarDialog(const Dialog& d) override {
    Anotar("Dialog", "", d.Caption);
    for (int i = static_cast<int>(registro.size() % 4); i > 0; --i)
      if (d.Command1[i].visible && d.Command1[i].activo) return i;
    return 0;
  }

 private:
  void Anotar(const char* tipo, const std::string& t, const std::string& titulo) {
    registro.push_back(std::string(tipo) + " [" + titulo + "] [" + t + "] panel [" +
                       (mesa ? mesa->Text2 : "") + "]");
  }
};

// A table as the start dialog leaves it: characters from the fixture, seats and options set.
struct Partida {
  Modulo modulo;
  ServiciosAutomaticos ui;
  ReproductorFalso mp;
  Azar azar;
  Form1 f;
  explicit Partida(uint32_t semilla) : azar(semilla), f(modulo, ui, mp, azar, kFixture) {
    ui.mesa = &f.mesa();
    CargarJugadores(modulo, kFixture);
  }
  void Sentar() {
    modulo.NombreJugador = modulo.Jugadores[0].Nombre = "Ana";
    modulo.Personaje = {0, 0, 3, 4, 5};
    modulo.EstiloDirecto = modulo.UsarNombres = modulo.UsarExpresiones = true;
  }
  std::string Textos() const {
    const Mesa& m = f.mesa();
    return "[" + m.Text1 + "]\n[" + m.Text2 + "]\n[" + m.Text3 + "]";
  }
  void Enter() {
    int tecla = 13;
    f.Text1_KeyDown(tecla, 0);
  }
};

TEST(PartidaGuardada, AlReanudarLaMesaSigueConLasMismasLineasYCajas) {
  for (uint32_t semilla : {3u, 11u, 40u}) {
    SCOPED_TRACE("semilla " + std::to_string(semilla));
    Partida a(semilla);
    a.Sentar();
    a.f.Form_Load();
    for (int i = 0; i < 9; ++i) a.Enter();
    const std::string texto = TextoPartida(a.f.mesa(), a.f.reglas(), a.modulo, a.azar);

    Partida b(999);
    auto leida = LeerPartida(texto);
    ASSERT_TRUE(std::holds_alternative<PartidaGuardada>(leida)) << std::get<std::string>(leida);
    const PartidaGuardada& p = std::get<PartidaGuardada>(leida);
    ASSERT_EQ(ComprobarPersonajes(p, b.modulo), std::nullopt);
    Reanudar(p, b.f, b.modulo, b.azar);
    EXPECT_EQ(b.Textos(), a.Textos());
    EXPECT_EQ(TextoPartida(b.f.mesa(), b.f.reglas(), b.modulo, b.azar), texto);

    // The rest of this hand and well into the next ones: same answers, same lines.
    a.ui.registro.clear();
    for (int i = 0; i < 40; ++i) {
      a.Enter();
      b.Enter();
      ASSERT_EQ(b.Textos(), a.Textos()) << "Enter " << i;
    }
    EXPECT_EQ(b.ui.registro, a.ui.registro);
    EXPECT_FALSE(a.ui.registro.empty());
  }
}

// The lines of a save but its version and check sum, and but those of the given names.
std::vector<std::string> Campos(const std::string& texto, std::vector<std::string> fuera) {
  fuera.insert(fuera.end(), {"mus", "suma"});
  std::vector<std::string> r;
  for (size_t i = 0; i < texto.size();) {
    const size_t fin = texto.find('\n', i);
    const std::string linea = texto.substr(i, fin - i);
    i = fin + 1;
    if (std::find(fuera.begin(), fuera.end(), linea.substr(0, linea.find(' '))) == fuera.end())
      r.push_back(linea);
  }
  return r;
}

// A save written by the first version of the format (seed 7, partway through a hand of the
// terminal table over the e2e fixture) still loads: the default cards' values, no record of
// the hand's calls, and every other field as it was; it is written back in today's version.
TEST(PartidaGuardada, UnaPartidaDeLaPrimeraVersionSeReanuda) {
  const std::string ruta = std::string(MUS_FIXTURES) + "/partida/version1-terminal.txt";
  std::ifstream archivo(ruta, std::ios::binary);
  const std::string v1((std::istreambuf_iterator<char>(archivo)), {});
  ASSERT_EQ(v1.rfind("mus partida guardada 1\n", 0), 0u);
  auto leida = LeerPartida(v1);
  ASSERT_TRUE(std::holds_alternative<PartidaGuardada>(leida)) << std::get<std::string>(leida);
  const PartidaGuardada& p = std::get<PartidaGuardada>(leida);
  Reglas esperadas;  // the fixture's match: one cow of one game of 12 stones
  esperadas.PiedrasJuego = 12;
  esperadas.JuegosVaca = esperadas.VacasPartida = 1;
  EXPECT_EQ(p.reglas, esperadas);
  EXPECT_TRUE(p.mesa.Registro.sucesos.empty());

  Partida b(1);
  ASSERT_EQ(ComprobarPersonajes(p, b.modulo), std::nullopt);
  Reanudar(p, b.f, b.modulo, b.azar);
  const std::string v2 = TextoPartida(b.f.mesa(), b.f.reglas(), b.modulo, b.azar);
  EXPECT_EQ(v2.rfind("mus partida guardada " + std::to_string(VersionPartida) + "\n", 0), 0u);
  // The generator's state is now in base64: the same state (the draws go on alike: the test of
  // the other first-version save above says so).
  EXPECT_EQ(Campos(v2, {"ValorGrande", "ValorPares", "ValorJuego", "Registro", "SenasPasadas",
                        "SenasVistas1", "SenasVistas2", "SenasVistas3", "SenasVistas4", "Azar"}),
            Campos(v1, {"Azar"}));
  auto otra = LeerPartida(v2);
  ASSERT_TRUE(std::holds_alternative<PartidaGuardada>(otra));
  EXPECT_EQ(TextoPartida(std::get<PartidaGuardada>(otra).mesa,
                         std::get<PartidaGuardada>(otra).reglas, b.modulo, b.azar),
            v2);
  for (int i = 0; i < 30; ++i) b.Enter();  // and the match goes on
  EXPECT_NE(b.f.mesa().Text2, p.mesa.Text2);
}

// Today's save keeps the rules and the record of the hand's calls.
TEST(PartidaGuardada, LasReglasYElRegistroVanConLaPartida) {
  Partida a(3);
  a.Sentar();
  Reglas r;
  r.PiedrasJuego = 40;
  r.VacasPartida = 1;
  a.f.Form_Load(r);
  for (int i = 0; i < 6; ++i) a.Enter();
  ASSERT_FALSE(a.f.mesa().Registro.sucesos.empty());
  auto leida = LeerPartida(TextoPartida(a.f.mesa(), a.f.reglas(), a.modulo, a.azar));
  ASSERT_TRUE(std::holds_alternative<PartidaGuardada>(leida)) << std::get<std::string>(leida);
  EXPECT_EQ(std::get<PartidaGuardada>(leida).reglas, r);
  EXPECT_EQ(std::get<PartidaGuardada>(leida).mesa.Registro, a.f.mesa().Registro);
}

// A good save of a seeded table, its body (without the check sum line) and a way to change it.
struct Guardada {
  std::string texto;
  Guardada() {
    Partida a(5);
    a.Sentar();
    a.f.Form_Load();
    texto = TextoPartida(a.f.mesa(), a.f.reglas(), a.modulo, a.azar);
  }
  // The save with one line replaced and signed again, as a careful forger would.
  std::string Con(const std::string& clave, const std::string& valor) const {
    return Con(texto, clave, valor);
  }
  static std::string Con(const std::string& texto, const std::string& clave,
                         const std::string& valor) {
    std::string cuerpo = texto.substr(0, texto.rfind("suma "));
    const size_t i = cuerpo.find("\n" + clave + " ") + 1;
    const size_t fin = cuerpo.find('\n', i);
    cuerpo.replace(i, fin - i, clave + " " + valor);
    return FirmarPartida(cuerpo);
  }
};

// The values of a save's line.
std::vector<std::string> Valores(const std::string& texto, const std::string& clave) {
  const size_t i = texto.find("\n" + clave + " ") + clave.size() + 2;
  std::istringstream linea(texto.substr(i, texto.find('\n', i) - i));
  std::vector<std::string> r;
  for (std::string v; linea >> v;) r.push_back(v);
  return r;
}

std::string Unir(const std::vector<std::string>& v) {
  std::string r;
  for (const std::string& x : v) r += (r.empty() ? "" : " ") + x;
  return r;
}

TEST(PartidaGuardada, UnArchivoMaloSeRechazaConSuMotivo) {
  const Guardada g;
  ASSERT_EQ(Valores(g.texto, "Estado")[0], "0");  // at the mus, before any discard
  ASSERT_EQ(Valores(g.texto, "RondasMus")[0], "0");
  const std::vector<std::string> manos1 = Valores(g.texto, "Manos1");
  const std::string primera = manos1[0];
  // The deck with the first card still to deal (PosMazo 17) replaced by one in a hand.
  std::vector<std::string> mazo = Valores(g.texto, "Mazo");
  mazo[16] = primera;
  Modulo personajes;
  CargarJugadores(personajes, kFixture);
  ASSERT_TRUE(personajes.Jugadores[6].Nombre.empty());
  struct Caso {
    std::string nombre, texto, motivo;
  } casos[] = {
      {"vacío", "", "no es una partida guardada de este programa"},
      {"cortado", g.texto.substr(0, g.texto.size() / 2), "el archivo está cortado"},
      {"otra versión",
       FirmarPartida("mus partida guardada " + std::to_string(VersionPartida + 1) + "\n"),
       "es de otra versión del programa"},
      {"retocado sin firmar", g.texto.substr(0, 40) + "9" + g.texto.substr(41),
       "el archivo está dañado o se ha modificado"},
      {"paso fuera de la tabla", g.Con("Estado", "14"), "el dato Estado no es válido"},
      {"carta repetida", g.Con("Manos2", primera + " " + primera + " 1 2"),
       "hay cartas repetidas en las manos"},
      {"carta que no existe", g.Con("Manos3", "41 1 2 3"), "el dato Manos3 no es válido"},
      {"carta de una mano también en el mazo", g.Con("Mazo", Unir(mazo)),
       "hay cartas repetidas entre el mazo y las manos"},
      {"mazo movido sin descartes", g.Con("PosMazo", "2"), "el mazo no cuadra con las manos"},
      {"mazo movido tras un descarte", Guardada::Con(g.Con("RondasMus", "1"), "PosMazo", "18"),
       "el mazo no cuadra con las manos"},
      {"piedras de un lance por jugar", g.Con("Envites", "3 0 0 0 0"),
       "hay piedras de un lance que no se ha jugado"},
      {"ganador de un lance por jugar", g.Con("GanaNoQuiero", "1 -2 -2"),
       "hay un ganador de un lance que no se ha jugado"},
      {"apuesta sin respuesta", g.Con("Apuesta", "2"),
       "la apuesta no cuadra con el paso de la mano"},
      {"respuesta sin apuesta", g.Con("Estado", "2"),
       "la apuesta no cuadra con el paso de la mano"},
      {"manos mostradas que no son las de la mesa", g.Con("ManosVistas2", Unir(manos1)),
       "las manos mostradas no son las de la mesa"},
      {"al punto en el mus", g.Con("AlPunto", "1"), "el punto no cuadra con el paso de la mano"},
      {"lances antes del primer corte", g.Con("Estado", "13"), "el paso de la mano no es posible"},
      {"piedras negativas", g.Con("Piedras", "-1 0"), "el dato Piedras no es válido"},
      {"orden que no rota", g.Con("Orden", "1 3 2 4"), "el orden de juego no es válido"},
      {"personaje dos veces", g.Con("Personaje", "0 3 3 5"), "un personaje se sienta dos veces"},
      {"personaje sin nombre", g.Con("Nombre4", ""), "falta el nombre de un personaje"},
      {"personaje que Jugadores.dat no tiene", g.Con("Personaje", "0 3 4 6"),
       "un personaje de la partida no está en Jugadores.dat"},
      {"personaje cambiado", g.Con("Nombre3", "Otro"),
       "los personajes de Jugadores.dat han cambiado"},
      {"nombre con >", g.Con("NombreJugador", "Ana>"), "el nombre del jugador lleva «>»"},
      {"nombre con control", g.Con("NombreJugador", "A\\x1B[2J"),
       "el nombre del jugador lleva caracteres de control"},
      {"nombre que no es UTF-8", g.Con("NombreJugador", "Ana \xC3("),
       "el nombre del jugador no es texto UTF-8"},
      {"formato imposible", g.Con("PiedrasJuego", "0"), "el dato PiedrasJuego no es válido"},
      {"azar roto", g.Con("Azar", "1 2 3"), "el estado del azar no es válido"},
      {"texto mal escapado", g.Con("Text2", "a\\q"), "el dato Text2 no es válido"},
      {"lista corta", g.Con("Envites", "0 0"), "el dato Envites no es válido"},
      {"carta sin valor", g.Con("ValorJuego", "1 1 10 4 5 6 7 10 10 0"),
       "el dato ValorJuego no es válido"},
      {"llamada de un asiento que no hay", g.Con("Registro", "1 5 0 -1 0"),
       "el dato Registro no es válido"},
      {"registro más corto de lo que dice", g.Con("Registro", "2 1 0 -1 0"),
       "el dato Registro no es válido"},
      {"registro más largo de lo que dice", g.Con("Registro", "0 1 0 -1 0"),
       "el dato Registro no es válido"},
  };
  for (const Caso& c : casos) {
    auto leida = LeerPartida(c.texto);
    std::optional<std::string> motivo;
    if (auto* p = std::get_if<PartidaGuardada>(&leida))
      motivo = ComprobarPersonajes(*p, personajes);
    else
      motivo = std::get<std::string>(leida);
    EXPECT_EQ(motivo, c.motivo) << c.nombre;
  }
  auto buena = LeerPartida(g.texto);
  ASSERT_TRUE(std::holds_alternative<PartidaGuardada>(buena));
  EXPECT_EQ(ComprobarPersonajes(std::get<PartidaGuardada>(buena), personajes), std::nullopt);
}

// A save of the first version (the generator's state in decimal), as the program wrote it
// at the pares of a seeded match: it loads, plays on, and is saved again in today's version,
// which reads back the same.
TEST(PartidaGuardada, UnaPartidaDeLaVersion1SeSigueJugando) {
  const std::string v1 =
      CarpetaTemporal::LeerBytes(std::string(MUS_FIXTURES) + "/partida/version1.txt");
  ASSERT_EQ(v1.rfind("mus partida guardada 1\n", 0), 0u);
  auto leida = LeerPartida(v1);
  ASSERT_TRUE(std::holds_alternative<PartidaGuardada>(leida)) << std::get<std::string>(leida);
  const PartidaGuardada& p = std::get<PartidaGuardada>(leida);
  Partida b(1);
  ASSERT_EQ(ComprobarPersonajes(p, b.modulo), std::nullopt);
  Reanudar(p, b.f, b.modulo, b.azar);
  EXPECT_EQ(b.f.mesa().Estado, Paso::EnvitesPares);
  const std::string v2 = TextoPartida(b.f.mesa(), b.f.reglas(), b.modulo, b.azar);
  EXPECT_EQ(v2.rfind("mus partida guardada 2\n", 0), 0u);
  EXPECT_LT(v2.size(), v1.size() - 3000);  // the generator's state in base64
  auto otra = LeerPartida(v2);
  ASSERT_TRUE(std::holds_alternative<PartidaGuardada>(otra));
  EXPECT_EQ(TextoPartida(std::get<PartidaGuardada>(otra)), v2);
  // The draws go on where they were: the same as a generator put back from the decimal text.
  Azar desdeTexto;
  const size_t i = v1.find("\nAzar ") + 6;
  ASSERT_TRUE(desdeTexto.Restaurar(v1.substr(i, v1.find('\n', i) - i)));
  for (int k = 0; k < 700; ++k) ASSERT_EQ(b.azar.Sacar(), desdeTexto.Sacar()) << k;
}

// A name no box lets one type comes back as long as the box allows.
TEST(PartidaGuardada, ElNombreDelJugadorSeLeeComoLoDejaLaCaja) {
  const Guardada g;
  auto leida = LeerPartida(g.Con("NombreJugador", std::string(1 << 20, 'n')));
  ASSERT_TRUE(std::holds_alternative<PartidaGuardada>(leida)) << std::get<std::string>(leida);
  EXPECT_EQ(std::get<PartidaGuardada>(leida).NombreJugador, std::string(20, 'n'));
  leida = LeerPartida(g.Con("NombreJugador", "Águeda Ñúñez de la Peña y Sol"));
  ASSERT_TRUE(std::holds_alternative<PartidaGuardada>(leida));
  EXPECT_EQ(std::get<PartidaGuardada>(leida).NombreJugador, "Águeda Ñúñez de la P");
}

// Whatever a table goes through (discards, lances, counts, órdagos, new hands dealt with Q,
// the end of a match), the state at every key wait reads back as a save.
TEST(PartidaGuardada, CadaEsperaDeTeclaSeGuardaYSeLee) {
  int esperas = 0;
  for (uint32_t semilla = 1; esperas < 6000; ++semilla) {
    Partida a(semilla);
    a.Sentar();
    a.f.Form_Load();
    for (int i = 0; i < 120; ++i) {
      const std::string texto = TextoPartida(a.f.mesa(), a.f.reglas(), a.modulo, a.azar);
      auto leida = LeerPartida(texto);
      ASSERT_TRUE(std::holds_alternative<PartidaGuardada>(leida))
          << std::get<std::string>(leida) << ", semilla " << semilla << ", tecla " << i;
      ++esperas;
      const int cual = static_cast<int>(semilla + i) % 29;
      int tecla = cual == 0 ? Tecla::Q : cual == 1 ? Tecla::Cero : Tecla::Enter;
      const int mayus = cual == 1 ? Tecla::Mayusculas | Tecla::Control : 0;
      if (a.f.Text1_KeyDown(tecla, mayus) != Salida::Sigue) break;
    }
  }
}

TEST(PartidaGuardada, AlEmpezarSeOfreceYUnArchivoMaloSeAparta) {
  const Guardada g;
  CarpetaTemporal carpeta;
  PartidasArchivo partidas(carpeta.str() + "/estado/mus");
  ServiciosFalsos ui;
  Modulo modulo;

  // Nothing saved: nothing asked.
  EXPECT_EQ(OfrecerPartida(partidas, ui, modulo, kFixture), std::nullopt);
  EXPECT_TRUE(ui.cajas.empty());

  // Saved: the question names the players and the score; No keeps the save for the new
  // match to replace.
  ASSERT_EQ(partidas.Guardar(g.texto), std::nullopt);
  ui.Responder({false});
  EXPECT_EQ(OfrecerPartida(partidas, ui, modulo, kFixture), std::nullopt);
  ASSERT_EQ(ui.cajas.size(), 1u);
  EXPECT_EQ(ui.cajas[0].tipo, Caja::Tipo::Pregunta);
  EXPECT_EQ(ui.cajas[0].texto,
            "¿Desea continuar la partida que dejó a medias?\r\n\r\n"
            "Ana y " +
                modulo.Jugadores[4].Nombre + " contra " + modulo.Jugadores[3].Nombre + " y " +
                modulo.Jugadores[5].Nombre + "\r\nPiedras: 0 / 0;  juegos: 0 / 0;  vacas: 0 / 0");
  EXPECT_EQ(ui.cajas[0].titulo, "Mus");
  EXPECT_TRUE(ui.cajas[0].defectoSi);
  EXPECT_EQ(partidas.Leer().texto, g.texto);

  // Yes gives the match back.
  ASSERT_EQ(partidas.Guardar(g.texto), std::nullopt);
  ui.Responder({true});
  auto p = OfrecerPartida(partidas, ui, modulo, kFixture);
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->Nombres[3], modulo.Jugadores[4].Nombre);
  EXPECT_EQ(p->NombreJugador, "Ana");

  // A bad file: its box, and the file set aside under a new name, not deleted.
  ui.cajas.clear();
  ASSERT_EQ(partidas.Guardar(g.texto.substr(0, 100)), std::nullopt);
  EXPECT_EQ(OfrecerPartida(partidas, ui, modulo, kFixture), std::nullopt);
  const std::string apartada = partidas.Ruta() + ".rechazada-1";
  ASSERT_EQ(ui.cajas.size(), 1u);
  EXPECT_EQ(ui.cajas[0].tipo, Caja::Tipo::Informacion);
  EXPECT_EQ(ui.cajas[0].texto,
            "La partida que dejó a medias no se puede continuar: el archivo está cortado.\r\n"
            "El archivo se ha guardado aparte, como " +
                apartada + ".");
  EXPECT_FALSE(std::filesystem::exists(partidas.Ruta()));
  EXPECT_EQ(CarpetaTemporal::LeerBytes(apartada), g.texto.substr(0, 100));

  // Characters that are no longer those of the save: refused too, set aside beside the first.
  ui.cajas.clear();
  ASSERT_EQ(partidas.Guardar(g.Con("Nombre3", "Otro")), std::nullopt);
  EXPECT_EQ(OfrecerPartida(partidas, ui, modulo, kFixture), std::nullopt);
  ASSERT_EQ(ui.cajas.size(), 1u);
  EXPECT_EQ(ui.cajas[0].texto,
            "La partida que dejó a medias no se puede continuar: los personajes de "
            "Jugadores.dat han cambiado.\r\nEl archivo se ha guardado aparte, como " +
                partidas.Ruta() + ".rechazada-2.");
}

// What the start says of a save that is there but cannot be read, and where the save is then.
struct Ofrecida {
  std::string aviso;     // the box
  bool libre = false;    // nothing is left under the save's name
  std::string apartada;  // what was set aside as partida.txt.rechazada-1 (a file's bytes)
};

Ofrecida Ofrecer(const std::string& carpeta) {
  PartidasArchivo partidas(carpeta);
  ServiciosFalsos ui;
  Modulo modulo;
  Ofrecida r;
  if (OfrecerPartida(partidas, ui, modulo, kFixture)) r.aviso = "¡una partida!";
  for (const Caja& c : ui.cajas) r.aviso += c.texto;
  std::error_code ec;
  r.libre = !fs::exists(fs::symlink_status(partidas.Ruta(), ec));
  const std::string apartada = partidas.Ruta() + ".rechazada-1";
  if (fs::is_regular_file(apartada)) r.apartada = CarpetaTemporal::LeerBytes(apartada);
  return r;
}

std::string Aviso(const std::string& motivo, const std::string& ruta) {
  return "La partida que dejó a medias no se puede continuar: " + motivo +
         ".\r\nEl archivo se ha guardado aparte, como " + ruta + ".rechazada-1.";
}

TEST(PartidaGuardada, UnaPartidaQueNoSeLeeSeAvisaConSuMotivoYSeAparta) {
  const Guardada g;
  struct Caso {
    std::string nombre;
    std::function<void(const fs::path&)> poner;
    std::string motivo, apartada;  // apartada: the bytes set aside, when a regular file
  } casos[] = {
      {"carpeta", [](const fs::path& r) { fs::create_directory(r); }, "es una carpeta", ""},
      {"FIFO", [](const fs::path& r) { ::mkfifo(r.c_str(), 0600); }, "es una tubería (FIFO)", ""},
      {"dispositivo", [](const fs::path& r) { fs::create_symlink("/dev/null", r); },
       "es un dispositivo", ""},
      {"enorme",
       [](const fs::path& r) { std::ofstream(r, std::ios::binary) << std::string(5 << 20, 'x'); },
       "ocupa más de 4 MB", std::string(5 << 20, 'x')},
  };
  for (const Caso& c : casos) {
    CarpetaTemporal carpeta;
    const fs::path ruta = carpeta.ruta / PartidasArchivo::Nombre;
    c.poner(ruta);
    const Ofrecida o = Ofrecer(carpeta.str());
    EXPECT_EQ(o.aviso, Aviso(c.motivo, ruta.string())) << c.nombre;
    EXPECT_TRUE(o.libre) << c.nombre;
    EXPECT_EQ(o.apartada, c.apartada) << c.nombre;
  }

  // A save of another user's, or one its owner may not read. Root reads anything: the test
  // then plays an ordinary user in a child process, over a save that only root can read.
  CarpetaTemporal carpeta;
  const fs::path ruta = carpeta.ruta / PartidasArchivo::Nombre;
  carpeta.Escribir(PartidasArchivo::Nombre, g.texto);
  fs::permissions(ruta, fs::perms::none);
  Ofrecida o;
  if (::geteuid() != 0) {
    o = Ofrecer(carpeta.str());
  } else {
    fs::permissions(ruta, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(::chown(carpeta.str().c_str(), 65534, 65534), 0);
    int tubo[2];
    ASSERT_EQ(::pipe(tubo), 0);
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
      ::close(tubo[0]);
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
      const Ofrecida r = Ofrecer(carpeta.str());
      const std::string salida = r.aviso + '\0' + (r.libre ? "1" : "0");
      ::_exit(::write(tubo[1], salida.data(), salida.size()) == static_cast<ssize_t>(salida.size())
                  ? 0
                  : 3);
    }
    ::close(tubo[1]);
    std::string leido;
    char b[4096];
    for (ssize_t n; (n = ::read(tubo[0], b, sizeof b)) > 0;) leido.append(b, n);
    ::close(tubo[0]);
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
    o.aviso = leido.substr(0, leido.find('\0'));
    o.libre = leido.substr(leido.find('\0') + 1) == "1";
    o.apartada = carpeta.Leer(std::string(PartidasArchivo::Nombre) + ".rechazada-1");
  }
  EXPECT_EQ(o.aviso, Aviso("no se puede leer: permiso denegado", ruta.string()));
  EXPECT_TRUE(o.libre);
  EXPECT_EQ(o.apartada, g.texto);
}

// When the save cannot be moved out of the way, the box says so and nothing is saved over it.
TEST(PartidaGuardada, UnaPartidaQueNoSePuedeApartarNoSePierde) {
  CarpetaTemporal carpeta;
  carpeta.Escribir(PartidasArchivo::Nombre, "roto");
  for (int n = 1; n < 1000; ++n)
    carpeta.Escribir(std::string(PartidasArchivo::Nombre) + ".rechazada-" + std::to_string(n), "");
  PartidasArchivo partidas(carpeta.str());
  ServiciosFalsos ui;
  Modulo modulo;
  EXPECT_EQ(OfrecerPartida(partidas, ui, modulo, kFixture), std::nullopt);
  ASSERT_EQ(ui.cajas.size(), 1u);
  EXPECT_EQ(ui.cajas[0].texto,
            "La partida que dejó a medias no se puede continuar: no es una partida guardada de "
            "este programa.\r\nNo se ha podido apartar el archivo; para no perderlo, esta partida "
            "no se guardará.");
  GuardaPartida guarda(partidas, ui);
  Partida a(5);
  a.Sentar();
  a.f.Form_Load();
  guarda.Guardar(a.f.mesa(), a.f.reglas(), a.modulo, a.azar);
  guarda.Terminada();
  guarda.Esperar();
  EXPECT_EQ(carpeta.Leer(PartidasArchivo::Nombre), "roto");
  EXPECT_EQ(ui.cajas.size(), 1u);
}

// Keeps the save in memory and counts what it is asked.
struct PartidasContadas final : Partidas {
  std::optional<std::string> texto;
  int escrituras = 0, borrados = 0;
  bool Reservar() override { return true; }
  bool Quitar() override { return true; }
  void SinGuardar() override {}
  LecturaPartida Leer() override {
    if (!texto) return {};
    return {LecturaPartida::Estado::Leida, *texto};
  }
  std::optional<std::string> Guardar(const std::string& t) override {
    ++escrituras;
    texto = t;
    return std::nullopt;
  }
  void Borrar() override {
    ++borrados;
    texto.reset();
  }
  std::optional<std::string> Apartar() override { return std::nullopt; }
};

// A key that changes nothing (a wrong key, the help, the same prompt again) writes nothing;
// nor does the first wait of a match resumed as it was saved.
TEST(PartidaGuardada, SoloSeEscribeLoQueCambia) {
  PartidasContadas partidas;
  ServiciosFalsos ui;
  Partida a(5);
  a.Sentar();
  a.f.Form_Load();
  {
    GuardaPartida guarda(partidas, ui);
    for (int i = 0; i < 1000; ++i) guarda.Guardar(a.f.mesa(), a.f.reglas(), a.modulo, a.azar);
    guarda.Esperar();
    EXPECT_EQ(partidas.escrituras, 1);
    a.Enter();
    guarda.Guardar(a.f.mesa(), a.f.reglas(), a.modulo, a.azar);
    guarda.Guardar(a.f.mesa(), a.f.reglas(), a.modulo, a.azar);
    guarda.Esperar();
    EXPECT_EQ(partidas.escrituras, 2);
  }
  GuardaPartida otra(partidas, ui);
  otra.Guardar(a.f.mesa(), a.f.reglas(), a.modulo, a.azar);
  otra.Esperar();
  EXPECT_EQ(partidas.escrituras, 2);
  // Once the match has ended, the next one is saved afresh.
  otra.Terminada();
  otra.Esperar();
  otra.Guardar(a.f.mesa(), a.f.reglas(), a.modulo, a.azar);
  otra.Esperar();
  EXPECT_EQ(partidas.borrados, 1);
  EXPECT_EQ(partidas.escrituras, 3);
  EXPECT_TRUE(ui.cajas.empty());
}

// The writer keeps only the newest state: while it writes one, the states handed over after
// it make one more write, of the last of them; and the object does not go before it is done.
TEST(PartidaGuardada, ElEscritorGuardaElEstadoMasNuevoYSeLeEspera) {
  struct Lenta final : Partidas {
    std::mutex m;
    std::condition_variable cv;
    bool suelta = false, empezada = false;
    std::vector<std::string> escritas;
    bool Reservar() override { return true; }
    bool Quitar() override { return true; }
    void SinGuardar() override {}
    LecturaPartida Leer() override { return {}; }
    std::optional<std::string> Guardar(const std::string& t) override {
      std::unique_lock<std::mutex> l(m);
      empezada = true;
      cv.notify_all();
      cv.wait(l, [&] { return suelta; });
      std::this_thread::sleep_for(std::chrono::milliseconds(50));  // a slow disk
      escritas.push_back(t);
      return std::nullopt;
    }
    void Borrar() override {}
    std::optional<std::string> Apartar() override { return std::nullopt; }
  } lenta;
  ServiciosFalsos ui;
  Partida a(5);
  a.Sentar();
  a.f.Form_Load();
  std::vector<std::string> textos;
  {
    GuardaPartida guarda(lenta, ui);
    guarda.Guardar(a.f.mesa(), a.f.reglas(), a.modulo, a.azar);
    textos.push_back(TextoPartida(a.f.mesa(), a.f.reglas(), a.modulo, a.azar));
    {
      std::unique_lock<std::mutex> l(lenta.m);
      lenta.cv.wait(l, [&] { return lenta.empezada; });
    }
    for (int i = 0; i < 3; ++i) {
      a.Enter();
      guarda.Guardar(a.f.mesa(), a.f.reglas(), a.modulo, a.azar);
      textos.push_back(TextoPartida(a.f.mesa(), a.f.reglas(), a.modulo, a.azar));
    }
    {
      std::lock_guard<std::mutex> l(lenta.m);
      lenta.suelta = true;
    }
    lenta.cv.notify_all();
  }
  ASSERT_EQ(lenta.escritas.size(), 2u);
  EXPECT_EQ(lenta.escritas[0], textos[0]);
  EXPECT_EQ(lenta.escritas[1], textos[3]);
  EXPECT_NE(textos[3], textos[2]);
}

// Two programs on one save: the second one asks. "No": it plays without saving, and the first
// goes on saving. "Yes": it takes the match over, and the first one writes nothing more (its
// end of match deletes nothing) and says so once.
TEST(PartidaGuardada, DosProgramasEnUnaPartidaNoSePisan) {
  const Guardada g;
  CarpetaTemporal carpeta;
  const std::string pregunta =
      "Otro programa de mus está usando la partida guardada.\r\n\r\n¿Desea seguirla aquí? El "
      "otro programa dejará de guardarla; si no, lo que juegue aquí no se guardará.";
  Partida a(5), b(7);
  a.Sentar();
  a.f.Form_Load();
  b.Sentar();
  b.f.Form_Load();
  PartidasArchivo primera(carpeta.str());
  ServiciosFalsos ui1;
  EXPECT_EQ(OfrecerPartida(primera, ui1, a.modulo, kFixture), std::nullopt);
  EXPECT_TRUE(ui1.cajas.empty());
  GuardaPartida guarda1(primera, ui1);
  guarda1.Guardar(a.f.mesa(), a.f.reglas(), a.modulo, a.azar);
  guarda1.Esperar();
  const std::string deA = carpeta.Leer(PartidasArchivo::Nombre);

  {
    PartidasArchivo segunda(carpeta.str());
    ServiciosFalsos ui2;
    ui2.Responder({false});
    EXPECT_EQ(OfrecerPartida(segunda, ui2, b.modulo, kFixture), std::nullopt);
    ASSERT_EQ(ui2.cajas.size(), 1u);
    EXPECT_EQ(ui2.cajas[0].texto, pregunta);
    EXPECT_FALSE(ui2.cajas[0].defectoSi);
    GuardaPartida guarda2(segunda, ui2);
    guarda2.Guardar(b.f.mesa(), b.f.reglas(), b.modulo, b.azar);
    guarda2.Terminada();
    guarda2.Esperar();
    EXPECT_EQ(carpeta.Leer(PartidasArchivo::Nombre), deA);
    a.Enter();
    guarda1.Guardar(a.f.mesa(), a.f.reglas(), a.modulo, a.azar);
    guarda1.Esperar();
    EXPECT_NE(carpeta.Leer(PartidasArchivo::Nombre), deA);
    EXPECT_EQ(ui2.cajas.size(), 1u);
  }

  auto tercera = std::make_unique<PartidasArchivo>(carpeta.str());
  ServiciosFalsos ui3;
  ui3.Responder({true, false});
  EXPECT_EQ(OfrecerPartida(*tercera, ui3, b.modulo, kFixture), std::nullopt);
  ASSERT_EQ(ui3.cajas.size(), 2u);
  EXPECT_EQ(ui3.cajas[0].texto, pregunta);
  EXPECT_EQ(ui3.cajas[1].texto.rfind("¿Desea continuar la partida que dejó a medias?", 0), 0u);
  {
    GuardaPartida guarda3(*tercera, ui3);
    guarda3.Guardar(b.f.mesa(), b.f.reglas(), b.modulo, b.azar);
    guarda3.Esperar();
  }
  const std::string deB = carpeta.Leer(PartidasArchivo::Nombre);
  EXPECT_NE(deB, deA);
  a.Enter();
  guarda1.Guardar(a.f.mesa(), a.f.reglas(), a.modulo, a.azar);
  guarda1.Esperar();
  guarda1.Terminada();
  guarda1.Esperar();
  EXPECT_EQ(carpeta.Leer(PartidasArchivo::Nombre), deB);
  ASSERT_EQ(ui1.cajas.size(), 1u);
  EXPECT_EQ(ui1.cajas[0].texto,
            "No se ha podido guardar la partida para continuarla otro día (la partida se ha "
            "abierto en otro programa). La partida sigue.");

  // Once the program that holds it ends, the next one takes the save without a question.
  EXPECT_FALSE(PartidasArchivo(carpeta.str()).Reservar());
  tercera.reset();
  EXPECT_TRUE(PartidasArchivo(carpeta.str()).Reservar());
}

TEST(PartidaGuardada, UnaPartidaQueNoSePuedeGuardarSeAvisaUnaVez) {
  CarpetaTemporal carpeta;
  carpeta.Escribir("estado", "un archivo, no una carpeta");
  PartidasArchivo partidas(carpeta.str() + "/estado");
  ServiciosFalsos ui;
  GuardaPartida guarda(partidas, ui);
  Partida a(5);
  a.Sentar();
  a.f.Form_Load();
  guarda.Guardar(a.f.mesa(), a.f.reglas(), a.modulo, a.azar);
  guarda.Guardar(a.f.mesa(), a.f.reglas(), a.modulo, a.azar);
  guarda.Esperar();
  a.Enter();
  guarda.Guardar(a.f.mesa(), a.f.reglas(), a.modulo, a.azar);
  guarda.Esperar();
  ASSERT_EQ(ui.cajas.size(), 1u);
  EXPECT_EQ(ui.cajas[0].texto,
            "No se ha podido guardar la partida para continuarla otro día (no se puede crear "
            "la carpeta " +
                carpeta.str() + "/estado: no es una carpeta). La partida sigue.");
}

}  // namespace
}  // namespace mus::prueba
