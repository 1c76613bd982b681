#pragma once
#include <QByteArray>
#include <QSettings>
#include <optional>
#include <string>

#include "lances/AsientoFuerte.h"

namespace mus {

// The window's own settings, kept between runs: the zoom, the table's size and place, the
// voices, the automatic advance and its speed, the declarations, the computer's levels, and
// what the table passes for the player (the señas). They go to the user's configuration
// folder (mus/mus.conf there, as QSettings keeps organisation and application "mus"), or with
// --carpeta DIR to DIR/mus.conf; the file is the user's only (0600). The game's mus.ini is
// never touched here.
class AjustesVentana {
 public:
  explicit AjustesVentana(const std::optional<std::string>& carpeta = std::nullopt);

  int Zoom() const;  // 100 when never chosen; always within 75..250
  void GuardarZoom(int zoom);
  QByteArray Geometria() const;  // empty when never kept
  void GuardarGeometria(const QByteArray& geometria);
  bool Voces() const;  // off by default
  void GuardarVoces(bool voces);
  bool Avance() const;  // the automatic advance, on by default
  void GuardarAvance(bool avance);
  bool DeclararPorMi() const;  // on by default
  void GuardarDeclararPorMi(bool si);
  bool Senas() const;  // "Se juega con señas", on by default
  void GuardarSenas(bool si);
  bool SenasPorMi() const;  // "Pasar mis señas por mí", off by default
  void GuardarSenasPorMi(bool si);
  int Velocidad() const;  // 0 slow, 1 normal (the default), 2 fast
  void GuardarVelocidad(int velocidad);
  // The levels of the partner and of the opponents: the tavern's by default.
  Nivel NivelCompanero() const;
  void GuardarNivelCompanero(Nivel nivel);
  Nivel NivelContrarios() const;
  void GuardarNivelContrarios(Nivel nivel);

  // Writes what was changed to the file now.
  void Sincronizar();

 private:
  QSettings ajustes_;
};

}  // namespace mus
