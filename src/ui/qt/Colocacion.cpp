#include "ui/qt/Colocacion.h"

#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace mus {

namespace {
constexpr int kHueco = 8;    // between the box and what it stands beside
constexpr int kArriba = 64;  // the table's title bar and menu

int Acotar(int v, int minimo, int maximo) { return std::max(minimo, std::min(v, maximo)); }
}  // namespace

QPoint SitioCaja(const QRect& pantalla, const QRect& mesa, const QRect& libre, const QSize& caja) {
  const int w = caja.width(), h = caja.height();
  // Inside the free part of the narration, at its bottom right corner.
  if (libre.width() >= w + 2 * kHueco && libre.height() >= h + kHueco / 2)
    return {libre.right() - kHueco - w + 1, libre.bottom() - kHueco / 2 - h + 1};
  // Beside the table, level with the free part (or the table's middle).
  const int yAlLado = Acotar(libre.isEmpty() ? mesa.center().y() - h / 2 : libre.bottom() - h + 1,
                             pantalla.top(), pantalla.bottom() - h + 1);
  if (mesa.right() + kHueco + w <= pantalla.right()) return {mesa.right() + kHueco, yAlLado};
  if (mesa.left() - kHueco - w >= pantalla.left()) return {mesa.left() - kHueco - w, yAlLado};
  const int xEncima = Acotar(mesa.center().x() - w / 2, pantalla.left(), pantalla.right() - w + 1);
  if (mesa.bottom() + kHueco + h <= pantalla.bottom()) return {xEncima, mesa.bottom() + kHueco};
  if (mesa.top() - kHueco - h >= pantalla.top()) return {xEncima, mesa.top() - kHueco - h};
  // No room anywhere (a table as large as the screen): over the top of the table, where the
  // other seats sit, clear of the player's cards and the narration below them.
  return {Acotar(mesa.right() - kHueco - w + 1, pantalla.left(), pantalla.right() - w + 1),
          Acotar(mesa.top() + kArriba, pantalla.top(), pantalla.bottom() - h + 1)};
}

void ColocarCaja(QWidget* caja, QWidget* sobre, const QRect& libre) {
  if (sobre == nullptr || !sobre->isVisible()) return;
  QWidget* ventana = sobre->window();
  QScreen* pantalla = ventana->screen();
  if (pantalla == nullptr) return;
  // Its own size, up to the whole screen (adjustSize would stop at two thirds of it).
  caja->ensurePolished();
  if (caja->layout() != nullptr) caja->layout()->activate();
  caja->resize(caja->sizeHint()
                   .expandedTo(caja->minimumSizeHint())
                   .boundedTo(pantalla->availableGeometry().size()));
  // The frame adds the title bar; its size is known once the box has been shown, so guess it
  // from the table's own frame.
  const QSize marco = ventana->frameGeometry().size() - ventana->geometry().size();
  const QSize tam = caja->size() + marco;
  const QPoint sitio =
      SitioCaja(pantalla->availableGeometry(), ventana->frameGeometry(), libre, tam);
  caja->move(sitio);
}

QPoint SitioEnVentana(const QRect& pantalla, const QRect& ventana, const QRect& zona,
                      const QSize& caja) {
  const int w = caja.width(), h = caja.height();
  int x = Acotar(zona.center().x() - w / 2, ventana.left(), ventana.right() - w + 1);
  int y = Acotar(zona.top(), ventana.top(), ventana.bottom() - h + 1);
  // A box larger than the window starts at its corner; nothing goes off the screen.
  if (w > ventana.width()) x = ventana.left();
  if (h > ventana.height()) y = ventana.top();
  return {Acotar(x, pantalla.left(), pantalla.right() - w + 1),
          Acotar(y, pantalla.top(), pantalla.bottom() - h + 1)};
}

void ColocarEnVentana(QWidget* caja, QWidget* sobre, const QRect& zona) {
  if (sobre == nullptr || !sobre->isVisible()) return;
  QWidget* ventana = sobre->window();
  QScreen* pantalla = ventana->screen();
  if (pantalla == nullptr) return;
  caja->ensurePolished();
  if (caja->layout() != nullptr) caja->layout()->activate();
  caja->resize(caja->sizeHint()
                   .expandedTo(caja->minimumSizeHint())
                   .boundedTo(pantalla->availableGeometry().size()));
  const QSize marco = ventana->frameGeometry().size() - ventana->geometry().size();
  caja->move(SitioEnVentana(pantalla->availableGeometry(), ventana->frameGeometry(), zona,
                            caja->size() + marco));
}

Qt::WindowFlags MarcoCaja(bool cerrar) {
  Qt::WindowFlags f = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (cerrar) f |= Qt::WindowCloseButtonHint;
  return f;
}

}  // namespace mus
