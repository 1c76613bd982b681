#include "characters/MusIni.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "comun/Numero.h"
#include "comun/Texto.h"

namespace mus {

namespace {

// Far more than any line of the file needs; a line is never held longer than this.
constexpr size_t kMaxLineaIni = 64 * 1024;

// The first five lines of the file (no more are ever used), read in bounded memory.
struct Leido {
  bool existe = false;
  int error = 0;         // errno of a file that exists but could not be read
  bool cortada = false;  // a line was longer than kMaxLineaIni (index in `larga`)
  size_t larga = 0;
  std::vector<std::string> lineas;
};

Leido LeerIni(const std::string& ruta) {
  Leido r;
  if (!ExisteArchivo(ruta)) return r;
  r.existe = true;
  LectorLineas archivo(ruta, kMaxLineaIni);
  std::string linea;
  while (r.lineas.size() < 5 && archivo.Siguiente(linea)) {
    if (archivo.Cortada() && !r.cortada) {
      r.cortada = true;
      r.larga = r.lineas.size();
    }
    r.lineas.push_back(linea);
  }
  r.error = archivo.Error();
  return r;
}

std::optional<std::vector<std::string>> Lineas(const std::string& carpeta) {
  Leido l = LeerIni(RutaEn(carpeta, "mus.ini"));
  if (!l.existe || l.error != 0) return std::nullopt;
  return std::move(l.lineas);
}

// Removes what saves killed half-way left: the temporary files of this program's pattern
// (".mus.ini." and six letters or digits), regular and the user's own, that no running save
// holds locked.
void LimpiarTemporales(const std::string& carpeta) {
  DIR* d = ::opendir(carpeta.c_str());
  if (d == nullptr) return;
  const int dfd = ::dirfd(d);
  static const std::string prefijo = ".mus.ini.";
  while (const dirent* e = ::readdir(d)) {
    const std::string nombre = e->d_name;
    if (nombre.size() != prefijo.size() + 6 || nombre.compare(0, prefijo.size(), prefijo) != 0 ||
        !std::all_of(nombre.begin() + static_cast<long>(prefijo.size()), nombre.end(),
                     [](unsigned char c) { return std::isalnum(c) != 0; }))
      continue;
    const int fd = ::openat(dfd, nombre.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlinkat(dfd, nombre.c_str(), 0);
    ::close(fd);
  }
  ::closedir(d);
}

// The folder's own entry on disk, so that a rename in it survives a power cut.
void SincronizarCarpeta(const std::string& carpeta) {
  const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The reason of a failed write, in the program's language.
std::string Motivo(int e) {
  switch (e) {
    case EACCES:
    case EPERM:
    case EROFS:
      return "no hay permiso de escritura";
    case ENOSPC:
    case EDQUOT:
      return "el disco está lleno";
    default:
      return "error " + std::to_string(e) + " del sistema";
  }
}

}  // namespace

std::array<std::optional<int>, 3> LeerFormato(const std::string& carpeta) {
  std::array<std::optional<int>, 3> r;
  auto lineas = Lineas(carpeta);
  if (!lineas) return r;
  for (size_t i = 0; i < 3 && i < lineas->size(); ++i) {
    double v = std::nearbyint(ValorNumero(DesdeWindows1252((*lineas)[i])));
    if (v >= 1 && v <= 999) r[i] = static_cast<int>(v);
  }
  return r;
}

std::string LeerUltimoJugador(const std::string& carpeta) {
  auto lineas = Lineas(carpeta);
  if (!lineas || lineas->size() < 4) return "";
  std::string linea = DesdeWindows1252((*lineas)[3]);
  size_t marca = linea.find('>');
  if (marca != std::string::npos) linea.resize(marca);
  return Recortar(linea);
}

std::optional<std::string> GuardarUltimoJugador(const std::string& carpeta,
                                                const std::string& nombre) {
  std::string ruta = RutaEn(carpeta, "mus.ini");
  // A link stays a link: the file it points to is the one rewritten, in its own folder.
  std::string destino = carpeta;
  if (struct stat l{}; ::lstat(ruta.c_str(), &l) == 0 && S_ISLNK(l.st_mode)) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(ruta.c_str(), nullptr), &std::free);
    if (!real) return std::nullopt;  // a broken link: no file to keep the name in
    ruta = real.get();
    destino = ruta.substr(0, ruta.find_last_of('/'));
    if (destino.empty()) destino = "/";
  }
  Leido leido = LeerIni(ruta);
  if (!leido.existe) return std::nullopt;  // no file: nothing to keep the name in
  if (leido.error != 0) {
    return "no se puede leer " + ruta + ": " + MotivoLectura(leido.error);
  }
  // A line cut on reading would go back cut: better to keep the file as it is.
  if (leido.cortada && leido.larga != 3) {
    return "la línea " + std::to_string(leido.larga + 1) + " de " + ruta +
           " es demasiado larga: más de " + std::to_string(kMaxLineaIni) + " bytes";
  }
  std::vector<std::string>* lineas = &leido.lineas;
  lineas->resize(std::max<size_t>(lineas->size(), 5));
  std::string contenido;
  for (int i = 0; i < 5; ++i) {
    // A line break in the name would split line 4 and push the free line out.
    contenido +=
        i == 3 ? HaciaWindows1252(Recortar(Reemplazar(Reemplazar(nombre, "\r", ""), "\n", "")) +
                                  "> Nombre del último jugador")
               : (*lineas)[i];
    contenido += "\r\n";
  }
  auto falla = [](const std::string& que) -> std::optional<std::string> {
    return que + ": " + Motivo(errno);
  };
  LimpiarTemporales(destino);
  std::string temporal = RutaEn(destino, ".mus.ini.XXXXXX");
  int fd = ::mkstemp(temporal.data());
  if (fd < 0) return falla("no se puede crear un archivo en " + destino);
  // Held until the file is renamed or removed: another save does not take it for stale.
  ::flock(fd, LOCK_EX);
  struct stat st {};
  if (::stat(ruta.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
  const char* p = contenido.data();
  size_t quedan = contenido.size();
  while (quedan > 0) {
    ssize_t n = ::write(fd, p, quedan);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      ::unlink(temporal.c_str());
      errno = e;
      return falla("no se puede escribir " + ruta);
    }
    p += n;
    quedan -= static_cast<size_t>(n);
  }
  bool escrito = ::fsync(fd) == 0;
  if (::close(fd) != 0) escrito = false;
  if (!escrito) {
    int e = errno;
    ::unlink(temporal.c_str());
    errno = e;
    return falla("no se puede escribir " + ruta);
  }
  if (::rename(temporal.c_str(), ruta.c_str()) != 0) {
    int e = errno;
    ::unlink(temporal.c_str());
    errno = e;
    return falla("no se puede reemplazar " + ruta);
  }
  SincronizarCarpeta(destino);
  return std::nullopt;
}

void LeerFormatoPartida(Mesa& mesa, Contexto& ctx) {
  auto f = LeerFormato(ctx.carpetas.ajustes);
  if (f[0]) mesa.PiedrasJuego = static_cast<int16_t>(*f[0]);
  if (f[1]) mesa.JuegosVaca = static_cast<int16_t>(*f[1]);
  if (f[2]) mesa.VacasPartida = static_cast<int16_t>(*f[2]);
}

}  // namespace mus
