// The module of the windowed game: Qt's windows, SDL's sounds and espeak-ng's voices, loaded by
// `mus` only to open a window.
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstring>
#include <iostream>
#include <string>

#include "app/Modulos.h"
#include "ui/qt/AplicacionQt.h"

namespace {

std::string Variable(const char* nombre) {
  const char* v = ::getenv(nombre);
  return v ? v : "";
}

// The Wayland compositor named by WAYLAND_DISPLAY takes a connection on its socket.
bool HayWayland() {
  std::string ruta = Variable("WAYLAND_DISPLAY");
  if (ruta.empty()) return false;
  if (ruta[0] != '/') {
    const std::string carpeta = Variable("XDG_RUNTIME_DIR");
    if (carpeta.empty()) return false;
    ruta = carpeta + "/" + ruta;
  }
  sockaddr_un direccion{};
  direccion.sun_family = AF_UNIX;
  if (ruta.size() >= sizeof direccion.sun_path) return false;
  std::memcpy(direccion.sun_path, ruta.c_str(), ruta.size() + 1);
  const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return false;
  const bool conecta = ::connect(s, reinterpret_cast<sockaddr*>(&direccion), sizeof direccion) == 0;
  ::close(s);
  return conecta;
}

// The X server of DISPLAY takes this client, as it would take Qt's.
bool HayX() {
  xcb_connection_t* c = ::xcb_connect(nullptr, nullptr);
  const bool conecta = ::xcb_connection_has_error(c) == 0;
  ::xcb_disconnect(c);
  return conecta;
}

// Qt aborts, in English, when its platform finds no screen; so the windowed mode looks for one
// first, the Wayland compositor before the X server. A platform chosen in QT_QPA_PLATFORM that
// needs neither (offscreen, as the tests run) is left to Qt.
bool HayPantalla() {
  const std::string plataforma = Variable("QT_QPA_PLATFORM");
  if (!plataforma.empty() && plataforma.find("xcb") == std::string::npos &&
      plataforma.find("wayland") == std::string::npos)
    return true;
  return HayWayland() || HayX();
}

}  // namespace

extern "C" MUS_EXPORTA const char* mus_modulo_version() { return MUS_VERSION; }

extern "C" MUS_EXPORTA int mus_ventanas(int argc, char** argv, const mus::Opciones* opciones) {
  if (!HayPantalla()) {
    std::cerr << "mus: no hay pantalla gráfica (DISPLAY/WAYLAND_DISPLAY); para jugar en el "
                 "terminal: mus --texto\n";
    return 1;
  }
  return mus::EjecutarVentanas(argc, argv, *opciones);
}
