// The start dialog without a toolkit: its lists, the checks and random picks of OK, the
// narration sample, and the settings file it reads and rewrites; and the table's reading of
// the match format from that file.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "Falsos.h"
#include "Temporal.h"
#include "characters/DlgInicio.h"
#include "characters/Jugadores.h"
#include "characters/MusIni.h"
#include "partida/Form1.h"

namespace mus::prueba {
namespace {

using Entradas = std::vector<std::pair<std::string, int>>;

// Holds everything a dialog needs for one test. Members are built in declaration order, so the
// module, the fake services and the generator must stay above `d`, which is constructed from them
// and destroyed before them.
struct Dialogo {
  std::unique_ptr<Modulo> modulo = std::make_unique<Modulo>();
  ServiciosFalsos ui;
  AzarFijo azar;
  Azar generador;
  DlgInicio d;
  explicit Dialogo(const std::string& carpeta) : d(*modulo, ui, generador, carpeta) {
    // Draws then come from `azar`, so a test can script them with Fijar and count them in
    // `sacados`.
    generador.Usar(&azar);
  }
  // Picks by index in the three lists, as clicks.
  void Elegir(int a, int b, int c) {
    // The index is the position in the list, not the character's number: 0 is "Aleatorio", and in
    // the fixture position 2 is character 5.
    d.ClickCombo(0, a);
    d.ClickCombo(1, b);
    d.ClickCombo(2, c);
  }
};

// The whole box is compared, so each test that uses this also checks the title, the icon and the
// kind of box, not just the text.
Caja Aviso(const std::string& texto) {
  return {Caja::Tipo::Informacion, texto, "Mus", Icono::Ninguno, false, "", {}, ""};
}

// One character as Jugadores.dat stores it, with CRLF line ends. Blocks are numbered from 1 in
// file order, and that number is what the lists and `Historias` use.
std::string Bloque(const std::string& nombre, const std::string& historia = "Historia") {
  return "Datos>\r\n" + nombre + "\r\n1\r\n" + historia + "\r\nQMus>\r\nMus\r\n";
}
// These two blocks take numbers 1 and 2 and never appear in the lists, so the first character a
// player can pick is number 3.
const std::string kVoces = Bloque("Default indirecto") + Bloque("Default directo");

// Pairs of shown text and character number, in list order. Number 4 is absent, so positions 1, 2
// and 3 stand for characters 3, 5 and 6; a test that mixes up position and number fails on this
// data.
const Entradas kListaDelCaso = {
    {"Aleatorio", 0}, {"el Tuerto > de la esquina", 3}, {"El Rubio", 5}, {"Sin Número", 6}};

TEST(DlgInicio, CargaLlenaLasListasYLeeElNombre) {
  Dialogo x(kCasos.string());
  ASSERT_TRUE(x.d.Cargar());
  // The three lists start out identical and with nothing selected; -1 differs from 0, which would
  // mean "Aleatorio" had been picked.
  for (const auto& l : x.d.Combo) {
    EXPECT_EQ(l.entradas, kListaDelCaso);
    EXPECT_EQ(l.seleccion, -1);
  }
  // `Historias` is indexed by character number. Number 4, which the lists leave out, still has its
  // slot, with an empty history.
  EXPECT_EQ(x.d.Historias[3], "Pescador del puerto, siempre con la gorra calada.");
  EXPECT_EQ(x.d.Historias[4], "");
  EXPECT_EQ(x.d.Historias[5], "Carretero de Tudela");
  EXPECT_EQ(x.d.Historias[6], "Historia de Sin Número");
  EXPECT_EQ(x.d.Text1,
            "Bienvenido a la tasca\r\ndel tío Zacunto\r\nElija a sus compañeros de mesa \r\n"
            "y la forma de la partida.\r\nQue pase ustéd un buen rato\r\n");
  // The name comes from the fourth line of the fixture's mus.ini, already converted to UTF-8.
  EXPECT_EQ(x.d.Text2, "Rosa María");
  EXPECT_EQ(x.d.Text3, "");
  EXPECT_EQ(x.d.Text4, "");
  EXPECT_FALSE(x.d.CbOK);
  EXPECT_EQ(x.d.Option1, 0);
  EXPECT_EQ(x.d.Check1, (std::array<bool, 2>{true, true}));
  EXPECT_TRUE(x.ui.cajas.empty());
}

TEST(DlgInicio, SinJugadoresDatAvisaYTermina) {
  CarpetaTemporal vacia;
  Dialogo x(vacia.str());
  EXPECT_FALSE(x.d.Cargar());
  EXPECT_EQ(x.ui.cajas,
            std::vector<Caja>{Aviso("No se encuentra el archivo con los datos de los personajes. "
                                    "El programa va a terminar su ejecución.")});
}

TEST(DlgInicio, MasDeCincuentaBloques) {
  // Both counts include the two default voices. Blocks past MaxJugadores are expected to be
  // dropped without a warning.
  for (int bloques : {60, 103}) {
    SCOPED_TRACE(bloques);
    CarpetaTemporal c;
    std::string dat = kVoces;
    // Starts at 3 because kVoces already supplies blocks 1 and 2; that way "P7" is also character
    // number 7.
    for (int i = 3; i <= bloques; ++i)
      dat += Bloque("P" + std::to_string(i), "H" + std::to_string(i));
    c.Escribir("Jugadores.dat", dat);
    Dialogo x(c.str());
    ASSERT_TRUE(x.d.Cargar());
    const int ultimo = std::min(bloques, MaxJugadores);  // what the table's loader holds
    Entradas esperadas = {{"Aleatorio", 0}};
    for (int i = 3; i <= ultimo; ++i) esperadas.push_back({"P" + std::to_string(i), i});
    EXPECT_EQ(x.d.Combo[2].entradas, esperadas);
    EXPECT_EQ(x.d.Historias[ultimo], "H" + std::to_string(ultimo));
    // The last entry is picked first, to prove that a high position is accepted. Text4 follows the
    // latest click: position 2 of the third list is P4, number 4, hence "H4".
    x.Elegir(static_cast<int>(esperadas.size()) - 1, 1, 2);
    EXPECT_EQ(x.d.Text4, "H4");
  }
}

TEST(DlgInicio, ClicsEnLasListas) {
  Dialogo x(kCasos.string());
  ASSERT_TRUE(x.d.Cargar());
  // Position 2 is El Rubio, character 5, so the history shown is `Historias[5]`.
  x.d.ClickCombo(0, 2);
  EXPECT_EQ(x.d.Text4, "Carretero de Tudela");
  EXPECT_FALSE(x.d.CbOK);
  x.d.ClickCombo(1, 0);  // "Aleatorio" leaves the history shown
  EXPECT_EQ(x.d.Text4, "Carretero de Tudela");
  EXPECT_FALSE(x.d.CbOK);
  // This is the third list to get a selection, which is what enables OK. The "Aleatorio" in the
  // second list counts as a choice.
  x.d.ClickCombo(2, 3);
  EXPECT_EQ(x.d.Text4, "Historia de Sin Número");
  EXPECT_TRUE(x.d.CbOK);
}

// The first list is the partner and the other two are the opponents. A clash with the partner
// gives one message and two equal opponents give another; when all three match, as in {1, 1, 1},
// the partner message wins.
TEST(DlgInicio, MensajesDeAceptar) {
  struct Caso {
    int a, b, c;
    const char* mensaje;
  };
  const Caso casos[] = {
      {1, 1, 0,
       "Si quiere que el Tuerto > de la esquina sea su pareja de juego, no puede ser también su "
       "oponente. ¿Lógico no?"},
      {2, 3, 2,
       "Si quiere que El Rubio sea su pareja de juego, no puede ser también su oponente. "
       "¿Lógico no?"},
      {0, 3, 3,
       "Lo siento, pero Sin Número no tiene hermanos gemelos que puedan ser su pareja. Elija otro "
       "compañero."},
      {1, 1, 1,
       "Si quiere que el Tuerto > de la esquina sea su pareja de juego, no puede ser también su "
       "oponente. ¿Lógico no?"},
  };
  for (const Caso& c : casos) {
    CarpetaTemporal copia(kCasos);
    const std::string ini = copia.Leer("mus.ini");
    Dialogo x(copia.str());
    ASSERT_TRUE(x.d.Cargar());
    x.Elegir(c.a, c.b, c.c);
    // A name different from the stored one, so that a save or a copy into the module made before
    // the checks would show up below.
    x.d.CambiarNombre("Otro");
    EXPECT_FALSE(x.d.Aceptar());
    EXPECT_EQ(x.ui.cajas, std::vector<Caja>{Aviso(c.mensaje)});
    // A refused OK must leave no trace: no draws used, no characters or name set in the module,
    // and mus.ini unchanged byte for byte.
    EXPECT_EQ(x.azar.sacados, 0);
    EXPECT_EQ(x.modulo->Personaje, (std::array<int16_t, 5>{}));
    EXPECT_EQ(x.modulo->NombreJugador, "");
    EXPECT_EQ(copia.Leer("mus.ini"), ini);
  }
}

TEST(DlgInicio, AceptarFijaLasElecciones) {
  CarpetaTemporal copia(kCasos);
  Dialogo x(copia.str());
  ASSERT_TRUE(x.d.Cargar());
  // Positions 3, 1 and 2 are characters 6, 3 and 5.
  x.Elegir(3, 1, 2);
  x.d.ClickOption(1);
  // Both boxes start checked, so one click clears the first, which governs the use of names; the
  // second stays on.
  x.d.ClickCheck(0);
  EXPECT_TRUE(x.d.Aceptar());
  EXPECT_TRUE(x.ui.cajas.empty());
  // Indexed by seat: the second list goes to seat 2, the partner from the first list to seat 3 and
  // the third list to seat 4. That is why 6, 3, 5 is stored as 3, 6, 5.
  EXPECT_EQ(x.modulo->Personaje, (std::array<int16_t, 5>{0, 0, 3, 6, 5}));
  EXPECT_EQ(x.modulo->NombreJugador, "Rosa María");
  EXPECT_EQ(x.modulo->Jugadores[0].Nombre, "Rosa María");
  EXPECT_FALSE(x.modulo->EstiloDirecto);
  EXPECT_FALSE(x.modulo->UsarNombres);
  EXPECT_TRUE(x.modulo->UsarExpresiones);
  // Without "Aleatorio" in any list, OK must not consume random numbers.
  EXPECT_EQ(x.azar.sacados, 0);
}

// Lists on "Aleatorio" are resolved from first to third. A draw that hits a position held by
// another list is thrown away and a new one is made, so repeats cost extra draws.
TEST(DlgInicio, AleatorioEvitaLasOtrasListas) {
  struct Caso {
    const char* que;
    int a, b, c;
    std::initializer_list<float> sorteos;
    std::array<int, 3> indices;  // selected afterwards in Combo1..3
    std::array<int16_t, 5> personaje;
  };
  // First case: 0.0 gives position 1. Then 0.0 gives 1 again, taken, and 0.5 gives Int(1.5) + 1 =
  // 2. Last, 0.1 and 0.4 give 1 and 2, both taken, and 0.9 gives Int(2.7) + 1 = 3. Positions 1, 2,
  // 3 are characters 3, 5, 6, seated as 5, 3, 6.
  const Caso casos[] = {
      // Three lists on "Aleatorio", three characters: each draw is Int(3 r) + 1.
      {"three at random",
       0,
       0,
       0,
       {0.0f, 0.0f, 0.5f, 0.1f, 0.4f, 0.9f},
       {1, 2, 3},
       {0, 0, 5, 3, 6}},
      {"three at random, other order",
       0,
       0,
       0,
       {0.9f, 0.5f, 0.6f, 0.99f, 0.0f},
       {3, 2, 1},
       {0, 0, 5, 6, 3}},
      {"partner fixed, opponents random",
       2,
       0,
       0,
       {0.5f, 0.0f, 0.0f, 0.5f, 0.7f},
       {2, 1, 3},
       {0, 0, 3, 5, 6}},
      {"one opponent random", 1, 3, 0, {0.0f, 0.9f, 0.5f}, {1, 3, 2}, {0, 0, 6, 3, 5}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    CarpetaTemporal copia(kCasos);
    Dialogo x(copia.str());
    ASSERT_TRUE(x.d.Cargar());
    x.Elegir(c.a, c.b, c.c);
    // Set after the clicks, just before OK, which is the step that draws.
    x.azar.Fijar(c.sorteos);
    EXPECT_TRUE(x.d.Aceptar());
    EXPECT_TRUE(x.ui.cajas.empty());
    // The count proves that the rejected draws were really made and that none was made beyond the
    // last one needed.
    EXPECT_EQ(x.azar.sacados, static_cast<int>(c.sorteos.size()));
    EXPECT_EQ((std::array<int, 3>{x.d.Combo[0].seleccion, x.d.Combo[1].seleccion,
                                  x.d.Combo[2].seleccion}),
              c.indices);
    EXPECT_EQ(x.modulo->Personaje, c.personaje);
  }
}

// OK must notice that nobody is left before drawing for a list; otherwise the retry on taken
// positions would never end.
TEST(DlgInicio, AleatorioSinPersonajeLibre) {
  struct Caso {
    const char* que;
    std::string dat;
    int a, b, c;
    std::initializer_list<float> sorteos;
    std::array<int, 3> indices;
  };
  // Ana and Beto are characters 3 and 4, at positions 1 and 2.
  const std::string dos = kVoces + Bloque("Ana") + Bloque("Beto");
  // With two characters the draw is Int(2 r) + 1. In the second case 0.0 gives 1, 0.0 repeats it
  // and 0.5 gives 2; the third list then finds nobody and uses no draw.
  const Caso casos[] = {
      {"both others taken", dos, 1, 2, 0, {}, {1, 2, 0}},
      {"three at random, two characters", dos, 0, 0, 0, {0.0f, 0.0f, 0.5f}, {1, 2, 0}},
      {"only the default voices", kVoces, 0, 0, 0, {}, {0, 0, 0}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    CarpetaTemporal carpeta;
    carpeta.Escribir("Jugadores.dat", c.dat);
    Dialogo x(carpeta.str());
    ASSERT_TRUE(x.d.Cargar());
    x.Elegir(c.a, c.b, c.c);
    x.azar.Fijar(c.sorteos);
    EXPECT_FALSE(x.d.Aceptar());
    EXPECT_EQ(x.ui.cajas,
              std::vector<Caja>{
                  Aviso("No quedan personajes libres para elegir al azar. Elija otro personaje.")});
    EXPECT_EQ(x.azar.sacados, static_cast<int>(c.sorteos.size()));
    // Picks made before the failure stay selected, while the list that could not be filled remains
    // on "Aleatorio".
    EXPECT_EQ((std::array<int, 3>{x.d.Combo[0].seleccion, x.d.Combo[1].seleccion,
                                  x.d.Combo[2].seleccion}),
              c.indices);
    EXPECT_EQ(x.modulo->NombreJugador, "");
  }
}

TEST(DlgInicio, EjemploDeNarracion) {
  struct Caso {
    bool nombres, expresiones;
    int opcion;
    const char* linea;
  };
  // Option 0 puts the speaker before a colon and option 1 adds "dice". The first check chooses
  // between name and player number, the second between the colourful phrase and the plain one.
  const Caso casos[] = {
      {true, true, 0, "La boticaria: Sí, como bueyes"},
      {true, true, 1, "La boticaria dice: Sí, como bueyes"},
      {true, false, 0, "La boticaria: Sí tengo pares"},
      {true, false, 1, "La boticaria dice: Sí tengo pares"},
      {false, true, 0, "jugador 3: Sí, como bueyes"},
      {false, true, 1, "El jugador 3 dice: Sí, como bueyes"},
      {false, false, 0, "jugador 3: Sí tengo pares"},
      {false, false, 1, "El jugador 3 dice: Sí tengo pares"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linea);
    Dialogo x(kCasos.string());
    ASSERT_TRUE(x.d.Cargar());
    // The boxes are on after loading, so a click is needed only for the cases that want them off.
    if (!c.nombres) x.d.ClickCheck(0);
    if (!c.expresiones) x.d.ClickCheck(1);
    // Goes last so that the sample is built with the checks already set. Text3 is empty after
    // loading, so even option 0 needs the click to be seen here.
    x.d.ClickOption(c.opcion);  // also when already selected
    EXPECT_EQ(x.d.Text3, c.linea);
  }
}

TEST(DlgInicio, CajaDelNombre) {
  Dialogo x(kCasos.string());
  // The 20 letters kept take 40 bytes in UTF-8, so a limit in bytes would stop after ten of them.
  x.d.CambiarNombre("ÁÉÍÓÚáéíóúñÑçÇüÜàèìòùxyz");  // 20 characters, not bytes
  EXPECT_EQ(x.d.Text2, "ÁÉÍÓÚáéíóúñÑçÇüÜàèìò");
  // Line breaks are removed and not turned into spaces, so the pieces are joined. This matters
  // because the name must fit on a single line of mus.ini.
  x.d.CambiarNombre("Ana\r\nLuis\n");  // a one-line box
  EXPECT_EQ(x.d.Text2, "AnaLuis");
}

TEST(DlgInicio, AceptarSinLasTresEleccionesNoHaceNada) {
  CarpetaTemporal copia(kCasos);
  const std::string ini = copia.Leer("mus.ini");
  Dialogo x(copia.str());
  ASSERT_TRUE(x.d.Cargar());
  // The second list is left untouched. Calling Aceptar directly, past the disabled button, must
  // still do nothing and show no box.
  x.d.ClickCombo(0, 1);
  x.d.ClickCombo(2, 0);
  EXPECT_FALSE(x.d.CbOK);
  EXPECT_FALSE(x.d.Aceptar());
  EXPECT_TRUE(x.ui.cajas.empty());
  EXPECT_EQ(x.modulo->NombreJugador, "");
  EXPECT_EQ(copia.Leer("mus.ini"), ini);
}

// ---- mus.ini -------------------------------------------------------------------------

TEST(MusIni, NombreLeidoDeLaLinea4) {
  // 34 characters: the limit of 20 applies to typing, not to a name read from the file.
  const std::string largo = "Nombre de más de veinte caracteres";
  struct Caso {
    std::string ini;
    std::string nombre;
  };
  // The name ends at the first ">" and loses its outer spaces; if nothing remains, "Jugador 1" is
  // used. The bytes are in code page 1252, so \xED becomes "í". The first literal is split because
  // the "a" that follows would otherwise be read as part of the hex escape.
  const Caso casos[] = {
      {"35\r\n3\r\n3\r\n  Rosa Mar\xED"
       "a  > comentario > otro\r\nx\r\n",
       "Rosa María"},
      {"35\r\n3\r\n3\r\nPepe>>x\r\nx\r\n", "Pepe"},
      {"35\r\n3\r\n3\r\nSin marca  \r\nx\r\n", "Sin marca"},
      {"35\r\n3\r\n3\r\nNombre de m\xE1s de veinte caracteres> c\r\nx\r\n", largo},
      {"35\r\n3\r\n3\r\n   > nada\r\nx\r\n", "Jugador 1"},
      {"35\r\n3\r\n3\r\n", "Jugador 1"},  // shorter than four lines
      {"", "Jugador 1"},
      {"35\n3\r3\r\nLuis> c", "Luis"},  // lone CR, lone LF, no final line ending
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ini);
    CarpetaTemporal copia(kCasos);
    copia.Escribir("mus.ini", c.ini);
    Dialogo x(copia.str());
    ASSERT_TRUE(x.d.Cargar());
    EXPECT_EQ(x.d.Text2, c.nombre);
  }
}

// OK with the typed name; returns mus.ini as it is afterwards.
struct Aceptado {
  std::string ini;
  // The name as the module holds it, in UTF-8; it can differ from what the file was able to store.
  std::string nombreJugador;
  std::vector<Caja> cajas;
};
Aceptado AceptarCon(const CarpetaTemporal& carpeta, const std::string& nombre) {
  Dialogo x(carpeta.str());
  EXPECT_TRUE(x.d.Cargar());
  // Three different characters, so OK passes its checks and needs no draws.
  x.Elegir(1, 2, 3);
  x.d.CambiarNombre(nombre);
  // Holds also in the tests where the save fails: a name that cannot be stored does not stop the
  // game from starting.
  EXPECT_TRUE(x.d.Aceptar());
  // "(none)" tells a file that does not exist from one that exists but is empty.
  return {carpeta.Existe("mus.ini") ? carpeta.Leer("mus.ini") : "(none)", x.modulo->NombreJugador,
          x.ui.cajas};
}

TEST(MusIni, OkReescribeSoloLaLinea4) {
  // Code page 1252 assigns no character to these five bytes, so they survive only if the other
  // lines are copied as raw bytes and not converted to text and back.
  const std::string resto1 = "40 palabras\r\n2 \x81\x8D\x8F\x90\x9D\r\n5 vacas\r\n";
  const std::string resto5 = "Quinta l\xEDnea \x81\x8D\x8F\x90\x9D\r\n";
  struct Caso {
    std::string tecleado, nombreJugador, linea4, siguiente;
  };
  // An empty name plays as "Jugador 1" but is stored empty, and the default returns on the next
  // load. "Ł" does not exist in code page 1252 and is stored as "?", while the running game keeps
  // it; "€" does exist, as \x80.
  const Caso casos[] = {
      {"", "Jugador 1", "> Nombre del \xFAltimo jugador", "Jugador 1"},
      {"  Ana  ", "Ana", "Ana> Nombre del \xFAltimo jugador", "Ana"},
      {"Íñigo", "Íñigo", "\xCD\xF1igo> Nombre del \xFAltimo jugador", "Íñigo"},
      {"Łucja €", "Łucja €", "?ucja \x80> Nombre del \xFAltimo jugador", "?ucja €"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tecleado);
    CarpetaTemporal copia(kCasos);
    Aceptado a = AceptarCon(copia, c.tecleado);
    EXPECT_TRUE(a.cajas.empty());
    EXPECT_EQ(a.nombreJugador, c.nombreJugador);
    EXPECT_EQ(a.ini, resto1 + c.linea4 + "\r\n" + resto5);  // the sixth line is dropped
    // Just Jugadores.dat and mus.ini: the save must leave no temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(copia.ruta), fs::directory_iterator()), 2);
    // A second dialog reads the file back, to show what the player will find next time.
    Dialogo otra(copia.str());
    ASSERT_TRUE(otra.d.Cargar());
    EXPECT_EQ(otra.d.Text2, c.siguiente);
  }
}

TEST(MusIni, OkConMusIniCorto) {
  struct Caso {
    std::string antes, despues;
  };
  // The result always has five lines, each ended by CRLF. A two-line file gets an empty third line
  // before the name and an empty fifth after it, and "libre" gains the line end it lacked.
  const Caso casos[] = {
      {"30\r\n2\r\n", "30\r\n2\r\n\r\nAna> Nombre del \xFAltimo jugador\r\n\r\n"},
      {"30\r\n2\r\n1\r\nX> c\r\nlibre",
       "30\r\n2\r\n1\r\nAna> Nombre del \xFAltimo jugador\r\nlibre\r\n"},
      {"", "\r\n\r\n\r\nAna> Nombre del \xFAltimo jugador\r\n\r\n"},
  };
  for (const Caso& c : casos) {
    CarpetaTemporal copia(kCasos);
    copia.Escribir("mus.ini", c.antes);
    EXPECT_EQ(AceptarCon(copia, "Ana").ini, c.despues);
  }
}

TEST(MusIni, SinMusIniNoSeCrea) {
  CarpetaTemporal copia(kCasos);
  fs::remove(copia.ruta / "mus.ini");
  Dialogo x(copia.str());
  ASSERT_TRUE(x.d.Cargar());
  EXPECT_EQ(x.d.Text2, "Jugador 1");
  // OK with no mus.ini is not an error: the name serves for this game, no box appears and the
  // folder still holds only Jugadores.dat.
  Aceptado a = AceptarCon(copia, "Ana");
  EXPECT_EQ(a.ini, "(none)");
  EXPECT_EQ(a.nombreJugador, "Ana");
  EXPECT_TRUE(a.cajas.empty());
  EXPECT_EQ(std::distance(fs::directory_iterator(copia.ruta), fs::directory_iterator()), 1);
}

// Makes a folder refuse new files for the life of the object: read-only for an ordinary user,
// immutable for root. `error` is the errno a write then meets; 0 when it cannot be done here.
struct SoloLectura {
  fs::path ruta;
  int error = 0;
  bool inmutable = false;
  explicit SoloLectura(const fs::path& p) : ruta(p) {
    // Root is not stopped by permission bits, so the two kinds of user need different means.
    if (::geteuid() != 0) {
      // Without the write bit no entry can be created in the folder; read and execute stay so that
      // its files can still be listed and opened.
      fs::permissions(ruta, fs::perms::owner_read | fs::perms::owner_exec);
      error = EACCES;
      return;
    }
    int fd = ::open(ruta.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    // Current flags are read first so that the others are kept. Where the file system does not
    // support them, or root lacks the right to set them, `error` stays 0.
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags |= FS_IMMUTABLE_FL;
      if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0) {
        inmutable = true;
        error = EPERM;
      }
    }
    if (fd >= 0) ::close(fd);
  }
  // Must undo the block before the folder is deleted, or its files could not be removed. Declaring
  // this object after the CarpetaTemporal ensures it, since locals are destroyed in reverse order.
  ~SoloLectura() {
    if (::geteuid() != 0) {
      fs::permissions(ruta, fs::perms::owner_all);
    } else if (inmutable) {
      int fd = ::open(ruta.c_str(), O_RDONLY | O_DIRECTORY);
      int flags = 0;
      ::ioctl(fd, FS_IOC_GETFLAGS, &flags);
      flags &= ~FS_IMMUTABLE_FL;
      ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
      ::close(fd);
    }
  }
};

TEST(MusIni, CarpetaSinPermisoDeEscritura) {
  CarpetaTemporal copia(kCasos);
  const std::string ini = copia.Leer("mus.ini");
  SoloLectura bloqueo(copia.ruta);
  if (bloqueo.error == 0) GTEST_SKIP() << "cannot make a folder read-only here";
  Aceptado a = AceptarCon(copia, "Ana");
  EXPECT_EQ(a.nombreJugador, "Ana");
  // The same wording is expected for EACCES and EPERM. Only the folder is blocked, not mus.ini
  // itself, so the complaint is about creating a new file next to it.
  EXPECT_EQ(a.cajas, std::vector<Caja>{
                         Aviso("No se ha podido guardar su nombre en mus.ini (no se puede crear un "
                               "archivo en " +
                               copia.str() + ": permiso denegado). La partida sigue.")});
  EXPECT_EQ(a.ini, ini);
  EXPECT_EQ(std::distance(fs::directory_iterator(copia.ruta), fs::directory_iterator()), 2);
}

TEST(LeerReglas, LineasDeMusIni) {
  struct Caso {
    std::string ini;
    int16_t piedras, juegos, vacas;
  };
  // A value that ends up outside the accepted range gives way to the default of its line: 35, 3 or
  // 3. Rounding comes before that check, so 0.5 becomes 0 and then 3, whereas 1.5 becomes 2.
  // Reading stops at the first character that does not fit the number, as in "12x". Wrapped to 16
  // bits, 65537 would be 1 and pass as valid.
  const Caso casos[] = {
      {"40 palabras\r\n2 \x81\x8D\x8F\x90\x9D\r\n5 vacas\r\n", 40, 2, 5},
      {"0\r\n1000\r\n999\r\n", 35, 3, 999},
      {"1\r\n-4\r\nabc\r\n", 1, 3, 3},
      {"65537\r\n99999\r\n32768\r\n", 35, 3, 3},  // too large for 16 bits: no wrapping
      {"2.5\r\n3.5\r\n 7 \r\n", 2, 4, 7},         // half to even
      {"0.4\r\n0.5\r\n1.5\r\n", 35, 3, 2},
      {"1e2\r\n&H10\r\n  12x\r\n", 100, 16, 12},
      {"20\r\n2\r\n", 20, 2, 3},  // shorter than three lines
      {"", 35, 3, 3},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ini);
    CarpetaTemporal carpeta;
    carpeta.Escribir("mus.ini", c.ini);
    const Reglas r = LeerReglas(carpeta.str());
    EXPECT_EQ(r.PiedrasJuego, c.piedras);
    EXPECT_EQ(r.JuegosVaca, c.juegos);
    EXPECT_EQ(r.VacasPartida, c.vacas);
    EXPECT_EQ(r.ValorGrande, Reglas{}.ValorGrande);  // mus.ini holds no card values
  }
}

TEST(LeerReglas, SinMusIniQuedanLasDeSiempre) {
  CarpetaTemporal carpeta;
  // Reading the rules without a file gives the built-in ones and must not create it.
  EXPECT_EQ(LeerReglas(carpeta.str()), Reglas{});
  EXPECT_FALSE(carpeta.Existe("mus.ini"));
}

// ---- files that are not what they should be -------------------------------------------

// Makes `nombre` in the folder a file that exists but cannot be read: no permissions for an
// ordinary user; for root, who reads anything, a link to /proc/self/mem, which fails to read
// at its start. `ruta` and `motivo` are what the program then reports.
struct Ilegible {
  std::string ruta, motivo;
  Ilegible(const CarpetaTemporal& c, const std::string& nombre) {
    // The fixture's copy has to go first, because a symbolic link cannot be created over an
    // existing name.
    fs::remove(c.ruta / nombre);
    if (::geteuid() != 0) {
      // The content is well formed, so the lack of permission is the only reason for the read to
      // fail.
      c.Escribir(nombre, "35\r\n3\r\n3\r\nAna> c\r\nx\r\n");
      fs::permissions(c.ruta / nombre, fs::perms::none);
      ruta = (c.ruta / nombre).string();
      motivo = "permiso denegado";
    } else {
      fs::create_symlink("/proc/self/mem", c.ruta / nombre);
      // The program reports the path with links resolved, and /proc/self resolves to the folder of
      // the current process number.
      ruta = "/proc/" + std::to_string(::getpid()) + "/mem";
      motivo = "error de entrada/salida";
    }
  }
};

TEST(DlgInicio, UnJugadoresDatInservibleAvisaYTermina) {
  // The array has zero bytes inside, so its length is taken from sizeof, less the final
  // terminator; a plain conversion to string would stop at the first zero. "ELF" is a separate
  // literal because "E" would extend the hex escape.
  static const char kBinario[] =
      "\x7F"
      "ELF\x02\x01\x01\0\0\0\x81\x8D\xFF\r\n\0Dat\0os>";
  const std::string vacio =
      "El archivo con los datos de los personajes (Jugadores.dat) está vacío o no contiene "
      "ningún personaje. El programa va a terminar su ejecución.";
  const std::pair<std::string, std::string> casos[] = {
      {"", vacio},
      {std::string(kBinario, sizeof kBinario - 1), vacio},
      {"Una nota sin bloques\r\nQMus>\r\nHola\r\n", vacio},
  };
  for (const auto& [contenido, aviso] : casos) {
    CarpetaTemporal c(kCasos);
    c.Escribir("Jugadores.dat", contenido);
    Dialogo x(c.str());
    EXPECT_FALSE(x.d.Cargar());
    EXPECT_EQ(x.ui.cajas, std::vector<Caja>{Aviso(aviso)});
  }
  // An unreadable file gets its own message with the system's reason, different from the one for
  // an empty file.
  CarpetaTemporal c(kCasos);
  Ilegible ilegible(c, "Jugadores.dat");
  Dialogo x(c.str());
  EXPECT_FALSE(x.d.Cargar());
  EXPECT_EQ(x.ui.cajas, std::vector<Caja>{
                            Aviso("No se puede leer el archivo con los datos de los personajes "
                                  "(Jugadores.dat): " +
                                  ilegible.motivo + ". El programa va a terminar su ejecución.")});
  // Past the size of any characters file (sparse: it takes no room on disk).
  CarpetaTemporal enorme(kCasos);
  // One byte past the limit, the smallest size that must be refused.
  fs::resize_file(enorme.ruta / "Jugadores.dat", MaxTamanoJugadores + 1);
  Dialogo z(enorme.str());
  EXPECT_FALSE(z.d.Cargar());
  EXPECT_EQ(z.ui.cajas,
            std::vector<Caja>{
                Aviso("El archivo con los datos de los personajes (Jugadores.dat) ocupa más de "
                      "64 MB: no es un archivo de personajes. El programa va a terminar su "
                      "ejecución.")});
  // Only the two default voices: the lists hold "Aleatorio" alone, as the file says.
  CarpetaTemporal voces(kCasos);
  voces.Escribir("Jugadores.dat", kVoces);
  Dialogo y(voces.str());
  // Loading succeeds here although nobody can be picked; it is OK that later reports that no
  // characters are left.
  EXPECT_TRUE(y.d.Cargar());
  EXPECT_EQ(y.d.Combo[0].entradas, (Entradas{{"Aleatorio", 0}}));
}

TEST(MusIni, UnMusIniIlegibleAlAceptarLoDiceUnaVez) {
  CarpetaTemporal copia(kCasos);
  Ilegible ilegible(copia, "mus.ini");
  Aceptado a = AceptarCon(copia, "Ana");
  EXPECT_EQ(a.nombreJugador, "Ana");
  // Exactly one box: loading with the same unreadable file says nothing, and the complaint comes
  // only when the name has to be saved.
  EXPECT_EQ(a.cajas, std::vector<Caja>{Aviso("No se ha podido guardar su nombre en mus.ini (no se "
                                             "puede leer " +
                                             ilegible.ruta + ": " + ilegible.motivo +
                                             "). La partida sigue.")});
  EXPECT_EQ(std::distance(fs::directory_iterator(copia.ruta), fs::directory_iterator()), 2);
}

TEST(MusIni, UnaLineaLarguisimaNoSeGuardaCortada) {
  // Longer than the 65536 bytes allowed for a line.
  const std::string larga(70000, '7');
  for (int linea : {1, 4, 5}) {
    SCOPED_TRACE(linea);
    std::vector<std::string> l = {"35", "3", "3", "Pepe> c", "libre"};
    l[linea - 1] = larga;
    const std::string ini = l[0] + "\r\n" + l[1] + "\r\n" + l[2] + "\r\n" + l[3] + "\r\n" + l[4];
    CarpetaTemporal copia(kCasos);
    copia.Escribir("mus.ini", ini);
    Aceptado a = AceptarCon(copia, "Ana");
    if (linea == 4) {  // the line that is rewritten anyway
      EXPECT_TRUE(a.cajas.empty());
      EXPECT_EQ(a.ini, "35\r\n3\r\n3\r\nAna> Nombre del \xFAltimo jugador\r\nlibre\r\n");
    } else {
      EXPECT_EQ(a.cajas, std::vector<Caja>{Aviso(
                             "No se ha podido guardar su nombre en mus.ini (la línea " +
                             std::to_string(linea) + " de " + (copia.ruta / "mus.ini").string() +
                             " es demasiado larga: más de 65536 bytes). La partida sigue.")});
      // A refused save leaves the original complete, without even adding the final line end.
      EXPECT_EQ(a.ini, ini);
    }
  }
}

TEST(MusIni, OkBorraLosTemporalesQueDejoUnGuardadoInterrumpido) {
  CarpetaTemporal copia(kCasos);
  // A leftover is recognised by its name, ".mus.ini." plus exactly six characters.
  copia.Escribir(".mus.ini.a1B2c3", "35\r\n");  // left by a save killed half-way
  copia.Escribir(".mus.ini.Zz9yY8", "");
  // Not the program's own, or still in use: they stay.
  copia.Escribir(".mus.ini.abc", "x");
  // Seven characters after the prefix, against three in the one above; the next one has six but no
  // leading dot.
  copia.Escribir(".mus.ini.abcdefg", "x");
  copia.Escribir("mus.ini.abc123", "x");
  // The name fits the pattern, but it is a folder and not a file.
  fs::create_directory(copia.ruta / ".mus.ini.carpet");
  copia.Escribir(".mus.ini.ocupa1", "x");
  // flock ties the lock to this opening of the file, so it also conflicts with another opening in
  // the same process. The descriptor has to stay open until OK has finished, because closing it
  // releases the lock.
  const int ocupado = ::open((copia.ruta / ".mus.ini.ocupa1").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(ocupado, LOCK_EX), 0);  // as a save running in another copy of the game
  Aceptado a = AceptarCon(copia, "Ana");
  ::close(ocupado);
  EXPECT_TRUE(a.cajas.empty());
  std::vector<std::string> quedan;
  for (const auto& e : fs::directory_iterator(copia.ruta)) quedan.push_back(e.path().filename());
  // The order of a directory listing is unspecified, so it is sorted before comparing.
  std::sort(quedan.begin(), quedan.end());
  EXPECT_EQ(quedan, (std::vector<std::string>{".mus.ini.abc", ".mus.ini.abcdefg", ".mus.ini.carpet",
                                              ".mus.ini.ocupa1", "Jugadores.dat", "mus.ini",
                                              "mus.ini.abc123"}));
}

TEST(MusIni, UnMusIniEnlazadoSigueSiendoUnEnlace) {
  CarpetaTemporal copia(kCasos), otra;
  // The real file gets a folder of its own, so the count at the end sees nothing but that file and
  // whatever a save might leave beside it.
  fs::create_directory(otra.ruta / "ajustes");
  const fs::path destino = otra.ruta / "ajustes" / "mis-ajustes.ini";
  // A rename works only within one file system; both scratch folders are created under the same
  // temporary directory.
  fs::rename(copia.ruta / "mus.ini", destino);
  // A link to a link: the file at the end of both is the one rewritten.
  fs::create_symlink(destino, otra.ruta / "enlace.ini");
  fs::create_symlink(otra.ruta / "enlace.ini", copia.ruta / "mus.ini");
  const std::string antes = CarpetaTemporal::LeerBytes(destino);
  Aceptado a = AceptarCon(copia, "Ana");
  EXPECT_TRUE(a.cajas.empty());
  // Replacing mus.ini by its own path would turn the link into an ordinary file and leave the
  // player's real settings out of date.
  EXPECT_TRUE(fs::is_symlink(copia.ruta / "mus.ini"));
  EXPECT_TRUE(fs::is_symlink(otra.ruta / "enlace.ini"));
  EXPECT_NE(CarpetaTemporal::LeerBytes(destino), antes);
  EXPECT_EQ(a.ini, CarpetaTemporal::LeerBytes(destino));
  EXPECT_NE(a.ini.find("Ana> Nombre del \xFAltimo jugador\r\n"), std::string::npos);
  // Nothing left beside the link or beside the file.
  EXPECT_EQ(std::distance(fs::directory_iterator(copia.ruta), fs::directory_iterator()), 2);
  EXPECT_EQ(std::distance(fs::directory_iterator(destino.parent_path()), fs::directory_iterator()),
            1);
  // A broken link is as no file: nothing to keep the name in, nothing created.
  fs::remove(destino);
  // Loading and OK both work with the broken link, and no box appears, the same as when mus.ini
  // does not exist.
  Aceptado b = AceptarCon(copia, "Luis");
  EXPECT_TRUE(b.cajas.empty());
  EXPECT_FALSE(fs::exists(destino));
}

}  // namespace
}  // namespace mus::prueba
