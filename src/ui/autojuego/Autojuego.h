#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "comun/Carpetas.h"
#include "mesa/Mesa.h"
#include "mesa/Reglas.h"
#include "partida/Niveles.h"
#include "puertos/Conductor.h"
#include "puertos/Dialog.h"
#include "puertos/Reproductor.h"
#include "puertos/Servicios.h"

namespace mus {

// No window and no box: every question takes its default.
class ServiciosMudos final : public Servicios {
 public:
  void Informacion(const std::string&, const std::string&) override {}
  bool Pregunta(const std::string&, const std::string&, Icono, bool defectoSi) override {
    return defectoSi;
  }
  std::string Entrada(const std::string&, const std::string&, const std::string&) override {
    return "";
  }
  int MostrarDialog(const Dialog&) override { return 0; }
};

// Self-play's answer to the end of a match: a new match, with the same players.
class RevanchaSiempre final : public Revancha {
 public:
  bool OtraPartida() override { return true; }
  bool CambiarJugadores() override { return false; }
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

struct OpcionesAutojuego {
  long long manos = 0;
  uint32_t semilla = 1;
  int hilos = 0;          // 0: one a core
  bool json = false;      // one JSON object instead of the text
  bool progreso = false;  // a progress line on `err` while playing
  bool senas = false;     // the pairs pass señas
  Carpetas carpetas;      // the characters and mus.ini
  // The level of each seat (seat 1 is a computer seat here); the tavern's by default.
  Niveles niveles = Niveles::SinPersona();
  // The arena instead: `manos` counts matches, and each pair of sides (A, then B) gives the
  // level of the pair's first seat (1 or 2) and of its partner (3 or 4).
  std::optional<std::array<std::array<Nivel, 2>, 2>> arena{};
};

// The hands of one table. A run is split into tables of this many hands (the last one
// shorter), each from its own load and with its own seed, so that what a run plays depends
// on the number of hands and the seed only, never on the threads.
inline constexpr long long kManosPorMesa = 1000;

// The seed of the table of that index: the run's own seed for the first table, so a run of
// up to kManosPorMesa hands plays the hands of a single table seeded with it.
uint32_t SemillaMesa(uint32_t semilla, long long mesa);

// Plays `o.manos` hands with every seat deciding by the computer's rules, no window and no
// box, checking the table's invariants after every step, on `o.hilos` threads, each with its
// own tables, generator, characters and silent services. Prints the summary line and the
// statistics (or the JSON object); returns the exit status (1 when an invariant broke).
int Autojuego(const OpcionesAutojuego& o, std::ostream& out, std::ostream& err);

// The arena: `o.manos` whole matches of side A against side B, dealt in pairs: each deal of
// a match is played once with A in seats 1 and 3 and once with A in seats 2 and 4, the deals
// drawn from a generator of their own. Prints per side the matches, games and cows won (95 %
// intervals), the stones per hand and per lance, and the time of a decision per level; the
// same figures for any number of threads, but for the times.
int Arena(const OpcionesAutojuego& o, std::ostream& out, std::ostream& err);

// What is wrong with the table between steps; empty when all holds.
std::string InvarianteRoto(const Mesa& mesa, const Reglas& reglas);

}  // namespace mus
