// The five lances as parameters of the betting protocol, and the computer's decisions in
// each. Draws are floats and products of draws are float products.
#include "lances/Lances.h"

#include <cmath>

#include "lances/Lance.h"
#include "mesa/Evaluacion.h"
#include "puertos/Dialog.h"

namespace mus {

// Each lance is a static built on the first call, so the reference stays valid for the rest of the
// program.
const Lance& LanceGrande() {
  static const Lance l{
      .indice = 0,
      .ganaNoQuiero = -1,
      .encabezado = "La grande\r\n",
      .dialogoApertura = "La grande",
      .entradaApertura = "Envite a grande",
      .dialogoRespuesta = "Envite a grande",
      .entradaRespuesta = "Envite a grande",
      .todosPasan = "la grande queda en paso\r\nPulse enter para continuar\r\n",
      .ordago = "órdago a grande querido y ganado por la pareja ",
      .avisoTrasOrdago = false,
      .aviso = "Pulse enter para continuar",
      .respuesta = Paso::RespuestasGrande,
      .siguiente = Paso::EnvitesChica,
      .habla = nullptr,
      .decideEnvite = &DecideEnviteGrande,
      .decideRespuesta = &DecideRespuestaGrande,
      .ganador = &GanadorGrande,
  };
  return l;
}

// The next step is the declaration of pares, which must fill OrdenPares before the pares decisions
// read it.
const Lance& LanceChica() {
  static const Lance l{
      .indice = 1,
      .ganaNoQuiero = -1,
      .encabezado = "Pequeña \r\n",
      .dialogoApertura = "La Pequeña",
      .entradaApertura = "Envite a Pequeña",
      .dialogoRespuesta = "Envite a pequeña",
      .entradaRespuesta = "Envite a pequeña",
      .todosPasan = "la Pequeña queda en paso\r\nPulse enter para continuar",
      .ordago = "órdago a pequeña querido y ganado por la pareja ",
      .avisoTrasOrdago = false,
      .aviso = "Pulse enter para continuar",
      .respuesta = Paso::RespuestasChica,
      .siguiente = Paso::DeclararPares,
      .habla = nullptr,
      .decideEnvite = &DecideEnviteChica,
      .decideRespuesta = &DecideRespuestaChica,
      .ganador = &GanadorChica,
  };
  return l;
}

// Seats without pares are kept from speaking by `habla`; the refusal is kept in entry 0 of
// GanaNoQuiero.
const Lance& LancePares() {
  static const Lance l{
      .indice = 2,
      .ganaNoQuiero = 0,
      .encabezado = "Los pares\r\n",
      .dialogoApertura = "Los pares",
      .entradaApertura = "Envite a Pares",
      .dialogoRespuesta = "Envite a pares",
      .entradaRespuesta = "Envite a pares",
      .todosPasan = "Los pares quedan en paso\r\nPulse enter para continuar",
      .ordago = "órdago a pares querido y ganado por la pareja ",
      .avisoTrasOrdago = true,
      .aviso = "Pulse enter para continuar",
      .respuesta = Paso::RespuestasPares,
      .siguiente = Paso::DeclararJuego,
      .habla = &TienePares,
      .decideEnvite = &DecideEnvitePares,
      .decideRespuesta = &DecideRespuestaPares,
      .ganador = &GanadorPares,
  };
  return l;
}

// The last lance when some seat holds juego, so both ways out lead to the count.
const Lance& LanceJuego() {
  static const Lance l{
      .indice = 3,
      .ganaNoQuiero = 1,
      .encabezado = "El juego\r\n",
      .dialogoApertura = "El Juego",
      .entradaApertura = "Envite a Juego",
      .dialogoRespuesta = "Envite a Juego",
      .entradaRespuesta = "Envite a Juego",
      .todosPasan = "El juego queda en paso\r\nPulse enter para contar",
      .ordago = "órdago a Juego querido y ganado por la pareja ",
      .avisoTrasOrdago = true,
      .aviso = "Pulse enter para contar",
      .respuesta = Paso::RespuestasJuego,
      .siguiente = Paso::ContarMano,
      .habla = &TieneJuego,
      .decideEnvite = &DecideEnviteJuego,
      .decideRespuesta = &DecideRespuestaJuego,
      .ganador = &GanadorJuego,
  };
  return l;
}

// Reached from the juego declaration when nobody holds juego, which is why all four seats may
// speak.
const Lance& LancePunto() {
  static const Lance l{
      .indice = 4,
      .ganaNoQuiero = 2,
      .encabezado = "El punto\r\n",
      .dialogoApertura = "El Punto",
      .entradaApertura = "Envite a Punto",
      .dialogoRespuesta = "Envite a Punto",
      .entradaRespuesta = "Envite al Punto",
      .todosPasan = "El punto queda en paso\r\nPulse enter para contar",
      .ordago = "órdago a Punto querido y ganado por la pareja ",
      .avisoTrasOrdago = true,
      .aviso = "Pulse enter para contar",
      .respuesta = Paso::RespuestasPunto,
      .siguiente = Paso::ContarMano,
      .habla = nullptr,
      .decideEnvite = &DecideEnvitePunto,
      .decideRespuesta = &DecideRespuestaPunto,
      .ganador = &GanadorPunto,
  };
  return l;
}

namespace {
// The órdago rules every decision starts with: the other pair one stone from the game, or
// close to it and ahead.
bool OrdagoPorTanteo(const Vista& v) {
  // With a game of 40, opponents at 34 and the own pair at 30, six are missing and the pair is
  // behind: órdago. With the own pair at 35 the rule does not apply, until the opponents reach 39.
  int o = v.asiento % 2, p = (v.asiento + 1) % 2;
  int falta = v.reglas->PiedrasJuego - v.Piedras[p];
  return falta == 1 || (falta < 7 && v.Piedras[o] < v.Piedras[p]);
}
int Falta(const Vista& v, int pareja) { return v.reglas->PiedrasJuego - v.Piedras[pareja]; }
int Contraria(const Vista& v) { return (v.asiento + 1) % 2; }
}  // namespace

// Any index outside 0 to 3 gives the punto.
const Lance& LanceDe(int indice) {
  switch (indice) {
    case 0:
      return LanceGrande();
    case 1:
      return LanceChica();
    case 2:
      return LancePares();
    case 3:
      return LanceJuego();
    default:
      return LancePunto();
  }
}

// Bets on the number of kings, helped when the own pair cut the mus and lowered by each round of
// mus when it did not.
int16_t DecideEnviteGrande(const Vista& v, Azar& azar) {
  int o = v.asiento % 2;
  if (OrdagoPorTanteo(v)) return Codigo::Ordago;
  int n = Reyes(v);
  int e = v.CortaMus == o ? n + 1 : n - v.RondasMus;
  // The strength stretches the draw across fixed thresholds. Two kings after cutting give e = 3: a
  // draw of 0.3 makes 1.5, a pass, and 0.5 makes 2.5, an envido. A strength of zero or less cannot
  // get past 2.
  float x = static_cast<float>(e + 2) * azar.Sacar();
  int16_t d = x < 2.0f   ? Codigo::PasoNoQuiero
              : x < 5.0f ? Codigo::EnvidoQuiero
              : x < 5.5f ? Codigo::EnvidoMas
                         : Codigo::Ordago;
  // Drawn even when the decision no longer needs it, so the generator advances by the same amount
  // on each path past the score rule.
  float r2 = azar.Sacar();
  if (d == Codigo::PasoNoQuiero && v.CortaMus == o && r2 < 0.8f) d = Codigo::EnvidoQuiero;
  return d;
}

// Accepts or refuses by kings less rounds of mus; apart from the score rule it does not raise.
int16_t DecideRespuestaGrande(const Vista& v, Azar& azar) {
  if (v.Apuesta != ApuestaOrdago && OrdagoPorTanteo(v)) return Codigo::Ordago;
  int e = Reyes(v) - v.RondasMus;
  // An órdago asks for one king more: in round 0 two kings accept an envido but refuse an órdago.
  if (v.Apuesta == ApuestaOrdago) --e;
  if (e >= 2) return Codigo::EnvidoQuiero;
  if (v.Apuesta == ApuestaOrdago) return Codigo::PasoNoQuiero;
  // The value is dropped, but the draw moves the shared generator, so removing it would change
  // every later decision. Against an órdago no draw is taken, unlike in chica.
  azar.Sacar();
  return Codigo::PasoNoQuiero;
}

int16_t DecideEnviteChica(const Vista& v, Azar& azar) {
  if (OrdagoPorTanteo(v)) return Codigo::Ordago;
  int a = Ases(v);
  // Wider than the score rule: one ace is enough at seven stones or fewer, even when the own pair
  // is ahead.
  if (Falta(v, Contraria(v)) <= 7 && a >= 1) return Codigo::Ordago;
  // With no aces x is at most twice the draw, so the seat passes; with three, a draw of 0.5 gives
  // 2.5, an envido.
  float x = static_cast<float>(a + 2) * azar.Sacar();
  return x < 2.0f   ? Codigo::PasoNoQuiero
         : x < 5.0f ? Codigo::EnvidoQuiero
         : x < 5.5f ? Codigo::EnvidoMas
                    : Codigo::Ordago;
}

int16_t DecideRespuestaChica(const Vista& v, Azar& azar) {
  if (v.Apuesta != ApuestaOrdago && OrdagoPorTanteo(v)) return Codigo::Ordago;
  int e = Ases(v) - v.RondasMus;
  if (v.Apuesta == ApuestaOrdago) --e;
  if (e >= 2) return Codigo::EnvidoQuiero;
  // Taken on every refusal, against an órdago too, to keep the generator's sequence.
  azar.Sacar();
  return Codigo::PasoNoQuiero;
}

// Two sets of rules: a pair that cut the mus bets on its class of pares and the score, the other
// pair on chance and its place in the declaration.
int16_t DecideEnvitePares(const Vista& v, Azar& azar) {
  int o = v.asiento % 2;
  if (OrdagoPorTanteo(v)) return Codigo::Ordago;
  int c = ClasePares(v);
  bool cerca = Falta(v, Contraria(v)) < 7;
  if (v.CortaMus == o) {
    if (cerca && c > 1) return Codigo::Ordago;
    // The draw sits in the if's initializer, so it is taken even when `cerca` is false. The next
    // two tests do the same; folding them into the conditions would skip draws.
    if (float r1 = azar.Sacar(); cerca && r1 > 0.5f) return Codigo::Ordago;
    if (float r2 = azar.Sacar(); c > 1 && r2 < 0.9f) return Codigo::EnvidoQuiero;
    if (float r3 = azar.Sacar(); c == 1 && r3 > 0.75f) return Codigo::EnvidoQuiero;
    if (v.RondasMus != 0) return Codigo::PasoNoQuiero;
    // In a hand sorted from high to low, a king in slot 2 means at least two kings.
    return (*v.cartas)[v.mano[2]].ValorGrande == 10 && c >= 1 ? Codigo::EnvidoQuiero
                                                              : Codigo::PasoNoQuiero;
  }
  // A seat that was first to declare pares does not bet here, though its draw is still taken.
  float r = azar.Sacar();
  return r > 0.75f && v.OrdenPares[v.asiento] > 1 ? Codigo::EnvidoQuiero : Codigo::PasoNoQuiero;
}

int16_t DecideRespuestaPares(const Vista& v, Azar& /*azar: no draw*/) {
  if (v.Apuesta != ApuestaOrdago && OrdagoPorTanteo(v)) return Codigo::Ordago;
  // Score: the kind, the place in the declaration and the values of the first and last
  // matches found.
  int a = 0, b = 0;
  bool primera = true;
  static constexpr int kPares[6][2] = {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};
  for (const auto& q : kPares) {
    int x = (*v.cartas)[v.mano[q[0]]].ValorPares;
    if (x != (*v.cartas)[v.mano[q[1]]].ValorPares) continue;
    if (primera) {
      a = x;
      primera = false;
    } else {
      // Overwritten by each later match, so it ends as the last one; with three alike it equals
      // `a`, and with a single pair it stays 0.
      b = x;
    }
  }
  int c = ClasePares(v), d = v.OrdenPares[v.asiento];
  // A single pair of ValorPares 10 declared first scores 20 + 4 + 20 = 44.
  int puntos = 20 * c + 2 * (3 - d) + 2 * a + (b > 0 ? 2 * b : 0);
  // Each round of mus improves the hands expected, so the bar rises: that 44 accepts in round 0,
  // where 39 is asked, and refuses in round 1, where it is 52.
  int t = v.RondasMus == 0 ? 39 : v.RondasMus == 1 ? 52 : 59;
  int falta = Falta(v, Contraria(v));
  if (v.Apuesta == ApuestaOrdago)
    return falta == 1 || (falta < 7 && puntos > 57) || puntos > 59 ? Codigo::EnvidoQuiero
                                                                   : Codigo::PasoNoQuiero;
  // Tested before the thresholds, so this close to the opponents' game the score of the hand plays
  // no part against a plain bet.
  if (falta < 7) return Codigo::Callado;
  // Raises above one and a half times the bar, in whole numbers: with 39, from 59 points up.
  if (2 * puntos > 3 * t) return Codigo::EnvidoMas;
  return puntos >= t ? Codigo::EnvidoQuiero : Codigo::PasoNoQuiero;
}

int16_t DecideEnviteJuego(const Vista& v, Azar& azar) {
  if (OrdagoPorTanteo(v)) return Codigo::Ordago;
  // `q` is the place of the total, 1 for 31. `d` is 1 when no opponent declared juego earlier and
  // 2 when one did.
  int q = LugarJuego(TotalJuego(v)), d = v.OrdenJuego[v.asiento];
  // Five draws, each taken whatever the tests before it gave.
  float r1 = azar.Sacar(), r2 = azar.Sacar();
  azar.Sacar();  // the boldness test after the second one
  float r3 = azar.Sacar();
  azar.Sacar();  // the boldness test after the third one
  // Places below 3 are 31 and 32, and below 4 also 40. The better the hand and the earlier the
  // seat, the likelier the bet.
  bool apuesta = (q < 3 && r1 < 0.85f && d == 1) || (q < 5 && r2 < 0.35f && d == 1) ||
                 (q < 4 && r3 < 0.4f && d == 2);
  if (!apuesta) return Codigo::PasoNoQuiero;
  // Both sides are multiplied by three to compare with two thirds without fractions: in a game of
  // 40, both pairs must have 26 stones or fewer.
  const int dosTercios = 2 * v.reglas->PiedrasJuego;
  if (3 * v.Piedras[0] < dosTercios && 3 * v.Piedras[1] < dosTercios) return Codigo::EnvidoQuiero;
  if (Falta(v, Contraria(v)) < 7) return Codigo::Ordago;
  return azar.Sacar() < 0.2f ? Codigo::EnvidoMas : Codigo::EnvidoQuiero;
}

int16_t DecideRespuestaJuego(const Vista& v, Azar& azar) {
  if (v.Apuesta != ApuestaOrdago && OrdagoPorTanteo(v)) return Codigo::Ordago;
  int q = LugarJuego(TotalJuego(v)), d = v.OrdenJuego[v.asiento];
  // Lower is stronger. With 31 and no opponent before it, y is 1 plus twice the draw: 0.1 gives an
  // órdago, 0.5 a raise and 0.9 an acceptance. Once d * q reaches 4 the seat refuses.
  float y = 2.0f * azar.Sacar() + static_cast<float>(d * q);
  int16_t c = y < 1.3f   ? Codigo::Ordago
              : y < 2.5f ? Codigo::EnvidoMas
              : y < 4.0f ? Codigo::EnvidoQuiero
                         : Codigo::PasoNoQuiero;
  // Nothing can be raised over an órdago, so codes from EnvidoMas up become an acceptance. This
  // leans on the numeric order of the codes.
  if (v.Apuesta == ApuestaOrdago && c >= Codigo::EnvidoMas) c = Codigo::EnvidoQuiero;
  return c;
}

int16_t DecideEnvitePunto(const Vista& v, Azar& azar) {
  if (OrdagoPorTanteo(v)) return Codigo::Ordago;
  int t = TotalJuego(v);
  // The draw comes first in the condition so that it is taken whatever the total is.
  if (azar.Sacar() == 0.0f && t <= 27) return Codigo::PasoNoQuiero;
  // While neither pair is past half the game the seat bets or raises; beyond that an órdago
  // becomes possible, at the cost of one more draw.
  if (2 * v.Piedras[0] <= v.reglas->PiedrasJuego && 2 * v.Piedras[1] <= v.reglas->PiedrasJuego)
    return azar.Sacar() < 0.8f ? Codigo::EnvidoQuiero : Codigo::EnvidoMas;
  if (azar.Sacar() < 0.1f) return Codigo::Ordago;
  return azar.Sacar() < 0.25f ? Codigo::EnvidoMas : Codigo::EnvidoQuiero;
}

int16_t DecideRespuestaPunto(const Vista& v, Azar& azar) {
  if (v.Apuesta != ApuestaOrdago && OrdagoPorTanteo(v)) return Codigo::Ordago;
  int k = Posicion(v, v.asiento), t = TotalJuego(v);
  // The scale of the juego answer, with the distance to 31 in place of the rank. At Posicion 1, a
  // total of 30 gives 1 plus twice the draw, while 27 already gives 4 and refuses.
  float y = 2.0f * azar.Sacar() + static_cast<float>(k * (31 - t));
  int16_t c = y < 1.3f   ? Codigo::Ordago
              : y < 2.5f ? Codigo::EnvidoMas
              : y < 4.0f ? Codigo::EnvidoQuiero
                         : Codigo::PasoNoQuiero;
  if (v.Apuesta == ApuestaOrdago && c >= Codigo::EnvidoMas) c = Codigo::EnvidoQuiero;
  return c;
}

}  // namespace mus
