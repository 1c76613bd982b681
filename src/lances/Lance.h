#pragma once
#include <cstdint>

#include "comun/Azar.h"
#include "mesa/Mesa.h"

namespace mus {

// What makes one lance differ from another in the betting protocol: texts, the record
// entry, which seats speak, the decisions, the winner and the steps that follow.
struct Lance {
  int indice;                    // entry of `Envites`
  int ganaNoQuiero;              // entry of `GanaNoQuiero`, -1 when the lance keeps none
  const char* encabezado;        // Text2 when the opening starts
  const char* dialogoApertura;   // the betting dialog's caption when the human opens
  const char* entradaApertura;   // the input box's title for the human's envido más
  const char* dialogoRespuesta;  // the same two when the human answers
  const char* entradaRespuesta;
  const char* todosPasan;           // appended when nobody bets
  const char* ordago;               // the box of an accepted órdago, before the winning pair
  bool avisoTrasOrdago;             // "Pulse enter para continuar" appended after that box
  const char* aviso;                // prompt after a refused or accepted bet
  Paso respuesta;                   // the answer step, run at once after a bet
  Paso siguiente;                   // the step after the lance: nobody bet, or the bet was settled
  bool (*habla)(const Mesa&, int);  // seats that speak; null for all four
  int16_t (*decideEnvite)(const Mesa&, int, Azar&);
  int16_t (*decideRespuesta)(const Mesa&, int, Azar&);
  int (*ganador)(const Mesa&);
};

const Lance& LanceGrande();
const Lance& LanceChica();
const Lance& LancePares();
const Lance& LanceJuego();
const Lance& LancePunto();

}  // namespace mus
