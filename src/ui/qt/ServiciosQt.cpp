#include "ui/qt/ServiciosQt.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <algorithm>

#include "puertos/Dialog.h"
#include "ui/qt/Colocacion.h"
#include "ui/qt/DialogoApuesta.h"
#include "ui/qt/Estilo.h"
#include "ui/qt/GuardaCajas.h"
#include "ui/qt/TextoQt.h"

namespace mus {

namespace {

// The width a box needs for its title to show whole in the frame, beside the frame's buttons.
int AnchoTitulo(const QString& titulo, const QFont& letra) {
  QFont negrita = QApplication::font();
  negrita.setBold(true);
  const int texto = std::max(QFontMetrics(negrita).horizontalAdvance(titulo),
                             QFontMetrics(letra).horizontalAdvance(titulo));
  return texto + 140;
}

// A box of the table shows the table's letter (its zoom), and it is modal to the window it
// belongs to alone, so that the history and the help can be read while it waits.
void AjustarCaja(QDialog& caja, QWidget* padre, const std::function<void()>& historial = {},
                 const std::function<void()>& consejo = {}) {
  if (padre == nullptr) return;
  if (historial) AtajoHistorial(&caja, historial);
  if (consejo) AtajoConsejo(&caja, consejo);
  caja.setFont(padre->window()->font());
  // Its buttons too, which a message box gives a letter of their own.
  for (QWidget* w : caja.findChildren<QWidget*>()) w->setFont(caja.font());
  caja.setWindowModality(Qt::WindowModal);
  GuardarCaja(&caja, padre);
}

// A message box that shows its whole question: as wide as its title needs, and with the
// title's question in the body when the body is empty.
void Legible(QMessageBox& caja) {
  const QString titulo = caja.windowTitle();
  if (caja.text().trimmed().isEmpty()) caja.setInformativeText(titulo);
  if (auto* rejilla = qobject_cast<QGridLayout*>(caja.layout()))
    rejilla->addItem(new QSpacerItem(AnchoTitulo(titulo, caja.font()), 0, QSizePolicy::Minimum,
                                     QSizePolicy::Minimum),
                     rejilla->rowCount(), 0, 1, rejilla->columnCount());
}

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
    : QDialog(parent, MarcoCaja(true)) {
  setObjectName(QStringLiteral("CajaEntrada"));
  setWindowTitle(titulo);
  setModal(true);
  AjustarCaja(*this, parent);
  auto* capa = new QVBoxLayout(this);
  prompt_ = new QLabel(texto, this);
  prompt_->setObjectName(QStringLiteral("Prompt"));
  prompt_->setTextFormat(Qt::PlainText);
  // The discard prompt lists the cards in padded columns.
  QFont fija = FuenteFija(0);
  fija.setPointSizeF(font().pointSizeF());
  prompt_->setFont(fija);
  linea_ = new QLineEdit(defecto, this);
  linea_->setObjectName(QStringLiteral("Entrada"));
  linea_->setAccessibleName(texto.isEmpty() ? titulo : texto);
  prompt_->setBuddy(linea_);
  linea_->selectAll();
  auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  botones->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aceptar"));
  botones->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
  connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
  capa->addWidget(prompt_);
  capa->addWidget(linea_);
  capa->addWidget(botones);
  setMinimumWidth(std::max(320, AnchoTitulo(titulo, font())));
  // The table's letter reaches the controls made after it was set, too.
  for (QWidget* w : findChildren<QWidget*>())
    if (w != prompt_) w->setFont(font());
  // A line of the prompt too long for the screen (a large letter) wraps.
  if (parent != nullptr && parent->screen() != nullptr) {
    const QMargins m = capa->contentsMargins();
    const int libre = parent->screen()->availableGeometry().width() - 16 - m.left() - m.right();
    int ancho = 0;
    for (const QString& l : texto.split(QLatin1Char('\n')))
      ancho = std::max(ancho, prompt_->fontMetrics().horizontalAdvance(l));
    if (ancho > libre) {
      prompt_->setWordWrap(true);
      prompt_->setFixedWidth(libre);
      prompt_->setMinimumHeight(prompt_->heightForWidth(libre));
    }
  }
  linea_->setFocus(Qt::OtherFocusReason);
}

}  // namespace

ServiciosQt::ServiciosQt() = default;
ServiciosQt::~ServiciosQt() = default;

void ServiciosQt::FijarVentana(QWidget* ventana, std::function<void()> antesDeCaja) {
  ventana_ = ventana;
  antesDeCaja_ = std::move(antesDeCaja);
  textoApuesta_ = {};
  zonaCajas_ = {};
  historial_ = {};
  consejo_ = {};
}

void ServiciosQt::FijarMesa(std::function<QString()> textoApuesta, std::function<QRect()> zonaCajas,
                            std::function<void()> historial) {
  historial_ = std::move(historial);
  textoApuesta_ = std::move(textoApuesta);
  zonaCajas_ = std::move(zonaCajas);
}

void ServiciosQt::Colocar(QWidget* caja, QWidget* padre) const {
  // At the table, in the one place its boxes open, clear of the seats and the score; elsewhere
  // beside the window.
  const QRect zona = ZonaCajas();
  if (!zona.isEmpty())
    ColocarEnVentana(caja, padre, zona);
  else
    ColocarCaja(caja, padre, {});
}

QWidget* ServiciosQt::Preparar() {
  if (antesDeCaja_) antesDeCaja_();
  return ventana_ && ventana_->isVisible() ? ventana_.data() : nullptr;
}

void ServiciosQt::Informacion(const std::string& texto, const std::string& titulo) {
  QWidget* padre = Preparar();
  QMessageBox caja(QMessageBox::NoIcon, EnPantalla(titulo), EnPantalla(texto), QMessageBox::Ok,
                   padre, MarcoCaja(true));
  caja.setTextFormat(Qt::PlainText);
  caja.button(QMessageBox::Ok)->setText(QStringLiteral("&Aceptar"));
  caja.setDefaultButton(QMessageBox::Ok);
  caja.setEscapeButton(QMessageBox::Ok);
  caja.setAccessibleName(caja.windowTitle());
  AjustarCaja(caja, padre, historial_, consejo_);
  Legible(caja);
  Colocar(&caja, padre);
  caja.exec();
}

bool ServiciosQt::Pregunta(const std::string& texto, const std::string& titulo, Icono icono,
                           bool defectoSi) {
  QWidget* padre = Preparar();
  QMessageBox caja(icono == Icono::Pregunta ? QMessageBox::Question : QMessageBox::NoIcon,
                   EnPantalla(titulo), EnPantalla(texto), QMessageBox::Yes | QMessageBox::No, padre,
                   MarcoCaja(true));
  caja.setTextFormat(Qt::PlainText);
  caja.setAccessibleName(caja.windowTitle());
  QAbstractButton* si = caja.button(QMessageBox::Yes);
  QAbstractButton* no = caja.button(QMessageBox::No);
  si->setText(QStringLiteral("&Sí"));
  no->setText(QStringLiteral("&No"));
  caja.setDefaultButton(defectoSi ? QMessageBox::Yes : QMessageBox::No);
  caja.setEscapeButton(no);  // Escape and the window's close answer No
  AjustarCaja(caja, padre, historial_, consejo_);
  Legible(caja);
  Colocar(&caja, padre);
  caja.exec();
  return caja.clickedButton() == si;
}

std::string ServiciosQt::Entrada(const std::string& texto, const std::string& titulo,
                                 const std::string& defecto) {
  QWidget* padre = Preparar();
  CajaEntrada caja(EnPantalla(texto), EnPantalla(titulo), EnPantalla(defecto), padre);
  if (padre && historial_) AtajoHistorial(&caja, historial_);
  if (padre && consejo_) AtajoConsejo(&caja, consejo_);
  Colocar(&caja, padre);
  if (caja.exec() != QDialog::Accepted) return {};
  return DePantalla(caja.Texto());
}

int ServiciosQt::MostrarDialog(const Dialog& dialogo) {
  QWidget* padre = Preparar();
  if (!dialogo_) dialogo_ = std::make_unique<DialogoApuesta>();
  const QString rotulo = textoApuesta_ ? textoApuesta_() : QString();
  dialogo_->FijarHistorial(padre ? historial_ : std::function<void()>());
  const int i = dialogo_->Mostrar(dialogo, padre, rotulo, ZonaCajas());
  // Not closed by a button (the program is ending): the last press stands.
  return i >= 0 ? i : dialogo.Pulsado;
}

}  // namespace mus
