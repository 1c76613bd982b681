#pragma once
// The table's media player on SDL2_mixer. SDL appears only in the .cpp, so the Qt front end
// can include this header without SDL's include paths.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "puertos/Reproductor.h"

struct Mix_Chunk;

namespace mus {

class ReproductorSdl : public Reproductor {
 public:
  // publicar posts a task to the user-interface thread; it is called from the audio thread
  // too, so it must be safe to call from any thread.
  explicit ReproductorSdl(std::function<void(std::function<void()>)> publicar);
  ~ReproductorSdl() override;
  ReproductorSdl(const ReproductorSdl&) = delete;
  ReproductorSdl& operator=(const ReproductorSdl&) = delete;

  // Reads and decodes a file now, so that its first Abrir does not: the window calls it for
  // each of the table's sounds as the table opens. A refused file is told here, once.
  void Precargar(const std::string& ruta);

  void Abrir(const std::string& ruta) override;
  void SetVeces(int16_t veces) override;
  void SetVolumen(int16_t volumen) override;
  void SetBalance(int16_t balance) override;
  void Parar() override;
  int Estado() const override;

  // Called by the mixer, on the audio thread, when this player's channel has finished.
  void CanalTerminado();

 private:
  bool AudioListo();
  void DetenerCanal();
  void AplicarVolumen();
  void AplicarBalance();
  void PublicarFin(unsigned generacion);
  Mix_Chunk* Cargar(const std::string& ruta);

  std::function<void(std::function<void()>)> publicar_;
  // Points at this player while it lives; the tasks posted to the user-interface thread hold
  // a copy, so a task that runs after the player is gone finds nullptr and does nothing.
  std::shared_ptr<ReproductorSdl*> ancla_;

  bool intentado_ = false;  // the audio has been opened (or tried)
  bool listo_ = false;      // ... and it worked
  int canal_ = -1;          // the mixer channel this player owns

  int16_t veces_ = 1;
  int16_t volumen_ = 0;
  int16_t balance_ = 0;
  int estado_ = 0;

  // Bumped by every Abrir and Parar: a stop report of an older generation is dropped.
  unsigned generacion_ = 0;
  // Generation of the sound now on the channel, 0 when none; read by the audio thread.
  std::atomic<unsigned> enCanal_{0};

  std::unordered_map<std::string, Mix_Chunk*> cargados_;
};

}  // namespace mus
