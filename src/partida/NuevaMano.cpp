// A new hand, after a count, an órdago or a match: the next seat is mano.
#include "comun/Texto.h"
#include "mesa/Cartas.h"
#include "mesa/Modulo.h"
#include "partida/Form1.h"
#include "puertos/Voz.h"
#include "sound/Sonido.h"

namespace mus {

void NuevaMano(Mesa& mesa, Contexto& ctx) {
  ctx.voz.Callar();  // nothing of the last hand is still said over the new deal
  mesa.Orden = {0, mesa.Orden[2], mesa.Orden[3], mesa.Orden[4], mesa.Orden[1]};
  mesa.Text1.clear();
  for (std::string& t : mesa.Text1De) t.clear();
  PonerNarracion(mesa, "");
  mesa.AlPunto = false;
  mesa.RondasMus = 0;
  mesa.Envites = {0, 0, 0, 0, 0};
  mesa.GanaNoQuiero = {SinGanador, SinGanador, SinGanador};
  mesa.Registro.Borrar();
  mesa.SenasPasadas = {};
  mesa.SenasVistas = {};
  PrepararCartas(mesa, ctx);
  mesa.PosMazo = 1;
  SonidoMazo(mesa, ctx, -2);
  Barajar(mesa, ctx, 40);
  for (int s = 1; s <= 4; ++s) Repartir(mesa, ctx, s, 4);
  MostrarCartas(mesa, ctx, 1);
  mesa.Habla = 0;
  mesa.Estado = Paso::Mus;
  PonerNarracion(mesa, "");
  AnadirCartasDe(mesa, "Sus cartas son");
  if (ctx.modulo.UsarNombres)
    Anadir(mesa, NombreSeat(ctx.modulo, mesa.Orden[1]) + " es mano" + CRLF);
  else
    Anadir(mesa, "El jugador " + std::to_string(mesa.Orden[1]) + " es mano." + CRLF);
  Anadir(mesa, "pulse Enter para empezar");
}

}  // namespace mus
