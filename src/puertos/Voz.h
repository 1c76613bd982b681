#pragma once
#include <string>

namespace mus {

// How one character sounds: the synthesiser's variant, its base pitch and its speed.
struct VozPersonaje {
  std::string variante;  // an espeak-ng variant name, "m3", "f2", ...
  int tono = 50;         // base pitch, 0 to 100
  int velocidad = 175;   // words per minute

  bool operator==(const VozPersonaje&) const = default;
};

// Where the computer seats' phrases are spoken aloud. The table calls it as each phrase enters
// the narration; saying something must never wait for the sound. Implemented by the
// synthesiser of the windowed game, by a silent voice everywhere else, and by a recording
// fake in tests.
class Voz {
 public:
  virtual ~Voz() = default;
  // Seat 2 to 4 says the phrase; a new phrase of a seat cuts its old one.
  virtual void Decir(int seat, const std::string& frase, const VozPersonaje& voz) = 0;
  // Every seat stops speaking, and nothing asked for before this is said.
  virtual void Callar() = 0;
};

// Says nothing: the protocol, self-play and most tests.
class VozMuda final : public Voz {
 public:
  void Decir(int, const std::string&, const VozPersonaje&) override {}
  void Callar() override {}
};

// The silent voice of a table given none; it holds no state.
inline Voz& Silencio() {
  static VozMuda muda;
  return muda;
}

}  // namespace mus
