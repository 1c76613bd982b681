#pragma once
// The one SDL2_mixer output that the card player and the voices share. SDL appears only in the
// .cpp files of sound/.
#include <cstdint>
#include <utility>

namespace mus {

// Opens SDL's audio and the mixer, or counts one more user when they are open already, always
// in the same format so that a second user never reopens the device under the first. False
// when there is no sound: the reason goes to stderr, once a run. Each true is paired with one
// CerrarMezclador. Call both from one thread (the user-interface thread).
bool AbrirMezclador();
void CerrarMezclador();

// Says on stderr why there is no sound, unless something has been said already this run.
void AvisarSinSonido(const char* error);

// The mixer's channel volume (0 to 128) for a volume in hundredths of a decibel, 0 = full,
// never above full.
int VolumenMezclador(int centesimasDb);

// The mixer's left and right levels (0 to 255) for a balance in hundredths of a decibel: b > 0
// lowers the left side by b/100 dB, b < 0 the right side by -b/100 dB.
std::pair<uint8_t, uint8_t> PanoramaMezclador(int balance);

}  // namespace mus
