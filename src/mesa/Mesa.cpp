#include "mesa/Mesa.h"

#include "comun/Texto.h"
#include "mesa/Modulo.h"

namespace mus {

int Posicion(const Mesa& mesa, int seat) {
  for (int k = 1; k <= 4; ++k)
    if (mesa.Orden[k] == seat) return k;
  return 0;
}

std::string NombreSeat(const Modulo& modulo, int seat) {
  return Recortar(modulo.Jugadores[modulo.Personaje[seat]].Nombre);
}

}  // namespace mus
