#pragma once
#include <QByteArray>
#include <QSettings>

namespace mus {

// The window's own settings, kept between runs in the user's configuration folder (QSettings,
// organisation and application "mus"): the zoom, the table's size and place, the voices, the
// automatic advance, its pace, and what the table says and passes for the player. The
// game's mus.ini is never touched here.
class AjustesVentana {
 public:
  AjustesVentana();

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

  // Writes what was changed to the file now.
  void Sincronizar();

 private:
  QSettings ajustes_;
};

}  // namespace mus
