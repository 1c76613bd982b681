#include "app/Instalacion.h"

#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <ostream>
#include <system_error>
#include <vector>

#include "comun/Texto.h"

namespace mus {

namespace fs = std::filesystem;

namespace {

// A base folder of the XDG rules: the variable when it holds an absolute path, else the
// default under the home folder; empty when there is neither.
std::string Base(const std::string& variable, const std::string& home, const char* defecto) {
  if (!variable.empty() && variable[0] == '/') return variable;
  if (home.empty()) return "";
  return RutaEn(home, defecto);
}

bool EsArchivo(const std::string& ruta) {
  std::error_code ec;
  return fs::is_regular_file(ruta, ec);
}

// Makes a folder and the missing folders above it, each one readable by its owner only, as
// the XDG rules ask of the folders a program creates.
void CrearCarpetas(const fs::path& carpeta, std::error_code& ec) {
  if (fs::is_directory(carpeta, ec)) return;
  ec.clear();
  const fs::path arriba = carpeta.parent_path();
  if (!arriba.empty() && arriba != carpeta) {
    CrearCarpetas(arriba, ec);
    if (ec) return;
  }
  if (::mkdir(carpeta.c_str(), 0700) != 0 && errno != EEXIST)
    ec = std::error_code(errno, std::generic_category());
}

// Copies the shipped mus.ini into the user's folder through a temporary file renamed at the
// end, so that an interrupted first run never leaves half a file.
bool CopiarAjustes(const std::string& origen, const std::string& carpeta, std::string& error) {
  std::error_code ec;
  CrearCarpetas(carpeta, ec);
  if (ec) {
    error = "no se puede crear la carpeta " + carpeta + ": " + ec.message();
    return false;
  }
  const std::string destino = RutaEn(carpeta, "mus.ini");
  const std::string temporal = RutaEn(carpeta, ".mus.ini.nuevo");
  fs::copy_file(origen, temporal, fs::copy_options::overwrite_existing, ec);
  // The player's own file, whatever the shipped one's permissions or the umask.
  if (!ec) fs::permissions(temporal, fs::perms::owner_read | fs::perms::owner_write, ec);
  if (!ec) fs::rename(temporal, destino, ec);
  if (ec) {
    error = "no se puede crear " + destino + ": " + ec.message();
    std::error_code ignorado;
    fs::remove(temporal, ignorado);
    return false;
  }
  return true;
}

}  // namespace

Entorno LeerEntorno() {
  Entorno e;
  auto variable = [](const char* nombre) {
    const char* v = ::getenv(nombre);
    return std::string(v ? v : "");
  };
  e.home = variable("HOME");
  if (e.home.empty()) {
    long tam = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> bufer(tam > 0 ? static_cast<size_t>(tam) : 16384);
    struct passwd pw;
    struct passwd* r = nullptr;
    if (::getpwuid_r(::getuid(), &pw, bufer.data(), bufer.size(), &r) == 0 && r && r->pw_dir)
      e.home = r->pw_dir;
  }
  e.xdgConfigHome = variable("XDG_CONFIG_HOME");
  e.xdgDataHome = variable("XDG_DATA_HOME");
  e.xdgStateHome = variable("XDG_STATE_HOME");
  return e;
}

std::optional<Carpetas> ResolverCarpetas(const std::optional<std::string>& dada,
                                         const std::string& programa, const std::string& datos,
                                         const Entorno& entorno, std::ostream& err) {
  if (dada) return Carpetas(*dada);
  if (EsArchivo(RutaEn(programa, "Jugadores.dat"))) return Carpetas(programa);

  const std::string config = Base(entorno.xdgConfigHome, entorno.home, ".config");
  const std::string compartidos = Base(entorno.xdgDataHome, entorno.home, ".local/share");
  if (config.empty() || compartidos.empty()) {
    err << "mus: no encuentro su carpeta personal (HOME) para guardar mus.ini; "
           "use --carpeta DIR\n";
    return std::nullopt;
  }
  const std::string ajustes = RutaEn(config, "mus");
  const std::string propios = RutaEn(compartidos, "mus");
  const std::string personajes = EsArchivo(RutaEn(propios, "Jugadores.dat")) ? propios : datos;

  std::error_code ec;
  const std::string defecto = RutaEn(datos, "mus.ini");
  if (!fs::exists(RutaEn(ajustes, "mus.ini"), ec) && EsArchivo(defecto)) {
    std::string error;
    if (!CopiarAjustes(defecto, ajustes, error))
      err << "mus: " << error << "; la partida sigue sin guardar su nombre\n";
  }
  return Carpetas(personajes, ajustes, datos);
}

std::string ResolverPartidas(const std::optional<std::string>& dada, const Entorno& entorno) {
  if (dada) return *dada;
  const std::string estado = Base(entorno.xdgStateHome, entorno.home, ".local/state");
  return estado.empty() ? "" : RutaEn(estado, "mus");
}

std::string ResolverDatos(const std::optional<std::string>& dada, const Entorno& entorno) {
  if (dada) return *dada;
  const std::string datos = Base(entorno.xdgDataHome, entorno.home, ".local/share");
  return datos.empty() ? "" : RutaEn(datos, "mus");
}

}  // namespace mus
