#pragma once
#include <functional>
#include <memory>
#include <string>

#include "puertos/Voz.h"

namespace mus {

// The voices as the player switches them: off, nothing is said; on, the phrases go to the real
// voice, which is made the first time they are switched on and kept from then on (starting the
// synthesiser costs time, and it cannot be started twice in a run).
class VozConmutable final : public Voz {
 public:
  explicit VozConmutable(std::function<std::unique_ptr<Voz>()> crear) : crear_(std::move(crear)) {}

  bool Activa() const { return activa_; }
  void Activar(bool si) {
    if (si && !real_ && crear_) real_ = crear_();
    if (!si && real_) real_->Callar();
    activa_ = si && real_ != nullptr;
  }

  void Decir(int seat, const std::string& frase, const VozPersonaje& voz) override {
    if (activa_) real_->Decir(seat, frase, voz);
  }
  void Callar() override {
    if (real_) real_->Callar();
  }

 private:
  std::function<std::unique_ptr<Voz>()> crear_;
  std::unique_ptr<Voz> real_;
  bool activa_ = false;
};

}  // namespace mus
