#pragma once
// The table's media player on SDL's audio, through the mixer it shares with the voices. SDL
// appears only in the .cpp files, so the Qt front end can include this header without SDL's
// include paths.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "puertos/Reproductor.h"

namespace mus {

struct Fragmento;

class ReproductorSdl : public Reproductor {
 public:
  // publicar posts a task to the user-interface thread; it is called from the audio thread and
  // from the player's own thread too, so it must be safe to call from any thread.
  // aplazado: the audio opens only at Empezar, never on the user-interface thread; a sound
  // asked for before then waits for it.
  explicit ReproductorSdl(std::function<void(std::function<void()>)> publicar,
                          bool aplazado = false);
  ~ReproductorSdl() override;
  ReproductorSdl(const ReproductorSdl&) = delete;
  ReproductorSdl& operator=(const ReproductorSdl&) = delete;

  // Opens the audio and decodes the files `rutas` on a thread of the player's own, and returns
  // at once: the window shows the table meanwhile. Once they are ready (told through publicar),
  // the sound asked for last, if it still stands, starts, later by the wait; a refused file is
  // told then, once. Called once, from the user-interface thread.
  void Empezar(std::vector<std::string> rutas);
  // The audio has been opened (or found missing) and the sounds of Empezar are in.
  bool Preparado() const { return intentado_; }

  // Reads and decodes a file now, so that its first Abrir does not. A refused file is told
  // here, once. Does nothing while the player waits for Empezar.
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
  using Sonido = std::shared_ptr<const Fragmento>;
  // What the thread of Empezar leaves for the user-interface thread.
  struct Preparacion {
    bool abierto = false;  // the mixer opened, for this player to close
    std::vector<std::pair<std::string, Sonido>> sonidos;
    std::vector<std::pair<std::string, std::string>> errores;  // file, why refused
  };

  bool AudioListo();
  bool Reservar();  // claims a channel of the open mixer; closes it when none is free
  bool Esperando() const { return aplazado_ && !intentado_; }
  void Instalar();  // takes over what Empezar prepared, on the user-interface thread
  void Tocar(const std::string& ruta, int16_t veces);
  void DetenerCanal();
  void AplicarVolumen();
  void AplicarBalance();
  void PublicarFin(unsigned generacion);
  Sonido Cargar(const std::string& ruta);

  std::function<void(std::function<void()>)> publicar_;
  // Points at this player while it lives; the tasks posted to the user-interface thread hold
  // a copy, so a task that runs after the player is gone finds nullptr and does nothing.
  std::shared_ptr<ReproductorSdl*> ancla_;

  const bool aplazado_;
  bool intentado_ = false;  // the audio has been opened (or tried)
  bool listo_ = false;      // ... and it worked: the mixer is open for this player
  int canal_ = -1;          // the mixer channel this player owns

  int16_t veces_ = 1;
  int16_t volumen_ = 0;
  int16_t balance_ = 0;
  int estado_ = 0;

  // Bumped by every Abrir and Parar: a stop report of an older generation is dropped.
  unsigned generacion_ = 0;
  // Generation of the sound now on the channel, 0 when none; read by the audio thread.
  std::atomic<unsigned> enCanal_{0};

  // The sound asked for while the player waited for its audio: it plays once the audio is
  // there, if no later Abrir or Parar has come.
  struct Pendiente {
    std::string ruta;
    int16_t veces = 0;
    unsigned generacion = 0;
  };
  std::unique_ptr<Pendiente> pendiente_;

  std::thread hilo_;  // the thread of Empezar
  std::mutex mPreparacion_;
  std::unique_ptr<Preparacion> preparacion_;  // done by hilo_, not yet taken over

  std::unordered_map<std::string, Sonido> cargados_;
};

}  // namespace mus
