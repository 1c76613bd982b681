/*
 * Builds the card table and runs the deck, from shuffling and dealing to taking discards, and
 * writes the hands as text. A hand starts with PrepararCartas; dealing then reads the deck at
 * PosMazo while discards are written back into the same array at PosDescarte. Hands hold card
 * numbers, which index the card table for names and values, with 0 for an empty slot. The display
 * functions keep a copy of the hands last shown as well as their text.
 */
#include "mesa/Cartas.h"

#include <cmath>

#include "comun/Azar.h"
#include "comun/Texto.h"
#include "mesa/Modulo.h"

namespace mus {

namespace {
const char* const kFiguras[] = {"As",   "Dos",   "Tres", "Cuatro",  "Cinco",
                                "Seis", "Siete", "Sota", "Caballo", "Rey"};
const char* const kPalos[] = {"oros", "copas", "espadas", "bastos"};
}  // namespace

std::array<Carta, 41> TablaCartas(const Reglas& reglas) {
  std::array<Carta, 41> t{};
  // Card 0 stands for an empty slot, so indexing with it still finds blank names and values of -1.
  t[0] = Carta{0, std::string(10, ' '), std::string(10, ' '), -1, -1, -1};
  for (int palo = 1; palo <= 4; ++palo) {
    for (int rango = 1; rango <= 10; ++rango) {
      // Suits follow each other in tens: the Sota (8) of espadas (3) is 2 x 10 + 8 = 28.
      int k = (palo - 1) * 10 + rango;
      t[k] = Carta{static_cast<int16_t>(k),
                   RellenarCaracteres(kFiguras[rango - 1], 10),
                   RellenarCaracteres(kPalos[palo - 1], 10),
                   reglas.ValorGrande[rango - 1],
                   reglas.ValorPares[rango - 1],
                   reglas.ValorJuego[rango - 1]};
    }
  }
  return t;
}

void PrepararCartas(Mesa& mesa, Contexto& ctx) {
  mesa.Cartas = ctx.cartas;
  // Discards have overwritten deck places, so the 40 numbers are laid again. Starting from a fixed
  // order also makes the shuffle depend only on the generator.
  for (int k = 1; k <= 40; ++k) mesa.Mazo[k] = static_cast<int16_t>(k);
  mesa.PosMazo = 1;
  mesa.PosDescarte = 1;
  Barajar(mesa, ctx, 40);
}

void Barajar(Mesa& mesa, Contexto& ctx, int n) {
  // 20,000 swaps, each of two draws: from the shuffles' own generator where the deals must not
  // depend on the decisions' draws (the arena), else from the table's.
  Azar& azar = ctx.azarMazo ? *ctx.azarMazo : ctx.azar;
  azar.Barajar(mesa.Mazo, n, 20000);
}

void Repartir(Mesa& mesa, Contexto& ctx, int seat, int n) {
  auto& mano = mesa.Manos[seat];
  // Fills from slot 4 down: n = 2 writes slots 4 and 3, so the cards kept must already be in slots
  // 1 and 2.
  for (int slot = 4; slot >= 5 - n; --slot) {
    mano[slot] = mesa.Mazo[mesa.PosMazo];
    // Past place 40 reading returns to place 1, where the discards begin.
    if (++mesa.PosMazo > 40) {
      Avisar(ctx, "Necesario recoger y barajar cartas descartadas");
      mesa.PosMazo = 1;
    }
  }
  for (bool cambio = true; cambio;) {
    cambio = false;
    for (int s = 4; s >= 2; --s) {
      // The strict comparison leaves equal cards alone, which lets the loop end. Values 4, 10, 1,
      // 7 become 10, 4, 7, 1 after one pass and 10, 7, 4, 1 after two.
      if (mesa.Cartas[mano[s - 1]].ValorGrande < mesa.Cartas[mano[s]].ValorGrande) {
        std::swap(mano[s - 1], mano[s]);
        cambio = true;
      }
    }
  }
}

void GuardarDescarte(Mesa& mesa, int seat, int slot) {
  // The card must be copied to the deck before its slot is cleared below.
  mesa.Mazo[mesa.PosDescarte] = mesa.Manos[seat][slot];
  if (++mesa.PosDescarte > 40) mesa.PosDescarte = 1;
  mesa.Manos[seat][slot] = 0;
}

namespace {

// The seats from `desde` to `hasta`, each its name and its cards on a line.
std::string TextoCartas(const Mesa& mesa, const Contexto& ctx, int desde, int hasta) {
  std::string t;
  for (int s = desde; s <= hasta; ++s) {
    if (s == 1)
      t += ctx.modulo.NombreJugador;
    else if (ctx.modulo.UsarNombres)
      t += NombreSeat(ctx.modulo, s);
    else
      t += "Jugador " + std::to_string(s);
    t += CRLF;
    for (int slot = 1; slot <= 4; ++slot) {
      const Carta& c = mesa.Cartas[mesa.Manos[s][slot]];
      t += c.Figura + " de " + c.Palo + (slot < 4 ? ", " : CRLF);
    }
  }
  return t;
}

}  // namespace

void MostrarCartas(Mesa& mesa, const Contexto& ctx, int seat) {
  // Recorded before the SinTextos exit, so what is on show is known even when no text is written.
  mesa.ManosVistas = mesa.Manos;
  mesa.TodasVistas = seat == -1;
  if (mesa.SinTextos) return;
  if (seat == -1) {
    mesa.Text1 = TextoCartas(mesa, ctx, 1, 4);
    for (int k = 1; k <= 4; ++k)
      if (mesa.Lectores[k]) mesa.Text1De[k] = mesa.Text1;
    return;
  }
  mesa.Text1 = TextoCartas(mesa, ctx, seat, seat);
  // Each seat read elsewhere sees its own.
  for (int k = 1; k <= 4; ++k)
    if (mesa.Lectores[k]) mesa.Text1De[k] = TextoCartas(mesa, ctx, k, k);
}

void LeerFuera(Mesa& mesa, const Contexto& ctx, int seat) {
  mesa.Lectores[seat] = true;
  mesa.Text1De[seat] = mesa.TodasVistas ? mesa.Text1 : TextoCartas(mesa, ctx, seat, seat);
  mesa.Text2De[seat].clear();
}

void AnadirCartasDe(Mesa& mesa, const char* encabezado) {
  if (mesa.SinTextos) return;
  for (int k = 1; k <= 4; ++k)
    if (Leido(mesa, k)) AnadirPara(mesa, k, encabezado + CRLF + TextoMano(mesa, k) + CRLF);
}

std::string TextoMano(const Mesa& mesa, int seat) {
  std::string t;
  for (int slot = 1; slot <= 4; ++slot) {
    const Carta& c = mesa.Cartas[mesa.Manos[seat][slot]];
    if (slot > 1) t += ", ";
    t += c.Figura + " de " + c.Palo;
  }
  return t;
}

}  // namespace mus
