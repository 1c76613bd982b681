#pragma once
#include <iosfwd>

#include "ui/Opciones.h"

namespace mus {

// `mus --protocolo`: the whole game with every window and box replaced by one JSON line on
// `out`, and every key, click and answer read as one JSON line from `in`. Returns the exit
// status.
int EjecutarProtocolo(const Opciones& opciones, std::istream& in, std::ostream& out);

}  // namespace mus
