#include "sound/SintesisEspeak.h"

#include <espeak-ng/espeak_ng.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace mus {
namespace {

// espeak-ng holds one state per process: one object uses it at a time.
std::atomic<bool> g_enUso{false};

// The samples of the phrase being synthesised: espeak-ng hands them to a plain callback, on
// the synthesising thread.
thread_local std::vector<int16_t>* t_destino = nullptr;

int Recibir(short* muestras, int n, espeak_EVENT*) {
  if (muestras != nullptr && n > 0 && t_destino != nullptr)
    t_destino->insert(t_destino->end(), muestras, muestras + n);
  return 0;  // go on
}

// espeak-ng (1.51) reads some words of its own past their end, up the stack, until it meets a
// blank: for some phrases that read runs through whatever its callers left there, and when no
// blank comes before the top of the stack the program dies (more or less often as the callers'
// frames change). The synthesis is called from under a band of blanks, so that the read always
// stops there.
constexpr size_t kBlancos = 16 * 1024;

__attribute__((noinline)) espeak_ng_STATUS SintetizarBajoBlancos(const std::string& frase) {
  char blancos[kBlancos];
  std::memset(blancos, ' ', sizeof blancos);
  __asm__ volatile("" : : "r"(blancos) : "memory");  // the blanks must reach the stack
  const espeak_ng_STATUS estado = espeak_ng_Synthesize(
      frase.c_str(), frase.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
  __asm__ volatile("" : : "r"(blancos) : "memory");  // and stay there until it returns
  return estado;
}

std::string Mensaje(espeak_ng_STATUS estado) {
  char texto[512] = {};
  espeak_ng_GetStatusCodeMessage(estado, texto, sizeof texto);
  return texto;
}

}  // namespace

SintesisEspeak::SintesisEspeak(std::string idioma) : idioma_(std::move(idioma)) {
  if (g_enUso.exchange(true)) {
    error_ = "espeak-ng ya está en uso";
    return;
  }
  propia_ = true;
  // espeak-ng is started once a run and never stopped: stopping it and starting it again
  // hangs in espeak-ng's own threads.
  static const espeak_ng_STATUS iniciado = [] {
    espeak_ng_InitializePath(nullptr);  // ESPEAK_DATA_PATH, else the system's data
    espeak_ng_ERROR_CONTEXT contexto = nullptr;
    espeak_ng_STATUS estado = espeak_ng_Initialize(&contexto);
    if (contexto != nullptr) espeak_ng_ClearErrorContext(&contexto);
    if (estado == ENS_OK)
      estado = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 100, nullptr);
    if (estado == ENS_OK) espeak_SetSynthCallback(&Recibir);
    return estado;
  }();
  if (iniciado != ENS_OK) {
    error_ = "espeak-ng: " + Mensaje(iniciado);
    return;
  }
  // The language's voice is loaded now, so that the first phrase does not wait for it.
  const espeak_ng_STATUS estado = espeak_ng_SetVoiceByName(idioma_.c_str());
  if (estado != ENS_OK) {
    error_ = "espeak-ng no tiene la voz «" + idioma_ + "»: " + Mensaje(estado);
    return;
  }
  frecuencia_ = espeak_ng_GetSampleRate();
  lista_ = frecuencia_ > 0;
  if (!lista_) error_ = "espeak-ng no da frecuencia de muestreo";
}

SintesisEspeak::~SintesisEspeak() {
  if (propia_) g_enUso.store(false);
}

bool SintesisEspeak::Fijar(const VozPersonaje& voz) {
  if (voz.variante != varianteFijada_) {
    const std::string nombre = voz.variante.empty() ? idioma_ : idioma_ + "+" + voz.variante;
    if (espeak_ng_SetVoiceByName(nombre.c_str()) != ENS_OK &&
        espeak_ng_SetVoiceByName(idioma_.c_str()) != ENS_OK)
      return false;
    varianteFijada_ = voz.variante;
  }
  espeak_ng_SetParameter(espeakPITCH, std::clamp(voz.tono, 0, 100), 0);
  espeak_ng_SetParameter(espeakRATE, std::clamp(voz.velocidad, espeakRATE_MINIMUM, 300), 0);
  return true;
}

std::vector<int16_t> SintesisEspeak::Sintetizar(const std::string& frase, const VozPersonaje& voz) {
  std::vector<int16_t> muestras;
  if (!lista_ || frase.empty() || !Fijar(voz)) return muestras;
  t_destino = &muestras;
  const espeak_ng_STATUS estado = SintetizarBajoBlancos(frase);
  t_destino = nullptr;
  if (estado != ENS_OK) muestras.clear();
  return muestras;
}

}  // namespace mus
