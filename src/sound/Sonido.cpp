/*
 * Chains the table's card sounds through the player's stop reports: EstadoSonido holds what
 * Mp1_PlayStateChange does when the current sound ends. After the shuffle (-1) comes the deal
 * (-2), which leads to nothing more; 0 moves SecuenciaReparto on to the next seat.
 */
#include "sound/Sonido.h"

#include "comun/Numero.h"
#include "comun/Texto.h"
#include "puertos/Reproductor.h"
#include "sound/Lugares.h"

namespace mus {

void SonidoMazo(Mesa& mesa, Contexto& ctx, int tipo) {
  ctx.mp1.SetVeces(1);
  if (tipo == -2) {
    ctx.mp1.Abrir(RutaEn(ctx.carpetas.sonidos, "Son_ReparteCartas.mp3"));
    mesa.EstadoSonido = -2;
  } else if (tipo == -1) {
    ctx.mp1.Abrir(RutaEn(ctx.carpetas.sonidos, "Son_BarajaCartas.mp3"));
    mesa.EstadoSonido = -1;
  }
}

void SonidoCartas(Mesa& mesa, Contexto& ctx, int modo, int c1, int c2, int c3, int c4,
                  int primero) {
  mesa.EstadoSonido = 0;
  Secuencia& s = mesa.SecuenciaReparto;
  if (modo == -1) {
    // Seats run from 1 to 4, so index 0 is only filler.
    s.Cuentas = {0, static_cast<int16_t>(c1), static_cast<int16_t>(c2), static_cast<int16_t>(c3),
                 static_cast<int16_t>(c4)};
    s.Turno = static_cast<int16_t>(primero);
    s.Pasos = 1;
  } else {
    // Pasos counts the seats visited, the first included: from primero 3 the turns go 3, 4, 1, 2,
    // and the fifth step ends the sequence.
    do {
      if (++s.Turno > 4) s.Turno -= 4;
      Sumar16(s.Pasos, 1);
      if (s.Pasos >= 5) {
        ctx.mp1.SetBalance(0);
        ctx.mp1.SetVolumen(-320);
        ctx.mp1.SetVeces(1);
        ctx.mp1.Parar();
        return;
      }
    } while (s.Cuentas[s.Turno] == 0);
  }
  int16_t veces = s.Cuentas[s.Turno];
  // One sound repeated per card, so the seat's whole count ends in a single stop report.
  ctx.mp1.SetVeces(veces);
  ctx.mp1.SetBalance(kLugares[s.Turno].balance);
  ctx.mp1.SetVolumen(kLugares[s.Turno].volumen);
  if (veces <= 0) {
    // A count of 0 plays nothing: the sequence moves on as if the sound had ended.
    SonidoCartas(mesa, ctx, 0, 0, 0, 0, 0, 0);
    return;
  }
  ctx.mp1.Abrir(RutaEn(ctx.carpetas.sonidos, "Son_DaUnaCarta.wav"));
}

void Mp1_PlayStateChange(Mesa& mesa, Contexto& ctx, int estado) {
  if (estado != 0 && estado != 6) return;
  if (mesa.EstadoSonido == -1)
    SonidoMazo(mesa, ctx, -2);
  else if (mesa.EstadoSonido == 0)
    SonidoCartas(mesa, ctx, 0, 0, 0, 0, 0, 0);
}

}  // namespace mus
