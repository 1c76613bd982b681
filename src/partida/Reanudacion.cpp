#include "partida/Reanudacion.h"

#include <unistd.h>

#include <cerrno>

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

LecturaPartida PartidasArchivo::Leer() {
  // A link to a device or a fifo, or a huge file, must not hang the start: such a file is
  // refused and set aside like a bad one.
  LecturaAcotada l = LeerAcotado(Ruta(), kMaxArchivo);
  switch (l.fallo) {
    case LecturaAcotada::Fallo::Ninguno:
      return {LecturaPartida::Estado::Leida, std::move(l.datos)};
    case LecturaAcotada::Fallo::Sistema:
      // No file, or no folder for it yet.
      if (l.error == ENOENT || l.error == ENOTDIR) return {};
      return {LecturaPartida::Estado::Ilegible, "no se puede leer: " + MotivoLectura(l)};
    default:
      return {LecturaPartida::Estado::Ilegible, MotivoLectura(l)};
  }
}

std::optional<std::string> PartidasArchivo::Guardar(const std::string& texto) {
  if (intocable_) return std::nullopt;
  if (!CrearCarpeta(carpeta_))
    return "no se puede crear la carpeta " + carpeta_ + ": " + MotivoError(errno);
  // The save is the player's alone, whatever was there before.
  return EscribirAtomico(Ruta(), texto, 0600, false);
}

void PartidasArchivo::Borrar() {
  if (!intocable_) ::unlink(Ruta().c_str());
}

std::optional<std::string> PartidasArchivo::Apartar() {
  auto nueva = mus::Apartar(Ruta());
  if (!nueva) intocable_ = true;
  return nueva;
}

std::optional<PartidaGuardada> OfrecerPartida(Partidas& partidas, Servicios& ui, Modulo& modulo,
                                              const std::string& carpeta) {
  const LecturaPartida lectura = partidas.Leer();
  if (lectura.estado == LecturaPartida::Estado::Ninguna) return std::nullopt;
  std::string motivo = lectura.texto;
  if (lectura.estado == LecturaPartida::Estado::Leida) {
    auto leida = LeerPartida(lectura.texto);
    if (auto* p = std::get_if<PartidaGuardada>(&leida)) {
      CargarJugadores(modulo, carpeta);
      if (auto e = ComprobarPersonajes(*p, modulo)) {
        motivo = *e;
      } else {
        // A stray "No" loses nothing: the save stays until the new match saves over it.
        if (ui.Pregunta(
                "¿Desea continuar la partida que dejó a medias?" + CRLF + CRLF + ResumenPartida(*p),
                "Mus", Icono::Pregunta, true))
          return std::move(*p);
        return std::nullopt;
      }
    } else {
      motivo = std::get<std::string>(leida);
    }
  }
  std::string aviso = "La partida que dejó a medias no se puede continuar: " + motivo + ".";
  if (auto nueva = partidas.Apartar())
    aviso += CRLF + "El archivo se ha guardado aparte, como " + *nueva + ".";
  else
    aviso += CRLF + "No se ha podido apartar el archivo; para no perderlo, esta partida no se " +
             "guardará.";
  ui.Informacion(aviso);
  return std::nullopt;
}

void GuardaPartida::Guardar(const Mesa& mesa, const Modulo& modulo, const Azar& azar) {
  std::string texto = TextoPartida(mesa, modulo, azar);
  // A resumed match is already saved as it stands.
  if (!guardado_) {
    LecturaPartida l = partidas_.Leer();
    guardado_ = l.estado == LecturaPartida::Estado::Leida ? std::move(l.texto) : "";
  }
  if (texto == *guardado_) return;
  auto error = partidas_.Guardar(texto);
  guardado_ = error ? "" : std::move(texto);
  if (!error || avisado_) return;
  avisado_ = true;
  ui_.Informacion("No se ha podido guardar la partida para continuarla otro día (" + *error +
                  "). La partida sigue.");
}

void GuardaPartida::Terminada() {
  partidas_.Borrar();
  guardado_ = "";
}

}  // namespace mus
