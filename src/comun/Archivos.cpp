/*
 * Reads, replaces, sets aside and creates files through POSIX and Linux calls, and puts their
 * failures into Spanish. A write cleans up after earlier ones, fills a locked temporary file in
 * the destination's folder, and renames it into place. A read opens the file first and judges it
 * by its descriptor, keeping the outcome in a LecturaAcotada that MotivoLectura later explains.
 * Since errno carries the reason of a failure, it has to be copied before another call can change
 * it.
 */
#include "comun/Archivos.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>

namespace mus {

namespace {

// "mus.ini" gives ".", "/mus.ini" gives "/" and "/a/mus.ini" gives "/a", so the result can be
// opened as a folder in each case.
std::string Carpeta(const std::string& ruta) {
  const size_t barra = ruta.find_last_of('/');
  if (barra == std::string::npos) return ".";
  return barra == 0 ? "/" : ruta.substr(0, barra);
}

std::string Nombre(const std::string& ruta) {
  const size_t barra = ruta.find_last_of('/');
  return barra == std::string::npos ? ruta : ruta.substr(barra + 1);
}

// One write may take fewer bytes than asked, so it goes on from where the last one stopped. On
// failure errno is left for the caller to read.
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

// The folder's own entry on disk, so that a rename in it survives a power cut.
void SincronizarCarpeta(const std::string& carpeta) {
  const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Removes what writes killed half-way left: the temporary files of this file's pattern
// ("." + name + "." and six letters or digits), regular and the user's own, that no running
// write holds locked.
void LimpiarTemporales(const std::string& carpeta, const std::string& nombre) {
  DIR* d = ::opendir(carpeta.c_str());
  // Cleaning is a courtesy: a folder that cannot be listed is left alone and the write goes on.
  if (d == nullptr) return;
  const int dfd = ::dirfd(d);
  const std::string prefijo = "." + nombre + ".";
  while (const dirent* e = ::readdir(d)) {
    const std::string n = e->d_name;
    // For "mus.ini" this lets through ".mus.ini.a1B2c3" but not ".mus.ini.bak", whose ending has
    // three characters instead of six.
    if (n.size() != prefijo.size() + 6 || n.compare(0, prefijo.size(), prefijo) != 0 ||
        !std::all_of(n.begin() + static_cast<long>(prefijo.size()), n.end(),
                     [](unsigned char c) { return std::isalnum(c) != 0; }))
      continue;
    // O_NOFOLLOW refuses a symbolic link with a matching name, and O_NONBLOCK keeps a FIFO from
    // stopping the write here.
    const int fd = ::openat(dfd, n.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    // The kernel drops a lock when the process holding it dies, so a leftover can be locked at
    // once. LOCK_NB makes the attempt fail instead of waiting while another write holds the file.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlinkat(dfd, n.c_str(), 0);
    ::close(fd);
  }
  ::closedir(d);
}

}  // namespace

std::string MotivoError(int e) {
  switch (e) {
    case EACCES:
    case EPERM:
      return "permiso denegado";
    case EROFS:
      return "el disco es de solo lectura";
    case ENOSPC:
    case EDQUOT:
      return "el disco está lleno";
    case ENOENT:
      return "no existe";
    case ENOTDIR:
      return "no es una carpeta";
    case EISDIR:
      return "es una carpeta";
    case EINVAL:
      return "no es un archivo normal";
    case EIO:
      return "error de entrada/salida";
    case ELOOP:
      return "hay demasiados enlaces simbólicos";
    case ENAMETOOLONG:
      return "el nombre es demasiado largo";
    case EMFILE:
    case ENFILE:
      return "hay demasiados archivos abiertos";
    case EBUSY:
    case ETXTBSY:
      return "está en uso";
    default:
      return "error " + std::to_string(e) + " del sistema";
  }
}

std::string MotivoLectura(const LecturaAcotada& l) {
  switch (l.fallo) {
    case LecturaAcotada::Fallo::Ninguno:
      return "";
    case LecturaAcotada::Fallo::Sistema:
      return MotivoError(l.error);
    case LecturaAcotada::Fallo::Grande:
      // A bound of 67108864 bytes is told as "64 MB"; one that is no whole number of megabytes,
      // such as 1000, is told in bytes.
      if (l.maximo % (1024 * 1024) == 0)
        return "ocupa más de " + std::to_string(l.maximo / (1024 * 1024)) + " MB";
      return "ocupa más de " + std::to_string(l.maximo) + " bytes";
    case LecturaAcotada::Fallo::NoRegular:
      break;
  }
  if (S_ISDIR(l.modo)) return "es una carpeta";
  if (S_ISFIFO(l.modo)) return "es una tubería (FIFO)";
  if (S_ISCHR(l.modo) || S_ISBLK(l.modo)) return "es un dispositivo";
  if (S_ISSOCK(l.modo)) return "es un socket";
  return "no es un archivo normal";
}

LecturaAcotada LeerAcotado(const std::string& ruta, size_t maximo) {
  LecturaAcotada r;
  r.maximo = maximo;
  // O_NONBLOCK: opening a FIFO with no writer would wait for one.
  const int fd = ::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    r.fallo = LecturaAcotada::Fallo::Sistema;
    // Saved at once, as later calls may overwrite errno.
    r.error = errno;
    return r;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    r.fallo = LecturaAcotada::Fallo::Sistema;
    r.error = errno;
  } else if (r.modo = st.st_mode; !S_ISREG(st.st_mode)) {
    r.fallo = LecturaAcotada::Fallo::NoRegular;
  } else if (static_cast<unsigned long long>(st.st_size) > maximo) {
    // Decided before the buffer is sized, so a huge file costs no memory.
    r.fallo = LecturaAcotada::Fallo::Grande;
  } else {
    r.datos.resize(static_cast<size_t>(st.st_size));
    size_t leidos = 0;
    // Reads no more than the size seen by fstat: what is appended meanwhile is left out. If the
    // file shrinks, read returns 0 and the buffer is trimmed below to the bytes that came.
    while (leidos < r.datos.size()) {
      const ssize_t n = ::read(fd, r.datos.data() + leidos, r.datos.size() - leidos);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        r.fallo = LecturaAcotada::Fallo::Sistema;
        r.error = errno;
        break;
      }
      if (n == 0) break;
      leidos += static_cast<size_t>(n);
    }
    r.datos.resize(leidos);
  }
  ::close(fd);
  return r;
}

std::optional<std::string> EscribirAtomico(const std::string& ruta, const std::string& contenido,
                                           unsigned permisos, bool conservar) {
  const std::string carpeta = Carpeta(ruta);
  LimpiarTemporales(carpeta, Nombre(ruta));
  // The temporary file sits in the destination's own folder because rename cannot cross file
  // systems. mkostemp writes the real letters over the six X's, so `temporal` then holds the name
  // to rename or remove.
  std::string temporal = carpeta + "/." + Nombre(ruta) + ".XXXXXX";
  const int fd = ::mkostemp(temporal.data(), O_CLOEXEC);
  if (fd < 0) return "no se puede crear un archivo en " + carpeta + ": " + MotivoError(errno);
  // Held until the file is renamed or removed: another write does not take it for stale.
  ::flock(fd, LOCK_EX);
  // Filled only when `conservar` is set and the old file exists; for a new file stat fails and
  // `permisos` applies.
  struct stat st {};
  ::fchmod(fd, conservar && ::stat(ruta.c_str(), &st) == 0 ? st.st_mode & 07777 : permisos);
  // The contents are synced before the rename; otherwise a power cut could leave the final name on
  // a file whose data never reached the disk.
  bool escrito = EscribirTodo(fd, contenido) && ::fsync(fd) == 0;
  int e = errno;
  // close can report a write error that came late, so it counts as a failure too, but it does not
  // hide the reason of an earlier one.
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
  // Takes the first free number: with "x.rechazada-1" already there, "x" becomes "x.rechazada-2".
  // After 999 taken names it gives up.
  for (int n = 1; n < 1000; ++n) {
    const std::string nueva = ruta + ".rechazada-" + std::to_string(n);
    // Never over a name that is already there, unlike a plain rename.
    if (::renameat2(AT_FDCWD, ruta.c_str(), AT_FDCWD, nueva.c_str(), RENAME_NOREPLACE) == 0) {
      SincronizarCarpeta(Carpeta(ruta));
      return nueva;
    }
    if (errno == EEXIST) continue;
    // Only these two errors lead to the fallback. For others, such as a missing file or denied
    // permission, another number would not help.
    if (errno != EINVAL && errno != ENOSYS) break;
    // A file system that cannot rename so: link and unlink do the same for a file.
    if (::link(ruta.c_str(), nueva.c_str()) == 0) {
      ::unlink(ruta.c_str());
      SincronizarCarpeta(Carpeta(ruta));
      return nueva;
    }
    // link does not replace an existing name either; it fails with EEXIST, and the next number is
    // tried.
    if (errno != EEXIST) break;
  }
  return std::nullopt;
}

bool CrearCarpeta(const std::string& carpeta) {
  if (carpeta.empty()) return false;
  struct stat st {};
  if (::stat(carpeta.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    // stat succeeded and left no error, so errno is set by hand for a caller that wants the
    // reason.
    errno = ENOTDIR;
    return false;
  }
  const std::string padre = Carpeta(carpeta);
  // Parents are made first, by recursion. The comparison ends it at "/" and ".", which are their
  // own parents.
  if (padre != carpeta && !CrearCarpeta(padre)) return false;
  // EEXIST counts as done: another process may have made the folder since the stat, or the path
  // ends in a slash, where "a/b/" has "a/b" as its parent and the recursion has just made it.
  return ::mkdir(carpeta.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace mus
