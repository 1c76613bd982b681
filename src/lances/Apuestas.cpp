// The betting protocol shared by the five lances: an opening in which the seats, from the
// mano, pass or bet, and an answer in which the other pair accepts, refuses or raises.
#include <algorithm>
#include <cmath>

#include "characters/Expresiones.h"
#include "comun/Numero.h"
#include "comun/Texto.h"
#include "lances/Lance.h"
#include "lances/Lances.h"
#include "mesa/Cartas.h"
#include "mesa/Modulo.h"
#include "mesa/Vista.h"
#include "puertos/Asiento.h"
#include "puertos/Dialog.h"
#include "puertos/Observador.h"
#include "scoring/Tanteo.h"

namespace mus {

namespace {
// Respuestas_ takes this exact text out of the narration on each step of its loop and may append
// it after an órdago, so adding and removing must share one constant.
const std::string kContinuar = "Pulse enter para continuar";

// Asks the seats in Orden until one bets. That first bet fixes Apuesta and ParejaEnvida and hands
// over to l.respuesta, where Respuestas_ reads both. If nobody bets, Apuesta stays 0 and the table
// goes straight to l.siguiente.
void Envites_(Mesa& mesa, Contexto& ctx, const Lance& l) {
  mesa.Apuesta = 0;
  PonerNarracion(mesa, l.encabezado);
  if (ctx.observador) ctx.observador->LanceAbierto(l.indice);
  for (int i = 1; i <= 4; ++i) {
    int s = mesa.Orden[i];
    // A lance without a habla test lets all four seats speak; otherwise a seat that fails it is
    // neither asked nor recorded.
    if (l.habla && !l.habla(mesa, s)) continue;
    mesa.Habla = static_cast<int16_t>(s);
    const Jugada j = ctx.asientos[s]->Abrir(VistaDe(mesa, ctx, s, l.indice));
    bool apuesta = true;
    switch (j.codigo) {
      case Codigo::PasoNoQuiero:
        mesa.Registro.Anotar(s, Llamada::Paso, l.indice);
        DecirExpresion(mesa, ctx, s, Situacion::Paso, SinNumero);
        apuesta = false;
        break;
      case Codigo::EnvidoQuiero:
        mesa.Apuesta = 2;
        mesa.Registro.Anotar(s, Llamada::Envido, l.indice, mesa.Apuesta);
        DecirExpresion(mesa, ctx, s, Situacion::Envi, SinNumero);
        break;
      case Codigo::EnvidoMas:
        // An envido más opens with two stones at least.
        mesa.Apuesta = std::max<int16_t>(j.piedras, 2);
        mesa.Registro.Anotar(s, Llamada::EnvidoMas, l.indice, mesa.Apuesta);
        DecirExpresion(mesa, ctx, s, Situacion::EnvM, mesa.Apuesta);
        break;
      case Codigo::Ordago:
        mesa.Registro.Anotar(s, Llamada::Ordago, l.indice);
        DecirExpresion(mesa, ctx, s, Situacion::Orda, SinNumero);
        mesa.Apuesta = ApuestaOrdago;
        break;
      // Silence is recorded but is no bet, so the next seat is asked just as after a pass.
      default:
        mesa.Registro.Anotar(s, Llamada::Callado, l.indice);
        apuesta = false;
        break;
    }
    if (apuesta) {
      if (ctx.observador) ctx.observador->Envidado(l.indice);
      // Pairs are told by parity: seats 1 and 3 are pair 1, seats 2 and 4 are pair 0.
      mesa.ParejaEnvida = static_cast<int16_t>(s % 2);
      mesa.Estado = l.respuesta;
      return;
    }
  }
  if (ctx.observador) ctx.observador->LanceEnPaso(l.indice);
  Anadir(mesa, l.todosPasan);
  mesa.Estado = l.siguiente;
}

void Respuestas_(Mesa& mesa, Contexto& ctx, const Lance& l) {
  // Holds the stones already accepted in this lance, apart from mesa.Apuesta, the bet still
  // waiting for an answer. It is a reference, so the writes below land in the table itself.
  int16_t& envites = mesa.Envites[l.indice];
  // Refusal is the starting assumption: if the seats asked all refuse or keep silent, no flag
  // changes and the bet is settled as refused.
  bool rechazado = true, aceptado = false, ordagoAceptado = false;
  for (int k = 1; k <= 4 && !aceptado && !ordagoAceptado; ++k) {
    QuitarDeNarracion(mesa, kContinuar);
    int s = mesa.Orden[k];
    // ParejaEnvida changes with every raise, so this test turns the question back to the pair that
    // was answering a moment ago.
    if (s % 2 == mesa.ParejaEnvida) continue;
    if (l.habla && !l.habla(mesa, s)) continue;
    mesa.Habla = static_cast<int16_t>(s);
    Jugada j = ctx.asientos[s]->Responder(VistaDe(mesa, ctx, s, l.indice));
    // An órdago is only accepted or refused.
    if (mesa.Apuesta == ApuestaOrdago && j.codigo > Codigo::EnvidoQuiero)
      j.codigo = Codigo::EnvidoQuiero;
    switch (j.codigo) {
      // One refusal doesn't end the loop, because the partner may still accept or raise.
      case Codigo::PasoNoQuiero:
        mesa.Registro.Anotar(s, Llamada::NoQuiero, l.indice);
        DecirExpresion(mesa, ctx, s, Situacion::NQui, SinNumero);
        break;
      case Codigo::EnvidoQuiero:
        rechazado = false;
        mesa.Registro.Anotar(s, Llamada::Quiero, l.indice);
        DecirExpresion(mesa, ctx, s, Situacion::SQui, SinNumero);
        if (mesa.Apuesta == ApuestaOrdago) {
          ordagoAceptado = true;
          envites = EnviteOrdago;
        } else {
          aceptado = true;
          Sumar16(envites, mesa.Apuesta);
        }
        mesa.Apuesta = 0;
        break;
      case Codigo::EnvidoMas:
        // Raising accepts the bet that stood. After an envido of 2 and a raise of 5, envites is 2
        // and Apuesta 5: a refusal now pays 2, an acceptance leaves 7.
        Sumar16(envites, mesa.Apuesta);
        // A raise is of one stone at least.
        mesa.Apuesta = std::max<int16_t>(j.piedras, 1);
        mesa.Registro.Anotar(s, Llamada::EnvidoMas, l.indice, mesa.Apuesta);
        DecirExpresion(mesa, ctx, s, Situacion::EnvM, mesa.Apuesta);
        rechazado = true;
        mesa.ParejaEnvida = static_cast<int16_t>(s % 2);
        // The loop's increment turns this into 1, so the answers start again from the first seat
        // in Orden, now for the other pair.
        k = 0;
        break;
      case Codigo::Ordago:
        Sumar16(envites, mesa.Apuesta);
        mesa.Registro.Anotar(s, Llamada::Ordago, l.indice);
        DecirExpresion(mesa, ctx, s, Situacion::Orda, SinNumero);
        rechazado = true;
        mesa.Apuesta = ApuestaOrdago;
        mesa.ParejaEnvida = static_cast<int16_t>(s % 2);
        k = 0;
        break;
      default:
        mesa.Registro.Anotar(s, Llamada::Callado, l.indice);
        break;  // Codigo::Callado: neither speaks nor answers
    }
  }
  if (rechazado) {
    // A bet refused before anything was accepted pays one stone; after raises, the refused pair
    // pays what had been accepted up to then.
    int16_t a = envites == 0 ? int16_t{1} : envites;
    if (ctx.observador) ctx.observador->NoQuerido(l.indice);
    PagarPiedras(mesa, ctx, l.indice, mesa.ParejaEnvida, a);
    MostrarTanteo(mesa);
    Anadir(mesa, "la pareja " + std::to_string(mesa.ParejaEnvida) + " se saca " +
                     std::to_string(a) + (a == 1 ? " piedra" : " piedras") + CRLF);
    // Written only after the amount was read into a, since the marker overwrites the accepted
    // stones.
    envites = EnviteResuelto;
    // A negative ganaNoQuiero means the lance keeps no note of who won it by refusal.
    if (l.ganaNoQuiero >= 0) mesa.GanaNoQuiero[l.ganaNoQuiero] = mesa.ParejaEnvida;
    mesa.Apuesta = 0;
    Anadir(mesa, l.aviso);
    mesa.Estado = l.siguiente;
  } else if (aceptado) {
    if (ctx.observador) ctx.observador->Querido(l.indice);
    Anadir(mesa, "envite querido" + CRLF + l.aviso);
    mesa.Estado = l.siguiente;
  } else {
    // Only an accepted órdago gets here. The lance is decided at once by l.ganador, and the hand
    // ends through FinManoOrdago instead of moving on to l.siguiente.
    int w = l.ganador(mesa);
    if (ctx.observador) ctx.observador->OrdagoGanado(l.indice, w);
    MostrarCartas(mesa, ctx, -1);
    Avisar(ctx, l.ordago + std::to_string(w));
    if (l.avisoTrasOrdago) Anadir(mesa, kContinuar);
    FinManoOrdago(mesa, ctx, w);
  }
}

}  // namespace

// The outer max keeps the upper limit from falling below the lower one. With PiedrasJuego at 40
// the range is 2 to 41.
LimitesEnvite LimitesEnvidoMas(const Vista& v) {
  return {2, static_cast<int16_t>(std::max(2, v.reglas->PiedrasJuego + 1))};
}

void FinManoOrdago(Mesa& mesa, Contexto& ctx, int w) {
  GanarJuego(mesa, ctx, w);
  MostrarTanteo(mesa);
  PonerNarracion(mesa, "Pulse enter para empezar una nueva mano");
}

void EnvitesGrande(Mesa& mesa, Contexto& ctx) { Envites_(mesa, ctx, LanceGrande()); }
void RespuestasGrande(Mesa& mesa, Contexto& ctx) { Respuestas_(mesa, ctx, LanceGrande()); }
void EnvitesChica(Mesa& mesa, Contexto& ctx) { Envites_(mesa, ctx, LanceChica()); }
void RespuestasChica(Mesa& mesa, Contexto& ctx) { Respuestas_(mesa, ctx, LanceChica()); }
void EnvitesPares(Mesa& mesa, Contexto& ctx) { Envites_(mesa, ctx, LancePares()); }
void RespuestasPares(Mesa& mesa, Contexto& ctx) { Respuestas_(mesa, ctx, LancePares()); }
void EnvitesJuego(Mesa& mesa, Contexto& ctx) { Envites_(mesa, ctx, LanceJuego()); }
void RespuestasJuego(Mesa& mesa, Contexto& ctx) { Respuestas_(mesa, ctx, LanceJuego()); }
void EnvitesPunto(Mesa& mesa, Contexto& ctx) { Envites_(mesa, ctx, LancePunto()); }
void RespuestasPunto(Mesa& mesa, Contexto& ctx) { Respuestas_(mesa, ctx, LancePunto()); }

}  // namespace mus
