/*
 * Mixes several channels of decoded sound into one 16-bit stereo stream played by SDL, and turns
 * WAV and MP3 data into the fragments those channels share. The first AbrirMezclador opens the
 * device and the last CerrarMezclador closes it. In between, SDL calls Mezclar on its audio
 * thread, which adds up the playing channels and feeds the listeners. The other threads change the
 * channels through Cerrojo, so a change falls between two passes and not inside one. While the
 * device is closed, Sonar returns false and the channel setters do nothing.
 */
#include "sound/Mezclador.h"

#include <SDL.h>
#include <mpg123.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace mus {
namespace {

std::atomic<bool> g_avisadoSinSonido{false};

// Hundredths of a decibel to a linear gain, never above 1.
double Ganancia(int centesimasDb) { return std::pow(10.0, std::min(centesimasDb, 0) / 2000.0); }

struct Canal {
  // Stays set after the sound ends, until Sonar, Detener or CerrarMezclador lets it go.
  std::shared_ptr<const Fragmento> sonido;
  size_t cuadro = 0;  // the next frame to mix
  int vueltas = 0;    // plays left after the one in progress
  bool sonando = false;
  int volumen = kVolumenPleno;
  uint8_t izquierda = 255, derecha = 255;
  Escucha escucha;
};

// The mixer's state. The channels and the listeners are touched only under the device's lock,
// which the mixing pass holds while it runs; the users and the device under `apertura`.
struct Estado {
  std::mutex apertura;
  int usuarios = 0;
  // Zero while closed. Atomic because Cerrojo reads it without taking `apertura`.
  std::atomic<SDL_AudioDeviceID> dispositivo{0};
  std::array<Canal, kCanalesMezclador> canales;
  Escucha trasMezcla;
  // Atomic because FijarAlTerminar sets it without the device's lock.
  std::atomic<void (*)(int)> alTerminar{nullptr};
};

// Never destroyed: a thread that outlives main() may still close its mixer.
Estado& E() {
  static Estado* e = new Estado;
  return *e;
}

// Holds the device's lock, when it is open: no mixing pass runs meanwhile.
class Cerrojo {
 public:
  // The id is read once, so the destructor unlocks the same device that was locked here.
  Cerrojo() : dispositivo_(E().dispositivo.load()) {
    if (dispositivo_ != 0) SDL_LockAudioDevice(dispositivo_);
  }
  ~Cerrojo() {
    if (dispositivo_ != 0) SDL_UnlockAudioDevice(dispositivo_);
  }
  Cerrojo(const Cerrojo&) = delete;
  Cerrojo& operator=(const Cerrojo&) = delete;
  bool Abierto() const { return dispositivo_ != 0; }

 private:
  SDL_AudioDeviceID dispositivo_;
};

bool Existe(int canal) { return canal >= 0 && canal < kCanalesMezclador; }

// One sample of a channel: the panning in floating point, cut toward zero, then the volume in
// whole numbers, so that a sound at full volume in the middle passes unchanged.
int16_t Nivel(int16_t muestra, float lado, int volumen) {
  // A sample of -101 with side 128 gives -101 * 128 / 255 = -50.7, cut to -50; at half volume it
  // leaves as -25.
  const auto colocada = static_cast<int>(static_cast<float>(muestra) * lado);
  return static_cast<int16_t>(colocada * volumen / kVolumenPleno);
}

// Adds a block to the output, clipping at the 16-bit limits.
void Sumar(int16_t* salida, const int16_t* bloque, int muestras) {
  // The sum is made in int, so it cannot wrap: 30000 + 10000 is 40000 and is stored as 32767.
  for (int i = 0; i < muestras; ++i)
    salida[i] = static_cast<int16_t>(std::clamp(salida[i] + bloque[i], -32768, 32767));
}

constexpr int kBloque = 256;  // frames mixed at a time

void SDLCALL Mezclar(void*, Uint8* flujo, int bytes) {
  auto* salida = reinterpret_cast<int16_t*>(flujo);
  // A frame is two 16-bit samples, four bytes.
  const int cuadros = bytes / 4;
  // SDL hands over the buffer uninitialised, and the channels are added to it; with none playing
  // this is the silence.
  std::memset(flujo, 0, static_cast<size_t>(bytes));
  Estado& e = E();
  std::array<int16_t, 2 * kBloque> bloque;
  for (int c = 0; c < kCanalesMezclador; ++c) {
    Canal& k = e.canales[static_cast<size_t>(c)];
    int hechos = 0;
    // Goes on until the output is full or the sound ends, so a repeat starts on the very next
    // frame, with no gap between plays.
    while (k.sonando && hechos < cuadros) {
      const Fragmento& f = *k.sonido;
      // Stops at the end of the output, of the sound or of the block, whichever is nearest. With
      // 1024 frames to fill and 300 left in the sound, it mixes 256, then 44, then starts the next
      // play. It is at least 1, because Sonar refuses empty sounds and `cuadro` goes back to 0 at
      // the end.
      const int n = static_cast<int>(std::min<size_t>(
          {static_cast<size_t>(cuadros - hechos), f.Cuadros() - k.cuadro, kBloque}));
      const float izquierda = k.izquierda / 255.0f, derecha = k.derecha / 255.0f;
      const int16_t* m = f.muestras.data() + k.cuadro * static_cast<size_t>(f.canales);
      const int otro = f.canales - 1;  // a mono sound's one sample goes to both sides
      for (int i = 0; i < n; ++i, m += f.canales) {
        bloque[static_cast<size_t>(2 * i)] = Nivel(m[0], izquierda, k.volumen);
        bloque[static_cast<size_t>(2 * i + 1)] = Nivel(m[otro], derecha, k.volumen);
      }
      Sumar(salida + 2 * hechos, bloque.data(), 2 * n);
      // The listener gets this channel alone, after panning and volume; the block is already in
      // the output, so nothing done to it is heard.
      if (k.escucha) k.escucha(bloque.data(), n);
      k.cuadro += static_cast<size_t>(n);
      hechos += n;
      if (k.cuadro < f.Cuadros()) continue;
      k.cuadro = 0;
      if (k.vueltas > 0) {
        --k.vueltas;
        continue;
      }
      // The sound stays on the channel: it is let go outside the audio thread.
      k.sonando = false;
      k.escucha = nullptr;
      // Runs on the audio thread, inside the pass and with the device locked, so it must be quick.
      // The channel already counts as stopped by then.
      if (auto fin = e.alTerminar.load()) fin(c);
    }
  }
  // Hears the finished mix of the whole pass, already clipped.
  if (e.trasMezcla) e.trasMezcla(salida, cuadros);
}

// Samples of any format SDL knows, converted to the output's rate; at most two channels.
std::shared_ptr<const Fragmento> ConvertirDesde(SDL_AudioFormat formato, const void* datos,
                                                size_t bytes, int canales, int frecuencia,
                                                std::string& error) {
  // Also catches an MP3 in which no format was ever found: its channels and rate arrive here as 0.
  if (canales < 1 || frecuencia < 1 || bytes < 2) {
    error = "no tiene sonido";
    return nullptr;
  }
  auto f = std::make_shared<Fragmento>();
  f->canales = std::min(canales, 2);
  // Samples already in the output's form are only copied. The last test keeps sounds of more than
  // two channels out of this branch, since they must be reduced to two.
  if (formato == AUDIO_S16SYS && frecuencia == kFrecuenciaMezclador && canales == f->canales) {
    f->muestras.resize(bytes / 2);
    std::memcpy(f->muestras.data(), datos, f->muestras.size() * 2);
  } else {
    // The converter keeps the whole sound, to its last frame.
    SDL_AudioCVT cvt;
    // SDL returns 0 when there is nothing to convert, which is no error; only a negative result
    // is.
    if (SDL_BuildAudioCVT(&cvt, formato, static_cast<Uint8>(canales), frecuencia, AUDIO_S16SYS,
                          static_cast<Uint8>(f->canales), kFrecuenciaMezclador) < 0) {
      error = SDL_GetError();
      return nullptr;
    }
    // SDL converts in place, so the buffer must have room for the largest intermediate size,
    // `len_mult` times the input.
    std::vector<Uint8> trabajo(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(trabajo.data(), datos, bytes);
    cvt.buf = trabajo.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
      error = SDL_GetError();
      return nullptr;
    }
    // `len_cvt` is the converted length in bytes, two to a sample.
    f->muestras.resize(static_cast<size_t>(std::max(cvt.len_cvt, 0)) / 2);
    if (!f->muestras.empty())
      std::memcpy(f->muestras.data(), trabajo.data(), f->muestras.size() * 2);
  }
  // Drops an incomplete last frame: 5 samples in stereo become 4. The mixer reads whole frames and
  // relies on this.
  f->muestras.resize(f->Cuadros() * static_cast<size_t>(f->canales));
  if (f->muestras.empty()) {
    error = "no tiene sonido";
    return nullptr;
  }
  return f;
}

std::string Largo(int maxSegundos) { return "dura más de " + std::to_string(maxSegundos) + " s"; }

std::shared_ptr<const Fragmento> DecodificarWav(const std::string& datos, int maxSegundos,
                                                std::string& error) {
  SDL_RWops* rw = SDL_RWFromConstMem(datos.data(), static_cast<int>(datos.size()));
  SDL_AudioSpec formato{};
  Uint8* muestras = nullptr;
  Uint32 bytes = 0;
  // The 1 makes SDL close `rw` itself, also when loading fails.
  if (rw == nullptr || SDL_LoadWAV_RW(rw, 1, &formato, &muestras, &bytes) == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  // Bytes in a second of sound: 44100 Hz in 16-bit stereo gives 44100 * 2 * 2 = 176400. Dividing
  // the size by it gives the length, so a sound that is too long is refused before it is
  // converted.
  const double porSegundo = static_cast<double>(formato.freq) * formato.channels *
                            (SDL_AUDIO_BITSIZE(formato.format) / 8);
  std::shared_ptr<const Fragmento> f;
  if (porSegundo > 0 && bytes / porSegundo > maxSegundos)
    error = Largo(maxSegundos);
  else
    f = ConvertirDesde(formato.format, muestras, bytes, formato.channels, formato.freq, error);
  // Freed on both paths; ConvertirDesde has made its own copy by now.
  SDL_FreeWAV(muestras);
  return f;
}

std::shared_ptr<const Fragmento> DecodificarMp3(const std::string& datos, int maxSegundos,
                                                std::string& error) {
  int estado = MPG123_OK;
  std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)> h(mpg123_new(nullptr, &estado),
                                                             &mpg123_delete);
  if (!h) {
    error = mpg123_plain_strerror(estado);
    return nullptr;
  }
  mpg123_param(h.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
  // 16-bit samples at whatever rate and channels the file has.
  mpg123_format_none(h.get());
  const long* tasas = nullptr;
  size_t cuantas = 0;
  mpg123_rates(&tasas, &cuantas);
  for (size_t i = 0; i < cuantas; ++i)
    mpg123_format(h.get(), tasas[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  // The whole file is fed at once, so no later step has to supply more.
  if (mpg123_open_feed(h.get()) != MPG123_OK ||
      mpg123_feed(h.get(), reinterpret_cast<const unsigned char*>(datos.data()), datos.size()) !=
          MPG123_OK) {
    error = mpg123_strerror(h.get());
    return nullptr;
  }
  std::vector<int16_t> pcm;
  long tasa = 0;
  int canales = 0, codificacion = 0;
  std::array<unsigned char, 16384> trozo;
  for (;;) {
    size_t hechos = 0;
    const int r = mpg123_read(h.get(), trozo.data(), trozo.size(), &hechos);
    // A new format is news, not an error: it gives the rate and channels that the length limit and
    // the final conversion need.
    if (r == MPG123_NEW_FORMAT) mpg123_getformat(h.get(), &tasa, &canales, &codificacion);
    // The samples are taken before looking at the result, because the read that reports the end
    // may still bring some.
    if (hechos >= 2) {
      const size_t antes = pcm.size();
      pcm.resize(antes + hechos / 2);
      std::memcpy(pcm.data() + antes, trozo.data(), (hechos / 2) * 2);
    }
    // Checked as the sound is decoded, so a very long file stops soon after the limit instead of
    // filling memory. Ten seconds of 44100 Hz stereo are 882000 samples.
    if (tasa > 0 && canales > 0 &&
        pcm.size() > static_cast<size_t>(maxSegundos) * static_cast<size_t>(tasa) *
                         static_cast<size_t>(canales)) {
      error = Largo(maxSegundos);
      return nullptr;
    }
    // With everything already fed, a request for more data means the end of the sound.
    if (r == MPG123_NEED_MORE || r == MPG123_DONE) break;
    if (r != MPG123_OK && r != MPG123_NEW_FORMAT) {
      error = mpg123_plain_strerror(r);
      return nullptr;
    }
  }
  return ConvertirDesde(AUDIO_S16SYS, pcm.data(), pcm.size() * 2, canales, static_cast<int>(tasa),
                        error);
}

// Either an ID3 tag or a frame header, which starts with eleven bits set: in FF FB, FB & E0 is E0.
bool EsMp3(const std::string& d) {
  if (d.compare(0, 3, "ID3") == 0) return true;
  return d.size() >= 2 && static_cast<unsigned char>(d[0]) == 0xFF &&
         (static_cast<unsigned char>(d[1]) & 0xE0) == 0xE0;
}

}  // namespace

void AvisarSinSonido(const char* error) {
  // The exchange lets only the first caller print, even if several threads fail together.
  if (!g_avisadoSinSonido.exchange(true)) std::fprintf(stderr, "mus: sin sonido: %s\n", error);
}

bool AbrirMezclador() {
  Estado& e = E();
  std::lock_guard<std::mutex> l(e.apertura);
  // Later users share the open device; each successful opening needs its own CerrarMezclador.
  if (e.usuarios > 0) {
    ++e.usuarios;
    return true;
  }
  // Must come before SDL starts, or SDL would install its own handlers for the interrupt and
  // termination signals.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    AvisarSinSonido(SDL_GetError());
    return false;
  }
  SDL_AudioSpec pedido{};
  pedido.freq = kFrecuenciaMezclador;
  pedido.format = AUDIO_S16SYS;
  pedido.channels = 2;
  pedido.samples = 1024;
  pedido.callback = Mezclar;
  // SDL converts to whatever the device takes.
  const SDL_AudioDeviceID d = SDL_OpenAudioDevice(nullptr, 0, &pedido, nullptr, 0);
  if (d == 0) {
    AvisarSinSonido(SDL_GetError());
    // Undoes the start, so a failed opening leaves nothing behind and a later call can try again.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // SDL opens the device paused, so no pass runs before SDL_PauseAudioDevice below and the
  // channels can be reset without the lock.
  for (Canal& k : e.canales) k = Canal{};
  e.dispositivo.store(d);
  e.usuarios = 1;
  SDL_PauseAudioDevice(d, 0);
  return true;
}

bool MezcladorAbierto() { return E().dispositivo.load() != 0; }

// Frees what SDL keeps for the calling thread, for threads that SDL did not create.
void TerminarHiloDeSonido() { SDL_TLSCleanup(); }

void CerrarMezclador() {
  Estado& e = E();
  // Declared outside the block, so the old sounds and listeners are destroyed once `apertura` is
  // released.
  std::array<Canal, kCanalesMezclador> viejos;
  {
    std::lock_guard<std::mutex> l(e.apertura);
    // Closing with no users does nothing, and only the last user goes on to close the device.
    if (e.usuarios == 0 || --e.usuarios > 0) return;
    // Once closed, no mixing pass runs: the channels can be emptied without the lock.
    SDL_CloseAudioDevice(e.dispositivo.exchange(0));
    viejos = std::exchange(e.canales, {});
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

int VolumenMezclador(int centesimasDb) {
  // -600 is a gain of 0.501, about half of kVolumenPleno; 0 and above give the full volume.
  return static_cast<int>(std::lround(kVolumenPleno * Ganancia(centesimasDb)));
}

std::pair<uint8_t, uint8_t> PanoramaMezclador(int balance) {
  const auto lado = [](int atenuacion) {
    return static_cast<uint8_t>(std::lround(255 * Ganancia(-atenuacion)));
  };
  // A positive balance quietens the left and a negative one the right: 300 gives {181, 255}.
  return {lado(std::max(balance, 0)), lado(std::max(-balance, 0))};
}

std::shared_ptr<const Fragmento> Convertir(const int16_t* muestras, size_t cuadros, int canales,
                                           int frecuencia) {
  std::string error;
  // The reason for a failure is dropped; the caller only sees a null result.
  return ConvertirDesde(AUDIO_S16SYS, muestras, cuadros * static_cast<size_t>(canales) * 2, canales,
                        frecuencia, error);
}

std::shared_ptr<const Fragmento> Decodificar(const std::string& datos, int maxSegundos,
                                             std::string& error) {
  // The content decides, not a file name. On failure the result is null and `error` holds the
  // reason.
  if (datos.size() >= 12 && datos.compare(0, 4, "RIFF") == 0 && datos.compare(8, 4, "WAVE") == 0)
    return DecodificarWav(datos, maxSegundos, error);
  if (EsMp3(datos)) return DecodificarMp3(datos, maxSegundos, error);
  error = "no es un sonido wav ni mp3";
  return nullptr;
}

bool Sonar(int canal, std::shared_ptr<const Fragmento> sonido, int veces) {
  if (!Existe(canal) || !sonido || sonido->Cuadros() == 0) return false;
  {
    Cerrojo l;
    if (!l.Abierto()) return false;
    Canal& k = E().canales[static_cast<size_t>(canal)];
    std::swap(k.sonido, sonido);  // the old one is let go outside the lock
    // A listener set while the channel was idle hears this sound; one of a sound replaced goes.
    if (k.sonando) k.escucha = nullptr;
    k.cuadro = 0;
    // The plays after the first: 3 gives 2, and 0 or less still plays once.
    k.vueltas = std::max(veces, 1) - 1;
    k.sonando = true;
  }
  return true;
}

void Detener(int canal) {
  if (!Existe(canal)) return;
  // Declared before the lock and so destroyed after it: the last reference to a sound or listener
  // never goes while the device is locked.
  std::shared_ptr<const Fragmento> viejo;
  Escucha escucha;
  Cerrojo l;
  if (!l.Abierto()) return;
  Canal& k = E().canales[static_cast<size_t>(canal)];
  // A listener set on an idle channel is kept for its next sound. Stopping this way does not call
  // `alTerminar`.
  if (k.sonando) {
    escucha = std::move(k.escucha);
    k.escucha = nullptr;
  }
  k.sonando = false;
  viejo = std::move(k.sonido);
  k.sonido = nullptr;
}

int Sonando(int canal) {
  Cerrojo l;
  if (!l.Abierto()) return 0;
  // A negative channel asks how many are playing in all; a valid one answers 1 or 0.
  if (canal >= 0) return Existe(canal) && E().canales[static_cast<size_t>(canal)].sonando ? 1 : 0;
  return static_cast<int>(std::count_if(E().canales.begin(), E().canales.end(),
                                        [](const Canal& k) { return k.sonando; }));
}

// The volume belongs to the channel, not the sound, so it carries over to whatever Sonar puts
// there next.
void FijarVolumen(int canal, int volumen) {
  if (!Existe(canal)) return;
  Cerrojo l;
  if (l.Abierto())
    E().canales[static_cast<size_t>(canal)].volumen = std::clamp(volumen, 0, kVolumenPleno);
}

int Volumen(int canal) {
  if (!Existe(canal)) return 0;
  Cerrojo l;
  return l.Abierto() ? E().canales[static_cast<size_t>(canal)].volumen : 0;
}

void FijarPanorama(int canal, uint8_t izquierda, uint8_t derecha) {
  if (!Existe(canal)) return;
  Cerrojo l;
  if (!l.Abierto()) return;
  Canal& k = E().canales[static_cast<size_t>(canal)];
  k.izquierda = izquierda;
  k.derecha = derecha;
}

// The pointer is borrowed: it lasts only while the channel or another owner keeps the sound. A
// sound that has ended is still returned.
const Fragmento* EnCanal(int canal) {
  if (!Existe(canal)) return nullptr;
  Cerrojo l;
  return l.Abierto() ? E().canales[static_cast<size_t>(canal)].sonido.get() : nullptr;
}

void FijarAlTerminar(void (*alTerminar)(int canal)) { E().alTerminar.store(alTerminar); }

void FijarTrasMezcla(Escucha escucha) {
  Cerrojo l;
  // Works with the device closed too, and opening does not reset it. The old listener ends up in
  // the parameter, destroyed after the lock is released.
  std::swap(E().trasMezcla, escucha);
}

void FijarEscucha(int canal, Escucha escucha) {
  if (!Existe(canal)) return;
  Cerrojo l;
  // Unlike FijarTrasMezcla, this is ignored while the device is closed, since opening resets the
  // channels.
  if (l.Abierto()) std::swap(E().canales[static_cast<size_t>(canal)].escucha, escucha);
}

}  // namespace mus
