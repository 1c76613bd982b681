#pragma once
// Boxes compared field by field, printed readably when a comparison fails.
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "Falsos.h"

namespace mus::prueba {

struct VistaCaja {
  int tipo;
  std::string texto, titulo;
  int icono;
  bool defectoSi;
  std::string defecto;
  std::vector<std::tuple<std::string, bool, bool>> botones;
  std::string text2;
  bool operator==(const VistaCaja&) const = default;
};

inline std::vector<VistaCaja> Vistas(const std::vector<Caja>& cajas) {
  std::vector<VistaCaja> v;
  for (const Caja& c : cajas) {
    VistaCaja x{static_cast<int>(c.tipo),
                c.texto,
                c.titulo,
                static_cast<int>(c.icono),
                c.defectoSi,
                c.defecto,
                {},
                c.text2};
    for (const auto& b : c.botones) x.botones.emplace_back(b.texto, b.visible, b.activo);
    v.push_back(std::move(x));
  }
  return v;
}

inline std::ostream& operator<<(std::ostream& o, const VistaCaja& c) {
  return o << "{tipo " << c.tipo << ", texto \"" << c.texto << "\", titulo \"" << c.titulo
           << "\", icono " << c.icono << ", defectoSi " << c.defectoSi << ", panel \"" << c.text2
           << "\"}";
}

}  // namespace mus::prueba
