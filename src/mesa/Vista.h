#pragma once
#include <array>
#include <cstdint>

#include "mesa/Mesa.h"
#include "mesa/Reglas.h"
#include "puertos/Asiento.h"

namespace mus {

struct Contexto;

// What one seat may know when it decides: its own four cards and what the whole table
// sees (the calls, the discards, the declarations, the bets and the score). It holds no
// other seat's card: a seat that decides from a Vista cannot play with the table's hidden
// cards.
struct Vista {
  int16_t asiento = 0;
  std::array<int16_t, 5> mano{};  // its own cards, slots 1..4
  Paso estado = Paso::Mus;
  int16_t lance = -1;  // the lance being bet or declared (0..4), -1 outside them
  std::array<int16_t, 5> Orden{};
  bool PrimeraMano = true;
  int16_t RondasMus = 0;
  int16_t CortaMus = 0;
  std::array<int16_t, 5> OrdenPares{};
  std::array<int16_t, 5> OrdenJuego{};
  std::array<int16_t, 5> Envites{};
  std::array<int16_t, 3> GanaNoQuiero{};
  int16_t Apuesta = 0;
  int16_t ParejaEnvida = 0;
  bool AlPunto = false;
  std::array<int16_t, 2> Piedras{}, Juegos{}, Vacas{};
  std::array<int16_t, 5> Osadia{};
  // What this seat saw of each seat's señas this hand (one bit a seña, mesa/Senas.h): its
  // own, its partner's, and those it caught of the other pair; 0 for nothing seen.
  std::array<uint16_t, 5> senas{};
  // What every card is and is worth, the match's rules and the record of the hand's calls:
  // the same for every seat.
  const std::array<Carta, 41>* cartas = nullptr;
  const Reglas* reglas = nullptr;
  const RegistroMano* registro = nullptr;

  bool operator==(const Vista& o) const;
};

// The view of `asiento` as the table stands, deciding in `lance` (-1 outside the lances).
Vista VistaDe(const Mesa& mesa, const Contexto& ctx, int asiento, int lance = -1);
Vista VistaDe(const Mesa& mesa, const Reglas& reglas, int asiento, int lance = -1);

// k such that Orden(k) is the seat; 0 when none is.
int Posicion(const Vista& v, int asiento);

// A discard as a player hands it in: the marked slots (1..4) go from the first, the cards
// kept move to the front in descending card number, as the table's own player sorts them.
Descarte DescarteOrdenado(const std::array<int16_t, 5>& mano, const std::array<bool, 5>& tira);

}  // namespace mus
