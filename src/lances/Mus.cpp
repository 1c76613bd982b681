#include "characters/Expresiones.h"
#include "comun/Numero.h"
#include "comun/Texto.h"
#include "lances/Lances.h"
#include "mesa/Cartas.h"
#include "mesa/Evaluacion.h"
#include "mesa/Modulo.h"
#include "puertos/Servicios.h"
#include "sound/Sonido.h"

namespace mus {

void PreguntarMus(Mesa& mesa, Contexto& ctx) {
  mesa.Text2.clear();
  for (int i = 1; i <= 4; ++i) {
    int seat = mesa.Orden[i];
    mesa.Habla = static_cast<int16_t>(seat);
    bool quiere = EsHumano(mesa, seat) ? ctx.ui.Pregunta("", "¿mus?", Icono::Pregunta, true)
                                       : QuiereMus(mesa, seat, ctx.azar);
    if (!quiere) {
      mesa.CortaMus = static_cast<int16_t>(seat % 2);
      if (mesa.PrimeraMano) {
        HacerMano(mesa, seat);
        mesa.PrimeraMano = false;
      }
    }
    DecirExpresion(mesa, ctx, seat, quiere ? Situacion::QMus : Situacion::NMus, SinNumero);
    if (!quiere) {
      Anadir(mesa, NombreSeat(ctx.modulo, mesa.Orden[1]) + " es mano" + CRLF +
                       "Pulse enter para continuar");
      mesa.Estado = Paso::EnvitesGrande;
      return;
    }
  }
  Descartar(mesa, ctx);
  Sumar16(mesa.RondasMus, 1);
  Anadir(mesa, "Pulse enter para continuar");
}

bool QuiereMus(const Mesa& mesa, int seat, Azar& azar) {
  bool quiere = azar.Sacar() < 0.95f;
  int propia = seat % 2, otra = (seat + 1) % 2;
  if (TienePares(mesa, seat) && TieneJuego(mesa, seat) && mesa.Piedras[otra] > mesa.Piedras[propia])
    quiere = false;
  if (TieneJuego(mesa, seat) && Reyes(mesa, seat) > mesa.RondasMus + 1) quiere = false;
  return quiere;
}

void HacerMano(Mesa& mesa, int seat) {
  for (int i = 1; i <= 4; ++i) {
    int s = seat + i - 1;
    mesa.Orden[i] = static_cast<int16_t>(s > 4 ? s - 4 : s);
  }
}

void Descartar(Mesa& mesa, Contexto& ctx) {
  std::array<int, 5> cuentas{};
  for (int i = 1; i <= 4; ++i) {
    int seat = mesa.Orden[i];
    mesa.Habla = static_cast<int16_t>(seat);
    auto& mano = mesa.Manos[seat];
    int n = 0;
    if (EsHumano(mesa, seat)) {
      std::string texto = "Sus cartas son: " + CRLF;
      for (int slot = 1; slot <= 4; ++slot) {
        const Carta& c = mesa.Cartas[mano[slot]];
        texto += std::to_string(slot) + ". " + c.Figura + " de " + c.Palo + CRLF;
      }
      texto += CRLF + "introduzca los números de las cartas que quiere desechar: ";
      std::string respuesta = ctx.ui.Entrada(texto, "Sustituir cartas", "");
      for (int k = 1; k <= 4; ++k) {
        if (Contiene(respuesta, std::to_string(k))) {
          GuardarDescarte(mesa, seat, k);
          ++n;
        }
      }
      // Kept cards to the front, in descending card number.
      for (bool cambio = true; cambio;) {
        cambio = false;
        for (int s = 4; s >= 2; --s) {
          if (mano[s] > mano[s - 1]) {
            std::swap(mano[s], mano[s - 1]);
            cambio = true;
          }
        }
      }
      Anadir(mesa,
             (ctx.modulo.UsarNombres ? ctx.modulo.NombreJugador : std::string("El jugador 1")) +
                 " cambia " + std::to_string(n) + " cartas." + CRLF);
      Repartir(mesa, ctx, seat, n);
      Anadir(mesa, "Sus cartas son " + CRLF + TextoMano(mesa) + CRLF);
    } else {
      for (int slot = 4; slot >= 1; --slot) {
        if (mesa.Cartas[mano[slot]].ValorGrande != 10) {
          GuardarDescarte(mesa, seat, slot);
          ++n;
        }
      }
      Anadir(mesa, (ctx.modulo.UsarNombres ? NombreSeat(ctx.modulo, seat)
                                           : "El jugador " + std::to_string(seat)) +
                       " cambia " + std::to_string(n) + " cartas." + CRLF);
      Repartir(mesa, ctx, seat, n);
    }
    cuentas[seat] = n;
  }
  SonidoCartas(mesa, ctx, -1, cuentas[1], cuentas[2], cuentas[3], cuentas[4], mesa.Orden[1]);
  MostrarCartas(mesa, ctx, 1);
}

}  // namespace mus
