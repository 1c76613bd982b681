#pragma once
#include <cstdint>

#include "comun/Azar.h"
#include "mesa/Mesa.h"
#include "mesa/Vista.h"

namespace mus {

// What makes one lance differ from another in the betting protocol: texts, the record
// entry, which seats speak, the decisions, the winner and the steps that follow.
struct Lance {
  int indice;                    // entry of `Envites`
  int ganaNoQuiero;              // entry of `GanaNoQuiero`, -1 when the lance keeps none
  const char* encabezado;        // Text2 when the opening starts
  const char* dialogoApertura;   // the betting dialog's caption when the player opens
  const char* entradaApertura;   // the input box's title for the player's envido más
  const char* dialogoRespuesta;  // the same two when the player answers
  const char* entradaRespuesta;
  const char* todosPasan;           // appended when nobody bets
  const char* ordago;               // the box of an accepted órdago, before the winning pair
  bool avisoTrasOrdago;             // "Pulse enter para continuar" appended after that box
  const char* aviso;                // prompt after a refused or accepted bet
  Paso respuesta;                   // the answer step, run at once after a bet
  Paso siguiente;                   // the step after the lance: nobody bet, or the bet was settled
  bool (*habla)(const Mesa&, int);  // seats that speak; null for all four
  // The tavern's rules for a computer seat.
  int16_t (*decideEnvite)(const Vista&, Azar&);
  int16_t (*decideRespuesta)(const Vista&, Azar&);
  int (*ganador)(const Mesa&);
};

const Lance& LanceGrande();
const Lance& LanceChica();
const Lance& LancePares();
const Lance& LanceJuego();
const Lance& LancePunto();
// The lance by its index, 0 grande to 4 punto.
const Lance& LanceDe(int indice);

// What a player may name for an envido más in the view's lance: two stones at least, and at
// most a game's stones and one, which win the game from nothing: more can win no more.
struct LimitesEnvite {
  int16_t minimo, maximo;
};
LimitesEnvite LimitesEnvidoMas(const Vista& v);

// What makes the declaration of pares differ from that of juego, for the seats that answer
// it: the question's title and the corrections when the player says what is not so.
struct TextosDeclaracion {
  const char* titulo;
  const char* siTiene;  // the player holds them and said No
  const char* noTiene;  // the player said Yes without them
};
// The declaration of lance 2 (pares) or 3 (juego).
const TextosDeclaracion& TextosDeclaracionDe(int lance);

}  // namespace mus
