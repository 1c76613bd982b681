#include "ui/qt/ServiciosQt.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "puertos/Dialog.h"
#include "ui/qt/DialogoApuesta.h"
#include "ui/qt/TextoQt.h"

namespace mus {

namespace {

// The input box: a prompt (its line breaks kept), one line to type in, OK and Cancel.
class CajaEntrada : public QDialog {
 public:
  CajaEntrada(const QString& texto, const QString& titulo, const QString& defecto, QWidget* parent);
  QString Texto() const { return linea_->text(); }

 private:
  QLabel* prompt_;
  QLineEdit* linea_;
};

CajaEntrada::CajaEntrada(const QString& texto, const QString& titulo, const QString& defecto,
                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("CajaEntrada"));
  setWindowTitle(titulo);
  setModal(true);
  auto* capa = new QVBoxLayout(this);
  prompt_ = new QLabel(texto, this);
  prompt_->setObjectName(QStringLiteral("Prompt"));
  prompt_->setTextFormat(Qt::PlainText);
  // The discard prompt lists the cards in padded columns.
  prompt_->setFont(FuenteFija(QFont().pointSize()));
  linea_ = new QLineEdit(defecto, this);
  linea_->setObjectName(QStringLiteral("Entrada"));
  linea_->selectAll();
  auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  botones->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aceptar"));
  botones->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
  connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
  capa->addWidget(prompt_);
  capa->addWidget(linea_);
  capa->addWidget(botones);
  setMinimumWidth(320);
  linea_->setFocus(Qt::OtherFocusReason);
}

}  // namespace

ServiciosQt::ServiciosQt() = default;
ServiciosQt::~ServiciosQt() = default;

void ServiciosQt::FijarVentana(QWidget* ventana, std::function<void()> antesDeCaja) {
  ventana_ = ventana;
  antesDeCaja_ = std::move(antesDeCaja);
}

QWidget* ServiciosQt::Preparar() {
  if (antesDeCaja_) antesDeCaja_();
  return ventana_ && ventana_->isVisible() ? ventana_.data() : nullptr;
}

void ServiciosQt::Informacion(const std::string& texto, const std::string& titulo) {
  QWidget* padre = Preparar();
  QMessageBox caja(QMessageBox::NoIcon, EnPantalla(titulo), EnPantalla(texto), QMessageBox::Ok,
                   padre);
  caja.setTextFormat(Qt::PlainText);
  caja.button(QMessageBox::Ok)->setText(QStringLiteral("Aceptar"));
  caja.setDefaultButton(QMessageBox::Ok);
  caja.exec();
}

bool ServiciosQt::Pregunta(const std::string& texto, const std::string& titulo, Icono icono,
                           bool defectoSi) {
  QWidget* padre = Preparar();
  QMessageBox caja(icono == Icono::Pregunta ? QMessageBox::Question : QMessageBox::NoIcon,
                   EnPantalla(titulo), EnPantalla(texto), QMessageBox::Yes | QMessageBox::No,
                   padre);
  caja.setTextFormat(Qt::PlainText);
  QAbstractButton* si = caja.button(QMessageBox::Yes);
  QAbstractButton* no = caja.button(QMessageBox::No);
  si->setText(QStringLiteral("&Sí"));
  no->setText(QStringLiteral("&No"));
  caja.setDefaultButton(defectoSi ? QMessageBox::Yes : QMessageBox::No);
  caja.setEscapeButton(no);  // Escape and the window's close answer No
  caja.exec();
  return caja.clickedButton() == si;
}

std::string ServiciosQt::Entrada(const std::string& texto, const std::string& titulo,
                                 const std::string& defecto) {
  QWidget* padre = Preparar();
  CajaEntrada caja(EnPantalla(texto), EnPantalla(titulo), EnPantalla(defecto), padre);
  if (caja.exec() != QDialog::Accepted) return {};
  return DePantalla(caja.Texto());
}

int ServiciosQt::MostrarDialog(const Dialog& dialogo) {
  QWidget* padre = Preparar();
  if (!dialogo_) dialogo_ = std::make_unique<DialogoApuesta>();
  const int i = dialogo_->Mostrar(dialogo, padre);
  // Not closed by a button (the program is ending): the last press stands.
  return i >= 0 ? i : dialogo.Pulsado;
}

}  // namespace mus
