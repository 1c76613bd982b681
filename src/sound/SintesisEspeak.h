#pragma once
// Spanish speech synthesised to memory with espeak-ng. espeak-ng keeps its state in the process
// and is not thread-safe: one object at a time (a second one is not ready), used from the thread
// that made it.
#include <cstdint>
#include <string>
#include <vector>

#include "puertos/Voz.h"

namespace mus {

class SintesisEspeak {
 public:
  // Loads espeak-ng's data and its voice for `idioma`; Lista() tells whether it worked.
  explicit SintesisEspeak(std::string idioma = "es");
  ~SintesisEspeak();
  SintesisEspeak(const SintesisEspeak&) = delete;
  SintesisEspeak& operator=(const SintesisEspeak&) = delete;

  bool Lista() const { return lista_; }
  // Why it is not ready, in Spanish.
  const std::string& Error() const { return error_; }
  // Samples per second of what Sintetizar returns.
  int Frecuencia() const { return frecuencia_; }

  // The phrase (UTF-8) said with the voice: mono 16-bit samples, empty when nothing could be
  // said. An unknown variant speaks with the language's plain voice.
  std::vector<int16_t> Sintetizar(const std::string& frase, const VozPersonaje& voz);

 private:
  bool Fijar(const VozPersonaje& voz);

  std::string idioma_;
  bool propia_ = false;  // this object holds espeak-ng
  bool lista_ = false;
  std::string error_;
  int frecuencia_ = 0;
  std::string varianteFijada_;  // the variant espeak-ng has loaded now
};

}  // namespace mus
