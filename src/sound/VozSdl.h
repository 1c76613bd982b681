#pragma once
// The computer seats' voices: espeak-ng synthesises each phrase to memory on a thread of the
// voice's own, and SDL2_mixer plays it on a channel of the seat, at the seat's place in the
// stereo field, beside the card sounds. SDL and espeak-ng appear only in the .cpp files.
#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "puertos/Voz.h"

struct Mix_Chunk;

namespace mus {

class VozSdl final : public Voz {
 public:
  // Opens the shared mixer (on the calling thread, which must be the user-interface thread)
  // and starts the synthesising thread. With no sound or no espeak-ng voice for `idioma` it
  // stays silent, after one line on stderr.
  explicit VozSdl(std::string idioma = "es");
  ~VozSdl() override;
  VozSdl(const VozSdl&) = delete;
  VozSdl& operator=(const VozSdl&) = delete;

  // Both return at once; the phrase is heard a few milliseconds later.
  void Decir(int seat, const std::string& frase, const VozPersonaje& voz) override;
  void Callar() override;

  // The mixer channel seat 1 to 4 speaks on; -1 when there is no sound.
  int Canal(int seat) const;
  // Waits until every phrase asked for so far has started or been dropped.
  void Esperar();
  // Called on the synthesising thread as a phrase of the seat starts to play, with no lock
  // held: it may speak or silence the seats itself.
  void FijarAlEmpezar(std::function<void(int seat)> alEmpezar);

 private:
  struct Pedido {
    int seat;
    std::string frase;
    VozPersonaje voz;
    unsigned generacion;
  };
  void Trabajar();
  bool Sonar(int seat, Mix_Chunk* chunk);  // with m_ held; false when it could not play
  void CallarCanales();                    // with m_ held

  const std::string idioma_;
  bool sonido_ = false;  // the mixer is open and the channels are ours

  std::mutex m_;
  std::condition_variable cambio_;
  std::deque<Pedido> cola_;
  bool fin_ = false;
  bool ocupado_ = false;  // a phrase is being synthesised
  bool mudo_ = false;     // espeak-ng failed: nothing will be said
  // Bumped for a seat by each of its phrases and for all by Callar: a phrase synthesised for an
  // older generation is dropped.
  std::array<unsigned, 5> generacion_{};
  std::array<Mix_Chunk*, 5> sonando_{};  // the last phrase of each seat, owned
  std::function<void(int)> alEmpezar_;

  std::thread hilo_;
};

}  // namespace mus
