#include "sound/Mezclador.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

namespace mus {
namespace {

std::atomic<bool> g_avisadoSinSonido{false};

// Hundredths of a decibel to a linear gain, never above 1.
double Ganancia(int centesimasDb) { return std::pow(10.0, std::min(centesimasDb, 0) / 2000.0); }

}  // namespace

void AvisarSinSonido(const char* error) {
  if (!g_avisadoSinSonido.exchange(true)) std::fprintf(stderr, "mus: sin sonido: %s\n", error);
}

bool AbrirMezclador() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    AvisarSinSonido(SDL_GetError());
    return false;
  }
  // Opening again in the same format only counts one more user of the open device.
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    AvisarSinSonido(Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

void CerrarMezclador() {
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int VolumenMezclador(int centesimasDb) {
  return static_cast<int>(std::lround(MIX_MAX_VOLUME * Ganancia(centesimasDb)));
}

std::pair<uint8_t, uint8_t> PanoramaMezclador(int balance) {
  const auto lado = [](int atenuacion) {
    return static_cast<uint8_t>(std::lround(255 * Ganancia(-atenuacion)));
  };
  return {lado(std::max(balance, 0)), lado(std::max(-balance, 0))};
}

}  // namespace mus
