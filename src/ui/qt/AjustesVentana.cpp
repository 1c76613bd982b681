#include "ui/qt/AjustesVentana.h"

#include <algorithm>

#include "ui/qt/VentanaMesa.h"

namespace mus {

namespace {
const QString kZoom = QStringLiteral("zoom");
const QString kGeometria = QStringLiteral("geometria");
const QString kVoces = QStringLiteral("voces");
const QString kAvance = QStringLiteral("avance");
const QString kDeclarar = QStringLiteral("declarar");
const QString kVelocidad = QStringLiteral("velocidad");
const QString kClaveSenas = QStringLiteral("senas");
const QString kClaveSenasPorMi = QStringLiteral("senasPorMi");
}  // namespace

AjustesVentana::AjustesVentana()
    : ajustes_(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("mus"),
               QStringLiteral("mus")) {}

int AjustesVentana::Zoom() const {
  bool ok = false;
  const int z = ajustes_.value(kZoom, kZoomNormal).toInt(&ok);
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
  return ok ? std::clamp(v, 0, 2) : 1;
}

void AjustesVentana::GuardarVelocidad(int velocidad) { ajustes_.setValue(kVelocidad, velocidad); }

void AjustesVentana::Sincronizar() { ajustes_.sync(); }

}  // namespace mus
