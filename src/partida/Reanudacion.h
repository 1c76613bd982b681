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

  std::optional<std::string> Leer() override;
  std::optional<std::string> Guardar(const std::string& texto) override;
  void Borrar() override;
  std::optional<std::string> Apartar() override;

 private:
  std::string carpeta_;
};

// At the start: when a match was left half-way, asks whether to go on with it. A save that
// cannot be used is refused with a box and set aside. Returns the match to resume, with the
// characters already loaded into `modulo`; nothing when the start dialog must open. "No"
// forgets the save.
std::optional<PartidaGuardada> OfrecerPartida(Partidas& partidas, Servicios& ui, Modulo& modulo,
                                              const std::string& carpeta);

// Saves the match whenever the table waits for a key. A save that fails is told once, in a
// box, and the game goes on.
class GuardaPartida {
 public:
  GuardaPartida(Partidas& partidas, Servicios& ui) : partidas_(partidas), ui_(ui) {}
  void Guardar(const Mesa& mesa, const Reglas& reglas, const Modulo& modulo, const Azar& azar);
  // The match has ended: its save goes.
  void Terminada() { partidas_.Borrar(); }

 private:
  Partidas& partidas_;
  Servicios& ui_;
  bool avisado_ = false;
};

}  // namespace mus
