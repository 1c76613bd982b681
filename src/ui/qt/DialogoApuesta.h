#pragma once
#include <QDialog>
#include <array>

class QPushButton;

namespace mus {

class Dialog;

// The betting dialog: four buttons in two rows of two. One instance serves the whole run; it
// is only shown and hidden. It can be closed only by one of its buttons.
class DialogoApuesta : public QDialog {
  Q_OBJECT
 public:
  explicit DialogoApuesta(QWidget* parent = nullptr);

  // Shows the dialog modally, over `sobre` when given, with the caption and buttons the
  // logic holds. Returns the index of the button pressed, or -1 when the showing ended in
  // some other way (the program ending).
  int Mostrar(const Dialog& dialogo, QWidget* sobre);

  QPushButton* Command1(int i) const { return command1_[static_cast<size_t>(i)]; }

 public slots:
  // Escape and the window's close do nothing.
  void reject() override {}

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  std::array<QPushButton*, 4> command1_{};
  int pulsado_ = -1;
};

}  // namespace mus
