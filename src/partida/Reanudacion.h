#pragma once
#include <optional>
#include <string>

#include "partida/PartidaGuardada.h"
#include "puertos/Partidas.h"

namespace mus {

class Azar;
class Servicios;

// The saved match as a file in a folder of the player's (created at the first save).
class PartidasArchivo final : public Partidas {
 public:
  explicit PartidasArchivo(std::string carpeta);
  static constexpr const char* Nombre = "partida.txt";
  std::string Ruta() const;

  LecturaPartida Leer() override;
  std::optional<std::string> Guardar(const std::string& texto) override;
  void Borrar() override;
  std::optional<std::string> Apartar() override;

 private:
  std::string carpeta_;
  bool intocable_ = false;  // a save that could not be set aside: nothing is written over it
};

// At the start: when a match was left half-way, asks whether to go on with it. A save that
// cannot be read or used is refused with a box that says why, and set aside. Returns the match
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
