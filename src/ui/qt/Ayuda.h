#pragma once
#include <QDialog>

class QTabWidget;
class QTextBrowser;

namespace mus {

// The help: the keys of the table, how this table plays, the señas, and what the program is.
// A window of its own that stays open beside the table.
class VentanaAyuda : public QDialog {
  Q_OBJECT
 public:
  enum Pagina { Teclas = 0, ComoSeJuega = 1, Senas = 2, AcercaDe = 3 };
  explicit VentanaAyuda(QWidget* parent = nullptr);
  void Abrir(Pagina pagina);
  QTabWidget* Paginas() const { return paginas_; }

 private:
  QTabWidget* paginas_;
};

// The pages' texts, as HTML.
QString TextoTeclas();
QString TextoComoSeJuega();
// The señas' table, each with its picture (the resource "mus:sena<N>", N the seña's number),
// and their rules.
QString TextoSenas();
QString TextoAcercaDe();

}  // namespace mus
