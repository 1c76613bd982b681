#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "mesa/Registro.h"

namespace mus {

struct Modulo;

// The steps of a hand, by the number `Estado` holds: Enter runs the step it names.
enum class Paso : int16_t {
  NuevaMano = -1,
  Mus = 0,
  EnvitesGrande = 1,
  RespuestasGrande = 2,
  EnvitesChica = 3,
  RespuestasChica = 4,
  DeclararPares = 5,
  EnvitesPares = 6,
  RespuestasPares = 7,
  DeclararJuego = 8,
  EnvitesJuego = 9,
  RespuestasJuego = 10,
  EnvitesPunto = 11,
  RespuestasPunto = 12,
  ContarMano = 13,
};

// The seat the narration speaks to: "Sus cartas son" names its cards, and the narration
// names it by the player's name. Whoever decides for it, person or computer.
inline constexpr int AsientoPropio = 1;

// `Apuesta`: the bet on the table, in stones, 0 for none, or an órdago.
inline constexpr int16_t ApuestaOrdago = -1;
// `Envites`: stones accepted in each lance, or one of these.
inline constexpr int16_t EnviteOrdago = -1;    // an órdago was accepted
inline constexpr int16_t EnviteResuelto = -2;  // refused and paid, or nobody could bet it
// `GanaNoQuiero`: the pair paid for a refused bet in pares, juego or punto, or none.
inline constexpr int16_t SinGanador = -2;

struct Carta {
  int16_t Numero = 0;
  std::string Figura;  // padded to 10 characters
  std::string Palo;    // padded to 10 characters
  int16_t ValorGrande = -1;
  int16_t ValorPares = -1;
  int16_t ValorJuego = -1;
};

struct Secuencia {
  std::array<int16_t, 5> Cuentas{};  // seats 1..4
  int16_t Turno = 0;
  int16_t Pasos = 0;
};

// The game table: the whole state of one match and its three texts. Seats and positions
// count from 1, pairs from 0, lances from 0. The steps that change it are free functions
// of the table and its `Contexto`.
struct Mesa {
  std::array<Carta, 41> Cartas{};
  std::array<int16_t, 41> Mazo{};
  int16_t PosMazo = 1;
  int16_t PosDescarte = 1;
  std::array<std::array<int16_t, 5>, 5> Manos{};  // [seat][slot]
  Paso Estado = Paso::Mus;
  std::array<int16_t, 5> Orden{0, 1, 2, 3, 4};
  bool PrimeraMano = true;
  int16_t RondasMus = 0;
  int16_t CortaMus = 0;
  std::array<int16_t, 5> OrdenPares{};
  std::array<int16_t, 5> OrdenJuego{};
  std::array<int16_t, 5> Envites{};
  std::array<int16_t, 3> GanaNoQuiero{SinGanador, SinGanador, SinGanador};
  int16_t Apuesta = 0;
  int16_t ParejaEnvida = 0;
  bool AlPunto = false;
  std::array<int16_t, 2> Piedras{};
  std::array<int16_t, 2> Juegos{};
  std::array<int16_t, 2> Vacas{};
  int16_t EstadoSonido = 0;
  Secuencia SecuenciaReparto;
  std::array<int16_t, 5> Osadia{};  // never assigned: every rule reads 0

  std::string Text1, Text2, Text3;

  // What the table shows, for the windows; no rule reads them. The hands as Text1 last laid
  // them out (a step may change a hand before it shows it), whether Text1 showed all four,
  // and the seat whose turn it is or was last (0 at a new hand).
  std::array<std::array<int16_t, 5>, 5> ManosVistas{};
  bool TodasVistas = false;
  int16_t Habla = 0;

  // Every call of the hand in course, as the whole table heard it.
  RegistroMano Registro;
  // The señas of the hand in course, one bit each (mesa/Senas.h): what each seat passed, and
  // what each seat saw of each seat's ([who saw][who passed]; its partner's, its own, and
  // those it caught of the other pair). Private to each seat, unlike the record.
  std::array<uint16_t, 5> SenasPasadas{};
  std::array<std::array<uint16_t, 5>, 5> SenasVistas{};

  // Seats whose players read the table elsewhere, each from its own seat: what Text1 and
  // Text2 are for the narration's seat, Text1De and Text2De are for each of them (its own
  // cards where the narration's seat reads its own). None at a table of one player.
  std::array<bool, 5> Lectores{};
  std::array<std::string, 5> Text1De, Text2De;

  // No text is built: nobody reads this table (self-play). The steps still take every draw
  // the rules take and change the state as ever; Text1, Text2 and Text3 stay empty.
  bool SinTextos = false;

  // Games, cows and matches won by each pair at this table, for the self-play summary.
  struct Marcador {
    std::array<long long, 2> juegos{}, vacas{}, partidas{};
  } Historial;
};

// The narration: what every seat reads (appended, or the whole text replaced), what only one
// seat reads (its own cards), and the two edits the steps make to what stands.
inline void Anadir(Mesa& mesa, const std::string& s) {
  if (mesa.SinTextos) [[unlikely]]
    return;
  mesa.Text2 += s;
  for (int k = 1; k <= 4; ++k)
    if (mesa.Lectores[k]) [[unlikely]]
      mesa.Text2De[k] += s;
}
void PonerNarracion(Mesa& mesa, const std::string& s);
void AnadirPara(Mesa& mesa, int seat, const std::string& s);   // nothing for a seat no one reads
void QuitarDeNarracion(Mesa& mesa, const std::string& pieza);  // every time it appears
void QuitarUltimoCaracter(Mesa& mesa);
// Whether the narration of this seat is read (the narration's seat's always is).
inline bool Leido(const Mesa& mesa, int seat) {
  return seat == AsientoPropio || mesa.Lectores[seat];
}
// Whether `orden`(1..4) is a rotation of 1, 2, 3, 4, as every order of play is.
bool EsRotacion(const std::array<int16_t, 5>& orden);
// k such that Orden(k) is the seat; 0 when none is.
int Posicion(const Mesa& mesa, int seat);
// The character's trimmed name (seat 1: the player's own entry).
std::string NombreSeat(const Modulo& modulo, int seat);
// How the table shows a seat's name (the cards' text, the picture, the betting dialog): the
// player's name for its own seat; the character's name, or "Jugador N" when the narration
// does not use the players' names.
std::string NombreMostrado(const Modulo& modulo, int seat);

}  // namespace mus
