#pragma once
#include <array>

#include "mesa/Mesa.h"
#include "mesa/Vista.h"

namespace mus {

// The cards of a table (their values) and one hand of four (slots 1..4).
using TablaDeCartas = std::array<Carta, 41>;
using ManoDeCuatro = std::array<int16_t, 5>;

// Judging one hand by itself: what a seat can tell of its own cards.
int Reyes(const TablaDeCartas& cartas, const ManoDeCuatro& mano);  // cards of grande value 10
int Ases(const TablaDeCartas& cartas, const ManoDeCuatro& mano);   // cards of grande value 1
int Coincidencias(const TablaDeCartas& cartas, const ManoDeCuatro& mano);  // matching pairs of six
bool TienePares(const TablaDeCartas& cartas, const ManoDeCuatro& mano);
int ClasePares(const TablaDeCartas& cartas,
               const ManoDeCuatro& mano);  // 0, 1 par, 2 medias, 4 dúplex
int NumeroPares(const TablaDeCartas& cartas, const ManoDeCuatro& mano);
int TotalJuego(const TablaDeCartas& cartas, const ManoDeCuatro& mano);
bool TieneJuego(const TablaDeCartas& cartas, const ManoDeCuatro& mano);

// The same for a seat of the table.
inline int Reyes(const Mesa& mesa, int seat) { return Reyes(mesa.Cartas, mesa.Manos[seat]); }
inline int Ases(const Mesa& mesa, int seat) { return Ases(mesa.Cartas, mesa.Manos[seat]); }
inline int Coincidencias(const Mesa& mesa, int seat) {
  return Coincidencias(mesa.Cartas, mesa.Manos[seat]);
}
inline bool TienePares(const Mesa& mesa, int seat) {
  return TienePares(mesa.Cartas, mesa.Manos[seat]);
}
inline int ClasePares(const Mesa& mesa, int seat) {
  return ClasePares(mesa.Cartas, mesa.Manos[seat]);
}
inline int NumeroPares(const Mesa& mesa, int seat) {
  return NumeroPares(mesa.Cartas, mesa.Manos[seat]);
}
inline int TotalJuego(const Mesa& mesa, int seat) {
  return TotalJuego(mesa.Cartas, mesa.Manos[seat]);
}
inline bool TieneJuego(const Mesa& mesa, int seat) {
  return TieneJuego(mesa.Cartas, mesa.Manos[seat]);
}

// The same for the seat a view is made for, from its own cards.
inline int Reyes(const Vista& v) { return Reyes(*v.cartas, v.mano); }
inline int Ases(const Vista& v) { return Ases(*v.cartas, v.mano); }
inline int Coincidencias(const Vista& v) { return Coincidencias(*v.cartas, v.mano); }
inline bool TienePares(const Vista& v) { return TienePares(*v.cartas, v.mano); }
inline int ClasePares(const Vista& v) { return ClasePares(*v.cartas, v.mano); }
inline int NumeroPares(const Vista& v) { return NumeroPares(*v.cartas, v.mano); }
inline int TotalJuego(const Vista& v) { return TotalJuego(*v.cartas, v.mano); }
inline bool TieneJuego(const Vista& v) { return TieneJuego(*v.cartas, v.mano); }

// Judging the hands on the table. Winners are pairs (0 or 1).
int GanadorGrande(const Mesa& mesa);
int GanadorChica(const Mesa& mesa);
int GanadorPares(const Mesa& mesa);  // -1 when nobody holds pares
int RangoJuego(int total);           // 10 for 31 ... 1 for 33, 0 without juego
int LugarJuego(int total);           // 1 for 31 ... 10 for 33
int GanadorJuego(const Mesa& mesa);
int GanadorPunto(const Mesa& mesa);

}  // namespace mus
