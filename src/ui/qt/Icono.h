#pragma once
#include <QIcon>
#include <QPixmap>

namespace mus {

// The program's own icon (the one its menu entry installs), drawn at every usual size.
QIcon IconoPrograma();
// The icon as a picture of `lado` logical pixels a side.
QPixmap ImagenIcono(int lado, qreal densidad = 1.0);

}  // namespace mus
