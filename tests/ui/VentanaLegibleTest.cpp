// The table window as a player meets it: boxes that show their whole question, the betting
// dialog that says what is being answered, the game's keys from any control, the history of
// the hand, the zoom and the settings kept between runs, and what a screen reader hears.
#include <sys/stat.h>

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QShortcut>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <map>

#include "Apoyo.h"
#include "Cajas.h"
#include "mesa/Cartas.h"
#include "ui/qt/Accesible.h"
#include "ui/qt/AplicacionQt.h"
#include "ui/qt/Ayuda.h"
#include "ui/qt/Colocacion.h"
#include "ui/qt/DialogoApuesta.h"
#include "ui/qt/GuardaCajas.h"
#include "ui/qt/Historial.h"
#include "ui/qt/LecturaMesa.h"
#include "ui/qt/ServiciosQt.h"
#include "ui/qt/VentanaHistorial.h"
#include "ui/qt/VentanaInicio.h"
#include "ui/qt/VentanaMesa.h"

namespace mus::prueba {
namespace {

// A table in its window, and its twin run by the engine alone with the same seed and answers.
struct MesaYGemelo {
  // Members are built in this order and destroyed in reverse. Each Form1 takes its module,
  // services, player and random source by reference and the window takes the table, so whatever is
  // passed to a constructor has to be declared above it.
  Modulo modulo, moduloGemelo;
  ServiciosQt ui;
  ReproductorFalso mp, mpGemelo;
  // Both sources start from seed 1, so table and twin draw the same numbers as long as they make
  // the same draws in the same order. An extra step on one side puts them out of line for the rest
  // of the test.
  Azar azar{1}, azarGemelo{1};
  Form1 mesa{modulo, ui, mp, azar, kCarpeta};
  VentanaMesa ventana{mesa, [](Salida) { ADD_FAILURE() << "nothing here ends the table"; }};
  ServiciosGuion uiGemelo;
  Form1 gemelo{moduloGemelo, uiGemelo, mpGemelo, azarGemelo, kCarpeta};
  // Answers the boxes that the real window opens and records them in cajas, which Comprobar
  // compares with the boxes that the twin's scripted services recorded.
  Contestador contestador;
  std::vector<std::string> pasosGemelo;  // the twin's narration after each step

  // Both sides get the same choices and the same answering policy before either loads, since
  // loading already puts text on the table. The window's callbacks are also in place before
  // Form_Load, and the explicit Refrescar copies the loaded state to the window before it is
  // shown.
  MesaYGemelo() {
    Elegir(modulo);
    Elegir(moduloGemelo);
    ui.FijarVentana(&ventana, [this] { ventana.Refrescar(); });
    // Three hooks are handed to the services: the line that describes the standing bet, the zone
    // where boxes may open, and the way to open the history, which the betting dialog's Ctrl+H
    // ends up calling.
    ui.FijarMesa([this] { return QString::fromStdString(TextoApuesta(mesa)); },
                 [this] { return ventana.ZonaCajas(); }, [this] { ventana.AbrirHistorial(); });
    contestador.politica = PoliticaMesa();
    // Gives the answering side the panel as the window shows it, not the table's own string.
    contestador.panel = [this] { return PanelMostrado(ventana); };
    uiGemelo.politica = PoliticaMesa();
    uiGemelo.mesa = &gemelo.mesa();
    mesa.Form_Load();
    ventana.Refrescar();
    ventana.show();
    gemelo.Form_Load();
  }
  // Must follow each key press that runs a step in the window. The narration is saved here because
  // the twin's Text2 holds the current step's text, not the whole hand.
  void PasoGemelo() {
    gemelo.EjecutarPaso();
    pasosGemelo.push_back(gemelo.mesa().Text2);
  }
  // Cards, score, state and the list of boxes must match exactly, with the window's line ends
  // turned into CRLF first. The narration need only end with the twin's text, because the window's
  // panel keeps the hand's earlier steps above the latest one.
  void Comprobar() {
    EXPECT_EQ(ConCrLf(ventana.Text1()->toPlainText()), gemelo.mesa().Text1);
    EXPECT_TRUE(AcabaEn(ventana.Text2()->toPlainText(), gemelo.mesa().Text2))
        << ventana.Text2()->toPlainText().toStdString();
    EXPECT_EQ(ConCrLf(ventana.Text3()->text()), gemelo.mesa().Text3);
    EXPECT_EQ(mesa.mesa().Estado, gemelo.mesa().Estado);
    EXPECT_EQ(Describir(contestador.cajas), Describir(uiGemelo.cajas));
  }
};

// Runs five keys one after another on a single table, so each case starts from the state the one
// before left. The twin does the same action directly, and a key that was lost or handled twice
// shows up as a difference in Comprobar.
TEST(VentanaMesa, TrasPincharEnLaNarracionOElTanteoCadaTeclaDelJuegoLlegaALaMesa) {
  MesaYGemelo m;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&m.ventana));
  m.ventana.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m.ventana));
  struct Caso {
    const char* nombre;
    // For the narration this is the viewport, since a Qt scroll area receives its mouse clicks
    // there and not on the outer widget.
    QWidget* pinchado;
    // The key as Qt reports it after the layout has been applied: with Shift held, the 0 key of a
    // US keyboard arrives as a closing parenthesis, which is why the third case sends that and not
    // Key_0.
    Qt::Key tecla;
    Qt::KeyboardModifiers mods;
    // What the key should do, carried out on the twin without any window.
    std::function<void(MesaYGemelo&)> gemelo;
  } casos[] = {
      {"Enter after a click on the narration",
       m.ventana.Text2()->viewport(),
       Qt::Key_Return,
       {},
       [](MesaYGemelo& g) { g.PasoGemelo(); }},
      {"Enter after a click on the score line",
       m.ventana.Text3(),
       Qt::Key_Return,
       {},
       [](MesaYGemelo& g) { g.PasoGemelo(); }},
      {"Shift+Ctrl+0 from the narration", m.ventana.Text2()->viewport(), Qt::Key_ParenRight,
       Qt::ShiftModifier | Qt::ControlModifier,
       [](MesaYGemelo& g) { MostrarCartas(g.gemelo.mesa(), g.gemelo.contexto(), -1); }},
      {"Q from the score line",
       m.ventana.Text3(),
       Qt::Key_Q,
       {},
       [](MesaYGemelo& g) { DejarMano(g.gemelo); }},
      {"Enter from the menu bar's window", m.ventana.Text2()->viewport(), Qt::Key_Enter,
       Qt::KeypadModifier, [](MesaYGemelo& g) { g.PasoGemelo(); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // A box that closed leaves the table to be activated again (the window manager's part,
    // which the offscreen platform leaves undone).
    QApplication::setActiveWindow(&m.ventana);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m.ventana));
    // A real click, not setFocus, so that the control's own focus policy decides where the focus
    // goes.
    QTest::mouseClick(c.pinchado, Qt::LeftButton, {}, QPoint(5, 5));
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    // Checks the premise of the case: if the cards still had the focus, the key would reach the
    // table by its ordinary route and the case would prove nothing.
    ASSERT_NE(foco, m.ventana.Text1()) << "the click moved the focus away from the cards";
    // One key press, one step: no press is spent on moving the focus back.
    QTest::keyClick(foco, c.tecla, c.mods);
    c.gemelo(m);
    m.Comprobar();
  }
  // Keeps the box comparison from passing on two empty lists: at least two boxes must have opened
  // during the five cases.
  EXPECT_GE(m.contestador.cajas.size(), 2u);
}

// Checks the menu from both sides: triggering an item has the effect of its key, and no action
// with a wider shortcut context claims a key that belongs to the table, since Qt would then
// deliver the key to the action instead.
TEST(VentanaMesa, ElMenuLlevaLasTeclasDelJuegoYNingunAtajoLesQuitaNada) {
  MesaYGemelo m;
  QMenuBar* menu = m.ventana.Menu();
  std::vector<std::string> titulos;
  for (QAction* a : menu->actions()) titulos.push_back(a->text().toStdString());
  EXPECT_EQ(titulos, (std::vector<std::string>{"&Partida", "&Ver", "Se&ñas", "A&yuda"}));
  // Finds an action by its object name, so the test does not depend on the visible wording. It
  // uses EXPECT because the ASSERT macros of GoogleTest can't be used in a function that returns a
  // value.
  auto accion = [&](const char* nombre) {
    auto* a = m.ventana.findChild<QAction*>(QString::fromLatin1(nombre));
    EXPECT_NE(a, nullptr) << nombre;
    return a;
  };
  // The game's keys through the menu: as if pressed.
  accion("AccionTodasLasCartas")->trigger();
  MostrarCartas(m.gemelo.mesa(), m.gemelo.contexto(), -1);
  m.Comprobar();
  accion("AccionNuevaMano")->trigger();
  DejarMano(m.gemelo);
  m.Comprobar();
  EXPECT_EQ(accion("AccionLetraMasGrande")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Plus));
  EXPECT_EQ(accion("AccionLetraMasPequena")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Minus));
  EXPECT_EQ(accion("AccionTeclas")->shortcut(), QKeySequence(Qt::Key_F1));
  QAction* voces = accion("AccionVoces");
  EXPECT_TRUE(voces->isCheckable());
  EXPECT_FALSE(voces->isChecked());
  // Shift+Ctrl+0 is the table's, whatever the layout makes of it; Q too.
  const QKeySequence delJuego[] = {QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_0),
                                   QKeySequence(Qt::CTRL | Qt::Key_0),
                                   QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_ParenRight),
                                   QKeySequence(Qt::CTRL | Qt::Key_ParenRight),
                                   QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Equal),
                                   QKeySequence(Qt::CTRL | Qt::Key_Equal),
                                   QKeySequence(Qt::Key_Q),
                                   QKeySequence(Qt::CTRL | Qt::Key_Q),
                                   QKeySequence(Qt::Key_Return)};
  // The items show those keys, but only as the menu bar's own (WidgetShortcut): no shortcut
  // takes them from the table. And an item's name is its words, with no tab for its key.
  EXPECT_EQ(accion("AccionNuevaMano")->shortcut(), QKeySequence(Qt::Key_Q));
  EXPECT_EQ(accion("AccionTodasLasCartas")->shortcut(),
            QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_0));
  // Walks through the actions found anywhere below the window, not just those in the four menus,
  // so a shortcut added on another child widget is checked too.
  for (QAction* a : m.ventana.findChildren<QAction*>()) {
    EXPECT_FALSE(a->text().contains(QLatin1Char('\t'))) << a->text().toStdString();
    if (a->shortcutContext() == Qt::WidgetShortcut) continue;
    // An action can carry several shortcuts, and shortcut() returns just the first, so the whole
    // list is compared.
    for (const QKeySequence& atajo : a->shortcuts())
      for (const QKeySequence& k : delJuego) EXPECT_NE(atajo, k) << a->objectName().toStdString();
  }
  // F1 opens the help, on its keys page, which names every key of the table.
  m.ventana.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m.ventana));
  // The key goes to the cards, the control that handles the game's keys, to show that the help
  // shortcut works from there too.
  QTest::keyClick(m.ventana.Text1(), Qt::Key_F1);
  ASSERT_NE(m.ventana.Ayuda(), nullptr);
  EXPECT_TRUE(m.ventana.Ayuda()->isVisible());
  EXPECT_EQ(m.ventana.Ayuda()->Paginas()->currentIndex(), VentanaAyuda::Teclas);
  for (const char* tecla :
       {"Enter", "Q", "Mayús+Ctrl+0", "Ctrl++", "Ctrl+-", "F1", "Alt+P", "Alt+Q", "Alt+E", "Alt+O"})
    EXPECT_TRUE(TextoTeclas().contains(QString::fromUtf8(tecla))) << tecla;
  EXPECT_TRUE(TextoAcercaDe().contains(QStringLiteral(MUS_VERSION)));
  m.ventana.Ayuda()->hide();
  EXPECT_EQ(m.mesa.mesa().Estado, Paso::Mus) << "F1 ran no step";
}

// Wide enough for the title in the frame, at the box's letter and at the usual one.
void TituloCabe(const QWidget* caja) {
  // Bold application font stands for the title as a window frame may draw it. The wider of the two
  // measures counts, plus 100 pixels: a title 180 pixels wide needs a box of at least 280.
  QFont negrita = QApplication::font();
  negrita.setBold(true);
  const int titulo = std::max(QFontMetrics(negrita).horizontalAdvance(caja->windowTitle()),
                              QFontMetrics(caja->font()).horizontalAdvance(caja->windowTitle()));
  EXPECT_GE(caja->width(), titulo + 100) << caja->windowTitle().toStdString();
}

// The texts the box shows, in its labels.
std::vector<std::string> Rotulos(const QWidget* caja) {
  // Hidden labels and labels without text, such as one that holds just an icon, are left out, so a
  // test can compare the result with the exact list of texts a player sees. Line ends are turned
  // into CRLF to match the table's strings.
  std::vector<std::string> r;
  for (const QLabel* l : caja->findChildren<QLabel*>())
    if (l->isVisible() && !l->text().isEmpty()) r.push_back(ConCrLf(l->text()));
  return r;
}

// Repeats the checks at three zooms with a fresh table each time. The boxes are opened through the
// same service calls the game uses, and each one is inspected and closed from inside a handler
// while the call waits.
TEST(Cajas, CadaCajaEsTanAnchaComoSuTituloYMuestraSuPreguntaConCualquierLetra) {
  for (int zoom : {100, 150, 250}) {
    SCOPED_TRACE(zoom);
    MesaYGemelo m;
    m.ventana.FijarZoom(zoom);
    // The expected letter of the boxes: with an application font of 10 points, zoom 150 gives 15
    // and zoom 250 gives 25.
    const double puntos = QApplication::font().pointSizeF() * zoom / 100.0;
    ServiciosQt& ui = m.ui;
    auto comun = [&](QWidget* caja) {
      TituloCabe(caja);
      EXPECT_NEAR(caja->font().pointSizeF(), puntos, 0.01) << "the box follows the zoom";
      EXPECT_FALSE(caja->windowFlags() & Qt::WindowMinimizeButtonHint);
      EXPECT_FALSE(caja->windowFlags() & Qt::WindowMaximizeButtonHint);
      // Window-modal blocks the table below but not unrelated windows, which is what lets the
      // history stay usable beside an open box.
      EXPECT_EQ(caja->windowModality(), Qt::WindowModal);
    };
    for (const char* titulo : {"¿Tiene pares?", "¿Tiene Juego?", "¿mus?"}) {
      // Set when the handler has run. Without the check on it below, a box that failed to open, or
      // had another type, would skip the expectations inside the handler unnoticed.
      bool visto = false;
      // The handler has to be armed before Pregunta is called, because that call doesn't return
      // until the box has been answered.
      AlAbrirse<QMessageBox>(
          [&](QMessageBox* caja) {
            comun(caja);
            EXPECT_EQ(caja->text(), "") << "the question's body as the table gave it";
            // The table passes an empty body and puts the question in the title. The box must
            // repeat that title inside as its one visible text, so the player need not read it off
            // the frame.
            EXPECT_EQ(Rotulos(caja), std::vector<std::string>{titulo});
            caja->button(QMessageBox::Yes)->click();
          },
          &visto);
      EXPECT_TRUE(ui.Pregunta("", titulo, Icono::Pregunta, true));
      EXPECT_TRUE(visto);
    }
    bool visto = false;
    AlAbrirse<QMessageBox>(
        [&](QMessageBox* caja) {
          comun(caja);
          EXPECT_EQ(Rotulos(caja), std::vector<std::string>{"La pareja 1 gana este juego"});
          caja->buttons().front()->click();
        },
        &visto);
    ui.Informacion("La pareja 1 gana este juego", "Mus");
    EXPECT_TRUE(visto);
    visto = false;
    AlAbrirse<QDialog>(
        [&](QDialog* caja) {
          comun(caja);
          EXPECT_EQ(Rotulos(caja), std::vector<std::string>{"¿Cuántas más envida?"});
          caja->reject();
        },
        &visto);
    // Cancelling gives an empty string, not the default answer \"2\" that the input box was opened
    // with.
    EXPECT_EQ(ui.Entrada("¿Cuántas más envida?", "Envite a grande", "2"), "");
    EXPECT_TRUE(visto);
    // The discard prompt, whose last line is long: on the screen whole, wrapped if need be.
    const std::string descarte =
        "Sus cartas son:\r\n1. Tres       de copas     \r\n2. Caballo    de bastos    \r\n"
        "3. Sota       de copas     \r\n4. Cuatro     de bastos    \r\n\r\n"
        "introduzca los números de las cartas que quiere desechar: ";
    visto = false;
    AlAbrirse<QDialog>(
        [&](QDialog* caja) {
          comun(caja);
          const QRect pantalla = m.ventana.screen()->availableGeometry();
          // A long line may not push the box past the screen; the width is bounded here and the
          // height the text then needs is checked below.
          EXPECT_LE(caja->width(), pantalla.width());
          auto* prompt = caja->findChild<QLabel*>("Prompt");
          EXPECT_EQ(ConCrLf(prompt->text()), descarte);
          const QFontMetrics fm(prompt->font());
          // Lays the text out again at the label's real width, with 10000 pixels of height so that
          // nothing limits the wrapping. The resulting rectangle is the room the whole prompt
          // needs, and the label must be at least that large both ways.
          const QRect necesita = fm.boundingRect(QRect(0, 0, prompt->width(), 10000),
                                                 Qt::TextWordWrap, prompt->text());
          EXPECT_LE(necesita.width(), prompt->width());
          EXPECT_LE(necesita.height(), prompt->height());
          caja->reject();
        },
        &visto);
    EXPECT_EQ(ui.Entrada(descarte, "Sustituir cartas", ""), "");
    EXPECT_TRUE(visto);

    // The betting dialog in its two modes, over a table with a bet standing in pares.
    m.mesa.mesa().Estado = Paso::RespuestasPares;
    // A bet of 3 by pair 0 is written straight into the table, so the dialog's label can be tested
    // without playing up to that point.
    m.mesa.mesa().Apuesta = 3;
    m.mesa.mesa().ParejaEnvida = 0;
    struct Modo {
      const char* titulo;
      int16_t noEnvidado;
      const char* rotulo;
    } modos[] = {
        {"Envite a pares", 0, "Pares. Envite de 3 piedras de la pareja 0: El Cura y Ñoño Gómez."},
        {"Envite a pares", -2, "Pares. Órdago de la pareja 0: El Cura y Ñoño Gómez."}};
    for (const Modo& modo : modos) {
      // In Apuesta, -1 means an órdago. The value stays on the table afterwards, so the mode with
      // the ordinary bet of 3 has to run first.
      if (modo.noEnvidado == -2) m.mesa.mesa().Apuesta = -1;
      visto = false;
      AlAbrirse<DialogoApuesta>(
          [&](DialogoApuesta* d) {
            TituloCabe(d);
            EXPECT_FALSE(d->windowFlags() & Qt::WindowMinimizeButtonHint);
            EXPECT_EQ(d->Rotulo()->text().toStdString(), modo.rotulo);
            EXPECT_TRUE(d->Rotulo()->isVisible());
            // Ctrl+H opens the history, in a window that the dialog does not block.
            auto* pista = d->findChild<QLabel*>("Pista");
            ASSERT_NE(pista, nullptr);
            EXPECT_TRUE(pista->isVisible());
            auto* atajo = d->findChild<QShortcut*>();
            ASSERT_NE(atajo, nullptr);
            EXPECT_EQ(atajo->key(), QKeySequence(Qt::CTRL | Qt::Key_H));
            // Fires the shortcut's signal directly, so this part doesn't depend on which window
            // the platform considers active; the key itself was compared just above.
            emit atajo->activated();
            ASSERT_NE(m.ventana.VistaHistorial(), nullptr);
            EXPECT_TRUE(m.ventana.VistaHistorial()->isVisible());
            // Having no parent keeps the history out of the window tree that the dialog's modality
            // blocks.
            EXPECT_EQ(m.ventana.VistaHistorial()->parentWidget(), nullptr);
            EXPECT_EQ(d->windowModality(), Qt::WindowModal);
            m.ventana.VistaHistorial()->hide();
            const QFontMetrics fm(d->font());
            for (int i = 0; i < 4; ++i)
              if (d->Command1(i)->isVisible()) {
                // Measures the caption as the player reads it, in the dialog's zoomed font; a
                // button narrower than that would cut its text.
                EXPECT_GE(d->Command1(i)->width(), fm.horizontalAdvance(Leyenda(d->Command1(i))));
              }
            // Enter on the control that has the focus must choose Paso, which closes the dialog
            // and makes Mostrar return 0.
            QTest::keyClick(d->focusWidget(), Qt::Key_Return);
          },
          &visto);
      EXPECT_EQ(m.modulo.dialogo.Mostrar(ui, modo.titulo, modo.noEnvidado), 0);
      EXPECT_TRUE(visto);
    }
  }
}

// Sets state, bet and pair by hand and reads the resulting line, with no dialog open. Form_Load
// has to run first, as the line uses names that it loads.
TEST(DialogoApuesta, ElRotuloDiceElLanceLaApuestaYQuienLaHizo) {
  Modulo modulo;
  Elegir(modulo);
  ServiciosQt ui;
  ReproductorFalso mp;
  Azar azar(1);
  Form1 mesa(modulo, ui, mp, azar, kCarpeta);
  mesa.Form_Load();  // the characters' names
  struct Caso {
    // The state picks the round: 1 and 2 give Grande, 4 Pequeña, 6 Pares, 10 Juego and 12 Punto.
    // The bet picks the wording: 0 is no bet, -1 an órdago, 1 the singular \"piedra\" and larger
    // numbers the plural. The pair is left out of the line when there is no bet, as in the case
    // {6, 0, 1}.
    int16_t estado, apuesta, pareja;
    const char* texto;
  } casos[] = {
      {1, 0, 0, "Grande. No hay envite: puede pasar o envidar."},
      {2, 2, 0, "Grande. Envite de 2 piedras de la pareja 0: El Cura y Ñoño Gómez."},
      {4, 1, 0, "Pequeña. Envite de 1 piedra de la pareja 0: El Cura y Ñoño Gómez."},
      {6, 0, 1, "Pares. No hay envite: puede pasar o envidar."},
      {10, -1, 0, "Juego. Órdago de la pareja 0: El Cura y Ñoño Gómez."},
      {12, 7, 1, "Punto. Envite de 7 piedras de la pareja 1: Jugador 1 y Tía Petra."},
  };
  for (const Caso& c : casos) {
    mesa.mesa().Estado = static_cast<Paso>(c.estado);
    mesa.mesa().Apuesta = c.apuesta;
    mesa.mesa().ParejaEnvida = c.pareja;
    EXPECT_EQ(TextoApuesta(mesa), c.texto);
  }
  // Without the players' names the line names the seats as the narration does.
  modulo.UsarNombres = false;
  // Pair 0 holds seats 2 and 4, and pair 1 seats 1 and 3. The two checks that follow cover both
  // pairs, since a swap would still give a plausible line.
  mesa.mesa().Estado = Paso::RespuestasGrande;
  mesa.mesa().Apuesta = 2;
  mesa.mesa().ParejaEnvida = 0;
  EXPECT_EQ(TextoApuesta(mesa),
            "Grande. Envite de 2 piedras de la pareja 0: Jugador 2 y Jugador 4.");
  mesa.mesa().ParejaEnvida = 1;
  EXPECT_EQ(TextoApuesta(mesa),
            "Grande. Envite de 2 piedras de la pareja 1: Jugador 1 y Jugador 3.");
}

// Opens the dialog in its three modes and checks captions, Alt keys and the Enter key. The letters
// have to be unique within a mode, because Qt doesn't click a button whose shortcut is ambiguous.
TEST(DialogoApuesta, CadaBotonTieneSuLetraConAltYEnterPasa) {
  ServiciosQt ui;
  Dialog dialogo;
  const QKeySequence alt[] = {QKeySequence(Qt::ALT | Qt::Key_P), QKeySequence(Qt::ALT | Qt::Key_Q),
                              QKeySequence(Qt::ALT | Qt::Key_E), QKeySequence(Qt::ALT | Qt::Key_M),
                              QKeySequence(Qt::ALT | Qt::Key_O)};
  struct Caso {
    int16_t modo;
    std::vector<std::string> leyendas;
    // The third button shows why the keys vary with the mode: in mode -1 Alt+E belongs to
    // \"&Envido\", so \"Envido &Más\" takes Alt+M (index 3); in mode 0 the second button is
    // \"&Quiero\", E is free and \"&Envido Más\" takes it (index 2).
    std::vector<int> atajos;  // index into `alt`, button by button
  } casos[] = {
      {-1, {"&Paso", "&Envido", "Envido &Más", "&Órdago"}, {0, 2, 3, 4}},
      {0, {"&Paso", "&Quiero", "&Envido Más", "&Órdago"}, {0, 1, 2, 4}},
      {-2, {"&Paso", "&Quiero"}, {0, 1}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.modo);
    bool visto = false;
    AlAbrirse<DialogoApuesta>(
        [&](DialogoApuesta* d) {
          std::vector<std::string> leyendas;
          for (int i = 0; i < 4; ++i) {
            // Mode -2 shows two buttons and hides the others, so its lists have two entries.
            // Skipping the hidden buttons also keeps the index below from running past the end of
            // atajos.
            if (d->Command1(i)->isHidden()) continue;
            leyendas.push_back(d->Command1(i)->text().toStdString());
            EXPECT_EQ(d->Command1(i)->shortcut(), alt[c.atajos[static_cast<size_t>(i)]]);
          }
          EXPECT_EQ(leyendas, c.leyendas);
          QTest::keyClick(d->focusWidget(), Qt::Key_Return);
          // If Enter did not close the dialog, the failure is recorded and the first button
          // clicked, as otherwise Mostrar would wait and the test would hang.
          if (d->isVisible()) {
            ADD_FAILURE() << "Enter pressed nothing";
            d->Command1(0)->click();
          }
        },
        &visto);
    EXPECT_EQ(dialogo.Mostrar(ui, "Envite a grande", c.modo), 0);
    EXPECT_TRUE(visto);
  }
}

// Feeds the history by hand. Texts that keep their first line within a step replace one another,
// while a new first line starts another entry; the flag of EmpezarPaso tells whether the step
// opens a new hand.
TEST(Historial, CadaPasoEsUnaEntradaYUnTextoQueCambiaDeTituloNoBorraElAnterior) {
  Historial h;
  h.Mostrado("Mano 1\r\n");
  // False means the same hand goes on. The text that follows becomes a new entry, and \"Mano 1\"
  // stays as it was.
  h.EmpezarPaso(false);
  h.Mostrado("La grande\r\n");
  h.Mostrado("La grande\r\nEl Cura: Envido\r\nPulse enter para continuar");
  // Same first line, \"La grande\", so this takes the place of the text before it, although it
  // isn't a plain extension: the \"Pulse enter\" line has gone.
  h.Mostrado("La grande\r\nEl Cura: Envido\r\nTía Petra: Órdago\r\n");
  // Another first line within the same step. The finished \"La grande\" text must survive as its
  // own entry, which makes three entries for this hand.
  h.Mostrado("Pulse enter para empezar una nueva mano");
  // True starts a new hand: the three entries gathered so far become the previous hand and the
  // current one starts empty.
  h.EmpezarPaso(true);
  h.Mostrado("Mano 2\r\n");
  EXPECT_EQ(h.Anterior(), (std::vector<std::string>{
                              "Mano 1\r\n", "La grande\r\nEl Cura: Envido\r\nTía Petra: Órdago\r\n",
                              "Pulse enter para empezar una nueva mano"}));
  EXPECT_EQ(h.Actual(), std::vector<std::string>{"Mano 2\r\n"});
  // For display, CRLF becomes a single line feed, and one blank line separates entries and
  // headings.
  EXPECT_EQ(h.Texto(),
            "=== Mano anterior ===\n\nMano 1\n\nLa grande\nEl Cura: Envido\nTía Petra: "
            "Órdago\n\nPulse enter para empezar una nueva mano\n\n=== Esta mano ===\n\nMano 2\n");
}

// Plays a hand with the keyboard beside the twin and expects the window's history to hold the
// twin's narration step by step, first as the current hand and then as the previous one.
TEST(Historial, GuardaLosPasosDeUnaManoJugadaYLosDeLaAnterior) {
  MesaYGemelo m;
  // Starts with the narration from loading, before any key: the history counts it as the first
  // entry of the hand.
  std::vector<std::string> primera{m.gemelo.mesa().Text2};
  // A whole hand to its end, then the new hand and one step of it.
  for (int i = 0; i < 40 && m.gemelo.mesa().Estado != Paso::NuevaMano; ++i) {
    // Key and twin step go in pairs, since the loop looks at the twin's state to know that the
    // hand is over. The limit of 40 steps stops a hand that never ends, and the assertion after
    // the loop reports it.
    QTest::keyClick(m.ventana.Text1(), Qt::Key_Return);
    m.PasoGemelo();
    primera.push_back(m.gemelo.mesa().Text2);
  }
  ASSERT_EQ(m.gemelo.mesa().Estado, Paso::NuevaMano);
  m.Comprobar();
  std::vector<std::string> segunda;
  // Two presses: the first runs the pending NuevaMano step, which opens the hand, and the second
  // runs the first step within it. The current hand therefore holds two entries.
  for (int i = 0; i < 2; ++i) {
    QTest::keyClick(m.ventana.Text1(), Qt::Key_Return);
    m.PasoGemelo();
    segunda.push_back(m.gemelo.mesa().Text2);
  }
  m.Comprobar();
  // Each step as it ended (none of this hand's steps replaced its narration part-way).
  EXPECT_EQ(m.ventana.HistorialMano().Anterior().size(), primera.size());
  // Bounded by both sizes, so a history that is too short fails the size check above without
  // reading past its end.
  for (size_t i = 0; i < primera.size() && i < m.ventana.HistorialMano().Anterior().size(); ++i)
    EXPECT_EQ(m.ventana.HistorialMano().Anterior()[i], primera[i]) << i;
  EXPECT_EQ(m.ventana.HistorialMano().Actual(), segunda);
  // Opened from the menu, newest at the bottom, and kept up to date while open.
  m.ventana.findChild<QAction*>("AccionHistorial")->trigger();
  ASSERT_NE(m.ventana.VistaHistorial(), nullptr);
  EXPECT_TRUE(m.ventana.VistaHistorial()->isVisible());
  const QString texto = QString::fromStdString(m.ventana.HistorialMano().Texto());
  EXPECT_EQ(m.ventana.VistaHistorial()->Texto()->toPlainText(), texto);
  // Q abandons the hand and deals another, so the two-entry hand becomes the previous one and the
  // hand played in full drops out of the history.
  QTest::keyClick(m.ventana.Text1(), Qt::Key_Q);
  DejarMano(m.gemelo);
  EXPECT_EQ(m.ventana.HistorialMano().Anterior(), segunda);
  // The view was open throughout, so its text must already end with the new hand's narration, in
  // plain line feeds and with a single one at the end.
  EXPECT_TRUE(m.ventana.VistaHistorial()->Texto()->toPlainText().endsWith(
      QString::fromStdString(m.gemelo.mesa().Text2).replace("\r\n", "\n").trimmed() + "\n"));
  m.ventana.VistaHistorial()->hide();
}

// Walks the zoom through its menu items: 100 to 110 to 125, back to 100, then down to 90 and 75.
// The last press leaves it at 75, the lower limit.
TEST(VentanaMesa, ElZoomLlegaATodosLosTextosDeLaMesa) {
  MesaYGemelo m;
  const double base = QApplication::font().pointSizeF();
  // Inside this test the name hides the enumeration Paso that the other tests use for the table's
  // state.
  struct Paso {
    const char* accion;
    int zoom;
  } pasos[] = {{"AccionLetraMasGrande", 110}, {"AccionLetraMasGrande", 125},
               {"AccionTamanoNormal", 100},   {"AccionLetraMasPequena", 90},
               {"AccionLetraMasPequena", 75}, {"AccionLetraMasPequena", 75}};
  for (const Paso& p : pasos) {
    m.ventana.findChild<QAction*>(p.accion)->trigger();
    EXPECT_EQ(m.ventana.Zoom(), p.zoom) << p.accion;
    // Cards and narration scale from a fixed 10 points, so 125 gives 12.5, whereas the score and
    // the menu scale from the application's font.
    EXPECT_NEAR(m.ventana.Text1()->font().pointSizeF(), 10.0 * p.zoom / 100, 0.01);
    EXPECT_NEAR(m.ventana.Text2()->font().pointSizeF(), 10.0 * p.zoom / 100, 0.01);
    EXPECT_NEAR(m.ventana.Text3()->font().pointSizeF(), base * p.zoom / 100, 0.01) << base;
    EXPECT_NEAR(m.ventana.Menu()->font().pointSizeF(), base * p.zoom / 100, 0.01);
  }
  // Starts from 75, where the loop above ended; twelve presses must end at the upper limit of 250.
  for (int i = 0; i < 12; ++i) m.ventana.findChild<QAction*>("AccionLetraMasGrande")->trigger();
  EXPECT_EQ(m.ventana.Zoom(), 250);
}

// Goes through the start window as a player would, to the table. The application keeps the window,
// so the pointer is good only while app lives, and callers check it for null.
VentanaMesa* AbrirMesa(AplicacionQt& app) {
  EXPECT_TRUE(app.Empezar());
  // Gives the three seats characters 1, 2 and 3. The signal is emitted by hand because Qt sends
  // activated for a user's choice, not when code changes the index.
  for (int i = 0; i < 3; ++i) emit app.Inicio()->Combo(i)->activated(i + 1);
  QTest::mouseClick(app.Inicio()->CbOK(), Qt::LeftButton);
  Asentar();
  return app.Mesa();
}

// A file's permission bits.
unsigned Permisos(const QString& ruta) {
  // The mask drops the file type from st_mode and keeps the permission bits. A file that can't be
  // examined gives 0, so comparing with 0600 fails for a missing file too.
  struct stat st {};
  return ::stat(ruta.toLocal8Bit().constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Runs the program twice over one folder. Each run has its own scope, so the first application is
// gone before its settings are read, and the second can know them only from disk.
TEST(AjustesVentana, ElZoomLaGeometriaYLasVocesSobrevivenAUnReinicio) {
  Carpeta carpeta;
  Opciones o;
  o.carpetas = carpeta.Ruta();
  o.semilla = 1;
  QRect geometria;
  {
    AplicacionQt app(o);
    Contestador contestador;
    VentanaMesa* v = AbrirMesa(app);
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
    // Depends on no zoom being stored in the user's settings beforehand, so tests that share those
    // settings have to leave them at their defaults.
    EXPECT_EQ(v->Zoom(), 100) << "never chosen";
    EXPECT_FALSE(v->AccionVoces()->isChecked());
    v->findChild<QAction*>("AccionLetraMasGrande")->trigger();
    v->findChild<QAction*>("AccionLetraMasGrande")->trigger();
    v->AccionVoces()->setChecked(true);
    v->setGeometry(40, 50, 900, 640);
    Asentar();
    // Read back after the events have settled, since the window system may adjust the rectangle
    // asked for; the second run must restore what was really in place.
    geometria = v->geometry();
    v->close();  // the program ends
    EXPECT_TRUE(app.Terminada());
  }
  // Taken after the first run as the reference: the second run changes zoom and voices, and this
  // file must still come out byte for byte the same.
  const QByteArray musIni = carpeta.Leer("mus.ini");
  // Kept in the user's configuration folder under "mus", as another run will read them.
  QSettings leidos(QSettings::NativeFormat, QSettings::UserScope, "mus", "mus");
  EXPECT_EQ(leidos.value("zoom").toInt(), 125);
  EXPECT_TRUE(leidos.value("voces").toBool());
  EXPECT_TRUE(QFile::exists(leidos.fileName()));
  // Readable and writable by the owner alone.
  EXPECT_EQ(Permisos(leidos.fileName()), 0600);
  {
    AplicacionQt app(o);
    Contestador contestador;
    VentanaMesa* v = AbrirMesa(app);
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
    EXPECT_EQ(v->Zoom(), 125);
    // The restored zoom must reach the fonts and not just the stored number: 10 points at 125 per
    // cent are 12.5.
    EXPECT_NEAR(v->Text2()->font().pointSizeF(), 12.5, 0.01);
    EXPECT_TRUE(v->AccionVoces()->isChecked());
    EXPECT_EQ(v->geometry(), geometria);
    // Back to the defaults, which shows that a later choice overwrites the stored one and leaves
    // the shared user settings neutral.
    v->AccionVoces()->setChecked(false);
    v->findChild<QAction*>("AccionTamanoNormal")->trigger();
    v->close();
  }
  // mus.ini keeps its five lines, as the start dialog wrote them.
  EXPECT_EQ(carpeta.Leer("mus.ini"), musIni);
  EXPECT_EQ(musIni.count("\r\n"), 5);
  // This object read the file before the second run, so it has to sync to pick up what that run
  // wrote.
  leidos.sync();
  EXPECT_EQ(leidos.value("zoom").toInt(), 100);
  EXPECT_FALSE(leidos.value("voces").toBool());
}

// With --carpeta DIR the window's settings are kept in DIR, and the user's are not read.
TEST(AjustesVentana, ConCarpetaSeGuardanEnElla) {
  Carpeta carpeta;
  Opciones o;
  o.carpetas = carpeta.Ruta();
  o.carpetaDada = carpeta.Ruta();
  o.semilla = 1;
  QSettings delUsuario(QSettings::NativeFormat, QSettings::UserScope, "mus", "mus");
  // A decoy in the user's settings: a window that read them would open at 150, not at 100.
  delUsuario.setValue("zoom", 150);
  // Written to disk now, before the application starts and could read the file.
  delUsuario.sync();
  {
    AplicacionQt app(o);
    Contestador contestador;
    VentanaMesa* v = AbrirMesa(app);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Zoom(), 100);
    v->findChild<QAction*>("AccionLetraMasGrande")->trigger();
    v->close();
  }
  const QString archivo = QString::fromStdString(carpeta.Ruta() + "/mus.conf");
  // One step up from 100 is 110, and it must be found in the given folder, read here as an INI
  // file.
  EXPECT_EQ(QSettings(archivo, QSettings::IniFormat).value("zoom").toInt(), 110);
  EXPECT_EQ(Permisos(archivo), 0600);
  delUsuario.sync();
  // The user's own value is untouched, so the run did not write there either.
  EXPECT_EQ(delUsuario.value("zoom").toInt(), 150);
  // Takes the decoy away, so that another test which reads the user's settings doesn't open at
  // 150.
  delUsuario.remove("zoom");
}

// The "Voces" item switches the voices every table of the run speaks through; a run that
// opens with it kept on speaks from the first hand.
TEST(AjustesVentana, ElElementoVocesEnciendeYApagaLasVocesDeLaMesa) {
  Carpeta carpeta;
  Opciones o;
  o.carpetas = carpeta.Ruta();
  o.semilla = 1;
  for (bool guardadas : {false, true}) {
    SCOPED_TRACE(guardadas);
    {
      // The scope matters: QSettings writes its pending changes when it is destroyed, so the value
      // is on disk before the application below starts.
      QSettings ajustes(QSettings::NativeFormat, QSettings::UserScope, "mus", "mus");
      ajustes.setValue("voces", guardadas);
    }
    AplicacionQt app(o);
    Contestador contestador;
    VentanaMesa* v = AbrirMesa(app);
    ASSERT_NE(v, nullptr);
    // The table speaks through the application's own voices object, not a copy, which is why
    // switching that object reaches the table.
    EXPECT_EQ(&app.Tabla()->contexto().voz, &app.voces());
    EXPECT_EQ(app.voces().Activa(), guardadas);
    // Switched away from the stored value and back, so both directions are tested whichever way
    // the run began.
    v->AccionVoces()->setChecked(!guardadas);
    EXPECT_EQ(app.voces().Activa(), !guardadas);
    v->AccionVoces()->setChecked(guardadas);
    EXPECT_EQ(app.voces().Activa(), guardadas);
    v->close();
  }
}

// What the window announces to screen readers: each announcement a notification shown, its
// name what is said.
struct Oyente {
  std::vector<QString> dicho;
  // The callback holds this object's address, so an Oyente must not be copied or moved once it is
  // listening.
  explicit Oyente(VentanaMesa& v) {
    v.FijarAnunciador([this, &v](QAccessibleEvent& e) {
      EXPECT_EQ(e.type(), QAccessible::ObjectShow);
      EXPECT_EQ(e.object(), static_cast<QObject*>(v.Anunciador()));
      QAccessibleInterface* i = e.accessibleInterface();
      ASSERT_NE(i, nullptr);
      EXPECT_EQ(i->role(), QAccessible::Notification);
      // The name is copied at the moment of the event, because the one announcer object is reused
      // and its name changes with the next announcement.
      dicho.push_back(i->text(QAccessible::Name));
    });
  }
};

// A text with each run of blanks and line breaks as one space, as a voice reads it.
std::string Leido(const QString& t) { return t.simplified().toStdString(); }

// Asks Qt's accessibility interface, as a screen reader would, not the widget's own property. A
// widget without an interface gives an empty string, so the comparison fails instead of crashing.
std::string NombreAccesible(QWidget* w) {
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
  return i ? i->text(QAccessible::Name).toStdString() : "";
}

// Checks names first, then plays on and compares what was announced in each step with what the
// narration panel gained, and finally reads the score and the betting dialog.
TEST(Accesibilidad, CadaControlTieneNombreYCadaPasoSeAnunciaUnaVez) {
  MesaYGemelo m;
  EXPECT_EQ(NombreAccesible(m.ventana.Text1()), "Sus cartas");
  EXPECT_EQ(NombreAccesible(m.ventana.Text2()), "Narración");
  EXPECT_EQ(NombreAccesible(m.ventana.Text3()), "Tanteo");
  EXPECT_EQ(NombreAccesible(m.ventana.Menu()), "Menú");
  EXPECT_EQ(m.ventana.Text1()->accessibleDescription(), m.ventana.Text1()->toPlainText());

  Asentar();  // the opening narration, announced as the window showed it
  Oyente oyente(m.ventana);
  // Every step to the first change of the score: what was said in the step is what it added
  // to the panel, once, whatever boxes it showed meanwhile.
  for (int i = 0; i < 40 && m.gemelo.mesa().Text3.empty(); ++i) {
    const QString antes = m.ventana.Text2()->toPlainText();
    // Announcements already heard; those from this index on belong to the step about to run.
    const size_t dichos = oyente.dicho.size();
    QTest::keyClick(m.ventana.Text1(), Qt::Key_Return);
    // Lets pending events run, so announcements made after the key press are counted in this step
    // and not in the next.
    Asentar();
    m.PasoGemelo();
    const QString ahora = m.ventana.Text2()->toPlainText();
    ASSERT_TRUE(ahora.startsWith(antes)) << "the panel only grows within a hand";
    QStringList paso;
    for (size_t k = dichos; k < oyente.dicho.size(); ++k) paso << oyente.dicho[k];
    // A step may be announced in several parts, so they are joined before comparing. If the panel
    // grows from \"A\" to \"A\" and \"B\", what was said must read \"B\": repeating \"A\" or
    // saying \"B\" twice fails. Differences in spacing don't count.
    EXPECT_EQ(Leido(paso.join(QLatin1Char('\n'))), Leido(ahora.mid(antes.size())));
    if (ahora == antes) {
      EXPECT_TRUE(paso.isEmpty());
    }
  }
  m.Comprobar();
  ASSERT_FALSE(m.gemelo.mesa().Text3.empty());
  // The score: reached with Tab, read-only, read with the pairs' names.
  EXPECT_TRUE(m.ventana.Text3()->focusPolicy() & Qt::TabFocus);
  EXPECT_TRUE(m.ventana.Text3()->isReadOnly());
  const Mesa& g = m.gemelo.mesa();
  // Singular for exactly one: 1 gives \"1 piedra\", while 0 and 5 give \"0 piedras\" and \"5
  // piedras\".
  auto piedras = [](int n) { return std::to_string(n) + (n == 1 ? " piedra" : " piedras"); };
  // Pair 1 is read out before pair 0. The points come from the twin, so the description is checked
  // against the engine and not against the window's own text.
  EXPECT_EQ(m.ventana.Text3()->accessibleDescription().toStdString(),
            "Jugador 1 y Tía Petra: " + piedras(g.Piedras[1]) +
                " de 35, 0 juegos, 0 vacas; El Cura y Ñoño Gómez: " + piedras(g.Piedras[0]) +
                " de 35, 0 juegos, 0 vacas.");

  // The betting dialog's controls, and the boxes'.
  Dialog dialogo;
  bool visto = false;
  AlAbrirse<DialogoApuesta>(
      [&](DialogoApuesta* d) {
        EXPECT_EQ(NombreAccesible(d), "Apuesta");
        EXPECT_EQ(NombreAccesible(d->Rotulo()), "Lo que se responde");
        const char* const nombres[] = {"Paso", "Envido", "Envido Más", "Órdago"};
        // Mode -1 shows four buttons. Their accessible names must come without the ampersand that
        // marks the Alt letter in the caption.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(NombreAccesible(d->Command1(i)), nombres[i]);
        d->Command1(0)->click();
      },
      &visto);
  dialogo.Mostrar(m.ui, "La grande", -1);
  EXPECT_TRUE(visto);
}

// Stays on the start window: no character is chosen and no table opened, so the names must be
// there as soon as the window is.
TEST(Accesibilidad, LaVentanaDeInicioNombraSusControles) {
  Carpeta carpeta;
  Opciones o;
  o.carpetas = carpeta.Ruta();
  o.semilla = 1;
  AplicacionQt app(o);
  Contestador contestador;
  ASSERT_TRUE(app.Empezar());
  VentanaInicio* v = app.Inicio();
  const std::pair<QWidget*, const char*> controles[] = {
      {v->Combo(0), "Compañero"},
      {v->Combo(1), "Contrario 1"},
      {v->Combo(2), "Contrario 2"},
      {v->Text2(), "Su nombre"},
      {v->Text1(), "Bienvenida"},
      {v->Text3(), "Ejemplo de la narración"},
      {v->Text4(), "Historia del personaje"},
      {v->Option1(0), "Estilo directo"},
      {v->Option1(1), "Estilo indirecto"},
      {v->Check1(0), "Usar los nombres de los jugadores"},
      {v->Check1(1), "Usar las expresiones de los jugadores"},
      {v->CbOK(), "Aceptar"},
      {v->CbCancel(), "Salir del juego"},
  };
  // Compared exactly, so a control that lost its name is reported with the name it should have.
  for (const auto& [w, nombre] : controles) EXPECT_EQ(NombreAccesible(w), nombre);
}

}  // namespace
}  // namespace mus::prueba

namespace mus::prueba {
namespace {

// Tests the placing of boxes as pure geometry, with no window open. The cases run in order of
// preference: the free part of the narration, then right of, left of and below the table, and at
// last over its top.
TEST(Colocacion, LaCajaSeAbreDondeNoTapaLasCartasNiLaNarracion) {
  const QRect pantalla(0, 0, 1280, 900);
  const QSize caja(300, 200);
  struct Caso {
    // In the first case the free area ends at x 1068 and y 798, and a 300 by 200 box at (760, 594)
    // ends at 1060 and 794, just inside that corner. In the second the free area is 40 high, too
    // low for the box, so it goes to x 907, beside a table that ends at 900.
    const char* nombre;
    // The second rectangle is the empty part of the narration; a default QRect means there is
    // none. On the left, the box ends at 492 beside a table that starts at 500. Below, it starts
    // at 607 under a table that ends at 600, centred to within a pixel.
    QRect mesa, libre;
    QPoint sitio;
  } casos[] = {
      // Inside the empty foot of the narration, at its bottom right corner.
      {"in the narration", QRect(200, 50, 874, 785), QRect(210, 583, 858, 215), QPoint(760, 594)},
      // The narration full: beside the table, level with its foot.
      {"right of the table", QRect(100, 50, 800, 700), QRect(110, 700, 780, 40), QPoint(907, 540)},
      {"left of the table", QRect(500, 50, 770, 700), QRect(), QPoint(192, 299)},
      {"below the table", QRect(0, 0, 1280, 600), QRect(), QPoint(489, 607)},
      // A table as large as the screen: over the other seats, at the top.
      {"over the top", QRect(0, 0, 1280, 900), QRect(10, 800, 1260, 60), QPoint(972, 64)},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(SitioCaja(pantalla, c.mesa, c.libre, caja), c.sitio) << c.nombre;
    // The exact place could be right and the box still stick out, so the whole rectangle is
    // checked against the screen as well.
    const QRect puesta(SitioCaja(pantalla, c.mesa, c.libre, caja), caja);
    EXPECT_TRUE(pantalla.contains(puesta)) << c.nombre;
  }
}

// Feeds raw messages to the recogniser. The four rejected ones each differ from the first in a
// single field: the datum, the message's atom, the format or the type, so dropping one of those
// checks makes a case fail.
TEST(CierreConCaja, ReconoceLaPeticionDeCierreDelGestorDeVentanas) {
  // An X11 client message as the window manager sends it, 32 bytes.
  struct Mensaje {
    // Field order and sizes follow the X11 wire layout, because the recogniser receives a bare
    // pointer to these bytes.
    uint8_t tipo, formato;
    uint16_t secuencia;
    uint32_t ventana, atomo;
    uint32_t datos[5];
  };
  // Padding added by the compiler would shift the fields, and the recogniser would read the wrong
  // bytes.
  static_assert(sizeof(Mensaje) == 32);
  // Arbitrary values: an X server hands out atom numbers at run time, so the recogniser takes them
  // as arguments and must not assume fixed ones.
  constexpr uint32_t kProtocolos = 301, kBorrar = 302, kPing = 303;
  const struct {
    Mensaje m;
    bool cierre;
  } casos[] = {
      {{33, 32, 0, 0x400010, kProtocolos, {kBorrar, 0, 0, 0, 0}}, true},
      {{33 | 0x80, 32, 0, 0x400010, kProtocolos, {kBorrar, 0, 0, 0, 0}}, true},  // sent
      {{33, 32, 0, 0x400010, kProtocolos, {kPing, 0, 0, 0, 0}}, false},
      {{33, 32, 0, 0x400010, 999, {kBorrar, 0, 0, 0, 0}}, false},
      {{33, 8, 0, 0x400010, kProtocolos, {kBorrar, 0, 0, 0, 0}}, false},
      {{2, 32, 0, 0x400010, kProtocolos, {kBorrar, 0, 0, 0, 0}}, false},  // a key press
  };
  for (const auto& c : casos) {
    uint32_t ventana = 0;
    EXPECT_EQ(CierreConCaja::EsCierre(&c.m, kProtocolos, kBorrar, &ventana), c.cierre);
    // The window number is checked just for recognised messages; for the others this test sets no
    // rule about the output.
    if (c.cierre) {
      EXPECT_EQ(ventana, 0x400010u);
    }
  }
}

}  // namespace
}  // namespace mus::prueba
