#pragma once
#include <optional>
#include <string>

#include "partida/PartidaGuardada.h"
#include "puertos/Partidas.h"

namespace mus {

class Azar;
class Servicios;

// The saved match as a file in a folder of the player's (created at the first save, or when
// the save is reserved). The program that reserves it holds a lock on a file beside it
// (".partida.cerrojo") for as long as it runs; a program that takes it over puts a new lock
// file in its place, and the first one, which checks its lock file before every write, then
// writes nothing more. Writes take a lock on the folder, so there are never two at once.
class PartidasArchivo final : public Partidas {
 public:
  explicit PartidasArchivo(std::string carpeta);
  ~PartidasArchivo() override;
  PartidasArchivo(const PartidasArchivo&) = delete;
  PartidasArchivo& operator=(const PartidasArchivo&) = delete;
  static constexpr const char* Nombre = "partida.txt";
  static constexpr const char* NombreCerrojo = ".partida.cerrojo";
  std::string Ruta() const;

  bool Reservar() override;
  bool Quitar() override;
  void SinGuardar() override { intocable_ = true; }
  LecturaPartida Leer() override;
  std::optional<std::string> Guardar(const std::string& texto) override;
  void Borrar() override;
  std::optional<std::string> Apartar() override;

 private:
  // Runs `escribir` under the folder's lock, if the save is still this program's; the reason
  // when it is not.
  template <class F>
  std::optional<std::string> Escribiendo(F&& escribir);

  std::string carpeta_;
  bool intocable_ = false;  // nothing is written: the save is another's, or could not be moved
  int cerrojo_ = -1;        // the lock file this program holds, once reserved
  bool perdida_ = false;    // another program took the save over
};

// At the start: when a match was left half-way, asks whether to go on with it. When another
// program holds the save, asks first whether to take it over (if not, nothing is saved and no
// match is offered). A save that cannot be read or used is refused with a box that says why,
// and set aside. Returns the match
// to resume, with the characters already loaded into `modulo`; nothing when the start dialog
// must open. "No" keeps the save until the new match saves over it.
std::optional<PartidaGuardada> OfrecerPartida(Partidas& partidas, Servicios& ui, Modulo& modulo,
                                              const std::string& carpeta);

// Saves the match whenever the table waits for a key, when it differs from what is saved: a
// key that changed nothing writes nothing. A save that fails is told once, in a box, and the
// game goes on.
class GuardaPartida {
 public:
  GuardaPartida(Partidas& partidas, Servicios& ui) : partidas_(partidas), ui_(ui) {}
  void Guardar(const Mesa& mesa, const Modulo& modulo, const Azar& azar);
  // The match has ended: its save goes.
  void Terminada();

 private:
  Partidas& partidas_;
  Servicios& ui_;
  bool avisado_ = false;
  std::optional<std::string> guardado_;  // the text saved now, once known
};

}  // namespace mus
