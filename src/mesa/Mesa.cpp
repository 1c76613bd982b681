#include "mesa/Mesa.h"

#include "comun/Numero.h"
#include "comun/Texto.h"
#include "mesa/Contexto.h"
#include "mesa/Modulo.h"
#include "puertos/Observador.h"
#include "puertos/Servicios.h"

namespace mus {

bool EsRotacion(const std::array<int16_t, 5>& orden) {
  for (int i = 0; i < 4; ++i) {
    bool igual = true;
    for (int k = 1; k <= 4; ++k) igual = igual && orden[k] == (k - 1 + i) % 4 + 1;
    if (igual) return true;
  }
  return false;
}

int Posicion(const Mesa& mesa, int seat) {
  for (int k = 1; k <= 4; ++k)
    if (mesa.Orden[k] == seat) return k;
  return 0;
}

void PagarPiedras(Mesa& mesa, Contexto& ctx, int lance, int pareja, int16_t piedras) {
  int16_t antes = mesa.Piedras[pareja];
  Sumar16(mesa.Piedras[pareja], piedras);
  if (ctx.observador) ctx.observador->Piedras(lance, pareja, mesa.Piedras[pareja] - antes);
}

void Avisar(Contexto& ctx, const std::string& texto) { ctx.ui.Informacion(texto); }

std::string NombreSeat(const Modulo& modulo, int seat) {
  return Recortar(modulo.Jugadores[modulo.Personaje[seat]].Nombre);
}

std::string NombreMostrado(const Modulo& modulo, int seat) {
  if (seat == AsientoPropio) return modulo.NombreJugador;
  return modulo.UsarNombres ? NombreSeat(modulo, seat) : "Jugador " + std::to_string(seat);
}

}  // namespace mus
