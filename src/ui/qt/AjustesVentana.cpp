/*
 * Keeps the window's preferences in one INI file through a QSettings member. The constructor first
 * settles the path and tries to create the file with private permissions, and only then is
 * QSettings opened on it. Getters supply a default for a missing key, and the numeric ones also
 * bring bad or out-of-range values back into range. Setters store what they are given without
 * checking it, and Sincronizar pushes pending changes to disk at once.
 */
#include "ui/qt/AjustesVentana.h"

#include <fcntl.h>
#include <unistd.h>

#include <QStandardPaths>
#include <algorithm>

#include "comun/Archivos.h"
#include "comun/Texto.h"
#include "ui/qt/VentanaMesa.h"

namespace mus {

namespace {

// These strings are the keys in the saved file: changing one makes the value already stored under
// it read as missing, so its default comes back.
const QString kZoom = QStringLiteral("zoom");
const QString kGeometria = QStringLiteral("geometria");
const QString kVoces = QStringLiteral("voces");
const QString kAvance = QStringLiteral("avance");
const QString kDeclarar = QStringLiteral("declarar");
const QString kVelocidad = QStringLiteral("velocidad");
const QString kClaveSenas = QStringLiteral("senas");
const QString kClaveSenasPorMi = QStringLiteral("senasPorMi");
const QString kNivelCompanero = QStringLiteral("nivel_companero");
const QString kNivelContrarios = QStringLiteral("nivel_contrarios");

// Only the exact word "fuerte" gives the strong level; a missing key or any other text falls back
// to Taberna.
Nivel NivelDe(const QVariant& v) {
  return v.toString() == QStringLiteral("fuerte") ? Nivel::Fuerte : Nivel::Taberna;
}
// Must write the same word NivelDe compares with, or a saved strong level would read back as
// Taberna.
QString TextoNivel(Nivel n) {
  return n == Nivel::Fuerte ? QStringLiteral("fuerte") : QStringLiteral("taberna");
}

// The settings file, made empty and private to the user when it is not there yet: QSettings
// keeps the permissions of the file it rewrites.
QString Archivo(const std::optional<std::string>& dada) {
  const std::string carpeta =
      dada ? *dada
           : RutaEn(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                        .toStdString(),
                    "mus");
  const std::string ruta = RutaEn(carpeta, "mus.conf");
  if (CrearCarpeta(carpeta)) {
    // Without O_TRUNC an existing file keeps its contents, and the 0600 mode applies only when
    // this call creates the file. A failed open is not reported; the path is returned all the
    // same.
    const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
  }
  return QString::fromStdString(ruta);
}

}  // namespace

AjustesVentana::AjustesVentana(const std::optional<std::string>& carpeta)
    : ajustes_(Archivo(carpeta), QSettings::IniFormat) {}

int AjustesVentana::Zoom() const {
  bool ok = false;
  const int z = ajustes_.value(kZoom, kZoomNormal).toInt(&ok);
  // Text that is not a number gives the normal zoom, while a number out of range goes to the
  // nearest limit: 400 reads as 250.
  return ok ? std::clamp(z, kZoomMinimo, kZoomMaximo) : kZoomNormal;
}

void AjustesVentana::GuardarZoom(int zoom) { ajustes_.setValue(kZoom, zoom); }

QByteArray AjustesVentana::Geometria() const { return ajustes_.value(kGeometria).toByteArray(); }

void AjustesVentana::GuardarGeometria(const QByteArray& geometria) {
  ajustes_.setValue(kGeometria, geometria);
}

bool AjustesVentana::Voces() const { return ajustes_.value(kVoces, false).toBool(); }

void AjustesVentana::GuardarVoces(bool voces) { ajustes_.setValue(kVoces, voces); }

bool AjustesVentana::Avance() const { return ajustes_.value(kAvance, true).toBool(); }
void AjustesVentana::GuardarAvance(bool avance) { ajustes_.setValue(kAvance, avance); }
bool AjustesVentana::DeclararPorMi() const { return ajustes_.value(kDeclarar, true).toBool(); }
void AjustesVentana::GuardarDeclararPorMi(bool si) { ajustes_.setValue(kDeclarar, si); }

bool AjustesVentana::Senas() const { return ajustes_.value(kClaveSenas, true).toBool(); }
void AjustesVentana::GuardarSenas(bool si) { ajustes_.setValue(kClaveSenas, si); }
bool AjustesVentana::SenasPorMi() const { return ajustes_.value(kClaveSenasPorMi, false).toBool(); }
void AjustesVentana::GuardarSenasPorMi(bool si) { ajustes_.setValue(kClaveSenasPorMi, si); }

int AjustesVentana::Velocidad() const {
  bool ok = false;
  const int v = ajustes_.value(kVelocidad, 1).toInt(&ok);
  // A stored 7 reads as 2 and -3 as 0, but "abc" reads as 1, so the result always fits the three
  // speeds.
  return ok ? std::clamp(v, 0, 2) : 1;
}

void AjustesVentana::GuardarVelocidad(int velocidad) { ajustes_.setValue(kVelocidad, velocidad); }

Nivel AjustesVentana::NivelCompanero() const { return NivelDe(ajustes_.value(kNivelCompanero)); }
void AjustesVentana::GuardarNivelCompanero(Nivel nivel) {
  ajustes_.setValue(kNivelCompanero, TextoNivel(nivel));
}
Nivel AjustesVentana::NivelContrarios() const { return NivelDe(ajustes_.value(kNivelContrarios)); }
void AjustesVentana::GuardarNivelContrarios(Nivel nivel) {
  ajustes_.setValue(kNivelContrarios, TextoNivel(nivel));
}

void AjustesVentana::Sincronizar() { ajustes_.sync(); }

}  // namespace mus
