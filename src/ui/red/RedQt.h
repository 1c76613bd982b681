#pragma once
// The network over Qt: WebSockets on TLS, each end on a thread of its own, and the host's key
// and certificate made with OpenSSL. Only the module mus-red.so holds it.
#include "ui/red/Red.h"

namespace mus::red {

// The one factory of the module.
FabricaRed& FabricaQt();

}  // namespace mus::red
