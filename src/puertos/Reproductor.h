#pragma once
#include <cstdint>
#include <functional>
#include <string>
namespace mus {
// The media player the table plays its sounds through. Opening a file starts playing it;
// the player reports play-state changes (0 stopped, 1 paused, 2 playing, 6 closed) to the
// sink on the user-interface thread. Opening and stopping report nothing by themselves.
class Reproductor {
 public:
  virtual ~Reproductor() = default;
  virtual void Abrir(const std::string& ruta) = 0;  // full path; starts playback
  virtual void SetVeces(int16_t veces) = 0;         // play count of the next/current file
  virtual void SetVolumen(
      int16_t volumen) = 0;  // hundredths of a decibel, 0 = full, negative = quieter
  virtual void SetBalance(int16_t balance) = 0;  // hundredths of a decibel; >0 toward the right
                                                 // (left attenuated), <0 toward the left
  virtual void Parar() = 0;
  virtual int Estado() const = 0;  // current play state
  void FijarAviso(std::function<void(int)> aviso) { aviso_ = std::move(aviso); }

 protected:
  void Avisar(int estado) {
    if (aviso_) aviso_(estado);
  }

 private:
  std::function<void(int)> aviso_;
};
}  // namespace mus
