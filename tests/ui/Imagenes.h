#pragma once
// Pictures against pictures: the share of pixels that differ, and a check against a reference
// image kept under the fixtures (regenerated with MUS_NUEVAS_IMAGENES=1 in the environment).
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QString>
#include <cstdlib>
#include <functional>

namespace mus::prueba {

// The share of the pixels of `zona` whose colour differs between the two pictures by more
// than `umbral` in some channel.
inline double Diferentes(const QImage& a, const QImage& b, QRect zona, int umbral = 40) {
  const QImage x = a.convertToFormat(QImage::Format_ARGB32);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32);
  int distintos = 0, total = 0;
  for (int j = zona.top(); j <= zona.bottom(); ++j) {
    for (int i = zona.left(); i <= zona.right(); ++i) {
      const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
      ++total;
      if (std::abs(qRed(p) - qRed(q)) > umbral || std::abs(qGreen(p) - qGreen(q)) > umbral ||
          std::abs(qBlue(p) - qBlue(q)) > umbral || std::abs(qAlpha(p) - qAlpha(q)) > umbral)
        ++distintos;
    }
  }
  return total == 0 ? 1.0 : static_cast<double>(distintos) / total;
}

// On a white ground, so that the reference is an ordinary opaque picture.
inline QImage SobreBlanco(const QImage& imagen) {
  QImage r(imagen.size(), QImage::Format_RGB32);
  r.setDevicePixelRatio(imagen.devicePixelRatio());
  r.fill(Qt::white);
  QPainter p(&r);
  p.drawImage(QPointF(0, 0), imagen);
  return r;
}

// `dibujar(densidad)` draws the picture of `tam` logical pixels for a screen of that density.
// It matches the reference `ruta`; drawn for twice the density it is the same picture in twice
// the pixels, not an enlarged one: shrunk back it matches the reference, and it has finer detail.
inline void ComprobarReferencia(const std::function<QImage(qreal)>& dibujar, const QString& ruta,
                                QSize tam) {
  SCOPED_TRACE(ruta.toStdString());
  const QImage hecha = SobreBlanco(dibujar(1.0));
  if (std::getenv("MUS_NUEVAS_IMAGENES") != nullptr) {
    QDir().mkpath(QFileInfo(ruta).path());
    ASSERT_TRUE(hecha.save(ruta));
  }
  const QImage referencia(ruta);
  ASSERT_EQ(referencia.size(), tam);
  EXPECT_LT(Diferentes(hecha, referencia, QRect(QPoint(0, 0), tam)), 0.002);
  const QImage doble = SobreBlanco(dibujar(2.0));
  ASSERT_EQ(doble.size(), tam * 2);
  const QImage reducida = doble.scaled(tam, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  EXPECT_LT(Diferentes(reducida, referencia, QRect(QPoint(0, 0), tam), 64), 0.06);
  const QImage ampliada =
      referencia.scaled(tam * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  EXPECT_GT(Diferentes(doble, ampliada, QRect(QPoint(0, 0), tam * 2), 24), 0.01);
}

}  // namespace mus::prueba
