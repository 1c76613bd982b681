#pragma once
#include <cstdint>

#include "mesa/Contexto.h"
#include "mesa/Mesa.h"
#include "mesa/Modulo.h"

namespace mus {

// The seat says its phrase for the situation into Text2; `numero` replaces "&" (SinNumero
// for none).
void DecirExpresion(Mesa& mesa, Contexto& ctx, int seat, Situacion situacion, int16_t numero);

}  // namespace mus
