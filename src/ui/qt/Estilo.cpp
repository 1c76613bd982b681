/*
 * Fills style sheets from the shared palette and attaches the shared shortcuts. Each shortcut is a
 * child of its window, so it and its stored callback are destroyed with that window.
 */
#include "ui/qt/Estilo.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace mus::paleta {

namespace {
// For example, HojaPapel("QLabel") gives "QLabel { background: #fbf6e6; color: #2b1d0e; border:
// 1px solid #b9a67a; }".
QString Hoja(const char* clase, const QColor& fondo, const QColor& letra, const QColor& borde) {
  return QStringLiteral("%1 { background: %2; color: %3; border: 1px solid %4; }")
      .arg(QLatin1String(clase), fondo.name(), letra.name(), borde.name());
}
}  // namespace

QString HojaPano(const char* clase) { return Hoja(clase, PanoTexto, LetraPano, BordePano); }
QString HojaPapel(const char* clase) { return Hoja(clase, Papel, Tinta, BordePapel); }
QString HojaPergamino(const char* clase) { return Hoja(clase, Pergamino, Tinta, BordePapel); }
QString HojaMarco(const char* nombre) {
  // The # selector matches the object name, so child widgets with other names do not match this
  // rule.
  return QStringLiteral("#%1 { background: %2; }").arg(QLatin1String(nombre), Madera.name());
}

}  // namespace mus::paleta

namespace mus {

void AtajoHistorial(QWidget* ventana, std::function<void()> abrir) {
  auto* atajo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), ventana);
  atajo->setObjectName(QStringLiteral("AtajoHistorial"));
  QObject::connect(atajo, &QShortcut::activated, ventana, [abrir = std::move(abrir)] {
    // Calling an empty std::function would throw, so without a callback the key does nothing.
    if (abrir) abrir();
  });
}

void AtajoConsejo(QWidget* ventana, std::function<void()> decir) {
  auto* atajo = new QShortcut(QKeySequence(Qt::Key_F2), ventana);
  atajo->setObjectName(QStringLiteral("AtajoConsejo"));
  QObject::connect(atajo, &QShortcut::activated, ventana, [decir = std::move(decir)] {
    if (decir) decir();
  });
}

}  // namespace mus
