#pragma once
#include <QWidget>
#include <functional>
#include <string>

#include "partida/Form1.h"

class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;

namespace mus {

class Tapete;

// A key press as the table reads it: the virtual key code (13 Enter, 48 the 0 key, 81 Q;
// 0 for any other key) and the modifier mask (1 Shift, 2 Ctrl, 4 Alt).
struct TeclaMesa {
  int codigo = 0;
  int mayus = 0;
  bool operator==(const TeclaMesa&) const = default;
};

// `escaneoEvdev`: the platform reports evdev scan codes (X11, Wayland), so the 0 key is known
// by its place on the keyboard whatever Shift makes of it in the layout.
TeclaMesa TraducirTecla(const QKeyEvent& e, bool escaneoEvdev);

// The game table's window: the table drawn with its cards and score, Text1 under it (the
// cards as text, where the game's keys are pressed), Text2 (the narration) and Text3 (the
// score line), showing what the table holds.
class VentanaMesa : public QWidget {
  Q_OBJECT
 public:
  // `alSalir` hears of a key press that closed the table or ended the program, and of the
  // window being closed (Terminar). It is called from inside this window's handlers, so it
  // must not delete the window.
  VentanaMesa(Form1& mesa, std::function<void(Salida)> alSalir, QWidget* parent = nullptr);

  // Shows the table and its three texts as they stand.
  void Refrescar();

  QPlainTextEdit* Text1() const { return text1_; }
  QPlainTextEdit* Text2() const { return text2_; }
  QLineEdit* Text3() const { return text3_; }
  Tapete* tapete() const { return tapete_; }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void keyPressEvent(QKeyEvent* e) override;  // a key on the window gives Text1 the focus
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  bool Text1_KeyDown(QKeyEvent* e);  // true when the key was consumed
  void AjustarText1();                // a line of cards high, in Text1's font

  Form1& mesa_;
  std::function<void(Salida)> alSalir_;
  Tapete* tapete_;
  QPlainTextEdit* text1_;
  QPlainTextEdit* text2_;
  QLineEdit* text3_;
  std::string mostrado1_, mostrado2_, mostrado3_;
  bool centrada_ = false;
  bool narracionAlFinal_ = true;
};

}  // namespace mus
