// The cost of a new hand and of a whole self-played hand, against the floor of the same
// work: two 20,000-swap shuffles of 40 cards drawn as the engine draws them.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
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

// The fixed reference: a draw is one call of std::mt19937, behind the same script test as
// the engine's generator.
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

void Suelo(benchmark::State& state) {
  AzarDeUnaLlamada azar;
  azar.Sembrar(1);
  std::array<int16_t, 41> mazo{};
  for (auto _ : state) {
    for (int k = 1; k <= 40; ++k) mazo[k] = static_cast<int16_t>(k);
    for (int vez = 0; vez < 2; ++vez)
      for (int i = 0; i < 20000; ++i) {
        int a = static_cast<int>(40.0f * azar.Sacar()) + 1;
        int b = static_cast<int>(40.0f * azar.Sacar()) + 1;
        std::swap(mazo[a], mazo[b]);
      }
    benchmark::DoNotOptimize(mazo);
  }
}
BENCHMARK(Suelo);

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

// One hand as self-play plays it: from the new hand to the end of the count (or órdago).
void ManoCompleta(benchmark::State& state) {
  Mesa m;
  for (auto _ : state) {
    do {
      int tecla = 13;
      m.f.Text1_KeyDown(tecla, 0);
    } while (m.f.mesa().Estado != Paso::NuevaMano);
    int tecla = 13;
    m.f.Text1_KeyDown(tecla, 0);  // the next hand's deal
  }
}
BENCHMARK(ManoCompleta);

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

}  // namespace

BENCHMARK_MAIN();
