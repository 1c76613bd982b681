/*
 * Plays hands of mus with computer seats at full speed, checks the table after every step and
 * reports counts and speed. The hands are split into tables with their own seeds, which worker
 * threads take from an atomic counter, each thread adding to its own Estadisticas. On each table a
 * loop presses Enter until the hands are done, while an observer counts what happens in the
 * lances. The partial counts are merged after the threads are joined, unless a table broke an
 * invariant, in which case the lowest such table is reported and the result is 1. A request for an
 * arena is handed over to Arena, which shares the invariant check and the seed derivation.
 */
#include "ui/autojuego/Autojuego.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>
#include <ostream>
#include <thread>
#include <vector>

#include "characters/Jugadores.h"
#include "comun/Azar.h"
#include "lances/AsientoMaquina.h"
#include "mesa/Evaluacion.h"
#include "partida/Form1.h"
#include "partida/Sesion.h"
#include "puertos/Observador.h"
#include "puertos/Reproductor.h"
#include "puertos/Servicios.h"
#include "ui/autojuego/Estadisticas.h"

namespace mus {

// Returns the first fault found, as text for the error message. Meant for the moments between
// steps, when all four hands hold four cards.
std::string InvarianteRoto(const Mesa& f, const Reglas& reglas) {
  // Indexed by the card's number, 1 to 40, so element 0 is unused.
  std::array<bool, 41> vista{};
  for (int s = 1; s <= 4; ++s)
    for (int k = 1; k <= 4; ++k) {
      int c = f.Manos[s][k];
      // Has to come before the lookup below, which would otherwise index outside `vista`.
      if (c < 1 || c > 40)
        return "la mano " + std::to_string(s) + " tiene la carta " + std::to_string(c);
      if (vista[c]) return "la carta " + std::to_string(c) + " está repetida";
      vista[c] = true;
    }
  if (!EsRotacion(f.Orden)) return "Orden no es una rotación de 1, 2, 3, 4";
  const int estado = static_cast<int>(f.Estado);
  if (estado < -1 || estado > 13) return "Estado fuera de -1..13: " + std::to_string(estado);
  for (int p = 0; p <= 1; ++p)
    if (f.Piedras[p] < 0 || f.Juegos[p] < 0 || f.Vacas[p] < 0)
      return "contador negativo en la pareja " + std::to_string(p);
  for (int v : {reglas.PiedrasJuego, reglas.JuegosVaca, reglas.VacasPartida})
    if (!Reglas::EnRango(v)) return "formato de partida fuera de 1..999";
  if (f.PosMazo < 1 || f.PosMazo > 40 || f.PosDescarte < 1 || f.PosDescarte > 40)
    return "cursor del mazo fuera de 1..40";
  return "";
}

// Table 0 keeps the given seed unchanged. For the others the seed fills the upper 32 bits and the
// index the lower ones, so the result depends on nothing but these two, and not on which thread
// plays the table.
uint32_t SemillaMesa(uint32_t semilla, long long mesa) {
  if (mesa == 0) return semilla;
  // splitmix64's finaliser over the seed and the table's index.
  uint64_t z =
      (static_cast<uint64_t>(semilla) << 32 | static_cast<uint64_t>(mesa)) + 0x9e3779b97f4a7c15ull;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  // Folds both halves into 32 bits. Two tables could therefore still draw the same seed, though
  // rarely.
  return static_cast<uint32_t>(z ^ (z >> 32));
}

namespace {

// Counts the lances of one table as they are played, and the stones of the hand in course.
class Contador final : public Observador {
 public:
  explicit Contador(Estadisticas& e) : e_(e) {}

  void LanceAbierto(int l) override { ++e_.lances[l].jugadas; }
  void LanceEnPaso(int l) override { ++e_.lances[l].enPaso; }
  void Envidado(int l) override { ++e_.lances[l].envites; }
  void NoQuerido(int l) override { ++e_.lances[l].noQuiero; }
  void Querido(int l) override { ++e_.lances[l].quiero; }
  // The pair is remembered until FinMano, where an órdago decides the hand whatever the stones
  // say.
  void OrdagoGanado(int l, int pareja) override {
    ++e_.lances[l].ordagos;
    ordago_ = pareja;
  }
  // Counted twice on purpose: by lance for the whole run, and by pair for the hand in course,
  // which FinMano compares and clears.
  void Piedras(int l, int pareja, int piedras) override {
    e_.lances[l].piedras[pareja] += piedras;
    mano_[pareja] += piedras;
  }
  // Stones wiped from the table are counted here, and JugarMesa adds those still on it at the end;
  // together they make piedrasGanadas.
  void PiedrasBorradas(const std::array<int16_t, 2>& piedras) override {
    e_.piedrasGanadas[0] += piedras[0];
    e_.piedrasGanadas[1] += piedras[1];
  }

  // The hand ended; `mano` is the pair of its mano.
  void FinMano(int mano) {
    int otra = 1 - mano;
    // An órdago comes first: if pair 0 won one and `mano` is 1, the hand goes to ganaOtra even if
    // pair 1 has more stones. Without one the stones decide, 5 against 3 for the mano's pair
    // counting as ganaMano, and a tie is possible only then.
    if (ordago_ >= 0 ? ordago_ == mano : mano_[mano] > mano_[otra])
      ++e_.ganaMano;
    else if (ordago_ >= 0 || mano_[mano] < mano_[otra])
      ++e_.ganaOtra;
    else
      ++e_.empate;
    // Both are reset together, or an old órdago would decide the following hands.
    mano_ = {0, 0};
    ordago_ = -1;
  }

 private:
  Estadisticas& e_;
  std::array<long long, 2> mano_{};
  // -1 means no órdago in this hand, since 0 is a valid pair.
  int ordago_ = -1;
};

// The four hands just dealt, by pares and by juego.
void ContarReparto(const Mesa& f, Estadisticas::Reparto& r) {
  for (int s = 1; s <= 4; ++s) {
    switch (ClasePares(f, s)) {
      case 0:
        ++r.sinPares;
        break;
      case 1:
        ++r.pares;
        break;
      case 2:
        ++r.medias;
        break;
      default:
        ++r.duplex;
        break;
    }
    int total = TotalJuego(f, s);
    // 31 has a counter of its own, so `juego` holds just the totals above it and `sinJuego` those
    // below.
    if (total == 31)
      ++r.treintaYUna;
    else if (total > 31)
      ++r.juego;
    else
      ++r.sinJuego;
  }
}

struct Fallo {
  // -1 means no fault, since 0 is a valid table.
  long long mesa = -1;
  std::string texto;
};

// Plays one table of `manos` hands from its own load; false (and the fault) when an
// invariant broke.
bool JugarMesa(const Modulo& base, const Carpetas& carpetas, const Niveles& niveles, bool senas,
               uint32_t semilla, long long manos, std::atomic<long long>& hechas, Estadisticas& e,
               std::string& fallo) {
  Modulo modulo = base;
  ServiciosMudos ui;
  ReproductorMudo mp1;
  Azar azar(semilla);
  Contador contador(e);
  RevanchaSiempre revancha;
  Sesion sesion(modulo, ui, azar, carpetas);
  // Four computer seats: the tavern's, but where another level is asked for.
  sesion.alAbrirMesa = [&](Form1& form) {
    form.Sentar(1, std::make_unique<AsientoMaquina>(azar));
    if (niveles != Niveles::SinPersona()) SentarNiveles(form, niveles);
    form.FijarRevancha(revancha);
    form.contexto().observador = &contador;
    form.contexto().senas = {senas, senas};
    form.mesa().SinTextos = true;  // nobody reads self-play's texts
  };
  Form1& form = sesion.AbrirMesa(mp1, Silencio());
  Mesa& f = form.mesa();
  // The first hand is already dealt when the table opens, so it is counted here; the loop counts
  // the later ones.
  ContarReparto(f, e.reparto);
  long long jugadas = 0;
  while (jugadas < manos) {
    bool nueva = f.Estado == Paso::NuevaMano;
    // The pair of the first seat in Orden: seats 1 and 3 give 1, seats 2 and 4 give 0. Read before
    // the key is pressed, so that it belongs to the hand being played and not to the next.
    int mano = f.Orden[1] % 2;
    int tecla = Tecla::Enter;
    sesion.Pulsar(tecla);
    if (std::string roto = InvarianteRoto(f, form.reglas()); !roto.empty()) {
      // The seed printed is the table's own. As SemillaMesa leaves table 0's seed alone, a run
      // started with it and the same settings plays this table first.
      fallo = roto + " (semilla " + std::to_string(semilla) + ", mano " +
              std::to_string(jugadas + 1) + ")";
      return false;
    }
    // A step out of NuevaMano has dealt a hand, and one into it has finished a hand. The loop
    // stops at the last finish, before another deal, so 3 hands count 3 deals.
    if (nueva) {
      ContarReparto(f, e.reparto);
    } else if (f.Estado == Paso::NuevaMano) {
      ++jugadas;
      contador.FinMano(mano);
      hechas.fetch_add(1, std::memory_order_relaxed);
    }
  }
  e.manos += jugadas;
  // The stones left in an unfinished juego have not been reported through PiedrasBorradas, so they
  // are added here.
  e.piedrasGanadas[0] += f.Piedras[0];
  e.piedrasGanadas[1] += f.Piedras[1];
  for (int p = 0; p <= 1; ++p) {
    e.juegos[p] += f.Historial.juegos[p];
    e.vacas[p] += f.Historial.vacas[p];
    e.partidas[p] += f.Historial.partidas[p];
  }
  return true;
}

// Hands done, a bar, hands a second and the time left, on one line rewritten in place.
void MostrarProgreso(std::ostream& err, long long hechas, long long total, double segundos) {
  constexpr int kAncho = 30;
  // With nothing to do the bar is shown full, and the division by zero is avoided.
  double parte = total > 0 ? static_cast<double>(hechas) / static_cast<double>(total) : 1.0;
  // Truncated: 45 of 100 hands fill 13 of the 30 places. `hechas` must not exceed `total`, or the
  // count of dots would go negative and wrap in the cast to size_t.
  int llenos = static_cast<int>(parte * kAncho);
  double ritmo = segundos > 0 ? static_cast<double>(hechas) / segundos : 0.0;
  // 400 of 1000 hands in 20 seconds is 20 a second, so 600 remain for 30 seconds, shown as 0:30.
  // The 0.5 rounds to the nearest second.
  long long quedan =
      ritmo > 0 ? static_cast<long long>(static_cast<double>(total - hechas) / ritmo + 0.5) : 0;
  char linea[160];
  std::snprintf(linea, sizeof linea, "\r%lld / %lld manos [%s%s] %.0f manos/s, quedan %lld:%02lld ",
                hechas, total, std::string(static_cast<size_t>(llenos), '#').c_str(),
                std::string(static_cast<size_t>(kAncho - llenos), '.').c_str(), ritmo, quedan / 60,
                quedan % 60);
  err << linea << std::flush;
}

}  // namespace

int Autojuego(const OpcionesAutojuego& o, std::ostream& out, std::ostream& err) {
  if (o.arena) return Arena(o, out, err);
  Modulo base;
  base.NombreJugador = base.Jugadores[0].Nombre = "Jugador 1";
  base.EstiloDirecto = base.UsarNombres = base.UsarExpresiones = true;
  // The first three characters offered at the start, as partner and opponents.
  CargarJugadores(base, o.carpetas.personajes);
  base.Personaje = {0, 0, 4, 3, 5};

  // Rounds up, so a remainder gets a table of its own. Zero hands make zero tables, and the
  // workers return at once.
  const long long mesas = o.manos / kManosPorMesa + (o.manos % kManosPorMesa != 0);
  unsigned hilos = o.hilos > 0 ? static_cast<unsigned>(o.hilos)
                               : std::max(1u, std::thread::hardware_concurrency());
  hilos = static_cast<unsigned>(std::max<long long>(1, std::min<long long>(hilos, mesas)));

  std::atomic<long long> siguiente{0}, hechas{0};
  std::atomic<long long> primerFallo{mesas};  // no table at or past it needs playing
  std::mutex cerrojo;
  Fallo fallo;
  std::vector<Estadisticas> parciales(hilos);
  auto trabajar = [&](Estadisticas& e) {
    for (;;) {
      long long m = siguiente.fetch_add(1, std::memory_order_relaxed);
      if (m >= primerFallo.load()) return;
      // The last table plays what is left over, so the sum over all tables is exactly o.manos.
      long long manos = std::min(kManosPorMesa, o.manos - m * kManosPorMesa);
      std::string roto;
      if (!JugarMesa(base, o.carpetas, o.niveles, o.senas, SemillaMesa(o.semilla, m), manos, hechas,
                     e, roto)) {
        std::lock_guard<std::mutex> l(cerrojo);
        // Several tables can fail before the workers stop. Keeping the lowest makes the message
        // the same for any number of threads.
        if (fallo.mesa < 0 || m < fallo.mesa) fallo = {m, roto};
        long long actual = primerFallo.load();
        while (m < actual && !primerFallo.compare_exchange_weak(actual, m)) {
        }
      }
    }
  };

  auto inicio = std::chrono::steady_clock::now();
  auto segundos = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  };
  std::vector<std::thread> trabajadores;
  for (unsigned h = 1; h < hilos; ++h) trabajadores.emplace_back(trabajar, std::ref(parciales[h]));
  std::atomic<bool> listo{false};
  std::thread progreso;
  if (o.progreso) {
    progreso = std::thread([&] {
      // Five times a second, the first one after a fifth of a second.
      for (int vez = 1; !listo.load(); ++vez) {
        // Short sleeps let the thread notice `listo` soon, so the join at the end is not held up
        // for a whole fifth of a second.
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        if (vez % 5 == 0 && !listo.load())
          MostrarProgreso(err, hechas.load(std::memory_order_relaxed), o.manos, segundos());
      }
    });
  }
  trabajar(parciales[0]);
  for (std::thread& t : trabajadores) t.join();
  // Set after the workers are joined, so the progress line runs until the last hand. The line is
  // erased after the join, when nothing can write it again.
  listo = true;
  if (progreso.joinable()) {
    progreso.join();
    err << "\r\033[K" << std::flush;
  }
  double duracion = segundos();

  if (fallo.mesa >= 0) {
    err << "mus: invariante roto: " << fallo.texto << " en la mesa " << fallo.mesa << "\n";
    return 1;
  }
  Estadisticas e;
  for (const Estadisticas& p : parciales) e += p;
  long long ritmo =
      static_cast<long long>(static_cast<double>(e.manos) / (duracion > 0 ? duracion : 1e-9));
  if (o.json) {
    nlohmann::json j = JsonEstadisticas(e);
    j["semilla"] = o.semilla;
    j["hilos"] = hilos;
    j["manos_por_mesa"] = kManosPorMesa;
    j["segundos"] = duracion;
    j["manos_por_segundo"] = ritmo;
    out << j.dump() << "\n";
  } else {
    // Pair 1, seats 1 and 3, is printed before pair 0 in each count.
    out << "manos " << e.manos << "; juegos " << e.juegos[1] << " / " << e.juegos[0] << "; vacas "
        << e.vacas[1] << " / " << e.vacas[0] << "; partidas " << e.partidas[1] << " / "
        << e.partidas[0] << "; manos por segundo " << ritmo << "\n"
        << TextoEstadisticas(e);
  }
  return 0;
}

}  // namespace mus
