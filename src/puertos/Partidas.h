#pragma once
#include <optional>
#include <string>

namespace mus {

// What was found where the match is saved.
struct LecturaPartida {
  enum class Estado {
    Ninguna,   // no match is saved
    Leida,     // `texto` is the saved text
    Ilegible,  // something is there but cannot be read: `texto` says why, in Spanish
  } estado = Estado::Ninguna;
  std::string texto;
};

// Where a match left half-way is kept between runs. The windowed table and the terminal table
// use a file in the player's state folder; the protocol and self-play keep nothing.
class Partidas {
 public:
  virtual ~Partidas() = default;
  // Takes the save for this program, so that a second program on the same save is told apart;
  // false when another program holds it now.
  virtual bool Reservar() = 0;
  // Takes the save over from the program that holds it, which writes nothing more; false when
  // it could not.
  virtual bool Quitar() = 0;
  // Nothing is written from now on (the save is another program's).
  virtual void SinGuardar() = 0;
  virtual LecturaPartida Leer() = 0;
  // Replaces the saved match; the reason, in Spanish, when it could not be written.
  virtual std::optional<std::string> Guardar(const std::string& texto) = 0;
  // Forgets the saved match.
  virtual void Borrar() = 0;
  // Moves a save that cannot be used out of the way, keeping it; the new name, if it moved.
  // When it could not be moved, nothing is saved from then on, so that it is not lost.
  virtual std::optional<std::string> Apartar() = 0;
};

// Keeps nothing.
class PartidasMudas final : public Partidas {
 public:
  bool Reservar() override { return true; }
  bool Quitar() override { return true; }
  void SinGuardar() override {}
  LecturaPartida Leer() override { return {}; }
  std::optional<std::string> Guardar(const std::string&) override { return std::nullopt; }
  void Borrar() override {}
  std::optional<std::string> Apartar() override { return std::nullopt; }
};

}  // namespace mus
