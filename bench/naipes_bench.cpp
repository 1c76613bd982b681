// The cost of drawing the deck: the table paints each card once into a cached image of the
// card's size, so what a new size (or a new density) costs is the 40 faces drawn afresh.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "ui/qt/Naipes.h"

namespace {

void Baraja(benchmark::State& state) {
  const QSize tam(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    for (int carta = 1; carta <= 40; ++carta) {
      QImage imagen = mus::ImagenNaipe(carta, tam);
      benchmark::DoNotOptimize(imagen.constBits());
    }
  }
  state.SetLabel("40 cards");
}
BENCHMARK(Baraja)->Args({100, 156})->Args({300, 468})->Unit(benchmark::kMillisecond);

void Reverso(benchmark::State& state) {
  const QSize tam(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    QImage imagen = mus::ImagenNaipe(0, tam);
    benchmark::DoNotOptimize(imagen.constBits());
  }
}
BENCHMARK(Reverso)->Args({100, 156})->Args({300, 468})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
