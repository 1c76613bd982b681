// Whole matches over the protocol, played by the simple policy of Jugar from the first Enter
// to the end-of-match questions. The fixture's match is one cow of one game of 12 stones, so
// the first game won ends it.
#include <regex>

#include "e2e/Apoyo.h"

namespace e2e {
namespace {

// Seeds whose match the human's pair wins (6) and loses (1) under that policy.
constexpr uint32_t kGana = 6, kPierde = 1;

struct Final {
  Jugada jugada;
  int pareja = -1;  // the pair that won the match
};

// From the table's first line to "¿Desea jugar otra partida?".
Final HastaOtraPartida(Cliente& c, const std::string& primera) {
  Final f;
  f.jugada = Jugar(
      c, [](const Json& j) { return EsPregunta(j, "¿Desea jugar otra partida?"); }, primera);
  EXPECT_TRUE(f.jugada.parada && EsPregunta(*f.jugada.parada, "¿Desea jugar otra partida?"))
      << "la partida no llega a su final";
  std::smatch m;
  for (const auto& l : f.jugada.lineas) {
    static const std::regex vaca(
        R"(^\{"tipo":"informacion","texto":"La pareja ([01]) gana esta vaca\.")");
    if (std::regex_search(l, m, vaca)) f.pareja = std::stoi(m[1]);
  }
  return f;
}

// The seat of the latest mano named in the panel ("<name> es mano").
int UltimoMano(const std::vector<std::string>& lineas) {
  int mano = 0;
  for (const auto& l : lineas) {
    Json j = Json::parse(l);
    if (j["tipo"] != "Form1") continue;
    const std::string t2 = j["Text2"];
    for (int seat = 1; seat <= 4; ++seat)
      if (t2.find(kNombres[seat] + " es mano\r\n") != std::string::npos) mano = seat;
  }
  return mano;
}

TEST(Partida, ElFinalDeLaPartidaMuestraSusCajasYNoAcaba) {
  struct Caso {
    uint32_t semilla;
    int pareja;
    std::string resultado;
  };
  const Caso casos[] = {
      {kGana, 1,
       "Ha ganado la partida.\r\nSus contrarios le ofrecen la mano mientras comentan:\r\n"
       "Señor Cañizares: Recurriré la sentencia.\r\nel Tuerto Ramón: Otro día será."},
      {kPierde, 0,
       "Ha perdido la partida.\r\nSus contrarios le ofrecen la mano mientras comentan:\r\n"
       "Señor Cañizares: Consta en acta: hemos ganado.\r\nel Tuerto Ramón: Ya decía yo."},
  };
  for (const auto& caso : casos) {
    Carpeta carpeta("e2e");
    Cliente c(carpeta, caso.semilla);
    Final f = HastaOtraPartida(c, Empezar(c));
    ASSERT_EQ(f.pareja, caso.pareja) << caso.semilla;
    const auto& l = f.jugada.lineas;
    // Nothing moves on the table while the closing boxes are shown: the same Form1 line
    // goes before each; the applause starts only for the human's pair, before its result.
    const size_t n = l.size();
    ASSERT_GE(n, 8u);
    const std::string mesa = l[n - 2];
    EXPECT_EQ(Json::parse(mesa)["espera"], "caja");
    std::vector<std::string> cola(l.end() - (caso.pareja == 1 ? 7 : 6), l.end());
    std::vector<std::string> esperada{
        mesa, Informacion("La pareja " + std::to_string(caso.pareja) + " gana esta vaca.")};
    if (caso.pareja == 1) esperada.push_back(Abrir("Son_aplauso.wav", 1, 0, 0));
    esperada.insert(esperada.end(), {mesa, Informacion(caso.resultado), mesa, kOtraPartida});
    EXPECT_EQ(cola, esperada) << caso.semilla;
    EXPECT_EQ(std::count_if(l.begin(), l.end(),
                            [](const std::string& x) {
                              return x.find("Son_aplauso.wav") != std::string::npos;
                            }),
              caso.pareja == 1 ? 1 : 0);

    // "No": the program ends; no line shows "Hasta pronto".
    EXPECT_EQ(c.Tras(R"({"respuesta":"no"})", 1)[0], kFin);
    EXPECT_TRUE(c.SinMasSalida());
    EXPECT_EQ(c.Esperar(), 0);
  }
}

TEST(Partida, CambiarDeJugadoresVuelveAlDialogoDeInicioComoNuevo) {
  Carpeta carpeta("e2e");
  Cliente c(carpeta, kGana);
  c.Linea();
  // A name typed and the indirect style: the new dialog keeps only the name, from mus.ini.
  c.Tras(R"({"accion":"Text2","texto":"Pepa"})", 1);
  c.Tras(R"({"accion":"Option1","indice":1})", 1);
  c.Tras(R"({"accion":"Combo1","indice":1})", 1);
  c.Tras(R"({"accion":"Combo2","indice":2})", 1);
  c.Tras(R"({"accion":"Combo3","indice":3})", 1);
  auto carga = c.Tras(R"({"accion":"CbOK"})", 2);
  HastaOtraPartida(c, carga[1]);

  auto l = c.Tras(R"({"respuesta":"si"})", 2);
  EXPECT_EQ(Json::parse(l[0])["espera"], "caja");
  EXPECT_EQ(l[1], kCambiar);
  // The table closes at once: no Form1 or sonido line, the new dialog's line is next.
  Dlg nuevo;
  nuevo.Text2 = "Pepa";
  EXPECT_EQ(c.Tras(R"({"respuesta":"si"})", 1)[0], DlgInicio(nuevo));

  // Its OK builds a fresh table, seeded again: the same first deal and texts as before.
  c.Tras(R"({"accion":"Combo1","indice":1})", 1);
  c.Tras(R"({"accion":"Combo2","indice":2})", 1);
  c.Tras(R"({"accion":"Combo3","indice":3})", 1);
  EXPECT_EQ(c.Tras(R"({"accion":"CbOK"})", 2), carga);
}

TEST(Partida, CambiarDeJugadoresSinJugadoresDatAvisaYTermina) {
  Carpeta carpeta("e2e");
  Cliente c(carpeta, kPierde);
  HastaOtraPartida(c, Empezar(c));
  EXPECT_EQ(c.Tras(R"({"respuesta":"si"})", 2)[1], kCambiar);
  fs::remove(fs::path(carpeta.ruta) / "Jugadores.dat");
  EXPECT_EQ(c.Tras(R"({"respuesta":"si"})", 2),
            (std::vector<std::string>{
                Informacion("No se encuentra el archivo con los datos de los personajes. El "
                            "programa va a terminar su ejecución."),
                kFin}));
  EXPECT_TRUE(c.SinMasSalida());
  EXPECT_EQ(c.Esperar(), 0);
}

TEST(Partida, LosMismosJugadoresEmpiezanOtraPartidaConElTanteoACero) {
  Carpeta carpeta("e2e");
  Cliente c(carpeta, kGana);
  Final primera = HastaOtraPartida(c, Empezar(c));
  EXPECT_EQ(c.Tras(R"({"respuesta":"si"})", 2)[1], kCambiar);

  // "No": a new hand at once, the mano one seat on from the last hand's.
  auto l = c.Tras(R"({"respuesta":"no"})", 2);
  EXPECT_EQ(l[0], Abrir("Son_ReparteCartas.mp3", 1, 0, 0));
  const int mano = UltimoMano(primera.jugada.lineas) % 4 + 1;
  Json mesa = Json::parse(l[1]);
  EXPECT_EQ(mesa["espera"], "tecla");
  const std::string t1 = mesa["Text1"];
  ASSERT_EQ(t1.rfind("Pepe\r\n", 0), 0u) << t1;
  const std::string cartas = t1.substr(6, t1.size() - 8);
  EXPECT_EQ(mesa["Text2"], "Sus cartas son\r\n" + cartas + "\r\n" + kNombres[mano] +
                               " es mano\r\npulse Enter para empezar");

  // The second match starts from nothing: every score line it writes has no game and no
  // cow yet, and it too is played to its end.
  Final segunda = HastaOtraPartida(c, l[1]);
  for (const auto& linea : segunda.jugada.lineas) {
    Json j = Json::parse(linea);
    if (j["tipo"] != "Form1" || j["Text3"] == "") continue;
    const std::string t3 = j["Text3"];
    EXPECT_TRUE(std::regex_match(
        t3, std::regex(R"(Piedras: \d+ / \d+;    juegos: 0 / 0;    Vacas: 0 / 0)")))
        << t3;
  }
  EXPECT_EQ(c.Tras(R"({"respuesta":"no"})", 1)[0], kFin);
  EXPECT_EQ(c.Esperar(), 0);
}

TEST(Partida, LaMismaSemillaYLasMismasEntradasDanLasMismasLineas) {
  auto transcripcion = [](uint32_t semilla) {
    Carpeta carpeta("e2e");
    Cliente c(carpeta, semilla);
    std::vector<std::string> r{c.Linea()};
    for (const char* a : {R"({"accion":"Combo1","indice":0})", R"({"accion":"Combo2","indice":0})",
                          R"({"accion":"Combo3","indice":0})"})
      r.push_back(c.Tras(a, 1)[0]);
    auto carga = c.Tras(R"({"accion":"CbOK"})", 2);
    r.insert(r.end(), carga.begin(), carga.end());
    auto f = HastaOtraPartida(c, carga[1]);
    r.insert(r.end(), f.jugada.lineas.begin(), f.jugada.lineas.end());
    r.push_back(c.Tras(R"({"respuesta":"no"})", 1)[0]);
    return r;
  };
  const auto a = transcripcion(kGana);
  EXPECT_EQ(transcripcion(kGana), a);
  EXPECT_NE(transcripcion(kGana + 1), a);
}

}  // namespace
}  // namespace e2e
