// The shared table over loopback: how long a remote decision takes from the host's question to
// the guest's checked answer, through TLS WebSockets, the guest's copy and its seat. The host
// and the guest run in this one process, each end's network on its own thread, as in two.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <thread>

#include "mesa/Vista.h"
#include "ui/red/Anfitrion.h"
#include "ui/red/Invitado.h"
#include "ui/red/RedQt.h"

namespace {

using namespace mus;
using namespace mus::red;

// A guest's seat that answers at once.
class Pronto final : public Asiento {
 public:
  bool Mus(const Vista&) override { return false; }
  Descarte Descartar(const Vista& v) override {
    return DescarteOrdenado(v.mano, {false, true, false, false, false});
  }
  Jugada Abrir(const Vista&) override { return {0, 0}; }
  Jugada Responder(const Vista&) override { return {0, 0}; }
  bool Declarar(const Vista&) override { return false; }
};

class Frente final : public FrenteInvitado {
 public:
  void Empieza() override {}
  void Mesa() override {}
  void Caja(const std::string&, const std::string&) override {}
  void Aviso(const std::string&) override {}
  Asiento& Jugador() override { return pronto_; }

 private:
  Pronto pronto_;
};

void BM_DecisionRemota(benchmark::State& state) {
  std::string carpeta = (std::filesystem::temp_directory_path() / "mus-bench-red-XXXXXX").string();
  if (!::mkdtemp(carpeta.data())) {
    state.SkipWithError("sin carpeta temporal");
    return;
  }
  FabricaRed& red = FabricaQt();
  Anfitrion a(AjustesAnfitrion{.puerto = 0, .semilla = 1});
  if (auto e = a.Abrir(red, carpeta)) {
    state.SkipWithError(e->c_str());
    return;
  }
  Modulo modulo;
  modulo.NombreJugador = "Ana";
  a.AbrirSala(modulo);
  auto inv = LeerInvitacion(a.Invitacion());
  inv->host = "127.0.0.1";
  Invitado invitado;
  if (::getenv("MUS_BENCH_TRAZA")) invitado.FijarTraza(&std::cerr);
  std::string error;
  if (!invitado.Entrar(red, *inv, error) || invitado.Sentarse(2, "Berta")) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::thread guest([&] {
    Frente f;
    std::string texto;
    invitado.Jugar(f, texto);
  });
  Reglas reglas;
  RegistroMano registro;
  Vista v;
  v.asiento = 2;
  v.mano = {0, 10, 9, 5, 1};
  v.Orden = {0, 1, 2, 3, 4};
  v.reglas = &reglas;
  v.registro = &registro;
  for (auto _ : state) {
    auto r = a.Pedir(2, Pregunta::Mus, v);
    if (!r) state.SkipWithError("sin respuesta");
    benchmark::DoNotOptimize(r);
  }
  a.Terminar("fin");
  guest.join();
  std::filesystem::remove_all(carpeta);
}
// 30 questions: within what a guest may send at once (Anfitrion::kRafaga), as a person would.
BENCHMARK(BM_DecisionRemota)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(30)
    ->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
