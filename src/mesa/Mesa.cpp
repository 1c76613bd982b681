/*
 * Small operations on the table that other code builds on: checking and searching the playing
 * order, paying stones, editing the narration and choosing the name a seat is shown by. The
 * narration is held in parallel copies, Text2 for seat 1 and Text2De[k] for each seat marked in
 * Lectores, so an edit meant for everyone has to reach them all or the copies drift apart.
 */
#include "mesa/Mesa.h"

#include "comun/Numero.h"
#include "comun/Texto.h"
#include "mesa/Contexto.h"
#include "mesa/Modulo.h"
#include "puertos/Observador.h"
#include "puertos/Servicios.h"

namespace mus {

// Tries the four shifts of 1, 2, 3, 4: for the order 3, 4, 1, 2 the shift i = 2 matches at every
// k, as (1 - 1 + 2) % 4 + 1 = 3 and so on. Index 0 is not looked at.
bool EsRotacion(const std::array<int16_t, 5>& orden) {
  for (int i = 0; i < 4; ++i) {
    bool igual = true;
    for (int k = 1; k <= 4; ++k) igual = igual && orden[k] == (k - 1 + i) % 4 + 1;
    if (igual) return true;
  }
  return false;
}

int Posicion(const Mesa& mesa, int seat) {
  for (int k = 1; k <= 4; ++k)
    if (mesa.Orden[k] == seat) return k;
  return 0;
}

void PagarPiedras(Mesa& mesa, Contexto& ctx, int lance, int pareja, int16_t piedras) {
  int16_t antes = mesa.Piedras[pareja];
  Sumar16(mesa.Piedras[pareja], piedras);
  // Reports how far the score really moved, measured after Sumar16, rather than the amount asked
  // for.
  if (ctx.observador) ctx.observador->Piedras(lance, pareja, mesa.Piedras[pareja] - antes);
}

void Avisar(Contexto& ctx, const std::string& texto) { ctx.ui.Informacion(texto); }

void PonerNarracion(Mesa& mesa, const std::string& s) {
  if (mesa.SinTextos) return;
  mesa.Text2 = s;
  for (int k = 1; k <= 4; ++k)
    if (mesa.Lectores[k]) mesa.Text2De[k] = s;
}

void AnadirPara(Mesa& mesa, int seat, const std::string& s) {
  if (mesa.SinTextos) return;
  if (seat == AsientoPropio) mesa.Text2 += s;
  if (seat >= 1 && seat <= 4 && mesa.Lectores[seat]) mesa.Text2De[seat] += s;
}

void QuitarDeNarracion(Mesa& mesa, const std::string& pieza) {
  if (mesa.SinTextos) return;
  mesa.Text2 = Reemplazar(mesa.Text2, pieza, "");
  for (int k = 1; k <= 4; ++k)
    if (mesa.Lectores[k]) mesa.Text2De[k] = Reemplazar(mesa.Text2De[k], pieza, "");
}

void QuitarUltimoCaracter(Mesa& mesa) {
  // pop_back on an empty string is undefined, so each text is tested first.
  if (!mesa.Text2.empty()) mesa.Text2.pop_back();
  for (int k = 1; k <= 4; ++k)
    if (mesa.Lectores[k] && !mesa.Text2De[k].empty()) mesa.Text2De[k].pop_back();
}

std::string NombreSeat(const Modulo& modulo, int seat) {
  // In seats 2 to 4 a person's name goes before that of the character Personaje gives the seat.
  if (seat >= 2 && seat <= 4 && !modulo.Personas[seat].empty()) return modulo.Personas[seat];
  return Recortar(modulo.Jugadores[modulo.Personaje[seat]].Nombre);
}

std::string NombreMostrado(const Modulo& modulo, int seat) {
  if (seat == AsientoPropio) return modulo.NombreJugador;
  return modulo.UsarNombres ? NombreSeat(modulo, seat) : "Jugador " + std::to_string(seat);
}

}  // namespace mus
