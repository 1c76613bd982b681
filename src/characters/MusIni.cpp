#include "characters/MusIni.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <vector>

#include "comun/Numero.h"
#include "comun/Texto.h"

namespace mus {

namespace {

std::optional<std::vector<std::string>> Lineas(const std::string& carpeta) {
  std::string contenido;
  const std::string ruta = RutaEn(carpeta, "mus.ini");
  if (!ExisteArchivo(ruta) || !LeerArchivo(ruta, contenido)) return std::nullopt;
  return PartirLineas(contenido);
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

bool GuardarUltimoJugador(const std::string& carpeta, const std::string& nombre,
                          std::string* error) {
  const std::string ruta = RutaEn(carpeta, "mus.ini");
  auto lineas = Lineas(carpeta);
  if (!lineas) return true;  // no file: nothing to keep the name in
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
  auto falla = [&](const std::string& que) {
    if (error) *error = que + ": " + Motivo(errno);
    return false;
  };
  std::string temporal = RutaEn(carpeta, ".mus.ini.XXXXXX");
  int fd = ::mkstemp(temporal.data());
  if (fd < 0) return falla("no se puede crear un archivo en " + carpeta);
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
  return true;
}

void LeerFormatoPartida(Mesa& mesa, Contexto& ctx) {
  auto f = LeerFormato(ctx.carpetas.ajustes);
  if (f[0]) mesa.PiedrasJuego = static_cast<int16_t>(*f[0]);
  if (f[1]) mesa.JuegosVaca = static_cast<int16_t>(*f[1]);
  if (f[2]) mesa.VacasPartida = static_cast<int16_t>(*f[2]);
}

}  // namespace mus
