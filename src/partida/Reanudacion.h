#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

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
// and set aside. Returns the match to resume, with the characters already loaded into
// `modulo`; nothing when the start dialog must open. "No" keeps the save until the new match
// saves over it.
std::optional<PartidaGuardada> OfrecerPartida(Partidas& partidas, Servicios& ui, Modulo& modulo,
                                              const std::string& carpeta);

// Saves the match whenever the table waits for a key, off the key's path: Guardar takes a copy
// of the state and hands it to a writer thread, which keeps only the newest state handed to it
// and writes it when it differs from what is saved (a key that changed nothing writes nothing).
// The writer lets a frame go by first (`Demora`), so that the disk's work does not fall on the
// paint that follows the key, and the states of keys pressed meanwhile make one write.
// One writer, so never two writes at once; the last state handed over is on disk before the
// object goes. A save that fails is told once, in a box, at the next key wait, and the game
// goes on.
class GuardaPartida {
 public:
  GuardaPartida(Partidas& partidas, Servicios& ui);
  ~GuardaPartida();  // waits for the writer to finish what it was handed
  GuardaPartida(const GuardaPartida&) = delete;
  GuardaPartida& operator=(const GuardaPartida&) = delete;

  void Guardar(const Mesa& mesa, const Reglas& reglas, const Modulo& modulo, const Azar& azar);
  // The match has ended: its save goes (instead of any state not yet written).
  void Terminada();
  // Waits until what was handed over is done, and tells a failure; for tests and benchmarks.
  void Esperar();
  static constexpr std::chrono::milliseconds Demora{25};

 private:
  struct Trabajo {
    std::optional<PartidaGuardada> partida;  // nothing: delete the save
  };
  void Escritor();
  void Encargar(Trabajo t);
  void Avisar();  // the box of a failed save, once

  Partidas& partidas_;
  Servicios& ui_;
  bool avisado_ = false;
  std::mutex m_;
  std::condition_variable cv_;
  std::optional<Trabajo> pendiente_;     // the newest work not yet taken
  bool ocupado_ = false;                 // the writer is at work
  bool fin_ = false;                     // the writer is to end once idle
  bool prisa_ = false;                   // someone waits for the writer: no delay
  std::optional<std::string> error_;     // a failure not yet told
  std::thread escritor_;                 // started at the first save
  std::optional<std::string> guardado_;  // the writer's: the text saved now, once known
};

}  // namespace mus
