#pragma once
#include <QDialog>
#include <array>
#include <functional>

class QLabel;
class QPushButton;

namespace mus {

class Dialog;

// The betting dialog: a line that says what is being answered, and four buttons in two rows
// of two. One instance serves the whole run; it is only shown and hidden. It can be closed only
// by one of its buttons.
class DialogoApuesta : public QDialog {
  Q_OBJECT
 public:
  explicit DialogoApuesta(QWidget* parent = nullptr);

  // Shows the dialog modally over `sobre` when given, with the caption and buttons the logic
  // holds and `rotulo` (the lance, the standing bet and who made it) above the buttons; it opens
  // in `libre` (screen coordinates) when it fits there, else beside the table. Returns the index
  // of the button pressed, or -1 when the showing ended in some other way (the program ending).
  int Mostrar(const Dialog& dialogo, QWidget* sobre, const QString& rotulo = {},
              const QRect& libre = {});

  // What Ctrl+H runs in the dialog (the history of the hand); none when empty.
  void FijarHistorial(std::function<void()> historial);

  QPushButton* Command1(int i) const { return command1_[static_cast<size_t>(i)]; }
  QLabel* Rotulo() const { return rotulo_; }

 public slots:
  // Escape and the window's close do nothing.
  void reject() override {}

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void Medir();  // sizes the buttons and the line for the font and the title

  QLabel* rotulo_;
  QLabel* pista_;
  std::function<void()> historial_;
  std::array<QPushButton*, 4> command1_{};
  int pulsado_ = -1;
};

// A button's caption with its keyboard mnemonic: the letter `letra` (the first one of the
// caption that reads as it, accents aside) is underlined and Alt with it presses the button.
// Without such a letter the caption stays as it is.
QString ConMnemonico(const QString& caption, QChar letra);

}  // namespace mus
