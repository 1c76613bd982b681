#pragma once
#include "mesa/Mesa.h"

namespace mus {

// Judging the hands on the table. Winners are pairs (0 or 1).
int Reyes(const Mesa& mesa, int seat);  // cards of grande value 10
int Ases(const Mesa& mesa, int seat);   // cards of grande value 1
int GanadorGrande(const Mesa& mesa);
int GanadorChica(const Mesa& mesa);
int Coincidencias(const Mesa& mesa, int seat);  // matching card pairs among the six
bool TienePares(const Mesa& mesa, int seat);
int ClasePares(const Mesa& mesa, int seat);  // 0 none, 1 par, 2 medias, 4 dúplex
int NumeroPares(const Mesa& mesa, int seat);
int GanadorPares(const Mesa& mesa);  // -1 when nobody holds pares
int TotalJuego(const Mesa& mesa, int seat);
bool TieneJuego(const Mesa& mesa, int seat);
int RangoJuego(int total);  // 10 for 31 ... 1 for 33, 0 without juego
int LugarJuego(int total);  // 1 for 31 ... 10 for 33
int GanadorJuego(const Mesa& mesa);
int GanadorPunto(const Mesa& mesa);

}  // namespace mus
