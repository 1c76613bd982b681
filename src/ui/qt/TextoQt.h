#pragma once
// Texts between the engine (UTF-8, lines broken by CR LF) and the Qt widgets.
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QString>
#include <string>

namespace mus {

// The text as a widget shows it: every CR LF (and a lone CR) becomes a line break.
inline QString EnPantalla(const std::string& texto) {
  QString t = QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}

// What the user typed, for the engine.
inline std::string DePantalla(const QString& texto) { return texto.toStdString(); }

// A caption for a button or a label, where "&" marks a shortcut: the engine's own "&" is
// shown as it is.
inline QString SinAtajo(const std::string& texto) {
  QString t = EnPantalla(texto);
  t.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return t;
}

// A fixed-width font, so that the padded card names line up in columns.
inline QFont FuenteFija(int puntos) {
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  if (!QFontInfo(f).fixedPitch()) {
    f = QFont(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::Monospace, QFont::PreferDefault);
    f.setFixedPitch(true);
  }
  if (puntos > 0) f.setPointSize(puntos);
  return f;
}

}  // namespace mus
