/*
 * Edits three match numbers kept in mus.ini. The constructor reads them into spin boxes and shows
 * the rules in play only as text. Guardar leads to accept(), which writes the boxes back and
 * closes the dialog only if that worked; Cancelar writes nothing. The order piedras, juegos, vacas
 * must stay the same in kCampos, campos_ and the array given to GuardarFormato.
 */
#include "ui/qt/DialogoReglas.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "characters/MusIni.h"
#include "comun/Texto.h"
#include "ui/qt/Colocacion.h"
#include "ui/qt/TextoQt.h"

namespace mus {

DialogoReglas::DialogoReglas(std::string carpeta, const Reglas& enJuego, QWidget* parent)
    : QDialog(parent, MarcoCaja(true)), carpeta_(std::move(carpeta)) {
  setObjectName(QStringLiteral("DialogoReglas"));
  setWindowTitle(QString::fromUtf8("Reglas de la partida"));
  setAccessibleName(windowTitle());
  setModal(true);
  const Reglas siguiente = LeerReglas(carpeta_);
  auto* formulario = new QFormLayout;
  const struct {
    const char* etiqueta;
    int16_t valor;
  } kCampos[] = {{"&Piedras de un juego:", siguiente.PiedrasJuego},
                 {"&Juegos de una vaca (al mejor de):", siguiente.JuegosVaca},
                 {"&Vacas de la partida (al mejor de):", siguiente.VacasPartida}};
  for (size_t i = 0; i < 3; ++i) {
    auto* campo = new QSpinBox(this);
    campo->setObjectName(QStringLiteral("CampoReglas_%1").arg(i));
    // Set before the value, because setValue clamps to the current range and a new spin box stops
    // at 99.
    campo->setRange(Reglas::kMinimo, Reglas::kMaximo);
    campo->setValue(kCampos[i].valor);
    QString nombre = QString::fromUtf8(kCampos[i].etiqueta);
    // Drops the mnemonic mark and the final colon: "&Piedras de un juego:" is announced as
    // "Piedras de un juego". A label without a colon would lose its last letter.
    campo->setAccessibleName(nombre.remove(QLatin1Char('&')).chopped(1));
    formulario->addRow(QString::fromUtf8(kCampos[i].etiqueta), campo);
    campos_[i] = campo;
  }
  auto* nota = new QLabel(
      QString::fromUtf8("Valen para la próxima partida. La que se juega sigue a %1 piedras, "
                        "al mejor de %2 juegos y de %3 vacas.")
          .arg(enJuego.PiedrasJuego)
          .arg(enJuego.JuegosVaca)
          .arg(enJuego.VacasPartida),
      this);
  nota->setWordWrap(true);
  aviso_ = new QLabel(this);
  aviso_->setObjectName(QStringLiteral("AvisoReglas"));
  aviso_->setWordWrap(true);
  // The message carries a path and an error text, which must not be read as markup.
  aviso_->setTextFormat(Qt::PlainText);
  aviso_->hide();
  auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  botones->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Guardar"));
  botones->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancelar"));
  // accept is virtual, so this reaches the override below.
  connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* capa = new QVBoxLayout(this);
  capa->addLayout(formulario);
  capa->addWidget(nota);
  capa->addWidget(aviso_);
  capa->addWidget(botones);
}

void DialogoReglas::accept() {
  // Commits text still being typed, so that value() does not return an older number.
  for (QSpinBox* c : campos_) c->interpretText();
  const std::array<int, 3> formato{campos_[0]->value(), campos_[1]->value(), campos_[2]->value()};
  // mus.ini is never created: without it there is nowhere to keep the format.
  std::optional<std::string> error;
  if (!ExisteArchivo(RutaEn(carpeta_, "mus.ini")))
    error = "no hay mus.ini en " + carpeta_;
  else
    error = GuardarFormato(carpeta_, formato);
  if (error) {
    aviso_->setText(QString::fromUtf8("No se ha guardado: ") + EnPantalla(*error) +
                    QLatin1Char('.'));
    aviso_->show();
    return;
  }
  // Reached only after a successful write, so an Accepted result means the format was saved.
  QDialog::accept();
}

}  // namespace mus
