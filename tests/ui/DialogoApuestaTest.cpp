// The betting dialog as the betting steps show it: through the window services, one
// instance for the whole run, Paso under the Enter key at every showing.
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "Cajas.h"
#include "puertos/Dialog.h"
#include "ui/qt/DialogoApuesta.h"
#include "ui/qt/ServiciosQt.h"

namespace mus::prueba {
namespace {

std::vector<std::string> Visibles(DialogoApuesta* d) {
  std::vector<std::string> r;
  for (int i = 0; i < 4; ++i)
    if (!d->Command1(i)->isHidden()) r.push_back(Leyenda(d->Command1(i)).toStdString());
  return r;
}

TEST(DialogoApuesta, CadaVezOfreceSusBotonesConPasoEnEnter) {
  ServiciosQt ui;
  Dialog dialogo;
  // The showings follow one another on the same dialog, as in a run.
  struct Caso {
    const char* titulo;
    int16_t modo;
    std::vector<std::string> botones;
    std::function<void(DialogoApuesta*)> usuario;
    int16_t pulsado;
  } casos[] = {
      {"La grande",
       -1,
       {"Paso", "Envido", "Envido Más", "Órdago"},
       [](DialogoApuesta* d) { QTest::keyClick(d->focusWidget(), Qt::Key_Return); },
       0},
      {"La chica",
       0,
       {"Paso", "Quiero", "Envido Más", "Órdago"},
       [](DialogoApuesta* d) {
         d->Command1(3)->setFocus();
         QTest::keyClick(d->Command1(3), Qt::Key_Space);
       },
       3},
      // Escape and the window's close do nothing; only a button closes it.
      {"Los pares",
       -2,
       {"Paso", "Quiero"},
       [](DialogoApuesta* d) {
         QTest::keyClick(d, Qt::Key_Escape);
         d->close();
         EXPECT_TRUE(d->isVisible());
         QTest::mouseClick(d->Command1(1), Qt::LeftButton);
       },
       1},
      {"El juego",
       -1,
       {"Paso", "Envido", "Envido Más", "Órdago"},
       [](DialogoApuesta* d) { QTest::keyClick(d->focusWidget(), Qt::Key_Space); },
       0},
  };
  DialogoApuesta* instancia = nullptr;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    bool visto = false;
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<DialogoApuesta*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      visto = true;
      if (instancia == nullptr) instancia = d;
      EXPECT_EQ(d, instancia) << "one dialog for the whole run";
      EXPECT_EQ(d->windowTitle().toStdString(), c.titulo);
      EXPECT_EQ(Visibles(d), c.botones);
      EXPECT_EQ(d->focusWidget(), d->Command1(0));
      EXPECT_FALSE(d->windowFlags() & Qt::WindowCloseButtonHint);
      c.usuario(d);
      if (d->isVisible()) {
        ADD_FAILURE() << "the dialog is still open";
        d->Command1(0)->click();
      }
    });
    EXPECT_EQ(dialogo.Mostrar(ui, c.titulo, c.modo), c.pulsado);
    EXPECT_TRUE(visto);
    EXPECT_EQ(ui.Dialogo(), instancia);
  }
  // Two rows of two: Paso top left, Envido top right, Envido Más and Órdago under them.
  const DialogoApuesta* d = ui.Dialogo();
  ASSERT_NE(d, nullptr);
  const QRect b0 = d->Command1(0)->geometry(), b1 = d->Command1(1)->geometry(),
              b2 = d->Command1(2)->geometry(), b3 = d->Command1(3)->geometry();
  EXPECT_EQ(b0.top(), b1.top());
  EXPECT_LT(b0.right(), b1.left());
  EXPECT_EQ(b2.left(), b0.left());
  EXPECT_EQ(b3.left(), b1.left());
  EXPECT_LT(b0.bottom(), b2.top());
  EXPECT_EQ(b2.top(), b3.top());
}

}  // namespace
}  // namespace mus::prueba
