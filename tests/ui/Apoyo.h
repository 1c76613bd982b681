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

// Mus the first time it is asked, then cut it; discard cards 1 and 4; pass every bet; no to
// any other question.
inline Politica PoliticaMesa() {
  auto veces = std::make_shared<int>(0);
  Politica p;
  p.pregunta = [veces](const std::string&, const std::string& titulo) {
    return titulo == "¿mus?" && (*veces)++ == 0;
  };
  p.entrada = [](const std::string& titulo) -> std::optional<std::string> {
    if (titulo == "Sustituir cartas") return "14";
    return std::nullopt;
  };
  return p;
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
