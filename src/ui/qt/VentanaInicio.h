#pragma once
#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace mus {

class Anuncio;
class DlgInicio;

// The start dialog's window over its logic: every click goes to the logic, then the window
// draws what the logic holds.
class VentanaInicio : public QDialog {
  Q_OBJECT
 public:
  explicit VentanaInicio(DlgInicio& logica, QWidget* parent = nullptr);

  // What it announces to screen readers (a combo box's new value).
  Anuncio* Anunciador() const { return anuncio_; }

  // Shows the logic's state: selections, history, sample, options, name, OK.
  void Redibujar();

  QTextEdit* Text1() const { return text1_; }
  QComboBox* Combo(int i) const { return combo_[static_cast<size_t>(i)]; }
  QLineEdit* Text2() const { return text2_; }
  QLineEdit* Text3() const { return text3_; }
  QPlainTextEdit* Text4() const { return text4_; }
  QRadioButton* Option1(int i) const { return option1_[static_cast<size_t>(i)]; }
  QCheckBox* Check1(int i) const { return check1_[static_cast<size_t>(i)]; }
  QPushButton* CbOK() const { return cbOK_; }
  QPushButton* CbCancel() const { return cbCancel_; }

 signals:
  // OK passed its checks: the table opens and this dialog closes.
  void Aceptado();
  // "Salir del juego", Escape or the window's close: the program ends.
  void Salir();

 public slots:
  void reject() override;

 private:
  void CbOK_Click();

  DlgInicio& logica_;
  QTextEdit* text1_;
  std::array<QComboBox*, 3> combo_{};
  QLineEdit* text2_;
  QLineEdit* text3_;
  QPlainTextEdit* text4_;
  std::array<QRadioButton*, 2> option1_{};
  std::array<QCheckBox*, 2> check1_{};
  QPushButton* cbOK_;
  QPushButton* cbCancel_;
  Anuncio* anuncio_;  // a combo box's new value, for a screen reader
};

}  // namespace mus
