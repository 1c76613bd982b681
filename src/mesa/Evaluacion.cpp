/*
 * Ranks hands of four cards for each lance and names the winning pair. Each lance reduces a hand
 * to one number, and a shared routine compares the four seats, settles ties by order of play and
 * turns the seat into its pair. Grande, chica and the pares number read cards by slot, so they
 * count on hands sorted from high to low, as Repartir leaves them.
 */
#include "mesa/Evaluacion.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace mus {

namespace {
// Pares kind by the number of matching card pairs (4 and 5 cannot occur).
constexpr int kClasePares[7] = {0, 1, 4, 2, 0, 0, 4};
// Slot pairs in this order meet the higher pair of a sorted hand first, which NumeroPares relies
// on.
constexpr int kParejasCartas[6][2] = {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};

int PrimeroEnOrden(const Mesa& mesa, const std::array<bool, 5>& empatados) {
  for (int k = 1; k <= 4; ++k)
    if (empatados[mesa.Orden[k]]) return mesa.Orden[k];
  return mesa.Orden[1];
}

// The seats ranked by a value (higher first, ties kept in seat order); the best seat's
// pair wins, a tie going to the tied seat nearest the mano.
template <typename Valor>
int Ganador(const Mesa& mesa, Valor valor, bool menorGana,
            int (*primero)(const Mesa&, const std::array<bool, 5>&)) {
  long long v[5];
  // Negating the value lets one search for the maximum serve chica too, where the lowest wins.
  for (int s = 1; s <= 4; ++s) v[s] = menorGana ? -valor(s) : valor(s);
  long long mejor = v[1];
  int mejores = 0;
  for (int s = 2; s <= 4; ++s) mejor = std::max(mejor, v[s]);
  std::array<bool, 5> empatados{};
  int unico = 0;
  for (int s = 1; s <= 4; ++s)
    if (v[s] == mejor) {
      empatados[s] = true;
      ++mejores;
      unico = s;
    }
  // Seats 1 and 3 are pair 1, seats 2 and 4 pair 0.
  return (mejores > 1 ? primero(mesa, empatados) : unico) % 2;
}
}  // namespace

int Reyes(const TablaDeCartas& cartas, const ManoDeCuatro& mano) {
  int n = 0;
  // Counts by value, not by figure, so any rank the rules value at 10 is included.
  for (int slot = 1; slot <= 4; ++slot) n += cartas[mano[slot]].ValorGrande == 10;
  return n;
}

int Ases(const TablaDeCartas& cartas, const ManoDeCuatro& mano) {
  int n = 0;
  for (int slot = 1; slot <= 4; ++slot) n += cartas[mano[slot]].ValorGrande == 1;
  return n;
}

int GanadorGrande(const Mesa& mesa) {
  auto valor = [&mesa](int s) {
    const auto& m = mesa.Manos[s];
    // Base-16 digits, highest card first, so values must stay below 16. 10, 10, 4, 1 gives 43585
    // and beats 10, 7, 7, 7 with 42871.
    return 4096LL * mesa.Cartas[m[1]].ValorGrande + 256LL * mesa.Cartas[m[2]].ValorGrande +
           16LL * mesa.Cartas[m[3]].ValorGrande + mesa.Cartas[m[4]].ValorGrande;
  };
  return Ganador(mesa, valor, false, &PrimeroEnOrden);
}

int GanadorChica(const Mesa& mesa) {
  auto valor = [&mesa](int s) {
    const auto& m = mesa.Manos[s];
    // Weights reversed: the lowest card decides first. 10, 10, 1, 1 gives 4522 and beats 4, 4, 4,
    // 1 with 5188.
    return mesa.Cartas[m[1]].ValorGrande + 16LL * mesa.Cartas[m[2]].ValorGrande +
           256LL * mesa.Cartas[m[3]].ValorGrande + 4096LL * mesa.Cartas[m[4]].ValorGrande;
  };
  return Ganador(mesa, valor, true, &PrimeroEnOrden);
}

int Coincidencias(const TablaDeCartas& cartas, const ManoDeCuatro& mano) {
  int n = 0;
  for (const auto& p : kParejasCartas)
    n += cartas[mano[p[0]]].ValorPares == cartas[mano[p[1]]].ValorPares;
  return n;
}

bool TienePares(const TablaDeCartas& cartas, const ManoDeCuatro& mano) {
  return Coincidencias(cartas, mano) > 0;
}

int ClasePares(const TablaDeCartas& cartas, const ManoDeCuatro& mano) {
  // Two matches are two different pairs, three are three of a kind, six are four alike.
  return kClasePares[Coincidencias(cartas, mano)];
}

int NumeroPares(const TablaDeCartas& cartas, const ManoDeCuatro& mano) {
  double suma = 0;
  int n = 0;
  for (const auto& p : kParejasCartas) {
    int a = cartas[mano[p[0]]].ValorPares;
    if (a != cartas[mano[p[1]]].ValorPares) continue;
    ++n;
    // Matches weigh 100, 10, 1 and then fractions, rounded at each step. Pairs of 10 and 4 give
    // 1000 + 40 = 1040; four tens give 1111.
    suma = std::nearbyint(suma + std::pow(10.0, 3 - n) * a);
  }
  return static_cast<int>(suma);
}

int GanadorPares(const Mesa& mesa) {
  bool alguno = false;
  for (int s = 1; s <= 4; ++s) alguno = alguno || ClasePares(mesa, s) > 0;
  // Without this exit all four would tie at 0 and the first seat in order would win.
  if (!alguno) return -1;
  // The class outweighs the number: medias of 4 make 200444, a par of 10 only 101000.
  auto valor = [&mesa](int s) { return 100000LL * ClasePares(mesa, s) + NumeroPares(mesa, s); };
  return Ganador(mesa, valor, false, &PrimeroEnOrden);
}

int TotalJuego(const TablaDeCartas& cartas, const ManoDeCuatro& mano) {
  int t = 0;
  for (int slot = 1; slot <= 4; ++slot) t += cartas[mano[slot]].ValorJuego;
  return t;
}

bool TieneJuego(const TablaDeCartas& cartas, const ManoDeCuatro& mano) {
  return TotalJuego(cartas, mano) >= 31;
}

int RangoJuego(int total) {
  static constexpr int kRango[11] = {0, 10, 9, 1, 2, 3, 4, 5, 6, 7, 8};
  // The range check also guards the index: 31 gives 10, 32 gives 9, 40 gives 8 and 33 gives 1.
  return total >= 31 && total <= 40 ? kRango[total - 30] : 0;
}

// Without juego the rank is 0, so the place is 11, after 33.
int LugarJuego(int total) { return 11 - RangoJuego(total); }

int GanadorJuego(const Mesa& mesa) {
  // If nobody has juego, all tie at 0 and the first seat's pair is returned, so the caller must
  // know that someone has it.
  return Ganador(
      mesa, [&mesa](int s) { return RangoJuego(TotalJuego(mesa, s)); }, false, &PrimeroEnOrden);
}

int GanadorPunto(const Mesa& mesa) {
  return Ganador(
      mesa, [&mesa](int s) { return TotalJuego(mesa, s); }, false, &PrimeroEnOrden);
}

}  // namespace mus
