// The strong level: for each decision it imagines deals of the cards it cannot see that
// agree with what the table has seen, weighs each deal by how likely the calls heard are
// with those cards, plays the rest of the hand out from each choice on the same deals, and
// takes the choice worth most to its pair's chance of winning the match (docs/nivel-fuerte.md).
#include "lances/AsientoFuerte.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "comun/Azar.h"
#include "comun/Flujo.h"
#include "comun/Texto.h"
#include "lances/AsientoMaquina.h"
#include "lances/Modelos.h"
#include "lances/Simulacion.h"
#include "lances/ValorPartida.h"
#include "mesa/Evaluacion.h"
#include "puertos/Dialog.h"

namespace mus {

namespace {

// ---- What the record says --------------------------------------------------------------

// A call heard earlier in the hand, made with the cards the seat still holds: who, what
// kind, the table as that seat saw it, and what it said.
struct Llamado {
  int8_t asiento = 0;
  Fase fase = Fase::Mus;
  int8_t codigo = 0;  // Abrir, Responder: the code (kCallado for silence); Mus: 1 mus, 0 cut
  // Reconstruir copies this from the deciding seat's own view, so asiento and mano in it are still
  // that seat's. Generar replaces both before the call is judged.
  Vista vista;
};

// The arrays are indexed by seat, 1 to 4, and slot 0 is unused. In descarte, -1 means no discard
// was recorded, which differs from 0, a discard that changed no card.
struct Historia {
  std::array<int, 5> descarte{-1, -1, -1, -1, -1};  // cards changed in the seat's last discard
  std::array<int8_t, 5> pares{-1, -1, -1, -1, -1};  // declared: 1 holds, 0 not, -1 not yet
  std::array<int8_t, 5> juego{-1, -1, -1, -1, -1};
  std::vector<Llamado> llamados;
};

// Pass and refusal share a code, as do envido and quiero, so the code alone is ambiguous; the Fase
// stored beside it in Llamado tells which one was meant.
int CodigoDe(Llamada l) {
  switch (l) {
    case Llamada::Paso:
    case Llamada::NoQuiero:
      return Codigo::PasoNoQuiero;
    case Llamada::Envido:
    case Llamada::Quiero:
      return Codigo::EnvidoQuiero;
    case Llamada::EnvidoMas:
      return Codigo::EnvidoMas;
    case Llamada::Ordago:
      return Codigo::Ordago;
    default:
      return kCallado;
  }
}

// Passes and silences count too, since Reconstruir weighs them as evidence about a hand just as it
// does bets.
bool EsApuesta(Llamada l) {
  switch (l) {
    case Llamada::Paso:
    case Llamada::Envido:
    case Llamada::EnvidoMas:
    case Llamada::Ordago:
    case Llamada::NoQuiero:
    case Llamada::Quiero:
    case Llamada::Callado:
      return true;
    default:
      return false;
  }
}

// Replays the record to see the table as each earlier call was made: the bet standing, the
// stones a refusal had paid, the discard rounds. Calls made before a seat's last discard
// were made with other cards and are left out.
Historia Reconstruir(const Vista& v) {
  Historia h;
  // Without a record the history stays empty: Generar then applies no declaration or discard, and
  // each deal it makes weighs 1.
  if (!v.registro) return h;
  const std::vector<Suceso>& su = v.registro->sucesos;
  // Index of each seat's last discard in the record. It stays at -1 for a seat that never
  // discarded, so all its calls pass the later test.
  std::array<int, 5> ultimo{-1, -1, -1, -1, -1};
  for (size_t i = 0; i < su.size(); ++i)
    if (su[i].llamada == Llamada::Descarte && su[i].asiento >= 1 && su[i].asiento <= 4) {
      ultimo[su[i].asiento] = static_cast<int>(i);
      h.descarte[su[i].asiento] = su[i].valor;
    }
  // Starts from the present view and wipes what betting changes in a hand. Fields not reset here,
  // such as Orden, keep their present values in each rebuilt view.
  Vista base = v;
  base.registro = nullptr;
  base.Apuesta = 0;
  base.Envites = {0, 0, 0, 0, 0};
  base.GanaNoQuiero = {SinGanador, SinGanador, SinGanador};
  std::array<int, 2> pagos{0, 0};
  // Runs parallel to h.llamados: every push there needs one here. It holds what refusals had paid
  // before that call, so the stones can be rebuilt at the end: 12 now, 3 paid in all and 1 before
  // the call give 12 - 3 + 1 = 10.
  std::vector<std::array<int, 2>> pagosEn;
  int rondas = 0, enRonda = 0;
  int lance = -1;
  bool respuesta = false, aceptado = false;
  int16_t apuesta = 0, pareja = 0;
  std::array<int16_t, 5> envites{0, 0, 0, 0, 0};
  std::array<int16_t, 3> gana{SinGanador, SinGanador, SinGanador};
  // Settles the lance being followed, by the same rule as Respuestas_: a bet nobody accepted pays
  // the accepted stones, or 1 if there were none, to the pair that bet last. With no lance open it
  // only clears the state, so calling it twice is harmless.
  auto cerrar = [&] {
    if (lance >= 0 && respuesta && !aceptado) {
      const int a = envites[lance] == 0 ? 1 : envites[lance];
      pagos[pareja] += a;
      envites[lance] = EnviteResuelto;
      if (lance >= 2) gana[lance - 2] = pareja;
    }
    lance = -1;
    respuesta = aceptado = false;
    apuesta = 0;
  };
  for (size_t i = 0; i < su.size(); ++i) {
    const Suceso& e = su[i];
    const int s = e.asiento;
    if (s < 1 || s > 4) continue;
    if (e.llamada == Llamada::Mus || e.llamada == Llamada::CortaMus) {
      cerrar();
      // The deciding seat's own calls are left out because its cards are known and say nothing
      // about the hidden ones.
      if (static_cast<int>(i) > ultimo[s] && s != v.asiento) {
        Llamado l{static_cast<int8_t>(s), Fase::Mus,
                  static_cast<int8_t>(e.llamada == Llamada::Mus ? 1 : 0), base};
        l.vista.RondasMus = static_cast<int16_t>(rondas);
        l.vista.lance = -1;
        l.vista.estado = Paso::Mus;
        h.llamados.push_back(l);
        pagosEn.push_back(pagos);
      }
    } else if (e.llamada == Llamada::Descarte) {
      // A discard round is complete once four discards have been recorded, one for each seat.
      if (++enRonda == 4) {
        enRonda = 0;
        ++rondas;
      }
    } else if (e.llamada == Llamada::Tiene || e.llamada == Llamada::NoTiene) {
      cerrar();
      (e.lance == 2 ? h.pares : h.juego)[s] = e.llamada == Llamada::Tiene ? 1 : 0;
    } else if (EsApuesta(e.llamada) && e.lance >= 0 && e.lance <= 4) {
      // The record has no entry for the end of a lance, so the first call of another one is what
      // closes it.
      if (e.lance != lance) {
        cerrar();
        lance = e.lance;
      }
      // The view is stored before the code below applies the call, so it shows the bet the seat
      // was facing and not the one it made.
      if (s != v.asiento) {
        Llamado l{static_cast<int8_t>(s), respuesta ? Fase::Responder : Fase::Abrir,
                  static_cast<int8_t>(CodigoDe(e.llamada)), base};
        l.vista.lance = static_cast<int16_t>(lance);
        l.vista.Apuesta = apuesta;
        l.vista.ParejaEnvida = pareja;
        l.vista.Envites = envites;
        l.vista.GanaNoQuiero = gana;
        h.llamados.push_back(l);
        pagosEn.push_back(pagos);
      }
      // In the opening only a real bet changes the state. Passes and silences leave respuesta
      // false, so the next call is still read as an opening.
      if (!respuesta) {
        if (e.llamada == Llamada::Envido || e.llamada == Llamada::EnvidoMas ||
            e.llamada == Llamada::Ordago) {
          apuesta = e.llamada == Llamada::Ordago ? ApuestaOrdago : e.valor;
          pareja = static_cast<int16_t>(s % 2);
          respuesta = true;
        }
      } else if (e.llamada == Llamada::Quiero) {
        envites[lance] = apuesta == ApuestaOrdago ? EnviteOrdago
                                                  : static_cast<int16_t>(envites[lance] + apuesta);
        apuesta = 0;
        aceptado = true;
      } else if (e.llamada == Llamada::EnvidoMas || e.llamada == Llamada::Ordago) {
        // The bet that stood joins the accepted stones before the new one replaces it; the max
        // stops a negative apuesta from lowering them.
        envites[lance] = static_cast<int16_t>(envites[lance] + std::max<int16_t>(apuesta, 0));
        apuesta = e.llamada == Llamada::Ordago ? ApuestaOrdago : e.valor;
        pareja = static_cast<int16_t>(s % 2);
      }
    }
  }
  // The lance in play at this moment stays open, since an answer may still be due and no stones
  // have been paid for it.
  if (lance >= 0 && lance != v.lance) cerrar();
  // The stones at the start of the hand: those of now, less what refusals paid in it.
  for (size_t k = 0; k < h.llamados.size(); ++k)
    for (int p = 0; p <= 1; ++p)
      h.llamados[k].vista.Piedras[p] =
          static_cast<int16_t>(v.Piedras[p] - pagos[p] + pagosEn[k][p]);
  return h;
}

// ---- Imagined deals ---------------------------------------------------------------------

struct Muestra {
  // Hands and traits are indexed by seat, including the deciding seat with its real cards. Only
  // the first nResto entries of resto are valid.
  std::array<ManoDeCuatro, 5> manos{};
  std::array<Rasgos, 5> rasgos{};
  std::array<int16_t, 40> resto{};
  int nResto = 0;
  double peso = 0;
};

void OrdenarMano(const TablaDeCartas& cartas, ManoDeCuatro& mano) {
  // Bubble sort of slots 1 to 4, highest ValorGrande first. The comparison is strict, so equal
  // cards are never swapped and the loop ends.
  for (bool cambio = true; cambio;) {
    cambio = false;
    for (int s = 4; s >= 2; --s)
      if (cartas[mano[s - 1]].ValorGrande < cartas[mano[s]].ValorGrande) {
        std::swap(mano[s - 1], mano[s]);
        cambio = true;
      }
  }
}

// How much a seat that is not the tavern's is believed to keep a card at the discard.
double PesoGuardar(const Carta& c) {
  // For example, with one king, one ace and one seven left to draw from, the chances of being kept
  // are 3/6, 2/6 and 1/6.
  return c.ValorGrande == 10 ? 3.0 : c.ValorGrande == 1 ? 2.0 : 1.0;
}

// Draws the hand of seat `s` from pool[desde..n) into the front of that range; false when the
// seat's discard cannot be told with these cards.
bool RobarMano(const TablaDeCartas& cartas, std::array<int16_t, 40>& pool, int desde, int n,
               int guardadas, Modelo modelo, Flujo& f) {
  // Cards are only swapped within the range, never copied or lost, so Generar can reject a hand
  // and call again with the same bounds.
  int pos = desde;
  if (guardadas > 0) {
    if (modelo == Modelo::Taberna) {
      // The tavern keeps exactly its kings.
      int reyes = 0;
      // Gathers the kings at the front of the range; reyes counts them and marks where the next
      // one goes.
      for (int k = desde; k < n; ++k)
        if (cartas[pool[k]].ValorGrande == 10) std::swap(pool[desde + reyes++], pool[k]);
      // A tavern seat that kept more cards than there are kings left can't be explained, and
      // Generar then gives up the whole deal.
      if (reyes < guardadas) return false;
      // A partial shuffle: each step picks evenly among the kings not yet taken, so any set of
      // guardadas kings is equally likely.
      for (int j = 0; j < guardadas; ++j)
        std::swap(pool[pos + j], pool[pos + j + f.Menor(reyes - j)]);
      pos += guardadas;
    } else {
      // A weighted draw without replacement: the total is computed again at each step over the
      // cards still left.
      for (int j = 0; j < guardadas; ++j) {
        double total = 0;
        for (int k = pos; k < n; ++k) total += PesoGuardar(cartas[pool[k]]);
        double r = f.Real() * total;
        // The last card is the fallback in case rounding keeps r from dropping below zero.
        int elegida = n - 1;
        for (int k = pos; k < n; ++k) {
          r -= PesoGuardar(cartas[pool[k]]);
          if (r < 0) {
            elegida = k;
            break;
          }
        }
        std::swap(pool[pos], pool[elegida]);
        ++pos;
      }
    }
  }
  // The rest of the hand comes evenly from all the cards left, kings included, since replacement
  // cards may be anything. With nothing known to be kept, this draws the entire hand.
  for (; pos < desde + 4; ++pos) std::swap(pool[pos], pool[pos + f.Menor(n - pos)]);
  return true;
}

// The chance of the call under a seat's model. The quick player's chances carry some of an
// even choice; the tavern's rules are believed to be followed but for a little of the quick
// player's way, so that a call the rules never make still reads as what a player means by it.
double Probabilidad(const Llamado& l, Modelo modelo, const std::array<Modelo, 5>& modelos) {
  const Vista& v = l.vista;
  // One seat of the betting pair, its partner being two seats on. The result is used only for
  // answers, where the quick player's chances depend on whether both bettors are tavern seats.
  const int bettor = v.ParejaEnvida == 0 ? 2 : 1;
  const bool contraTaberna =
      modelos[bettor] == Modelo::Taberna && modelos[bettor + 2] == Modelo::Taberna;
  const double ruido = modelo == Modelo::Fuerte ? 0.15 : 0.3;
  double rapida;
  if (l.fase == Fase::Mus) {
    const double mus = ProbMusRapido(v, ruido);
    // For mus the code is 1 for mus and 0 for a cut, so a cut gets the complementary chance.
    rapida = l.codigo ? mus : 1 - mus;
  } else {
    const Reparto p = l.fase == Fase::Abrir ? RepartoAbrirRapido(v, ruido)
                                            : RepartoResponderRapido(v, ruido, contraTaberna);
    rapida = p[std::clamp<int>(l.codigo, 0, kCallado)];
  }
  if (modelo != Modelo::Taberna) return rapida;
  double taberna;
  if (l.fase == Fase::Mus) {
    const double mus = ProbMusTaberna(v);
    taberna = l.codigo ? mus : 1 - mus;
  } else {
    const Reparto p = l.fase == Fase::Abrir ? RepartoAbrirTaberna(v) : RepartoResponderTaberna(v);
    taberna = p[std::clamp<int>(l.codigo, 0, kCallado)];
  }
  // The small share keeps a deal alive when the rules exclude the call: with taberna 0 and rapida
  // 0.5 the result is 0.01 instead of 0, which would wipe out the whole product in Generar.
  return 0.98 * taberna + 0.02 * rapida;
}

// One deal of the unseen cards that agrees with the declarations and the discards, and its
// weight: the chance of every call heard, each seat read by its model.
bool Generar(const Vista& v, const Historia& h, const AjustesFuerte& a, Flujo& f, Muestra& m) {
  const TablaDeCartas& cartas = *v.cartas;
  std::array<int16_t, 40> pool{};
  int n = 0;
  // Cards are numbered from 1 to 40. Taking out the four known ones leaves 36 in the pool.
  for (int16_t c = 1; c <= 40; ++c) {
    bool mia = false;
    for (int k = 1; k <= 4; ++k) mia = mia || v.mano[k] == c;
    if (!mia) pool[n++] = c;
  }
  m.manos[v.asiento] = v.mano;
  m.rasgos[v.asiento] = RasgosDe(cartas, v.mano);
  int desde = 0;
  for (int s = 1; s <= 4; ++s) {
    if (s == v.asiento) continue;
    // Changing one card means three were kept. A seat with no recorded discard gets 0, so its hand
    // is drawn evenly.
    const int guardadas = h.descarte[s] >= 0 ? 4 - std::clamp(h.descarte[s], 0, 4) : 0;
    bool hecha = false;
    // Draws again until the hand fits what the seat declared, at most 48 times. Cards of seats
    // already done lie before desde and are not touched; if one seat can't be fitted, the deal is
    // dropped.
    for (int intento = 0; intento < 48 && !hecha; ++intento) {
      if (!RobarMano(cartas, pool, desde, n, guardadas, a.modelos[s], f)) return false;
      ManoDeCuatro mano{0, pool[desde], pool[desde + 1], pool[desde + 2], pool[desde + 3]};
      OrdenarMano(cartas, mano);
      const Rasgos r = RasgosDe(cartas, mano);
      // A declaration not yet made is -1 and rules nothing out. Otherwise the hand must agree both
      // ways: having pairs if the seat said yes, having none if it said no.
      if (h.pares[s] >= 0 && (r.coincidencias > 0) != (h.pares[s] == 1)) continue;
      if (h.juego[s] >= 0 && (r.rango > 0) != (h.juego[s] == 1)) continue;
      m.manos[s] = mano;
      m.rasgos[s] = r;
      hecha = true;
    }
    if (!hecha) return false;
    desde += 4;
  }
  // Three hands of four leave 36 - 12 = 24 cards for later discards in the simulation.
  m.nResto = n - desde;
  std::copy(pool.begin() + desde, pool.begin() + n, m.resto.begin());
  double peso = 1;
  for (const Llamado& l : h.llamados) {
    // Works on a copy so that the history stays the same for the next deal; the copy gets the
    // caller's seat and the cards imagined for it.
    Llamado visto = l;
    visto.vista.asiento = l.asiento;
    visto.vista.mano = m.manos[l.asiento];
    peso *= Probabilidad(visto, a.modelos[l.asiento], a.modelos);
  }
  m.peso = peso;
  return true;
}

// ---- The choices ------------------------------------------------------------------------

struct Opcion {
  // Names the decision, and with it which of the fields below counts; the others keep their
  // defaults. AsientoForzado compares it with the question it is asked.
  Decision d = Decision::Mus;
  bool mus = true;
  Descarte descarte;
  Jugada jugada;
  int osadia = 0;  // 0 the quietest choice .. 3 an órdago
};

Opcion DeMus(bool mus) {
  Opcion o;
  o.mus = mus;
  return o;
}
Opcion DeDescarte(const Descarte& d) {
  Opcion o;
  o.d = Decision::Descarte;
  o.descarte = d;
  return o;
}
Opcion DeJugada(Decision d, int16_t codigo, int16_t piedras, int osadia) {
  Opcion o;
  o.d = d;
  o.jugada = {codigo, piedras};
  o.osadia = osadia;
  return o;
}

// Answers the first question put to the deciding seat with the choice under test, and
// every later one as the quick player does.
class AsientoForzado final : public Asiento {
 public:
  explicit AsientoForzado(Asiento& despues) : despues_(despues) {}
  // Must be called before each simulation: the choice is spent on its first use, and a seat that
  // was never armed only passes questions on.
  void Armar(const Opcion& o) {
    o_ = o;
    usado_ = false;
  }
  bool Mus(const Vista& v) override {
    if (Primera(Decision::Mus)) return o_.mus;
    return despues_.Mus(v);
  }
  Descarte Descartar(const Vista& v) override {
    if (Primera(Decision::Descarte)) return o_.descarte;
    return despues_.Descartar(v);
  }
  Jugada Abrir(const Vista& v) override {
    if (Primera(Decision::Abrir)) return o_.jugada;
    return despues_.Abrir(v);
  }
  Jugada Responder(const Vista& v) override {
    if (Primera(Decision::Responder)) return o_.jugada;
    return despues_.Responder(v);
  }
  // A declaration follows from the cards, so it is never a choice under test.
  bool Declarar(const Vista& v) override { return despues_.Declarar(v); }

 private:
  // The choice is spent only when the kind of question matches, so a question of another kind goes
  // to the quick player and leaves it waiting.
  bool Primera(Decision d) {
    if (usado_ || o_.d != d) return false;
    usado_ = true;
    return true;
  }
  Asiento& despues_;
  Opcion o_;
  bool usado_ = true;
};

// Tells Simular where in the hand to take up play. Mus and discard belong to no lance, hence the
// -1, and the position is lifted to at least 1.
Punto PuntoDe(const Vista& v, Decision d) {
  const int pos = std::max(1, Posicion(v, v.asiento));
  switch (d) {
    case Decision::Mus:
      return {Fase::Mus, -1, pos};
    case Decision::Descarte:
      return {Fase::Descarte, -1, pos};
    case Decision::Abrir:
      return {Fase::Abrir, v.lance, pos};
    default:
      return {Fase::Responder, v.lance, pos};
  }
}

std::vector<Opcion> Opciones(const Vista& v, Decision d) {
  std::vector<Opcion> o;
  switch (d) {
    case Decision::Mus:
      o.push_back(DeMus(true));
      o.push_back(DeMus(false));
      break;
    case Decision::Descarte: {
      // Cards of equal values play alike: one choice for each set of values kept.
      const TablaDeCartas& c = *v.cartas;
      std::vector<std::array<int, 4>> vistos;
      // Each bit stands for one slot, 1 meaning thrown, so the 16 values cover every discard from
      // none to all four.
      for (int bits = 0; bits < 16; ++bits) {
        std::array<bool, 5> tira{};
        std::array<int, 4> clave{};
        int nc = 0;
        for (int k = 1; k <= 4; ++k) {
          tira[k] = (bits >> (k - 1)) & 1;
          if (!tira[k]) {
            const Carta& x = c[v.mano[k]];
            // Packs the three values of a kept card into one number, so 10, 10 and 10 give 101010.
            // Cards that differ only in suit get the same number.
            clave[nc++] = x.ValorGrande * 10000 + x.ValorPares * 100 + x.ValorJuego;
          }
        }
        for (int k = nc; k < 4; ++k) clave[k] = -1;
        // Sorting makes the slots irrelevant, and the -1 filling keeps sets of different size
        // apart. A hand of four cards with equal values ends with 5 choices instead of 16.
        std::sort(clave.begin(), clave.end());
        if (std::find(vistos.begin(), vistos.end(), clave) != vistos.end()) continue;
        vistos.push_back(clave);
        o.push_back(DeDescarte(DescarteOrdenado(v.mano, tira)));
      }
      break;
    }
    case Decision::Abrir:
      o.push_back(DeJugada(d, Codigo::PasoNoQuiero, 0, 0));
      o.push_back(DeJugada(d, Codigo::EnvidoQuiero, 0, 1));
      // A single size of raise stands for all of them, here 5 stones and 2 in an answer, which
      // keeps the number of choices at four or fewer.
      o.push_back(DeJugada(d, Codigo::EnvidoMas, 5, 2));
      o.push_back(DeJugada(d, Codigo::Ordago, 0, 3));
      break;
    default:
      o.push_back(DeJugada(d, Codigo::PasoNoQuiero, 0, 0));
      o.push_back(DeJugada(d, Codigo::EnvidoQuiero, 0, 1));
      // An órdago can only be refused or accepted. Otherwise, with PiedrasJuego at 40, 30 stones
      // accepted and a bet of 10, the sum is not below 40 and the raise is not offered, while the
      // órdago still is.
      if (v.Apuesta != ApuestaOrdago) {
        // Past a game's worth of stones on the table nobody raises: two strong seats
        // would otherwise raise each other for ever.
        if (std::max<int>(0, v.Envites[v.lance]) + v.Apuesta < v.reglas->PiedrasJuego)
          o.push_back(DeJugada(d, Codigo::EnvidoMas, 2, 2));
        o.push_back(DeJugada(d, Codigo::Ordago, 0, 3));
      }
      break;
  }
  return o;
}

// The temperament's push, in stones, for a choice of that boldness.
double Temple(int16_t ordaguero, int osadia) {
  static constexpr double kMargen[4] = {0, 0.15, 0.3, 0.5};
  // An ordaguero of 50 is neutral. At 75, t is 0.5 and an órdago gains 0.25 stones; at 25 it loses
  // as much. Choices of boldness 0, which include mus and discards, are never moved.
  const double t = std::clamp((ordaguero - 50) / 50.0, -1.0, 1.0);
  return t * kMargen[std::clamp(osadia, 0, 3)];
}

// ---- The sentence -----------------------------------------------------------------------

const char* const kNumeros[] = {"ningún", "un", "dos", "tres", "cuatro"};

std::string NombreValor(int valor, bool plural) {
  switch (valor) {
    case 1:
      return plural ? "ases" : "as";
    case 4:
      return plural ? "cuatros" : "cuatro";
    case 5:
      return plural ? "cincos" : "cinco";
    case 6:
      return plural ? "seises" : "seis";
    case 7:
      return plural ? "sietes" : "siete";
    case 8:
      return plural ? "sotas" : "sota";
    case 9:
      return plural ? "caballos" : "caballo";
    default:
      return plural ? "reyes" : "rey";
  }
}

std::string DePares(const Vista& v) {
  const TablaDeCartas& c = *v.cartas;
  const int clase = ClasePares(v);
  if (clase == 0) return "sin pares";
  std::array<int, 11> cuenta{};
  for (int k = 1; k <= 4; ++k) ++cuenta[std::clamp<int>(c[v.mano[k]].ValorPares, 0, 10)];
  int alto = 0, bajo = 0;
  // Goes from the highest value down, so the first pair found is the high one and a second goes to
  // bajo. Four cards of one value leave bajo at 0, and the sentence then names a single value.
  for (int x = 10; x >= 0; --x)
    if (cuenta[x] >= 2) (alto == 0 ? alto : bajo) = x;
  if (clase == 1) return "con pareja de " + NombreValor(alto, true);
  if (clase == 2) return "con medias de " + NombreValor(alto, true);
  if (bajo == 0) return "con dúplex de " + NombreValor(alto, true);
  return "con dúplex de " + NombreValor(alto, true) + " y " + NombreValor(bajo, true);
}

// Gives "sin reyes" for 0, "con un rey" for 1 and "con tres reyes" for 3.
std::string Cuantos(int n, const char* singular, const char* plural) {
  if (n == 0) return std::string("sin ") + plural;
  return std::string("con ") + kNumeros[std::clamp(n, 0, 4)] + " " + (n == 1 ? singular : plural);
}

// What the hand has that matters for the decision.
std::string Mano(const Vista& v, Decision d) {
  const int total = TotalJuego(v);
  switch (d) {
    case Decision::Abrir:
    case Decision::Responder:
      switch (v.lance) {
        case 0:
          return Cuantos(Reyes(v), "rey", "reyes");
        case 1:
          return Cuantos(Ases(v), "as", "ases");
        case 2:
          return DePares(v);
        case 3:
          return "con " + std::to_string(total);
        default:
          return "con " + std::to_string(total) + " al punto";
      }
    default:
      // For mus and discard no lance is set, so the strongest feature is named: juego first, then
      // medias or dúplex, then kings. Aces are named only with two or more of them and fewer than
      // two kings.
      if (total >= 31) return "con " + std::to_string(total);
      if (ClasePares(v) >= 2) return DePares(v);
      if (Reyes(v) >= 2 || Ases(v) < 2) return Cuantos(Reyes(v), "rey", "reyes");
      return Cuantos(Ases(v), "as", "ases");
  }
}

std::string NombreCarta(const Vista& v, int slot) {
  const Carta& c = (*v.cartas)[v.mano[slot]];
  return Recortar(c.Figura) + " de " + Recortar(c.Palo);
}

std::string Accion(const Vista& v, const Consejo& c) {
  switch (c.decision) {
    case Decision::Mus:
      return c.mus ? "Mus" : "Corte el mus";
    case Decision::Descarte: {
      if (c.descarte.nTiradas == 0) return "No cambie ninguna";
      std::string t = "Cambie ";
      for (int k = 0; k < c.descarte.nTiradas; ++k) {
        // The last card is joined with " y " and the others with commas, as in "a, b y c".
        if (k > 0) t += k + 1 == c.descarte.nTiradas ? " y " : ", ";
        t += NombreCarta(v, c.descarte.tiradas[k]);
      }
      return t;
    }
    case Decision::Declarar:
      return c.declara ? "Diga que sí" : "Diga que no";
    case Decision::Abrir:
      switch (c.jugada.codigo) {
        case Codigo::PasoNoQuiero:
          return "Paso";
        case Codigo::EnvidoQuiero:
          return "Envido";
        case Codigo::EnvidoMas:
          return "Envide " + std::to_string(c.jugada.piedras);
        default:
          return "Órdago";
      }
    default:
      switch (c.jugada.codigo) {
        case Codigo::PasoNoQuiero:
          return "No quiero";
        case Codigo::EnvidoQuiero:
          return "Quiero";
        case Codigo::EnvidoMas:
          return "Suba " + std::to_string(c.jugada.piedras);
        default:
          return "Órdago";
      }
  }
}

std::string TextoPiedras(double x) {
  char t[32];
  // Values that would round to zero are set to exactly 0.0, which avoids printing "-0,0". A value
  // of 2.34 comes out as "+2,3".
  std::snprintf(t, sizeof t, "%+.1f", std::abs(x) < 0.05 ? 0.0 : x);
  std::string s = t;
  for (char& ch : s)
    if (ch == '.') ch = ',';
  return s;
}

std::string Frase(const Vista& v, const Consejo& c) {
  // A declaration has no expected stones and its lance decides the wording, so it returns before
  // the general sentence is built.
  if (c.decision == Decision::Declarar) {
    const bool pares = v.lance == 2;
    return std::string(c.declara ? "Diga que sí: tiene " : "Diga que no: no tiene ") +
           (pares ? "pares" : "juego");
  }
  std::string t = Accion(v, c) + ": " + Mano(v, c.decision);
  // Before the first cut of a table the mano is not known yet.
  const bool sinMano =
      v.PrimeraMano && (c.decision == Decision::Mus || c.decision == Decision::Descarte);
  // Position 0 matches neither test below, so nothing is said about the seat's place. A full
  // sentence reads "Envido: con dos reyes y siendo mano, esperamos +1,5 piedras".
  const int pos = sinMano ? 0 : Posicion(v, v.asiento);
  if (pos == 1) t += " y siendo mano";
  if (pos == 4) t += " y siendo postre";
  return t + ", esperamos " + TextoPiedras(c.piedras) + " piedras";
}

// ---- Thinking ---------------------------------------------------------------------------

uint64_t Mezcla(uint64_t h, uint64_t x) { return Flujo::Mezclar(h ^ (x + 0x9e3779b97f4a7c15ull)); }

// Holds the work of one decision: it lists the choices, imagines weighted deals, plays each choice
// out on them and picks the best mean. It keeps a reference to the view, which must outlive it.
class Pensamiento {
 public:
  Pensamiento(const Vista& v, Decision d, const AjustesFuerte& a)
      : v_(v), d_(d), a_(a), taberna_(azar_), rapido_(azar_, &tabernas_), forzado_(rapido_) {
    // The simulated seats draw through azar_, so tying it to flujo_ makes their draws follow the
    // seeds set in Jugar.
    azar_.Usar(&flujo_);
    for (int s = 1; s <= 4; ++s) tabernas_[s] = a.modelos[s] == Modelo::Taberna;
  }

  Consejo Decidir() {
    Consejo c;
    c.decision = d_;
    const std::vector<Opcion> opciones = Opciones(v_, d_);
    const int propia = v_.asiento % 2;
    // The seed depends only on the view, the decision and the salt, so asking again about the same
    // table repeats the same draws. It must be set before Imaginar, which sows the stream with it.
    semilla_ = AsientoFuerte::Semilla(v_, d_, a_.sal);
    Imaginar();
    if (muestras_.empty()) {
      // Nothing the table has seen fits a deal: the quick player's most likely choice.
      Aplicar(c, opciones[Rapida(opciones)]);
      return c;
    }
    const ValorPartida& vp = ValorPartida::De(*v_.reglas);
    // The present score with one more stone for the own pair, and below it with one more for the
    // other. With propia 1 and stones 10 and 20, mas is 10 and 21, menos 11 and 20.
    const std::array<int16_t, 2> mas{static_cast<int16_t>(v_.Piedras[0] + (propia == 0)),
                                     static_cast<int16_t>(v_.Piedras[1] + (propia == 1))};
    const std::array<int16_t, 2> menos{static_cast<int16_t>(v_.Piedras[0] + (propia == 1)),
                                       static_cast<int16_t>(v_.Piedras[1] + (propia == 0))};
    ahora_ = vp.Ganar(propia, v_.Piedras, v_.Juegos, v_.Vacas);
    // Half the gap between the two is what one stone is worth in chance of winning: 0.52 against
    // 0.48 gives 0.02. The floor keeps the division in Jugar away from zero.
    piedra_ = std::max(1e-9, (vp.Ganar(propia, mas, v_.Juegos, v_.Vacas) -
                              vp.Ganar(propia, menos, v_.Juegos, v_.Vacas)) /
                                 2);
    std::vector<double> valor(opciones.size(), 0), piedras(opciones.size(), 0);
    std::vector<int> jugadas(opciones.size(), 0);
    std::vector<int> vivas(opciones.size());
    for (size_t i = 0; i < opciones.size(); ++i) vivas[i] = static_cast<int>(i);
    const int n = static_cast<int>(muestras_.size());
    // Many choices (the discard) are first tried on a few deals, and the best go on.
    const int primeras = opciones.size() > 4 ? std::min(n, std::max(8, n / 3)) : n;
    // With more than four choices and 60 deals, all are tried on the first 20 and the best four on
    // the other 40. With four or fewer, the first stage covers every deal and the second has none.
    for (int etapa = 0; etapa < 2; ++etapa) {
      const int desde = etapa == 0 ? 0 : primeras, hasta = etapa == 0 ? primeras : n;
      // Each choice is played on the same deals, so the means differ because of the choice and not
      // because of luckier cards.
      for (int i : vivas)
        for (int k = desde; k < hasta; ++k) {
          double u, p;
          Jugar(opciones[i], k, u, p);
          valor[i] += u;
          piedras[i] += p;
          ++jugadas[i];
        }
      if (etapa == 0 && vivas.size() > 4) {
        std::stable_sort(vivas.begin(), vivas.end(), [&](int x, int y) {
          return valor[x] / jugadas[x] > valor[y] / jugadas[y];
        });
        vivas.resize(4);
        // Puts the survivors back in their listed order, which the final comparison relies on to
        // settle ties.
        std::sort(vivas.begin(), vivas.end());
      }
    }
    int mejor = vivas.front();
    double mejorValor = -1e300;
    for (int i : vivas) {
      // The temperament only tips the selection. The stones reported in c.piedras are the plain
      // mean, without it.
      const double x = valor[i] / jugadas[i] + Temple(a_.ordaguero, opciones[i].osadia);
      // A strict comparison keeps the earlier choice on a tie, and in betting the quieter ones are
      // listed first.
      if (x > mejorValor) {
        mejorValor = x;
        mejor = i;
      }
    }
    Aplicar(c, opciones[mejor]);
    c.piedras = piedras[mejor] / jugadas[mejor];
    return c;
  }

 private:
  static void Aplicar(Consejo& c, const Opcion& o) {
    c.mus = o.mus;
    c.descarte = o.descarte;
    c.jugada = o.jugada;
  }

  // The quick player's likeliest choice among the options, with no deal to play out.
  int Rapida(const std::vector<Opcion>& opciones) const {
    // These indexes rely on the order in Opciones, where mus comes first and the cut second.
    if (d_ == Decision::Mus) return ProbMusRapido(v_) >= 0.5 ? 0 : 1;
    if (d_ == Decision::Descarte) {
      const Descarte r = DescarteRapido(v_);
      for (size_t i = 0; i < opciones.size(); ++i)
        if (opciones[i].descarte.nTiradas == r.nTiradas) return static_cast<int>(i);
      return 0;
    }
    const Reparto p = d_ == Decision::Abrir ? RepartoAbrirRapido(v_) : RepartoResponderRapido(v_);
    int mejor = 0;
    for (size_t i = 0; i < opciones.size(); ++i)
      if (p[opciones[i].jugada.codigo] > p[opciones[static_cast<size_t>(mejor)].jugada.codigo])
        mejor = static_cast<int>(i);
    return mejor;
  }

  // Deals that agree with the table, drawn in proportion to their weight.
  void Imaginar() {
    // Deals are proposed from the declarations and discards, then picked again by the weight of
    // the calls. A likely deal can appear several times in muestras_, while an unlikely one may
    // vanish.
    const Historia h = Reconstruir(v_);
    flujo_.Sembrar(semilla_);
    std::vector<Muestra> propuestas;
    propuestas.reserve(static_cast<size_t>(a_.propuestas));
    double total = 0;
    for (int k = 0; k < a_.propuestas; ++k) {
      Muestra m;
      // Written as a negation so that a weight that is not a number is dropped along with zero.
      if (!Generar(v_, h, a_, flujo_, m) || !(m.peso > 0)) continue;
      total += m.peso;
      propuestas.push_back(m);
    }
    if (propuestas.empty()) return;
    const int n = std::max(1, a_.muestras);
    muestras_.reserve(static_cast<size_t>(n));
    // Systematic resampling: n evenly spaced points over the weights.
    const double paso = total / n;
    // One random start places all the points. With weights 1 and 3, n = 4 and a start of 0.5, the
    // points 0.5, 1.5, 2.5 and 3.5 take the first deal once and the second three times.
    double punto = flujo_.Real() * paso, acumulado = 0;
    size_t j = 0;
    for (int k = 0; k < n; ++k) {
      // Moves on while the point lies past the current deal's share. The bound on j keeps a last
      // point pushed over the total by rounding on the final deal.
      while (j + 1 < propuestas.size() && acumulado + propuestas[j].peso <= punto) {
        acumulado += propuestas[j].peso;
        ++j;
      }
      muestras_.push_back(propuestas[j]);
      punto += paso;
    }
  }

  // Plays deal k out from the choice: the worth to the match, in stones, and the stones.
  void Jugar(const Opcion& o, int k, double& valor, double& piedras) {
    const Muestra& mu = muestras_[static_cast<size_t>(k)];
    ManoSimulada m;
    m.v = v_;
    // The simulated seats play from the table and their cards alone; the record has already done
    // its work in the weights.
    m.v.registro = nullptr;
    m.manos = mu.manos;
    m.rasgos = mu.rasgos;
    m.resto = mu.resto;
    m.nResto = mu.nResto;
    // Allows two rounds of mus beyond those already played, so a simulated hand can't go on
    // changing cards for ever.
    m.rondasMaximas = static_cast<int16_t>(std::min(32767, v_.RondasMus + 2));
    std::array<Asiento*, 5> asientos{};
    for (int s = 1; s <= 4; ++s)
      asientos[s] = a_.modelos[s] == Modelo::Taberna ? static_cast<Asiento*>(&taberna_) : &rapido_;
    // Replaces the model chosen above for the deciding seat, so this line must come after the
    // loop.
    asientos[v_.asiento] = &forzado_;
    forzado_.Armar(o);
    // The same draws for every choice on the same deal.
    flujo_.Sembrar(Mezcla(semilla_, static_cast<uint64_t>(k) + 1));
    // Arming the choice and sowing the stream must both come first: the simulation uses up the one
    // and advances the other.
    Simular(m, asientos, flujo_, PuntoDe(v_, d_));
    const int propia = v_.asiento % 2, otra = 1 - propia;
    // A finished match counts as exactly 1 or 0; otherwise the chance is looked up for the score
    // the simulation left.
    double u;
    if (m.partida)
      u = m.juego == propia ? 1 : 0;
    else
      u = ValorPartida::De(*v_.reglas).Ganar(propia, m.v.Piedras, m.v.Juegos, m.v.Vacas);
    // Turns chance into stones. With ahora_ 0.50 and piedra_ 0.02, an outcome of 0.56 is worth +3.
    valor = (u - ahora_) / piedra_;
    const int falta = v_.reglas->PiedrasJuego + 1;
    // This figure is for the sentence, not for choosing. An órdago wins the game whatever the
    // stones, so it counts as those still missing: with PiedrasJuego 40 and 30 already scored, 41
    // - 30 = 11.
    piedras = m.cobradas[propia] - m.cobradas[otra];
    if (m.ordago == propia) piedras += std::max(0, falta - v_.Piedras[propia]);
    if (m.ordago == otra) piedras -= std::max(0, falta - v_.Piedras[otra]);
  }

  const Vista& v_;
  Decision d_;
  AjustesFuerte a_;
  uint64_t semilla_ = 0;
  double ahora_ = 0, piedra_ = 1;
  std::vector<Muestra> muestras_;
  // The order of these members matters, since they are built in the order declared: the seats
  // receive azar_ and tabernas_, and forzado_ receives rapido_.
  Flujo flujo_;
  Azar azar_;
  std::array<bool, 5> tabernas_{};
  AsientoMaquina taberna_;
  AsientoRapido rapido_;
  AsientoForzado forzado_;
};

}  // namespace

// Mixes in the cards, the table, the score, the rules and the record, so that views differing in
// any of them draw from different streams. A field left out would not affect the seed.
uint64_t AsientoFuerte::Semilla(const Vista& v, Decision d, uint64_t sal) {
  uint64_t h = Mezcla(sal, static_cast<uint64_t>(d));
  auto todo = [&](const auto& a) {
    // Going through a signed 64-bit value gives negative entries, such as the markers in Envites,
    // a fixed result whatever the width of the element type.
    for (auto x : a) h = Mezcla(h, static_cast<uint64_t>(static_cast<int64_t>(x)));
  };
  h = Mezcla(h, static_cast<uint64_t>(v.asiento));
  todo(v.mano);
  h = Mezcla(h, static_cast<uint64_t>(static_cast<int>(v.estado) + 2));
  h = Mezcla(h, static_cast<uint64_t>(v.lance + 2));
  todo(v.Orden);
  h = Mezcla(h, (v.PrimeraMano ? 1u : 0u) | (v.AlPunto ? 2u : 0u));
  h = Mezcla(h, static_cast<uint64_t>(v.RondasMus));
  h = Mezcla(h, static_cast<uint64_t>(v.CortaMus));
  todo(v.OrdenPares);
  todo(v.OrdenJuego);
  todo(v.Envites);
  todo(v.GanaNoQuiero);
  h = Mezcla(h, static_cast<uint64_t>(static_cast<int64_t>(v.Apuesta)));
  h = Mezcla(h, static_cast<uint64_t>(v.ParejaEnvida));
  todo(v.Piedras);
  todo(v.Juegos);
  todo(v.Vacas);
  if (v.reglas) {
    h = Mezcla(h, static_cast<uint64_t>(v.reglas->PiedrasJuego));
    h = Mezcla(h, static_cast<uint64_t>(v.reglas->JuegosVaca));
    h = Mezcla(h, static_cast<uint64_t>(v.reglas->VacasPartida));
  }
  // Packs each event into one number: seat in the low byte, call from bit 8, lance from bit 16,
  // value from bit 24. Lance and value are made unsigned at their own width first, or a negative
  // one would spread ones over the higher bits.
  if (v.registro)
    for (const Suceso& s : v.registro->sucesos)
      h = Mezcla(h, static_cast<uint64_t>(s.asiento) | static_cast<uint64_t>(s.llamada) << 8 |
                        static_cast<uint64_t>(static_cast<uint8_t>(s.lance)) << 16 |
                        static_cast<uint64_t>(static_cast<uint16_t>(s.valor)) << 24);
  return h;
}

Consejo Aconsejar(const Vista& v, Decision d, const AjustesFuerte& ajustes) {
  Consejo c;
  c.decision = d;
  // A declaration must match the cards, so it is answered from them directly and no deals are
  // imagined.
  if (d == Decision::Declarar) {
    c.declara = v.lance == 2 ? TienePares(v) : TieneJuego(v);
  } else {
    Pensamiento p(v, d, ajustes);
    c = p.Decidir();
  }
  c.frase = Frase(v, c);
  return c;
}

// Some cases write d and still return false, so the caller may use it only when the result is
// true.
bool DecisionEnEspera(const Vista& v, Decision& d) {
  switch (v.estado) {
    case Paso::Mus:
      d = Decision::Mus;
      return true;
    case Paso::DeclararPares:
    case Paso::DeclararJuego:
      d = Decision::Declarar;
      return true;
    case Paso::EnvitesGrande:
    case Paso::EnvitesChica:
    case Paso::EnvitesPunto:
      d = Decision::Abrir;
      return true;
    // In pares and juego only a seat that holds them may open, so for the others nothing is
    // waiting.
    case Paso::EnvitesPares:
      d = Decision::Abrir;
      return TienePares(v);
    case Paso::EnvitesJuego:
      d = Decision::Abrir;
      return TieneJuego(v);
    case Paso::RespuestasGrande:
    case Paso::RespuestasChica:
    case Paso::RespuestasPares:
    case Paso::RespuestasJuego:
    case Paso::RespuestasPunto:
      d = Decision::Responder;
      // An answer is due only while a bet stands and was made by the other pair.
      return v.Apuesta != 0 && v.ParejaEnvida != v.asiento % 2;
    default:
      return false;
  }
}

Consejo AsientoFuerte::Pensar(const Vista& v, Decision d) const {
  if (d == Decision::Declarar) {
    Consejo c;
    c.declara = v.lance == 2 ? TienePares(v) : TieneJuego(v);
    return c;
  }
  // Works on a copy, so the character's temperament applies to this decision alone and ajustes_
  // stays as configured.
  AjustesFuerte a = ajustes_;
  if (modulo_) {
    const int personaje = modulo_->Personaje[std::clamp<int>(v.asiento, 1, 4)];
    // A seat without a character gets 50, the value at which Temple adds nothing. Aconsejar skips
    // this step and uses the temperament in the settings it is given.
    a.ordaguero =
        personaje > 0 ? modulo_->Jugadores[static_cast<size_t>(personaje)].Ordaguero : int16_t{50};
  }
  Pensamiento p(v, d, a);
  return p.Decidir();
}

// Each of these runs a complete thought from the view it receives. Nothing is kept from one
// decision to the next, so a seat holds to no earlier plan.
bool AsientoFuerte::Mus(const Vista& v) { return Pensar(v, Decision::Mus).mus; }
Descarte AsientoFuerte::Descartar(const Vista& v) { return Pensar(v, Decision::Descarte).descarte; }
Jugada AsientoFuerte::Abrir(const Vista& v) { return Pensar(v, Decision::Abrir).jugada; }
Jugada AsientoFuerte::Responder(const Vista& v) { return Pensar(v, Decision::Responder).jugada; }
bool AsientoFuerte::Declarar(const Vista& v) { return Pensar(v, Decision::Declarar).declara; }

}  // namespace mus
