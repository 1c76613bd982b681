// How the built program starts: the modes without windows load neither Qt nor SDL (the voices
// of `mus --texto` load SDL and espeak-ng when switched on, and still no Qt), and the windowed
// mode without a screen says so in one line and ends with status 1.
#include <stdlib.h>

#include "e2e/Apoyo.h"

namespace e2e {
namespace {

// Sets (or, with nullptr, removes) an environment variable until the end of the scope; the
// programs started meanwhile inherit it.
class Variable {
 public:
  Variable(const char* nombre, const char* valor) : nombre_(nombre) {
    if (const char* antes = ::getenv(nombre)) antes_ = antes;
    Poner(valor);
  }
  ~Variable() { Poner(antes_ ? antes_->c_str() : nullptr); }
  Variable(const Variable&) = delete;
  Variable& operator=(const Variable&) = delete;

 private:
  void Poner(const char* valor) {
    if (valor)
      ::setenv(nombre_, valor, 1);
    else
      ::unsetenv(nombre_);
  }
  const char* nombre_;
  std::optional<std::string> antes_;
};

// The shared objects of a running process whose path holds one of these names.
std::vector<std::string> Cargadas(pid_t pid, const std::vector<std::string>& nombres) {
  std::vector<std::string> r;
  std::istringstream maps(Carpeta::LeerArchivo("/proc/" + std::to_string(pid) + "/maps"));
  for (std::string linea; std::getline(maps, linea);)
    for (const auto& n : nombres)
      if (linea.find(n) != std::string::npos && std::find(r.begin(), r.end(), n) == r.end())
        r.push_back(n);
  std::sort(r.begin(), r.end());
  return r;
}

const std::vector<std::string> kToolkits{"libQt6", "libSDL2", "libespeak-ng"};

TEST(Arranque, VersionNoCargaNiQtNiSdl) {
  Carpeta errores;
  Variable depurar("LD_DEBUG", "libs");
  Proceso p(MUS_BIN, {"--version"}, errores.ruta + "/err");
  EXPECT_EQ(p.Leer().value_or(""), std::string("mus ") + MUS_VERSION);
  p.CerrarEntrada();
  while (p.Leer()) {
  }
  EXPECT_EQ(p.Esperar(), 0);
  const std::string cargador = Carpeta::LeerArchivo(errores.ruta + "/err");
  ASSERT_NE(cargador.find("calling init: /"), std::string::npos) << "LD_DEBUG had no effect";
  for (const auto& n : kToolkits) EXPECT_EQ(cargador.find(n), std::string::npos) << n;
}

TEST(Arranque, ElProtocoloYLaTerminalNoCarganNiQtNiSdl) {
  Carpeta carpeta("e2e");
  for (const std::string modo : {"--protocolo", "--texto"}) {
    SCOPED_TRACE(modo);
    Proceso p(MUS_BIN, {modo, "--semilla", "1", "--carpeta", carpeta.ruta});
    // Waiting for its first answer: the start dialog's line, or its first question.
    ASSERT_TRUE((modo == "--protocolo" ? p.Leer() : p.LeerHastaEspera()).has_value());
    EXPECT_EQ(Cargadas(p.Pid(), kToolkits), std::vector<std::string>{});
    p.CerrarEntrada();
    EXPECT_EQ(p.Esperar(), 0);
  }
}

#if MUS_VENTANAS
// "v" loads the voices' module: SDL and espeak-ng, and still no Qt.
TEST(Arranque, LasVocesDeLaTerminalCarganSoloLoQueNecesitan) {
  Carpeta carpeta("e2e");
  Variable audio("SDL_AUDIODRIVER", "dummy");
  Proceso p(MUS_BIN, {"--texto", "--semilla", "1", "--carpeta", carpeta.ruta});
  // The start questions with their defaults, then the voices at the table's first prompt.
  for (const char* r : {"1", "2", "3", "", "", "", "", "", "v"}) ASSERT_TRUE(p.Enviar(r));
  std::string salida;
  while (salida.find("Voces encendidas.\n") == std::string::npos) {
    auto t = p.LeerHastaEspera();
    ASSERT_TRUE(t.has_value()) << salida;
    salida += *t;
  }
  EXPECT_EQ(Cargadas(p.Pid(), kToolkits), (std::vector<std::string>{"libSDL2", "libespeak-ng"}));
  EXPECT_EQ(Cargadas(p.Pid(), {"mus-voces.so"}), std::vector<std::string>{"mus-voces.so"});
  p.CerrarEntrada();
  while (p.LeerHastaEspera()) {
  }
  EXPECT_EQ(p.Esperar(), 0);
}

// With no screen to open a window on, one line in Spanish and status 1; QT_QPA_PLATFORM unset,
// as on a player's machine.
TEST(Arranque, SinPantallaLoDiceEnUnaLineaYTerminaCon1) {
  Carpeta carpeta("e2e"), errores, ejecucion;
  Variable plataforma("QT_QPA_PLATFORM", nullptr);
  Variable runtime("XDG_RUNTIME_DIR", ejecucion.ruta.c_str());
  struct Caso {
    const char* display;
    const char* wayland;
  };
  // Nothing, an X display nobody serves (its socket, then TCP) and a Wayland socket that is
  // not there.
  for (const Caso& c : {Caso{nullptr, nullptr}, Caso{":31999", nullptr},
                        Caso{"127.0.0.1:31999", nullptr}, Caso{nullptr, "wayland-31999"}}) {
    SCOPED_TRACE(std::string(c.display ? c.display : "-") + " " + (c.wayland ? c.wayland : "-"));
    Variable display("DISPLAY", c.display), wayland("WAYLAND_DISPLAY", c.wayland);
    Proceso p(MUS_BIN, {"--semilla", "1", "--carpeta", carpeta.ruta}, errores.ruta + "/err");
    EXPECT_FALSE(p.Leer().has_value());
    EXPECT_EQ(p.Esperar(), 1);
    EXPECT_EQ(Carpeta::LeerArchivo(errores.ruta + "/err"),
              "mus: no hay pantalla gráfica (DISPLAY/WAYLAND_DISPLAY); para jugar en el "
              "terminal: mus --texto\n");
  }
}
#endif

}  // namespace
}  // namespace e2e
