#pragma once
#include <cstdint>

#include "comun/Azar.h"
#include "mesa/Contexto.h"
#include "mesa/Mesa.h"

namespace mus {

// The mus: each seat, from the mano, asks for mus or cuts it; all four asking discard.
void PreguntarMus(Mesa& mesa, Contexto& ctx);
bool QuiereMus(const Mesa& mesa, int seat, Azar& azar);
void HacerMano(Mesa& mesa, int seat);  // the seat becomes mano
void Descartar(Mesa& mesa, Contexto& ctx);

// The lances' openings and answers, and the pares and juego declarations.
void EnvitesGrande(Mesa& mesa, Contexto& ctx);
void RespuestasGrande(Mesa& mesa, Contexto& ctx);
void EnvitesChica(Mesa& mesa, Contexto& ctx);
void RespuestasChica(Mesa& mesa, Contexto& ctx);
void DeclararPares(Mesa& mesa, Contexto& ctx);
void EnvitesPares(Mesa& mesa, Contexto& ctx);
void RespuestasPares(Mesa& mesa, Contexto& ctx);
void DeclararJuego(Mesa& mesa, Contexto& ctx);
void EnvitesJuego(Mesa& mesa, Contexto& ctx);
void RespuestasJuego(Mesa& mesa, Contexto& ctx);
void EnvitesPunto(Mesa& mesa, Contexto& ctx);
void RespuestasPunto(Mesa& mesa, Contexto& ctx);
// An accepted órdago: the pair wins the game and the hand ends.
void FinManoOrdago(Mesa& mesa, Contexto& ctx, int w);

// The computer's decisions: 0 pass or refuse, 1 bet or accept, 2 raise, 3 órdago, -3 silent.
int16_t DecideEnviteGrande(const Mesa& mesa, int seat, Azar& azar);
int16_t DecideRespuestaGrande(const Mesa& mesa, int seat, Azar& azar);
int16_t DecideEnviteChica(const Mesa& mesa, int seat, Azar& azar);
int16_t DecideRespuestaChica(const Mesa& mesa, int seat, Azar& azar);
int16_t DecideEnvitePares(const Mesa& mesa, int seat, Azar& azar);
int16_t DecideRespuestaPares(const Mesa& mesa, int seat, Azar& azar);
int16_t DecideEnviteJuego(const Mesa& mesa, int seat, Azar& azar);
int16_t DecideRespuestaJuego(const Mesa& mesa, int seat, Azar& azar);
int16_t DecideEnvitePunto(const Mesa& mesa, int seat, Azar& azar);
int16_t DecideRespuestaPunto(const Mesa& mesa, int seat, Azar& azar);

}  // namespace mus
