// The pares and juego declarations: every seat, from the mano, says whether it holds them;
// the table holds each to the truth.
#include "characters/Expresiones.h"
#include "comun/Texto.h"
#include "lances/Lance.h"
#include "lances/Lances.h"
#include "mesa/Evaluacion.h"
#include "mesa/Modulo.h"
#include "mesa/Vista.h"
#include "puertos/Asiento.h"

namespace mus {

namespace {

// One declaration as data: Declarar_ runs the same loop for both, and kPares and kJuego supply the
// test, the texts, the place rule and the next step.
struct Declaracion {
  int lance;  // 2 pares, 3 juego
  bool (*tiene)(const Mesa&, int);
  TextosDeclaracion textos;
  Situacion situacionSi, situacionNo;
  bool porParejaContraria;  // juego counts the other pair's seats declared before
  std::array<int16_t, 5> Mesa::*orden;
  const char* una;                       // only one pair holds them
  const char* ninguna;                   // nobody does
  Paso pasoAmbas, pasoUna, pasoNinguna;  // the next step: both pairs, one pair, nobody
  void (*siNadie)(Mesa&);                // what a hand where nobody holds them records
};

// With one pair or nobody holding pares the hand goes on to the same step, so the mark siNadie
// leaves in Envites[2] is what tells the two cases apart later.
const Declaracion kPares{
    .lance = 2,
    .tiene = &TienePares,
    .textos = {.titulo = "¿Tiene pares?",
               .siTiene = "sí tiene pares, y eso es lo que dice (por lo que pudiera pasar...)",
               .noTiene = "no tiene pares y eso es lo que dice (por lo que pudiera pasar...)"},
    .situacionSi = Situacion::TPar,
    .situacionNo = Situacion::NPar,
    .porParejaContraria = false,
    .orden = &Mesa::OrdenPares,
    .una = "Una de las dos parejas no tiene pares\r\nPulse enter para continuar",
    .ninguna = "Ninguna de las dos parejas tiene pares\r\nPulse enter para continuar",
    .pasoAmbas = Paso::EnvitesPares,
    .pasoUna = Paso::DeclararJuego,
    .pasoNinguna = Paso::DeclararJuego,
    .siNadie = [](Mesa& m) { m.Envites[2] = EnviteResuelto; },
};

// With one pair holding juego there is nothing to bet against and the hand goes straight to the
// count; with nobody, the punto is played instead.
const Declaracion kJuego{
    .lance = 3,
    .tiene = &TieneJuego,
    .textos = {.titulo = "¿Tiene Juego?",
               .siTiene = "sí tiene Juego, y eso es lo que dice (por lo que pudiera pasar...)",
               .noTiene = "no tiene Juego y eso es lo que dice (por lo que pudiera pasar...)"},
    .situacionSi = Situacion::TJue,
    .situacionNo = Situacion::NJue,
    .porParejaContraria = true,
    .orden = &Mesa::OrdenJuego,
    .una = "Una de las dos parejas no tiene Juego\r\nPulse enter para contar",
    .ninguna = "Ninguna de las dos parejas tiene Juego\r\nPulse enter para continuar",
    .pasoAmbas = Paso::EnvitesJuego,
    .pasoUna = Paso::ContarMano,
    .pasoNinguna = Paso::EnvitesPunto,
    .siNadie = [](Mesa& m) { m.AlPunto = true; },
};

// Asks the seats in table order, records each answer and its place in `orden`, then picks the next
// step from which pairs hold the combination.
void Declarar_(Mesa& mesa, Contexto& ctx, const Declaracion& d) {
  PonerNarracion(mesa, "");
  auto& orden = mesa.*d.orden;
  orden = {0, 0, 0, 0, 0};
  // Places start at 1, so a 0 left in `orden` means the seat declared nothing.
  int contador[2] = {1, 1};  // pares uses only the first
  bool tiene[2] = {false, false};
  for (int k = 1; k <= 4; ++k) {
    int s = mesa.Orden[k];
    mesa.Habla = static_cast<int16_t>(s);
    // The call gives the seat its turn to answer, but its result is dropped. The view is built
    // anew for each seat, after the earlier answers were recorded.
    ctx.asientos[s]->Declarar(VistaDe(mesa, ctx, s, d.lance));
    const bool dice = d.tiene(mesa, s);  // whatever the seat said
    mesa.Registro.Anotar(s, dice ? Llamada::Tiene : Llamada::NoTiene, d.lance);
    if (dice) {
      if (d.porParejaContraria) {
        // The place is one more than the opposing seats that have declared juego so far. If seats
        // 1, 2, 3 and 4 speak in that order and all hold it, they get 1, 2, 2 and 3; pares would
        // give 1, 2, 3 and 4.
        orden[s] = static_cast<int16_t>(contador[(s + 1) % 2]);
        ++contador[s % 2];
      } else {
        orden[s] = static_cast<int16_t>(contador[0]++);
      }
      tiene[s % 2] = true;
    }
    DecirExpresion(mesa, ctx, s, dice ? d.situacionSi : d.situacionNo, SinNumero);
  }
  if (tiene[0] && tiene[1]) {
    Anadir(mesa, "Pulse enter para continuar");
    mesa.Estado = d.pasoAmbas;
  } else if (tiene[0] || tiene[1]) {
    Anadir(mesa, d.una);
    mesa.Estado = d.pasoUna;
  } else {
    d.siNadie(mesa);
    Anadir(mesa, d.ninguna);
    mesa.Estado = d.pasoNinguna;
  }
}

}  // namespace

// A lance other than 2 gets the juego texts.
const TextosDeclaracion& TextosDeclaracionDe(int lance) {
  return lance == 2 ? kPares.textos : kJuego.textos;
}

void DeclararPares(Mesa& mesa, Contexto& ctx) { Declarar_(mesa, ctx, kPares); }
void DeclararJuego(Mesa& mesa, Contexto& ctx) { Declarar_(mesa, ctx, kJuego); }

}  // namespace mus
