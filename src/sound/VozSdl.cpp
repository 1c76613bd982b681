#include "sound/VozSdl.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdio>
#include <vector>

#include "sound/Lugares.h"
#include "sound/Mezclador.h"
#include "sound/SintesisEspeak.h"

namespace mus {
namespace {

// The voices take the four channels after the card player's: seat s speaks on channel
// kPrimerCanal + s - 1.
constexpr int kPrimerCanal = MIX_CHANNELS;
constexpr int kCanalesVoz = 4;

// One set of voice channels: a second voice at the same time stays silent.
std::atomic<bool> g_canalesEnUso{false};

std::atomic<bool> g_avisadoSinVoces{false};
void SinVoces(const std::string& error) {
  if (!g_avisadoSinVoces.exchange(true))
    std::fprintf(stderr, "mus: sin voces: %s\n", error.c_str());
}

// Mono 16-bit samples as a wav in memory, loaded (and so converted) into the mixer's format.
Mix_Chunk* Fragmento(const std::vector<int16_t>& muestras, int frecuencia) {
  if (muestras.empty()) return nullptr;
  const auto datos = static_cast<uint32_t>(muestras.size() * 2);
  std::vector<uint8_t> wav;
  wav.reserve(44 + datos);
  auto texto = [&](const char* t) { wav.insert(wav.end(), t, t + 4); };
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) wav.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    for (int i = 0; i < 2; ++i) wav.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  texto("RIFF");
  u32(36 + datos);
  texto("WAVE");
  texto("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<uint32_t>(frecuencia));
  u32(static_cast<uint32_t>(frecuencia) * 2);
  u16(2);
  u16(16);
  texto("data");
  u32(datos);
  for (int16_t m : muestras) u16(static_cast<uint16_t>(m));
  SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  return rw == nullptr ? nullptr : Mix_LoadWAV_RW(rw, 1);
}

}  // namespace

VozSdl::VozSdl(std::string idioma) : idioma_(std::move(idioma)) {
  if (g_canalesEnUso.exchange(true)) {
    SinVoces("ya hay otra voz abierta");
    return;
  }
  if (!AbrirMezclador()) {
    g_canalesEnUso.store(false);
    return;
  }
  if (Mix_AllocateChannels(-1) < kPrimerCanal + kCanalesVoz)
    Mix_AllocateChannels(kPrimerCanal + kCanalesVoz);
  sonido_ = true;
  // espeak-ng's reads past its own buffers are kept in the stack by SintesisEspeak.
  hilo_ = std::thread([this] { Trabajar(); });
}

VozSdl::~VozSdl() {
  if (!sonido_) return;
  {
    std::lock_guard<std::mutex> l(m_);
    fin_ = true;
    cola_.clear();
  }
  cambio_.notify_all();
  hilo_.join();
  CallarCanales();
  for (Mix_Chunk*& c : sonando_) {
    if (c != nullptr) Mix_FreeChunk(c);
    c = nullptr;
  }
  CerrarMezclador();
  g_canalesEnUso.store(false);
}

int VozSdl::Canal(int seat) const {
  if (!sonido_ || seat < 1 || seat > kCanalesVoz) return -1;
  return kPrimerCanal + seat - 1;
}

void VozSdl::FijarAlEmpezar(std::function<void(int)> alEmpezar) {
  std::lock_guard<std::mutex> l(m_);
  alEmpezar_ = std::move(alEmpezar);
}

void VozSdl::Decir(int seat, const std::string& frase, const VozPersonaje& voz) {
  if (!sonido_ || seat < 1 || seat > 4) return;
  {
    std::lock_guard<std::mutex> l(m_);
    if (mudo_) return;
    const unsigned g = ++generacion_[seat];
    // The seat's old phrase stops now, and one still waiting for the synthesiser is not said.
    Mix_HaltChannel(Canal(seat));
    std::erase_if(cola_, [seat](const Pedido& p) { return p.seat == seat; });
    cola_.push_back({seat, frase, voz, g});
  }
  cambio_.notify_all();
}

void VozSdl::Callar() {
  if (!sonido_) return;
  std::lock_guard<std::mutex> l(m_);
  for (unsigned& g : generacion_) ++g;
  cola_.clear();
  CallarCanales();
}

void VozSdl::CallarCanales() {
  for (int seat = 1; seat <= kCanalesVoz; ++seat) Mix_HaltChannel(Canal(seat));
}

void VozSdl::Esperar() {
  if (!sonido_) return;
  std::unique_lock<std::mutex> l(m_);
  cambio_.wait(l, [this] { return mudo_ || fin_ || (cola_.empty() && !ocupado_); });
}

bool VozSdl::Sonar(int seat, Mix_Chunk* chunk) {
  const int canal = Canal(seat);
  // Halting first also drops the panning of the old phrase, which is set again below.
  Mix_HaltChannel(canal);
  if (sonando_[seat] != nullptr) Mix_FreeChunk(sonando_[seat]);
  sonando_[seat] = chunk;
  const Lugar& lugar = kLugares[seat];
  Mix_Volume(canal, VolumenMezclador(lugar.volumen));
  const auto [izquierda, derecha] = PanoramaMezclador(lugar.balance);
  Mix_SetPanning(canal, izquierda, derecha);
  return Mix_PlayChannel(canal, chunk, 0) == canal;
}

void VozSdl::Trabajar() {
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
    Mix_Chunk* chunk = Fragmento(sintesis.Sintetizar(p.frase, p.voz), sintesis.Frecuencia());
    l.lock();
    std::function<void(int)> alEmpezar;
    if (chunk != nullptr && p.generacion == generacion_[p.seat] && !fin_) {
      if (Sonar(p.seat, chunk)) alEmpezar = alEmpezar_;
      chunk = nullptr;
    }
    // Told without the lock: what it runs may speak or silence the seats.
    if (alEmpezar) {
      l.unlock();
      alEmpezar(p.seat);
      l.lock();
    }
    ocupado_ = false;
    if (chunk != nullptr) Mix_FreeChunk(chunk);
    cambio_.notify_all();
  }
}

}  // namespace mus
