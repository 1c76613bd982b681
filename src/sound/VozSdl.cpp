#include "sound/VozSdl.h"

#include <atomic>
#include <cstdio>
#include <vector>

#include "sound/Lugares.h"
#include "sound/Mezclador.h"
#include "sound/SintesisEspeak.h"

namespace mus {
namespace {

// The voices take the four channels after the card players': seat s speaks on channel
// kPrimerCanal + s - 1.
constexpr int kPrimerCanal = kCanalesReproductor;

// One set of voice channels: a second voice at the same time stays silent.
std::atomic<bool> g_canalesEnUso{false};

std::atomic<bool> g_avisadoSinVoces{false};
void SinVoces(const std::string& error) {
  if (!g_avisadoSinVoces.exchange(true))
    std::fprintf(stderr, "mus: sin voces: %s\n", error.c_str());
}

}  // namespace

VozSdl::VozSdl(std::string idioma, bool aplazada)
    : idioma_(std::move(idioma)), aplazada_(aplazada) {
  if (g_canalesEnUso.exchange(true)) {
    SinVoces("ya hay otra voz abierta");
    abriendo_ = false;
    mudo_ = true;
    return;
  }
  // espeak-ng's reads past its own buffers are kept in the stack by SintesisEspeak.
  hilo_ = std::thread([this] {
    Trabajar();
    TerminarHiloDeSonido();
  });
}

VozSdl::~VozSdl() {
  if (!hilo_.joinable()) return;
  {
    std::lock_guard<std::mutex> l(m_);
    fin_ = true;
    cola_.clear();
  }
  cambio_.notify_all();
  hilo_.join();
  if (sonido_) {
    CallarCanales();
    CerrarMezclador();
  }
  g_canalesEnUso.store(false);
}

void VozSdl::Empezar() {
  {
    std::lock_guard<std::mutex> l(m_);
    aplazada_ = false;
  }
  cambio_.notify_all();
}

int VozSdl::Canal(int seat) {
  std::unique_lock<std::mutex> l(m_);
  cambio_.wait(l, [this] { return !abriendo_; });
  if (!sonido_ || seat < 1 || seat > kCanalesVoz) return -1;
  return kPrimerCanal + seat - 1;
}

void VozSdl::FijarAlEmpezar(std::function<void(int)> alEmpezar) {
  std::lock_guard<std::mutex> l(m_);
  alEmpezar_ = std::move(alEmpezar);
}

void VozSdl::Decir(int seat, const std::string& frase, const VozPersonaje& voz) {
  if (seat < 1 || seat > 4) return;
  {
    std::lock_guard<std::mutex> l(m_);
    if (mudo_ || fin_) return;
    const unsigned g = ++generacion_[seat];
    // The seat's old phrase stops now, and one still waiting for the synthesiser is not said.
    // While the mixer opens, the phrase waits in the queue with the others.
    if (sonido_) Detener(kPrimerCanal + seat - 1);
    std::erase_if(cola_, [seat](const Pedido& p) { return p.seat == seat; });
    cola_.push_back({seat, frase, voz, g});
  }
  cambio_.notify_all();
}

void VozSdl::Callar() {
  std::lock_guard<std::mutex> l(m_);
  for (unsigned& g : generacion_) ++g;
  cola_.clear();
  if (sonido_) CallarCanales();
}

void VozSdl::CallarCanales() {
  for (int seat = 1; seat <= kCanalesVoz; ++seat) Detener(kPrimerCanal + seat - 1);
}

void VozSdl::Esperar() {
  std::unique_lock<std::mutex> l(m_);
  cambio_.wait(l, [this] { return mudo_ || fin_ || (!abriendo_ && cola_.empty() && !ocupado_); });
}

bool VozSdl::Sonar(int seat, std::shared_ptr<const Fragmento> frase) {
  const int canal = kPrimerCanal + seat - 1;
  const Lugar& lugar = kLugares[seat];
  FijarVolumen(canal, VolumenMezclador(lugar.volumen));
  const auto [izquierda, derecha] = PanoramaMezclador(lugar.balance);
  FijarPanorama(canal, izquierda, derecha);
  // The seat's old phrase, if it still plays, is replaced.
  return mus::Sonar(canal, std::move(frase), 1);
}

void VozSdl::Trabajar() {
  {
    std::unique_lock<std::mutex> l(m_);
    cambio_.wait(l, [this] { return !aplazada_ || fin_; });
    if (fin_) return;
  }
  // The audio device first, here and not on the caller's thread: it can take a while to open.
  const bool abierto = AbrirMezclador();
  {
    std::lock_guard<std::mutex> l(m_);
    abriendo_ = false;
    sonido_ = abierto;
    if (!abierto) {
      mudo_ = true;
      cola_.clear();
    }
  }
  cambio_.notify_all();
  if (!abierto) return;
  SintesisEspeak sintesis(idioma_);
  if (!sintesis.Lista()) {
    SinVoces(sintesis.Error());
    {
      std::lock_guard<std::mutex> l(m_);
      mudo_ = true;
      cola_.clear();
    }
    cambio_.notify_all();
    return;
  }
  std::unique_lock<std::mutex> l(m_);
  for (;;) {
    cambio_.wait(l, [this] { return fin_ || !cola_.empty(); });
    if (fin_) return;
    Pedido p = std::move(cola_.front());
    cola_.pop_front();
    ocupado_ = true;
    l.unlock();
    const std::vector<int16_t> muestras = sintesis.Sintetizar(p.frase, p.voz);
    std::shared_ptr<const Fragmento> frase =
        Convertir(muestras.data(), muestras.size(), 1, sintesis.Frecuencia());
    l.lock();
    std::function<void(int)> alEmpezar;
    if (frase != nullptr && p.generacion == generacion_[p.seat] && !fin_) {
      if (Sonar(p.seat, std::move(frase))) alEmpezar = alEmpezar_;
    }
    // Told without the lock: what it runs may speak or silence the seats.
    if (alEmpezar) {
      l.unlock();
      alEmpezar(p.seat);
      l.lock();
    }
    ocupado_ = false;
    cambio_.notify_all();
  }
}

}  // namespace mus
