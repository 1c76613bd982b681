#pragma once
#include "comun/Azar.h"
#include "puertos/Asiento.h"

namespace mus {

// A computer seat that plays by the tavern's rules: the decisions of each lance, the mus and
// its discard (every card but the kings), the sizes of its raises, the cap on raising, and
// the truth at the declarations. It draws from the table's generator, exactly where the
// rules draw.
class AsientoMaquina final : public Asiento {
 public:
  explicit AsientoMaquina(Azar& azar) : azar_(azar) {}
  bool Mus(const Vista& v) override;
  Descarte Descartar(const Vista& v) override;
  Jugada Abrir(const Vista& v) override;
  Jugada Responder(const Vista& v) override;
  bool Declarar(const Vista& v) override;

 private:
  Azar& azar_;
};

}  // namespace mus
