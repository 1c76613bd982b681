// What a screen reader is given beyond the controls' names: the roles of the window, the bar,
// the faces and the announcements; the bar's question heard as the focus comes in, and
// announced when it follows the player's own answer (when the focus only seems to stay); a
// combo box's new value; the history's last line; the help as plain text.
#include <QAccessible>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <deque>

#include "Apoyo.h"
#include "Cajas.h"
#include "characters/DlgInicio.h"
#include "mesa/Evaluacion.h"
#include "mesa/Vista.h"
#include "ui/qt/Accesible.h"
#include "ui/qt/AsientoVentana.h"
#include "ui/qt/Ayuda.h"
#include "ui/qt/CarasMesa.h"
#include "ui/qt/VentanaHistorial.h"
#include "ui/qt/VentanaInicio.h"

namespace mus::prueba {
namespace {

// A seat that cuts the mus, bets as it is told and declares the truth.
class Guion final : public Asiento {
 public:
  std::deque<Jugada> jugadas;
  bool Mus(const Vista&) override { return false; }
  Descarte Descartar(const Vista&) override { return {{4}, 1, {1, 2, 3}, 3}; }
  Jugada Abrir(const Vista&) override { return Siguiente(); }
  Jugada Responder(const Vista&) override { return Siguiente(); }
  bool Declarar(const Vista& v) override { return v.lance == 2 ? TienePares(v) : TieneJuego(v); }

 private:
  Jugada Siguiente() {
    if (jugadas.empty()) return {Codigo::PasoNoQuiero, 0};
    const Jugada j = jugadas.front();
    jugadas.pop_front();
    return j;
  }
};

QAccessible::Role Rol(QObject* o) {
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
  return i ? i->role() : QAccessible::NoRole;
}

// What was announced to screen readers, one text an announcement.
struct Escucha {
  std::vector<std::string> dicho;
  explicit Escucha(Anuncio* a) {
    a->FijarEmisor([this, a](QAccessibleEvent& e) {
      EXPECT_EQ(e.type(), QAccessible::ObjectShow);
      EXPECT_EQ(e.object(), static_cast<QObject*>(a));
      EXPECT_EQ(e.accessibleInterface()->role(), QAccessible::Notification);
      dicho.push_back(e.accessibleInterface()->text(QAccessible::Name).toStdString());
    });
  }
};

TEST(Accesible, LaPreguntaTrasElPasoDelJugadorSeAnunciaConLoQueSeDijoYLaApuesta) {
  Modulo modulo;
  ServiciosGuion ui;
  ReproductorFalso mp;
  Azar azar{1};
  Form1 mesa{modulo, ui, mp, azar, kCarpeta};
  VentanaMesa ventana{mesa, [](Salida) {}};
  AsientoVentana jugador{ventana, ui};
  std::array<Guion, 5> g;
  Elegir(modulo);
  ui.mesa = &mesa.mesa();
  for (int s = 2; s <= 4; ++s) mesa.Sentar(s, g[s]);
  mesa.Sentar(AsientoPropio, jugador);
  // El Cura (seat 2) bets on the grande right after the player (mano) passes.
  g[2].jugadas = {{Codigo::EnvidoQuiero, 0}};
  ventana.FijarAvance(false);
  ventana.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
  mesa.Form_Load();
  ventana.Refrescar();
  Asentar();

  // The roles Qt does not give: the window a frame, the bar a panel, the faces pictures.
  EXPECT_EQ(Rol(&ventana), QAccessible::Window);
  EXPECT_EQ(Rol(ventana.Barra()), QAccessible::Grouping);
  EXPECT_EQ(Rol(ventana.Caras()->Cara(3)), QAccessible::Graphic);
  EXPECT_EQ(Rol(ventana.Anunciador()), QAccessible::Notification);

  Escucha escucha(ventana.Anunciador());
  BarraDecision* b = ventana.Barra();
  struct Vez {
    std::string nombre, foco, panel;
    bool seguida;
  };
  std::vector<Vez> veces;
  QObject::connect(b, &BarraDecision::Pregunta, [&](const QString&, bool seguida) {
    veces.push_back(
        {b->accessibleName().toStdString(),
         QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "",
         ventana.Text2()->toPlainText().toStdString(), seguida});
  });
  QTimer reloj;
  reloj.setInterval(0);
  QObject::connect(&reloj, &QTimer::timeout, [&] {
    if (!b->Esperando()) return;
    using M = BarraDecision::Modo;
    if (b->modo() == M::Mus) QTest::keyClick(b->Boton(0), Qt::Key_C);
    if (b->modo() == M::Apuesta && b->PedidoActual().respondiendo) {
      reloj.stop();
      QTest::keyClick(b->Boton(0), Qt::Key_N);
    } else if (b->modo() == M::Apuesta) {
      QTest::keyClick(b->Boton(0), Qt::Key_P);
    }
  });
  reloj.start();
  QTest::keyClick(ventana.Text1(), Qt::Key_Return);  // the mus, cut
  Asentar();
  reloj.start();
  QTest::keyClick(ventana.Text1(), Qt::Key_Return);  // the grande
  Asentar();
  ASSERT_EQ(veces.size(), 3u);
  // Each question took the focus to its first choice.
  for (const Vez& v : veces) EXPECT_EQ(v.foco, "BotonDecision_0");
  // The grande opened after a step: the focus came into the bar from the cards, so the bar's
  // name says what the step said before the question, then the question.
  EXPECT_FALSE(veces[1].seguida);
  EXPECT_EQ(veces[1].nombre, "La grande\nGrande: nadie ha envidado. Pase o envide.");
  // The answer due right after the player's pass: announced, whole, with what the others said
  // since, the bet and its total, and the choice with the focus.
  EXPECT_TRUE(veces[2].seguida);
  ASSERT_FALSE(escucha.dicho.empty());
  const std::string& tras = escucha.dicho[escucha.dicho.size() - 2];
  const std::string pregunta = "Grande: envite de 2. Si lo quiere, se juegan 2.\nNo quiero";
  EXPECT_EQ(tras.substr(0, 16), "Jugador 1: Paso\n");
  EXPECT_EQ(tras.substr(tras.size() - pregunta.size()), pregunta);
  EXPECT_NE(tras.find("\nEl Cura: Envido"), std::string::npos) << tras;
  // And what followed the answer, once: the no quiero and what it paid.
  EXPECT_EQ(escucha.dicho.back().substr(0, 21), "Jugador 1: No quiero\n");
}

TEST(Accesible, ElDesplegableConElFocoAnunciaSuValor) {
  Modulo modulo;
  Azar azar{1};
  ServiciosGuion ui;
  Carpeta carpeta;
  DlgInicio logica(modulo, ui, azar, carpeta.Ruta());
  ASSERT_TRUE(logica.Cargar());
  VentanaInicio inicio(logica);
  inicio.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&inicio));
  Escucha escucha(inicio.Anunciador());
  QComboBox* combo = inicio.Combo(0);
  combo->setFocus();
  // Two values within one turn of the event loop: only the last one is said.
  QTest::keyClick(combo, Qt::Key_Down);
  QTest::keyClick(combo, Qt::Key_Down);
  Asentar();
  ASSERT_EQ(escucha.dicho.size(), 1u);
  EXPECT_EQ(escucha.dicho.back(), combo->currentText().toStdString());
  EXPECT_EQ(combo->accessibleDescription(), combo->currentText());
  // A change made by the dialog itself, on a combo without the focus, is not announced.
  const size_t antes = escucha.dicho.size();
  inicio.Combo(1)->setCurrentIndex(2);
  Asentar();
  EXPECT_EQ(escucha.dicho.size(), antes);
  EXPECT_EQ(inicio.Combo(1)->accessibleDescription(), inicio.Combo(1)->currentText());
}

TEST(Accesible, ElHistorialTomaElFocoEnSuUltimaLineaYLaAyudaEsTextoLlano) {
  Modulo modulo;
  ServiciosGuion ui;
  ReproductorFalso mp;
  Azar azar{1};
  Form1 mesa{modulo, ui, mp, azar, kCarpeta};
  VentanaMesa ventana{mesa, [](Salida) {}};
  Elegir(modulo);
  ventana.FijarAvance(false);
  ventana.show();
  mesa.Form_Load();
  ventana.Refrescar();
  ventana.AbrirHistorial();
  ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.VistaHistorial()));
  QPlainTextEdit* texto = ventana.VistaHistorial()->Texto();
  EXPECT_EQ(QApplication::focusWidget(), texto);
  EXPECT_EQ(texto->textCursor().block().text(), QStringLiteral("Pulse enter para empezar"));
  EXPECT_EQ(texto->textCursor().positionInBlock(), 0);
  ventana.VistaHistorial()->hide();

  // Every page of the help: its plain text to a screen reader, with no marks of tables, frames
  // or pictures, place for place with what the page shows, read line by line.
  VentanaAyuda ayuda;
  for (int p = 0; p < ayuda.Paginas()->count(); ++p) {
    auto* pagina = qobject_cast<PaginaAyuda*>(ayuda.Paginas()->widget(p));
    ASSERT_NE(pagina, nullptr);
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(pagina);
    ASSERT_NE(i, nullptr);
    QAccessibleTextInterface* t = i->textInterface();
    ASSERT_NE(t, nullptr);
    const QString todo = t->text(0, t->characterCount());
    EXPECT_EQ(todo, pagina->TextoLlano());
    EXPECT_EQ(t->characterCount(), pagina->document()->characterCount() - 1);
    for (const QChar c : todo)
      EXPECT_TRUE(c == QLatin1Char('\n') || c.isPrint())
          << "U+" << std::hex << static_cast<int>(c.unicode());
    EXPECT_TRUE(i->state().readOnly);
    EXPECT_FALSE(todo.trimmed().isEmpty()) << p;
  }
  auto* teclas = qobject_cast<PaginaAyuda*>(ayuda.Paginas()->widget(VentanaAyuda::Teclas));
  int inicio = 0, fin = 0;
  EXPECT_EQ(QAccessible::queryAccessibleInterface(teclas)
                ->textInterface()
                ->textAtOffset(0, QAccessible::LineBoundary, &inicio, &fin)
                .trimmed(),
            QStringLiteral("Teclas de la mesa"));
}

}  // namespace
}  // namespace mus::prueba
