// Where the program finds its files: the build folder, --carpeta, or the installed layout
// with the user's own folders.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Instalacion.h"

namespace mus {
namespace {

namespace fs = std::filesystem;

// A scratch tree: prog/ (the program's folder), datos/ (the shared data, with Jugadores.dat
// and mus.ini) and casa/ (the home folder).
class Arbol {
 public:
  Arbol() {
    std::string plantilla = (fs::temp_directory_path() / "mus-instalacion-XXXXXX").string();
    // mkdtemp replaces the six X in plantilla to form an unused name and creates that folder, so
    // trees built one after another in a loop, or by runs at the same time, do not share files.
    if (::mkdtemp(plantilla.data())) raiz = plantilla;
    for (const char* d : {"prog", "datos", "casa"}) fs::create_directories(raiz / d);
    Escribir("datos/Jugadores.dat", "personajes de partida");
    Escribir("datos/mus.ini", "35\r\n3\r\n3\r\nJugador 1> Nombre\r\n\r\n");
  }
  ~Arbol() {
    // The error_code overload reports a failed removal through ec instead of throwing; an
    // exception leaving a destructor would end the whole run.
    std::error_code ec;
    fs::remove_all(raiz, ec);
  }
  void Escribir(const std::string& ruta, const std::string& texto) {
    // An ofstream does not make folders, so the parents come first. The temporary stream closes at
    // the end of its statement, which puts the text on disk before the next call reads it, and
    // binary mode keeps "\r\n" unchanged.
    fs::create_directories((raiz / ruta).parent_path());
    std::ofstream(raiz / ruta, std::ios::binary) << texto;
  }
  // A missing file reads as "", so a comparison with the expected text fails without throwing.
  std::string Leer(const std::string& ruta) const {
    std::ifstream f(raiz / ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
  }
  std::string R(const std::string& ruta) const { return (raiz / ruta).string(); }
  Entorno Casa() const { return {R("casa"), "", "", ""}; }

  std::optional<Carpetas> Resolver(const Entorno& e, std::optional<std::string> dada = {}) {
    // Emptied before each resolution, so a check on err sees the messages of the last call alone.
    err.str("");
    return ResolverCarpetas(dada, R("prog"), R("datos"), e, err);
  }

  fs::path raiz;
  std::ostringstream err;
};

TEST(Instalacion, ConCarpetaOEnLaCarpetaDeCompilacionTodoEstaEnUnaCarpeta) {
  Arbol a;
  EXPECT_EQ(a.Resolver(a.Casa(), "/otra"), Carpetas("/otra"));
  a.Escribir("prog/Jugadores.dat", "de la compilación");
  EXPECT_EQ(a.Resolver(a.Casa()), Carpetas(a.R("prog")));
  // An empty folder still counts as given and wins over prog/, which holds its Jugadores.dat by
  // now. Only nullopt means that no folder was given.
  EXPECT_EQ(a.Resolver(a.Casa(), ""), Carpetas(""));
  EXPECT_FALSE(fs::exists(a.R("casa/.config"))) << "nothing is made in the home folder";
  EXPECT_EQ(a.err.str(), "");
}

TEST(Instalacion, InstaladoLosAjustesVanALaCarpetaDelUsuarioDesdeLosDePartida) {
  struct Caso {
    std::string xdgConfig, xdgData;  // relative to the tree; "" unset
    std::string ajustes, propios;    // the folders expected, relative to the tree
  };
  const std::vector<Caso> casos = {
      {"", "", "casa/.config/mus", "casa/.local/share/mus"},
      {"cfg", "dat", "cfg/mus", "dat/mus"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ajustes);
    Arbol a;
    Entorno e = a.Casa();
    if (!c.xdgConfig.empty()) e.xdgConfigHome = a.R(c.xdgConfig);
    if (!c.xdgData.empty()) e.xdgDataHome = a.R(c.xdgData);
    // With no characters of the user's own, the first and third folders are both the shared data;
    // the second, for the settings, is the one that follows the environment.
    EXPECT_EQ(a.Resolver(e), Carpetas(a.R("datos"), a.R(c.ajustes), a.R("datos")));
    EXPECT_EQ(a.Leer(c.ajustes + "/mus.ini"), a.Leer("datos/mus.ini"));
    EXPECT_EQ(fs::status(a.R(c.ajustes)).permissions(), fs::perms::owner_all)
        << "a folder the program makes is its owner's only";
    EXPECT_EQ(fs::status(a.R(c.ajustes + "/mus.ini")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write)
        << "so is the file";

    // The second run keeps what the first one saved; the user's own characters win.
    a.Escribir(c.ajustes + "/mus.ini", "40\r\n3\r\n3\r\nAna> Nombre\r\n\r\n");
    a.Escribir(c.propios + "/Jugadores.dat", "personajes del usuario");
    // Only the first folder moves, because the user's data folder now holds a Jugadores.dat; the
    // third stays on the shared data.
    EXPECT_EQ(a.Resolver(e), Carpetas(a.R(c.propios), a.R(c.ajustes), a.R("datos")));
    EXPECT_EQ(a.Leer(c.ajustes + "/mus.ini"), "40\r\n3\r\n3\r\nAna> Nombre\r\n\r\n");
    EXPECT_EQ(a.err.str(), "");
    EXPECT_EQ(a.Leer("datos/mus.ini"), "35\r\n3\r\n3\r\nJugador 1> Nombre\r\n\r\n");
  }
}

// The XDG specification asks for absolute paths, so a relative value is treated as unset and the
// defaults under the home folder apply.
TEST(Instalacion, UnaVariableXdgRelativaNoCuenta) {
  Arbol a;
  Entorno e = a.Casa();
  e.xdgConfigHome = "relativa";
  e.xdgDataHome = "otra/relativa";
  EXPECT_EQ(a.Resolver(e), Carpetas(a.R("datos"), a.R("casa/.config/mus"), a.R("datos")));
}

TEST(Instalacion, SinCarpetaPersonalOSinPoderEscribirLoDice) {
  Arbol a;
  EXPECT_EQ(a.Resolver({"", "", "", ""}), std::nullopt);
  EXPECT_EQ(a.err.str(),
            "mus: no encuentro su carpeta personal (HOME) para guardar mus.ini; use --carpeta "
            "DIR\n");

  // A file where the settings folder should go: the game still runs, on the defaults.
  a.Escribir("casa/.config", "no es una carpeta");
  EXPECT_EQ(a.Resolver(a.Casa()), Carpetas(a.R("datos"), a.R("casa/.config/mus"), a.R("datos")));
  // rfind with position 0 matches only at the start, so 0 means "begins with". The system's own
  // reason follows the colon and is left unchecked, since its wording varies.
  EXPECT_EQ(
      a.err.str().rfind("mus: no se puede crear la carpeta " + a.R("casa/.config/mus") + ": ", 0),
      0u)
      << a.err.str();
  EXPECT_NE(a.err.str().find("; la partida sigue sin guardar su nombre\n"), std::string::npos);
}

TEST(Instalacion, LaPartidaDejadaAMediasVaALaCarpetaDeEstadoOALaDada) {
  struct Caso {
    std::optional<std::string> dada;
    Entorno entorno;
    std::string carpeta;
  } casos[] = {
      {"/otra", {"/casa", "", "", "/estado"}, "/otra"},
      {std::nullopt, {"/casa", "", "", "/estado"}, "/estado/mus"},
      {std::nullopt, {"/casa", "", "", ""}, "/casa/.local/state/mus"},
      {std::nullopt, {"/casa", "", "", "relativa"}, "/casa/.local/state/mus"},
      {std::nullopt, {"", "", "", ""}, ""},
  };
  // A given folder is used as it stands, while the state folder gets "/mus" added. With neither
  // that nor a home folder the result is "", not an error.
  for (const Caso& c : casos)
    EXPECT_EQ(ResolverPartidas(c.dada, c.entorno), c.carpeta) << c.entorno.xdgStateHome;
}

}  // namespace
}  // namespace mus
