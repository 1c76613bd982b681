// A match saved half-way and resumed: the same cards, the same narration, the same boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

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
  const std::string ruta = std::string(MUS_FIXTURES) + "/partida/version1.txt";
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
  EXPECT_EQ(Campos(v2, {"ValorGrande", "ValorPares", "ValorJuego", "Registro", "SenasPasadas",
                        "SenasVistas1", "SenasVistas2", "SenasVistas3", "SenasVistas4"}),
            Campos(v1, {}));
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
    a.Enter();
    texto = TextoPartida(a.f.mesa(), a.f.reglas(), a.modulo, a.azar);
  }
  // The save with one line replaced and signed again, as a careful forger would.
  std::string Con(const std::string& clave, const std::string& valor) const {
    std::string cuerpo = texto.substr(0, texto.rfind("suma "));
    const size_t i = cuerpo.find("\n" + clave + " ") + 1;
    const size_t fin = cuerpo.find('\n', i);
    cuerpo.replace(i, fin - i, clave + " " + valor);
    return FirmarPartida(cuerpo);
  }
};

TEST(PartidaGuardada, UnArchivoMaloSeRechazaConSuMotivo) {
  const Guardada g;
  const std::string manos1 = g.texto.substr(g.texto.find("\nManos1 ") + 8, 100);
  const std::string primera = manos1.substr(0, manos1.find(' '));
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
      {"piedras negativas", g.Con("Piedras", "-1 0"), "el dato Piedras no es válido"},
      {"orden que no rota", g.Con("Orden", "1 3 2 4"), "el orden de juego no es válido"},
      {"personaje dos veces", g.Con("Personaje", "0 3 3 5"), "un personaje se sienta dos veces"},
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
    ASSERT_TRUE(std::holds_alternative<std::string>(leida)) << c.nombre;
    EXPECT_EQ(std::get<std::string>(leida), c.motivo) << c.nombre;
  }
  EXPECT_TRUE(std::holds_alternative<PartidaGuardada>(LeerPartida(g.texto)));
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

  // Saved: the question names the players and the score; No forgets the save.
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
  EXPECT_EQ(partidas.Leer(), std::nullopt);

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
  ASSERT_EQ(ui.cajas.size(), 1u);
  EXPECT_EQ(ui.cajas[0].texto,
            "No se ha podido guardar la partida para continuarla otro día (no se puede crear "
            "la carpeta " +
                carpeta.str() + "/estado: no es una carpeta). La partida sigue.");
}

}  // namespace
}  // namespace mus::prueba
