#include "partida/Reanudacion.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "characters/Jugadores.h"
#include "comun/Archivos.h"
#include "comun/Texto.h"
#include "puertos/Servicios.h"

namespace mus {

namespace {

constexpr size_t kMaxArchivo = 4 << 20;  // a save is some kilobytes; more is not ours
const char* const kPerdida = "la partida se ha abierto en otro programa";

// Another file has been put where `fd`'s file was (a missing one is not another).
bool Desplazado(int fd, const std::string& ruta) {
  struct stat a {};
  struct stat b {};
  return ::fstat(fd, &a) == 0 && ::stat(ruta.c_str(), &b) == 0 &&
         (a.st_dev != b.st_dev || a.st_ino != b.st_ino);
}

// The folder's lock, held while it lives: a write, or the taking over of the save.
class CerrojoCarpeta {
 public:
  explicit CerrojoCarpeta(const std::string& carpeta)
      : fd_(::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~CerrojoCarpeta() {
    if (fd_ >= 0) ::close(fd_);  // closing lets it go
  }
  CerrojoCarpeta(const CerrojoCarpeta&) = delete;
  CerrojoCarpeta& operator=(const CerrojoCarpeta&) = delete;

 private:
  int fd_;
};

}  // namespace

PartidasArchivo::PartidasArchivo(std::string carpeta) : carpeta_(std::move(carpeta)) {}

PartidasArchivo::~PartidasArchivo() {
  if (cerrojo_ >= 0) ::close(cerrojo_);
}

bool PartidasArchivo::Reservar() {
  if (cerrojo_ >= 0) return true;
  // Without a folder or a lock file there is nothing to tell programs apart by: the save
  // works as it can, and says so when it cannot.
  if (!CrearCarpeta(carpeta_)) return true;
  const std::string ruta = RutaEn(carpeta_, NombreCerrojo);
  for (int intento = 0; intento < 3; ++intento) {
    const int fd = ::open(ruta.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int e = errno;
      ::close(fd);
      return e != EWOULDBLOCK;
    }
    // A program taking the save over may have put its own file there meanwhile.
    if (!Desplazado(fd, ruta)) {
      cerrojo_ = fd;
      return true;
    }
    ::close(fd);
  }
  return true;
}

bool PartidasArchivo::Quitar() {
  if (!CrearCarpeta(carpeta_)) return false;
  std::string temporal = RutaEn(carpeta_, std::string(NombreCerrojo) + ".XXXXXX");
  const int fd = ::mkostemp(temporal.data(), O_CLOEXEC);
  if (fd < 0) return false;
  ::fchmod(fd, 0600);
  ::flock(fd, LOCK_EX);
  bool hecho;
  {
    // Not in the middle of the other program's write.
    CerrojoCarpeta carpeta(carpeta_);
    hecho = ::rename(temporal.c_str(), RutaEn(carpeta_, NombreCerrojo).c_str()) == 0;
  }
  if (!hecho) {
    ::unlink(temporal.c_str());
    ::close(fd);
    return false;
  }
  if (cerrojo_ >= 0) ::close(cerrojo_);
  cerrojo_ = fd;
  intocable_ = perdida_ = false;
  return true;
}

template <class F>
std::optional<std::string> PartidasArchivo::Escribiendo(F&& escribir) {
  if (intocable_) return std::nullopt;
  if (perdida_) return std::string(kPerdida);
  if (!CrearCarpeta(carpeta_))
    return "no se puede crear la carpeta " + carpeta_ + ": " + MotivoError(errno);
  CerrojoCarpeta carpeta(carpeta_);
  if (cerrojo_ >= 0 && Desplazado(cerrojo_, RutaEn(carpeta_, NombreCerrojo))) {
    perdida_ = true;
    return std::string(kPerdida);
  }
  return escribir();
}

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
  // The save is the player's alone, whatever was there before.
  return Escribiendo([&] { return EscribirAtomico(Ruta(), texto, 0600, false); });
}

void PartidasArchivo::Borrar() {
  Escribiendo([&] {
    ::unlink(Ruta().c_str());
    return std::optional<std::string>();
  });
}

std::optional<std::string> PartidasArchivo::Apartar() {
  auto nueva = mus::Apartar(Ruta());
  if (!nueva) intocable_ = true;
  return nueva;
}

std::optional<PartidaGuardada> OfrecerPartida(Partidas& partidas, Servicios& ui, Modulo& modulo,
                                              const std::string& carpeta) {
  if (!partidas.Reservar()) {
    const bool quitar =
        ui.Pregunta("Otro programa de mus está usando la partida guardada." + CRLF + CRLF +
                        "¿Desea seguirla aquí? El otro programa dejará de guardarla; si no, lo "
                        "que juegue aquí no se guardará.",
                    "Mus", Icono::Pregunta, false);
    const bool quitada = quitar && partidas.Quitar();
    if (quitar && !quitada)
      ui.Informacion(
          "No se ha podido quitar la partida al otro programa: lo que juegue aquí no se "
          "guardará.");
    if (!quitada) {
      partidas.SinGuardar();
      return std::nullopt;
    }
  }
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

GuardaPartida::GuardaPartida(Partidas& partidas, Servicios& ui) : partidas_(partidas), ui_(ui) {}

GuardaPartida::~GuardaPartida() {
  {
    std::lock_guard<std::mutex> l(m_);
    fin_ = true;
  }
  cv_.notify_all();
  if (escritor_.joinable()) escritor_.join();
}

void GuardaPartida::Guardar(const Mesa& mesa, const Reglas& reglas, const Modulo& modulo,
                            const Azar& azar) {
  Avisar();
  Encargar({Instantanea(mesa, reglas, modulo, azar)});
}

void GuardaPartida::Terminada() { Encargar({}); }

void GuardaPartida::Esperar() {
  {
    std::unique_lock<std::mutex> l(m_);
    prisa_ = true;
    cv_.notify_all();
    cv_.wait(l, [&] { return !pendiente_ && !ocupado_; });
    prisa_ = false;
  }
  Avisar();
}

void GuardaPartida::Encargar(Trabajo t) {
  {
    std::lock_guard<std::mutex> l(m_);
    pendiente_ = std::move(t);  // an older state not yet written is not needed any more
    if (!escritor_.joinable()) escritor_ = std::thread([this] { Escritor(); });
  }
  cv_.notify_all();
}

void GuardaPartida::Avisar() {
  std::optional<std::string> error;
  {
    std::lock_guard<std::mutex> l(m_);
    error.swap(error_);
  }
  if (!error || avisado_) return;
  avisado_ = true;
  ui_.Informacion("No se ha podido guardar la partida para continuarla otro día (" + *error +
                  "). La partida sigue.");
}

void GuardaPartida::Escritor() {
  std::unique_lock<std::mutex> l(m_);
  while (true) {
    cv_.wait(l, [&] { return pendiente_ || fin_; });
    if (!pendiente_) return;  // ending, and nothing is left to write
    // The frame after the key first; a newer state may replace this one meanwhile.
    cv_.wait_for(l, Demora, [&] { return fin_ || prisa_; });
    Trabajo t = std::move(*pendiente_);
    pendiente_.reset();
    ocupado_ = true;
    l.unlock();
    std::optional<std::string> error;
    if (!t.partida) {
      partidas_.Borrar();
      guardado_ = "";
    } else {
      std::string texto = TextoPartida(*t.partida);
      // A resumed match is already saved as it stands.
      if (!guardado_) {
        LecturaPartida leida = partidas_.Leer();
        guardado_ = leida.estado == LecturaPartida::Estado::Leida ? std::move(leida.texto) : "";
      }
      if (texto != *guardado_) {
        error = partidas_.Guardar(texto);
        guardado_ = error ? "" : std::move(texto);
      }
    }
    l.lock();
    ocupado_ = false;
    if (error) error_ = std::move(error);
    cv_.notify_all();
  }
}

}  // namespace mus
