#pragma once
// What the windows read from the table's state beyond its three texts. Kept in one place, so
// that a change in how the table holds its state touches only this file.
#include <string>

namespace mus {

class Form1;

// The bet the human is answering in the betting dialog: the lance, the standing bet and the
// pair that made it, as one line ("Grande. Envite de 2 piedras de la pareja 0: El Cura y Ñoño
// Gómez.").
std::string TextoApuesta(const Form1& tabla);

// True when this key (the table's key code, before the table reads it) starts a new hand:
// Q at any moment, Enter after the end of a hand.
bool EmpiezaMano(const Form1& tabla, int codigo);

}  // namespace mus
