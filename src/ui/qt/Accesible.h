#pragma once
// What the windows give screen readers beyond the controls' names: the roles Qt does not give
// (the table's window a frame, the bar a panel, the faces pictures), an object that announces
// the narration, and the help's pages as plain text.
//
// Qt 6.4's bridge to AT-SPI and Orca 43 (Debian 12) set the limits: Orca speaks a text
// inserted into a text box only when that box has the focus and the user typed it; it speaks a
// name or a description that changes only on the object with the focus; it speaks an object of
// the role "notification" whenever it is shown, wherever the focus is. So what is new in the
// narration is announced as a notification shown; a combo box's value is its description; and
// a decision's question is the name of the bar the focus moves into.
#include <QString>
#include <QTextBrowser>
#include <QTimer>
#include <QWidget>
#include <functional>

class QAccessibleEvent;

namespace mus {

// The roles and interfaces of this program's own widgets, for every window; once is enough.
void InstalarAccesibilidad();

// A line a screen reader speaks once, where the focus is: an object of the role
// "notification", shown again each time with the new text as its name. What is asked for
// within one turn of the event loop goes out as one announcement, so that one does not cut
// another short.
class Anuncio : public QWidget {
  Q_OBJECT
 public:
  explicit Anuncio(QWidget* parent);
  // Where the announcement goes (QAccessible::updateAccessibility unless told otherwise).
  void FijarEmisor(std::function<void(QAccessibleEvent&)> emisor) { emisor_ = std::move(emisor); }
  // Adds a text to the next announcement; `reemplazar`: in place of what waits (a value that
  // changed again: only the last one is worth saying).
  void Anunciar(const QString& texto, bool reemplazar = false);
  // Takes what is waiting to be announced (it will be said some other way), leaving nothing.
  QString Tomar();
  const QString& Pendiente() const { return pendiente_; }
  // Announces now what is waiting.
  void Emitir();

 private:
  QString pendiente_;
  QTimer reloj_;
  std::function<void(QAccessibleEvent&)> emisor_;
};

// A page of the help: HTML to the eye, its plain text to a screen reader (no marks of tables,
// frames or pictures), read line by line with the arrow keys.
class PaginaAyuda : public QTextBrowser {
  Q_OBJECT
 public:
  explicit PaginaAyuda(QWidget* parent = nullptr);
  // The page as a screen reader reads it, one character for each place of the document.
  QString TextoLlano() const;
};

}  // namespace mus
