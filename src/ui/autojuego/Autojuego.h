#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

#include "comun/Carpetas.h"
#include "mesa/Mesa.h"
#include "puertos/Dialog.h"
#include "puertos/Reproductor.h"
#include "puertos/Servicios.h"

namespace mus {

// No window and no box: the end of a match always answers "a new match, same players".
class ServiciosMudos final : public Servicios {
 public:
  void Informacion(const std::string&, const std::string&) override {}
  bool Pregunta(const std::string& texto, const std::string&, Icono, bool defectoSi) override {
    if (texto == "¿Desea jugar otra partida?") return true;
    if (texto == "¿Desea cambiar de jugadores?") return false;
    return defectoSi;
  }
  std::string Entrada(const std::string&, const std::string&, const std::string&) override {
    return "";
  }
  int MostrarDialog(const Dialog&) override { return 0; }
};

// Plays nothing and reports nothing.
class ReproductorMudo final : public Reproductor {
 public:
  void Abrir(const std::string&) override {}
  void SetVeces(int16_t) override {}
  void SetVolumen(int16_t) override {}
  void SetBalance(int16_t) override {}
  void Parar() override {}
  int Estado() const override { return 0; }
};

// Plays `manos` hands with every seat deciding by the computer's rules, no window and no
// box, checking the table's invariants after every step. Prints one summary line; returns
// the exit status (1 when an invariant broke).
int Autojuego(long long manos, uint32_t semilla, const Carpetas& carpetas, std::ostream& out,
              std::ostream& err);

// What is wrong with the table between steps; empty when all holds.
std::string InvarianteRoto(const Mesa& mesa);

}  // namespace mus
