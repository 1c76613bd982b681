#pragma once
// The network over Qt: WebSockets on TLS, each end on a thread of its own, and the host's key
// and certificate made with OpenSSL. Only the module mus-red.so holds it.
#include <QEventLoop>
#include <mutex>

#include "ui/red/Anfitrion.h"
#include "ui/red/Red.h"

namespace mus::red {

// The one factory of the module.
FabricaRed& FabricaQt();

// How a window's thread waits for a guest: it runs its own events meanwhile (a nested event
// loop), so the window keeps drawing and the player can still close it.
class EsperaEventos final : public Espera {
 public:
  void Esperar(std::chrono::steady_clock::time_point hasta) override;
  void Despertar() override;

 private:
  std::mutex m_;
  bool despierta_ = false;
  QEventLoop* bucle_ = nullptr;
};

}  // namespace mus::red
