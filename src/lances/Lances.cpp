// The five lances as parameters of the betting protocol, and the computer's decisions in
// each. Draws are floats and products of draws are float products.
#include "lances/Lances.h"

#include <cmath>

#include "lances/Lance.h"
#include "mesa/Evaluacion.h"

namespace mus {

const Lance& LanceGrande() {
  static const Lance l{0,
                       -1,
                       "La grande\r\n",
                       "La grande",
                       "Envite a grande",
                       "Envite a grande",
                       "Envite a grande",
                       "la grande queda en paso\r\nPulse enter para continuar\r\n",
                       2,
                       "órdago a grande querido y ganado por la pareja ",
                       false,
                       "Pulse enter para continuar",
                       1,
                       nullptr,
                       &DecideEnviteGrande,
                       &DecideRespuestaGrande,
                       &GanadorGrande};
  return l;
}

const Lance& LanceChica() {
  static const Lance l{1,
                       -1,
                       "Pequeña \r\n",
                       "La Pequeña",
                       "Envite a Pequeña",
                       "Envite a pequeña",
                       "Envite a pequeña",
                       "la Pequeña queda en paso\r\nPulse enter para continuar",
                       2,
                       "órdago a pequeña querido y ganado por la pareja ",
                       false,
                       "Pulse enter para continuar",
                       1,
                       nullptr,
                       &DecideEnviteChica,
                       &DecideRespuestaChica,
                       &GanadorChica};
  return l;
}

const Lance& LancePares() {
  static const Lance l{2,
                       0,
                       "Los pares\r\n",
                       "Los pares",
                       "Envite a Pares",
                       "Envite a pares",
                       "Envite a pares",
                       "Los pares quedan en paso\r\nPulse enter para continuar",
                       2,
                       "órdago a pares querido y ganado por la pareja ",
                       true,
                       "Pulse enter para continuar",
                       1,
                       &TienePares,
                       &DecideEnvitePares,
                       &DecideRespuestaPares,
                       &GanadorPares};
  return l;
}

const Lance& LanceJuego() {
  static const Lance l{3,
                       1,
                       "El juego\r\n",
                       "El Juego",
                       "Envite a Juego",
                       "Envite a Juego",
                       "Envite a Juego",
                       "El juego queda en paso\r\nPulse enter para contar",
                       4,
                       "órdago a Juego querido y ganado por la pareja ",
                       true,
                       "Pulse enter para contar",
                       3,
                       &TieneJuego,
                       &DecideEnviteJuego,
                       &DecideRespuestaJuego,
                       &GanadorJuego};
  return l;
}

const Lance& LancePunto() {
  static const Lance l{4,
                       2,
                       "El punto\r\n",
                       "El Punto",
                       "Envite a Punto",
                       "Envite a Punto",
                       "Envite al Punto",
                       "El punto queda en paso\r\nPulse enter para contar",
                       2,
                       "órdago a Punto querido y ganado por la pareja ",
                       true,
                       "Pulse enter para contar",
                       1,
                       nullptr,
                       &DecideEnvitePunto,
                       &DecideRespuestaPunto,
                       &GanadorPunto};
  return l;
}

namespace {
// The órdago rules every decision starts with: the other pair one stone from the game, or
// close to it and ahead.
bool OrdagoPorTanteo(const Mesa& f, int seat) {
  int o = seat % 2, p = (seat + 1) % 2;
  int falta = f.PiedrasJuego - f.Piedras[p];
  return falta == 1 || (falta < 7 && f.Piedras[o] < f.Piedras[p]);
}
int Falta(const Mesa& f, int pareja) { return f.PiedrasJuego - f.Piedras[pareja]; }
}  // namespace

int16_t DecideEnviteGrande(const Mesa& mesa, int seat, Azar& azar) {
  int o = seat % 2;
  if (OrdagoPorTanteo(mesa, seat)) return 3;
  int n = Reyes(mesa, seat);
  int e = mesa.CortaMus == o ? n + 1 : n - mesa.RondasMus;
  float x = static_cast<float>(e + 2) * azar.Sacar();
  int16_t d = x < 2.0f ? 0 : x < 5.0f ? 1 : x < 5.5f ? 2 : 3;
  float r2 = azar.Sacar();
  if (d == 0 && mesa.CortaMus == o && r2 < 0.8f) d = 1;
  return d;
}

int16_t DecideRespuestaGrande(const Mesa& mesa, int seat, Azar& azar) {
  if (mesa.Apuesta != -1 && OrdagoPorTanteo(mesa, seat)) return 3;
  int e = Reyes(mesa, seat) - mesa.RondasMus;
  if (mesa.Apuesta == -1) --e;
  if (e >= 2) return 1;
  if (mesa.Apuesta == -1) return 0;
  azar.Sacar();
  return 0;
}

int16_t DecideEnviteChica(const Mesa& mesa, int seat, Azar& azar) {
  if (OrdagoPorTanteo(mesa, seat)) return 3;
  int a = Ases(mesa, seat);
  if (Falta(mesa, (seat + 1) % 2) <= 7 && a >= 1) return 3;
  float x = static_cast<float>(a + 2) * azar.Sacar();
  return x < 2.0f ? 0 : x < 5.0f ? 1 : x < 5.5f ? 2 : 3;
}

int16_t DecideRespuestaChica(const Mesa& mesa, int seat, Azar& azar) {
  if (mesa.Apuesta != -1 && OrdagoPorTanteo(mesa, seat)) return 3;
  int e = Ases(mesa, seat) - mesa.RondasMus;
  if (mesa.Apuesta == -1) --e;
  if (e >= 2) return 1;
  azar.Sacar();
  return 0;
}

int16_t DecideEnvitePares(const Mesa& mesa, int seat, Azar& azar) {
  int o = seat % 2;
  if (OrdagoPorTanteo(mesa, seat)) return 3;
  int c = ClasePares(mesa, seat);
  bool cerca = Falta(mesa, (seat + 1) % 2) < 7;
  if (mesa.CortaMus == o) {
    if (cerca && c > 1) return 3;
    if (float r1 = azar.Sacar(); cerca && r1 > 0.5f) return 3;
    if (float r2 = azar.Sacar(); c > 1 && r2 < 0.9f) return 1;
    if (float r3 = azar.Sacar(); c == 1 && r3 > 0.75f) return 1;
    if (mesa.RondasMus != 0) return 0;
    return mesa.Cartas[mesa.Manos[seat][2]].ValorGrande == 10 && c >= 1 ? 1 : 0;
  }
  float r = azar.Sacar();
  return r > 0.75f && mesa.OrdenPares[seat] > 1 ? 1 : 0;
}

int16_t DecideRespuestaPares(const Mesa& mesa, int seat, Azar& /*azar: no draw*/) {
  if (mesa.Apuesta != -1 && OrdagoPorTanteo(mesa, seat)) return 3;
  int p = (seat + 1) % 2;
  // Score: the kind, the place in the declaration and the values of the first and last
  // matches found.
  int a = 0, b = 0;
  bool primera = true;
  static constexpr int kPares[6][2] = {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};
  for (const auto& q : kPares) {
    int v = mesa.Cartas[mesa.Manos[seat][q[0]]].ValorPares;
    if (v != mesa.Cartas[mesa.Manos[seat][q[1]]].ValorPares) continue;
    if (primera) {
      a = v;
      primera = false;
    } else {
      b = v;
    }
  }
  int c = ClasePares(mesa, seat), d = mesa.OrdenPares[seat];
  int puntos = 20 * c + 2 * (3 - d) + 2 * a + (b > 0 ? 2 * b : 0);
  int t = mesa.RondasMus == 0 ? 39 : mesa.RondasMus == 1 ? 52 : 59;
  int falta = Falta(mesa, p);
  if (mesa.Apuesta == -1) return falta == 1 || (falta < 7 && puntos > 57) || puntos > 59 ? 1 : 0;
  if (falta < 7) return -3;
  if (2 * puntos > 3 * t) return 2;
  return puntos >= t ? 1 : 0;
}

int16_t DecideEnviteJuego(const Mesa& mesa, int seat, Azar& azar) {
  if (OrdagoPorTanteo(mesa, seat)) return 3;
  int q = LugarJuego(TotalJuego(mesa, seat)), d = mesa.OrdenJuego[seat];
  // Five draws, each taken whatever the tests before it gave.
  float r1 = azar.Sacar(), r2 = azar.Sacar();
  azar.Sacar();  // the boldness test after the second one
  float r3 = azar.Sacar();
  azar.Sacar();  // the boldness test after the third one
  bool apuesta = (q < 3 && r1 < 0.85f && d == 1) || (q < 5 && r2 < 0.35f && d == 1) ||
                 (q < 4 && r3 < 0.4f && d == 2);
  if (!apuesta) return 0;
  if (3 * mesa.Piedras[0] < 2 * mesa.PiedrasJuego && 3 * mesa.Piedras[1] < 2 * mesa.PiedrasJuego)
    return 1;
  if (Falta(mesa, (seat + 1) % 2) < 7) return 3;
  return azar.Sacar() < 0.2f ? 2 : 1;
}

int16_t DecideRespuestaJuego(const Mesa& mesa, int seat, Azar& azar) {
  if (mesa.Apuesta != -1 && OrdagoPorTanteo(mesa, seat)) return 3;
  int q = LugarJuego(TotalJuego(mesa, seat)), d = mesa.OrdenJuego[seat];
  float y = 2.0f * azar.Sacar() + static_cast<float>(d * q);
  int16_t c = y < 1.3f ? 3 : y < 2.5f ? 2 : y < 4.0f ? 1 : 0;
  if (mesa.Apuesta == -1 && c >= 2) c = 1;
  return c;
}

int16_t DecideEnvitePunto(const Mesa& mesa, int seat, Azar& azar) {
  if (OrdagoPorTanteo(mesa, seat)) return 3;
  int t = TotalJuego(mesa, seat);
  if (azar.Sacar() == 0.0f && t <= 27) return 0;
  if (2 * mesa.Piedras[0] <= mesa.PiedrasJuego && 2 * mesa.Piedras[1] <= mesa.PiedrasJuego)
    return azar.Sacar() < 0.8f ? 1 : 2;
  if (azar.Sacar() < 0.1f) return 3;
  return azar.Sacar() < 0.25f ? 2 : 1;
}

int16_t DecideRespuestaPunto(const Mesa& mesa, int seat, Azar& azar) {
  if (mesa.Apuesta != -1 && OrdagoPorTanteo(mesa, seat)) return 3;
  int k = Posicion(mesa, seat), t = TotalJuego(mesa, seat);
  float y = 2.0f * azar.Sacar() + static_cast<float>(k * (31 - t));
  int16_t c = y < 1.3f ? 3 : y < 2.5f ? 2 : y < 4.0f ? 1 : 0;
  if (mesa.Apuesta == -1 && c >= 2) c = 1;
  return c;
}

}  // namespace mus
