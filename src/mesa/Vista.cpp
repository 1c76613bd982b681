/*
 * Builds, compares and serves the picture of the game that one seat decides from. VistaDe copies
 * the table's public state together with the seat's own hand and the señas it saw, but only points
 * at the cards, the rules and the record. A Vista must therefore not outlive the Mesa and Reglas
 * it was made from, and calls noted later show through its pointer while the copied fields stay as
 * they were. DescarteOrdenado turns the slots a player marks into a discard.
 */
#include "mesa/Vista.h"

#include <algorithm>
#include <utility>

#include "mesa/Contexto.h"
#include "puertos/Asiento.h"

namespace mus {

bool Vista::operator==(const Vista& o) const {
  // Compares what the pointers lead to, so views of two different tables can be equal. A null
  // pointer equals only another null.
  auto iguales = [](const auto* a, const auto* b) { return a == b || (a && b && *a == *b); };
  return asiento == o.asiento && mano == o.mano && estado == o.estado && lance == o.lance &&
         Orden == o.Orden && PrimeraMano == o.PrimeraMano && RondasMus == o.RondasMus &&
         CortaMus == o.CortaMus && OrdenPares == o.OrdenPares && OrdenJuego == o.OrdenJuego &&
         Envites == o.Envites && GanaNoQuiero == o.GanaNoQuiero && Apuesta == o.Apuesta &&
         ParejaEnvida == o.ParejaEnvida && AlPunto == o.AlPunto && Piedras == o.Piedras &&
         Juegos == o.Juegos && Vacas == o.Vacas && Osadia == o.Osadia && senas == o.senas &&
         iguales(reglas, o.reglas) && iguales(registro, o.registro) &&
         (cartas == o.cartas || (cartas && o.cartas &&
                                 std::equal(cartas->begin(), cartas->end(), o.cartas->begin(),
                                            [](const Carta& x, const Carta& y) {
                                              // Figura and Palo are left out: cards are equal here
                                              // by number and the three values, whatever their
                                              // text.
                                              return x.Numero == y.Numero &&
                                                     x.ValorGrande == y.ValorGrande &&
                                                     x.ValorPares == y.ValorPares &&
                                                     x.ValorJuego == y.ValorJuego;
                                            })));
}

Vista VistaDe(const Mesa& mesa, const Reglas& reglas, int asiento, int lance) {
  Vista v;
  v.asiento = static_cast<int16_t>(asiento);
  // Takes just this seat's row of Manos, as with SenasVistas below; copying the whole array would
  // show the seat the other hands. `asiento` is used as an index unchecked and has to be 1 to 4.
  v.mano = mesa.Manos[asiento];
  v.estado = mesa.Estado;
  v.lance = static_cast<int16_t>(lance);
  v.Orden = mesa.Orden;
  v.PrimeraMano = mesa.PrimeraMano;
  v.RondasMus = mesa.RondasMus;
  v.CortaMus = mesa.CortaMus;
  v.OrdenPares = mesa.OrdenPares;
  v.OrdenJuego = mesa.OrdenJuego;
  v.Envites = mesa.Envites;
  v.GanaNoQuiero = mesa.GanaNoQuiero;
  v.Apuesta = mesa.Apuesta;
  v.ParejaEnvida = mesa.ParejaEnvida;
  v.AlPunto = mesa.AlPunto;
  v.Piedras = mesa.Piedras;
  v.Juegos = mesa.Juegos;
  v.Vacas = mesa.Vacas;
  v.Osadia = mesa.Osadia;
  v.senas = mesa.SenasVistas[asiento];
  v.cartas = &mesa.Cartas;
  v.reglas = &reglas;
  v.registro = &mesa.Registro;
  return v;
}

Vista VistaDe(const Mesa& mesa, const Contexto& ctx, int asiento, int lance) {
  return VistaDe(mesa, ctx.reglas, asiento, lance);
}

int Posicion(const Vista& v, int asiento) {
  for (int k = 1; k <= 4; ++k)
    if (v.Orden[k] == asiento) return k;
  return 0;
}

// Each slot goes to one of two lists: tiradas stays in slot order, guardadas is sorted by the card
// each slot holds. With cards 12, 30, 7, 25 and slot 2 marked, tiradas is 2 and guardadas goes
// from 1, 3, 4 to 4, 1, 3, for cards 25, 12, 7. The lists hold slot numbers, not cards, and `mano`
// itself is not changed.
Descarte DescarteOrdenado(const std::array<int16_t, 5>& mano, const std::array<bool, 5>& tira) {
  Descarte d;
  for (int16_t slot = 1; slot <= 4; ++slot) {
    if (tira[slot])
      d.tiradas[d.nTiradas++] = slot;
    else
      d.guardadas[d.nGuardadas++] = slot;
  }
  // At most four: sorted in place, the highest card number first.
  for (int i = 1; i < d.nGuardadas; ++i)
    for (int j = i; j > 0 && mano[d.guardadas[j]] > mano[d.guardadas[j - 1]]; --j)
      std::swap(d.guardadas[j], d.guardadas[j - 1]);
  return d;
}

}  // namespace mus
