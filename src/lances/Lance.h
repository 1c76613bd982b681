#pragma once
#include <cstdint>

#include "comun/Azar.h"
#include "mesa/Mesa.h"

namespace mus {

// What makes one lance differ from another in the betting protocol: texts, the record
// entry, which seats speak, the decisions, the winner and how `Estado` moves.
struct Lance {
  int indice;        // entry of `Envites`
  int ganaNoQuiero;  // entry of `GanaNoQuiero`, -1 when the lance keeps none
  const char* encabezado;
  const char* dialogoApertura;
  const char* entradaApertura;
  const char* dialogoRespuesta;
  const char* entradaRespuesta;
  const char* todosPasan;
  int16_t pasoTodosPasan;
  const char* ordago;               // the box of an accepted órdago, before the winning pair
  bool avisoTrasOrdago;             // "Pulse enter para continuar" appended after that box
  const char* aviso;                // prompt after a refused or accepted bet
  int16_t pasoRespuesta;            // added to `Estado` after a refused or accepted bet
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
