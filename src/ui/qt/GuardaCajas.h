#pragma once
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <cstdint>

class QWidget;

namespace mus {

// Keeps a modal box in sight: when the window manager minimises it on its own (some offer the
// button whatever the box asks for), it comes back at once, unless the window it waits over
// was minimised with it.
void GuardarCaja(QWidget* caja, QWidget* sobre);

// A click on the close button of a window that a modal box is blocking reaches no window
// (the toolkit drops it); this brings that box to the front instead, so that the player sees
// what the game is waiting for. Installed on the application under X11.
class CierreConCaja : public QAbstractNativeEventFilter {
 public:
  // Reads the two atoms of the window manager's close message; false off X11.
  bool Instalar();
  bool nativeEventFilter(const QByteArray& tipo, void* mensaje, qintptr* resultado) override;

  // Whether an X11 event is the window manager asking to close a window: a client message
  // of type WM_PROTOCOLS whose first datum is WM_DELETE_WINDOW. The window is put in `ventana`.
  static bool EsCierre(const void* evento, uint32_t protocolos, uint32_t borrar, uint32_t* ventana);

 private:
  uint32_t protocolos_ = 0, borrar_ = 0;
};

}  // namespace mus
