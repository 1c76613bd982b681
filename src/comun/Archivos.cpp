#include "comun/Archivos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace mus {

namespace {

std::string Carpeta(const std::string& ruta) {
  const size_t barra = ruta.find_last_of('/');
  if (barra == std::string::npos) return ".";
  return barra == 0 ? "/" : ruta.substr(0, barra);
}

std::string Nombre(const std::string& ruta) {
  const size_t barra = ruta.find_last_of('/');
  return barra == std::string::npos ? ruta : ruta.substr(barra + 1);
}

bool EscribirTodo(int fd, const std::string& contenido) {
  const char* p = contenido.data();
  size_t quedan = contenido.size();
  while (quedan > 0) {
    const ssize_t n = ::write(fd, p, quedan);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    quedan -= static_cast<size_t>(n);
  }
  return true;
}

void SincronizarCarpeta(const std::string& carpeta) {
  const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string MotivoError(int e) {
  switch (e) {
    case EACCES:
    case EPERM:
    case EROFS:
      return "no hay permiso de escritura";
    case ENOSPC:
    case EDQUOT:
      return "el disco está lleno";
    case ENOENT:
      return "la carpeta no existe";
    case ENOTDIR:
      return "no es una carpeta";
    default:
      return "error " + std::to_string(e) + " del sistema";
  }
}

std::optional<std::string> EscribirAtomico(const std::string& ruta, const std::string& contenido,
                                           unsigned permisos) {
  const std::string carpeta = Carpeta(ruta);
  std::string temporal = carpeta + "/." + Nombre(ruta) + ".XXXXXX";
  const int fd = ::mkostemp(temporal.data(), O_CLOEXEC);
  if (fd < 0) return "no se puede crear un archivo en " + carpeta + ": " + MotivoError(errno);
  ::fchmod(fd, permisos);
  bool escrito = EscribirTodo(fd, contenido) && ::fsync(fd) == 0;
  int e = errno;
  if (::close(fd) != 0 && escrito) {
    escrito = false;
    e = errno;
  }
  if (!escrito) {
    ::unlink(temporal.c_str());
    return "no se puede escribir " + ruta + ": " + MotivoError(e);
  }
  if (::rename(temporal.c_str(), ruta.c_str()) != 0) {
    e = errno;
    ::unlink(temporal.c_str());
    return "no se puede reemplazar " + ruta + ": " + MotivoError(e);
  }
  SincronizarCarpeta(carpeta);
  return std::nullopt;
}

std::optional<std::string> Apartar(const std::string& ruta) {
  for (int n = 1; n < 1000; ++n) {
    const std::string nueva = ruta + ".rechazada-" + std::to_string(n);
    // link + unlink never replaces a file that is already there, unlike rename.
    if (::link(ruta.c_str(), nueva.c_str()) == 0) {
      ::unlink(ruta.c_str());
      SincronizarCarpeta(Carpeta(ruta));
      return nueva;
    }
    if (errno != EEXIST) break;
  }
  return std::nullopt;
}

bool CrearCarpeta(const std::string& carpeta) {
  if (carpeta.empty()) return false;
  struct stat st {};
  if (::stat(carpeta.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    errno = ENOTDIR;
    return false;
  }
  const std::string padre = Carpeta(carpeta);
  if (padre != carpeta && !CrearCarpeta(padre)) return false;
  return ::mkdir(carpeta.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace mus
