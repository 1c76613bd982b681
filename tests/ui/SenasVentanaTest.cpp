// The señas in the window: the player passes its own in the bar, one key each (a seña the hand
// does not hold refused with what it allows), the faces make the señas the player saw one after
// the other while the automatic advance waits, the menu switches them off, and the help shows
// them.
#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <functional>
#include <string>
#include <vector>

#include "Apoyo.h"
#include "Cajas.h"
#include "ui/qt/AplicacionQt.h"
#include "ui/qt/AsientoVentana.h"
#include "ui/qt/Ayuda.h"
#include "ui/qt/CarasMesa.h"
#include "ui/qt/Tapete.h"
#include "ui/qt/VentanaHistorial.h"
#include "ui/qt/VentanaInicio.h"

namespace mus::prueba {
namespace {

// The fixture's table in its window, the player in the bar, señas played. Seed 6: the player
// (mano) holds nothing worth a seña but ciego; El Cura (seat 2) passes dos reyes and juego,
// Tía Petra (3) the 31, Ñoño Gómez (4) dos ases, and the player catches both of El Cura's and
// Ñoño Gómez's.
struct MesaConSenas {
  Modulo modulo;
  ServiciosGuion ui;
  ReproductorFalso mp;
  Azar azar{6};
  Form1 mesa{modulo, ui, mp, azar, kCarpeta};
  VentanaMesa ventana{mesa, [](Salida) {}};
  AsientoVentana jugador{ventana, ui};
  // Run on the bar whenever it waits, by its mode.
  std::function<void(BarraDecision*)> alPreguntar;
  QTimer reloj;

  MesaConSenas() {
    Elegir(modulo);
    ui.mesa = &mesa.mesa();
    mesa.Sentar(AsientoPropio, jugador);
    ventana.FijarAvance(false);
    ventana.FijarSenas(true);
    ventana.Caras()->FijarDuracion(120);
    mesa.Form_Load();
    ventana.Refrescar();
    reloj.setInterval(0);
    QObject::connect(&reloj, &QTimer::timeout, [this] {
      BarraDecision* b = ventana.Barra();
      if (!b->Esperando() || !alPreguntar) return;
      alPreguntar(b);
    });
    reloj.start();
  }
  // The mus cut, the señas asked in the bar as `senas` says; the bets passed.
  void Cortar(std::function<void(BarraDecision*)> senas) {
    alPreguntar = [senas](BarraDecision* b) {
      using M = BarraDecision::Modo;
      if (b->modo() == M::Mus) QTest::keyClick(b->Boton(0), Qt::Key_C);
      if (b->modo() == M::Senas) senas(b);
      if (b->modo() == M::Apuesta) QTest::keyClick(b->Boton(0), Qt::Key_Escape);
    };
    QTest::keyClick(ventana.Text1(), Qt::Key_Return);
  }
};

// What the faces did, gesture by gesture, and how each face looked halfway through its own.
struct Gestos {
  std::vector<std::string> lineas;
  std::vector<std::string> vistos;  // "<seat> <gesture> <fase> <description>"
  bool terminado = false;
  explicit Gestos(CarasMesa* caras) {
    QObject::connect(caras, &CarasMesa::Empieza, [this, caras](const SenaVista& s) {
      lineas.push_back(s.linea.toStdString());
      QTimer::singleShot(caras->Duracion() / 2, [this, caras, seat = s.seat] {
        const CaraAsiento* c = caras->Cara(seat);
        vistos.push_back(std::to_string(seat) + " " + std::to_string(static_cast<int>(c->gesto())) +
                         " " + std::to_string(c->fase()) + " " +
                         c->accessibleDescription().toStdString());
      });
    });
    QObject::connect(caras, &CarasMesa::Terminado, [this] { terminado = true; });
  }
};

TEST(Senas, LaBarraPideLasDelJugadorYLasCarasHacenLasQueVio) {
  MesaConSenas m;
  Gestos gestos(m.ventana.Caras());
  std::vector<std::string> dicho;  // what the bar said, key after key
  m.ventana.show();
  m.ventana.FijarIntervalo(10);
  m.ventana.FijarAvance(true);
  m.Cortar([&](BarraDecision* b) {
    if (!dicho.empty()) return;
    auto texto = [&] { dicho.push_back(b->Rotulo()->text().toStdString()); };
    EXPECT_EQ(b->PedidoActual().permitidas, Bit(Sena::Ciego));
    texto();
    // Dos reyes the hand does not hold: refused, and the bar says what it holds.
    QTest::keyClick(b->Boton(0), Qt::Key_R);
    EXPECT_EQ(b->Elegidas(), 0);
    texto();
    QTest::keyClick(b->Boton(0), Qt::Key_C);
    EXPECT_EQ(b->Elegidas(), Bit(Sena::Ciego));
    texto();
    QTest::keyClick(b->Boton(0), Qt::Key_Return);
  });
  EXPECT_EQ(dicho, (std::vector<std::string>{
                       "Sus señas: ciego (C). Pulse la tecla de cada una que quiera pasar, y "
                       "Enter; Escape no pasa ninguna.",
                       "Su mano no tiene dos reyes: sus señas son ciego. Pulse la tecla de cada "
                       "una que quiera pasar, y Enter; Escape no pasa ninguna.",
                       "Sus señas: ciego (C). Elegidas: ciego. Enter las pasa; Escape no pasa "
                       "ninguna.",
                   }));
  const Mesa& t = m.mesa.mesa();
  ASSERT_EQ(t.Estado, Paso::EnvitesGrande);
  EXPECT_EQ(t.SenasPasadas[1], Bit(Sena::Ciego));
  // The narration, and so the history, says each one the player saw, a line each.
  const std::string lineas =
      "Usted cierra los ojos: ciego\r\n"
      "El Cura se muerde el labio: dos reyes (pillada)\r\n"
      "El Cura adelanta los labios: juego (pillada)\r\n"
      "Su compañera guiña un ojo: 31\r\n"
      "Ñoño Gómez asoma la punta de la lengua: dos ases (pillada)\r\n"
      "Pulse enter para continuar";
  EXPECT_EQ(t.Text2.substr(t.Text2.size() - lineas.size()), lineas);
  m.ventana.AbrirHistorial();
  EXPECT_TRUE(m.ventana.VistaHistorial()->Texto()->toPlainText().contains(QString::fromUtf8(
      "El Cura adelanta los labios: juego (pillada)\nSu compañera guiña un ojo")));
  m.ventana.VistaHistorial()->hide();

  // The faces make them in that order, the player's own aside (it has no face); meanwhile the
  // automatic advance waits.
  QElapsedTimer reloj;
  reloj.start();
  while (!gestos.terminado && reloj.elapsed() < 5000) {
    EXPECT_EQ(t.Estado, Paso::EnvitesGrande) << "the hand went on under the señas";
    QTest::qWait(10);
  }
  ASSERT_TRUE(gestos.terminado);
  EXPECT_GE(reloj.elapsed(), 4 * 120 - 40);
  EXPECT_EQ(gestos.lineas, (std::vector<std::string>{
                               "El Cura se muerde el labio: dos reyes (pillada)",
                               "El Cura adelanta los labios: juego (pillada)",
                               "Tía Petra guiña un ojo: 31",
                               "Ñoño Gómez asoma la punta de la lengua: dos ases (pillada)",
                           }));
  using G = enum Gesto;
  auto visto = [](int seat, G g, const char* linea) {
    return std::to_string(seat) + " " + std::to_string(static_cast<int>(g)) + " 1.000000 " + linea;
  };
  EXPECT_EQ(
      gestos.vistos,
      (std::vector<std::string>{
          visto(2, G::MuerdeLabio, "El Cura se muerde el labio: dos reyes (pillada)"),
          visto(2, G::LabiosFuera, "El Cura adelanta los labios: juego (pillada)"),
          visto(3, G::Guino, "Tía Petra guiña un ojo: 31"),
          visto(4, G::PuntaLengua, "Ñoño Gómez asoma la punta de la lengua: dos ases (pillada)"),
      }));
  for (int s = 2; s <= 4; ++s) {
    EXPECT_EQ(m.ventana.Caras()->Cara(s)->gesto(), G::Neutral) << s;
    EXPECT_TRUE(m.ventana.Caras()->Cara(s)->accessibleDescription().isEmpty()) << s;
  }
  // Then the hand goes on by itself: the grande.
  for (int i = 0; i < 100 && t.Estado == Paso::EnvitesGrande; ++i) QTest::qWait(10);
  EXPECT_NE(t.Estado, Paso::EnvitesGrande);
}

TEST(Senas, ElMenuLasEligeComoSusTeclasEscapeNoPasaNingunaYPorMiLasPasaTodas) {
  {
    // The Señas menu, only while the bar asks for them: each item as its key.
    MesaConSenas m;
    for (int i = 0; i < kSenas; ++i)
      EXPECT_FALSE(m.ventana.AccionSena(static_cast<Sena>(i))->isEnabled());
    EXPECT_EQ(m.ventana.AccionSena(Sena::DosReyes)->text(),
              QString::fromUtf8("Dos &reyes: se muerde el labio"));
    EXPECT_EQ(m.ventana.AccionSena(Sena::DosReyes)->shortcut(), QKeySequence(Qt::Key_R));
    std::string nota;
    m.Cortar([&](BarraDecision* b) {
      for (int i = 0; i < kSenas; ++i)
        EXPECT_TRUE(m.ventana.AccionSena(static_cast<Sena>(i))->isEnabled());
      m.ventana.AccionSena(Sena::TresAses)->trigger();
      nota = b->Rotulo()->text().toStdString();
      m.ventana.AccionSena(Sena::Ciego)->trigger();
      QTest::keyClick(b->Boton(0), Qt::Key_Return);
    });
    EXPECT_EQ(nota,
              "Su mano no tiene tres ases: sus señas son ciego. Pulse la tecla de cada una que "
              "quiera pasar, y Enter; Escape no pasa ninguna.");
    EXPECT_EQ(m.mesa.mesa().SenasPasadas[1], Bit(Sena::Ciego));
    EXPECT_FALSE(m.ventana.AccionSena(Sena::Ciego)->isEnabled());
  }
  {
    MesaConSenas m;
    m.Cortar([](BarraDecision* b) { QTest::keyClick(b->Boton(0), Qt::Key_Escape); });
    EXPECT_EQ(m.mesa.mesa().Estado, Paso::EnvitesGrande);
    EXPECT_EQ(m.mesa.mesa().SenasPasadas[1], 0);
  }
  {
    MesaConSenas m;
    m.ventana.AccionSenasPorMi()->setChecked(true);
    m.jugador.FijarSenasPorMi(true);
    bool preguntadas = false;
    m.Cortar([&](BarraDecision* b) {
      preguntadas = true;
      QTest::keyClick(b->Boton(0), Qt::Key_Escape);
    });
    EXPECT_FALSE(preguntadas);
    EXPECT_EQ(m.mesa.mesa().SenasPasadas[1], Bit(Sena::Ciego));
  }
}

TEST(Senas, ElMenuLasQuitaYLaVentanaLoRecuerdaSalvoQueLaOrdenDigaOtraCosa) {
  // Off in the menu: nobody passes any, and the faces stay at rest.
  {
    MesaConSenas m;
    Gestos gestos(m.ventana.Caras());
    m.ventana.AccionSenas()->setChecked(false);
    EXPECT_EQ(m.mesa.contexto().senas, (std::array<bool, 2>{false, false}));
    bool preguntadas = false;
    m.Cortar([&](BarraDecision*) { preguntadas = true; });
    EXPECT_FALSE(preguntadas);
    EXPECT_EQ(m.mesa.mesa().SenasPasadas, (std::array<uint16_t, 5>{}));
    EXPECT_EQ(m.mesa.mesa().Text2.find("(pillada)"), std::string::npos);
    EXPECT_FALSE(m.ventana.Caras()->Gesticulando());
    EXPECT_TRUE(gestos.lineas.empty());
  }
  // The window keeps the choice; --senas and --sin-senas stand for one run.
  Carpeta carpeta;
  auto abrir = [&](AplicacionQt& app) {
    EXPECT_TRUE(app.Empezar());
    for (int i = 0; i < 3; ++i) emit app.Inicio()->Combo(i)->activated(i + 1);
    QTest::mouseClick(app.Inicio()->CbOK(), Qt::LeftButton);
    Asentar();
    return app.Mesa();
  };
  struct Caso {
    const char* nombre;
    std::optional<bool> orden;
    bool esperado;
    std::optional<bool> cambiar;
  } casos[] = {
      {"never chosen", std::nullopt, true, false},
      {"switched off", std::nullopt, false, std::nullopt},
      {"--senas", true, true, std::nullopt},
      {"still off", std::nullopt, false, true},
      {"--sin-senas", false, false, std::nullopt},
      {"on again", std::nullopt, true, std::nullopt},
  };
  {
    QSettings ajustes(QSettings::NativeFormat, QSettings::UserScope, "mus", "mus");
    ajustes.remove("senas");
  }
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Opciones o;
    o.carpetas = carpeta.Ruta();
    o.semilla = 1;
    o.senas = c.orden;
    AplicacionQt app(o);
    Contestador contestador;
    VentanaMesa* v = abrir(app);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->AccionSenas()->isChecked(), c.esperado);
    EXPECT_EQ(app.Tabla()->contexto().senas, (std::array<bool, 2>{c.esperado, c.esperado}));
    if (c.cambiar) v->AccionSenas()->setChecked(*c.cambiar);
    v->close();
  }
}

}  // namespace
}  // namespace mus::prueba

namespace mus::prueba {
namespace {

TEST(Senas, LaAyudaTieneSuTablaConSusCarasYSusReglas) {
  VentanaAyuda ayuda;
  ayuda.Abrir(VentanaAyuda::Senas);
  auto* pagina = qobject_cast<QTextBrowser*>(ayuda.Paginas()->currentWidget());
  ASSERT_NE(pagina, nullptr);
  const QString texto = pagina->toPlainText();
  for (int i = 0; i < kSenas; ++i) {
    const Sena s = static_cast<Sena>(i);
    SCOPED_TRACE(QueDice(s));
    // Its picture, and a row with what it says, the gesture and the key.
    const QVariant imagen = pagina->document()->resource(QTextDocument::ImageResource,
                                                         QUrl(QStringLiteral("mus:sena%1").arg(i)));
    EXPECT_FALSE(imagen.value<QImage>().isNull());
    QString dice = QString::fromUtf8(QueDice(s)), gesto = QString::fromUtf8(Gesto(s));
    dice[0] = dice[0].toUpper();
    gesto[0] = gesto[0].toUpper();
    EXPECT_TRUE(texto.contains(dice)) << dice.toStdString();
    EXPECT_TRUE(texto.contains(gesto)) << gesto.toStdString();
    EXPECT_TRUE(TextoTeclas().contains(
        QStringLiteral("<b>%1</b></td><td>%2</td>")
            .arg(QChar::fromLatin1(TeclaDeSena(s)).toUpper(), QString::fromUtf8(QueDice(s)))));
  }
  for (const char* regla : {"No hay señas hasta que se corta el mus, ni mientras se reparte.",
                            "el tres es un rey y el dos un as", "Una seña nunca miente"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(regla))) << regla;
}

}  // namespace
}  // namespace mus::prueba

namespace mus::prueba {
namespace {

TEST(Senas, LasCarasCabenEnElPanoSinTaparAsientosNiLances) {
  Modulo modulo;
  ServiciosGuion ui;
  ReproductorFalso mp;
  Azar azar{1};
  Form1 mesa{modulo, ui, mp, azar, kCarpeta};
  VentanaMesa ventana{mesa, [](Salida) {}};
  Elegir(modulo);
  ventana.FijarAvance(false);
  mesa.Form_Load();
  ventana.show();
  for (const int zoom : {75, 100, 175, 250}) {
    for (const bool todas : {false, true}) {
      SCOPED_TRACE(std::to_string(zoom) + (todas ? " all cards up" : ""));
      ventana.FijarZoom(zoom);
      mesa.mesa().TodasVistas = todas;
      ventana.Refrescar();
      Asentar();
      const Tapete& t = *ventana.tapete();
      const std::array<QRect, 5> caras = ZonasCaras(t);
      EXPECT_TRUE(caras[1].isEmpty()) << "the player has no face";
      for (int s = 2; s <= 4; ++s) {
        const QRect& c = caras[static_cast<size_t>(s)];
        ASSERT_FALSE(c.isEmpty()) << s;
        EXPECT_EQ(ventana.Caras()->Cara(s)->geometry(), c);
        EXPECT_TRUE(t.ZonaPano().contains(c)) << s;
        for (int otro = 1; otro <= 4; ++otro)
          EXPECT_FALSE(c.intersects(t.ZonaAsiento(otro))) << s << " over seat " << otro;
        for (const QRect& z : {t.ZonaLance(), t.ZonaResultados(), t.ZonaTanteo()})
          EXPECT_FALSE(c.intersects(z)) << s;
        for (int otra = 2; otra <= 4; ++otra)
          if (otra != s) EXPECT_FALSE(c.intersects(caras[static_cast<size_t>(otra)]));
      }
    }
  }
}

}  // namespace
}  // namespace mus::prueba
