#include "ui/qt/VentanaInicio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "characters/DlgInicio.h"
#include "ui/qt/Accesible.h"
#include "ui/qt/Estilo.h"
#include "ui/qt/TextoQt.h"

namespace mus {

namespace {

// The name box selects its whole text whenever it gets the focus, by keyboard or mouse.
class CajaNombre : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void focusInEvent(QFocusEvent* e) override {
    QLineEdit::focusInEvent(e);
    // After the mouse press that gave the focus has placed the cursor.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
    selectAll();
  }
};

}  // namespace

VentanaInicio::VentanaInicio(DlgInicio& logica, QWidget* parent)
    : QDialog(parent), logica_(logica) {
  setObjectName(QStringLiteral("DlgInicio"));
  setWindowTitle(QString::fromUtf8("La tasca del tío Zacunto"));
  setAccessibleName(QString::fromUtf8("Elección de los jugadores"));
  anuncio_ = new Anuncio(this);

  text1_ = new QTextEdit(this);
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setReadOnly(true);
  text1_->setAccessibleName(QStringLiteral("Bienvenida"));
  text1_->setFocusPolicy(Qt::ClickFocus);
  text1_->setPlainText(EnPantalla(logica_.Text1));
  {
    QTextCursor c(text1_->document());
    c.select(QTextCursor::Document);
    QTextBlockFormat centrado;
    centrado.setAlignment(Qt::AlignHCenter);
    c.mergeBlockFormat(centrado);
  }
  QFont grande = text1_->font();
  grande.setPointSize(grande.pointSize() + 2);
  grande.setItalic(true);
  text1_->setFont(grande);
  text1_->setFixedHeight(text1_->fontMetrics().lineSpacing() * 6 + 12);
  text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text1_->setStyleSheet(paleta::HojaPano("QTextEdit"));

  auto* rejilla = new QGridLayout;
  static const char* const kEtiquetas[3] = {"Compañero:", "Contrario 1:", "Contrario 2:"};
  static const char* const kNombres[3] = {"Compañero", "Contrario 1", "Contrario 2"};
  for (int i = 0; i < 3; ++i) {
    auto* etiqueta = new QLabel(QString::fromUtf8(kEtiquetas[i]), this);
    etiqueta->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    auto* combo = new QComboBox(this);
    combo->setObjectName(QStringLiteral("Combo%1").arg(i + 1));
    combo->setAccessibleName(QString::fromUtf8(kNombres[i]));
    for (const auto& [texto, dato] : logica_.Combo[static_cast<size_t>(i)].entradas)
      combo->addItem(EnPantalla(texto), dato);
    combo->setCurrentIndex(-1);
    combo->setMinimumContentsLength(18);
    // Orca 43 reads no value of a Qt 6.4 combo box: it offers none Orca knows how to ask for,
    // Orca drops its name changes as repeated, and Qt sends a description's change with no
    // text. So the value is the combo's description, which Orca reads with the focus, and a
    // change of the combo with the focus is announced.
    connect(combo, &QComboBox::currentTextChanged, combo, [this, combo](const QString& texto) {
      combo->setAccessibleDescription(texto);
      if (combo->hasFocus()) anuncio_->Anunciar(texto, /*reemplazar=*/true);
    });
    etiqueta->setBuddy(combo);
    // Every click on an entry, the selected one too.
    connect(combo, &QComboBox::activated, this, [this, i](int indice) {
      logica_.ClickCombo(i, indice);
      Redibujar();
    });
    rejilla->addWidget(etiqueta, i, 0);
    rejilla->addWidget(combo, i, 1);
    combo_[static_cast<size_t>(i)] = combo;
  }
  auto* etiquetaNombre = new QLabel(QStringLiteral("Su nombre:"), this);
  etiquetaNombre->setObjectName(QStringLiteral("Label4"));
  text2_ = new CajaNombre(this);
  text2_->setObjectName(QStringLiteral("Text2"));
  text2_->setAccessibleName(QStringLiteral("Su nombre"));
  // No maximum length on the box itself: a longer name read from mus.ini shows whole, and
  // what is typed is cut to 20 characters by the dialog's logic.
  text2_->setText(EnPantalla(logica_.Text2));
  // mus.ini ends the name at ">": a name holding one would come back cut at the next start.
  text2_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^>]*")), text2_));
  text2_->setToolTip(QString::fromUtf8("El nombre no puede llevar el signo «>»."));
  etiquetaNombre->setBuddy(text2_);
  connect(text2_, &QLineEdit::textEdited, this, [this](const QString& texto) {
    logica_.CambiarNombre(DePantalla(texto));
    Redibujar();
  });
  rejilla->addWidget(etiquetaNombre, 3, 0);
  rejilla->addWidget(text2_, 3, 1);
  rejilla->setColumnStretch(1, 1);

  text4_ = new QPlainTextEdit(this);
  text4_->setObjectName(QStringLiteral("Text4"));
  text4_->setAccessibleName(QStringLiteral("Historia del personaje"));
  text4_->setReadOnly(true);
  text4_->setFocusPolicy(Qt::ClickFocus);
  text4_->setFixedHeight(text4_->fontMetrics().lineSpacing() * 5 + 12);
  text4_->setStyleSheet(paleta::HojaPapel("QPlainTextEdit"));

  auto* frame1 = new QGroupBox(QString::fromUtf8("Narración"), this);
  frame1->setObjectName(QStringLiteral("Frame1"));
  auto* capaFrame = new QVBoxLayout(frame1);
  static const char* const kOpciones[2] = {"Estilo directo", "Estilo indirecto"};
  for (int i = 0; i < 2; ++i) {
    auto* o = new QRadioButton(QString::fromUtf8(kOpciones[i]), frame1);
    o->setObjectName(QStringLiteral("Option1_%1").arg(i));
    connect(o, &QRadioButton::clicked, this, [this, i] {
      logica_.ClickOption(i);
      Redibujar();
    });
    capaFrame->addWidget(o);
    option1_[static_cast<size_t>(i)] = o;
  }
  static const char* const kChecks[2] = {"Usar los nombres de los jugadores",
                                         "Usar las expresiones de los jugadores"};
  auto* capaOpciones = new QVBoxLayout;
  capaOpciones->addWidget(frame1);
  for (int i = 0; i < 2; ++i) {
    auto* c = new QCheckBox(QString::fromUtf8(kChecks[i]), this);
    c->setObjectName(QStringLiteral("Check1_%1").arg(i));
    connect(c, &QCheckBox::clicked, this, [this, i] {
      logica_.ClickCheck(i);
      Redibujar();
    });
    capaOpciones->addWidget(c);
    check1_[static_cast<size_t>(i)] = c;
  }
  text3_ = new QLineEdit(this);
  text3_->setObjectName(QStringLiteral("Text3"));
  text3_->setAccessibleName(QString::fromUtf8("Ejemplo de la narración"));
  text3_->setReadOnly(true);
  text3_->setFocusPolicy(Qt::ClickFocus);
  capaOpciones->addWidget(text3_);
  capaOpciones->addStretch(1);

  cbOK_ = new QPushButton(QStringLiteral("&Aceptar"), this);
  cbOK_->setObjectName(QStringLiteral("CbOK"));
  cbOK_->setDefault(true);
  connect(cbOK_, &QPushButton::clicked, this, &VentanaInicio::CbOK_Click);
  cbCancel_ = new QPushButton(QStringLiteral("&Salir del juego"), this);
  cbCancel_->setObjectName(QStringLiteral("CbCancel"));
  connect(cbCancel_, &QPushButton::clicked, this, &VentanaInicio::reject);

  // The welcome and the picks on the left, the narration options on the right, the
  // history of the last pick across the foot, then the buttons.
  auto* izquierda = new QVBoxLayout;
  izquierda->addWidget(text1_);
  izquierda->addLayout(rejilla);
  izquierda->addStretch(1);
  auto* arriba = new QHBoxLayout;
  arriba->addLayout(izquierda, 3);
  arriba->addSpacing(8);
  arriba->addLayout(capaOpciones, 2);
  auto* botones = new QHBoxLayout;
  botones->addStretch(1);
  botones->addWidget(cbOK_);
  botones->addWidget(cbCancel_);
  auto* capa = new QVBoxLayout(this);
  capa->addLayout(arriba);
  capa->addWidget(text4_);
  capa->addLayout(botones);

  setTabOrder(combo_[0], combo_[1]);
  setTabOrder(combo_[1], combo_[2]);
  setTabOrder(combo_[2], text2_);
  setTabOrder(text2_, option1_[0]);
  setTabOrder(option1_[0], option1_[1]);
  setTabOrder(option1_[1], check1_[0]);
  setTabOrder(check1_[0], check1_[1]);
  setTabOrder(check1_[1], cbOK_);
  setTabOrder(cbOK_, cbCancel_);

  Redibujar();
  combo_[0]->setFocus(Qt::OtherFocusReason);
}

void VentanaInicio::Redibujar() {
  for (size_t i = 0; i < 3; ++i)
    if (combo_[i]->currentIndex() != logica_.Combo[i].seleccion)
      combo_[i]->setCurrentIndex(logica_.Combo[i].seleccion);
  const QString nombre = EnPantalla(logica_.Text2);
  if (text2_->text() != nombre) {
    const int cursor = text2_->cursorPosition();
    text2_->setText(nombre);
    text2_->setCursorPosition(std::min(cursor, static_cast<int>(nombre.size())));
  }
  const QString historia = EnPantalla(logica_.Text4);
  if (text4_->toPlainText() != historia) text4_->setPlainText(historia);
  text3_->setText(EnPantalla(logica_.Text3));
  text3_->setCursorPosition(0);
  option1_[logica_.Option1 == 1 ? 1 : 0]->setChecked(true);
  for (size_t i = 0; i < 2; ++i) check1_[i]->setChecked(logica_.Check1[i]);
  cbOK_->setEnabled(logica_.CbOK);
}

void VentanaInicio::CbOK_Click() {
  const bool aceptado = logica_.Aceptar();
  Redibujar();
  if (aceptado) emit Aceptado();
}

void VentanaInicio::reject() { emit Salir(); }

}  // namespace mus
