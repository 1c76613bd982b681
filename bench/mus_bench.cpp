// The cost of a new hand and of a whole self-played hand, against the floor of the same
// work: two 20,000-swap shuffles of 40 cards drawn as the engine draws them.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <random>

#include "characters/Jugadores.h"
#include "comun/Azar.h"
#include "partida/Form1.h"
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
  Form1 f{modulo, ui, mp, azar, MUS_DATA_DIR};
  Mesa() {
    modulo.NombreJugador = modulo.Jugadores[0].Nombre = "Jugador 1";
    modulo.EstiloDirecto = modulo.UsarNombres = modulo.UsarExpresiones = true;
    modulo.Personaje = {0, 0, 4, 3, 5};
    f.mesa().Automatico = true;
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
    if (partidas.Guardar(TextoPartida(m.f.mesa(), m.modulo, m.azar))) state.SkipWithError("save");
  }
  std::filesystem::remove_all(carpeta);
}
BENCHMARK(GuardarPartida)->Unit(benchmark::kMillisecond);

// What a key wait costs the table's thread when it saves: the copy of the state handed to the
// writer; the text is then made on the writer's thread (TextoPartida).
void TomarPartida(benchmark::State& state) {
  Mesa m;
  for (int i = 0; i < 3; ++i) {
    int tecla = 13;
    m.f.Text1_KeyDown(tecla, 0);
  }
  for (auto _ : state) benchmark::DoNotOptimize(Instantanea(m.f.mesa(), m.modulo, m.azar));
}
BENCHMARK(TomarPartida)->Unit(benchmark::kMicrosecond);

void TextoDePartida(benchmark::State& state) {
  Mesa m;
  for (int i = 0; i < 3; ++i) {
    int tecla = 13;
    m.f.Text1_KeyDown(tecla, 0);
  }
  const PartidaGuardada p = Instantanea(m.f.mesa(), m.modulo, m.azar);
  for (auto _ : state) benchmark::DoNotOptimize(TextoPartida(p));
}
BENCHMARK(TextoDePartida)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
