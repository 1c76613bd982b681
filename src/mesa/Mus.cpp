/*
 * Runs the mus: PreguntarMus asks the seats in playing order until one refuses. A refusal records
 * the pair that cut and moves Estado on to 1. If all four want mus, Descartar changes the cards
 * and RondasMus goes up, which in turn makes QuiereMus harder to move to a cut the next time
 * round. Persons answer through dialog boxes, the other seats by QuiereMus and a fixed discard.
 */
#include "comun/Numero.h"
#include "comun/Texto.h"
#include "partida/Form1.h"
#include "puertos/Servicios.h"

namespace mus {

void Form1::PreguntarMus() {
  Text2.clear();
  for (int i = 1; i <= 4; ++i) {
    int seat = Orden[i];
    Habla = static_cast<int16_t>(seat);
    bool quiere = EsHumano(seat) ? ui_.Pregunta("", "¿mus?", Icono::Pregunta, true)
                                 : QuiereMus(seat);
    if (!quiere) {
      // The pair is the seat's parity: seats 1 and 3 give 1, seats 2 and 4 give 0.
      CortaMus = static_cast<int16_t>(seat % 2);
      // In the first hand whoever cuts becomes mano. Orden is rewritten inside the loop that reads
      // it, which works because this branch returns before the next turn; the text below then
      // names the new Orden[1].
      if (PrimeraMano) {
        HacerMano(seat);
        PrimeraMano = false;
      }
    }
    DecirExpresion(seat, quiere ? QMus : NMus, SinNumero);
    if (!quiere) {
      Anadir(NombreSeat(Orden[1]) + " es mano" + CRLF + "Pulse enter para continuar");
      Estado = 1;
      return;
    }
  }
  Descartar();
  Sumar16(RondasMus, 1);
  Anadir("Pulse enter para continuar");
}

bool Form1::QuiereMus(int seat) {
  // One draw is taken on each call, whatever the hand; the two tests below can only turn a yes
  // into a no.
  bool quiere = Sacar() < 0.95f;
  int propia = seat % 2, otra = (seat + 1) % 2;
  if (TienePares(seat) && TieneJuego(seat) && Piedras[otra] > Piedras[propia]) quiere = false;
  // The kings needed to cut with juego rise with the rounds: two at RondasMus 0 (2 > 1), three
  // after one mus (3 > 2).
  if (TieneJuego(seat) && Reyes(seat) > RondasMus + 1) quiere = false;
  return quiere;
}

void Form1::HacerMano(int seat) {
  for (int i = 1; i <= 4; ++i) {
    // Counts on from the new mano and wraps past 4: seat 3 gives 3, 4, 5, 6, stored as 3, 4, 1, 2.
    int s = seat + i - 1;
    Orden[i] = static_cast<int16_t>(s > 4 ? s - 4 : s);
  }
}

void Form1::Descartar() {
  std::array<int, 5> cuentas{};
  for (int i = 1; i <= 4; ++i) {
    int seat = Orden[i];
    Habla = static_cast<int16_t>(seat);
    auto& mano = Manos[seat];
    int n = 0;
    if (EsHumano(seat)) {
      std::string texto = "Sus cartas son: " + CRLF;
      for (int slot = 1; slot <= 4; ++slot) {
        const Carta& c = Cartas[mano[slot]];
        texto += std::to_string(slot) + ". " + c.Figura + " de " + c.Palo + CRLF;
      }
      texto += CRLF + "introduzca los números de las cartas que quiere desechar: ";
      std::string respuesta = ui_.Entrada(texto, "Sustituir cartas", "");
      for (int k = 1; k <= 4; ++k) {
        // Only the presence of a digit counts, so "13" and "3, 1" discard the same two cards and
        // an empty answer discards none.
        if (Contiene(respuesta, std::to_string(k))) {
          GuardarDescarte(seat, k);
          ++n;
        }
      }
      // Kept cards to the front, in descending card number.
      for (bool cambio = true; cambio;) {
        // Neighbours are swapped until a pass changes nothing. Discarded slots end up at the back
        // only if what GuardarDescarte leaves in them is lower than the number of any kept card.
        cambio = false;
        for (int s = 4; s >= 2; --s) {
          if (mano[s] > mano[s - 1]) {
            std::swap(mano[s], mano[s - 1]);
            cambio = true;
          }
        }
      }
      Anadir((modulo_.UsarNombres ? modulo_.NombreJugador : std::string("El jugador 1")) +
             " cambia " + std::to_string(n) + " cartas." + CRLF);
      Repartir(seat, n);
      Anadir("Sus cartas son " + CRLF + TextoMano() + CRLF);
    } else {
      for (int slot = 4; slot >= 1; --slot) {
        // The computer keeps just the cards worth 10 at grande, whatever pairs or juego it breaks:
        // values 10, 7, 10, 4 give n = 2.
        if (Cartas[mano[slot]].ValorGrande != 10) {
          GuardarDescarte(seat, slot);
          ++n;
        }
      }
      Anadir((modulo_.UsarNombres ? NombreSeat(seat) : "El jugador " + std::to_string(seat)) +
             " cambia " + std::to_string(n) + " cartas." + CRLF);
      Repartir(seat, n);
    }
    cuentas[seat] = n;
  }
  // The counts are indexed by seat, not by turn, so the seat that went first is passed separately.
  SonidoCartas(-1, cuentas[1], cuentas[2], cuentas[3], cuentas[4], Orden[1]);
  MostrarCartas(1);
}

}  // namespace mus
