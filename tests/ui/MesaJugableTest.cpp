// The table as a player plays it: what the felt says of the hand, the cards clicked to change,
// the bar's words and answers, a hand that asks the player only its own decisions, and a zoom
// that keeps the window on the screen.
#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <algorithm>
#include <deque>

#include "Apoyo.h"
#include "Cajas.h"
#include "characters/MusIni.h"
#include "lances/AsientoMaquina.h"
#include "mesa/Evaluacion.h"
#include "mesa/Vista.h"
#include "ui/qt/AsientoVentana.h"
#include "ui/qt/DialogoReglas.h"
#include "ui/qt/ServiciosQt.h"
#include "ui/qt/Tapete.h"

namespace mus::prueba {
namespace {

// A seat that says what it is told, turn after turn: mus or the cut, the cards it changes, and
// its bets; the truth at the declarations. `antes` runs before each bet is given.
class Guion final : public Asiento {
 public:
  bool mus = false;
  Descarte descarte{{4}, 1, {1, 2, 3}, 3};
  std::deque<Jugada> jugadas;
  std::function<void(const Vista&)> antes;

  bool Mus(const Vista&) override { return mus; }
  Descarte Descartar(const Vista&) override { return descarte; }
  Jugada Abrir(const Vista& v) override { return Siguiente(v); }
  Jugada Responder(const Vista& v) override { return Siguiente(v); }
  bool Declarar(const Vista& v) override { return v.lance == 2 ? TienePares(v) : TieneJuego(v); }

 private:
  Jugada Siguiente(const Vista& v) {
    if (antes) antes(v);
    if (jugadas.empty()) return {Codigo::PasoNoQuiero, 0};
    const Jugada j = jugadas.front();
    jugadas.pop_front();
    return j;
  }
};

// A table in its window over scripted boxes, its seats given by the test.
struct MesaDeVentana {
  Modulo modulo;
  ServiciosGuion ui;
  ReproductorFalso mp;
  Azar azar{1};
  Form1 mesa{modulo, ui, mp, azar, kCarpeta};
  VentanaMesa ventana{mesa, [](Salida) {}};
  MesaDeVentana() {
    Elegir(modulo);
    ui.mesa = &mesa.mesa();
    ventana.FijarAvance(false);
  }
  const VistaMesa& Felt() {
    ventana.Refrescar();
    return ventana.tapete()->Vista();
  }
};

// Runs `hacer` on the bar as soon as it waits for a decision of mode `modo`.
void CuandoPregunte(BarraDecision* barra, BarraDecision::Modo modo,
                    std::function<void(BarraDecision*)> hacer, bool* hecho) {
  auto* reloj = new QTimer;
  reloj->setInterval(0);
  QObject::connect(reloj, &QTimer::timeout, [=] {
    if (!barra->Esperando() || barra->modo() != modo) return;
    reloj->stop();
    reloj->deleteLater();
    *hecho = true;
    hacer(barra);
  });
  reloj->start();
}

std::vector<QString> Leyendas(BarraDecision* b) {
  std::vector<QString> r;
  for (int i = 0; i < 4; ++i)
    if (b->Boton(i)->isVisibleTo(b)) r.push_back(Leyenda(b->Boton(i)));
  return r;
}

TEST(Tapete, DiceElLanceLoQueVaEnJuegoYLoQueDijoCadaAsientoTrasDiezSubidas) {
  MesaDeVentana m;
  std::array<Guion, 5> g;
  for (int s = 1; s <= 4; ++s) m.mesa.Sentar(s, g[s]);
  // Seat 1 (mano) opens grande with an envido; seats 1 and 2 raise each other by 2 ten times,
  // five each; seat 1 takes the last raise. Then every bet passes.
  g[1].jugadas = {{Codigo::EnvidoQuiero, 0}};
  for (int i = 0; i < 5; ++i) {
    g[2].jugadas.push_back({Codigo::EnvidoMas, 2});
    g[1].jugadas.push_back({Codigo::EnvidoMas, 2});
  }
  g[2].jugadas.push_back({Codigo::EnvidoQuiero, 0});
  // What the felt says as seat 2 is about to answer the tenth raise: 2 of the envido and nine
  // raises of 2 on the table, 2 more standing.
  std::string antesDeQuerer;
  g[2].antes = [&](const Vista& v) {
    if (g[2].jugadas.size() == 1) {
      const VistaMesa& f = m.Felt();
      antesDeQuerer = (f.lance + QStringLiteral(" | ") + f.apuesta + QStringLiteral(" | ") +
                       f.dicho[1] + QStringLiteral(" | ") + f.dicho[2])
                          .toStdString();
      EXPECT_EQ(v.Envites[0], 20);
    }
  };
  m.mesa.Form_Load();
  int enter = Tecla::Enter;
  m.mesa.Text1_KeyDown(enter, 0);  // the mus: seat 1 cuts it
  EXPECT_EQ(m.Felt().lance, "Mus");
  EXPECT_EQ(m.Felt().dicho[1], "Corto");
  enter = Tecla::Enter;
  m.mesa.Text1_KeyDown(enter, 0);  // grande
  EXPECT_EQ(antesDeQuerer, "Grande | Van 20, suben 2 | 2 más | 2 más");
  const VistaMesa& f = m.Felt();
  EXPECT_EQ(m.mesa.mesa().Envites[0], 22) << "what the count will pay";
  EXPECT_EQ(f.lance, "Grande");
  EXPECT_EQ(f.apuesta, "");
  EXPECT_EQ(f.resultados, QStringList{"Grande: 22 queridas"});
  EXPECT_EQ(f.dicho[1], "2 más");
  EXPECT_EQ(f.dicho[2], "Quiero");
  EXPECT_EQ(f.dicho[3], "");
  EXPECT_EQ(f.mano, 1);
  EXPECT_EQ(f.postre, 4);
  // Chica passed by all: its calls replace grande's, which stays among the results.
  enter = Tecla::Enter;
  m.mesa.Text1_KeyDown(enter, 0);
  const VistaMesa& chica = m.Felt();
  EXPECT_EQ(chica.lance, "Chica");
  EXPECT_EQ(chica.resultados, (QStringList{"Grande: 22 queridas", "Chica: en paso"}));
  for (int s = 1; s <= 4; ++s) EXPECT_EQ(chica.dicho[s], "Paso") << s;
  // The declarations of pares say each seat's answer by it.
  enter = Tecla::Enter;
  m.mesa.Text1_KeyDown(enter, 0);
  const VistaMesa& pares = m.Felt();
  EXPECT_EQ(pares.lance, "Pares");
  for (int s = 1; s <= 4; ++s)
    EXPECT_EQ(pares.dicho[s], TienePares(m.mesa.mesa(), s) ? "Pares sí" : "Pares no") << s;
  // A bet refused pays what was on the table before it, one at least.
  Mesa refusal;
  refusal.Registro.Anotar(1, Llamada::Envido, 1, 2);
  refusal.Registro.Anotar(2, Llamada::EnvidoMas, 1, 5);
  refusal.Registro.Anotar(1, Llamada::NoQuiero, 1);
  refusal.Envites[1] = EnviteResuelto;
  EXPECT_EQ(ApostadoEn(refusal, 1).fin, Apostado::Fin::NoQuerido);
  EXPECT_EQ(ApostadoEn(refusal, 1).Pagado(), 2);
}

TEST(BarraDecision, LasCartasSeMarcanConUnClicOSuNumeroYSinNingunaNoSeDescarta) {
  MesaDeVentana m;
  AsientoVentana jugador(m.ventana, m.ui);
  std::array<Guion, 5> g;
  m.mesa.Sentar(1, jugador);
  for (int s = 2; s <= 4; ++s) {
    g[s].mus = true;
    m.mesa.Sentar(s, g[s]);
  }
  m.mesa.Form_Load();
  m.ventana.resize(1000, 860);
  m.ventana.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&m.ventana));
  const std::array<int16_t, 5> mano = m.mesa.mesa().Manos[1];
  Tapete* t = m.ventana.tapete();
  bool musPreguntado = false, descartado = false;
  CuandoPregunte(
      m.ventana.Barra(), BarraDecision::Modo::Mus,
      [&](BarraDecision* b) {
        EXPECT_EQ(Leyendas(b), (std::vector<QString>{"Mus", "Corto"}));
        QTest::keyClick(b->Boton(0), Qt::Key_M);
        CuandoPregunte(
            b, BarraDecision::Modo::Descarte,
            [&](BarraDecision* b) {
              QPushButton* descartar = b->Boton(0);
              EXPECT_EQ(Leyendas(b), std::vector<QString>{"Descartar"});
              EXPECT_FALSE(descartar->isEnabled()) << "nothing marked";
              QTest::keyClick(descartar, Qt::Key_Return);
              EXPECT_TRUE(b->Esperando()) << "Enter with nothing marked changes nothing";
              const QRect abajo = t->ZonaCarta(1, 0);
              QTest::mouseClick(t, Qt::LeftButton, {}, abajo.center());
              EXPECT_TRUE(t->Vista().marcadas[0]);
              EXPECT_LT(t->ZonaCarta(1, 0).top(), abajo.top()) << "a marked card rises";
              EXPECT_TRUE(descartar->isEnabled());
              QTest::keyClick(descartar, Qt::Key_4);
              QTest::mouseClick(t, Qt::LeftButton, {}, t->ZonaCarta(1, 0).center());
              EXPECT_EQ(t->Vista().marcadas, (std::array<bool, 4>{false, false, false, true}));
              EXPECT_EQ(t->ZonaCarta(1, 0), abajo);
              QTest::keyClick(descartar, Qt::Key_Return);
              descartado = true;
            },
            &musPreguntado);
      },
      &musPreguntado);
  QTest::keyClick(m.ventana.Text1(), Qt::Key_Return);
  ASSERT_TRUE(descartado);
  // The fourth card went; the other three stay, the new one after them.
  const std::array<int16_t, 5>& ahora = m.mesa.mesa().Manos[1];
  EXPECT_EQ(std::count(ahora.begin() + 1, ahora.end(), mano[4]), 0);
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(std::count(ahora.begin() + 1, ahora.end(), mano[k]), 1) << k;
  const std::vector<Suceso>& s = m.mesa.mesa().Registro.sucesos;
  EXPECT_NE(std::find(s.begin(), s.end(), Suceso{1, Llamada::Descarte, -1, 1}), s.end());
  EXPECT_FALSE(t->Vista().descartando);
}

TEST(BarraDecision, AlAbrirPasoYEnvidoAlResponderNoQuieroYQuieroConLaCantidadEscrita) {
  MesaDeVentana m;
  AsientoVentana jugador(m.ventana, m.ui);
  m.mesa.Form_Load();
  m.ventana.show();
  Vista v = VistaDe(m.mesa.mesa(), m.mesa.reglas(), 1, 0);
  struct Caso {
    const char* nombre;
    bool responde;
    int16_t apuesta, van;
    std::vector<QString> botones;
    QString rotulo;
    std::function<void(BarraDecision*)> pulsa;
    Jugada esperada;
  } casos[] = {
      {"opening, Escape",
       false,
       0,
       0,
       {"Paso", "Envido", "Envido más", "Órdago"},
       "Grande: nadie ha envidado. Pase o envide.",
       [](BarraDecision* b) { QTest::keyClick(b->Boton(0), Qt::Key_Escape); },
       {Codigo::PasoNoQuiero, 0}},
      {"opening, e",
       false,
       0,
       0,
       {"Paso", "Envido", "Envido más", "Órdago"},
       "Grande: nadie ha envidado. Pase o envide.",
       [](BarraDecision* b) { QTest::keyClick(b->Boton(0), Qt::Key_E); },
       {Codigo::EnvidoQuiero, 0}},
      {"opening, 7 and Enter",
       false,
       0,
       0,
       {"Paso", "Envido", "Envido más", "Órdago"},
       "Grande: nadie ha envidado. Pase o envide.",
       [](BarraDecision* b) {
         QTest::keyClick(b->Boton(0), Qt::Key_7);
         EXPECT_EQ(b->Cantidad()->value(), 7);
         QTest::keyClick(b->Cantidad(), Qt::Key_Return);
       },
       {Codigo::EnvidoMas, 7}},
      {"answering, n",
       true,
       2,
       0,
       {"No quiero", "Quiero", "Envido más", "Órdago"},
       "Grande: envite de 2. Si lo quiere, se juegan 2.",
       [](BarraDecision* b) { QTest::keyClick(b->Boton(0), Qt::Key_N); },
       {Codigo::PasoNoQuiero, 0}},
      {"answering a raise, q",
       true,
       2,
       20,
       {"No quiero", "Quiero", "Envido más", "Órdago"},
       "Grande: van 20, suben 2. Si lo quiere, se juegan 22.",
       [](BarraDecision* b) { QTest::keyClick(b->Boton(0), Qt::Key_Q); },
       {Codigo::EnvidoQuiero, 0}},
      {"answering, m",
       true,
       3,
       4,
       {"No quiero", "Quiero", "Envido más", "Órdago"},
       "Grande: van 4, suben 3. Si lo quiere, se juegan 7.",
       [](BarraDecision* b) { QTest::keyClick(b->Boton(0), Qt::Key_M); },
       {Codigo::EnvidoMas, 2}},
      {"answering an órdago, Escape",
       true,
       ApuestaOrdago,
       0,
       {"No quiero", "Quiero"},
       "Grande: órdago. Si lo quiere, se juega el juego.",
       [](BarraDecision* b) { QTest::keyClick(b->Boton(0), Qt::Key_Escape); },
       {Codigo::PasoNoQuiero, 0}},
      {"answering an órdago, the button",
       true,
       ApuestaOrdago,
       0,
       {"No quiero", "Quiero"},
       "Grande: órdago. Si lo quiere, se juega el juego.",
       [](BarraDecision* b) { b->Boton(1)->click(); },
       {Codigo::EnvidoQuiero, 0}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    v.Apuesta = c.apuesta;
    v.Envites[0] = c.van;
    v.ParejaEnvida = 0;
    bool visto = false;
    CuandoPregunte(
        m.ventana.Barra(), BarraDecision::Modo::Apuesta,
        [&](BarraDecision* b) {
          EXPECT_EQ(Leyendas(b), c.botones);
          EXPECT_EQ(b->Rotulo()->text(), c.rotulo);
          EXPECT_EQ(b->Cantidad()->isVisibleTo(b), c.botones.size() == 4);
          EXPECT_EQ(b->Cantidad()->minimum(), 2);
          EXPECT_EQ(b->Cantidad()->maximum(), 36) << "a game's stones";
          c.pulsa(b);
        },
        &visto);
    const Jugada j = c.responde ? jugador.Responder(v) : jugador.Abrir(v);
    EXPECT_TRUE(visto);
    EXPECT_EQ(j, c.esperada);
    EXPECT_FALSE(m.ventana.Barra()->Esperando());
  }
}

TEST(VentanaMesa, ConAvanceYDeclarandoPorElJugadorSoloSePreguntaLoSuyo) {
  Modulo modulo;
  Elegir(modulo);
  ServiciosQt ui;
  ReproductorFalso mp;
  Azar azar(3);
  Form1 mesa(modulo, ui, mp, azar, kCarpeta);
  VentanaMesa ventana(mesa, [](Salida) {});
  AsientoVentana jugador(ventana, ui);
  mesa.Sentar(1, jugador);
  ui.FijarVentana(&ventana, [&] { ventana.Refrescar(); });
  ui.FijarMesa({}, [&] { return ventana.ZonaCajas(); });
  Contestador contestador;
  contestador.politica = PoliticaMesa();
  ventana.FijarIntervalo(0);
  mesa.Form_Load();
  ventana.show();
  ventana.FijarAvance(true);
  // The hand runs by itself to its count; the test presses no key.
  QElapsedTimer reloj;
  reloj.start();
  while (mesa.mesa().Estado != Paso::NuevaMano && reloj.elapsed() < 20000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_EQ(mesa.mesa().Estado, Paso::NuevaMano);
  // Every question was one of the player's own decisions, each a call of seat 1 on the table:
  // its mus calls, its discards and its bets; no declaration, no other box.
  size_t propias = 0;
  for (const Suceso& s : mesa.mesa().Registro.sucesos)
    if (s.asiento == 1 && s.llamada != Llamada::Tiene && s.llamada != Llamada::NoTiene) ++propias;
  EXPECT_EQ(contestador.decisiones.size(), propias);
  EXPECT_GE(propias, 1u);
  for (const std::string& d : contestador.decisiones)
    EXPECT_EQ(d.find("Tiene"), std::string::npos) << d;
  EXPECT_EQ(Describir(contestador.cajas), std::vector<std::string>{});
  // It waits at the count for the player's Enter.
  const std::string contado = mesa.mesa().Text2;
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(mesa.mesa().Text2, contado);
  EXPECT_EQ(mesa.mesa().Estado, Paso::NuevaMano);
  ventana.FijarAvance(false);
}

// The window at the largest letter stays whole on the screen it is on, score and score line
// included, and "Tamaño normal" gives it back its size. Also run on a screen of 1280 x 900
// and, at scale 2, of 2560 x 1800 (see CMakeLists.txt).
TEST(Zoom, AlMaximoLaVentanaCabeEnLaPantallaYTamanoNormalLaDevuelve) {
  MesaDeVentana m;
  const QRect disponible = QGuiApplication::primaryScreen()->availableGeometry();
  if (disponible.width() < 1280 || disponible.height() < 900)
    GTEST_SKIP() << "a screen smaller than 1280 x 900 holds no window at 250 %";
  m.mesa.Form_Load();
  m.ventana.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&m.ventana));
  Asentar();
  const QSize normal = m.ventana.size();
  const QRect pantalla = m.ventana.screen()->availableGeometry();
  for (int zoom : {250, 175, 250}) {
    SCOPED_TRACE(zoom);
    m.ventana.FijarZoom(zoom);
    Asentar();
    QTest::qWait(150);
    EXPECT_TRUE(pantalla.contains(m.ventana.geometry()))
        << m.ventana.geometry().width() << "x" << m.ventana.geometry().height() << " in "
        << pantalla.width() << "x" << pantalla.height();
    for (QWidget* w :
         {static_cast<QWidget*>(m.ventana.tapete()), static_cast<QWidget*>(m.ventana.Text3()),
          static_cast<QWidget*>(m.ventana.Barra())})
      EXPECT_TRUE(pantalla.contains(QRect(w->mapToGlobal(QPoint(0, 0)), w->size())));
    const QRect tanteo = m.ventana.tapete()->ZonaTanteo();
    EXPECT_TRUE(m.ventana.tapete()->rect().contains(tanteo));
  }
  m.ventana.findChild<QAction*>("AccionTamanoNormal")->trigger();
  Asentar();
  EXPECT_EQ(m.ventana.size(), normal);
}

}  // namespace
}  // namespace mus::prueba

namespace mus::prueba {
namespace {

// "Reglas de la partida": the format goes to lines 1-3 of mus.ini for the next match; the
// name and the free line go back byte for byte; the match in play keeps its rules.
TEST(DialogoReglas, EscribeElFormatoEnMusIniYDejaLoDemas) {
  Carpeta carpeta;
  const QByteArray resto =
      "Pepa N\xfa\xf1"
      "ez> Nombre del \xfaltimo jugador\r\nlibre \x81\r\n";
  carpeta.Escribir("mus.ini", "35\r\n3\r\n3\r\n" + resto);
  Reglas enJuego;
  DialogoReglas dialogo(carpeta.Ruta(), enJuego);
  EXPECT_EQ(dialogo.Campo(0)->value(), 35);
  dialogo.Campo(0)->setValue(40);
  dialogo.Campo(1)->setValue(5);
  dialogo.Campo(2)->setValue(1);
  dialogo.accept();
  EXPECT_EQ(dialogo.result(), QDialog::Accepted);
  EXPECT_EQ(carpeta.Leer("mus.ini"), "40\r\n5\r\n1\r\n" + resto);
  EXPECT_EQ(LeerReglas(carpeta.Ruta()).PiedrasJuego, 40);
  // Without mus.ini there is nowhere to keep it: the dialog says so and stays open.
  Carpeta vacia(false);
  DialogoReglas sinArchivo(vacia.Ruta(), enJuego);
  sinArchivo.accept();
  EXPECT_NE(sinArchivo.result(), QDialog::Accepted);
  EXPECT_TRUE(sinArchivo.Aviso()->text().startsWith("No se ha guardado: no hay mus.ini en "));
  EXPECT_TRUE(vacia.Leer("mus.ini").isEmpty());
}

}  // namespace
}  // namespace mus::prueba
