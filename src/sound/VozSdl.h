#pragma once
// The computer seats' voices: espeak-ng synthesises each phrase to memory on a thread of the
// voice's own, and the mixer shared with the card sounds plays it on a channel of the seat, at
// the seat's place in the stereo field. SDL and espeak-ng appear only in the .cpp files.
#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "puertos/Voz.h"

namespace mus {

struct Fragmento;

class VozSdl final : public Voz {
 public:
  // Starts the synthesising thread, which opens the shared mixer first: the calling thread
  // never waits for the audio device. With no sound or no espeak-ng voice for `idioma` it stays
  // silent, after one line on stderr. `aplazada`: the thread waits for Empezar before it opens
  // anything (the phrases said meanwhile wait with it).
  explicit VozSdl(std::string idioma = "es", bool aplazada = false);
  // Lets an `aplazada` voice open the mixer and start its synthesiser.
  void Empezar();
  ~VozSdl() override;
  VozSdl(const VozSdl&) = delete;
  VozSdl& operator=(const VozSdl&) = delete;

  // Both return at once; the phrase is heard a few milliseconds later.
  void Decir(int seat, const std::string& frase, const VozPersonaje& voz) override;
  void Callar() override;

  // The mixer channel seat 1 to 4 speaks on; -1 when there is no sound. Waits for the mixer to
  // be opened (or found missing): for an `aplazada` voice, after Empezar.
  int Canal(int seat);
  // Waits until the mixer is open and every phrase asked for so far has started or been
  // dropped.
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
  bool Sonar(int seat, std::shared_ptr<const Fragmento> frase);  // with m_ held; false when it
                                                                 // could not play
  void CallarCanales();                                          // with m_ held

  const std::string idioma_;
  bool aplazada_;         // the thread waits for Empezar
  bool abriendo_ = true;  // the thread has not yet opened the mixer (or found it missing)
  bool sonido_ = false;   // the mixer is open for this voice

  std::mutex m_;
  std::condition_variable cambio_;
  std::deque<Pedido> cola_;
  bool fin_ = false;
  bool ocupado_ = false;  // a phrase is being synthesised
  bool mudo_ = false;     // espeak-ng failed: nothing will be said
  // Bumped for a seat by each of its phrases and for all by Callar: a phrase synthesised for an
  // older generation is dropped.
  std::array<unsigned, 5> generacion_{};
  std::function<void(int)> alEmpezar_;

  std::thread hilo_;
};

}  // namespace mus
