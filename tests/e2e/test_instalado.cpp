// The program as a player gets it: installed under a prefix that it must never write to,
// with its settings and the player's own characters in the player's folders; and run from
// the build folder, where a rebuild keeps the settings. From either, the window opens through
// its module.
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <map>
#include <thread>

#include "e2e/Apoyo.h"

namespace e2e {
namespace {

const std::string kLinea4 = "> Nombre del \xfaltimo jugador\r\n";  // Windows-1252

// Runs a program to its end, its output dropped; the exit status.
int Ejecutar(const std::string& programa, const std::vector<std::string>& argumentos) {
  Proceso p(programa, argumentos, "/dev/null", 120000);
  if (!p.Arrancado()) return -1;
  p.CerrarEntrada();
  while (p.Leer()) {
  }
  return p.Esperar();
}

// One run of `programa --protocolo` through the start dialog: returns the dialog's first
// line. With a name, types it, picks the first three characters and presses OK, and waits
// for the table; without one, presses Cancel.
Json Partida(const std::string& programa, const std::vector<std::string>& mas,
             const std::optional<std::string>& nombre) {
  std::vector<std::string> argumentos{"--protocolo", "--semilla", "1"};
  argumentos.insert(argumentos.end(), mas.begin(), mas.end());
  Proceso p(programa, argumentos);
  EXPECT_TRUE(p.Arrancado()) << programa;
  auto linea = p.Leer();
  EXPECT_TRUE(linea.has_value());
  Json dialogo = Json::parse(linea.value_or("{}"), nullptr, false);
  EXPECT_EQ(dialogo.value("tipo", ""), "DlgInicio") << linea.value_or("");
  auto enviar = [&](const std::string& l) {
    EXPECT_TRUE(p.Enviar(l));
    if (l != R"({"accion":"CbOK"})" && l != R"({"accion":"CbCancel"})") p.Leer();  // DlgInicio
  };
  if (nombre) {
    enviar(R"({"accion":"Text2","texto":)" + Esc(*nombre) + "}");
    for (int c = 1; c <= 3; ++c)
      enviar(R"({"accion":"Combo)" + std::to_string(c) + R"(","indice":)" + std::to_string(c) +
             "}");
    enviar(R"({"accion":"CbOK"})");
    while (auto l = p.Leer()) {
      if (l->find(R"("espera":"tecla")") != std::string::npos) break;
    }
  } else {
    enviar(R"({"accion":"CbCancel"})");
    EXPECT_EQ(p.Leer().value_or(""), kFin);
  }
  p.CerrarEntrada();
  EXPECT_EQ(p.Esperar(), 0);
  return dialogo;
}

// The windowed mode of `programa` opens its start window: the module `modulo` is loaded, Qt
// with it, and the program is still waiting a moment later (a module that fails to load ends
// it at once). Offscreen, as every window test runs.
void LaVentanaArranca(const std::string& programa, const std::string& modulo) {
  Carpeta carpeta("e2e"), errores;
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  Proceso p(programa, {"--semilla", "1", "--carpeta", carpeta.ruta}, errores.ruta + "/err");
  ASSERT_TRUE(p.Arrancado());
  const std::string maps = "/proc/" + std::to_string(p.Pid()) + "/maps";
  auto cargado = [&] {
    const std::string m = Carpeta::LeerArchivo(maps);
    return m.find(modulo) != std::string::npos && m.find("libQt6Widgets") != std::string::npos;
  };
  for (int i = 0; i < 400 && !cargado(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(cargado()) << Carpeta::LeerArchivo(errores.ruta + "/err");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(cargado()) << Carpeta::LeerArchivo(errores.ruta + "/err");
  ::kill(p.Pid(), SIGTERM);
  p.Esperar();
}

// Every file under a folder, by path, with its bytes and its permission bits.
std::map<std::string, std::string> Contenido(const fs::path& raiz) {
  std::map<std::string, std::string> r;
  for (const auto& e : fs::recursive_directory_iterator(raiz)) {
    auto perm = std::to_string(static_cast<int>(e.symlink_status().permissions()));
    r[e.path().lexically_relative(raiz).string()] =
        perm + ":" + (e.is_regular_file() ? Carpeta::LeerArchivo(e.path()) : "");
  }
  return r;
}

void SoloLectura(const fs::path& raiz, bool solo) {
  using P = fs::perms;
  auto poner = [&](const fs::path& p) {
    std::error_code ec;
    fs::permissions(p, P::owner_write, solo ? fs::perm_options::remove : fs::perm_options::add, ec);
  };
  poner(raiz);
  for (const auto& e : fs::recursive_directory_iterator(raiz))
    if (!e.is_symlink()) poner(e.path());
}

// The program installed by `cmake --install` into a scratch prefix made read-only, and a
// scratch home folder; removed at the end.
class Instalado : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Ejecutar(MUS_CMAKE, {"--install", MUS_COMPILACION, "--prefix", prefijo.ruta}), 0);
    SoloLectura(prefijo.ruta, true);
    ::setenv("HOME", casa.ruta.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_DATA_HOME");
  }
  void TearDown() override { SoloLectura(prefijo.ruta, false); }

  std::string Programa() const { return prefijo.ruta + "/games/mus"; }
  std::string Ini() const { return Carpeta::LeerArchivo(casa.ruta + "/.config/mus/mus.ini"); }

  Carpeta prefijo, casa;
};

TEST_F(Instalado, LosAjustesYLosPersonajesDelJugadorVanEnSusCarpetasYElPrefijoNoCambia) {
  const auto antes = Contenido(prefijo.ruta);
  const std::string compartidos = prefijo.ruta + "/share/games/mus/";
  ASSERT_EQ(antes.count("share/games/mus/Jugadores.dat"), 1u);
  const std::string defecto = Carpeta::LeerArchivo(compartidos + "mus.ini");

  // First run: mus.ini is made from the shipped one; OK saves the name there.
  Json primera = Partida(Programa(), {}, "Ana");
  EXPECT_EQ(primera["Text2"], "Jugador 1");
  EXPECT_GT(primera["Combo1"]["entradas"].size(), 4u) << "the shipped characters";
  EXPECT_EQ(Ini(), defecto.substr(0, defecto.find("Jugador 1")) + "Ana" + kLinea4 +
                       defecto.substr(defecto.find("\r\n", defecto.find("Jugador 1")) + 2));

  // Second run: the name comes back.
  Json segunda = Partida(Programa(), {}, std::nullopt);
  EXPECT_EQ(segunda["Text2"], "Ana");
  EXPECT_EQ(segunda["Combo1"], primera["Combo1"]);

  // The player's own characters replace the shipped ones.
  fs::create_directories(casa.ruta + "/.local/share/mus");
  fs::copy_file(fs::path(MUS_FIXTURES) / "e2e/Jugadores.dat",
                casa.ruta + "/.local/share/mus/Jugadores.dat");
  Json propia = Partida(Programa(), {}, std::nullopt);
  EXPECT_EQ(propia["Combo1"]["entradas"].dump(), kEntradas);

  EXPECT_EQ(Contenido(prefijo.ruta), antes) << "the installed program wrote under its prefix";
}

TEST_F(Instalado, XdgConfigHomeYCarpetaMandan) {
  Carpeta config, todo("e2e");
  ::setenv("XDG_CONFIG_HOME", config.ruta.c_str(), 1);
  Partida(Programa(), {}, "Berta");
  EXPECT_NE(Carpeta::LeerArchivo(config.ruta + "/mus/mus.ini").find("Berta" + kLinea4),
            std::string::npos);
  EXPECT_FALSE(fs::exists(casa.ruta + "/.config"));

  // --carpeta DIR: everything is read and saved there, and nothing else is made.
  Json dialogo = Partida(Programa(), {"--carpeta", todo.ruta}, "Carmen");
  EXPECT_EQ(dialogo["Combo1"]["entradas"].dump(), kEntradas);
  EXPECT_NE(todo.Leer("mus.ini").find("Carmen" + kLinea4), std::string::npos);
  EXPECT_EQ(todo.Archivos(), (std::vector<std::string>{"Jugadores.dat", "mus.ini"}));
  EXPECT_EQ(Carpeta::LeerArchivo(config.ruta + "/mus/mus.ini").find("Carmen"), std::string::npos);
}

// The build folder: `mus` run from there reads and writes there, and a rebuild copies
// mus.ini from data/ only when it is missing, so the saved name stays.
TEST(Compilacion, UnaCompilacionTrasAceptarConservaElNombre) {
  const fs::path ini = fs::path(MUS_BIN).parent_path() / "mus.ini";
  struct Restaurar {
    fs::path ruta;
    std::string texto = Carpeta::LeerArchivo(ruta);
    ~Restaurar() { std::ofstream(ruta, std::ios::binary) << texto; }
  } restaurar{ini};

  Partida(MUS_BIN, {}, "Dorotea");
  const std::string guardado = Carpeta::LeerArchivo(ini);
  ASSERT_NE(guardado.find("\r\nDorotea" + kLinea4), std::string::npos) << guardado;
  // The characters file still follows data/.
  const fs::path jugadores = fs::path(MUS_BIN).parent_path() / "Jugadores.dat";
  std::ofstream(jugadores, std::ios::binary | std::ios::app) << "\r\n";
  ASSERT_EQ(Ejecutar(MUS_CMAKE, {"--build", MUS_COMPILACION, "--target", "datos"}), 0);
  EXPECT_EQ(Carpeta::LeerArchivo(ini), guardado);
  EXPECT_EQ(Carpeta::LeerArchivo(jugadores),
            Carpeta::LeerArchivo(fs::path(MUS_DATA_DIR) / "Jugadores.dat"));
}

#if MUS_VENTANAS
TEST_F(Instalado, LaVentanaArrancaConElModuloDelPrefijo) {
  LaVentanaArranca(Programa(), prefijo.ruta + "/" MUS_DIR_MODULOS "/mus-ventanas.so");
}

TEST(Compilacion, LaVentanaArrancaConElModuloDeLaCarpetaDelPrograma) {
  LaVentanaArranca(MUS_BIN, (fs::path(MUS_BIN).parent_path() / "mus-ventanas.so").string());
}
#endif

TEST(LineaDeOrdenes, UnaOpcionDesconocidaDaElFalloYLaAyudaEnLosErroresYTerminaCon2) {
  Carpeta errores;
  const std::string archivo = errores.ruta + "/err";
  Proceso p(MUS_BIN, {"--protocolo", "--desconocida"}, archivo);
  EXPECT_FALSE(p.Leer().has_value());
  EXPECT_EQ(p.Esperar(), 2);
  EXPECT_EQ(Carpeta::LeerArchivo(archivo),
            "mus: opción no válida: --desconocida\n"
            "Pruebe «mus --help» para más información.\n");
}

}  // namespace
}  // namespace e2e
