/*
 * Keeps modal boxes in view in two independent ways. A filter object attached to a box undoes its
 * minimising from the event loop, while an application-wide native filter under X11 looks for
 * close requests aimed at some other window while a box is open. The native filter depends on
 * Instalar having obtained both atoms, since incoming messages are compared with them.
 */
#include "ui/qt/GuardaCajas.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <cstring>

namespace mus {

namespace {

// Found again by its name: the class has no Q_OBJECT, so findChild<Guarda*> would take any
// child of the box (its label) for one.
const char* const kNombreGuarda = "mus-guarda-caja";

class Guarda : public QObject {
 public:
  Guarda(QWidget* caja, QWidget* sobre) : QObject(caja), caja_(caja), sobre_(sobre) {
    setObjectName(QLatin1String(kNombreGuarda));
  }

  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (objeto == caja_ && evento->type() == QEvent::WindowStateChange && caja_->isMinimized() &&
        !(sobre_ && sobre_->window()->isMinimized())) {
      // Runs on a later turn of the event loop, once the state change has been delivered. The box
      // is the timer's context, so nothing runs if it is destroyed first.
      QTimer::singleShot(0, caja_, [caja = caja_] {
        caja->setWindowState(caja->windowState() & ~Qt::WindowMinimized);
        caja->show();
        caja->raise();
        caja->activateWindow();
      });
    }
    return false;
  }

 private:
  QWidget* caja_;
  // Turns null when that widget is destroyed; a minimised box is then restored unconditionally.
  QPointer<QWidget> sobre_;
};

uint32_t Atomo(xcb_connection_t* x, const char* nombre) {
  xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
      x, xcb_intern_atom(x, 0, static_cast<uint16_t>(std::strlen(nombre)), nombre), nullptr);
  // 0 is no valid atom, so Instalar can test for it as failure.
  if (r == nullptr) return 0;
  const uint32_t a = r->atom;
  std::free(r);
  return a;
}

}  // namespace

void GuardarCaja(QWidget* caja, QWidget* sobre) {
  // One guard per box: a repeated call keeps the first guard and its `sobre`.
  if (caja->findChild<QObject*>(QLatin1String(kNombreGuarda), Qt::FindDirectChildrenOnly)) return;
  caja->installEventFilter(new Guarda(caja, sobre));
}

bool CierreConCaja::Instalar() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->connection() == nullptr) return false;
  protocolos_ = Atomo(x11->connection(), "WM_PROTOCOLS");
  borrar_ = Atomo(x11->connection(), "WM_DELETE_WINDOW");
  if (protocolos_ == 0 || borrar_ == 0) return false;
  qApp->installNativeEventFilter(this);
  return true;
}

bool CierreConCaja::EsCierre(const void* evento, uint32_t protocolos, uint32_t borrar,
                             uint32_t* ventana) {
  const auto* e = static_cast<const xcb_generic_event_t*>(evento);
  // The top bit marks events sent by another client, so it is masked off: 0xa1 becomes 0x21,
  // XCB_CLIENT_MESSAGE.
  if ((e->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
  const auto* m = static_cast<const xcb_client_message_event_t*>(evento);
  if (m->format != 32 || m->type != protocolos || m->data.data32[0] != borrar) return false;
  *ventana = m->window;
  return true;
}

bool CierreConCaja::nativeEventFilter(const QByteArray& tipo, void* mensaje, qintptr*) {
  uint32_t ventana = 0;
  if (tipo != "xcb_generic_event_t" || !EsCierre(mensaje, protocolos_, borrar_, &ventana))
    return false;
  QWidget* caja = QApplication::activeModalWidget();
  if (caja == nullptr || !caja->isVisible()) return false;
  // The box's own close button closes the box, as ever.
  if (caja->window()->internalWinId() == ventana) return false;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // internalWinId, unlike winId, does not force a native window into being.
    if (w->internalWinId() != ventana || !w->isVisible()) continue;
    caja->show();
    caja->raise();
    caja->activateWindow();
    return true;
  }
  return false;
}

}  // namespace mus
