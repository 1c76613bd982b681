// The rest of a hand played out with every seat's cards known, by the same rules as the
// table (the order of speaking, the raises, what a refusal pays at once, the count and its
// game checks), with no text and no box: the ground on which the strong level weighs its
// choices.
#include "lances/Simulacion.h"

#include <algorithm>
#include <cmath>

#include "puertos/Dialog.h"

namespace mus {

namespace {

// Indexed by how many of the six card pairings match: 1 is a pair, 2 two pairs, 3 three alike and
// 6 four alike. Four cards cannot give 4 or 5 matches, so those entries are filler. Two pairs and
// four alike share the top class.
constexpr int kClasePares[7] = {0, 1, 4, 2, 0, 0, 4};
constexpr int kBonusPares[7] = {0, 1, 3, 2, 0, 0, 3};
constexpr int kParejasCartas[6][2] = {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};

// The pares number and the matches of a hand by the pares values of its four slots, in
// slot order, worked out once exactly as the table does.
struct TablaPares {
  // One entry per combination of four values from 0 to 10, that is 11^4, with slot 1 as the
  // highest base-11 digit.
  std::array<int16_t, 14641> numero{};
  std::array<int8_t, 14641> coincidencias{};
  TablaPares() {
    for (int k = 0; k < 14641; ++k) {
      int v[5] = {0, k / 1331, k / 121 % 11, k / 11 % 11, k % 11};
      double suma = 0;
      int n = 0;
      for (const auto& p : kParejasCartas) {
        if (v[p[0]] != v[p[1]]) continue;
        ++n;
        // Successive matches weigh 100, 10, 1 and then fractions that are rounded away. Values 10,
        // 10, 1, 1 give 1000 + 10 = 1010, and three sevens give 777. As hands come sorted, the
        // higher pair normally takes the heavier weight.
        suma = std::nearbyint(suma + std::pow(10.0, 3 - n) * v[p[0]]);
      }
      numero[k] = static_cast<int16_t>(suma);
      coincidencias[k] = static_cast<int8_t>(n);
    }
  }
};

const TablaPares& Pares() {
  static const TablaPares t;
  return t;
}

constexpr Paso kAbre[5] = {Paso::EnvitesGrande, Paso::EnvitesChica, Paso::EnvitesPares,
                           Paso::EnvitesJuego, Paso::EnvitesPunto};
constexpr Paso kResponde[5] = {Paso::RespuestasGrande, Paso::RespuestasChica, Paso::RespuestasPares,
                               Paso::RespuestasJuego, Paso::RespuestasPunto};

// Scores and bets are 16-bit; this holds them at the limit instead of letting them wrap.
int16_t Sat16(int x) { return static_cast<int16_t>(std::clamp(x, -32768, 32767)); }

// The hand sorted by grande value, highest first, as the deal leaves it.
void Ordenar(const TablaDeCartas& cartas, ManoDeCuatro& mano) {
  for (bool cambio = true; cambio;) {
    cambio = false;
    for (int s = 4; s >= 2; --s)
      if (cartas[mano[s - 1]].ValorGrande < cartas[mano[s]].ValorGrande) {
        std::swap(mano[s - 1], mano[s]);
        cambio = true;
      }
  }
}

// Both counts are checked before the slots are read, since they decide which array and index the
// loop uses. Slots must then be 1 to 4 without repeats.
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

// Plays on the ManoSimulada it is given and changes it in place; its Vista holds the running state
// and is also what the seats see. Simular sets the order of calls: mus, openings with their
// answers, declarations before pares and juego, and last the count. The object keeps references
// only, so its arguments must outlive it.
class Motor {
 public:
  Motor(ManoSimulada& m, const std::array<Asiento*, 5>& a, Flujo& f) : m_(m), a_(a), f_(f) {}

  // The mus from position `desde`; returns once a seat has cut it.
  void Mus(int desde) {
    for (;;) {
      for (int i = desde; i <= 4; ++i) {
        const int s = m_.v.Orden[i];
        // At the round limit the seat is not asked and counts as cutting, which guarantees that
        // the outer loop ends.
        const bool quiere =
            m_.v.RondasMus >= m_.rondasMaximas ? false : a_[s]->Mus(Ver(s, -1, Paso::Mus));
        if (!quiere) {
          m_.v.CortaMus = static_cast<int16_t>(s % 2);
          if (m_.v.PrimeraMano) {
            for (int k = 1; k <= 4; ++k) {
              // The seat that cuts the first mus becomes mano: if seat 3 cuts, the order is 3, 4,
              // 1, 2.
              int t = s + k - 1;
              m_.v.Orden[k] = static_cast<int16_t>(t > 4 ? t - 4 : t);
            }
            m_.v.PrimeraMano = false;
          }
          return;
        }
      }
      Descartes(1);
      // `desde` applies only to the round being resumed; later rounds ask from the mano.
      desde = 1;
    }
  }

  // The discard from position `desde` to the last seat, then the round is counted.
  void Descartes(int desde) {
    const TablaDeCartas& cartas = *m_.v.cartas;
    for (int i = desde; i <= 4; ++i) {
      const int s = m_.v.Orden[i];
      Descarte d = a_[s]->Descartar(Ver(s, -1, Paso::Mus));
      if (!Valido(d)) d = {{}, 0, {1, 2, 3, 4}, 4};
      const ManoDeCuatro antes = m_.manos[s];
      // The thrown cards join the pile before new ones are drawn, so if the stock runs out Robar
      // can deal them again.
      for (int k = 0; k < d.nTiradas; ++k) m_.tiradas[m_.nTiradas++] = antes[d.tiradas[k]];
      ManoDeCuatro nueva{};
      for (int k = 1; k <= d.nGuardadas; ++k) nueva[k] = antes[d.guardadas[k - 1]];
      for (int slot = 4; slot > d.nGuardadas; --slot) nueva[slot] = Robar();
      // Sorting and storing come before Evaluar because the lance keys depend on slot order.
      Ordenar(cartas, nueva);
      m_.manos[s] = nueva;
      m_.Evaluar(s);
    }
    // Counted after the last seat, so the seats discarding in one round see the same RondasMus.
    m_.v.RondasMus = Sat16(m_.v.RondasMus + 1);
  }

  // The opening of lance l from position `desde`; true when the hand ended.
  bool Abrir(int l, int desde) {
    m_.v.Apuesta = 0;
    for (int i = desde; i <= 4; ++i) {
      const int s = m_.v.Orden[i];
      if (!Habla(l, s)) continue;
      const Jugada j = a_[s]->Abrir(Ver(s, l, kAbre[l]));
      switch (j.codigo) {
        case Codigo::EnvidoQuiero:
          m_.v.Apuesta = 2;
          break;
        case Codigo::EnvidoMas:
          m_.v.Apuesta = std::max<int16_t>(j.piedras, 2);
          break;
        case Codigo::Ordago:
          m_.v.Apuesta = ApuestaOrdago;
          break;
        default:
          continue;
      }
      m_.v.ParejaEnvida = static_cast<int16_t>(s % 2);
      // The answers start again from the mano, not from the seat after the bettor; Responder skips
      // the bettor's own pair.
      return Responder(l, 1);
    }
    return false;
  }

  // The answers to the bet on lance l from position `desde`; true when the hand ended.
  bool Responder(int l, int desde) {
    int16_t& envites = m_.v.Envites[l];
    const Paso paso = kResponde[l];
    for (int k = desde; k <= 4; ++k) {
      const int s = m_.v.Orden[k];
      if (s % 2 == m_.v.ParejaEnvida || !Habla(l, s)) continue;
      Jugada j = a_[s]->Responder(Ver(s, l, paso));
      if (m_.v.Apuesta == ApuestaOrdago && j.codigo > Codigo::EnvidoQuiero)
        j.codigo = Codigo::EnvidoQuiero;
      // Raising without end would never finish the hand: past a point the bet is taken.
      if (j.codigo >= Codigo::EnvidoMas && ++m_.raises > 24) j.codigo = Codigo::EnvidoQuiero;
      switch (j.codigo) {
        case Codigo::EnvidoQuiero:
          if (m_.v.Apuesta == ApuestaOrdago) {
            // An accepted órdago settles the game on this lance's cards alone, whatever the score,
            // and no later lance is played.
            envites = EnviteOrdago;
            m_.v.Apuesta = 0;
            const int w = GanadorSimulado(m_, l);
            m_.ordago = w;
            GanarJuego(w);
            return true;
          }
          envites = Sat16(envites + m_.v.Apuesta);
          m_.v.Apuesta = 0;
          return false;
        case Codigo::EnvidoMas:
          // A raise takes the standing bet into the pot and opens a new one. Setting k to 0
          // restarts the round from the mano, now with the other pair answering. A bet of 2 raised
          // by 2 leaves 2 banked: refusing pays 2, accepting makes 4.
          envites = Sat16(envites + m_.v.Apuesta);
          m_.v.Apuesta = std::max<int16_t>(j.piedras, 1);
          m_.v.ParejaEnvida = static_cast<int16_t>(s % 2);
          k = 0;
          break;
        case Codigo::Ordago:
          envites = Sat16(envites + m_.v.Apuesta);
          m_.v.Apuesta = ApuestaOrdago;
          m_.v.ParejaEnvida = static_cast<int16_t>(s % 2);
          k = 0;
          break;
        default:
          break;  // no quiero, or silence
      }
    }
    // Reached only when no seat left to answer has accepted or raised; one refusal still lets the
    // partner speak. The bettors collect the stones banked earlier, or 1 if there are none.
    const int16_t a = envites == 0 ? int16_t{1} : envites;
    Pagar(m_.v.ParejaEnvida, a);
    // The mark tells Contar not to pay this lance's bet again. GanaNoQuiero keeps the winner for
    // pares, juego and punto, where Contar still has stones to give that pair.
    envites = EnviteResuelto;
    if (l >= 2) m_.v.GanaNoQuiero[l - 2] = m_.v.ParejaEnvida;
    m_.v.Apuesta = 0;
    return false;
  }

  // 0 both pairs hold pares, 1 one pair, 2 nobody.
  int DeclararPares() {
    m_.v.OrdenPares = {0, 0, 0, 0, 0};
    int16_t contador = 1;
    bool tiene[2] = {false, false};
    for (int k = 1; k <= 4; ++k) {
      const int s = m_.v.Orden[k];
      if (m_.rasgos[s].coincidencias == 0) continue;
      // Numbers the holders of pares across both pairs in speaking order; 0 means none.
      m_.v.OrdenPares[s] = contador++;
      tiene[s % 2] = true;
    }
    if (tiene[0] && tiene[1]) return 0;
    if (tiene[0] || tiene[1]) return 1;
    // Nobody holds pares, so the lance is closed and Contar has no bet to pay.
    m_.v.Envites[2] = EnviteResuelto;
    return 2;
  }

  int DeclararJuego() {
    m_.v.OrdenJuego = {0, 0, 0, 0, 0};
    int16_t contador[2] = {1, 1};
    bool tiene[2] = {false, false};
    for (int k = 1; k <= 4; ++k) {
      const int s = m_.v.Orden[k];
      if (m_.rasgos[s].rango == 0) continue;
      // The number is 1 plus the rivals with juego who spoke earlier, not a place among the four.
      // If seats 1 to 4 speak in that order and hold juego, they get 1, 2, 2 and 3.
      m_.v.OrdenJuego[s] = contador[(s + 1) % 2];
      ++contador[s % 2];
      tiene[s % 2] = true;
    }
    if (tiene[0] && tiene[1]) return 0;
    if (tiene[0] || tiene[1]) return 1;
    m_.v.AlPunto = true;
    return 2;
  }

  // Pays in the order grande, chica, pares, then juego or punto. The count stops as soon as the
  // pair just paid passes the goal, so later lances cannot change who wins the game.
  void Contar() {
    int w = 0;
    for (int l = 0; l <= 1; ++l) {
      const int16_t e = m_.v.Envites[l];
      if (e < 0) continue;
      w = GanadorSimulado(m_, l);
      // A lance with no bet is worth 1 stone; a negative mark was skipped above because the
      // refusal has already paid.
      Pagar(w, e == 0 ? 1 : e);
      if (ComprobarJuego(w)) return;
    }
    const bool aceptados = m_.v.Envites[2] > 0;
    if (aceptados) {
      w = GanadorSimulado(m_, 2);
      Pagar(w, m_.v.Envites[2]);
    } else if (m_.v.Envites[2] == 0) {
      w = GanadorSimulado(m_, 2);
    } else if (m_.v.GanaNoQuiero[0] != SinGanador) {
      w = m_.v.GanaNoQuiero[0];
    }
    // Both partners of the winning pair collect for their own pares: one pair and three alike
    // bring 1 + 2 = 3 stones. This comes on top of an accepted bet, and is also due when the lance
    // was passed or refused.
    for (int s = 1; s <= 4; ++s)
      if (s % 2 == w && kBonusPares[m_.rasgos[s].coincidencias] > 0)
        Pagar(w, kBonusPares[m_.rasgos[s].coincidencias]);
    if (ComprobarJuego(w)) return;
    if (!m_.v.AlPunto) {
      if (m_.v.Envites[3] >= 0) {
        w = GanadorSimulado(m_, 3);
        if (m_.v.Envites[3] > 0) Pagar(w, m_.v.Envites[3]);
      } else {
        w = m_.v.GanaNoQuiero[1];
      }
      for (int s = 1; s <= 4; ++s)
        if (s % 2 == w && m_.rasgos[s].rango > 0) Pagar(w, m_.rasgos[s].total == 31 ? 3 : 2);
      ComprobarJuego(w);
    } else if (m_.v.Envites[4] > 0) {
      w = GanadorSimulado(m_, 4);
      Pagar(w, m_.v.Envites[4]);
      ComprobarJuego(w);
    } else if (m_.v.Envites[4] < 0 && m_.v.GanaNoQuiero[2] != SinGanador) {
      w = m_.v.GanaNoQuiero[2];
      // This stone is added to what Responder paid at the refusal.
      Pagar(w, 1);
      ComprobarJuego(w);
    }
  }

 private:
  // The seats share one Vista, and the next call overwrites its seat, hand, lance and step, so a
  // seat must not keep the reference between turns.
  const Vista& Ver(int s, int lance, Paso paso) {
    m_.v.asiento = static_cast<int16_t>(s);
    m_.v.mano = m_.manos[s];
    m_.v.lance = static_cast<int16_t>(lance);
    m_.v.estado = paso;
    return m_.v;
  }
  bool Habla(int l, int s) const {
    return l == 2 ? m_.rasgos[s].coincidencias > 0 : l == 3 ? m_.rasgos[s].rango > 0 : true;
  }
  int16_t Robar() {
    if (m_.nResto == 0) {
      std::copy(m_.tiradas.begin(), m_.tiradas.begin() + m_.nTiradas, m_.resto.begin());
      m_.nResto = m_.nTiradas;
      m_.nTiradas = 0;
    }
    if (m_.nResto == 0) return 0;  // cannot happen with forty cards
    const int k = f_.Menor(m_.nResto);
    const int16_t c = m_.resto[k];
    // The last card fills the gap, which takes one out without shifting the rest; the stock's
    // order does not matter because the draw picks a random index.
    m_.resto[k] = m_.resto[--m_.nResto];
    return c;
  }
  void Pagar(int pareja, int piedras) {
    // Lets callers pass on a lance without a winner, such as the -1 from GanadorSimulado.
    if (pareja < 0 || pareja > 1) return;
    m_.v.Piedras[pareja] = Sat16(m_.v.Piedras[pareja] + piedras);
    // `cobradas` keeps the stones earned in the hand even after GanarJuego clears the score.
    m_.cobradas[pareja] += piedras;
  }
  bool ComprobarJuego(int w) {
    // The goal must be exceeded: with PiedrasJuego at 40, 40 stones play on and 41 win.
    if (w < 0 || w > 1 || m_.v.Piedras[w] <= m_.v.reglas->PiedrasJuego) return false;
    GanarJuego(w);
    return true;
  }
  void GanarJuego(int w) {
    m_.juego = w;
    m_.v.Juegos[w] = Sat16(m_.v.Juegos[w] + 1);
    m_.v.Piedras = {0, 0};
    // More than half wins: with JuegosVaca at 3 the second game takes the vaca. The games go back
    // to 0 for the next vaca, but stay as they are when the match ends.
    if (m_.v.Juegos[w] > m_.v.reglas->JuegosVaca / 2) {
      m_.v.Vacas[w] = Sat16(m_.v.Vacas[w] + 1);
      if (m_.v.Vacas[w] > m_.v.reglas->VacasPartida / 2)
        m_.partida = true;
      else
        m_.v.Juegos = {0, 0};
    }
  }

  ManoSimulada& m_;
  const std::array<Asiento*, 5>& a_;
  Flujo& f_;
};

}  // namespace

Rasgos RasgosDe(const TablaDeCartas& cartas, const ManoDeCuatro& mano) {
  Rasgos r;
  const int g1 = cartas[mano[1]].ValorGrande, g2 = cartas[mano[2]].ValorGrande,
            g3 = cartas[mano[3]].ValorGrande, g4 = cartas[mano[4]].ValorGrande;
  // Base-16 digits make one comparison work card by card, highest first. Chica reverses the
  // weights so the lowest card counts most and the smaller key wins. For 10, 10, 4, 1 they are
  // 43585 and 5290. The hand must be sorted.
  r.grande = 4096 * g1 + 256 * g2 + 16 * g3 + g4;
  r.chica = g1 + 16 * g2 + 256 * g3 + 4096 * g4;
  auto vp = [&](int slot) { return std::clamp<int>(cartas[mano[slot]].ValorPares, 0, 10); };
  const int clave = vp(1) * 1331 + vp(2) * 121 + vp(3) * 11 + vp(4);
  const TablaPares& t = Pares();
  r.coincidencias = t.coincidencias[clave];
  const int clase = kClasePares[r.coincidencias];
  // The class outweighs the number, which stays near 1111 at most; 10, 10, 1, 1 gives 41010. Zero
  // is kept for hands without pares.
  r.pares = clase > 0 ? clase * 10000 + t.numero[clave] : 0;
  r.total = static_cast<int16_t>(cartas[mano[1]].ValorJuego + cartas[mano[2]].ValorJuego +
                                 cartas[mano[3]].ValorJuego + cartas[mano[4]].ValorJuego);
  r.rango = static_cast<int16_t>(RangoJuego(r.total));
  return r;
}

int GanadorSimulado(const ManoSimulada& m, int lance) {
  auto valor = [&](int s) -> int32_t {
    const Rasgos& r = m.rasgos[s];
    switch (lance) {
      case 0:
        return r.grande;
      case 1:
        return -r.chica;
      case 2:
        return r.pares;
      case 3:
        return r.rango;
      default:
        return r.total;
    }
  };
  int mejor = m.v.Orden[1];
  // Only a strictly better hand replaces the current one, so a tie goes to the seat nearest the
  // mano in speaking order. Chica is negated above to fit the same test.
  for (int k = 2; k <= 4; ++k)
    if (valor(m.v.Orden[k]) > valor(mejor)) mejor = m.v.Orden[k];
  if (lance == 2 && valor(mejor) == 0) return -1;
  return mejor % 2;
}

void Simular(ManoSimulada& m, const std::array<Asiento*, 5>& asientos, Flujo& flujo, Punto desde) {
  Motor motor(m, asientos, flujo);
  // True only while the interrupted lance is still to be taken up; the first call to `lance`
  // clears it, and later lances open from position 1.
  bool retomado = desde.fase == Fase::Abrir || desde.fase == Fase::Responder;
  int l = retomado ? desde.lance : 0;
  if (desde.fase == Fase::Mus) {
    motor.Mus(desde.posicion);
  } else if (desde.fase == Fase::Descarte) {
    motor.Descartes(desde.posicion);
    motor.Mus(1);
  }
  // The lance taken up half-way goes on from the seat that speaks; the rest from the start.
  auto lance = [&](int indice) {
    if (retomado) {
      retomado = false;
      return desde.fase == Fase::Responder ? motor.Responder(indice, desde.posicion)
                                           : motor.Abrir(indice, desde.posicion);
    }
    return motor.Abrir(indice, 1);
  };
  for (; l <= 1; ++l)
    if (lance(l)) return;
  if (l == 2) {
    // A resumed pares lance was already declared, and declaring again is skipped. Otherwise there
    // is betting only if both pairs hold pares; with one pair, Contar just pays its bonus.
    if (retomado || motor.DeclararPares() == 0)
      if (lance(2)) return;
    l = 3;
  }
  if (retomado) {
    if (lance(l)) return;
  } else {
    // With 1, a single pair has juego and nobody bets; with 2 the hand goes to punto. A true
    // result from `lance` returns before Contar, because an accepted órdago has already settled
    // the game.
    const int d = motor.DeclararJuego();
    if (d == 0 && lance(3)) return;
    if (d == 2 && lance(4)) return;
  }
  motor.Contar();
}

}  // namespace mus
