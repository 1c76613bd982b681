// mus: the windowed game, `--protocolo` for the JSON-lines front end, `--texto` for the
// terminal, `--autojuego N` for self-play. The windows and the voices are modules loaded only
// when they are asked for (app/Modulos.h).
#include <unistd.h>

#include <climits>
#include <iostream>
#include <string>

#include "app/Instalacion.h"
#include "app/LineaOrdenes.h"
#include "comun/Texto.h"
#include "ui/Opciones.h"
#include "ui/autojuego/Autojuego.h"
#include "ui/protocolo/Protocolo.h"
#include "ui/texto/Consola.h"
#include "ui/texto/Terminal.h"
#if MUS_VENTANAS || MUS_RED
#include "app/Modulos.h"
#endif
#if MUS_VENTANAS
#include "sound/VozConmutable.h"
#endif
#if MUS_RED
#include "ui/red/TerminalRed.h"
#endif

namespace {

// The folder that holds the executable.
std::string CarpetaPrograma(const char* argv0) {
  char ruta[PATH_MAX];
  // readlink writes no terminating null, so the string is built from the returned length n. When
  // the link can't be read (n is 0 or -1), argv[0] stands in for it.
  ssize_t n = ::readlink("/proc/self/exe", ruta, sizeof ruta - 1);
  std::string r = n > 0 ? std::string(ruta, static_cast<size_t>(n)) : std::string(argv0);
  size_t barra = r.find_last_of('/');
  // "/opt/mus/mus" gives "/opt/mus"; a bare "mus", possible only from argv[0], gives ".", the
  // current folder.
  return barra == std::string::npos ? "." : r.substr(0, barra);
}

}  // namespace

int main(int argc, char** argv) {
  mus::LecturaOrdenes lectura = mus::LeerLineaOrdenes(argc, argv, std::cout, std::cerr);
  if (lectura.salida) return *lectura.salida;
  // A reference, so the folders resolved below are written into the same options that each mode
  // then receives.
  mus::Opciones& o = lectura.opciones;
  const std::string programa = CarpetaPrograma(argv[0]);
  const mus::Entorno entorno = mus::LeerEntorno();
  auto carpetas = mus::ResolverCarpetas(
      o.carpetaDada, programa, mus::RutaEn(programa, MUS_DATOS_DESDE_PROGRAMA), entorno, std::cerr);
  if (!carpetas) return 1;
  o.carpetas = *carpetas;
  o.partidas = mus::ResolverPartidas(o.carpetaDada, entorno);
  o.datos = mus::ResolverDatos(o.carpetaDada, entorno);
  // Either hosting or joining makes this a shared table. The windowed mode is refused before the
  // switch, with 2, the status of a wrong option.
  const bool red = o.anfitrion || !o.unirse.empty();
  if (red && o.modo == mus::Opciones::Modo::Ventanas) {
    std::cerr << "mus: la mesa compartida aún no se abre en la ventana; use --texto con "
              << (o.anfitrion ? "--anfitrion" : "--unirse") << "\n";
    return 2;
  }
  switch (o.modo) {
    case mus::Opciones::Modo::Protocolo:
      return mus::EjecutarProtocolo(o, std::cin, std::cout);
    case mus::Opciones::Modo::Texto: {
      mus::ExtrasTexto extras;
#if MUS_VENTANAS
      // The voices are there when the sound is: off until the player types "v", which loads
      // them.
      mus::VozConmutable voces([&programa] { return mus::CargarVoces(programa, std::cerr); });
      // extras keeps a bare pointer to voces, so voces must outlive the game; both are locals of
      // this case, and it returns only when the game has ended.
      extras.voz = &voces;
      extras.ordenes.push_back(mus::OrdenVoces(voces));
#endif
      if (red) {
#if MUS_RED
        mus::red::FabricaRed* fabrica = mus::CargarRed(programa, std::cerr);
        // CargarRed has already written the reason on std::cerr, so only the status is left to
        // give.
        if (!fabrica) return 1;
        if (o.anfitrion) {
          // Only the host needs the data folder, where the table's key is kept; a guest goes on
          // without this check.
          if (o.datos.empty()) {
            std::cerr << "mus: no hay carpeta de datos (HOME) para la clave de la mesa; use "
                         "--carpeta DIR\n";
            return 1;
          }
          return mus::red::EjecutarAnfitrionTexto(o, *mus::AbrirConsola(), extras, *fabrica,
                                                  std::cerr);
        }
        return mus::red::EjecutarInvitadoTexto(o, *mus::AbrirConsola(), *fabrica, std::cerr);
#else
        std::cerr << "mus: la mesa compartida no está incluida en este programa\n";
        return 2;
#endif
      }
      return mus::EjecutarTexto(o, *mus::AbrirConsola(), extras);
    }
    case mus::Opciones::Modo::Autojuego: {
      mus::OpcionesAutojuego a;
      a.manos = o.manos;
      // Without a seed on the command line the seed is 1, not a random one.
      a.semilla = o.semilla.value_or(1);
      a.hilos = o.hilos;
      a.json = o.json;
      // Progress is shown only when stderr is a terminal, which keeps it out of redirected logs.
      a.progreso = ::isatty(STDERR_FILENO) == 1;
      a.carpetas = o.carpetas;
      a.senas = o.senas.value_or(false);
      a.niveles = mus::Niveles::DeMesa(o.nivelCompanero, o.nivelContrarios);
      // Must come after the assignment from DeMesa, which replaces the whole of niveles.
      a.niveles.personaEnUno = false;
      a.arena = o.niveles;
      return mus::Autojuego(a, std::cout, std::cerr);
    }
    // The one case that doesn't return: control leaves the switch for the code below, which
    // depends on whether the build includes the windows.
    case mus::Opciones::Modo::Ventanas:
      break;
  }
#if MUS_VENTANAS
  return mus::EjecutarModuloVentanas(programa, argc, argv, o, std::cerr);
#else
  std::cerr << "mus: el modo con ventanas no está incluido en este programa; use --texto, "
               "--protocolo o --autojuego N\n"
            << mus::kPruebeAyuda;
  return 2;
#endif
}
