#include "partida/Reanudacion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "characters/Jugadores.h"
#include "comun/Archivos.h"
#include "comun/Texto.h"
#include "puertos/Servicios.h"

namespace mus {

namespace {
constexpr size_t kMaxArchivo = 4 << 20;  // a save is some kilobytes; more is not ours
}

PartidasArchivo::PartidasArchivo(std::string carpeta) : carpeta_(std::move(carpeta)) {}

std::string PartidasArchivo::Ruta() const { return RutaEn(carpeta_, Nombre); }

std::optional<std::string> PartidasArchivo::Leer() {
  const std::string ruta = Ruta();
  // Only a regular file, and never more than a save can hold: a link to a device or a fifo
  // must not hang the start.
  const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::string contenido;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    char buf[65536];
    ssize_t n;
    while (contenido.size() <= kMaxArchivo && (n = ::read(fd, buf, sizeof buf)) > 0)
      contenido.append(buf, static_cast<size_t>(n));
  } else {
    contenido = "?";  // there, but not a file: refused and set aside like a bad one
  }
  ::close(fd);
  return contenido;
}

std::optional<std::string> PartidasArchivo::Guardar(const std::string& texto) {
  if (!CrearCarpeta(carpeta_))
    return "no se puede crear la carpeta " + carpeta_ + ": " + MotivoError(errno);
  return EscribirAtomico(Ruta(), texto);
}

void PartidasArchivo::Borrar() { ::unlink(Ruta().c_str()); }

std::optional<std::string> PartidasArchivo::Apartar() { return mus::Apartar(Ruta()); }

std::optional<PartidaGuardada> OfrecerPartida(Partidas& partidas, Servicios& ui, Modulo& modulo,
                                              const std::string& carpeta) {
  const std::optional<std::string> texto = partidas.Leer();
  if (!texto) return std::nullopt;
  auto leida = LeerPartida(*texto);
  std::string motivo;
  if (auto* p = std::get_if<PartidaGuardada>(&leida)) {
    CargarJugadores(modulo, carpeta);
    if (auto e = ComprobarPersonajes(*p, modulo)) {
      motivo = *e;
    } else {
      if (ui.Pregunta(
              "¿Desea continuar la partida que dejó a medias?" + CRLF + CRLF + ResumenPartida(*p),
              "Mus", Icono::Pregunta, true))
        return std::move(*p);
      partidas.Borrar();
      return std::nullopt;
    }
  } else {
    motivo = std::get<std::string>(leida);
  }
  std::string aviso = "La partida que dejó a medias no se puede continuar: " + motivo + ".";
  if (auto nueva = partidas.Apartar())
    aviso += CRLF + "El archivo se ha guardado aparte, como " + *nueva + ".";
  else
    aviso += CRLF + "No se ha podido apartar el archivo.";
  ui.Informacion(aviso);
  return std::nullopt;
}

void GuardaPartida::Guardar(const Mesa& mesa, const Modulo& modulo, const Azar& azar) {
  auto error = partidas_.Guardar(TextoPartida(mesa, modulo, azar));
  if (!error || avisado_) return;
  avisado_ = true;
  ui_.Informacion("No se ha podido guardar la partida para continuarla otro día (" + *error +
                  "). La partida sigue.");
}

}  // namespace mus
