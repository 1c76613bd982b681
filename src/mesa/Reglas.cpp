/*
 * Starts from the default format and takes each number within range: {40, none, 1000} gives 40, 3,
 * 3.
 */
#include "mesa/Reglas.h"

namespace mus {

Reglas Reglas::ConFormato(const std::array<std::optional<int>, 3>& formato) {
  Reglas r;
  // Same order as `formato`: stones, games, cows.
  int16_t* campos[3] = {&r.PiedrasJuego, &r.JuegosVaca, &r.VacasPartida};
  for (int i = 0; i < 3; ++i)
    if (formato[i] && EnRango(*formato[i])) *campos[i] = static_cast<int16_t>(*formato[i]);
  return r;
}

}  // namespace mus
