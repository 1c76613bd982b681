#pragma once
// The shared table in the terminal: `mus --texto --anfitrion` hosts it, `mus --texto --unirse
// INVITACION` takes a seat at it.
#include <iosfwd>

#include "ui/Opciones.h"
#include "ui/texto/Terminal.h"

namespace mus {
class Consola;
}

namespace mus::red {

class FabricaRed;

// The terminal's game with seats 2 to 4 offered to guests: after the start questions the
// invitation is printed on a line of its own ("Invitación: ..."), and the match starts when the
// player presses Enter, the seats nobody took going to the computer. The exit status.
int EjecutarAnfitrionTexto(const Opciones& opciones, Consola& consola, ExtrasTexto extras,
                           FabricaRed& red, std::ostream& err);

// A guest in the terminal: asks a name, shows the seats, takes one and plays it. The exit
// status: 0 when the table ends or the player leaves, 1 when it cannot be reached or is lost.
int EjecutarInvitadoTexto(const Opciones& opciones, Consola& consola, FabricaRed& red,
                          std::ostream& err);

}  // namespace mus::red
