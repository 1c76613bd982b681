// The table's window: the game's keys in Text1 reach the table, and the window shows the
// table's texts. A twin table run by the engine alone, with the same seed and the same
// answers, says what the window must show after every key.
#include <QFontInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "Apoyo.h"
#include "Cajas.h"
#include "mesa/Cartas.h"
#include "ui/qt/ServiciosQt.h"
#include "ui/qt/Tapete.h"
#include "ui/qt/VentanaMesa.h"

namespace mus::prueba {
namespace {

TEST(TraducirTecla, DaLosCodigosDeTeclaYLaMascaraDeLaMesa) {
  const auto S = Qt::ShiftModifier, C = Qt::ControlModifier, A = Qt::AltModifier,
             K = Qt::KeypadModifier;
  struct Caso {
    Qt::Key tecla;
    Qt::KeyboardModifiers mods;
    quint32 escaneo;
    bool evdev;
    TeclaMesa esperada;
  } casos[] = {
      {Qt::Key_Return, {}, 0, false, {13, 0}},
      {Qt::Key_Enter, K, 0, false, {13, 0}},
      {Qt::Key_Return, A, 36, true, {13, 4}},
      {Qt::Key_Q, {}, 0, false, {81, 0}},
      {Qt::Key_Q, S | C | A, 24, true, {81, 7}},
      {Qt::Key_0, {}, 0, false, {48, 0}},
      // Shift+Ctrl+0 in the US layout (")") and in the Spanish one ("=").
      {Qt::Key_ParenRight, S | C, 0, false, {48, 3}},
      {Qt::Key_Equal, S | C, 0, false, {48, 3}},
      {Qt::Key_Equal, S | C, 19, true, {48, 3}},
      {Qt::Key_ParenRight, S | C | A, 19, true, {48, 7}},
      // With scan codes the "=" key of the US layout is not the 0 key.
      {Qt::Key_Equal, S | C, 21, true, {0, 3}},
      // The keypad's 0 is another key.
      {Qt::Key_0, K, 0, false, {0, 0}},
      {Qt::Key_0, K, 90, true, {0, 0}},
      {Qt::Key_A, C, 0, false, {0, 2}},
      {Qt::Key_Escape, {}, 9, true, {0, 0}},
  };
  for (const Caso& c : casos) {
    QKeyEvent e(QEvent::KeyPress, c.tecla, c.mods, c.escaneo, 0, 0);
    const TeclaMesa t = TraducirTecla(e, c.evdev);
    EXPECT_EQ(t.codigo, c.esperada.codigo) << "key " << c.tecla << " scan " << c.escaneo;
    EXPECT_EQ(t.mayus, c.esperada.mayus) << "key " << c.tecla << " scan " << c.escaneo;
  }
}

TEST(VentanaMesa, LasTeclasEnText1MuevenLaMesaYLaVentanaMuestraLoQueTiene) {
  Modulo modulo;
  Elegir(modulo);
  ServiciosQt ui;
  ReproductorFalso mp;
  Azar azar(1);
  Form1 mesa(modulo, ui, mp, azar, kCarpeta);
  std::vector<Salida> salidas;
  VentanaMesa ventana(mesa, [&](Salida s) { salidas.push_back(s); });
  ui.FijarVentana(&ventana, [&] { ventana.Refrescar(); });
  Contestador contestador;
  contestador.politica = PoliticaMesa();
  contestador.panel = [&] { return PanelMostrado(ventana); };
  mesa.Form_Load();
  ventana.Refrescar();
  ventana.show();
  ventana.resize(700, 260);  // a narration panel of a few lines, that has to scroll

  Modulo moduloGemelo;
  Elegir(moduloGemelo);
  ServiciosGuion uiGemelo;
  uiGemelo.politica = PoliticaMesa();
  ReproductorFalso mpGemelo;
  Azar azarGemelo(1);
  Form1 gemelo(moduloGemelo, uiGemelo, mpGemelo, azarGemelo, kCarpeta);
  uiGemelo.mesa = &gemelo.mesa();
  gemelo.Form_Load();

  auto comprobar = [&](const std::string& paso) {
    SCOPED_TRACE(paso);
    EXPECT_EQ(ConCrLf(ventana.Text1()->toPlainText()), gemelo.mesa().Text1);
    // The panel is the log of the hand: it ends with what the table says now.
    EXPECT_TRUE(AcabaEn(ventana.Text2()->toPlainText(), gemelo.mesa().Text2))
        << ventana.Text2()->toPlainText().toStdString();
    EXPECT_EQ(ConCrLf(ventana.Text3()->text()), gemelo.mesa().Text3);
    EXPECT_EQ(mesa.mesa().Estado, gemelo.mesa().Estado);
    EXPECT_EQ(Describir(contestador.cajas), Describir(uiGemelo.cajas));
    const QScrollBar* barra = ventana.Text2()->verticalScrollBar();
    EXPECT_EQ(barra->value(), barra->maximum()) << "the narration shows its end";
  };
  comprobar("load");

  const auto S = Qt::ShiftModifier, C = Qt::ControlModifier, A = Qt::AltModifier;
  const auto paso = [](Form1& f) { f.EjecutarPaso(); };
  const auto nada = [](Form1&) {};
  struct Pulsacion {
    const char* nombre;
    Qt::Key tecla;
    Qt::KeyboardModifiers mods;
    std::function<void(Form1&)> enLaMesa;
  } pulsaciones[] = {
      {"Enter: the mus question", Qt::Key_Return, {}, paso},
      {"Enter: the mus question again", Qt::Key_Return, {}, paso},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, paso},
      {"Enter", Qt::Key_Return, {}, paso},
      {"Shift+Ctrl+0", Qt::Key_ParenRight, S | C,
       [](Form1& f) { MostrarCartas(f.mesa(), f.contexto(), -1); }},
      {"Enter with Alt", Qt::Key_Return, A, paso},
      {"Shift+0", Qt::Key_ParenRight, S, nada},
      {"Ctrl+0", Qt::Key_0, C, nada},
      {"Shift+Ctrl+Alt+0", Qt::Key_ParenRight, S | C | A, nada},
      {"a letter", Qt::Key_A, {}, nada},
      {"Escape", Qt::Key_Escape, {}, nada},
      {"Q", Qt::Key_Q, {}, [](Form1& f) { DejarMano(f); }},
      {"Enter", Qt::Key_Return, {}, paso},
      {"Enter", Qt::Key_Return, {}, paso},
      {"Shift+Ctrl+0, Spanish layout", Qt::Key_Equal, S | C,
       [](Form1& f) { MostrarCartas(f.mesa(), f.contexto(), -1); }},
      {"Ctrl+Q", Qt::Key_Q, C, [](Form1& f) { DejarMano(f); }},
  };
  for (const Pulsacion& p : pulsaciones) {
    QTest::keyClick(ventana.Text1(), p.tecla, p.mods);
    p.enLaMesa(gemelo);
    comprobar(p.nombre);
  }
  EXPECT_GE(contestador.cajas.size(), 4u);
  EXPECT_TRUE(salidas.empty());
}

TEST(VentanaMesa, LaDisposicionYUnaTeclaEnLaVentanaQueDaElFocoAText1) {
  Modulo modulo;
  Elegir(modulo);
  ServiciosQt ui;
  ReproductorFalso mp;
  Azar azar(1);
  Form1 mesa(modulo, ui, mp, azar, kCarpeta);
  VentanaMesa ventana(mesa, [](Salida) { ADD_FAILURE() << "no key here ends anything"; });
  mesa.Form_Load();
  ventana.Refrescar();
  ventana.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));

  EXPECT_EQ(ventana.windowTitle(), QString::fromUtf8("La tasca del tío Zacunto"));
  const QRect r1 = ventana.Text1()->geometry(), r2 = ventana.Text2()->geometry(),
              r3 = ventana.Text3()->geometry();
  // The table at the top, then Text1 as a seat's name and its cards, then Text2 and Text3.
  EXPECT_LT(ventana.tapete()->geometry().bottom(), r1.top());
  EXPECT_LT(r1.bottom(), r2.top());
  EXPECT_LT(r2.bottom(), r3.top());
  EXPECT_GE(r1.height(), 2 * ventana.Text1()->fontMetrics().lineSpacing());
  EXPECT_GT(r2.height(), r1.height());
  EXPECT_EQ(r1.width(), r2.width());
  EXPECT_EQ(r1.width(), r3.width());
  for (QPlainTextEdit* t : {ventana.Text1(), ventana.Text2()}) {
    EXPECT_TRUE(t->isReadOnly());
    EXPECT_TRUE(QFontInfo(t->font()).fixedPitch());
  }
  EXPECT_TRUE(ventana.Text3()->isReadOnly());

  ventana.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
  ventana.Text2()->setFocus();
  ASSERT_TRUE(ventana.Text2()->hasFocus());
  // A key that is not the game's, pressed on the window itself, gives Text1 the focus; the
  // game's keys from Text2 and Text3 run the table at once (VentanaMesa.TrasPincharEn...).
  QTest::keyClick(&ventana, Qt::Key_A);
  EXPECT_TRUE(ventana.Text1()->hasFocus());
  EXPECT_EQ(mesa.mesa().Estado, Paso::Mus) << "no step ran";
}

}  // namespace
}  // namespace mus::prueba
