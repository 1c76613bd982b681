// The characters file: what the loader puts into the characters and phrases tables, and
// what it reports when the file is not as it should be.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Temporal.h"
#include "characters/Jugadores.h"

namespace mus::prueba {
namespace {

using Tabla = std::array<std::array<std::array<std::string, 4>, 15>, MaxJugadores + 1>;

// Every phrase slot and character field against the expected ones.
void CompararTablas(const Modulo& m, const Modulo& esperado) {
  // Starts at 0 although the file's characters start at 1: entry 0, like situation 0 and slot 0,
  // is compared so that a write to a wrong index shows up.
  for (int c = 0; c <= MaxJugadores; ++c) {
    EXPECT_EQ(m.Jugadores[c].Nombre, esperado.Jugadores[c].Nombre) << "character " << c;
    EXPECT_EQ(m.Jugadores[c].Ordaguero, esperado.Jugadores[c].Ordaguero) << "character " << c;
    EXPECT_EQ(m.Jugadores[c].Historia, esperado.Jugadores[c].Historia) << "character " << c;
    for (int s = 0; s <= 14; ++s)
      for (int k = 0; k <= 3; ++k)
        EXPECT_EQ(m.Mensajes[c][s][k], esperado.Mensajes[c][s][k])
            << "character " << c << ", situation " << s << ", slot " << k;
  }
}

std::string Repetir(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

// The tables the fixture file must give, starting from empty tables.
std::unique_ptr<Modulo> TablasDelCaso() {
  auto e = std::make_unique<Modulo>();
  auto& J = e->Jugadores;
  auto& M = e->Mensajes;
  J[1] = {"Voz Default indirecta", 0, "Narrador en estilo indirecto"};
  J[2] = {"Voz Default directa", 0, "Narrador en estilo directo"};
  J[3] = {"el Tuerto > de la esquina", 123, "Pescador del puerto, siempre con la gorra calada."};
  J[4] = {"Otra voz Default", 7, "No se ofrece"};
  J[5] = {"El Rubio", -5, "Carretero de Tudela"};
  J[6] = {"Sin Número", 0, "Historia de Sin Número"};
  M[1][Situacion::QMus][1] = "que quiere mus";  // before any marker: the first situation
  M[1][Situacion::NMus][1] = "que no hay mus";
  M[1][Situacion::EnvM][1] = "que envida & más";
  M[2][Situacion::EnvM][1] = "Envido & más";  // "Datos" keeps the situation selected last
  M[2][Situacion::QMus][1] = "¡Mus!";
  M[3][Situacion::QMus] = {"", "Uno", "Dos", "Cuatro"};  // the fourth line overwrites slot 3
  M[3][Situacion::TPar] = {"", "", "Tengo pares", ""};   // a blank line fills slot 1 with nothing
  // "NMus >" and "paso>" are no codes: back to slot 1 of the situation already selected.
  M[3][Situacion::NMus] = {"", "Paso yo", "Ni hablar", ""};
  M[3][Situacion::EnvM][1] = "¿Y & más?";
  // The field limit counts characters, not UTF-8 bytes: these 100 letters take 200 bytes and are
  // all kept, while a plain ASCII phrase is cut at 100.
  M[5][Situacion::Orda][1] = Repetir("ñ", 100);
  M[6][Situacion::Vict][1] = "¡Otra vez será!";
  return e;
}

TEST(CargarJugadores, FicheroDeCasosLlenaLasTablasExactamente) {
  auto m = std::make_unique<Modulo>();
  ResultadoCarga r = CargarJugadores(*m, kCasos.string());
  EXPECT_TRUE(r.abierto);
  // The odd lines of the fixture, such as unknown codes or a fourth phrase, are accepted without a
  // notice.
  EXPECT_TRUE(r.avisos.empty()) << r.Texto();
  CompararTablas(*m, *TablasDelCaso());
}

TEST(CargarJugadores, NoBorraLasTablasYRecargarDaLoMismo) {
  auto m = std::make_unique<Modulo>();
  m->Jugadores[0].Nombre = "Ana";
  // Past the file's six characters, so the load must leave this entry whole.
  m->Jugadores[7] = {"Antiguo", 9, "De antes"};
  // The file gives this character no second Paso phrase, so the old one stays.
  m->Mensajes[3][Situacion::Paso][2] = "previa";
  // Not copied to esperado: the file has a phrase for this slot, "Uno", which must replace it.
  m->Mensajes[3][Situacion::QMus][1] = "se sobrescribe";
  auto esperado = TablasDelCaso();
  esperado->Jugadores[0].Nombre = "Ana";
  esperado->Jugadores[7] = {"Antiguo", 9, "De antes"};
  esperado->Mensajes[3][Situacion::Paso][2] = "previa";
  CargarJugadores(*m, kCasos.string());
  CompararTablas(*m, *esperado);
  // A second load has to put each phrase back in its own slot rather than go on from where the
  // first load stopped.
  CargarJugadores(*m, kCasos.string());
  CompararTablas(*m, *esperado);
}

// A block in the layout every reader accepts.
std::string Bloque(const std::string& nombre, const std::string& frase = "Hola") {
  // The three lines after "Datos>" go by position: name, Ordaguero, history. Then comes a
  // situation code and its phrase, which lands in slot 1.
  return "Datos>\r\n" + nombre + "\r\n1\r\nHistoria\r\nQMus>\r\n" + frase + "\r\n";
}

TEST(CargarJugadores, EntradaDefectuosa) {
  struct Caso {
    const char* que;
    std::string contenido;
    int bloques;  // characters that must hold the names "B1", "B2", ...
    std::vector<std::string> avisos;
  };
  std::string muchos;
  // 103 blocks against room for 100: B1 to B100 are loaded and the last 3 are just counted in the
  // notice.
  for (int i = 1; i <= 103; ++i) muchos += Bloque("B" + std::to_string(i));
  const std::string largo(5000, 'x');
  // A blank line counts among the lines before the first block, so "suelta" and the blank after it
  // make 2. A block cut after its name still leaves that name in the table, while a bare "Datos>"
  // leaves the next entry's name empty, hence 1 in bloques; both give the same notice.
  const Caso casos[] = {
      {"more than 100 blocks",
       muchos,
       100,
       {"Hay más de 100 personajes; los 3 últimos no se han cargado."}},
      {"phrase lines before the first block",
       "suelta\r\n\r\n" + Bloque("B1"),
       1,
       {"2 líneas antes del primer personaje, que no se han usado."}},
      {"a block cut short",
       Bloque("B1") + "Datos>\r\nB2\r\n",
       2,
       {"El último personaje está incompleto."}},
      {"a block cut short right after its marker",
       Bloque("B1") + "Datos>",
       1,
       {"El último personaje está incompleto."}},
      {"bytes no Windows-1252 character has",
       Bloque("B1", "a\x81\x8D\x8F\x90\x9D"),
       1,
       {"5 caracteres no válidos, sustituidos por \xEF\xBF\xBD."}},
      {"over-long lines are cut to their fields", Bloque("B1", largo), 1, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    auto m = std::make_unique<Modulo>();
    ResultadoCarga r = CargarJugadoresDe(*m, c.contenido);
    EXPECT_TRUE(r.abierto);
    EXPECT_EQ(r.avisos, c.avisos);
    for (int i = 1; i <= c.bloques; ++i) EXPECT_EQ(m->Jugadores[i].Nombre, "B" + std::to_string(i));
    // With 100 characters loaded, the next index would be past the table, whose last index is
    // MaxJugadores.
    if (c.bloques < MaxJugadores) {
      EXPECT_EQ(m->Jugadores[c.bloques + 1].Nombre, "");
    }
    // Stray lines before the first block must not end up as phrases of entry 0.
    for (int s = 1; s <= 14; ++s) EXPECT_EQ(m->Mensajes[0][s][1], "") << "situation " << s;
  }
}

TEST(CargarJugadores, DetallesDeLaEntradaDefectuosa) {
  auto m = std::make_unique<Modulo>();
  CargarJugadoresDe(*m, Bloque("B1", "a\x81z") + "Datos>\r\nB2\r\n");
  EXPECT_EQ(m->Mensajes[1][Situacion::QMus][1], "a\xEF\xBF\xBDz");
  EXPECT_EQ(m->Jugadores[2].Nombre, "B2");
  // The block ended before its Ordaguero and its history, which read as 0 and empty.
  EXPECT_EQ(m->Jugadores[2].Ordaguero, 0);
  EXPECT_EQ(m->Jugadores[2].Historia, "");

  const std::string largo(5000, 'x');
  m = std::make_unique<Modulo>();
  // Each field gets 5,000 characters and is cut to its own limit: 100 for the name and the phrase,
  // 200 for the history. The Ordaguero line holds no number and gives 0.
  CargarJugadoresDe(*m, "Datos>\r\n" + largo + "\r\n" + largo + "\r\n" + largo + "\r\nQMus>\r\n" +
                            largo + "\r\n");
  EXPECT_EQ(m->Jugadores[1].Nombre, std::string(100, 'x'));
  EXPECT_EQ(m->Jugadores[1].Ordaguero, 0);
  EXPECT_EQ(m->Jugadores[1].Historia, std::string(200, 'x'));
  EXPECT_EQ(m->Mensajes[1][Situacion::QMus][1], std::string(100, 'x'));
}

TEST(CargarJugadores, ArchivoQueNoSePuedeLeer) {
  CarpetaTemporal sinArchivo;
  CarpetaTemporal conCarpeta;
  // A folder with the file's name exists but can't be read as a file; it must give the same report
  // as a missing one.
  fs::create_directory(conCarpeta.ruta / "Jugadores.dat");
  for (const CarpetaTemporal* c : {&sinArchivo, &conCarpeta}) {
    auto m = std::make_unique<Modulo>();
    m->Jugadores[3].Nombre = "Sigue";
    ResultadoCarga r = CargarJugadores(*m, c->str());
    EXPECT_FALSE(r.abierto);
    EXPECT_EQ(r.Texto(),
              "No se ha podido cargar todo el archivo de los personajes (Jugadores.dat):\r\n"
              "- No se ha podido leer el archivo; los personajes se quedan como estaban.");
    EXPECT_EQ(m->Jugadores[3].Nombre, "Sigue");
  }
}

TEST(CargarJugadores, UnArchivoEnormeNoSeLee) {
  CarpetaTemporal c(kCasos);
  // One byte over the limit. The content still begins with the good fixture, so character 3 would
  // get a new name if the size didn't stop the load.
  fs::resize_file(c.ruta / "Jugadores.dat", MaxTamanoJugadores + 1);  // sparse
  auto m = std::make_unique<Modulo>();
  m->Jugadores[3].Nombre = "Sigue";
  ResultadoCarga r = CargarJugadores(*m, c.str());
  EXPECT_FALSE(r.abierto);
  EXPECT_EQ(r.Texto(),
            "No se ha podido cargar todo el archivo de los personajes (Jugadores.dat):\r\n"
            "- El archivo ocupa más de 64 MB; los personajes se quedan como estaban.");
  EXPECT_EQ(m->Jugadores[3].Nombre, "Sigue");
}

}  // namespace
}  // namespace mus::prueba
