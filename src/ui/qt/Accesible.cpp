#include "ui/qt/Accesible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <utility>

namespace mus {

namespace {

// A help page's text interface over its plain text: the same places as the document's, each
// mark of a table or a frame a line break and each picture a blank.
class AccesiblePagina final : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit AccesiblePagina(PaginaAyuda* p) : QAccessibleWidget(p, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType tipo) override {
    if (tipo == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(tipo);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.multiLine = true;
    s.selectableText = true;
    return s;
  }

  void selection(int i, int* inicio, int* fin) const override {
    const QTextCursor c = Pagina()->textCursor();
    *inicio = *fin = 0;
    if (i == 0 && c.hasSelection()) {
      *inicio = c.selectionStart();
      *fin = c.selectionEnd();
    }
  }
  int selectionCount() const override { return Pagina()->textCursor().hasSelection() ? 1 : 0; }
  void addSelection(int inicio, int fin) override { setSelection(0, inicio, fin); }
  void removeSelection(int) override {
    QTextCursor c = Pagina()->textCursor();
    c.clearSelection();
    Pagina()->setTextCursor(c);
  }
  void setSelection(int, int inicio, int fin) override {
    QTextCursor c(Pagina()->document());
    c.setPosition(Acotar(inicio));
    c.setPosition(Acotar(fin), QTextCursor::KeepAnchor);
    Pagina()->setTextCursor(c);
  }
  int cursorPosition() const override { return Pagina()->textCursor().position(); }
  void setCursorPosition(int posicion) override {
    QTextCursor c(Pagina()->document());
    c.setPosition(Acotar(posicion));
    Pagina()->setTextCursor(c);
  }
  QString text(int inicio, int fin) const override {
    return Pagina()->TextoLlano().mid(inicio, fin - inicio);
  }
  QString text(QAccessible::Text t) const override { return QAccessibleWidget::text(t); }
  int characterCount() const override { return static_cast<int>(Pagina()->TextoLlano().size()); }
  QRect characterRect(int posicion) const override {
    QTextCursor c(Pagina()->document());
    c.setPosition(Acotar(posicion));
    QRect r = Pagina()->cursorRect(c);
    r.setWidth(Pagina()->fontMetrics().averageCharWidth());
    return QRect(Pagina()->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  int offsetAtPoint(const QPoint& punto) const override {
    return Pagina()->cursorForPosition(Pagina()->viewport()->mapFromGlobal(punto)).position();
  }
  void scrollToSubstring(int inicio, int fin) override {
    setSelection(0, inicio, fin);
    Pagina()->ensureCursorVisible();
  }
  QString attributes(int, int* inicio, int* fin) const override {
    *inicio = 0;
    *fin = characterCount();
    return {};
  }

 private:
  PaginaAyuda* Pagina() const { return static_cast<PaginaAyuda*>(widget()); }
  int Acotar(int posicion) const { return std::clamp(posicion, 0, characterCount()); }
};

QAccessibleInterface* Fabrica(const QString& clase, QObject* objeto) {
  if (objeto == nullptr || !objeto->isWidgetType()) return nullptr;
  auto* w = static_cast<QWidget*>(objeto);
  // The table's window is a frame (a plain widget is a "filler" to Orca, not a window).
  if (clase == QLatin1String("mus::VentanaMesa"))
    return new QAccessibleWidget(w, QAccessible::Window);
  // The bar is a panel: as a QFrame it would be a "frame", which Orca takes for a window of its
  // own, not active, and so it would drop the focus given to its buttons.
  if (clase == QLatin1String("mus::BarraDecision"))
    return new QAccessibleWidget(w, QAccessible::Grouping);
  if (clase == QLatin1String("mus::Anuncio"))
    return new QAccessibleWidget(w, QAccessible::Notification);
  if (clase == QLatin1String("mus::CaraAsiento"))
    return new QAccessibleWidget(w, QAccessible::Graphic);
  if (clase == QLatin1String("mus::PaginaAyuda"))
    return new AccesiblePagina(static_cast<PaginaAyuda*>(w));
  return nullptr;
}

}  // namespace

void InstalarAccesibilidad() {
  static const bool instalada = [] {
    QAccessible::installFactory(Fabrica);
    return true;
  }();
  (void)instalada;
}

Anuncio::Anuncio(QWidget* parent)
    : QWidget(parent), emisor_([](QAccessibleEvent& e) { QAccessible::updateAccessibility(&e); }) {
  InstalarAccesibilidad();
  setObjectName(QStringLiteral("Anuncio"));
  setAttribute(Qt::WA_TransparentForMouseEvents, true);
  setFocusPolicy(Qt::NoFocus);
  // In the window, as small as can be: shown, so that a screen reader finds it, and never seen.
  setGeometry(0, 0, 1, 1);
  reloj_.setSingleShot(true);
  reloj_.setInterval(0);
  connect(&reloj_, &QTimer::timeout, this, &Anuncio::Emitir);
}

void Anuncio::Anunciar(const QString& texto, bool reemplazar) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return;
  if (reemplazar) pendiente_.clear();
  if (!pendiente_.isEmpty()) pendiente_ += QLatin1Char('\n');
  pendiente_ += t;
  reloj_.start();
}

QString Anuncio::Tomar() {
  reloj_.stop();
  return std::exchange(pendiente_, QString());
}

void Anuncio::Emitir() {
  reloj_.stop();
  if (pendiente_.isEmpty()) return;
  setAccessibleName(std::exchange(pendiente_, QString()));
  // "Shown": Orca speaks a notification as it appears.
  QAccessibleEvent e(this, QAccessible::ObjectShow);
  emisor_(e);
}

PaginaAyuda::PaginaAyuda(QWidget* parent) : QTextBrowser(parent) {
  InstalarAccesibilidad();
  // A caret to read with, line by line.
  setTextInteractionFlags(textInteractionFlags() | Qt::TextSelectableByKeyboard);
}

QString PaginaAyuda::TextoLlano() const {
  QString t = document()->toPlainText();
  for (QChar& c : t) {
    const char16_t u = c.unicode();
    if (u == 0xFDD0 || u == 0xFDD1 || u == QChar::ParagraphSeparator || u == QChar::LineSeparator)
      c = QLatin1Char('\n');
    else if (u == QChar::ObjectReplacementCharacter || u == QChar::Nbsp)
      c = QLatin1Char(' ');
  }
  return t;
}

}  // namespace mus
