#pragma once
#include <cstdint>

#include "comun/Azar.h"
#include "mesa/Contexto.h"
#include "mesa/Mesa.h"
#include "mesa/Vista.h"

namespace mus {

// The mus: each seat, from the mano, asks for mus or cuts it; all four asking discard.
void PreguntarMus(Mesa& mesa, Contexto& ctx);
void HacerMano(Mesa& mesa, int seat);  // the seat becomes mano
void Descartar(Mesa& mesa, Contexto& ctx);
// The señas, after the mus is cut (at a table that plays them); the narration's seat's lines.
void PasarSenas(Mesa& mesa, Contexto& ctx);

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

// The tavern's rules for a computer seat, from what that seat sees. The mus: one draw.
bool QuiereMus(const Vista& v, Azar& azar);
// The betting: 0 pass or refuse, 1 bet or accept, 2 raise, 3 órdago, -3 silent.
int16_t DecideEnviteGrande(const Vista& v, Azar& azar);
int16_t DecideRespuestaGrande(const Vista& v, Azar& azar);
int16_t DecideEnviteChica(const Vista& v, Azar& azar);
int16_t DecideRespuestaChica(const Vista& v, Azar& azar);
int16_t DecideEnvitePares(const Vista& v, Azar& azar);
int16_t DecideRespuestaPares(const Vista& v, Azar& azar);
int16_t DecideEnviteJuego(const Vista& v, Azar& azar);
int16_t DecideRespuestaJuego(const Vista& v, Azar& azar);
int16_t DecideEnvitePunto(const Vista& v, Azar& azar);
int16_t DecideRespuestaPunto(const Vista& v, Azar& azar);

}  // namespace mus
