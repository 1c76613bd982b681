#pragma once
// What the window tests share: the fixture folder and a scratch copy of it, the seats and
// answers of a scripted table, a hook on the next modal box, and settling posted events.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Cajas.h"
#include "mesa/Modulo.h"
#include "partida/Form1.h"
#include "puertos/Servicios.h"
#include "ui/qt/TextoQt.h"
#include "ui/qt/VentanaMesa.h"

namespace mus::prueba {

inline const std::string kCarpeta = std::string(MUS_FIXTURES) + "/qt";

// A copy of the fixture folder: OK rewrites mus.ini.
class Carpeta {
 public:
  explicit Carpeta(bool conArchivos = true) {
    const QString origen = QStringLiteral(MUS_FIXTURES "/qt");
    if (conArchivos)
      for (const QString& f : QDir(origen).entryList(QDir::Files))
        QFile::copy(origen + "/" + f, dir_.filePath(f));
  }
  std::string Ruta() const { return dir_.path().toStdString(); }
  QByteArray Leer(const char* archivo) const {
    QFile f(dir_.filePath(archivo));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void Escribir(const char* archivo, const QByteArray& bytes) {
    QFile f(dir_.filePath(archivo));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }

 private:
  QTemporaryDir dir_;
};

// The seats of the fixture's characters, names and expressions on, direct style.
inline void Elegir(Modulo& m) {
  m.Personaje = {0, 0, 4, 3, 5};  // partner Tía Petra, opponents El Cura and Ñoño Gómez
  m.NombreJugador = m.Jugadores[0].Nombre = "Jugador 1";
  m.EstiloDirecto = m.UsarNombres = m.UsarExpresiones = true;
}

// Mus the first time it is asked, then cut it; discard cards 1 and 4; pass every bet; yes to
// leaving a hand for a new one (Q); no to any other question.
inline Politica PoliticaMesa() {
  auto veces = std::make_shared<int>(0);
  Politica p;
  p.pregunta = [veces](const std::string& texto, const std::string& titulo) {
    if (texto == kAbandonarMano) return true;
    return titulo == "¿mus?" && (*veces)++ == 0;
  };
  p.entrada = [](const std::string& titulo) -> std::optional<std::string> {
    if (titulo == "Sustituir cartas") return "14";
    return std::nullopt;
  };
  return p;
}

// Whether the narration panel (the log of the hand, step after step) ends with the table's
// narration as it stands now.
inline bool AcabaEn(const QString& panel, const std::string& text2) {
  std::string ultimo = text2;
  while (!ultimo.empty() && (ultimo.back() == '\n' || ultimo.back() == '\r')) ultimo.pop_back();
  QString esperado = QString::fromStdString(ultimo);
  esperado.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return panel.endsWith(esperado);
}

// The table's narration as the window last showed it (at the end of its log), in the
// panel's own line breaks.
inline QString PanelMostrado(const VentanaMesa& v) { return EnPantalla(v.NarracionMostrada()); }

// What Q does at a table in play, in the window: it asks, then deals (the twin of a window,
// whose boxes must be the window's).
inline void DejarMano(Form1& f) {
  if (f.mesa().Estado != Paso::NuevaMano)
    f.contexto().ui.Pregunta(kAbandonarMano, "Mus", Icono::Pregunta, false);
  f.NuevaMano();
}

// Runs `usuario` on the modal box as soon as it is up.
template <typename T>
void AlAbrirse(std::function<void(T*)> usuario, bool* visto) {
  QTimer::singleShot(0, [usuario, visto] {
    auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    *visto = true;
    usuario(w);
  });
}

// Settles what the windows left for later: a closed window's destruction, the next dialog.
inline void Asentar() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

}  // namespace mus::prueba
