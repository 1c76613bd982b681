#include "scoring/Tanteo.h"

// The score: the line of stones, games and cows, the game a pair wins, the cow and the
// match. It counts and says who won; what the end of a match brings is the driver's.
#include "comun/Numero.h"
#include "comun/Texto.h"
#include "mesa/Modulo.h"
#include "mesa/Reglas.h"
#include "puertos/Conductor.h"
#include "puertos/Observador.h"
#include "puertos/Servicios.h"

namespace mus {

void MostrarTanteo(Mesa& mesa) {
  if (mesa.SinTextos) return;
  mesa.Text3 =
      "Piedras: " + std::to_string(mesa.Piedras[1]) + " / " + std::to_string(mesa.Piedras[0]) +
      ";    juegos: " + std::to_string(mesa.Juegos[1]) + " / " + std::to_string(mesa.Juegos[0]) +
      ";    Vacas: " + std::to_string(mesa.Vacas[1]) + " / " + std::to_string(mesa.Vacas[0]);
}

void ComprobarVaca(Mesa& mesa, Contexto& ctx) {
  int t = ctx.reglas.JuegosVaca / 2;
  int w = -1;
  for (int p = 0; p <= 1; ++p)
    if (mesa.Juegos[p] > t) w = p;
  if (w >= 0) {
    Sumar16(mesa.Vacas[w], 1);
    ++mesa.Historial.vacas[w];
    if (mesa.Vacas[w] > ctx.reglas.VacasPartida / 2) {
      ++mesa.Historial.partidas[w];
      if (ctx.conductor) ctx.conductor->FinPartida(w);
      return;
    }
    ctx.ui.Informacion(
        "La pareja " + std::to_string(w) + " gana esta vaca. El resultado ha sido de " +
        std::to_string(mesa.Juegos[1]) + " a " + std::to_string(mesa.Juegos[0]) + " partidas." +
        CRLF + std::to_string(mesa.Vacas[1]) + " a " + std::to_string(mesa.Vacas[0]) + " vaca.");
    mesa.Juegos = {0, 0};
  }
  MostrarTanteo(mesa);
}

void GanarJuego(Mesa& mesa, Contexto& ctx, int w) {
  Sumar16(mesa.Juegos[w], 1);
  ++mesa.Historial.juegos[w];
  if (ctx.observador) ctx.observador->PiedrasBorradas(mesa.Piedras);
  mesa.Piedras = {0, 0};
  ComprobarVaca(mesa, ctx);
  mesa.Estado = Paso::NuevaMano;
}

}  // namespace mus
