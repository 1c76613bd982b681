#pragma once
#include <array>
#include <string>

#include "mesa/Contexto.h"
#include "mesa/Mesa.h"
#include "mesa/Reglas.h"

namespace mus {

// The card table of a match: the 40 cards with their values under these rules, and the empty
// slot 0, as every new hand lays them.
std::array<Carta, 41> TablaCartas(const Reglas& reglas);
// The 40 cards in order (the table's, from the context), the deck in order, then shuffled.
void PrepararCartas(Mesa& mesa, Contexto& ctx);
// 20,000 swaps of two of the first n deck places.
void Barajar(Mesa& mesa, Contexto& ctx, int n);
// Deals n cards into the seat's last slots, then sorts the hand by grande value.
void Repartir(Mesa& mesa, Contexto& ctx, int seat, int n);
void GuardarDescarte(Mesa& mesa, int seat, int slot);
// Text1 shows the seat's hand, or all four for -1 (and so do the texts of the seats read
// elsewhere: all four, or each its own).
void MostrarCartas(Mesa& mesa, const Contexto& ctx, int seat);
// Seat `seat` is read elsewhere from now on, part-way through a match (one taken up again): its
// cards' text as the table shows them now (all four only when all four are on show), its
// narration from the next step.
void LeerFuera(Mesa& mesa, const Contexto& ctx, int seat);
// The seat's four cards on one line.
std::string TextoMano(const Mesa& mesa, int seat = AsientoPropio);
// Every seat whose narration is read is told its cards: the heading, a line break, the cards.
void AnadirCartasDe(Mesa& mesa, const char* encabezado);

}  // namespace mus
