#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace mus {

// Where a box of size `caja` opens so that it hides nothing the player is reading: in `libre`
// (the empty part of the table's narration panel, below its last line) when it fits there, else
// beside the table's frame `mesa` (right, left, below, above), else over the top of the table
// (the other seats), kept on the screen. All rectangles are in screen coordinates; `libre` may be
// empty.
QPoint SitioCaja(const QRect& pantalla, const QRect& mesa, const QRect& libre, const QSize& caja);

// Moves the box (already laid out) to its place over `sobre`'s window.
void ColocarCaja(QWidget* caja, QWidget* sobre, const QRect& libre);

// The window flags of every box of the game: a title and, when `cerrar`, a close button; no
// minimise or maximise button, so that the box cannot be lost behind the table.
Qt::WindowFlags MarcoCaja(bool cerrar);

// Where a box of the table opens: centred on `zona` (the bar under the player's cards) with
// its top level with the zone's, so that it covers neither the seats nor the score; whole
// inside the window's frame `ventana` as far as it fits, and on the screen.
QPoint SitioEnVentana(const QRect& pantalla, const QRect& ventana, const QRect& zona,
                      const QSize& caja);
// Sizes the box and moves it there, over the window of `sobre`.
void ColocarEnVentana(QWidget* caja, QWidget* sobre, const QRect& zona);

}  // namespace mus
