#pragma once
// The look and the keys the game's windows share: one palette for the start dialog, the
// table and the history of the hand, the style of their text panes, and the Ctrl+H that
// opens the history (and the F2 that gives the advice) from any window or box of the table.
#include <QColor>
#include <QString>
#include <functional>

class QWidget;

namespace mus::paleta {

// The felt and its rim, as the table picture draws them.
inline const QColor Pano(0x1f, 0x5d, 0x34);
inline const QColor PanoOscuro(0x14, 0x40, 0x23);
inline const QColor Canto(0x4a, 0x2f, 0x18);
// The panes: the cards' text on green cloth, the narration on paper, the score on parchment.
inline const QColor PanoTexto(0x1f, 0x4d, 0x2b);
inline const QColor BordePano(0x0f, 0x2a, 0x17);
inline const QColor LetraPano(0xf3, 0xec, 0xd2);
inline const QColor Papel(0xfb, 0xf6, 0xe6);
inline const QColor Pergamino(0xf1, 0xe7, 0xc6);
inline const QColor BordePapel(0xb9, 0xa6, 0x7a);
inline const QColor Tinta(0x2b, 0x1d, 0x0e);
// The window's wooden frame.
inline const QColor Madera(0x6b, 0x4a, 0x2b);
// The pairs (the player's blue, the opponents' red), the seat in turn and the mano's mark.
inline const QColor Nuestra(0x2d, 0x5f, 0x8a);
inline const QColor Suya(0x8a, 0x2d, 0x2d);
inline const QColor Resalte(0xff, 0xd5, 0x4a);
inline const QColor MarcaMano(0xe3, 0xaa, 0x2c);

// Style sheets for a pane of the Qt class `clase` ("QPlainTextEdit", ...): cloth, paper or
// parchment.
QString HojaPano(const char* clase);
QString HojaPapel(const char* clase);
QString HojaPergamino(const char* clase);
// The background of a window of this object name.
QString HojaMarco(const char* nombre);

}  // namespace mus::paleta

namespace mus {

// Ctrl+H in `ventana` (a window or a box) opens the history of the hand.
void AtajoHistorial(QWidget* ventana, std::function<void()> abrir);
// F2 in `ventana` (a box of the table) says what the strong level would do in the player's
// place.
void AtajoConsejo(QWidget* ventana, std::function<void()> decir);

}  // namespace mus
