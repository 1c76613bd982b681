#include "partida/Reanudacion.h"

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
  // A link to a device or a fifo, or a huge file, must not hang the start: such a file is
  // refused and set aside like a bad one.
  LecturaAcotada l = LeerAcotado(Ruta(), kMaxArchivo);
  if (l.fallo == LecturaAcotada::Fallo::Sistema) return std::nullopt;
  if (l.fallo != LecturaAcotada::Fallo::Ninguno) return std::string("?");
  return std::move(l.datos);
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

void GuardaPartida::Guardar(const Mesa& mesa, const Reglas& reglas, const Modulo& modulo,
                            const Azar& azar) {
  auto error = partidas_.Guardar(TextoPartida(mesa, reglas, modulo, azar));
  if (!error || avisado_) return;
  avisado_ = true;
  ui_.Informacion("No se ha podido guardar la partida para continuarla otro día (" + *error +
                  "). La partida sigue.");
}

}  // namespace mus
