#include "sound/ReproductorSdl.h"

#include <cerrno>
#include <cstdio>
#include <set>

#include "comun/Archivos.h"
#include "sound/Mezclador.h"

namespace mus {
namespace {

// One player per mixer channel. The mixer's finished callback is global and runs on the audio
// thread, so it finds the player through these atomics and nothing else.
constexpr int kCanales = kCanalesReproductor;
std::atomic<ReproductorSdl*> g_porCanal[kCanales];

void AlTerminarCanal(int canal) {
  if (canal < 0 || canal >= kCanales) return;
  if (ReproductorSdl* r = g_porCanal[canal].load()) r->CanalTerminado();
}

// A file that cannot be played is mentioned once per name; called on the user-interface thread.
void AvisarArchivo(const std::string& ruta, const char* error) {
  static std::set<std::string> avisados;
  if (avisados.insert(ruta).second)
    std::fprintf(stderr, "mus: no se puede reproducir %s: %s\n", ruta.c_str(), error);
}

// The sound files lie beside the program and anyone may have put something else there: a
// device, a FIFO or a huge file must not hang the window or fill the memory. Only a regular
// file up to kMaxSonido bytes is read, whole, from the descriptor that was checked; a refused file
// stays refused.
constexpr size_t kMaxSonido = 4 * 1024 * 1024;
// A few compressed megabytes can still decode to a very long sound: the table's sounds last
// seconds, and a longer one is not kept in memory.
constexpr int kMaxSegundos = 60;

std::string LeerSonido(const std::string& ruta, std::string& error) {
  LecturaAcotada l = LeerAcotado(ruta, kMaxSonido);
  error = MotivoLectura(l);
  if (error.empty() && l.datos.empty()) error = "está vacío";
  return std::move(l.datos);
}

// A sound file read and decoded, or why not.
std::shared_ptr<const Fragmento> CargarArchivo(const std::string& ruta, std::string& error) {
  const std::string datos = LeerSonido(ruta, error);
  if (!error.empty()) return nullptr;
  return Decodificar(datos, kMaxSegundos, error);
}

}  // namespace

ReproductorSdl::ReproductorSdl(std::function<void(std::function<void()>)> publicar, bool aplazado)
    : publicar_(std::move(publicar)),
      ancla_(std::make_shared<ReproductorSdl*>(this)),
      aplazado_(aplazado) {}

ReproductorSdl::~ReproductorSdl() {
  *ancla_ = nullptr;
  if (hilo_.joinable()) hilo_.join();
  // Prepared but never taken over: the mixer it opened is closed here.
  if (preparacion_ && preparacion_->abierto) CerrarMezclador();
  if (!listo_) return;
  // Once the slot is empty, stopping waits for a mixing pass in progress (the callback runs
  // inside it) and a sound that ends meanwhile finds no player.
  g_porCanal[canal_].store(nullptr);
  enCanal_.store(0);
  Detener(canal_);
  cargados_.clear();
  CerrarMezclador();
}

void ReproductorSdl::Empezar(std::vector<std::string> rutas) {
  if (intentado_ || hilo_.joinable()) {
    for (const std::string& r : rutas) Precargar(r);
    return;
  }
  hilo_ = std::thread([this, rutas = std::move(rutas)] {
    auto p = std::make_unique<Preparacion>();
    p->abierto = AbrirMezclador();
    if (p->abierto) {
      for (const std::string& ruta : rutas) {
        std::string error;
        Sonido s = CargarArchivo(ruta, error);
        if (!error.empty()) p->errores.emplace_back(ruta, error);
        p->sonidos.emplace_back(ruta, std::move(s));
      }
    }
    {
      std::lock_guard<std::mutex> l(mPreparacion_);
      preparacion_ = std::move(p);
    }
    if (publicar_)
      publicar_([ancla = ancla_] {
        if (ReproductorSdl* r = *ancla) r->Instalar();
      });
    TerminarHiloDeSonido();
  });
}

void ReproductorSdl::Instalar() {
  if (intentado_) return;
  std::unique_ptr<Preparacion> p;
  {
    std::lock_guard<std::mutex> l(mPreparacion_);
    p = std::move(preparacion_);
  }
  if (!p) return;
  hilo_.join();  // it has finished: it posted this
  intentado_ = true;
  if (p->abierto) {
    listo_ = Reservar();
    for (auto& [ruta, sonido] : p->sonidos) cargados_.emplace(ruta, std::move(sonido));
    for (const auto& [ruta, error] : p->errores) AvisarArchivo(ruta, error.c_str());
  }
  // The sound asked for meanwhile, if nothing has replaced or stopped it.
  if (std::unique_ptr<Pendiente> q = std::move(pendiente_); q && q->generacion == generacion_)
    Tocar(q->ruta, q->veces);
}

bool ReproductorSdl::Reservar() {
  for (int c = 0; c < kCanales && canal_ < 0; ++c) {
    ReproductorSdl* libre = nullptr;
    if (g_porCanal[c].compare_exchange_strong(libre, this)) canal_ = c;
  }
  if (canal_ < 0) {
    AvisarSinSonido("no quedan canales libres");
    CerrarMezclador();
    return false;
  }
  FijarAlTerminar(&AlTerminarCanal);
  return true;
}

bool ReproductorSdl::AudioListo() {
  if (intentado_) return listo_;
  intentado_ = true;
  listo_ = AbrirMezclador() && Reservar();
  return listo_;
}

ReproductorSdl::Sonido ReproductorSdl::Cargar(const std::string& ruta) {
  if (auto it = cargados_.find(ruta); it != cargados_.end()) return it->second;
  // A refused file is remembered as nullptr: it is neither read nor reported again.
  std::string error;
  Sonido s = CargarArchivo(ruta, error);
  if (!error.empty()) AvisarArchivo(ruta, error.c_str());
  cargados_[ruta] = s;
  return s;
}

void ReproductorSdl::Precargar(const std::string& ruta) {
  if (!Esperando() && AudioListo()) Cargar(ruta);
}

void ReproductorSdl::DetenerCanal() {
  if (++generacion_ == 0) ++generacion_;  // 0 stands for "nothing on the channel"
  enCanal_.store(0);
  if (listo_) Detener(canal_);
}

void ReproductorSdl::Abrir(const std::string& ruta) {
  DetenerCanal();
  estado_ = 0;
  if (veces_ <= 0) return;
  if (Esperando()) {
    // Playing, as far as the table knows: it starts once the audio is there.
    pendiente_ = std::make_unique<Pendiente>(Pendiente{ruta, veces_, generacion_});
    estado_ = 2;
    return;
  }
  Tocar(ruta, veces_);
}

void ReproductorSdl::Tocar(const std::string& ruta, int16_t veces) {
  Sonido sonido = AudioListo() ? Cargar(ruta) : nullptr;
  const unsigned generacion = generacion_;
  if (sonido != nullptr) {
    // The channel is idle: the settings are in place before the first sample, and nothing can
    // finish before the generation is.
    AplicarVolumen();
    AplicarBalance();
    enCanal_.store(generacion);
    if (Sonar(canal_, std::move(sonido), veces)) {
      estado_ = 2;
      return;
    }
    enCanal_.store(0);
  }
  // Nothing plays: the table hears of the stop at once, and its sequence goes on in silence.
  estado_ = 0;
  PublicarFin(generacion);
}

void ReproductorSdl::CanalTerminado() {
  if (const unsigned generacion = enCanal_.exchange(0); generacion != 0) PublicarFin(generacion);
}

void ReproductorSdl::PublicarFin(unsigned generacion) {
  if (!publicar_) return;
  publicar_([ancla = ancla_, generacion] {
    ReproductorSdl* r = *ancla;
    if (r == nullptr || r->generacion_ != generacion) return;
    r->estado_ = 0;
    r->Avisar(0);
  });
}

void ReproductorSdl::SetVeces(int16_t veces) { veces_ = veces; }

void ReproductorSdl::SetVolumen(int16_t volumen) {
  volumen_ = volumen;
  if (listo_) AplicarVolumen();
}

void ReproductorSdl::SetBalance(int16_t balance) {
  balance_ = balance;
  if (listo_ && estado_ == 2) AplicarBalance();
}

void ReproductorSdl::AplicarVolumen() { FijarVolumen(canal_, VolumenMezclador(volumen_)); }

// Balance b in hundredths of a decibel: b > 0 lowers the left side by b/100 dB, b < 0 the
// right side by -b/100 dB. It is set again for every play, as a seat's sound takes its place.
void ReproductorSdl::AplicarBalance() {
  const auto [izquierda, derecha] = PanoramaMezclador(balance_);
  FijarPanorama(canal_, izquierda, derecha);
}

void ReproductorSdl::Parar() {
  DetenerCanal();
  estado_ = 0;
}

int ReproductorSdl::Estado() const { return estado_; }

}  // namespace mus
