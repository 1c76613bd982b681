// The count at the end of a hand: lance by lance, with the pares and juego bonuses, and a
// game closed as soon as a pair passes the stones of a game.
#include "comun/Numero.h"
#include "comun/Texto.h"
#include "mesa/Cartas.h"
#include "mesa/Evaluacion.h"
#include "mesa/Modulo.h"
#include "mesa/Reglas.h"
#include "puertos/Servicios.h"
#include "scoring/Tanteo.h"

namespace mus {

namespace {
// Indexed by what Coincidencias returns: 1 pays one stone, 3 pays two, 2 and 6 pay three, and the
// rest nothing. The stones paid are in turn the index into kFrasePares.
constexpr int kBonusPares[7] = {0, 1, 3, 2, 0, 0, 3};
const char* const kFrasePares[4] = {"", "una del par de", "dos de las medias de",
                                    "tres de los dúplex de"};

// True means the game is closed and the caller must stop counting: GanarJuego has already wiped
// the stones and set the next step. Reaching PiedrasJuego exactly is not enough, and a w other
// than 0 or 1 closes nothing.
bool ComprobarJuego(Mesa& mesa, Contexto& ctx, int w) {
  if (w < 0 || w > 1 || mesa.Piedras[w] <= ctx.reglas.PiedrasJuego) return false;
  ctx.ui.Informacion("La pareja " + std::to_string(w) + " gana este juego por " +
                     std::to_string(mesa.Piedras[w]) + " a " + std::to_string(mesa.Piedras[1 - w]));
  GanarJuego(mesa, ctx, w);
  return true;
}

// The seat's name after a bonus phrase ending in "de", so that "de" + "el" reads "del".
void NombreEnBonus(Mesa& mesa, Contexto& ctx, int seat) {
  if (!ctx.modulo.UsarNombres) {
    Anadir(mesa, "l jugador " + std::to_string(seat));
  } else if (seat == 1) {
    Anadir(mesa, Contiene(ctx.modulo.NombreJugador, "ugador") ? "l " : " ");
    Anadir(mesa, ctx.modulo.NombreJugador);
  } else {
    const std::string nombre = NombreSeat(ctx.modulo, seat);
    // A name that starts with "el" supplies the end of "del" itself, so the "e" of "de" goes: "una
    // del par d" + "el ...".
    if (nombre.compare(0, 2, "el") == 0) {
      QuitarUltimoCaracter(mesa);
    } else {
      Anadir(mesa, " ");
    }
    Anadir(mesa, nombre);
  }
}

}  // namespace

void ContarMano(Mesa& mesa, Contexto& ctx) {
  MostrarCartas(mesa, ctx, -1);
  mesa.Habla = 0;
  PonerNarracion(mesa, "");
  int w = 0;
  auto pareja = [&](int p) { Anadir(mesa, "La pareja " + std::to_string(p) + " se saca "); };

  // Grande and chica.
  struct Primeros {
    int indice;
    int (*ganador)(const Mesa&);
    const char *enPaso, *envidadas, *contada;
  };
  const Primeros primeros[2] = {{0, &GanadorGrande, " una de la grande en paso",
                                 " envidadas a grande ", "la grande ya estaba contada "},
                                {1, &GanadorChica, " una de la pequeña en paso",
                                 " envidadas a pequeña ", "la pequeña ya estaba contada "}};
  for (const Primeros& l : primeros) {
    // Zero is a lance in paso, worth one stone; a positive value is the accepted bet, paid in
    // full; a negative one only gets its text here.
    int16_t e = mesa.Envites[l.indice];
    if (e >= 0) {
      w = l.ganador(mesa);
      pareja(w);
      if (e == 0)
        Anadir(mesa, std::string(l.enPaso) + CRLF);
      else
        Anadir(mesa, " las " + std::to_string(e) + l.envidadas + CRLF);
      PagarPiedras(mesa, ctx, l.indice, w, e == 0 ? int16_t{1} : e);
      if (ComprobarJuego(mesa, ctx, w)) return;
    } else {
      Anadir(mesa, std::string(l.contada) + CRLF);
    }
  }

  // Pares.
  const bool aceptados = mesa.Envites[2] > 0;
  if (aceptados) {
    w = GanadorPares(mesa);
    pareja(w);
    Anadir(mesa, " las " + std::to_string(mesa.Envites[2]) + " envidadas a pares");
    PagarPiedras(mesa, ctx, 2, w, mesa.Envites[2]);
  } else if (mesa.Envites[2] == 0) {
    // In paso the lance itself pays nothing; the winner only collects the bonuses below.
    w = GanadorPares(mesa);
    pareja(w);
  } else if (mesa.GanaNoQuiero[0] != SinGanador) {
    // After a refusal the bonuses go to the pair that won it, without comparing hands.
    w = mesa.GanaNoQuiero[0];
    pareja(w);
  }
  // Chooses the joining text. With an accepted bet and no refusal it starts at the winners holding
  // pares and counts down: two give ", " and then " y ". Without an accepted bet it starts at 0
  // and counts up: " " and then " y ".
  int n = 0;
  if (aceptados)
    for (int s = 1; s <= 4; ++s) n += s % 2 == w && TienePares(mesa, s);
  for (int s = 1; s <= 4; ++s) {
    // Seats 1 and 3 are pair 1, seats 2 and 4 are pair 0.
    if (s % 2 != w) continue;
    int b = kBonusPares[Coincidencias(mesa, s)];
    if (b < 1) continue;
    Anadir(mesa, n >= 2 ? ", " : n == 1 ? " y " : " ");
    Anadir(mesa, kFrasePares[b]);
    NombreEnBonus(mesa, ctx, s);
    if (aceptados && mesa.GanaNoQuiero[0] == SinGanador)
      --n;
    else
      ++n;
    PagarPiedras(mesa, ctx, 2, w, static_cast<int16_t>(b));
  }
  Anadir(mesa, CRLF);
  // Checked once, after the bet and both partners' bonuses, so the announced score includes them
  // all.
  if (ComprobarJuego(mesa, ctx, w)) return;

  if (!mesa.AlPunto) {
    // Juego.
    const bool aceptado = mesa.Envites[3] > 0;
    if (mesa.Envites[3] >= 0) {
      w = GanadorJuego(mesa);
      pareja(w);
      if (aceptado) {
        Anadir(mesa, " las " + std::to_string(mesa.Envites[3]) + " envidadas a juego ");
        PagarPiedras(mesa, ctx, 3, w, mesa.Envites[3]);
      }
    } else {
      w = mesa.GanaNoQuiero[1];
      // The heading is written only if the pair has a juego to collect; otherwise the loop below
      // adds nothing to follow it.
      if ((w == 0 && (TieneJuego(mesa, 2) || TieneJuego(mesa, 4))) ||
          (w == 1 && (TieneJuego(mesa, 1) || TieneJuego(mesa, 3))))
        pareja(w);
    }
    // Counts the winners with juego to choose the joining text. After an accepted bet, two give ",
    // " and then " y ", and one gives " y ". The first of two sets m to -1, which marks the
    // second.
    int m = 0;
    for (int s = 1; s <= 4; ++s) m += s % 2 == w && TieneJuego(mesa, s);
    for (int s = 1; s <= 4; ++s) {
      if (s % 2 != w || !TieneJuego(mesa, s)) continue;
      if (aceptado && m == 2)
        Anadir(mesa, ", ");
      else if (aceptado && m == 1)
        Anadir(mesa, " y ");
      if (m == -1) Anadir(mesa, " y ");
      bool treintayuna = TotalJuego(mesa, s) == 31;
      Anadir(mesa, treintayuna ? "tres de la treintayuna de" : "dos del juego de");
      NombreEnBonus(mesa, ctx, s);
      if (m == 2) m = -1;
      PagarPiedras(mesa, ctx, 3, w, treintayuna ? 3 : 2);
    }
    if (ComprobarJuego(mesa, ctx, w)) return;
  } else {
    // Punto.
    if (mesa.Envites[4] > 0) {
      w = GanadorPunto(mesa);
      pareja(w);
      Anadir(mesa, " las " + std::to_string(mesa.Envites[4]) + " envidadas a Punto " + CRLF);
      PagarPiedras(mesa, ctx, 4, w, mesa.Envites[4]);
      if (ComprobarJuego(mesa, ctx, w)) return;
    } else if (mesa.Envites[4] == 0) {
      Anadir(mesa, "El Punto ya estaba contado " + CRLF);
    } else if (mesa.GanaNoQuiero[2] != SinGanador) {
      // A refused punto still pays one stone here, while one in paso pays nothing in this count.
      w = mesa.GanaNoQuiero[2];
      Anadir(mesa, "La pareja " + std::to_string(w) + " se saca una del punto");
      PagarPiedras(mesa, ctx, 4, w, 1);
      if (ComprobarJuego(mesa, ctx, w)) return;
    }
  }

  // Reached only when no lance closed a game. Pair 1 comes first, as in MostrarTanteo.
  Anadir(mesa, CRLF + "El tanteo actual es de " + std::to_string(mesa.Piedras[1]) + " a " +
                   std::to_string(mesa.Piedras[0]) + ". " + CRLF +
                   "Pulse enter para empezar una nueva mano");
  ComprobarVaca(mesa, ctx);
  mesa.Estado = Paso::NuevaMano;
  MostrarTanteo(mesa);
}

}  // namespace mus
