#pragma once
#include <array>
#include <cstdint>

#include "comun/Flujo.h"
#include "mesa/Evaluacion.h"
#include "mesa/Vista.h"
#include "puertos/Asiento.h"

namespace mus {

// What judging one hand needs, worked out once.
struct Rasgos {
  int32_t grande = 0;  // higher is better
  int32_t chica = 0;   // lower is better
  int32_t pares = 0;   // kind x 10000 + pares number; 0 without pares
  int16_t coincidencias = 0;
  int16_t total = 0;  // juego points
  int16_t rango = 0;  // juego rank, 0 without juego
};
Rasgos RasgosDe(const TablaDeCartas& cartas, const ManoDeCuatro& mano);

// One hand as the computer imagines it, every seat's cards known: the public state of the
// table (a Vista, whose seat and cards are set before each seat is asked), the four hands,
// the unseen cards nobody holds (the deck and the old discards, for replacements) and what
// the hand has paid since it was taken up.
struct ManoSimulada {
  Vista v;
  std::array<ManoDeCuatro, 5> manos{};
  std::array<Rasgos, 5> rasgos{};
  std::array<int16_t, 40> resto{};
  int nResto = 0;
  std::array<int16_t, 40> tiradas{};  // thrown in this hand, back in play once `resto` ends
  int nTiradas = 0;
  std::array<int, 2> cobradas{};  // stones paid to each pair
  int ordago = -1;                // the pair that won an accepted órdago
  int juego = -1;                 // the pair that won the game in this hand
  bool partida = false;           // ... and with it the match
  int16_t rondasMaximas = 32767;  // past this many mus rounds, the mano cuts
  int raises = 0;

  void Evaluar(int asiento) { rasgos[asiento] = RasgosDe(*v.cartas, manos[asiento]); }
};

// Where a hand is taken up: the step, its lance (-1 in the mus) and the position in the
// order of play of the seat that speaks first.
enum class Fase : uint8_t { Mus, Descarte, Abrir, Responder };
struct Punto {
  Fase fase = Fase::Mus;
  int lance = -1;
  int posicion = 1;
};

// Plays the hand to its end from `desde` by the table's rules, each seat deciding through
// its Asiento from its own view; replacements are drawn from `flujo`.
void Simular(ManoSimulada& m, const std::array<Asiento*, 5>& asientos, Flujo& flujo, Punto desde);

// The pair that wins lance 0..4 with the hands of `m` (-1 for pares nobody holds).
int GanadorSimulado(const ManoSimulada& m, int lance);

}  // namespace mus
