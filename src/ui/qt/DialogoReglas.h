#pragma once
#include <QDialog>
#include <array>
#include <string>

#include "mesa/Reglas.h"

class QLabel;
class QSpinBox;

namespace mus {

// "Reglas de la partida": the match format (stones a game, games a cow, cows a match), read
// from mus.ini and written back to its first three lines for the next match; the match in
// play keeps its own.
class DialogoReglas : public QDialog {
  Q_OBJECT
 public:
  // `carpeta` holds mus.ini; `enJuego` are the rules of the match in play.
  DialogoReglas(std::string carpeta, const Reglas& enJuego, QWidget* parent = nullptr);

  QSpinBox* Campo(int i) const { return campos_[static_cast<size_t>(i)]; }  // 0..2
  QLabel* Aviso() const { return aviso_; }

 public slots:
  void accept() override;  // writes mus.ini; stays open, saying why, when it cannot

 private:
  std::string carpeta_;
  std::array<QSpinBox*, 3> campos_{};
  QLabel* aviso_;
};

}  // namespace mus
