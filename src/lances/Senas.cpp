// The señas at the table: after the mus is cut, each seat from the mano passes its own; its
// partner sees them all, each of the other pair catches each one by chance.
#include "mesa/Senas.h"

#include <cstring>

#include "characters/Sexo.h"
#include "comun/Texto.h"
#include "lances/Lances.h"
#include "mesa/Modulo.h"
#include "mesa/Vista.h"
#include "puertos/Asiento.h"

namespace mus {

namespace {

// Whether `quien` catches seña `s` of `de`: about one time in four. The chance is the
// table's, not any seat's, and it must neither move the generator the rules draw from nor
// change on a resumed match: it is a hash of the deal and of who looks at what.
bool Pilla(const Mesa& mesa, int quien, int de, Sena s) {
  uint64_t h = 0x9e3779b97f4a7c15ull ^ (static_cast<uint64_t>(quien) << 8) ^
               (static_cast<uint64_t>(de) << 16) ^ (static_cast<uint64_t>(s) << 24);
  auto mezclar = [&h](uint64_t x) {
    h ^= x + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ull;
    h = (h ^ (h >> 27)) * 0x94d049bb133111ebull;
    h ^= h >> 31;
  };
  for (int k = 1; k <= 40; ++k) mezclar(static_cast<uint64_t>(mesa.Mazo[k]));
  for (int seat = 1; seat <= 4; ++seat)
    for (int k = 1; k <= 4; ++k) mezclar(static_cast<uint64_t>(mesa.Manos[seat][k]));
  return (h >> 40) % 4 == 0;
}

// Who made the gesture, as the player of seat `lector` calls them.
std::string Quien(const Contexto& ctx, int lector, int seat) {
  if (seat == lector) return "Usted";
  if (seat == (lector + 1) % 4 + 1) {
    const Modulo& m = ctx.modulo;
    const std::string nombre = seat == AsientoPropio       ? m.NombreJugador
                               : !m.Personas[seat].empty() ? m.Personas[seat]
                                                           : m.Jugadores[m.Personaje[seat]].Nombre;
    return SexoDe(nombre) == Sexo::Mujer ? "Su compañera" : "Su compañero";
  }
  return NombreMostrado(ctx.modulo, seat);
}

}  // namespace

void PasarSenas(Mesa& mesa, Contexto& ctx) {
  for (int k = 1; k <= 4; ++k) {
    const int s = mesa.Orden[k];
    if (!ctx.senas[s % 2]) continue;  // a pair that plays without them
    const Senas permitidas = SenasDe(mesa.Cartas, mesa.Manos[s]);
    const Senas pasa = ctx.asientos[s]->PasarSenas(VistaDe(mesa, ctx, s)) & permitidas;
    mesa.SenasPasadas[s] = pasa;
    const int companero = (s + 1) % 4 + 1;
    mesa.SenasVistas[s][s] = pasa;
    mesa.SenasVistas[companero][s] = pasa;
    for (int otro : {s % 4 + 1, (s + 2) % 4 + 1})
      for (int i = 0; i < kSenas; ++i)
        if (Tiene(pasa, static_cast<Sena>(i)) && Pilla(mesa, otro, s, static_cast<Sena>(i)))
          mesa.SenasVistas[otro][s] |= Bit(static_cast<Sena>(i));
  }
  // What each seat whose narration is read saw, one line a seña.
  for (int lector = 1; lector <= 4; ++lector) {
    if (!Leido(mesa, lector)) continue;
    for (int k = 1; k <= 4; ++k) {
      const int s = mesa.Orden[k];
      const Senas vistas = mesa.SenasVistas[lector][s];
      const bool pillada = s % 2 != lector % 2;
      for (int i = 0; i < kSenas; ++i) {
        const Sena sena = static_cast<Sena>(i);
        if (!Tiene(vistas, sena)) continue;
        AnadirPara(mesa, lector,
                   Quien(ctx, lector, s) + " " + Gesto(sena) + ": " + QueDice(sena) +
                       (pillada ? " (pillada)" : "") + CRLF);
      }
    }
  }
}

}  // namespace mus
