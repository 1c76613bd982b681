#pragma once
#include <optional>
#include <string>

namespace mus {

// Where a match left half-way is kept between runs. The windowed table and the terminal table
// use a file in the player's state folder; the protocol and self-play keep nothing.
class Partidas {
 public:
  virtual ~Partidas() = default;
  // The saved text, or nothing when no match is saved.
  virtual std::optional<std::string> Leer() = 0;
  // Replaces the saved match; the reason, in Spanish, when it could not be written.
  virtual std::optional<std::string> Guardar(const std::string& texto) = 0;
  // Forgets the saved match.
  virtual void Borrar() = 0;
  // Moves a save that cannot be used out of the way, keeping it; the new name, if it moved.
  virtual std::optional<std::string> Apartar() = 0;
};

// Keeps nothing.
class PartidasMudas final : public Partidas {
 public:
  std::optional<std::string> Leer() override { return std::nullopt; }
  std::optional<std::string> Guardar(const std::string&) override { return std::nullopt; }
  void Borrar() override {}
  std::optional<std::string> Apartar() override { return std::nullopt; }
};

}  // namespace mus
