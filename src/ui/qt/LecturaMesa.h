#pragma once
// What the windows read from the table's state beyond its three texts. Kept in one place, so
// that a change in how the table holds its state touches only this file.
#include <array>
#include <string>
#include <vector>

namespace mus {

class Form1;
struct Mesa;
struct RegistroMano;

// The bet the human is answering in the betting dialog: the lance, the standing bet and the
// pair that made it, as one line ("Grande. Envite de 2 piedras de la pareja 0: El Cura y Ñoño
// Gómez.").
std::string TextoApuesta(const Form1& tabla);

// True when this key (the table's key code, before the table reads it) starts a new hand:
// Q at any moment, Enter after the end of a hand.
bool EmpiezaMano(const Form1& tabla, int codigo);

// How a lance stands, replayed from the calls of the hand: what has been bet in it and how
// it ended. `van` is what earlier raises put on the table (what a refusal pays, one stone at
// least), `sube` the bet standing on top of it (-1 an órdago).
struct Apostado {
  enum class Fin { Abierto, EnPaso, Querido, OrdagoQuerido, NoQuerido, SinJugar };
  bool envidado = false;  // somebody bet
  bool hablado = false;   // somebody opened it, to bet or to pass
  int van = 0;
  int sube = 0;
  Fin fin = Fin::SinJugar;
  int Pagado() const { return van == 0 ? 1 : van; }  // what a refusal paid
};
// Lance 0 grande to 4 punto of the hand in course.
Apostado ApostadoEn(const Mesa& mesa, int lance);

// What the felt shows of the hand in course, from the public record of its calls.
struct ResumenMano {
  int lance = -1;           // the lance on the table: -1 the mus, 0 grande .. 4 punto, 5 the count
  std::string nombreLance;  // "Mus", "Grande", "Chica", ..., "Recuento"
  std::string apuesta;      // the bet standing now ("Van 36, suben 2"), or empty
  std::vector<std::string> resultados;  // each lance already played ("Grande: 5 queridas")
  std::array<std::string, 5> dicho;     // [seat] its last call in this lance, or empty
};
// `decidiendo`: the lance the player is being asked about (-1 the mus), or kNadaPendiente.
inline constexpr int kNadaPendiente = -9;
// `contando`: the count is running (a box of the count is up).
ResumenMano ResumirMano(const Form1& tabla, int decidiendo = kNadaPendiente, bool contando = false);

// The stake of a lance being bet, in words: "Envite de 2", "Van 36, suben 2", "Órdago".
std::string TextoEnvite(const Apostado& a);

// The two players of a pair (1 the player's, 0 the opponents'), as the table names them:
// "El Cura y Ñoño Gómez".
std::string NombresPareja(const Form1& tabla, int pareja);

// The score line as the table writes it, for the numbers the table holds now: the same text
// Text3 gets the next time the table writes it. Empty while the table has written none.
std::string LineaTanteo(const Form1& tabla);

// The score as a screen reader reads it, the pairs by their names, the player's first: "Ana y
// Doña Remedios: 12 piedras de 35, 1 juego, 0 vacas; Baltasar y el Chato: 9 piedras de 35, 0
// juegos, 0 vacas."
std::string TanteoLeido(const Form1& tabla);

}  // namespace mus
