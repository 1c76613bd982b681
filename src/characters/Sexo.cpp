#include "characters/Sexo.h"

#include <array>
#include <string_view>
#include <vector>

#include "comun/Texto.h"

namespace mus {

namespace {

std::vector<std::string> Palabras(const std::string& nombre) {
  std::vector<std::string> r;
  std::string p;
  for (char c : nombre) {
    if (c == ' ') {
      if (!p.empty()) r.push_back(p);
      p.clear();
    } else {
      p += c;
    }
  }
  if (!p.empty()) r.push_back(p);
  return r;
}

bool Es(const std::string& palabra, std::initializer_list<std::string_view> de) {
  for (std::string_view d : de)
    if (palabra == d) return true;
  return false;
}

}  // namespace

Sexo SexoDe(const std::string& nombre) {
  const std::vector<std::string> p = Palabras(Recortar(nombre));
  // A title or an article anywhere says it ("Petra la del estanco", "el Chato Ceferino").
  for (const std::string& w : p) {
    if (Es(w, {"Doña", "doña", "la", "La", "Abuela", "abuela", "Tía", "tía", "Señora", "señora",
               "Señorita", "señorita", "Sor", "sor", "Madre", "madre"}))
      return Sexo::Mujer;
    if (Es(w, {"Don", "don", "el", "El", "Abuelo", "abuelo", "Tío", "tío", "Señor", "señor",
               "Padre", "padre", "Fray", "fray"}))
      return Sexo::Hombre;
  }
  // Else the first name's ending.
  if (!p.empty() && p[0].size() > 1) {
    const char ultima = p[0].back();
    if (ultima == 'a') return Sexo::Mujer;
    if (ultima == 'o') return Sexo::Hombre;
  }
  return Sexo::SinSaber;
}

}  // namespace mus
