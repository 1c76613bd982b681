#pragma once
// The one sound output that the card player and the voices share: SDL's audio device and a
// small mixer of the program's own over it (a channel per card player and per seat's voice, each
// playing one sound at its volume and its place in the stereo field), and the decoding of the
// two formats the table's sounds come in, wav and mp3. SDL appears only in the .cpp files of
// sound/.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace mus {

// The output: 16-bit stereo at this rate.
inline constexpr int kFrecuenciaMezclador = 44100;
// The channels: the card players' first, then one a seat for the voices.
inline constexpr int kCanalesReproductor = 8;
inline constexpr int kCanalesVoz = 4;
inline constexpr int kCanalesMezclador = kCanalesReproductor + kCanalesVoz;
// A channel's full volume.
inline constexpr int kVolumenPleno = 128;

// A sound ready to be mixed: 16-bit samples at the output's rate, one channel or two
// interleaved (a mono sound is kept mono and placed in the stereo field as it is mixed).
struct Fragmento {
  std::vector<int16_t> muestras;
  int canales = 1;
  size_t Cuadros() const { return muestras.size() / static_cast<size_t>(canales); }
};

// Opens SDL's audio device and the mixer, or counts one more user when they are open already.
// False when there is no sound: the reason goes to stderr, once a run. Each true is paired with
// one CerrarMezclador. Safe from any thread.
bool AbrirMezclador();
void CerrarMezclador();

// Lets go of what SDL keeps for the calling thread (the text of its last error): called by a
// thread of the program's own that has opened the mixer or decoded sounds, as it ends.
void TerminarHiloDeSonido();

// Whether SDL's audio device is open now.
bool MezcladorAbierto();

// Says on stderr why there is no sound, unless something has been said already this run.
void AvisarSinSonido(const char* error);

// The mixer's channel volume (0 to 128) for a volume in hundredths of a decibel, 0 = full,
// never above full.
int VolumenMezclador(int centesimasDb);

// The mixer's left and right levels (0 to 255) for a balance in hundredths of a decibel: b > 0
// lowers the left side by b/100 dB, b < 0 the right side by -b/100 dB.
std::pair<uint8_t, uint8_t> PanoramaMezclador(int balance);

// ---- decoding (any thread; the mixer need not be open) ------------------------------------

// `cuadros` frames of 16-bit samples (`canales` interleaved) at `frecuencia`, in the output's
// rate; nullptr when there is nothing to convert.
std::shared_ptr<const Fragmento> Convertir(const int16_t* muestras, size_t cuadros, int canales,
                                           int frecuencia);

// A wav or mp3 file's bytes. nullptr and `error` (in Spanish) when they are neither, cannot be
// decoded, or last longer than `maxSegundos` (error then is exactly "dura más de N s"); an mp3
// is never decoded past that length.
std::shared_ptr<const Fragmento> Decodificar(const std::string& datos, int maxSegundos,
                                             std::string& error);

// ---- playing, on an open mixer (any thread) -----------------------------------------------

// Plays the sound `veces` times in a row (at least once) on the channel, replacing whatever
// played there, at the channel's volume and panning. False when the mixer is not open, the
// channel does not exist or the sound is empty.
bool Sonar(int canal, std::shared_ptr<const Fragmento> sonido, int veces);
// Stops the channel; the end of a sound stopped or replaced is not told.
void Detener(int canal);
// Whether the channel plays; with -1, how many channels do.
int Sonando(int canal);
void FijarVolumen(int canal, int volumen);  // 0 to 128
int Volumen(int canal);
// The left and right levels of what the channel plays from now on (0 to 255 each, 255 as it
// is); they stay until set again.
void FijarPanorama(int canal, uint8_t izquierda, uint8_t derecha);
// The sound the channel plays, or played last if it ended by itself; nullptr when none.
const Fragmento* EnCanal(int canal);

// Called on the audio thread, inside the mixing pass, when a sound comes to its end by itself on
// a channel: it must return quickly and must not call the mixer.
void FijarAlTerminar(void (*alTerminar)(int canal));

// Hears the mix, on the audio thread inside the mixing pass: the whole output after every channel
// is added, or what one channel adds (after its volume and panning). A channel's listener hears
// the sound that plays there, or the next one when the channel is idle, and goes when that sound
// ends, is stopped or is replaced. Stereo frames. Setting one waits for a mixing pass in
// progress; nullptr stops hearing. For tests and measurements.
using Escucha = std::function<void(const int16_t* estereo, int cuadros)>;
void FijarTrasMezcla(Escucha escucha);
void FijarEscucha(int canal, Escucha escucha);

}  // namespace mus
