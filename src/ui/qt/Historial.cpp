#include "ui/qt/Historial.h"

namespace mus {

namespace {

std::string PrimeraLinea(const std::string& t) { return t.substr(0, t.find_first_of("\r\n")); }

// The panel's text with its line breaks as "\n" and no break at its end.
std::string Limpio(const std::string& t) {
  std::string r;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\r') {
      r += '\n';
      if (i + 1 < t.size() && t[i + 1] == '\n') ++i;
    } else {
      r += t[i];
    }
  }
  while (!r.empty() && r.back() == '\n') r.pop_back();
  return r;
}

}  // namespace

void Historial::EmpezarPaso(bool manoNueva) {
  if (manoNueva) {
    anterior_ = std::move(actual_);
    actual_.clear();
  }
  abrir_ = true;
}

void Historial::Mostrado(const std::string& texto) {
  if (texto.empty()) return;  // a step clearing the panel before it writes
  // Within a step the panel grows (or drops a prompt) under the same heading; a new heading
  // is a new text, and the one before it stays.
  if (abrir_ || actual_.empty() || PrimeraLinea(texto) != PrimeraLinea(actual_.back()))
    actual_.push_back(texto);
  else
    actual_.back() = texto;
  abrir_ = false;
}

std::string Historial::Texto() const {
  std::string r;
  auto mano = [&r](const char* titulo, const std::vector<std::string>& pasos) {
    if (pasos.empty()) return;
    if (!r.empty()) r += "\n";
    r += std::string(titulo) + "\n";
    for (const std::string& p : pasos) r += "\n" + Limpio(p) + "\n";
  };
  mano("=== Mano anterior ===", anterior_);
  mano("=== Esta mano ===", actual_);
  return r;
}

std::string Historial::Narracion() const {
  std::string r;
  for (const std::string& p : actual_) {
    if (!r.empty()) r += "\n\n";
    r += Limpio(p);
  }
  return r;
}

}  // namespace mus
