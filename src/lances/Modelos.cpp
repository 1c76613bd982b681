// How the strong level believes the other seats play: the tavern's rules read as chances,
// and a quick player of rules of thumb for everyone else (and for its own later turns when
// it plays a hand out).
#include "lances/Modelos.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

#include "lances/Lances.h"
#include "puertos/Dialog.h"

namespace mus {

namespace {

// Seats 1 and 3 give pair 1, seats 2 and 4 give pair 0; the result indexes Piedras and compares
// with CortaMus.
int Propia(const Vista& v) { return v.asiento % 2; }
int Otra(const Vista& v) { return (v.asiento + 1) % 2; }
int Falta(const Vista& v, int pareja) { return v.reglas->PiedrasJuego - v.Piedras[pareja]; }
// With a goal of 40, rivals on 39 trigger this whatever our score; rivals on 36 trigger it only
// while we have fewer than 36.
bool OrdagoPorTanteo(const Vista& v) {
  const int falta = Falta(v, Otra(v));
  return falta == 1 || (falta < 7 && v.Piedras[Propia(v)] < v.Piedras[Otra(v)]);
}

double Tope(double x) { return std::clamp(x, 0.0, 1.0); }

// x = m·r with r uniform in [0, 1): pass below 2, envido below 5, envido más below 5.5,
// órdago above.
void Tramos(int m, Reparto& p) {
  // Each chance is the length of its band of x divided by m. With m = 4 the draw ends below 4,
  // giving 0.5 pass and 0.5 envido; with m = 6 the four chances are 0.33, 0.5, 0.08 and 0.08.
  // Bands out of reach come out negative and Tope makes them 0. This early return also keeps m = 0
  // from dividing.
  if (m <= 0) {
    p[0] = 1;
    return;
  }
  const double x = m;
  p[0] = Tope(2.0 / x);
  p[1] = Tope((std::min(5.0, x) - 2.0) / x);
  p[2] = Tope((std::min(5.5, x) - 5.0) / x);
  p[3] = Tope((x - 5.5) / x);
}

// y = 2r + c: órdago below 1.3, envido más below 2.5, quiero below 4, no quiero above.
void TramosRespuesta(double c, Reparto& p) {
  // a, b and d are cumulative chances, so each code gets the difference between neighbours and the
  // four add up to 1. A larger c moves weight towards refusing: c = 1 gives 0.15 órdago, 0.6 raise
  // and 0.25 accept, c = 3 gives half accept and half refuse, and from c = 4 up it only refuses.
  const double a = Tope((1.3 - c) / 2), b = Tope((2.5 - c) / 2), d = Tope((4.0 - c) / 2);
  p[3] = a;
  p[2] = b - a;
  p[1] = d - b;
  p[0] = 1 - d;
}

double Sigmoide(double x) { return 1.0 / (1.0 + std::exp(-x)); }

// The even share goes to the first `opciones` codes only, so an answer to an órdago passes 2 and
// gets no noise on the raises. Silence lies outside the loop and is scaled apart, which keeps the
// sum at 1.
void Mezclar(Reparto& p, double ruido, int opciones) {
  if (ruido <= 0) return;
  for (int i = 0; i < 4; ++i) p[i] = (1 - ruido) * p[i] + (i < opciones ? ruido / opciones : 0);
  p[kCallado] *= 1 - ruido;
}

// Hands of the forty cards, counted by what each lance ranks them by.
struct Tablas {
  // The card values these tables were counted from; TablasDe compares them to find the right set.
  std::array<int16_t, 30> valores{};
  std::vector<double> grande, chica, pares;  // P(a random hand is worse), ties half
  std::array<double, 11> juego{};            // by rank, among the hands with juego
  std::array<double, 41> punto{};            // by total, among the hands without
};

std::unique_ptr<Tablas> Construir(const TablaDeCartas& cartas) {
  auto t = std::make_unique<Tablas>();
  // Keys serve directly as indexes. Four values of 10 make the largest grande key for values up to
  // 10, 43690, and the pares keys stay near 41111, so both fit under 65536.
  constexpr int kClaves = 4096 * 16;
  std::vector<double> g(kClaves), c(kClaves), p(kClaves);
  std::array<double, 11> j{};
  std::array<double, 41> pu{};
  double n = 0, nPares = 0, nJuego = 0, nPunto = 0;
  for (int a = 1; a <= 40; ++a)
    for (int b = a + 1; b <= 40; ++b)
      for (int x = b + 1; x <= 40; ++x)
        for (int y = x + 1; y <= 40; ++y) {
          ManoDeCuatro m{0, static_cast<int16_t>(a), static_cast<int16_t>(b),
                         static_cast<int16_t>(x), static_cast<int16_t>(y)};
          // RasgosDe weighs cards by slot, so the hand must be in descending grande order first.
          // Slot 0 is unused and stays out of the sort.
          std::sort(m.begin() + 1, m.end(), [&](int16_t u, int16_t w) {
            return cartas[u].ValorGrande > cartas[w].ValorGrande;
          });
          const Rasgos r = RasgosDe(cartas, m);
          n += 1;
          g[std::clamp(r.grande, 0, kClaves - 1)] += 1;
          c[std::clamp(r.chica, 0, kClaves - 1)] += 1;
          if (r.pares > 0) {
            p[std::clamp(r.pares, 0, kClaves - 1)] += 1;
            nPares += 1;
          }
          // Rank 0 means no juego, so a hand counts towards either juego or punto, each with its
          // own total to divide by.
          if (r.rango > 0) {
            j[r.rango] += 1;
            nJuego += 1;
          } else {
            pu[std::clamp<int>(r.total, 0, 40)] += 1;
            nPunto += 1;
          }
        }
  // Turns counts into the share of worse hands plus half the equal ones: 10 worse and 4 equal out
  // of 100 give 0.12. For chica the lower key wins, so the walk starts from the top and `antes`
  // gathers the higher, worse keys.
  auto percentiles = [](std::vector<double>& cuenta, double total, bool menorGana) {
    std::vector<double> out(cuenta.size());
    double antes = 0;
    if (!menorGana) {
      for (size_t k = 0; k < cuenta.size(); ++k) {
        out[k] = total > 0 ? (antes + cuenta[k] / 2) / total : 0;
        antes += cuenta[k];
      }
    } else {
      for (size_t k = cuenta.size(); k-- > 0;) {
        out[k] = total > 0 ? (antes + cuenta[k] / 2) / total : 0;
        antes += cuenta[k];
      }
    }
    return out;
  };
  t->grande = percentiles(g, n, false);
  t->chica = percentiles(c, n, true);
  t->pares = percentiles(p, nPares, false);
  double antes = 0;
  for (int k = 1; k <= 10; ++k) {
    t->juego[k] = nJuego > 0 ? (antes + j[k] / 2) / nJuego : 0;
    antes += j[k];
  }
  antes = 0;
  for (int k = 0; k <= 40; ++k) {
    t->punto[k] = nPunto > 0 ? (antes + pu[k] / 2) / nPunto : 0;
    antes += pu[k];
  }
  return t;
}

// One set of tables per set of card values, made once and shared by every thread.
const Tablas& TablasDe(const TablaDeCartas& cartas) {
  // The key reads cards 1 to 10 only, so the other thirty must repeat those values for a cached
  // set to fit.
  std::array<int16_t, 30> valores{};
  for (int r = 0; r < 10; ++r) {
    valores[r] = cartas[r + 1].ValorGrande;
    valores[10 + r] = cartas[r + 1].ValorPares;
    valores[20 + r] = cartas[r + 1].ValorJuego;
  }
  static std::mutex cerrojo;
  // Sets are added and not removed, and unique_ptr keeps their addresses fixed when the vector
  // grows. The pointers kept in `ultima` and the references handed out depend on both.
  static std::vector<std::unique_ptr<Tablas>> hechas;
  thread_local const Tablas* ultima = nullptr;
  // Repeated calls with the same values skip the lock. Reading here without it works because a set
  // is complete before its pointer leaves the locked part and is not changed afterwards.
  if (ultima && ultima->valores == valores) return *ultima;
  std::lock_guard<std::mutex> l(cerrojo);
  for (const auto& t : hechas)
    if (t->valores == valores) return *(ultima = t.get());
  hechas.push_back(Construir(cartas));
  hechas.back()->valores = valores;
  return *(ultima = hechas.back().get());
}

}  // namespace

// The bar for Reyes rises with the rounds: a hand with juego cuts for certain with two before any
// mus, but needs three after one round.
double ProbMusTaberna(const Vista& v) {
  if (TienePares(v) && TieneJuego(v) && v.Piedras[Otra(v)] > v.Piedras[Propia(v)]) return 0;
  if (TieneJuego(v) && Reyes(v) > v.RondasMus + 1) return 0;
  return 0.95;
}

Reparto RepartoAbrirTaberna(const Vista& v) {
  Reparto p{};
  if (OrdagoPorTanteo(v)) {
    p[3] = 1;
    return p;
  }
  const int o = Propia(v);
  // Six or fewer stones left for the other pair. Chica below uses its own limit, which also takes
  // in seven.
  const bool cerca = Falta(v, Otra(v)) < 7;
  switch (v.lance) {
    case 0: {
      const int n = Reyes(v);
      // With two Reyes after one round of mus, m is 5 if our pair cut and 3 if not. The cut then
      // moves four fifths of the passes to envido, so 0.4 and 0.6 become 0.08 and 0.92.
      Tramos((v.CortaMus == o ? n + 1 : n - v.RondasMus) + 2, p);
      if (v.CortaMus == o) {
        p[1] += 0.8 * p[0];
        p[0] *= 0.2;
      }
      break;
    }
    case 1: {
      const int a = Ases(v);
      if (Falta(v, Otra(v)) <= 7 && a >= 1)
        p[3] = 1;
      else
        Tramos(a + 2, p);
      break;
    }
    case 2: {
      const int c = ClasePares(v);
      if (v.CortaMus == o) {
        if (cerca && c > 1) {
          p[3] = 1;
          break;
        }
        // `resto` is the probability not yet handed out; each rule takes its part from what the
        // earlier ones left, so their order matters. Near the end with c = 1, órdago takes 0.5,
        // envido 0.125, and 0.375 goes to the last test.
        double resto = 1;
        if (cerca) {
          p[3] = 0.5;
          resto = 0.5;
        }
        if (c > 1) {
          p[1] += 0.9 * resto;
          resto *= 0.1;
        }
        if (c == 1) {
          p[1] += 0.25 * resto;
          resto *= 0.75;
        }
        // The hand is sorted by grande value, so a 10 in slot 2 means the first card is at least
        // as high.
        if (v.RondasMus == 0 && (*v.cartas)[v.mano[2]].ValorGrande == 10 && c >= 1)
          p[1] += resto;
        else
          p[0] += resto;
      } else {
        p[1] = v.OrdenPares[v.asiento] > 1 ? 0.25 : 0;
        p[0] = 1 - p[1];
      }
      break;
    }
    case 3: {
      const int q = LugarJuego(TotalJuego(v)), d = v.OrdenJuego[v.asiento];
      const double a = (q < 3 && d == 1) ? 0.85 : 0, b = (q < 5 && d == 1) ? 0.35 : 0,
                   e = (q < 4 && d == 2) ? 0.4 : 0;
      // The three chances act as separate draws, and one success is enough to bet. With q below 3
      // and d = 1 that is 1 - 0.15 · 0.65 = 0.9025.
      const double apuesta = 1 - (1 - a) * (1 - b) * (1 - e);
      p[0] = 1 - apuesta;
      const int dosTercios = 2 * v.reglas->PiedrasJuego;
      // Two thirds of the goal, multiplied out to stay in whole numbers: for a goal of 40, 26
      // stones are below it (78 < 80) and 27 are not.
      if (3 * v.Piedras[0] < dosTercios && 3 * v.Piedras[1] < dosTercios) {
        p[1] = apuesta;
      } else if (cerca) {
        p[3] = apuesta;
      } else {
        p[2] = 0.2 * apuesta;
        p[1] = 0.8 * apuesta;
      }
      break;
    }
    default:
      if (2 * v.Piedras[0] <= v.reglas->PiedrasJuego &&
          2 * v.Piedras[1] <= v.reglas->PiedrasJuego) {
        p[1] = 0.8;
        p[2] = 0.2;
      } else {
        p[3] = 0.1;
        p[2] = 0.9 * 0.25;
        p[1] = 0.9 * 0.75;
      }
      break;
  }
  return p;
}

Reparto RepartoResponderTaberna(const Vista& v) {
  Reparto p{};
  const bool ordago = v.Apuesta == ApuestaOrdago;
  if (!ordago && OrdagoPorTanteo(v)) {
    p[3] = 1;
  } else {
    switch (v.lance) {
      case 0:
      case 1: {
        // Three Reyes after one round give 2 and accept a bet; against an órdago the same hand
        // gives 1 and refuses.
        const int e = (v.lance == 0 ? Reyes(v) : Ases(v)) - v.RondasMus - (ordago ? 1 : 0);
        p[e >= 2 ? 1 : 0] = 1;
        break;
      }
      case 2: {
        // No draw in this rule: the code itself.
        thread_local Azar nulo;
        const int16_t c = DecideRespuestaPares(v, nulo);
        // The rule returns one definite code, which gets the whole chance. The code for silence is
        // negative and cannot index the array, hence kCallado.
        p[c == Codigo::Callado ? kCallado : std::clamp<int>(c, 0, 3)] = 1;
        break;
      }
      case 3:
        TramosRespuesta(static_cast<double>(v.OrdenJuego[v.asiento]) * LugarJuego(TotalJuego(v)),
                        p);
        break;
      default:
        TramosRespuesta(static_cast<double>(Posicion(v, v.asiento)) * (31 - TotalJuego(v)), p);
        break;
    }
  }
  // Once the stones at stake reach the goal a raise turns into an acceptance, keeping its
  // probability so the sum stays 1.
  if (p[2] > 0 && v.Envites[v.lance] + v.Apuesta >= v.reglas->PiedrasJuego) {
    p[1] += p[2];
    p[2] = 0;
  }
  if (ordago) {
    p[1] += p[2] + p[3];
    p[2] = p[3] = 0;
  }
  return p;
}

// The tables are only meaningful for a hand that plays the lance: without pares the answer is 0,
// without juego it is the unused entry 0, and a hand with juego rates 1 at punto.
double Percentil(const TablaDeCartas& cartas, const Rasgos& r, int lance) {
  const Tablas& t = TablasDe(cartas);
  switch (lance) {
    case 0:
      return t.grande[std::clamp<int>(r.grande, 0, static_cast<int>(t.grande.size()) - 1)];
    case 1:
      return t.chica[std::clamp<int>(r.chica, 0, static_cast<int>(t.chica.size()) - 1)];
    case 2:
      return r.pares > 0
                 ? t.pares[std::clamp<int>(r.pares, 0, static_cast<int>(t.pares.size()) - 1)]
                 : 0;
    case 3:
      return t.juego[std::clamp<int>(r.rango, 0, 10)];
    default:
      return r.rango > 0 ? 1 : t.punto[std::clamp<int>(r.total, 0, 40)];
  }
}

double GanaPareja(const Vista& v, const Rasgos& propios, int lance) {
  const double p = Percentil(*v.cartas, propios, lance);
  // Gives the seat opposite: 1 and 3, 2 and 4.
  const int s = v.asiento, companero = (s + 1) % 4 + 1;
  int rivales = 2;
  bool conCompanero = true;
  if (lance == 2 || lance == 3) {
    const auto& orden = lance == 2 ? v.OrdenPares : v.OrdenJuego;
    rivales = 0;
    for (int t = 1; t <= 4; ++t)
      if (t % 2 != s % 2 && orden[t] > 0) ++rivales;
    conCompanero = orden[companero] > 0;
    if (rivales == 0) return 1;
  }
  // The best of ours against the best of theirs, every other hand taken at random.
  const double pm = std::pow(p, rivales);
  return conCompanero ? pm * p + (1 - pm * p) / (rivales + 1) : pm;
}

double GanaContraApuesta(const Vista& v, const Rasgos& propios, int lance, double desde) {
  const double p = Percentil(*v.cartas, propios, lance);
  const int s = v.asiento, companero = (s + 1) % 4 + 1;
  int rivales = 2;
  bool conCompanero = true;
  if (lance == 2 || lance == 3) {
    const auto& orden = lance == 2 ? v.OrdenPares : v.OrdenJuego;
    rivales = 0;
    for (int t = 1; t <= 4; ++t)
      if (t % 2 != s % 2 && orden[t] > 0) ++rivales;
    conCompanero = orden[companero] > 0;
    if (rivales == 0) return 1;
  }
  // Their best: the bettor at random from `desde` up, any other at random. F is its spread,
  // and the integral of F from a to 1 in closed form.
  const double q = std::clamp(desde, 0.0, 0.99);
  const int k = rivales - 1;
  auto F = [&](double m) { return std::clamp((m - q) / (1 - q), 0.0, 1.0) * std::pow(m, k); };
  auto primitiva = [&](double u) {
    return (std::pow(u, k + 2) / (k + 2) - q * std::pow(u, k + 1) / (k + 1)) / (1 - q);
  };
  if (!conCompanero) return F(p);
  const double desdeA = std::max(p, q);
  // Up to p our own hand is the best and F(p) applies; above it the partner's hand takes over. F
  // is 0 below q, so the integral must start at the larger of p and q. With p = 0.8, q = 0.55 and
  // two rivals this gives about 0.50, against 0.44 without the partner.
  return F(p) * p + primitiva(1.0) - primitiva(desdeA);
}

double ProbMusRapido(const Vista& v, double ruido) {
  const Rasgos r = RasgosDe(*v.cartas, v.mano);
  const int reyes = Reyes(v), ases = Ases(v), clase = ClasePares(v);
  double s = 0;
  s += r.total == 31 ? 2.5 : r.rango > 0 ? 1.0 : 0;
  s += clase == 4 ? 2.5 : clase == 2 ? 2.0 : clase == 1 ? 0.6 : 0;
  s += reyes >= 3 ? 1.5 : reyes == 2 ? 0.8 : 0;
  s += ases >= 3 ? 0.8 : 0;
  // A score of 2.5, such as a total of 31 and nothing else, cuts half the time. One pair with two
  // Reyes scores 1.4 and cuts about 6 times in 100.
  const double corta = Sigmoide((s - 2.5) / 0.4);
  return (1 - ruido) * (1 - corta) + ruido / 2;
}

Reparto RepartoAbrirRapido(const Vista& v, double ruido) {
  Reparto p{};
  const double x = GanaPareja(v, RasgosDe(*v.cartas, v.mano), v.lance);
  const bool cerca = std::min(Falta(v, 0), Falta(v, 1)) <= 6;
  // Far from the end of the game only a hand that can hardly lose goes órdago.
  const double apuesta = Sigmoide((x - 0.62) / 0.05), mas = Sigmoide((x - 0.82) / 0.05),
               ordago = cerca ? Sigmoide((x - 0.9) / 0.04) : Sigmoide((x - 0.97) / 0.015);
  // The shares are nested: first whether to bet, then whether that bet is órdago, then whether the
  // rest is envido más. The four therefore add up to 1 for whatever x gives.
  p[0] = 1 - apuesta;
  p[3] = apuesta * ordago;
  p[2] = apuesta * (1 - ordago) * mas;
  p[1] = apuesta * (1 - ordago) * (1 - mas);
  Mezclar(p, ruido, 4);
  return p;
}

Reparto RepartoResponderRapido(const Vista& v, double ruido, bool contraTaberna) {
  Reparto p{};
  const int o = Propia(v), otra = Otra(v);
  const bool ordago = v.Apuesta == ApuestaOrdago, subida = v.Envites[v.lance] > 0;
  const bool cerca = std::min(Falta(v, 0), Falta(v, 1)) <= 6;
  // How good a hand the bet shows: a player bets what it holds; the tavern bets grande and
  // punto nearly always, and its raises and its órdagos away from the end mean a hand.
  static constexpr double kTaberna[5] = {0.2, 0.4, 0.5, 0.6, 0.1};
  double desde = ordago ? 0.6 : subida || v.Apuesta > 2 ? 0.7 : 0.55;
  if (contraTaberna)
    desde = ordago   ? (cerca ? 0.2 : 0.75)
            : subida ? 0.75
                     : kTaberna[std::clamp<int>(v.lance, 0, 4)];
  const double x = GanaContraApuesta(v, RasgosDe(*v.cartas, v.mano), v.lance, desde);
  if (ordago) {
    double umbral = 0.45;
    if (Falta(v, otra) <= 6 && v.Piedras[o] < v.Piedras[otra]) umbral = 0.35;
    // Comes last on purpose of order: a pair within three stones of the goal asks for 0.7 even
    // when it is behind.
    if (Falta(v, o) <= 3) umbral = 0.7;
    p[1] = Sigmoide((x - umbral) / 0.05);
    p[0] = 1 - p[1];
    Mezclar(p, ruido, 2);
    return p;
  }
  const double banco = std::max<int>(0, v.Envites[v.lance]), total = banco + v.Apuesta;
  // Refusing costs the stones already banked, or 1 if there are none, while accepting wins or
  // loses the total. They balance at this x: a first bet of 2 needs 0.25, and a raise of 5 over 2
  // banked needs 0.5 - 2/14 = 0.36.
  const double umbral = 0.5 - std::max(1.0, banco) / (2 * std::max(1.0, total));
  const double acepta = Sigmoide((x - umbral) / 0.05);
  const double sube = total < v.reglas->PiedrasJuego ? Sigmoide((x - 0.8) / 0.04) : 0;
  const double ordagoP = cerca ? Sigmoide((x - 0.85) / 0.04) : Sigmoide((x - 0.95) / 0.015);
  p[0] = 1 - acepta;
  p[3] = acepta * ordagoP;
  p[2] = acepta * (1 - ordagoP) * sube;
  p[1] = acepta * (1 - ordagoP) * (1 - sube);
  Mezclar(p, ruido, 4);
  return p;
}

Descarte DescarteRapido(const Vista& v) {
  const TablaDeCartas& c = *v.cartas;
  std::array<bool, 5> tira{};
  if (TotalJuego(v) == 31) return DescarteOrdenado(v.mano, tira);
  const int reyes = Reyes(v), ases = Ases(v);
  for (int k = 1; k <= 4; ++k) {
    const Carta& x = c[v.mano[k]];
    bool pareja = false;
    for (int j = 1; j <= 4; ++j)
      pareja = pareja || (j != k && c[v.mano[j]].ValorPares == x.ValorPares);
    // Aces are kept only in a hand without Reyes that has two or more; a card matching another by
    // ValorPares stays whatever its rank.
    const bool guarda =
        x.ValorGrande == 10 || pareja || (reyes == 0 && ases >= 2 && x.ValorGrande == 1);
    tira[k] = !guarda;
  }
  return DescarteOrdenado(v.mano, tira);
}

int16_t Elegir(const Reparto& p, float r) {
  double acumulado = 0;
  for (int i = 0; i < 5; ++i) {
    acumulado += p[i];
    if (r < acumulado) return i == kCallado ? Codigo::Callado : static_cast<int16_t>(i);
  }
  // Reached when rounding leaves the sum just under 1 and r falls in the gap.
  return Codigo::PasoNoQuiero;
}

bool AsientoRapido::Mus(const Vista& v) { return azar_.Sacar() < ProbMusRapido(v); }

Jugada AsientoRapido::Abrir(const Vista& v) {
  const int16_t c = Elegir(RepartoAbrirRapido(v), azar_.Sacar());
  return {c, static_cast<int16_t>(c == Codigo::EnvidoMas ? 4 : 0)};
}

Jugada AsientoRapido::Responder(const Vista& v) {
  // Pair 0 is seats 2 and 4, pair 1 seats 1 and 3. Both seats must be marked, since the bet is
  // read as the pair's.
  const bool contraTaberna = tabernas_ && (*tabernas_)[v.ParejaEnvida == 0 ? 2 : 1] &&
                             (*tabernas_)[v.ParejaEnvida == 0 ? 4 : 3];
  const int16_t c = Elegir(RepartoResponderRapido(v, 0, contraTaberna), azar_.Sacar());
  return {c, static_cast<int16_t>(c == Codigo::EnvidoMas ? 2 : 0)};
}

bool AsientoRapido::Declarar(const Vista& v) {
  return v.lance == 2 ? TienePares(v) : TieneJuego(v);
}

}  // namespace mus
