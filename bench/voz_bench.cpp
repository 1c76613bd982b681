// The voices: from the table's call to the first sample of the phrase mixed for the output
// (on SDL's dummy driver, which consumes the mix at real-time pace), and the synthesis alone.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "characters/Jugadores.h"
#include "characters/Voces.h"
#include "sound/Mezclador.h"
#include "sound/SintesisEspeak.h"
#include "sound/VozSdl.h"

namespace {

using namespace mus;
using Reloj = std::chrono::steady_clock;

// The phrases and voices of the sample characters.
struct Frases {
  std::vector<std::pair<std::string, VozPersonaje>> lista;
  Frases() {
    static Modulo m;
    CargarJugadores(m, MUS_DATA_DIR);
    for (int c = 3; c <= MaxJugadores && !m.Jugadores[c].Nombre.empty(); ++c)
      for (int s = static_cast<int>(Situacion::QMus); s <= static_cast<int>(Situacion::Derr); ++s)
        if (!m.Mensajes[c][s][1].empty())
          lista.emplace_back(m.Mensajes[c][s][1], VozDe(m.Jugadores[c]));
  }
};
const Frases& LasFrases() {
  static const Frases f;
  return f;
}

std::atomic<bool> g_sono{false};

void VozHastaLaPrimeraMuestra(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const auto& frases = LasFrases().lista;
  VozSdl voz;
  const int canal = voz.Canal(2);
  if (canal < 0 || frases.empty()) {
    state.SkipWithError("sin sonido o sin frases");
    return;
  }
  size_t i = 0;
  double peor = 0;
  for (auto _ : state) {
    const auto& [frase, vozPersonaje] = frases[i++ % frases.size()];
    g_sono.store(false);
    // Hears the phrase's first samples mixed; it goes when the phrase stops.
    FijarEscucha(canal, [](const int16_t*, int) { g_sono.store(true); });
    const auto antes = Reloj::now();
    voz.Decir(2, frase, vozPersonaje);
    while (!g_sono.load()) std::this_thread::sleep_for(std::chrono::microseconds(100));
    const double s = std::chrono::duration<double>(Reloj::now() - antes).count();
    state.SetIterationTime(s);
    peor = std::max(peor, s);
    voz.Callar();
  }
  state.counters["peor_ms"] = peor * 1000;
}
BENCHMARK(VozHastaLaPrimeraMuestra)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);

void SintesisDeUnaFrase(benchmark::State& state) {
  const auto& frases = LasFrases().lista;
  SintesisEspeak s;
  if (!s.Lista() || frases.empty()) {
    state.SkipWithError("sin espeak-ng o sin frases");
    return;
  }
  size_t i = 0;
  double audio = 0;
  for (auto _ : state) {
    const auto& [frase, voz] = frases[i++ % frases.size()];
    auto muestras = s.Sintetizar(frase, voz);
    audio += static_cast<double>(muestras.size()) / s.Frecuencia();
    benchmark::DoNotOptimize(muestras.data());
  }
  state.counters["audio_s"] = benchmark::Counter(audio, benchmark::Counter::kAvgIterations);
}
BENCHMARK(SintesisDeUnaFrase)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
