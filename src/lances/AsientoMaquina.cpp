#include "lances/AsientoMaquina.h"

#include <cmath>

#include "lances/Lance.h"
#include "lances/Lances.h"
#include "mesa/Evaluacion.h"
#include "puertos/Dialog.h"

namespace mus {

bool QuiereMus(const Vista& v, Azar& azar) {
  bool quiere = azar.Sacar() < 0.95f;
  int propia = v.asiento % 2, otra = (v.asiento + 1) % 2;
  if (TienePares(v) && TieneJuego(v) && v.Piedras[otra] > v.Piedras[propia]) quiere = false;
  if (TieneJuego(v) && Reyes(v) > v.RondasMus + 1) quiere = false;
  return quiere;
}

bool AsientoMaquina::Mus(const Vista& v) { return QuiereMus(v, azar_); }

Descarte AsientoMaquina::Descartar(const Vista& v) {
  // Every card but the kings goes, from the last slot; the kings stay where the deal sorted
  // them.
  Descarte d;
  for (int16_t slot = 4; slot >= 1; --slot)
    if ((*v.cartas)[v.mano[slot]].ValorGrande != 10) d.tiradas[d.nTiradas++] = slot;
  for (int16_t slot = 1; slot <= 4; ++slot)
    if ((*v.cartas)[v.mano[slot]].ValorGrande == 10) d.guardadas[d.nGuardadas++] = slot;
  return d;
}

Jugada AsientoMaquina::Abrir(const Vista& v) {
  const int16_t c = LanceDe(v.lance).decideEnvite(v, azar_);
  if (c != Codigo::EnvidoMas) return {c, 0};
  return {c, static_cast<int16_t>(std::nearbyint(5.0f * azar_.Sacar()) + 2)};
}

Jugada AsientoMaquina::Responder(const Vista& v) {
  int16_t c = LanceDe(v.lance).decideRespuesta(v, azar_);
  // Two computer seats would raise each other for ever: past a game's worth of stones on the
  // table, a computer seat accepts instead of raising.
  if (c == Codigo::EnvidoMas && v.Envites[v.lance] + v.Apuesta >= v.reglas->PiedrasJuego)
    c = Codigo::EnvidoQuiero;
  if (c != Codigo::EnvidoMas) return {c, 0};
  return {c, static_cast<int16_t>(static_cast<int>(4.0f * azar_.Sacar()) + 2)};
}

bool AsientoMaquina::Declarar(const Vista& v) {
  return v.lance == 2 ? TienePares(v) : TieneJuego(v);
}

}  // namespace mus
