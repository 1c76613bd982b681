// The arena: two sides of computer levels play whole matches against each other, each deal
// played twice with the sides' seats swapped, so that the luck of the cards cancels out.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>
#include <ostream>
#include <thread>
#include <type_traits>
#include <vector>

#include "characters/Jugadores.h"
#include "comun/Azar.h"
#include "comun/Flujo.h"
#include "partida/Form1.h"
#include "partida/Niveles.h"
#include "partida/Sesion.h"
#include "puertos/Observador.h"
#include "ui/autojuego/Autojuego.h"

namespace mus {

namespace {

using Lados = std::array<std::array<Nivel, 2>, 2>;

// The order matches the lance index, 0 to 4, of PiedrasDeMano::mano and Lado::lance. The names
// serve both as row labels and as JSON keys, so renaming one changes the report that programs
// read.
constexpr const char* kLances[] = {"grande", "chica", "pares", "juego", "punto"};
// A match that lasts longer than this has gone wrong.
constexpr long long kManosMaximas = 20000;

// What one side took, over every hand of the matches it played.
struct Lado {
  // What the side won. The totals these are measured against, both sides together, are in Cuenta.
  long long partidas = 0, juegos = 0, vacas = 0;
  // The square is that of the whole hand's total, not the sum of the lances' squares: a hand with
  // 2 stones in grande and 3 in pares adds 5 to piedras and 25 to cuadrados. MediaDe needs both
  // sums for its error.
  long long piedras = 0, cuadrados = 0;  // the stones of each hand, summed and squared
  std::array<long long, 5> lance{}, lanceCuadrados{};
  // Plain sums throughout, so the threads' parts can be merged in any order with the same result.
  // A new field has to be added here too, or its count is lost in the merge.
  void operator+=(const Lado& o) {
    partidas += o.partidas;
    juegos += o.juegos;
    vacas += o.vacas;
    piedras += o.piedras;
    cuadrados += o.cuadrados;
    for (int l = 0; l < 5; ++l) {
      lance[l] += o.lance[l];
      lanceCuadrados[l] += o.lanceCuadrados[l];
    }
  }
};

// The tally of one thread, merged with the others once they have all been joined. partidas, juegos
// and vacas here are the totals of both sides and serve as the n of the intervals, while manos is
// the n of the means.
struct Cuenta {
  long long partidas = 0, manos = 0, juegos = 0, vacas = 0;
  std::array<Lado, 2> lado;                   // A, B
  // Index 1 is for seats at Nivel::Fuerte and 0 for a seat at any other level. Every sample is
  // kept, since a percentile cannot be merged from partial ones, so memory grows with the number
  // of decisions.
  std::array<std::vector<float>, 2> tiempos;  // microseconds a decision: taberna, fuerte
  void operator+=(const Cuenta& o) {
    partidas += o.partidas;
    manos += o.manos;
    juegos += o.juegos;
    vacas += o.vacas;
    for (int k = 0; k < 2; ++k) {
      lado[k] += o.lado[k];
      tiempos[k].insert(tiempos[k].end(), o.tiempos[k].begin(), o.tiempos[k].end());
    }
  }
};

// A seat whose every decision is timed.
class Cronometrado final : public Asiento {
 public:
  // Keeps a reference to the vector, which has to outlive the seat. No lock is needed because each
  // thread has its own Cuenta.
  Cronometrado(std::unique_ptr<Asiento> dentro, std::vector<float>& tiempos)
      : dentro_(std::move(dentro)), tiempos_(tiempos) {}
  bool Mus(const Vista& v) override {
    return Medir([&] { return dentro_->Mus(v); });
  }
  Descarte Descartar(const Vista& v) override {
    return Medir([&] { return dentro_->Descartar(v); });
  }
  Jugada Abrir(const Vista& v) override {
    return Medir([&] { return dentro_->Abrir(v); });
  }
  Jugada Responder(const Vista& v) override {
    return Medir([&] { return dentro_->Responder(v); });
  }
  // Passed on without timing, so it does not enter the decision times.
  bool Declarar(const Vista& v) override { return dentro_->Declarar(v); }

 private:
  // Runs one decision and records its microseconds. The return type follows the callable, so the
  // same wrapper serves bool, Descarte and Jugada.
  template <typename F>
  std::invoke_result_t<F> Medir(F f) {
    const auto antes = std::chrono::steady_clock::now();
    auto r = f();
    // The clock is read while the argument is evaluated, before push_back runs, so a reallocation
    // of the vector is not counted as thinking time.
    tiempos_.push_back(
        std::chrono::duration<float, std::micro>(std::chrono::steady_clock::now() - antes).count());
    return r;
  }
  std::unique_ptr<Asiento> dentro_;
  std::vector<float>& tiempos_;
};

// The stones each lance gives each pair in the hand in course.
class PiedrasDeMano final : public Observador {
 public:
  // Adds instead of assigning, so several payments for one lance build up until JugarPartida
  // clears the table at the end of the hand.
  void Piedras(int l, int pareja, int piedras) override { mano[l][pareja] += piedras; }
  std::array<std::array<long long, 2>, 5> mano{};
};

// One match from a new table; false (and the fault) when an invariant broke. `vuelta` puts
// side A in seats 2 and 4.
bool JugarPartida(const Modulo& base, const Carpetas& carpetas, uint32_t semilla,
                  uint32_t semillaMazo, uint64_t partida, const Niveles& pensar, const Lados& lados,
                  bool vuelta, Cuenta& c, std::string& fallo) {
  // base is shared by all the threads and stays const; the match works on its own copy.
  Modulo modulo = base;
  ServiciosMudos ui;
  ReproductorMudo mp1;
  // Two separate generators: azar goes to the session and mazo becomes the context's azarMazo.
  // Both matches of a deal get the same semillaMazo, but a different semilla.
  Azar azar(semilla);
  Azar mazo(semillaMazo);
  mazo.Sembrar();
  RevanchaSiempre revancha;
  PiedrasDeMano piedras;
  // Pair 1 is seats 1 and 3, pair 0 is seats 2 and 4. In the first match ladoDe is {1, 0}, so side
  // A has pair 1; in the second it is {0, 1}, so side A has pair 0.
  const int ladoDe[2] = {vuelta ? 0 : 1, vuelta ? 1 : 0};  // by pair: 0 side A, 1 side B
  // Of `pensar` only propuestas and muestras are taken; the levels of the seats come from `lados`.
  Niveles niveles = Niveles::SinPersona();
  niveles.propuestas = pensar.propuestas;
  niveles.muestras = pensar.muestras;
  for (int p = 0; p <= 1; ++p) {
    niveles.asiento[p == 1 ? 1 : 2] = lados[ladoDe[p]][0];
    niveles.asiento[p == 1 ? 3 : 4] = lados[ladoDe[p]][1];
  }
  Sesion sesion(modulo, ui, azar, carpetas);
  // Has to be set before AbrirMesa opens the table. It captures locals by reference, and those are
  // declared before sesion, so they are destroyed after it.
  sesion.alAbrirMesa = [&](Form1& form) {
    for (int s = 1; s <= 4; ++s)
      form.Sentar(s, std::make_unique<Cronometrado>(
                         NuevoAsiento(form, niveles, s, partida),
                         c.tiempos[niveles.asiento[s] == Nivel::Fuerte ? 1 : 0]));
    form.FijarRevancha(revancha);
    form.contexto().observador = &piedras;
    form.contexto().azarMazo = &mazo;
  };
  Form1& form = sesion.AbrirMesa(mp1, Silencio());
  Mesa& f = form.mesa();
  long long manos = 0;
  // Ends as soon as either pair has won a match, so exactly one match is normally recorded.
  while (f.Historial.partidas[0] + f.Historial.partidas[1] == 0) {
    // Checked before each step, so the fault is raised once 20001 hands have been completed
    // without a winner.
    if (manos > kManosMaximas) {
      fallo = "una partida de más de " + std::to_string(kManosMaximas) + " manos";
      return false;
    }
    // Noted before the key is pressed, because Pulsar moves the state on and the test below needs
    // both values.
    const bool nueva = f.Estado == Paso::NuevaMano;
    int tecla = Tecla::Enter;
    sesion.Pulsar(tecla);
    if (std::string roto = InvarianteRoto(f, form.reglas()); !roto.empty()) {
      fallo = roto + " (semilla " + std::to_string(semilla) + ", mano " +
              std::to_string(manos + 1) + ")";
      // What this match already added to c stays there. It does no harm to the report, since Arena
      // returns before merging the tallies when there is a fault.
      return false;
    }
    // A hand ends only on the step that enters NuevaMano from another state. A step that started
    // in NuevaMano, or that ends elsewhere, is not the end of a hand.
    if (nueva || f.Estado != Paso::NuevaMano) continue;
    ++manos;
    for (int p = 0; p <= 1; ++p) {
      Lado& l = c.lado[ladoDe[p]];
      long long total = 0;
      for (int k = 0; k < 5; ++k) {
        const long long x = piedras.mano[k][p];
        total += x;
        l.lance[k] += x;
        // Squared per hand and per lance, after all of the hand's payments are in; squaring each
        // payment would understate the spread.
        l.lanceCuadrados[k] += x * x;
      }
      l.piedras += total;
      l.cuadrados += total * total;
    }
    // Without this the next hand would include this one's stones again.
    piedras.mano = {};
  }
  for (int p = 0; p <= 1; ++p) {
    Lado& l = c.lado[ladoDe[p]];
    // Historial counts by pair, so ladoDe translates to the side that sat there in this match.
    l.partidas += f.Historial.partidas[p];
    l.juegos += f.Historial.juegos[p];
    l.vacas += f.Historial.vacas[p];
  }
  c.partidas += 1;
  c.manos += manos;
  c.juegos += f.Historial.juegos[0] + f.Historial.juegos[1];
  c.vacas += f.Historial.vacas[0] + f.Historial.vacas[1];
  return true;
}

// Fractions from 0 to 1; TextoIntervalo turns them into percentages.
struct Intervalo {
  double parte, desde, hasta;
};

// Wilson's 95 % interval for k successes in n.
Intervalo Wilson(long long k, long long n) {
  // With nothing played there is no proportion to estimate, and the division below would be by
  // zero.
  if (n <= 0) return {0, 0, 0};
  const double z = 1.959963984540054, p = static_cast<double>(k) / static_cast<double>(n),
               nn = static_cast<double>(n);
  // For k = 50 and n = 100, d is about 1.038, centro 0.5 and radio 0.096, so the interval runs
  // from 0.404 to 0.596. Unlike p plus or minus a multiple of its error, it keeps some width at k
  // = 0 or k = n.
  const double d = 1 + z * z / nn, centro = (p + z * z / (2 * nn)) / d,
               radio = z * std::sqrt(p * (1 - p) / nn + z * z / (4 * nn * nn)) / d;
  // At k = 0 the lower edge is 0 in exact arithmetic, and at k = n the upper one is 1; the clamps
  // absorb the rounding.
  return {p, std::max(0.0, centro - radio), std::min(1.0, centro + radio)};
}

// `error` is the standard error of the mean, not the deviation of single hands.
struct Media {
  double media, error;
};

// Hands of 2, 4 and 6 stones give suma 12, cuadrados 56 and n 3: the mean is 4, the variance (56 -
// 48) / 2 = 4 and the error sqrt(4 / 3), about 1.155.
Media MediaDe(long long suma, long long cuadrados, long long n) {
  if (n <= 0) return {0, 0};
  const double nn = static_cast<double>(n), m = static_cast<double>(suma) / nn;
  // Rounding can leave the difference slightly below zero when all hands are nearly equal, and
  // sqrt would then return NaN. A single hand has no spread to estimate, so its error is given as
  // 0.
  const double var =
      n > 1 ? std::max(0.0, (static_cast<double>(cuadrados) - nn * m * m) / (nn - 1)) : 0;
  return {m, std::sqrt(var / nn)};
}

// The median and the 99th percentile, in milliseconds.
std::pair<double, double> Tiempos(std::vector<float> t) {
  // Taken by value because nth_element reorders the samples. A level that no seat played has none
  // and reports zeros.
  if (t.empty()) return {0, 0};
  auto en = [&](double q) {
    // The rank is truncated: of 200 samples the median is t[100] and the 99th percentile t[198].
    // With two samples the median is the larger one, not their average.
    const size_t k = std::min(t.size() - 1, static_cast<size_t>(q * static_cast<double>(t.size())));
    std::nth_element(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(k), t.end());
    return t[k] / 1000.0;
  };
  const double mediana = en(0.5);
  return {mediana, en(0.99)};
}

std::string NombreLado(const std::array<Nivel, 2>& l) {
  return l[0] == l[1] ? NombreNivel(l[0])
                      : std::string(NombreNivel(l[0])) + "+" + NombreNivel(l[1]);
}

std::string Fijo(double x, int decimales) {
  char t[64];
  std::snprintf(t, sizeof t, "%.*f", decimales, x);
  return t;
}

// Text as wide as the column or wider still gets one space, so that it never runs into the next
// cell.
std::string Columna(const std::string& t, size_t ancho) {
  return t.size() >= ancho ? t + " " : t + std::string(ancho - t.size(), ' ');
}

// 50 out of 100 reads "50 (50.00 % [40.38, 59.62])".
std::string TextoIntervalo(long long k, long long n) {
  const Intervalo i = Wilson(k, n);
  return std::to_string(k) + " (" + Fijo(100 * i.parte, 2) + " % [" + Fijo(100 * i.desde, 2) +
         ", " + Fijo(100 * i.hasta, 2) + "])";
}

}  // namespace

// Needs o.arena to be set, as Autojuego checks before calling. Here o.manos counts matches,
// rounded up to whole deals: 5 asks for 3 deals and so 6 matches. Returns 1 when a match failed,
// with no report.
int Arena(const OpcionesAutojuego& o, std::ostream& out, std::ostream& err) {
  const Lados lados = *o.arena;
  Modulo base;
  base.NombreJugador = base.Jugadores[0].Nombre = "Jugador 1";
  base.EstiloDirecto = base.UsarNombres = base.UsarExpresiones = true;
  CargarJugadores(base, o.carpetas.personajes);
  base.Personaje = {0, 0, 4, 3, 5};

  // Deals in pairs of matches: a deal is played once each way round.
  const long long repartos = (o.manos + 1) / 2;
  // hardware_concurrency may return 0 when it cannot tell, hence the minimum of one.
  unsigned hilos = o.hilos > 0 ? static_cast<unsigned>(o.hilos)
                               : std::max(1u, std::thread::hardware_concurrency());
  // More threads than deals would sit idle. The lower bound of one keeps parciales[0] valid even
  // with no deals.
  hilos = static_cast<unsigned>(std::max<long long>(1, std::min<long long>(hilos, repartos)));

  std::atomic<long long> siguiente{0}, hechas{0};
  // Starts at the number of deals, so a single comparison stops the workers both when the work
  // runs out and after a fault.
  std::atomic<long long> primerFallo{repartos};
  std::mutex cerrojo;
  long long falloEn = -1;
  std::string falloTexto;
  // Sized once, before the threads start, since they hold references to its elements.
  std::vector<Cuenta> parciales(hilos);
  auto trabajar = [&](Cuenta& c) {
    for (;;) {
      const long long r = siguiente.fetch_add(1, std::memory_order_relaxed);
      // Deals below the first known fault are still played, so the lowest failing deal is the one
      // reported whatever the thread count. If deal 7 fails while 5 is in play, 5 is finished and
      // replaces it should it fail too.
      if (r >= primerFallo.load()) return;
      // The deal's own stream; each of the two matches its own generator for the tavern's
      // draws and its own value for the strong seats' thinking, which tells nothing of the
      // deal.
      const uint32_t semillaMazo = SemillaMesa(o.semilla ^ 0x6d617a6fu, r);
      std::string roto;
      bool bien = true;
      for (int vuelta = 0; vuelta < 2 && bien; ++vuelta) {
        // Deal 3 plays matches 6 and 7, so no two matches share a number. Match 0 is seeded with
        // o.semilla itself; the deck's seed comes from an altered o.semilla and so differs from it
        // even at deal 0.
        const long long partida = 2 * r + vuelta;
        bien = JugarPartida(base, o.carpetas, SemillaMesa(o.semilla, partida), semillaMazo,
                            Flujo::Mezclar(0x7061727469646100ull + static_cast<uint64_t>(partida)),
                            o.niveles, lados, vuelta == 1, c, roto);
        hechas.fetch_add(1, std::memory_order_relaxed);
      }
      if (!bien) {
        std::lock_guard<std::mutex> l(cerrojo);
        if (falloEn < 0 || r < falloEn) {
          falloEn = r;
          falloTexto = roto;
        }
        long long actual = primerFallo.load();
        // A weak exchange may fail without cause; it then reloads actual, and the loop tries again
        // while r is still the lower.
        while (r < actual && !primerFallo.compare_exchange_weak(actual, r)) {
        }
      }
    }
  };

  const auto inicio = std::chrono::steady_clock::now();
  auto segundos = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  };
  std::vector<std::thread> trabajadores;
  // Worker 0 is the calling thread, further down. std::ref is needed because std::thread copies
  // its arguments.
  for (unsigned h = 1; h < hilos; ++h) trabajadores.emplace_back(trabajar, std::ref(parciales[h]));
  std::atomic<bool> listo{false};
  std::thread progreso;
  if (o.progreso) {
    progreso = std::thread([&] {
      // Sleeps in steps of 40 ms but writes on every fifth, so that the final join waits for about
      // one step and not for 200 ms.
      for (int vez = 1; !listo.load(); ++vez) {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        if (vez % 5 == 0 && !listo.load())
          err << "\r" << hechas.load() << " / " << 2 * repartos << " partidas " << std::flush;
      }
    });
  }
  trabajar(parciales[0]);
  // Once these joins are done, falloEn, falloTexto and parciales can be read without the mutex.
  for (std::thread& t : trabajadores) t.join();
  listo = true;
  if (progreso.joinable()) {
    progreso.join();
    err << "\r\033[K" << std::flush;
  }
  const double duracion = segundos();
  if (falloEn >= 0) {
    err << "mus: invariante roto: " << falloTexto << " en el reparto " << falloEn << "\n";
    return 1;
  }
  Cuenta c;
  for (const Cuenta& p : parciales) c += p;
  const double ritmo = static_cast<double>(c.manos) / (duracion > 0 ? duracion : 1e-9);
  const auto [medianaT, p99T] = Tiempos(c.tiempos[0]);
  const auto [medianaF, p99F] = Tiempos(c.tiempos[1]);

  if (o.json) {
    using nlohmann::json;
    json j;
    j["arena"] = true;
    j["partidas"] = c.partidas;
    j["manos"] = c.manos;
    j["semilla"] = o.semilla;
    j["hilos"] = hilos;
    json ls = json::array();
    for (int k = 0; k < 2; ++k) {
      const Lado& l = c.lado[k];
      // n is the total of both sides, so for n above zero the two sides' parts add up to 1.
      auto intervalo = [](long long x, long long n) {
        const Intervalo i = Wilson(x, n);
        return json{
            {"ganadas", x}, {"de", n}, {"parte", i.parte}, {"intervalo", {i.desde, i.hasta}}};
      };
      const Media m = MediaDe(l.piedras, l.cuadrados, c.manos);
      json lances = json::object();
      for (int x = 0; x < 5; ++x) {
        const Media ml = MediaDe(l.lance[x], l.lanceCuadrados[x], c.manos);
        lances[kLances[x]] = {{"piedras_por_mano", ml.media}, {"error", ml.error}};
      }
      ls.push_back({{"lado", k == 0 ? "A" : "B"},
                    {"niveles", NombreLado(lados[k])},
                    {"partidas", intervalo(l.partidas, c.partidas)},
                    {"juegos", intervalo(l.juegos, c.juegos)},
                    {"vacas", intervalo(l.vacas, c.vacas)},
                    {"piedras_por_mano", m.media},
                    {"error", m.error},
                    {"lances", lances}});
    }
    j["lados"] = ls;
    j["tiempo_por_decision_ms"] = {{"taberna", {{"mediana", medianaT}, {"p99", p99T}}},
                                   {"fuerte", {{"mediana", medianaF}, {"p99", p99F}}}};
    j["segundos"] = duracion;
    j["manos_por_segundo"] = ritmo;
    j["manos_por_segundo_y_hilo"] = ritmo / hilos;
    out << j.dump() << "\n";
    return 0;
  }
  out << "arena: " << c.partidas << " partidas (" << repartos
      << " repartos, cada uno jugado dos veces con los lados cambiados de asiento), " << c.manos
      << " manos\n";
  out << "lado A: " << NombreLado(lados[0])
      << " (asientos 1 y 3 en la primera vuelta); lado B: " << NombreLado(lados[1]) << "\n";
  constexpr size_t kAncho = 20, kLado = 34;
  out << Columna("", kAncho) << Columna("A " + NombreLado(lados[0]), kLado) << "B "
      << NombreLado(lados[1]) << "\n";
  // The pointer to member picks the same counter from both sides, and `total` has to be the
  // matching counter of Cuenta.
  auto fila = [&](const std::string& nombre, long long Lado::*campo, long long total) {
    out << Columna(nombre, kAncho) << Columna(TextoIntervalo(c.lado[0].*campo, total), kLado)
        << TextoIntervalo(c.lado[1].*campo, total) << "\n";
  };
  fila("partidas", &Lado::partidas, c.partidas);
  fila("juegos", &Lado::juegos, c.juegos);
  fila("vacas", &Lado::vacas, c.vacas);
  auto media = [&](const Media& m) { return Fijo(m.media, 3) + " ± " + Fijo(m.error, 3); };
  out << Columna("piedras por mano", kAncho)
      << Columna(media(MediaDe(c.lado[0].piedras, c.lado[0].cuadrados, c.manos)), kLado)
      << media(MediaDe(c.lado[1].piedras, c.lado[1].cuadrados, c.manos)) << "\n";
  for (int x = 0; x < 5; ++x)
    out << Columna(std::string("  ") + kLances[x], kAncho)
        << Columna(media(MediaDe(c.lado[0].lance[x], c.lado[0].lanceCuadrados[x], c.manos)), kLado)
        << media(MediaDe(c.lado[1].lance[x], c.lado[1].lanceCuadrados[x], c.manos)) << "\n";
  out << "tiempo por decisión: taberna mediana " << Fijo(medianaT, 3) << " ms, p99 "
      << Fijo(p99T, 3) << " ms; fuerte mediana " << Fijo(medianaF, 3) << " ms, p99 "
      << Fijo(p99F, 3) << " ms\n";
  out << "manos por segundo " << Fijo(ritmo, 1) << " (" << Fijo(ritmo / hilos, 1) << " por hilo)\n";
  return 0;
}

}  // namespace mus
