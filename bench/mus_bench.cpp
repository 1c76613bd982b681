// The cost of a new hand and of a whole self-played hand, against two floors of the same
// work (two 20,000-swap shuffles of 40 cards drawn as the engine draws them): the draws a
// twister block at a time, and the draws one call of std::mt19937 each. At the end, every case
// timed in nanoseconds as a ratio to the block floor.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <set>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "characters/Jugadores.h"
#include "comun/Azar.h"
#include "lances/AsientoMaquina.h"
#include "partida/Form1.h"
#include "partida/Niveles.h"
#include "partida/PartidaGuardada.h"
#include "partida/Reanudacion.h"
#include "ui/autojuego/Autojuego.h"

namespace {

using namespace mus;

// The old reference: a draw is one call of std::mt19937, behind the same script test as the
// engine's generator.
class AzarDeUnaLlamada {
 public:
  float Sacar() {
    if (guion_) [[unlikely]]
      return guion_->Sacar();
    return static_cast<float>(g_() >> 8) / 16777216.0f;
  }
  void Sembrar(uint32_t semilla) { g_.seed(semilla); }

 private:
  std::mt19937 g_;
  Azar::Guion* guion_ = nullptr;
};

// The plain block generator: the whole state twisted at once and its 624 words tempered into
// draws; a caller takes them a stretch at a time. The same draws as std::mt19937.
class AzarPorBloques {
 public:
  void Sembrar(uint32_t semilla) {
    x_[0] = semilla;
    for (int i = 1; i < kN; ++i)
      x_[i] = 1812433253u * (x_[i - 1] ^ (x_[i - 1] >> 30)) + static_cast<uint32_t>(i);
    pos_ = kN;
  }
  // The next draws, up to `hasta` of them and at most to the end of the block.
  std::span<const float> Tramo(int hasta) {
    if (pos_ == kN) Recargar();
    int n = std::min(hasta, kN - pos_);
    pos_ += n;
    return {r_.data() + pos_ - n, static_cast<size_t>(n)};
  }

 private:
  static constexpr int kN = 624, kM = 397;
  static uint32_t Mezcla(uint32_t a, uint32_t b, uint32_t c) {
    uint32_t y = (a & 0x80000000u) | (b & 0x7fffffffu);
    return c ^ (y >> 1) ^ (0x9908b0dfu & (0u - (y & 1u)));
  }
  void Recargar() {
    for (int i = 0; i < kN - kM; ++i) x_[i] = Mezcla(x_[i], x_[i + 1], x_[i + kM]);
    for (int i = kN - kM; i < kN - 1; ++i) x_[i] = Mezcla(x_[i], x_[i + 1], x_[i + kM - kN]);
    x_[kN - 1] = Mezcla(x_[kN - 1], x_[0], x_[kM - 1]);
    for (int i = 0; i < kN; ++i) {
      uint32_t y = x_[i];
      y ^= y >> 11;
      y ^= (y << 7) & 0x9d2c5680u;
      y ^= (y << 15) & 0xefc60000u;
      y ^= y >> 18;
      r_[i] = static_cast<float>(y >> 8) / 16777216.0f;
    }
    pos_ = 0;
  }
  std::array<uint32_t, kN> x_;
  std::array<float, kN> r_;
  int pos_ = kN;
};

// A hand's two shuffles of the ordered deck, a draw at a time.
void DosBarajadas(AzarDeUnaLlamada& azar, std::array<int16_t, 41>& mazo) {
  for (int k = 1; k <= 40; ++k) mazo[k] = static_cast<int16_t>(k);
  for (int vez = 0; vez < 2; ++vez)
    for (int i = 0; i < 20000; ++i) {
      int a = static_cast<int>(40.0f * azar.Sacar()) + 1;
      int b = static_cast<int>(40.0f * azar.Sacar()) + 1;
      std::swap(mazo[a], mazo[b]);
    }
}

// The same, a block of draws at a time: the swaps of a block straight from its draws.
void DosBarajadas(AzarPorBloques& azar, std::array<int16_t, 41>& mazo) {
  for (int k = 1; k <= 40; ++k) mazo[k] = static_cast<int16_t>(k);
  for (int vez = 0; vez < 2; ++vez) {
    int faltan = 40000, a = 0;  // draws to take; the first place of a pair across two blocks
    while (faltan > 0) {
      std::span<const float> r = azar.Tramo(faltan);
      size_t j = 0;
      if (faltan % 2 == 1) std::swap(mazo[a], mazo[static_cast<int>(40.0f * r[j++]) + 1]);
      for (; j + 1 < r.size(); j += 2) {
        int p = static_cast<int>(40.0f * r[j]) + 1;
        int q = static_cast<int>(40.0f * r[j + 1]) + 1;
        std::swap(mazo[p], mazo[q]);
      }
      if (j < r.size()) a = static_cast<int>(40.0f * r[j]) + 1;
      faltan -= static_cast<int>(r.size());
    }
  }
}

void SueloPorBloques(benchmark::State& state) {
  AzarPorBloques azar;
  azar.Sembrar(1);
  std::array<int16_t, 41> mazo{};
  {  // the same decks as a draw at a time, hand after hand
    AzarPorBloques bloques;
    AzarDeUnaLlamada sacadas;
    bloques.Sembrar(7);
    sacadas.Sembrar(7);
    std::array<int16_t, 41> otro{};
    for (int mano = 0; mano < 5; ++mano) {
      DosBarajadas(bloques, mazo);
      DosBarajadas(sacadas, otro);
      if (mazo != otro) state.SkipWithError("the block floor deals another deck");
    }
  }
  for (auto _ : state) {
    DosBarajadas(azar, mazo);
    benchmark::DoNotOptimize(mazo);
  }
}
BENCHMARK(SueloPorBloques);

void SueloPorSacadas(benchmark::State& state) {
  AzarDeUnaLlamada azar;
  azar.Sembrar(1);
  std::array<int16_t, 41> mazo{};
  for (auto _ : state) {
    DosBarajadas(azar, mazo);
    benchmark::DoNotOptimize(mazo);
  }
}
BENCHMARK(SueloPorSacadas);

// Skips a case whose instructions the processor lacks (the generator would use narrower ones).
bool Limitar(benchmark::State& state, Azar& azar, Azar::Simd simd) {
  azar.LimitarSimd(simd);
  if (azar.SimdEnUso() == simd) return true;
  state.SkipWithError("the processor lacks these instructions");
  return false;
}

// The engine's shuffle alone: a hand's two, on the ordered deck.
void Barajar(benchmark::State& state, Azar::Simd simd) {
  Azar azar(1);
  azar.Sembrar();
  if (!Limitar(state, azar, simd)) return;
  std::array<int16_t, 41> mazo{};
  for (auto _ : state) {
    for (int k = 1; k <= 40; ++k) mazo[k] = static_cast<int16_t>(k);
    azar.Barajar(mazo, 40, 20000);
    azar.Barajar(mazo, 40, 20000);
    benchmark::DoNotOptimize(mazo);
  }
}
BENCHMARK_CAPTURE(Barajar, base, Azar::Simd::Base);
BENCHMARK_CAPTURE(Barajar, avx2, Azar::Simd::Avx2);
BENCHMARK_CAPTURE(Barajar, avx512, Azar::Simd::Avx512);

struct Mesa {
  Modulo modulo;
  ServiciosMudos ui;
  ReproductorMudo mp;
  Azar azar{1};
  RevanchaSiempre revancha;
  Form1 f{modulo, ui, mp, azar, MUS_DATA_DIR};
  Mesa() {
    modulo.NombreJugador = modulo.Jugadores[0].Nombre = "Jugador 1";
    modulo.EstiloDirecto = modulo.UsarNombres = modulo.UsarExpresiones = true;
    modulo.Personaje = {0, 0, 4, 3, 5};
    f.Sentar(1, std::make_unique<AsientoMaquina>(azar));
    f.FijarRevancha(revancha);
    f.Form_Load();
  }
};

void NuevaMano(benchmark::State& state) {
  Mesa m;
  for (auto _ : state) {
    m.f.NuevaMano();
    benchmark::DoNotOptimize(m.f.mesa().Text2.data());
  }
}
BENCHMARK(NuevaMano);

// One hand as self-play plays it (building no text): from the new hand to the end of the
// count (or órdago).
void ManoCompleta(benchmark::State& state, Azar::Simd simd) {
  Mesa m;
  m.f.mesa().SinTextos = true;
  if (!Limitar(state, m.azar, simd)) return;
  for (auto _ : state) {
    do {
      int tecla = 13;
      m.f.Text1_KeyDown(tecla, 0);
    } while (m.f.mesa().Estado != Paso::NuevaMano);
    int tecla = 13;
    m.f.Text1_KeyDown(tecla, 0);  // the next hand's deal
  }
}
BENCHMARK_CAPTURE(ManoCompleta, base, Azar::Simd::Base);
BENCHMARK_CAPTURE(ManoCompleta, avx2, Azar::Simd::Avx2);
BENCHMARK_CAPTURE(ManoCompleta, avx512, Azar::Simd::Avx512);

// Saving the match at a key wait, mid-hand: the text, then the file written, synced and renamed
// into a scratch folder (it must stay well under 5 ms, so that no step waits visibly for it).
void GuardarPartida(benchmark::State& state) {
  Mesa m;
  for (int i = 0; i < 3; ++i) {
    int tecla = 13;
    m.f.Text1_KeyDown(tecla, 0);
  }
  std::string carpeta = (std::filesystem::temp_directory_path() / "mus-bench-XXXXXX").string();
  if (::mkdtemp(carpeta.data()) == nullptr) {
    state.SkipWithError("mkdtemp");
    return;
  }
  PartidasArchivo partidas(carpeta);
  for (auto _ : state) {
    if (partidas.Guardar(TextoPartida(m.f.mesa(), m.f.reglas(), m.modulo, m.azar)))
      state.SkipWithError("save");
  }
  std::filesystem::remove_all(carpeta);
}
BENCHMARK(GuardarPartida)->Unit(benchmark::kMillisecond);

// The strong level at a table of four strong seats, one whole hand an iteration on one core:
// the time of a hand (so the arena's hands a second with both pairs strong), and the median
// and the 99th percentile of one decision (the limits: 20 ms and 100 ms).
class Cronometrado final : public Asiento {
 public:
  Cronometrado(std::unique_ptr<Asiento> dentro, std::vector<double>& tiempos)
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
  bool Declarar(const Vista& v) override { return dentro_->Declarar(v); }

 private:
  template <typename F>
  std::invoke_result_t<F> Medir(F f) {
    const auto antes = std::chrono::steady_clock::now();
    auto r = f();
    tiempos_.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - antes)
            .count());
    return r;
  }
  std::unique_ptr<Asiento> dentro_;
  std::vector<double>& tiempos_;
};

void ManoFuerte(benchmark::State& state) {
  Mesa m;
  std::vector<double> tiempos;
  Niveles n = Niveles::SinPersona();
  n.asiento = {Nivel::Fuerte, Nivel::Fuerte, Nivel::Fuerte, Nivel::Fuerte, Nivel::Fuerte};
  for (int s = 1; s <= 4; ++s)
    m.f.Sentar(s, std::make_unique<Cronometrado>(NuevoAsiento(m.f, n, s), tiempos));
  for (auto _ : state) {
    do {
      int tecla = 13;
      m.f.Text1_KeyDown(tecla, 0);
    } while (m.f.mesa().Estado != Paso::NuevaMano);
    int tecla = 13;
    m.f.Text1_KeyDown(tecla, 0);
  }
  state.SetItemsProcessed(state.iterations());
  if (tiempos.empty()) return;
  auto en = [&](double q) {
    const size_t k =
        std::min(tiempos.size() - 1, static_cast<size_t>(q * static_cast<double>(tiempos.size())));
    std::nth_element(tiempos.begin(), tiempos.begin() + static_cast<std::ptrdiff_t>(k),
                     tiempos.end());
    return tiempos[k];
  };
  state.counters["decisiones"] = static_cast<double>(tiempos.size());
  state.counters["mediana_ms"] = en(0.5);
  state.counters["p99_ms"] = en(0.99);
}
BENCHMARK(ManoFuerte)->Unit(benchmark::kMillisecond)->MinTime(5.0);

// What a key wait costs the table's thread when it saves: the copy of the state handed to the
// writer; the text is then made on the writer's thread (TextoPartida).
void TomarPartida(benchmark::State& state) {
  Mesa m;
  for (int i = 0; i < 3; ++i) {
    int tecla = 13;
    m.f.Text1_KeyDown(tecla, 0);
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(Instantanea(m.f.mesa(), m.f.reglas(), m.modulo, m.azar));
}
BENCHMARK(TomarPartida)->Unit(benchmark::kMicrosecond);

void TextoDePartida(benchmark::State& state) {
  Mesa m;
  for (int i = 0; i < 3; ++i) {
    int tecla = 13;
    m.f.Text1_KeyDown(tecla, 0);
  }
  const PartidaGuardada p = Instantanea(m.f.mesa(), m.f.reglas(), m.modulo, m.azar);
  for (auto _ : state) benchmark::DoNotOptimize(TextoPartida(p));
}
BENCHMARK(TextoDePartida)->Unit(benchmark::kMicrosecond);

// The usual table, then each case timed in nanoseconds (the shuffles and the hands) as a ratio
// to the block floor: medians when the cases were repeated.
class ConRazones : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, as the library's own table does.
  ConRazones() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.time_unit != benchmark::kNanosecond) continue;
      std::string nombre = run.run_name.str();
      if (run.run_type == Run::RT_Iteration) {
        nombres_.insert(nombre);
        sueltas_[nombre].push_back(run.GetAdjustedRealTime());
      } else if (run.aggregate_name == "median") {
        nombres_.insert(nombre);
        medianas_[nombre] = run.GetAdjustedRealTime();
      }
    }
  }
  // By name, so that the table reads the same when the repetitions were interleaved.
  void Finalize() override {
    if (!nombres_.count("SueloPorBloques")) return;
    const double suelo = Tiempo("SueloPorBloques");
    std::ostream& os = GetOutputStream();
    char linea[128];
    std::snprintf(linea, sizeof linea, "\n%-24s %12s %8s\n", "ratio to SueloPorBloques", "ns",
                  "ratio");
    os << linea;
    for (const std::string& nombre : nombres_) {
      std::snprintf(linea, sizeof linea, "%-24s %12.0f %8.3f\n", nombre.c_str(), Tiempo(nombre),
                    Tiempo(nombre) / suelo);
      os << linea;
    }
    os.flush();
  }

 private:
  double Tiempo(const std::string& nombre) const {
    if (auto m = medianas_.find(nombre); m != medianas_.end()) return m->second;
    std::vector<double> v = sueltas_.at(nombre);
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  }
  std::set<std::string> nombres_;
  std::map<std::string, std::vector<double>> sueltas_;
  std::map<std::string, double> medianas_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ConRazones informe;
  benchmark::RunSpecifiedBenchmarks(&informe);
  benchmark::Shutdown();
  return 0;
}
