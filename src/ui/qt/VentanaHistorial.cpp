#include "ui/qt/VentanaHistorial.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include "ui/qt/Estilo.h"
#include "ui/qt/TextoQt.h"

namespace mus {

// Kept above the table: it is opened to be read while the table waits, also from a box, and it
// belongs to no window so that the box does not block it.
VentanaHistorial::VentanaHistorial(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("Historial"));
  setWindowTitle(QStringLiteral("Historial de la mano"));
  setAccessibleName(windowTitle());
  texto_ = new QPlainTextEdit(this);
  texto_->setObjectName(QStringLiteral("TextoHistorial"));
  texto_->setReadOnly(true);
  texto_->setUndoRedoEnabled(false);
  texto_->setAccessibleName(QStringLiteral("Historial de la mano"));
  // A caret to read it with, line by line.
  texto_->setTextInteractionFlags(texto_->textInteractionFlags() | Qt::TextSelectableByKeyboard);
  // The narration's paper, as in the table's panel.
  texto_->setStyleSheet(paleta::HojaPapel("QPlainTextEdit"));
  auto* botones = new QDialogButtonBox(QDialogButtonBox::Close, this);
  botones->button(QDialogButtonBox::Close)->setText(QStringLiteral("Ce&rrar"));
  connect(botones, &QDialogButtonBox::rejected, this, &QDialog::hide);
  auto* capa = new QVBoxLayout(this);
  capa->addWidget(texto_);
  capa->addWidget(botones);
  resize(620, 560);
}

void VentanaHistorial::Mostrar(const QString& texto) {
  if (texto_->toPlainText() == texto) return;
  texto_->setPlainText(texto);
  // The caret at the start of the last line that says something: a screen reader reads it as
  // the window opens, and the arrows go back from there.
  QTextCursor fin(texto_->document());
  fin.movePosition(QTextCursor::End);
  while (fin.block().text().trimmed().isEmpty() && fin.movePosition(QTextCursor::PreviousBlock)) {
  }
  fin.movePosition(QTextCursor::StartOfBlock);
  texto_->setTextCursor(fin);
  texto_->verticalScrollBar()->setValue(texto_->verticalScrollBar()->maximum());
}

}  // namespace mus
