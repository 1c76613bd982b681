#include "mesa/Cartas.h"

#include <cmath>

#include "comun/Azar.h"
#include "comun/Texto.h"
#include "mesa/Modulo.h"
#include "puertos/Servicios.h"

namespace mus {

namespace {
const char* const kFiguras[] = {"As",   "Dos",   "Tres", "Cuatro",  "Cinco",
                                "Seis", "Siete", "Sota", "Caballo", "Rey"};
const char* const kPalos[] = {"oros", "copas", "espadas", "bastos"};
const int16_t kValorGrande[] = {1, 1, 10, 4, 5, 6, 7, 8, 9, 10};
const int16_t kValorJuego[] = {1, 1, 10, 4, 5, 6, 7, 10, 10, 10};
}  // namespace

// The 40 cards and the empty slot, built once; every new hand copies them.
const std::array<Carta, 41>& TablaCartas() {
  static const std::array<Carta, 41> tabla = [] {
    std::array<Carta, 41> t{};
    t[0] = Carta{0, std::string(10, ' '), std::string(10, ' '), -1, -1, -1};
    for (int palo = 1; palo <= 4; ++palo) {
      for (int rango = 1; rango <= 10; ++rango) {
        int k = (palo - 1) * 10 + rango;
        t[k] = Carta{static_cast<int16_t>(k),
                     RellenarCaracteres(kFiguras[rango - 1], 10),
                     RellenarCaracteres(kPalos[palo - 1], 10),
                     kValorGrande[rango - 1],
                     kValorGrande[rango - 1],
                     kValorJuego[rango - 1]};
      }
    }
    return t;
  }();
  return tabla;
}

void PrepararCartas(Mesa& mesa, Contexto& ctx) {
  mesa.Cartas = TablaCartas();
  for (int k = 1; k <= 40; ++k) mesa.Mazo[k] = static_cast<int16_t>(k);
  mesa.PosMazo = 1;
  mesa.PosDescarte = 1;
  Barajar(mesa, ctx, 40);
}

void Barajar(Mesa& mesa, Contexto& ctx, int n) {
  // 20,000 swaps, each of two draws.
  ctx.azar.Barajar(mesa.Mazo, n, 20000);
}

void Repartir(Mesa& mesa, Contexto& ctx, int seat, int n) {
  auto& mano = mesa.Manos[seat];
  for (int slot = 4; slot >= 5 - n; --slot) {
    mano[slot] = mesa.Mazo[mesa.PosMazo];
    if (++mesa.PosMazo > 40) {
      ctx.ui.Informacion("Necesario recoger y barajar cartas descartadas");
      mesa.PosMazo = 1;
    }
  }
  for (bool cambio = true; cambio;) {
    cambio = false;
    for (int s = 4; s >= 2; --s) {
      if (mesa.Cartas[mano[s - 1]].ValorGrande < mesa.Cartas[mano[s]].ValorGrande) {
        std::swap(mano[s - 1], mano[s]);
        cambio = true;
      }
    }
  }
}

void GuardarDescarte(Mesa& mesa, int seat, int slot) {
  mesa.Mazo[mesa.PosDescarte] = mesa.Manos[seat][slot];
  if (++mesa.PosDescarte > 40) mesa.PosDescarte = 1;
  mesa.Manos[seat][slot] = 0;
}

void MostrarCartas(Mesa& mesa, const Contexto& ctx, int seat) {
  mesa.ManosVistas = mesa.Manos;
  mesa.TodasVistas = seat == -1;
  mesa.Text1.clear();
  int desde = seat == -1 ? 1 : seat, hasta = seat == -1 ? 4 : seat;
  for (int s = desde; s <= hasta; ++s) {
    if (s == 1)
      mesa.Text1 += ctx.modulo.NombreJugador;
    else if (ctx.modulo.UsarNombres)
      mesa.Text1 += NombreSeat(ctx.modulo, s);
    else
      mesa.Text1 += "Jugador " + std::to_string(s);
    mesa.Text1 += CRLF;
    for (int slot = 1; slot <= 4; ++slot) {
      const Carta& c = mesa.Cartas[mesa.Manos[s][slot]];
      mesa.Text1 += c.Figura + " de " + c.Palo + (slot < 4 ? ", " : CRLF);
    }
  }
}

std::string TextoMano(const Mesa& mesa) {
  std::string t;
  for (int slot = 1; slot <= 4; ++slot) {
    const Carta& c = mesa.Cartas[mesa.Manos[1][slot]];
    if (slot > 1) t += ", ";
    t += c.Figura + " de " + c.Palo;
  }
  return t;
}

}  // namespace mus
