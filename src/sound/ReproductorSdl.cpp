#include "sound/ReproductorSdl.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "comun/Archivos.h"
#include "sound/Mezclador.h"

namespace mus {
namespace {

// One player per mixer channel. The mixer's finished callback is global and runs on the audio
// thread, so it finds the player through these atomics and nothing else.
constexpr int kCanales = MIX_CHANNELS;
std::atomic<ReproductorSdl*> g_porCanal[kCanales];

void AlTerminarCanal(int canal) {
  if (canal < 0 || canal >= kCanales) return;
  if (ReproductorSdl* r = g_porCanal[canal].load()) r->CanalTerminado();
}

// A file that cannot be played is mentioned once per name; called on the user-interface thread.
void AvisarArchivo(const std::string& ruta, const char* error) {
  static std::set<std::string> avisados;
  if (avisados.insert(ruta).second)
    std::fprintf(stderr, "mus: no se puede reproducir %s: %s\n", ruta.c_str(), error);
}

// The sound files lie beside the program and anyone may have put something else there: a
// device, a FIFO or a huge file must not hang the window or fill the memory. Only a regular
// file up to kMaxSonido bytes is read, whole, from the descriptor that was checked; a refused file
// stays refused.
constexpr size_t kMaxSonido = 4 * 1024 * 1024;
// A few compressed megabytes can still decode to a very long sound: the table's sounds last
// seconds, and a longer one is not kept in memory.
constexpr int kMaxSegundos = 60;

std::string LeerSonido(const std::string& ruta, std::string& error) {
  LecturaAcotada l = LeerAcotado(ruta, kMaxSonido);
  error = MotivoLectura(l);
  if (error.empty() && l.datos.empty()) error = "está vacío";
  return std::move(l.datos);
}

}  // namespace

ReproductorSdl::ReproductorSdl(std::function<void(std::function<void()>)> publicar)
    : publicar_(std::move(publicar)), ancla_(std::make_shared<ReproductorSdl*>(this)) {}

ReproductorSdl::~ReproductorSdl() {
  *ancla_ = nullptr;
  if (!listo_) return;
  // Once the slot is empty, halting waits for a mixing pass in progress (the callback runs
  // inside it, under the mixer's lock) and the callback of the halt itself finds no player.
  g_porCanal[canal_].store(nullptr);
  enCanal_.store(0);
  Mix_HaltChannel(canal_);
  Mix_UnregisterAllEffects(canal_);
  for (auto& [ruta, chunk] : cargados_) Mix_FreeChunk(chunk);
  cargados_.clear();
  CerrarMezclador();
}

bool ReproductorSdl::AudioListo() {
  if (intentado_) return listo_;
  intentado_ = true;
  if (!AbrirMezclador()) return false;
  for (int c = 0; c < kCanales && canal_ < 0; ++c) {
    ReproductorSdl* libre = nullptr;
    if (g_porCanal[c].compare_exchange_strong(libre, this)) canal_ = c;
  }
  if (canal_ < 0) {
    AvisarSinSonido("no quedan canales libres");
    CerrarMezclador();
    return false;
  }
  Mix_ChannelFinished(&AlTerminarCanal);
  listo_ = true;
  return true;
}

Mix_Chunk* ReproductorSdl::Cargar(const std::string& ruta) {
  if (auto it = cargados_.find(ruta); it != cargados_.end()) return it->second;
  // A refused file is remembered as nullptr: it is neither read nor reported again.
  Mix_Chunk*& chunk = cargados_[ruta];
  std::string error;
  const std::string datos = LeerSonido(ruta, error);
  if (!error.empty()) {
    AvisarArchivo(ruta, error.c_str());
    return nullptr;
  }
  const std::string largo = "dura más de " + std::to_string(kMaxSegundos) + " s";
  // The music decoders tell the length without decoding the whole sound (-1 when they cannot).
  if (Mix_Music* m =
          Mix_LoadMUS_RW(SDL_RWFromConstMem(datos.data(), static_cast<int>(datos.size())), 1)) {
    const double segundos = Mix_MusicDuration(m);
    Mix_FreeMusic(m);
    if (segundos > kMaxSegundos) {
      AvisarArchivo(ruta, largo.c_str());
      return nullptr;
    }
  }
  // wav, and mp3 through the mixer's decoders
  chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(datos.data(), static_cast<int>(datos.size())), 1);
  if (chunk == nullptr) {
    AvisarArchivo(ruta, Mix_GetError());
    return nullptr;
  }
  int tasa = 0, canales = 0;
  Uint16 formato = 0;
  if (Mix_QuerySpec(&tasa, &formato, &canales) != 0) {
    const double porSegundo =
        static_cast<double>(tasa) * canales * (SDL_AUDIO_BITSIZE(formato) / 8);
    if (porSegundo > 0 && chunk->alen / porSegundo > kMaxSegundos) {
      Mix_FreeChunk(chunk);
      chunk = nullptr;
      AvisarArchivo(ruta, largo.c_str());
    }
  }
  return chunk;
}

void ReproductorSdl::Precargar(const std::string& ruta) {
  if (AudioListo()) Cargar(ruta);
}

void ReproductorSdl::DetenerCanal() {
  if (++generacion_ == 0) ++generacion_;  // 0 stands for "nothing on the channel"
  enCanal_.store(0);
  if (listo_) Mix_HaltChannel(canal_);
}

void ReproductorSdl::Abrir(const std::string& ruta) {
  DetenerCanal();
  estado_ = 0;
  if (veces_ <= 0) return;
  Mix_Chunk* chunk = AudioListo() ? Cargar(ruta) : nullptr;
  const unsigned generacion = generacion_;
  if (chunk != nullptr) {
    // The channel is idle: the settings are in place before the first sample, and nothing can
    // finish before the generation is.
    AplicarVolumen();
    AplicarBalance();
    enCanal_.store(generacion);
    if (Mix_PlayChannel(canal_, chunk, veces_ - 1) == canal_) {
      estado_ = 2;
      return;
    }
    enCanal_.store(0);
    AvisarArchivo(ruta, Mix_GetError());
  }
  // Nothing plays: the table hears of the stop at once, and its sequence goes on in silence.
  PublicarFin(generacion);
}

void ReproductorSdl::CanalTerminado() {
  if (const unsigned generacion = enCanal_.exchange(0); generacion != 0) PublicarFin(generacion);
}

void ReproductorSdl::PublicarFin(unsigned generacion) {
  if (!publicar_) return;
  publicar_([ancla = ancla_, generacion] {
    ReproductorSdl* r = *ancla;
    if (r == nullptr || r->generacion_ != generacion) return;
    r->estado_ = 0;
    r->Avisar(0);
  });
}

void ReproductorSdl::SetVeces(int16_t veces) { veces_ = veces; }

void ReproductorSdl::SetVolumen(int16_t volumen) {
  volumen_ = volumen;
  if (listo_) AplicarVolumen();
}

void ReproductorSdl::SetBalance(int16_t balance) {
  balance_ = balance;
  if (listo_ && estado_ == 2) AplicarBalance();
}

void ReproductorSdl::AplicarVolumen() { Mix_Volume(canal_, VolumenMezclador(volumen_)); }

// Balance b in hundredths of a decibel: b > 0 lowers the left side by b/100 dB, b < 0 the
// right side by -b/100 dB. The mixer drops the panning when a channel finishes, so this is
// applied again for every play.
void ReproductorSdl::AplicarBalance() {
  const auto [izquierda, derecha] = PanoramaMezclador(balance_);
  Mix_SetPanning(canal_, izquierda, derecha);
}

void ReproductorSdl::Parar() {
  DetenerCanal();
  estado_ = 0;
}

int ReproductorSdl::Estado() const { return estado_; }

}  // namespace mus
