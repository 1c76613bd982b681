/*
 * Turns each seat's four cards into numbers and finds the pair that wins each lance. Every winner
 * method hands a per-seat value to Ganador, which takes the best one and settles ties along Orden.
 * Pairs are seat % 2, so seats 1 and 3 are pair 1 and seats 2 and 4 pair 0. Grande and chica
 * compare slot by slot, so they count on each hand being sorted from high to low.
 */
#include <cmath>

#include "partida/Form1.h"

namespace mus {

namespace {
// Pares kind by the number of matching card pairs (4 and 5 cannot occur).
constexpr int kClasePares[7] = {0, 1, 4, 2, 0, 0, 4};
// The order matters: NumeroPares gives the most weight to the first match found.
constexpr int kParejasCartas[6][2] = {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};
}  // namespace

// With no seat marked, the answer falls back to the first in Orden.
int Form1::PrimeroEnOrden(const std::array<bool, 5>& empatados) const {
  for (int k = 1; k <= 4; ++k)
    if (empatados[Orden[k]]) return Orden[k];
  return Orden[1];
}

// The seats ranked by a value (higher first, ties kept in seat order); the best seat's
// pair wins, a tie going to the tied seat nearest the mano.
template <typename Valor>
static int Ganador(const Form1& f, Valor valor, bool menorGana,
                   int (Form1::*primero)(const std::array<bool, 5>&) const) {
  long long v[5];
  // Negating the value lets the same search for a maximum find the lowest hand.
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
  return (mejores > 1 ? (f.*primero)(empatados) : unico) % 2;
}

int Form1::Reyes(int seat) const {
  int n = 0;
  for (int slot = 1; slot <= 4; ++slot) n += Cartas[Manos[seat][slot]].ValorGrande == 10;
  return n;
}

int Form1::Ases(int seat) const {
  int n = 0;
  for (int slot = 1; slot <= 4; ++slot) n += Cartas[Manos[seat][slot]].ValorGrande == 1;
  return n;
}

int Form1::GanadorGrande() const {
  auto valor = [this](int s) {
    const auto& m = Manos[s];
    // Base 16 keeps the slots from carrying into each other, as values reach 10. Kings and aces
    // 10, 10, 1, 1 give 43537 and beat 10, 7, 7, 7 with 42871.
    return 4096LL * Cartas[m[1]].ValorGrande + 256LL * Cartas[m[2]].ValorGrande +
           16LL * Cartas[m[3]].ValorGrande + Cartas[m[4]].ValorGrande;
  };
  return Ganador(*this, valor, false, &Form1::PrimeroEnOrden);
}

int Form1::GanadorChica() const {
  auto valor = [this](int s) {
    const auto& m = Manos[s];
    // The weights are reversed, so the lowest card, in slot 4, decides first.
    return Cartas[m[1]].ValorGrande + 16LL * Cartas[m[2]].ValorGrande +
           256LL * Cartas[m[3]].ValorGrande + 4096LL * Cartas[m[4]].ValorGrande;
  };
  return Ganador(*this, valor, true, &Form1::PrimeroEnOrden);
}

// One pair gives 1 match, two different pairs 2, three alike 3 and four alike 6.
int Form1::Coincidencias(int seat) const {
  int n = 0;
  for (const auto& p : kParejasCartas)
    n += Cartas[Manos[seat][p[0]]].ValorPares == Cartas[Manos[seat][p[1]]].ValorPares;
  return n;
}

bool Form1::TienePares(int seat) const { return Coincidencias(seat) > 0; }

int Form1::ClasePares(int seat) const { return kClasePares[Coincidencias(seat)]; }

int Form1::NumeroPares(int seat) const {
  double suma = 0;
  int n = 0;
  for (const auto& p : kParejasCartas) {
    int a = Cartas[Manos[seat][p[0]]].ValorPares;
    if (a != Cartas[Manos[seat][p[1]]].ValorPares) continue;
    ++n;
    // Matches weigh 100, 10, 1 and then fractions, which the rounding absorbs. Pairs with
    // ValorPares 10 and 5 give 1000 + 50 = 1050.
    suma = std::nearbyint(suma + std::pow(10.0, 3 - n) * a);
  }
  return static_cast<int>(suma);
}

int Form1::GanadorPares() const {
  bool alguno = false;
  for (int s = 1; s <= 4; ++s) alguno = alguno || ClasePares(s) > 0;
  // Without this, four seats at zero would tie and a pair would win pares that nobody holds.
  if (!alguno) return -1;
  auto valor = [this](int s) { return 100000LL * ClasePares(s) + NumeroPares(s); };
  return Ganador(*this, valor, false, &Form1::PrimeroEnOrden);
}

int Form1::TotalJuego(int seat) const {
  int t = 0;
  for (int slot = 1; slot <= 4; ++slot) t += Cartas[Manos[seat][slot]].ValorJuego;
  return t;
}

bool Form1::TieneJuego(int seat) const { return TotalJuego(seat) >= 31; }

int Form1::RangoJuego(int total) {
  // Indexed by total - 30: 31 ranks 10, 32 ranks 9, then 40 ranks 8 down to 33 with 1. A total
  // without juego ranks 0.
  static constexpr int kRango[11] = {0, 10, 9, 1, 2, 3, 4, 5, 6, 7, 8};
  return total >= 31 && total <= 40 ? kRango[total - 30] : 0;
}

// The rank turned round, so that 1 is best: 31 gives 1, 32 gives 2, 40 gives 3, 33 gives 10 and no
// juego 11.
int Form1::LugarJuego(int total) { return 11 - RangoJuego(total); }

int Form1::GanadorJuego() const {
  return Ganador(*this, [this](int s) { return RangoJuego(TotalJuego(s)); }, false,
                 &Form1::PrimeroEnOrden);
}

int Form1::GanadorPunto() const {
  return Ganador(*this, [this](int s) { return TotalJuego(s); }, false, &Form1::PrimeroEnOrden);
}

}  // namespace mus
