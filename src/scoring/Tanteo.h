#pragma once
#include "mesa/Contexto.h"
#include "mesa/Mesa.h"

namespace mus {

// Text3: stones, games and cows of both pairs.
void MostrarTanteo(Mesa& mesa);
// A pair past half the games of a cow wins it; past half the cows, the match, which the
// driver then ends (Conductor::FinPartida).
void ComprobarVaca(Mesa& mesa, Contexto& ctx);
// The pair wins the game: the stones go back to 0, the cow is checked and the next Enter
// starts a new hand.
void GanarJuego(Mesa& mesa, Contexto& ctx, int w);
// The count at the end of a hand.
void ContarMano(Mesa& mesa, Contexto& ctx);

}  // namespace mus
