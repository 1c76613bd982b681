#pragma once
#include "mesa/Contexto.h"
#include "mesa/Mesa.h"

namespace mus {

// The deck's sounds: -1 the shuffle (then the deal follows), -2 the deal.
void SonidoMazo(Mesa& mesa, Contexto& ctx, int tipo);
// The cards dealt after the discard, seat by seat from `primero`: modo -1 starts the
// sequence with each seat's count, 0 moves it on when a sound ends.
void SonidoCartas(Mesa& mesa, Contexto& ctx, int modo, int c1, int c2, int c3, int c4, int primero);
// The player stopped or closed: the next sound of the sequence, if any.
void Mp1_PlayStateChange(Mesa& mesa, Contexto& ctx, int estado);

}  // namespace mus
