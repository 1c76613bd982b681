// `mus --protocolo` run as a process over the fixture e2e: Jugadores.dat with the two
// default voices and three characters (Águeda la boticaria 3, Señor Cañizares 4, el Tuerto
// Ramón 5), mus.ini for a match of one cow of one game of 12 stones, last player "Pepe".
#include <regex>
#include <set>

#include "e2e/Apoyo.h"

namespace e2e {
namespace {

// The decks after the table's load, seeded with 1 and with 2.
const std::array<int, 41> kMazo1{0,  5, 1,  28, 17, 18, 35, 12, 25, 37, 24, 32, 21, 8,
                                 20, 3, 39, 10, 33, 26, 4,  31, 16, 7,  14, 6,  15, 19,
                                 2,  9, 30, 38, 22, 29, 23, 27, 40, 13, 34, 36, 11};
const std::array<int, 41> kMazo2{0,  17, 38, 36, 8,  30, 31, 22, 37, 16, 4,  12, 21, 20,
                                 28, 1,  18, 11, 34, 9,  3,  25, 27, 5,  40, 7,  24, 39,
                                 23, 15, 26, 10, 13, 29, 2,  32, 6,  33, 35, 19, 14};

const std::string kDescripcion =
    " y Águeda la boticaria\r\n contra \r\nSeñor Cañizares y el Tuerto Ramón\r\n\r\n"
    "Partida  a una vaca  a un juego de 12 piedras.\r\n";

// The table's first line after Empezar: the human's cards and the opening narration.
std::string LineaCarga(const std::string& nombre, const Mano& m) {
  return Form1(nombre + "\r\n" + TextoMano(m) + "\r\n",
               "Partida de\r\n" + nombre + kDescripcion + "Sus cartas son \r\n" + TextoMano(m) +
                   "\r\nPulse enter para empezar",
               "", "tecla");
}

std::string Accion(const std::string& control, int indice) {
  return R"({"accion":")" + control + R"(","indice":)" + std::to_string(indice) + "}";
}

bool EsError(const std::string& linea) {
  Json j = Json::parse(linea, nullptr, false);
  return j.is_object() && j.size() == 2 && j.value("tipo", "") == "error" && j.contains("texto") &&
         j["texto"].is_string();
}

TEST(Protocolo, ElDialogoDeInicioCompletoAbreLaMesa) {
  Carpeta carpeta("e2e");
  Cliente c(carpeta, 1);
  EXPECT_EQ(
      c.Linea(),
      R"({"tipo":"DlgInicio","Combo1":{"entradas":[["Aleatorio",0],["Águeda la boticaria",3],["Señor Cañizares",4],["el Tuerto Ramón",5]],"seleccion":-1},"Combo2":{"entradas":[["Aleatorio",0],["Águeda la boticaria",3],["Señor Cañizares",4],["el Tuerto Ramón",5]],"seleccion":-1},"Combo3":{"entradas":[["Aleatorio",0],["Águeda la boticaria",3],["Señor Cañizares",4],["el Tuerto Ramón",5]],"seleccion":-1},"Text2":"Pepe","Text3":"","Text4":"","Option1":0,"Check1":[true,true],"CbOK":false})");

  // Each action, after the dialog has been set as the action must leave it.
  Dlg d;
  auto paso = [&](const std::string& accion) {
    EXPECT_EQ(c.Tras(accion, 1)[0], DlgInicio(d)) << accion;
  };
  d.seleccion[0] = 1, d.Text4 = kHistoriaAgueda, paso(Accion("Combo1", 1));
  d.seleccion[0] = 0, paso(Accion("Combo1", 0));  // "Aleatorio" leaves the history shown
  d.seleccion[0] = 1, paso(Accion("Combo1", 1));
  d.seleccion[1] = 2, d.Text4 = kHistoriaCanizares, paso(Accion("Combo2", 2));
  d.Check1[0] = false, d.Text3 = "jugador 3: Sí, como bueyes", paso(Accion("Check1", 0));
  d.Option1 = 1, d.Text3 = "El jugador 3 dice: Sí, como bueyes", paso(Accion("Option1", 1));
  d.Check1[1] = false, d.Text3 = "El jugador 3 dice: Sí tengo pares", paso(Accion("Check1", 1));
  d.Check1[0] = true, d.Text3 = "La boticaria dice: Sí tengo pares", paso(Accion("Check1", 0));
  d.Option1 = 0, d.Text3 = "La boticaria: Sí tengo pares", paso(Accion("Option1", 0));
  paso(Accion("Option1", 0));  // the option already selected stays so
  d.Check1[1] = true, d.Text3 = "La boticaria: Sí, como bueyes", paso(Accion("Check1", 1));
  d.Option1 = 1, d.Text3 = "La boticaria dice: Sí, como bueyes", paso(Accion("Option1", 1));
  // The name box takes 20 characters, not bytes, and keeps its blanks.
  d.Text2 = "  Pepa la de Cañete ";
  paso(R"({"accion":"Text2","texto":"  Pepa la de Cañete y Úbeda"})");
  d.seleccion[2] = 3, d.Text4 = kHistoriaRamon, d.CbOK = true, paso(Accion("Combo3", 3));

  // OK: no DlgInicio line; the table's load prints its sound and its first Form1 line.
  Mano m = Reparto(kMazo1, 1);
  EXPECT_EQ(TextoMano(m),
            "Sota       de espadas   , Siete      de copas     , "
            "Cinco      de oros      , As         de oros      ");
  EXPECT_EQ(c.Tras(R"({"accion":"CbOK"})", 2),
            (std::vector<std::string>{Abrir("Son_BarajaCartas.mp3", 1, 0, 0),
                                      LineaCarga("Pepa la de Cañete", m)}));

  // Line 4 of mus.ini holds the trimmed name; the other lines go back as they were.
  EXPECT_EQ(carpeta.Leer("mus.ini"),
            "12\r\n1\r\n1\r\nPepa la de Ca\xF1"
            "ete> Nombre del \xFAltimo jugador\r\n"
            "Partida corta para las pruebas\r\n");

  c.CerrarEntrada();
  EXPECT_TRUE(c.SinMasSalida());
  EXPECT_EQ(c.Esperar(), 0);
}

TEST(Protocolo, EnterPreguntaMusYElHumanoManoCorta) {
  Carpeta carpeta("e2e");
  Cliente c(carpeta, 1);
  const std::string carga = Empezar(c);
  const std::string t1 = "Pepe\r\n" + TextoMano(Reparto(kMazo1, 1)) + "\r\n";
  EXPECT_EQ(carga, LineaCarga("Pepe", Reparto(kMazo1, 1)));

  // Enter acts whatever the modifiers.
  EXPECT_EQ(c.Tras(R"({"tecla":13,"mayus":7})", 2),
            (std::vector<std::string>{Form1(t1, "", "", "caja"), kPreguntaMus}));
  EXPECT_EQ(
      c.Tras(R"({"respuesta":"no"})", 1)[0],
      Form1(t1, "Pepe: No hay mus\r\nPepe es mano\r\nPulse enter para continuar", "", "tecla"));
}

TEST(Protocolo, QRepartirOtraManoYElManoAvanza) {
  Carpeta carpeta("e2e");
  Cliente c(carpeta, 1);
  Empezar(c);

  // The table's load shuffles once; every new hand rebuilds the deck and shuffles twice.
  std::mt19937 g(1);
  auto mazo = MazoOrdenado();
  Barajar(g, mazo);
  ASSERT_EQ(mazo, kMazo1);

  const std::pair<std::string, int> teclas[] = {{R"({"tecla":81,"mayus":1})", 2},
                                                {R"({"tecla":81})", 3}};
  for (const auto& [tecla, mano] : teclas) {
    mazo = MazoOrdenado();
    Barajar(g, mazo);
    Barajar(g, mazo);
    const std::string cartas = TextoMano(Reparto(mazo, 1));
    EXPECT_EQ(c.Tras(tecla, 2), (std::vector<std::string>{
                                    Abrir("Son_ReparteCartas.mp3", 1, 0, 0),
                                    Form1("Pepe\r\n" + cartas + "\r\n",
                                          "Sus cartas son\r\n" + cartas + "\r\n" + kNombres[mano] +
                                              " es mano\r\npulse Enter para empezar",
                                          "", "tecla")}))
        << tecla;
  }
}

TEST(Protocolo, MayusculasControlCeroMuestraLasCuatroManosSoloConLaMascara3) {
  Carpeta carpeta("e2e");
  Cliente c(carpeta, 1);
  const std::string carga = Empezar(c);

  // Keys that do nothing still get the table's line, unchanged.
  for (const char* tecla :
       {R"({"tecla":48,"mayus":1})", R"({"tecla":48,"mayus":2})", R"({"tecla":48,"mayus":7})",
        R"({"tecla":48})", R"({"tecla":65,"mayus":3})", R"({"tecla":0})",
        R"({"tecla":255,"mayus":3})"})
    EXPECT_EQ(c.Tras(tecla, 1)[0], carga) << tecla;

  std::string todas;
  for (int seat = 1; seat <= 4; ++seat)
    todas += kNombres[seat] + "\r\n" + TextoMano(Reparto(kMazo1, seat)) + "\r\n";
  const std::string t2 = Json::parse(carga)["Text2"];
  EXPECT_EQ(c.Tras(R"({"tecla":48,"mayus":3})", 1)[0], Form1(todas, t2, "", "tecla"));
}

// A script: at each wait (named by the type of the line that opened it), lines that do not
// fit, then the lines that answer. Each line that does not fit gets one error line and
// changes nothing, so the run prints the lines of the script without them, plus the errors.
struct Espera {
  std::string tipo;
  std::vector<std::string> malas, buenas;
};
std::vector<std::string> Correr(const std::vector<Espera>& guion, bool conMalas) {
  Carpeta carpeta("e2e");
  Cliente c(carpeta, 1);
  std::vector<std::string> r = c.HastaEspera();
  for (const auto& e : guion) {
    EXPECT_EQ(r.empty() ? "" : Json::parse(r.back())["tipo"].get<std::string>(), e.tipo);
    for (const auto& mala : e.malas) {
      if (!conMalas) break;
      const std::string l = c.Tras(mala, 1)[0];
      EXPECT_TRUE(EsError(l)) << e.tipo << ": " << mala << " -> " << l;
    }
    for (const auto& buena : e.buenas) {
      c.Enviar(buena);
      // A play-state report prints nothing here.
      if (buena.rfind(R"({"sonido")", 0) == 0) continue;
      auto ls = c.HastaEspera();
      r.insert(r.end(), ls.begin(), ls.end());
    }
  }
  return r;
}

TEST(Protocolo, UnaLineaQueNoEncajaRecibeUnErrorYLaEsperaSigue) {
  const std::vector<Espera> guion = {
      {"DlgInicio",
       {"hola",
        "[1,2]",
        R"("texto")",
        "{}",
        R"({"accion":"Combo1","indice":4})",
        R"({"accion":"Combo1","indice":-1})",
        R"({"accion":"Combo1"})",
        R"({"accion":"Combo2","indice":"1"})",
        R"({"accion":"Check1","indice":2})",
        R"({"accion":"Option1","indice":true})",
        R"({"accion":"Text2","texto":"Pe\tpe"})",
        R"({"accion":"Text2","texto":"Pe\u001fpe"})",
        R"({"accion":"Text2"})",
        R"({"accion":"Text2","texto":5})",
        R"({"accion":"CbOK"})" /* not enabled yet */,
        R"({"accion":"Combo4","indice":0})",
        R"({"accion":1})",
        R"({"tecla":13})",
        R"({"respuesta":"si"})",
        R"({"sonido":"0"})",
        R"({"sonido":true})"},
       // No player yet: a play state is accepted and does nothing. Other keys are ignored.
       {R"({"sonido":0})", R"({"accion":"Combo1","indice":1,"otra":[1]})"}},
      {"DlgInicio", {}, {R"({"accion":"Combo2","indice":2})"}},
      {"DlgInicio", {}, {R"({"accion":"Combo3","indice":3})"}},
      {"DlgInicio", {}, {R"({"accion":"CbOK"})"}},
      {"Form1",
       {R"({"tecla":256})", R"({"tecla":-1})", R"({"tecla":true})", R"({"tecla":"13"})",
        R"({"tecla":null})", R"({"tecla":13.5})", R"({"tecla":99999999999999999999})",
        R"({"tecla":13,"mayus":8})", R"({"tecla":13,"mayus":-1})", R"({"tecla":13,"mayus":true})",
        R"({"mayus":3})", R"({"boton":0})", R"({"accion":"CbOK"})"},
       {R"({"tecla":13,"mayus":0,"otra":"x"})"}},
      {"pregunta",
       {R"({"respuesta":"sí"})", R"({"respuesta":"SI"})", R"({"respuesta":true})",
        R"({"respuesta":1})", R"({"cancelar":true})", R"({"tecla":13})"},
       {R"({"respuesta":"no"})"}},
      {"Form1", {}, {kEnter}},
      // The betting dialog: the human opens the grande.
      {"Dialog",
       {R"({"boton":4})", R"({"boton":-1})", R"({"boton":"0"})", R"({"boton":true})",
        R"({"respuesta":"si"})", R"({"tecla":13})"},
       {R"({"boton":2})"}},
      // The amount of that raise.
      {"entrada",
       {R"({"respuesta":5})", R"({"respuesta":null})", R"({"cancelar":false})", R"({"cancelar":1})",
        R"({"boton":0})", R"({"tecla":13})"},
       {R"({"respuesta":"3"})"}},
  };
  EXPECT_EQ(Correr(guion, true), Correr(guion, false));
}

TEST(Protocolo, UnBotonOcultoDelOrdagoNoSePuedePulsar) {
  // Seed 6 plays, by the simple policy, into an órdago that the human must answer.
  auto hastaOrdago = [](Cliente& c) {
    auto j = Jugar(
        c,
        [](const Json& j) {
          return j["tipo"] == "Dialog" && !j["Command1"][2]["visible"].get<bool>();
        },
        Empezar(c));
    EXPECT_TRUE(j.parada && (*j.parada)["tipo"] == "Dialog") << "no hay órdago que contestar";
    return j.lineas.empty() ? std::string() : j.lineas.back();
  };
  Carpeta a("e2e"), b("e2e");
  Cliente limpio(a, 6), conMalas(b, 6);
  const std::string dialogo = hastaOrdago(limpio);
  EXPECT_EQ(hastaOrdago(conMalas), dialogo);
  EXPECT_NE(
      dialogo.find(
          R"("Command1":[{"texto":"Paso","visible":true,"activo":true},{"texto":"Quiero","visible":true,"activo":true},{"texto":"Envido Más","visible":false,"activo":false},{"texto":"Órdago","visible":false,"activo":false}]})"),
      std::string::npos)
      << dialogo;
  for (const char* boton : {R"({"boton":2})", R"({"boton":3})"})
    EXPECT_TRUE(EsError(conMalas.Tras(boton, 1)[0])) << boton;
  limpio.Enviar(R"({"boton":0})");
  conMalas.Enviar(R"({"boton":0})");
  EXPECT_EQ(conMalas.HastaEspera(), limpio.HastaEspera());
}

TEST(Protocolo, UnaComprobacionDeAceptarQueFallaDejaElDialogoComoEstaba) {
  struct Caso {
    std::array<int, 3> indices;
    std::string mensaje;
  };
  const Caso casos[] = {
      {{1, 1, 2},
       "Si quiere que Águeda la boticaria sea su pareja de juego, no puede ser también su "
       "oponente. ¿Lógico no?"},
      {{1, 2, 1},
       "Si quiere que Águeda la boticaria sea su pareja de juego, no puede ser también su "
       "oponente. ¿Lógico no?"},
      {{0, 2, 2},
       "Lo siento, pero Señor Cañizares no tiene hermanos gemelos que puedan ser su pareja. "
       "Elija otro compañero."},
  };
  for (const auto& caso : casos) {
    Carpeta carpeta("e2e");
    Cliente c(carpeta, 1);
    c.Linea();
    Dlg d;
    const std::string historias[] = {"", kHistoriaAgueda, kHistoriaCanizares, kHistoriaRamon};
    for (int i = 0; i < 3; ++i) {
      d.seleccion[i] = caso.indices[i];
      if (caso.indices[i] > 0) d.Text4 = historias[caso.indices[i]];
      d.CbOK = i == 2;
      EXPECT_EQ(c.Tras(Accion("Combo" + std::to_string(i + 1), caso.indices[i]), 1)[0],
                DlgInicio(d));
    }
    EXPECT_EQ(c.Tras(R"({"accion":"CbOK"})", 2),
              (std::vector<std::string>{Informacion(caso.mensaje), DlgInicio(d)}));
    // Nothing was written, and Cancel still ends the program.
    EXPECT_EQ(carpeta.Leer("mus.ini"), Carpeta::Fixture("e2e", "mus.ini"));
    EXPECT_EQ(c.Tras(R"({"accion":"CbCancel"})", 1)[0], kFin);
    EXPECT_TRUE(c.SinMasSalida());
    EXPECT_EQ(c.Esperar(), 0);
  }
}

TEST(Protocolo, AleatorioEligeEntreLosPersonajesLibres) {
  // The three lists' picks, 0 for "Aleatorio"; OK's draws print nothing: the table opens.
  const std::array<int, 3> casos[] = {{0, 0, 0}, {3, 0, 0}, {0, 1, 0}};
  const std::string nombres[] = {"", "Águeda la boticaria", "Señor Cañizares", "el Tuerto Ramón"};
  for (const auto& caso : casos) {
    Carpeta carpeta("e2e");
    Cliente c(carpeta, 5);
    c.Linea();
    for (int i = 0; i < 3; ++i) c.Tras(Accion("Combo" + std::to_string(i + 1), caso[i]), 1);
    auto l = c.Tras(R"({"accion":"CbOK"})", 2);
    EXPECT_EQ(l[0], Abrir("Son_BarajaCartas.mp3", 1, 0, 0));
    const std::string t2 = Json::parse(l[1])["Text2"];
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        t2, m, std::regex("^Partida de\r\nPepe y (.*)\r\n contra \r\n(.*) y (.*)\r\n\r\n")))
        << t2;
    // Partner, seat 2, seat 4: three different characters, the fixed ones where they were put.
    const std::array<std::string, 3> sitios{m[1], m[2], m[3]};
    EXPECT_EQ(std::set<std::string>(sitios.begin(), sitios.end()),
              (std::set<std::string>{nombres[1], nombres[2], nombres[3]}));
    for (int i = 0; i < 3; ++i) {
      if (caso[i] > 0) {
        EXPECT_EQ(sitios[i], nombres[caso[i]]);
      }
    }
  }
}

TEST(Protocolo, CancelarTermina) {
  Carpeta carpeta("e2e");
  Cliente c(carpeta, 1);
  c.Linea();
  c.Tras(R"({"accion":"Text2","texto":"Otro"})", 1);
  EXPECT_EQ(c.Tras(R"({"accion":"CbCancel"})", 1)[0], kFin);
  EXPECT_TRUE(c.SinMasSalida());
  EXPECT_EQ(c.Esperar(), 0);
  EXPECT_EQ(carpeta.Leer("mus.ini"), Carpeta::Fixture("e2e", "mus.ini"));
}

TEST(Protocolo, AlFinalDeLaEntradaTerminaSinImprimirNada) {
  // Where the input ends: the inputs sent before it.
  const std::vector<std::vector<std::string>> casos = {
      {R"({"accion":"Text2","texto":"Otro"})"},  // in the start dialog
      {R"({"accion":"Combo1","indice":1})", R"({"accion":"Combo2","indice":2})",
       R"({"accion":"Combo3","indice":3})", R"({"accion":"CbOK"})"},  // a key
      {R"({"accion":"Combo1","indice":1})", R"({"accion":"Combo2","indice":2})",
       R"({"accion":"Combo3","indice":3})", R"({"accion":"CbOK"})", kEnter},  // ¿mus?
      {R"({"accion":"Combo1","indice":1})", R"({"accion":"Combo2","indice":2})",
       R"({"accion":"Combo3","indice":3})", R"({"accion":"CbOK"})", kEnter, R"({"respuesta":"no"})",
       kEnter},  // the betting dialog
      {R"({"accion":"Combo1","indice":1})", R"({"accion":"Combo2","indice":2})",
       R"({"accion":"Combo3","indice":3})", R"({"accion":"CbOK"})", kEnter, R"({"respuesta":"no"})",
       kEnter, R"({"boton":2})"},  // an input box
  };
  for (const auto& entradas : casos) {
    Carpeta carpeta("e2e");
    Cliente c(carpeta, 1);
    c.HastaEspera();
    for (const auto& e : entradas) {
      c.Enviar(e);
      c.HastaEspera();
    }
    c.CerrarEntrada();
    EXPECT_TRUE(c.SinMasSalida()) << entradas.back();
    EXPECT_EQ(c.Esperar(), 0);
    // The name was saved as it was ("Pepe"), or not at all.
    EXPECT_EQ(carpeta.Leer("mus.ini"), Carpeta::Fixture("e2e", "mus.ini"));
  }
}

TEST(Protocolo, SinJugadoresDatAvisaYTermina) {
  const std::string aviso = Informacion(
      "No se encuentra el archivo con los datos de los personajes. El programa va a terminar "
      "su ejecución.");
  for (bool conMusIni : {false, true}) {
    Carpeta carpeta;
    if (conMusIni)
      std::ofstream(fs::path(carpeta.ruta) / "mus.ini", std::ios::binary)
          << Carpeta::Fixture("e2e", "mus.ini");
    Cliente c(carpeta, 1);
    EXPECT_EQ(c.Lineas(2), (std::vector<std::string>{aviso, kFin}));
    EXPECT_TRUE(c.SinMasSalida());
    EXPECT_EQ(c.Esperar(), 0);
    EXPECT_EQ(carpeta.Archivos(),
              conMusIni ? std::vector<std::string>{"mus.ini"} : std::vector<std::string>{});
  }
}

TEST(Protocolo, UnaCajaDeLaCargaDeLaMesaVaSinLineaForm1) {
  // A phrase line before the first character: the table's load says what it could not use.
  // The start dialog is still open then, so no Form1 line goes before that box.
  Carpeta carpeta("e2e");
  std::ofstream(fs::path(carpeta.ruta) / "Jugadores.dat", std::ios::binary)
      << "suelta\r\n" + Carpeta::Fixture("e2e", "Jugadores.dat");
  Cliente c(carpeta, 1);
  c.Linea();
  for (int i = 1; i <= 3; ++i) c.Tras(Accion("Combo" + std::to_string(i), i), 1);
  auto l = c.Tras(R"({"accion":"CbOK"})", 3);
  Json caja = Json::parse(l[0]);
  EXPECT_EQ(caja["tipo"], "informacion");
  EXPECT_EQ(caja["titulo"], "Mus");
  EXPECT_EQ(l[1], Abrir("Son_BarajaCartas.mp3", 1, 0, 0));
  EXPECT_EQ(l[2], LineaCarga("Pepe", Reparto(kMazo1, 1)));
}

// Seed 2: every seat wants mus in the first hand. The human (mano) throws slots 1 and 4
// (Sota de oros, Seis de bastos), seat 2 keeps its Rey and changes 3, seat 3 changes 4,
// seat 4 keeps its Rey and changes 3.
void HastaDescarte(Cliente& c) {
  const Mano m = Reparto(kMazo2, 1);
  EXPECT_EQ(Empezar(c), LineaCarga("Pepe", m));
  const std::string t1 = "Pepe\r\n" + TextoMano(m) + "\r\n";
  EXPECT_EQ(c.Tras(kEnter, 2), (std::vector<std::string>{Form1(t1, "", "", "caja"), kPreguntaMus}));

  // The player reports the end of the shuffle while the box waits: the deal sound follows;
  // the end of the deal sound starts nothing, nor do the states other than 0 and 6.
  EXPECT_EQ(c.Tras(R"({"sonido":0})", 1)[0], Abrir("Son_ReparteCartas.mp3", 1, 0, 0));
  for (const char* s : {R"({"sonido":0})", R"({"sonido":6})", R"({"sonido":1})", R"({"sonido":2})",
                        R"({"sonido":-7})", R"({"sonido":123456789012})"})
    c.Enviar(s);

  const std::string mus =
      "Pepe: Mus\r\nSeñor Cañizares: Mus\r\nÁgueda la boticaria: Mus\r\nel Tuerto Ramón: Mus\r\n";
  std::string caja = "Sus cartas son: \r\n";
  for (int k = 0; k < 4; ++k) caja += std::to_string(k + 1) + ". " + Carta(m[k]) + "\r\n";
  caja += "\r\nintroduzca los números de las cartas que quiere desechar: ";
  EXPECT_EQ(c.Tras(R"({"respuesta":"si"})", 2),
            (std::vector<std::string>{Form1(t1, mus, "", "caja"),
                                      R"({"tipo":"entrada","texto":)" + Esc(caja) +
                                          R"(,"titulo":"Sustituir cartas","defecto":""})"}));

  // Kept: Sota de bastos, Siete de copas; dealt: deck positions 17 and 18.
  const Mano nueva{38, 17, 34, 11};
  const std::string cartas = TextoMano(nueva);
  EXPECT_EQ(c.Tras(R"({"respuesta":"41"})", 2),
            (std::vector<std::string>{
                Abrir("Son_DaUnaCarta.wav", 2, -320, 0),
                Form1("Pepe\r\n" + cartas + "\r\n",
                      mus + "Pepe cambia 2 cartas.\r\nSus cartas son \r\n" + cartas +
                          "\r\nSeñor Cañizares cambia 3 cartas.\r\nÁgueda la boticaria cambia "
                          "4 cartas.\r\nel Tuerto Ramón cambia 3 cartas.\r\nPulse enter para "
                          "continuar",
                      "", "tecla")}));
  EXPECT_EQ(c.Tras(R"({"sonido":0})", 1)[0], Abrir("Son_DaUnaCarta.wav", 3, -500, 300));
  EXPECT_EQ(c.Tras(R"({"sonido":0})", 1)[0], Abrir("Son_DaUnaCarta.wav", 4, -700, 0));
}

TEST(Protocolo, LosSonidosDeUnDescarteSiguenAlReproductor) {
  Carpeta carpeta("e2e");
  Cliente c(carpeta, 2);
  HastaDescarte(c);
  EXPECT_EQ(c.Tras(R"({"sonido":2})", 0).size(), 0u);  // still playing: nothing
  EXPECT_EQ(c.Tras(R"({"sonido":6})", 1)[0], Abrir("Son_DaUnaCarta.wav", 3, -500, -300));
  EXPECT_EQ(c.Tras(R"({"sonido":0})", 1)[0], Parar(1, -320, 0));
  // The sequence has ended; another stop report only ends it again.
  EXPECT_EQ(c.Tras(R"({"sonido":0})", 1)[0], Parar(1, -320, 0));
  // The next Enter asks for mus again; the waiting lines are not printed again.
  const std::string t1 = "Pepe\r\n" + TextoMano({38, 17, 34, 11}) + "\r\n";
  EXPECT_EQ(c.Tras(kEnter, 2), (std::vector<std::string>{Form1(t1, "", "", "caja"), kPreguntaMus}));
}

TEST(Protocolo, ElRepartoDeUnaManoNuevaSustituyeALosSonidosDelDescarte) {
  Carpeta carpeta("e2e");
  Cliente c(carpeta, 2);
  HastaDescarte(c);
  // Seat 3's sound is playing: Q's deal sound replaces it, with the count set to 1 and the
  // volume and balance as they stand.
  auto l = c.Tras(R"({"tecla":81})", 2);
  EXPECT_EQ(l[0], Abrir("Son_ReparteCartas.mp3", 1, -700, 0));
  EXPECT_EQ(Json::parse(l[1])["espera"], "tecla");
  // The end of the deal sound starts nothing: the next Enter's lines hold no sound.
  c.Enviar(R"({"sonido":0})");
  c.Enviar(kEnter);
  for (const auto& linea : c.HastaEspera())
    EXPECT_NE(Json::parse(linea)["tipo"], "sonido") << linea;
}

}  // namespace
}  // namespace e2e
