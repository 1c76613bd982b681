#pragma once
#include <QDialog>

class QPlainTextEdit;

namespace mus {

// "Historial de la mano": the narration of this hand and of the one before, newest at the
// bottom, kept up to date while it is open.
class VentanaHistorial : public QDialog {
  Q_OBJECT
 public:
  explicit VentanaHistorial(QWidget* parent = nullptr);
  void Mostrar(const QString& texto);  // replaces the text, keeping the end in view
  QPlainTextEdit* Texto() const { return texto_; }

 private:
  QPlainTextEdit* texto_;
};

}  // namespace mus
