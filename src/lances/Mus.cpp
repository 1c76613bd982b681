// The mus: each seat asks for it or cuts it, and after a mus every seat changes cards.
#include "characters/Expresiones.h"
#include "comun/Numero.h"
#include "comun/Texto.h"
#include "lances/Lances.h"
#include "mesa/Cartas.h"
#include "mesa/Modulo.h"
#include "mesa/Vista.h"
#include "puertos/Asiento.h"
#include "sound/Sonido.h"

namespace mus {

void PreguntarMus(Mesa& mesa, Contexto& ctx) {
  PonerNarracion(mesa, "");
  for (int i = 1; i <= 4; ++i) {
    int seat = mesa.Orden[i];
    mesa.Habla = static_cast<int16_t>(seat);
    const bool quiere = ctx.asientos[seat]->Mus(VistaDe(mesa, ctx, seat));
    mesa.Registro.Anotar(seat, quiere ? Llamada::Mus : Llamada::CortaMus, -1);
    if (!quiere) {
      mesa.CortaMus = static_cast<int16_t>(seat % 2);
      if (mesa.PrimeraMano) {
        HacerMano(mesa, seat);
        mesa.PrimeraMano = false;
      }
    }
    DecirExpresion(mesa, ctx, seat, quiere ? Situacion::QMus : Situacion::NMus, SinNumero);
    if (!quiere) {
      Anadir(mesa, NombreSeat(ctx.modulo, mesa.Orden[1]) + " es mano" + CRLF);
      if (ctx.senas[0] || ctx.senas[1]) PasarSenas(mesa, ctx);
      Anadir(mesa, "Pulse enter para continuar");
      mesa.Estado = Paso::EnvitesGrande;
      return;
    }
  }
  Descartar(mesa, ctx);
  Sumar16(mesa.RondasMus, 1);
  Anadir(mesa, "Pulse enter para continuar");
}

void HacerMano(Mesa& mesa, int seat) {
  for (int i = 1; i <= 4; ++i) {
    int s = seat + i - 1;
    mesa.Orden[i] = static_cast<int16_t>(s > 4 ? s - 4 : s);
  }
}

namespace {

// Whether the seat's discard throws and keeps the four slots, each once.
bool Valido(const Descarte& d) {
  if (d.nTiradas < 0 || d.nGuardadas < 0 || d.nTiradas + d.nGuardadas != 4) return false;
  std::array<bool, 5> visto{};
  for (int i = 0; i < 4; ++i) {
    const int16_t slot = i < d.nTiradas ? d.tiradas[i] : d.guardadas[i - d.nTiradas];
    if (slot < 1 || slot > 4 || visto[slot]) return false;
    visto[slot] = true;
  }
  return true;
}

}  // namespace

void Descartar(Mesa& mesa, Contexto& ctx) {
  std::array<int, 5> cuentas{};
  for (int i = 1; i <= 4; ++i) {
    int seat = mesa.Orden[i];
    mesa.Habla = static_cast<int16_t>(seat);
    auto& mano = mesa.Manos[seat];
    Descarte d = ctx.asientos[seat]->Descartar(VistaDe(mesa, ctx, seat));
    if (!Valido(d)) d = {{}, 0, {1, 2, 3, 4}, 4};  // a seat that cannot say keeps its cards
    // The cards thrown go to the discards in the seat's order; the kept ones to the front,
    // in the order it holds them, and the new ones after them.
    const auto antes = mano;
    for (int k = 0; k < d.nTiradas; ++k) GuardarDescarte(mesa, seat, d.tiradas[k]);
    for (int k = 1; k <= 4; ++k) mano[k] = k <= d.nGuardadas ? antes[d.guardadas[k - 1]] : 0;
    const int n = d.nTiradas;
    mesa.Registro.Anotar(seat, Llamada::Descarte, -1, n);
    if (seat == AsientoPropio)
      Anadir(mesa,
             (ctx.modulo.UsarNombres ? ctx.modulo.NombreJugador : std::string("El jugador 1")) +
                 " cambia " + std::to_string(n) + " cartas." + CRLF);
    else
      Anadir(mesa, (ctx.modulo.UsarNombres ? NombreSeat(ctx.modulo, seat)
                                           : "El jugador " + std::to_string(seat)) +
                       " cambia " + std::to_string(n) + " cartas." + CRLF);
    Repartir(mesa, ctx, seat, n);
    // The seat's new cards, to the one who holds them.
    if (Leido(mesa, seat))
      AnadirPara(mesa, seat, "Sus cartas son " + CRLF + TextoMano(mesa, seat) + CRLF);
    cuentas[seat] = n;
  }
  SonidoCartas(mesa, ctx, -1, cuentas[1], cuentas[2], cuentas[3], cuentas[4], mesa.Orden[1]);
  MostrarCartas(mesa, ctx, 1);
}

}  // namespace mus
