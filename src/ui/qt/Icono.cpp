/*
 * Renders the embedded SVG onto transparent pixmaps, one for each size, and gathers them into an
 * icon.
 */
#include "ui/qt/Icono.h"

#include <QPainter>
#include <QSvgRenderer>

namespace mus {

QPixmap ImagenIcono(int lado, qreal densidad) {
  // Side 16 at density 2 gives 32 x 32 real pixels, still painted in 16 x 16 units.
  QImage imagen(QSize(lado, lado) * densidad, QImage::Format_ARGB32_Premultiplied);
  imagen.setDevicePixelRatio(densidad);
  imagen.fill(Qt::transparent);
  QSvgRenderer svg(QStringLiteral(":/mus/mus.svg"));
  QPainter p(&imagen);
  if (svg.isValid()) svg.render(&p, QRectF(0, 0, lado, lado));
  p.end();
  return QPixmap::fromImage(imagen);
}

QIcon IconoPrograma() {
  QIcon icono;
  for (int lado : {16, 24, 32, 48, 64, 128, 256}) icono.addPixmap(ImagenIcono(lado));
  return icono;
}

}  // namespace mus
