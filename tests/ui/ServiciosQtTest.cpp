// The message, question and input boxes: texts, titles, buttons, and the answers that each
// way of closing them gives.
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "Apoyo.h"
#include "Cajas.h"
#include "ui/qt/ServiciosQt.h"

namespace mus::prueba {
namespace {

// The box is modal, so the test hands AlAbrirse what to do with it before calling Informacion; the
// checks run while that call is still waiting, and the Return key at their end is what lets it
// come back.
TEST(ServiciosQt, LaCajaDeInformacionTieneSuTituloSusLineasYUnBoton) {
  ServiciosQt ui;
  QWidget ventana;
  ventana.show();
  int llamadas = 0;
  // The counter pins down when the callback runs: it must already be 1 inside the open box and
  // still be 1 after Informacion returns, so one call comes before the box and none on closing.
  ui.FijarVentana(&ventana, [&] { ++llamadas; });
  bool visto = false;
  AlAbrirse<QMessageBox>(
      [&](QMessageBox* caja) {
        EXPECT_EQ(caja->windowTitle(), "Mus");
        // The text goes in with "\r\n" and must show with a plain "\n".
        EXPECT_EQ(caja->text(), QString::fromUtf8("La pareja 1 gana esta vaca.\n2 a 0 vaca."));
        EXPECT_EQ(caja->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(caja->buttons().size(), 1);
        EXPECT_EQ(caja->parentWidget(), &ventana);
        EXPECT_EQ(llamadas, 1) << "the table shows its texts before the box";
        QTest::keyClick(caja, Qt::Key_Return);
      },
      &visto);
  ui.Informacion("La pareja 1 gana esta vaca.\r\n2 a 0 vaca.", "Mus");
  // Without this check a box that never opened would skip every expectation in the lambda
  // unnoticed.
  EXPECT_TRUE(visto);
  EXPECT_EQ(llamadas, 1);
}

TEST(ServiciosQt, LaPreguntaSeRespondeConSusBotonesYCerrarlaDiceNo) {
  // In each case icono and defectoSi shape the question, usuario closes it and respuesta is what
  // Pregunta must return. The cases that press a button have the other one as default, and Escape
  // and closing have Yes as default, so an answer merely copied from the default would fail them.
  struct Caso {
    const char* nombre;
    Icono icono;
    bool defectoSi;
    std::function<void(QMessageBox*)> usuario;
    bool respuesta;
  } casos[] = {
      {"Enter on Yes by default", Icono::Pregunta, true,
       [](QMessageBox* c) { QTest::keyClick(c, Qt::Key_Return); }, true},
      {"Enter on No by default", Icono::Ninguno, false,
       [](QMessageBox* c) { QTest::keyClick(c, Qt::Key_Return); }, false},
      {"Yes pressed", Icono::Ninguno, false,
       [](QMessageBox* c) { c->button(QMessageBox::Yes)->click(); }, true},
      {"No pressed", Icono::Pregunta, true,
       [](QMessageBox* c) { c->button(QMessageBox::No)->click(); }, false},
      {"Escape", Icono::Pregunta, true, [](QMessageBox* c) { QTest::keyClick(c, Qt::Key_Escape); },
       false},
      {"window closed", Icono::Ninguno, true, [](QMessageBox* c) { c->close(); }, false},
  };
  ServiciosQt ui;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    bool visto = false;
    AlAbrirse<QMessageBox>(
        [&](QMessageBox* caja) {
          EXPECT_EQ(caja->windowTitle(), QString::fromUtf8("¿Desea cambiar de jugadores?"));
          // The question travels in the title and the text stays empty, so the two arguments
          // cannot be swapped unnoticed.
          EXPECT_EQ(caja->text(), "");
          EXPECT_EQ(caja->icon(),
                    c.icono == Icono::Pregunta ? QMessageBox::Question : QMessageBox::NoIcon);
          EXPECT_EQ(caja->buttons().size(), 2);
          EXPECT_EQ(caja->defaultButton(),
                    caja->button(c.defectoSi ? QMessageBox::Yes : QMessageBox::No));
          c.usuario(caja);
        },
        &visto);
    EXPECT_EQ(ui.Pregunta("", "¿Desea cambiar de jugadores?", c.icono, c.defectoSi), c.respuesta);
    EXPECT_TRUE(visto);
  }
}

TEST(ServiciosQt, LaEntradaDaLoEscritoYNadaAlCancelar) {
  // The default is "2", so the empty answer of a cancelled box cannot be confused with a default
  // accepted untouched.
  struct Caso {
    const char* nombre;
    std::function<void(QDialog*, QLineEdit*)> usuario;
    std::string respuesta;
  } casos[] = {
      {"typed, Enter",
       [](QDialog*, QLineEdit* l) {
         // The default starts selected, so these keys replace it: the answer is "1 3", not "21 3".
         QTest::keyClicks(l, "1 3");
         QTest::keyClick(l, Qt::Key_Return);
       },
       "1 3"},
      {"default kept, OK",
       [](QDialog* d, QLineEdit*) {
         d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
       },
       "2"},
      {"typed, Cancel",
       [](QDialog* d, QLineEdit* l) {
         // Something is typed first to show that Cancel drops it: the answer is empty, neither "7"
         // nor "2".
         QTest::keyClicks(l, "7");
         d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
       },
       ""},
      {"Escape", [](QDialog* d, QLineEdit*) { QTest::keyClick(d, Qt::Key_Escape); }, ""},
      {"window closed", [](QDialog* d, QLineEdit*) { d->close(); }, ""},
  };
  ServiciosQt ui;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Declared inside the loop so that each case must open its own box; a true left by an earlier
    // one would hide a miss.
    bool visto = false;
    AlAbrirse<QDialog>(
        [&](QDialog* caja) {
          EXPECT_EQ(caja->objectName(), "CajaEntrada");
          EXPECT_EQ(caja->windowTitle(), "Envido");
          EXPECT_EQ(caja->findChild<QLabel*>("Prompt")->text(),
                    QString::fromUtf8("¿Cuántas piedras?\nMínimo 2"));
          auto* linea = caja->findChild<QLineEdit*>("Entrada");
          EXPECT_EQ(linea->text(), "2");
          EXPECT_EQ(linea->selectedText(), "2") << "typing replaces the default";
          c.usuario(caja, linea);
        },
        &visto);
    EXPECT_EQ(ui.Entrada("¿Cuántas piedras?\r\nMínimo 2", "Envido", "2"), c.respuesta);
    EXPECT_TRUE(visto);
  }
}

}  // namespace
}  // namespace mus::prueba
