// The windowed run: the start dialog over its logic, OK opening the table, leaving the
// dialog ending the program, and the end of a match closing the table or the program.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include "Apoyo.h"
#include "Cajas.h"
#include "lances/AsientoFuerte.h"
#include "mesa/Cartas.h"
#include "partida/Niveles.h"
#include "sound/Mezclador.h"
#include "ui/qt/AplicacionQt.h"
#include "ui/qt/VentanaInicio.h"
#include "ui/qt/VentanaMesa.h"

namespace mus::prueba {
namespace {

Opciones En(const Carpeta& c) {
  Opciones o;
  o.carpetas = c.Ruta();
  o.semilla = 1;
  return o;
}

std::vector<std::string> Entradas(const QComboBox* c) {
  std::vector<std::string> r;
  for (int i = 0; i < c->count(); ++i) r.push_back(c->itemText(i).toStdString());
  return r;
}

// A click on the box of a check box or an option button.
void Pinchar(QAbstractButton* b) {
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

const QByteArray kMusIni =
    "35\r\n3\r\n3\r\nPepa N\xfa\xf1"
    "ez> Nombre del \xfaltimo jugador\r\n"
    "Formato de la partida y \xfaltimo jugador\r\n";

TEST(AplicacionQt, SinJugadoresDatElProgramaTerminaTrasSuMensaje) {
  Carpeta vacia(false);
  AplicacionQt app(En(vacia));
  Contestador contestador;
  EXPECT_FALSE(app.Empezar());
  EXPECT_EQ(Describir(contestador.cajas),
            std::vector<std::string>{
                "informacion [Mus] [No se encuentra el archivo con los datos de los personajes. "
                "El programa va a terminar su ejecución.] panel []"});
  EXPECT_EQ(app.Inicio(), nullptr);
  EXPECT_EQ(app.Mesa(), nullptr);
}

// A name longer than the box's typing limit, kept in mus.ini, shows whole.
TEST(AplicacionQt, UnNombreLargoDeMusIniSeVeEntero) {
  Carpeta carpeta;
  carpeta.Escribir("mus.ini",
                   "35\r\n3\r\n3\r\nMar\xed"
                   "a de los Remedios Garc\xed"
                   "a> c\r\n\r\n");
  AplicacionQt app(En(carpeta));
  Contestador contestador;
  ASSERT_TRUE(app.Empezar());
  EXPECT_EQ(app.Inicio()->Text2()->text(), QString::fromUtf8("María de los Remedios García"));
}

// mus.ini ends the name at ">": the box does not take one, typed or pasted, and says so.
TEST(AplicacionQt, LaCajaDelNombreRechazaElSignoMayor) {
  Carpeta carpeta;
  AplicacionQt app(En(carpeta));
  Contestador contestador;
  ASSERT_TRUE(app.Empezar());
  QLineEdit* nombre = app.Inicio()->Text2();
  EXPECT_EQ(nombre->toolTip(), QString::fromUtf8("El nombre no puede llevar el signo «>»."));
  nombre->setFocus();
  nombre->selectAll();
  QTest::keyClicks(nombre, "Pe>pe >");
  EXPECT_EQ(nombre->text(), "Pepe ");
  nombre->selectAll();
  nombre->insert("Ana>Luis");  // as a paste: refused whole
  EXPECT_EQ(nombre->text(), "Pepe ");
}

// An empty or binary Jugadores.dat: a box that says what is wrong with it, then the end.
TEST(AplicacionQt, UnJugadoresDatInservibleSeAvisaYElProgramaTermina) {
  for (const QByteArray& contenido : {QByteArray(), QByteArray("\x7f"
                                                               "ELF\0\0\x81\xff",
                                                               8)}) {
    Carpeta carpeta;
    carpeta.Escribir("Jugadores.dat", contenido);
    AplicacionQt app(En(carpeta));
    Contestador contestador;
    EXPECT_FALSE(app.Empezar());
    EXPECT_EQ(Describir(contestador.cajas),
              std::vector<std::string>{
                  "informacion [Mus] [El archivo con los datos de los personajes (Jugadores.dat) "
                  "está vacío o no contiene ningún personaje. El programa va a terminar su "
                  "ejecución.] panel []"});
    EXPECT_EQ(app.Inicio(), nullptr);
    EXPECT_EQ(app.Mesa(), nullptr);
  }
}

TEST(AplicacionQt, ElDialogoDeInicioDibujaSuLogicaYSuAceptarAbreLaMesa) {
  Carpeta carpeta;
  AplicacionQt app(En(carpeta));
  int fin = -1;
  QObject::connect(&app, &AplicacionQt::Fin, [&](int c) { fin = c; });
  Contestador contestador;
  ASSERT_TRUE(app.Empezar());
  QPointer<VentanaInicio> v = app.Inicio();
  ASSERT_TRUE(v);
  EXPECT_TRUE(v->isVisible());

  // As it opens.
  EXPECT_EQ(v->windowTitle(), QString::fromUtf8("La tasca del tío Zacunto"));
  EXPECT_EQ(v->Text1()->toPlainText(),
            QString::fromUtf8("Bienvenido a la tasca\ndel tío Zacunto\nElija a sus compañeros de "
                              "mesa \ny la forma de la partida.\nQue pase ustéd un buen rato\n"));
  EXPECT_TRUE(v->Text1()->isReadOnly());
  const char* const etiquetas[] = {"Compañero:", "Contrario 1:", "Contrario 2:", "Su nombre:"};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(v->findChild<QLabel*>(QStringLiteral("Label%1").arg(i + 1))->text(),
              QString::fromUtf8(etiquetas[i]));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Entradas(v->Combo(i)),
              (std::vector<std::string>{"Aleatorio", "Tía Petra", "El Cura", "Ñoño Gómez"}));
    EXPECT_EQ(v->Combo(i)->currentIndex(), -1);
  }
  EXPECT_EQ(v->Text2()->text(), QString::fromUtf8("Pepa Núñez"));
  EXPECT_EQ(v->Text3()->text(), "");
  EXPECT_TRUE(v->Text3()->isReadOnly());
  EXPECT_EQ(v->Text4()->toPlainText(), "");
  EXPECT_TRUE(v->Text4()->isReadOnly());
  EXPECT_EQ(v->findChild<QGroupBox*>("Frame1")->title(), QString::fromUtf8("Narración"));
  EXPECT_EQ(v->Option1(0)->text(), "Estilo directo");
  EXPECT_EQ(v->Option1(1)->text(), "Estilo indirecto");
  EXPECT_EQ(v->Check1(0)->text(), "Usar los nombres de los jugadores");
  EXPECT_EQ(v->Check1(1)->text(), "Usar las expresiones de los jugadores");
  EXPECT_EQ(v->CbOK()->text(), "&Aceptar");
  EXPECT_TRUE(v->CbOK()->isDefault());
  EXPECT_FALSE(v->CbOK()->isEnabled());
  EXPECT_EQ(v->CbCancel()->text(), "&Salir del juego");

  // The narration options and their sample, one click after another.
  struct Clic {
    QAbstractButton* boton;
    const char* ejemplo;
    int opcion;
    bool nombres, expresiones;
  } clics[] = {
      {nullptr, "", 0, true, true},
      {v->Option1(1), "La boticaria dice: Sí, como bueyes", 1, true, true},
      {v->Check1(0), "El jugador 3 dice: Sí, como bueyes", 1, false, true},
      {v->Check1(1), "El jugador 3 dice: Sí tengo pares", 1, false, false},
      {v->Option1(1), "El jugador 3 dice: Sí tengo pares", 1, false, false},
      {v->Option1(0), "jugador 3: Sí tengo pares", 0, false, false},
      {v->Check1(0), "La boticaria: Sí tengo pares", 0, true, false},
      {v->Check1(1), "La boticaria: Sí, como bueyes", 0, true, true},
  };
  for (const Clic& c : clics) {
    SCOPED_TRACE(c.ejemplo);
    if (c.boton) Pinchar(c.boton);
    EXPECT_EQ(v->Text3()->text(), QString::fromUtf8(c.ejemplo));
    EXPECT_EQ(v->Option1(0)->isChecked(), c.opcion == 0);
    EXPECT_EQ(v->Option1(1)->isChecked(), c.opcion == 1);
    EXPECT_EQ(v->Check1(0)->isChecked(), c.nombres);
    EXPECT_EQ(v->Check1(1)->isChecked(), c.expresiones);
  }

  // The name box: its whole text selected when it gets the focus; what is typed goes on.
  v->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(v));
  v->Text2()->setFocus(Qt::MouseFocusReason);
  QTest::mouseClick(v->Text2(), Qt::LeftButton, {}, QPoint(4, v->Text2()->height() / 2));
  QCoreApplication::processEvents();
  EXPECT_EQ(v->Text2()->selectedText(), QString::fromUtf8("Pepa Núñez"));
  QTest::keyClicks(v->Text2(), "Ana");
  EXPECT_EQ(v->Text2()->text(), "Ana");
  // Typing stops at 20 characters.
  QTest::keyClicks(v->Text2(), " Bernarda de la Vega");
  EXPECT_EQ(v->Text2()->text(), "Ana Bernarda de la V");
  v->Text2()->selectAll();
  QTest::keyClicks(v->Text2(), "Ana");

  // The picks: a character shows its history, "Aleatorio" leaves it; OK once all three lists
  // hold a pick. The partner is also the first opponent.
  struct Eleccion {
    int combo, indice;
    const char* historia;
    bool ok;
  } elecciones[] = {
      {0, 1, "Vende churros en la plaza y no perdona una mano.", false},
      {1, 1, "Vende churros en la plaza y no perdona una mano.", false},
      {2, 3, "Aprendiz de arriero; cuenta las piedras con los dedos.", true},
      {2, 0, "Aprendiz de arriero; cuenta las piedras con los dedos.", true},
  };
  for (const Eleccion& e : elecciones) {
    emit v->Combo(e.combo)->activated(e.indice);
    EXPECT_EQ(v->Combo(e.combo)->currentIndex(), e.indice);
    EXPECT_EQ(v->Text4()->toPlainText(), QString::fromUtf8(e.historia));
    EXPECT_EQ(v->CbOK()->isEnabled(), e.ok);
  }
  QTest::mouseClick(v->CbOK(), Qt::LeftButton);
  EXPECT_EQ(
      Describir(contestador.cajas),
      std::vector<std::string>{"informacion [Mus] [Si quiere que Tía Petra sea su pareja de "
                               "juego, no puede ser también su oponente. ¿Lógico no?] panel []"});
  EXPECT_TRUE(v->isVisible()) << "a failed check leaves the dialog as it was";
  EXPECT_EQ(app.Mesa(), nullptr);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(v->Combo(i)->currentIndex(), i == 2 ? 0 : 1);

  // Another first opponent, and Enter presses OK: the third seat gets the one left.
  emit v->Combo(1)->activated(2);
  QTest::keyClick(v, Qt::Key_Return);
  EXPECT_EQ(contestador.cajas.size(), 1u);
  EXPECT_EQ(v->Combo(2)->currentIndex(), 3);
  EXPECT_EQ(app.modulo().Personaje, (std::array<int16_t, 5>{0, 0, 4, 3, 5}));
  EXPECT_EQ(app.modulo().NombreJugador, "Ana");
  EXPECT_TRUE(app.modulo().EstiloDirecto && app.modulo().UsarNombres &&
              app.modulo().UsarExpresiones);
  QByteArray ini = kMusIni;
  ini.replace(QByteArray("Pepa N\xfa\xf1"
                         "ez"),
              "Ana");
  EXPECT_EQ(carpeta.Leer("mus.ini"), ini);

  VentanaMesa* mesa = app.Mesa();
  ASSERT_NE(mesa, nullptr);
  EXPECT_TRUE(mesa->isVisible());
  EXPECT_FALSE(v && v->isVisible());
  Asentar();
  EXPECT_TRUE(v.isNull()) << "the start dialog is gone once its OK has returned";
  EXPECT_EQ(app.Inicio(), nullptr);
  const Form1& f = *app.Tabla();
  EXPECT_EQ(ConCrLf(mesa->Text1()->toPlainText()), f.mesa().Text1);
  EXPECT_EQ(mesa->Text2()->toPlainText().toStdString(),
            "Partida de\nAna y Tía Petra\n contra \nEl Cura y Ñoño Gómez\n\nPartida al mejor de "
            "3 vacas, cada una  al mejor de 3 juegos de 35 piedras.\nSus cartas son \n" +
                TextoMano(f.mesa()) + "\nPulse enter para empezar");
  EXPECT_EQ(mesa->Text3()->text(), "");
  EXPECT_EQ(fin, -1);
}

// The table is on the screen before its audio opens: the shuffle the table asks for as it loads
// waits, and plays once the audio is there.
TEST(AplicacionQt, LaMesaSePintaAntesDeAbrirseElSonidoYElBarajeoSuenaLuego) {
  Carpeta carpeta;
  Opciones o = En(carpeta);
  o.carpetas.sonidos = MUS_DATA_DIR;
  AplicacionQt app(o);
  Contestador contestador;
  ASSERT_TRUE(app.Empezar());
  for (int i = 0; i < 3; ++i) emit app.Inicio()->Combo(i)->activated(i + 1);
  QTest::mouseClick(app.Inicio()->CbOK(), Qt::LeftButton);
  VentanaMesa* v = app.Mesa();
  ASSERT_NE(v, nullptr);
  ASSERT_FALSE(MezcladorAbierto());
  struct AlPintar : QObject {
    bool pintada = false, abierto = false;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint && !pintada) {
        pintada = true;
        abierto = MezcladorAbierto();
      }
      return false;
    }
  } alPintar;
  v->installEventFilter(&alPintar);
  QElapsedTimer reloj;
  reloj.start();
  while (Sonando(-1) == 0 && reloj.elapsed() < 5000) QTest::qWait(5);
  EXPECT_TRUE(alPintar.pintada);
  EXPECT_FALSE(alPintar.abierto) << "the audio opened before the table was painted";
  EXPECT_EQ(Sonando(-1), 1) << "the shuffle plays";
}

TEST(AplicacionQt, SalirDelDialogoDeInicioTerminaElPrograma) {
  struct Caso {
    const char* nombre;
    std::function<void(VentanaInicio*)> usuario;
  } casos[] = {
      {"Salir del juego",
       [](VentanaInicio* v) { QTest::mouseClick(v->CbCancel(), Qt::LeftButton); }},
      {"Escape", [](VentanaInicio* v) { QTest::keyClick(v, Qt::Key_Escape); }},
      {"window closed", [](VentanaInicio* v) { v->close(); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Carpeta carpeta;
    AplicacionQt app(En(carpeta));
    int fin = -1;
    QObject::connect(&app, &AplicacionQt::Fin, [&](int codigo) { fin = codigo; });
    ASSERT_TRUE(app.Empezar());
    emit app.Inicio()->Combo(0)->activated(1);
    c.usuario(app.Inicio());
    EXPECT_EQ(fin, 0);
    EXPECT_TRUE(app.Terminada());
    EXPECT_FALSE(app.Inicio()->isVisible());
    EXPECT_EQ(app.Mesa(), nullptr);
    EXPECT_EQ(carpeta.Leer("mus.ini"), kMusIni) << "nothing is written";
  }
}

// Matches of one stone: the first game is the match. Enter is pressed, mus cut and every bet
// passed, until the match ends; then the two questions are answered as the case says.
TEST(AplicacionQt, ElFinDeUnaPartidaTerminaCierraLaMesaOJuegaOtra) {
  enum class Fin_ { Programa, NuevosJugadores, OtraPartida };
  struct Caso {
    const char* nombre;
    bool otra, cambiar;
    Fin_ fin;
  } casos[] = {
      {"no other match", false, false, Fin_::Programa},
      {"other match, new players", true, true, Fin_::NuevosJugadores},
      {"other match, same players", true, false, Fin_::OtraPartida},
  };
  const std::string otra = "¿Desea jugar otra partida?", cambiar = "¿Desea cambiar de jugadores?";
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Carpeta carpeta;
    carpeta.Escribir("mus.ini", "1\r\n1\r\n1\r\nAna> Nombre del \xfaltimo jugador\r\n\r\n");
    AplicacionQt app(En(carpeta));
    int fin = -1;
    QObject::connect(&app, &AplicacionQt::Fin, [&](int codigo) { fin = codigo; });
    Contestador contestador;
    contestador.politica.pregunta = [&](const std::string& texto, const std::string&) {
      return texto == otra ? c.otra : texto == cambiar ? c.cambiar : false;
    };
    ASSERT_TRUE(app.Empezar());
    for (int i = 0; i < 3; ++i) emit app.Inicio()->Combo(i)->activated(i + 1);
    QTest::mouseClick(app.Inicio()->CbOK(), Qt::LeftButton);
    Asentar();
    QPointer<VentanaMesa> mesa = app.Mesa();
    ASSERT_TRUE(mesa);
    contestador.panel = [&] { return mesa ? mesa->Text2()->toPlainText() : QString(); };

    auto preguntado = [&](const std::string& texto) {
      for (const Caja& k : contestador.cajas)
        if (k.tipo == Caja::Tipo::Pregunta && k.texto == texto) return true;
      return false;
    };
    for (int pulsaciones = 0; !preguntado(otra); ++pulsaciones) {
      ASSERT_LT(pulsaciones, 500) << "the match does not end";
      QTest::keyClick(mesa->Text1(), Qt::Key_Return);
    }
    EXPECT_EQ(preguntado(cambiar), c.otra);
    Asentar();
    switch (c.fin) {
      case Fin_::Programa:
        EXPECT_EQ(fin, 0);
        ASSERT_TRUE(mesa);
        EXPECT_FALSE(mesa->isVisible());
        EXPECT_EQ(app.Tabla()->mesa().Text2, "Hasta pronto");
        break;
      case Fin_::NuevosJugadores: {
        EXPECT_EQ(fin, -1);
        EXPECT_TRUE(mesa.isNull()) << "the table is gone";
        EXPECT_EQ(app.Tabla(), nullptr);
        VentanaInicio* v = app.Inicio();
        ASSERT_NE(v, nullptr);
        EXPECT_TRUE(v->isVisible());
        for (int i = 0; i < 3; ++i) EXPECT_EQ(v->Combo(i)->currentIndex(), -1);
        EXPECT_FALSE(v->CbOK()->isEnabled());
        EXPECT_EQ(v->Text2()->text(), "Ana");
        // And its OK sets a new table.
        for (int i = 0; i < 3; ++i) emit v->Combo(i)->activated(3 - i);
        QTest::mouseClick(v->CbOK(), Qt::LeftButton);
        Asentar();
        ASSERT_NE(app.Mesa(), nullptr);
        EXPECT_TRUE(app.Mesa()->isVisible());
        EXPECT_EQ(app.Tabla()->mesa().Estado, Paso::Mus);
        EXPECT_EQ(ConCrLf(app.Mesa()->Text2()->toPlainText()), app.Tabla()->mesa().Text2);
        break;
      }
      case Fin_::OtraPartida:
        EXPECT_EQ(fin, -1);
        ASSERT_TRUE(mesa);
        EXPECT_EQ(mesa.data(), app.Mesa());
        EXPECT_TRUE(mesa->isVisible());
        EXPECT_EQ(app.Tabla()->mesa().Vacas, (std::array<int16_t, 2>{0, 0}));
        EXPECT_EQ(ConCrLf(mesa->Text2()->toPlainText()), app.Tabla()->mesa().Text2)
            << "the new match's log starts with its first hand";
        // The score line says what the panel does: the new match starts from nothing, though
        // the table has not written its line again since the last count.
        EXPECT_EQ(mesa->Text3()->text().toStdString(),
                  "Piedras: 0 / 0;    juegos: 0 / 0;    Vacas: 0 / 0");
        break;
    }
  }
}

// The window closed mid-hand keeps the match: the next start offers it and Yes opens the table
// exactly as it was.
TEST(AplicacionQt, UnaPartidaCerradaAMediasSeOfreceAlVolverYSigueComoEstaba) {
  Carpeta carpeta;
  QTemporaryDir estado;
  Opciones o = En(carpeta);
  o.partidas = estado.filePath(QStringLiteral("mus")).toStdString();
  QString antes[3];
  {
    AplicacionQt app(o);
    Contestador contestador;
    ASSERT_TRUE(app.Empezar());
    for (int i = 0; i < 3; ++i) emit app.Inicio()->Combo(i)->activated(i + 1);
    QTest::mouseClick(app.Inicio()->CbOK(), Qt::LeftButton);
    Asentar();
    VentanaMesa* mesa = app.Mesa();
    ASSERT_NE(mesa, nullptr);
    for (int k = 0; k < 4; ++k) QTest::keyClick(mesa->Text1(), Qt::Key_Return);
    antes[0] = mesa->Text1()->toPlainText();
    antes[1] = mesa->Text2()->toPlainText();
    antes[2] = mesa->Text3()->text();
    mesa->close();
    Asentar();
    EXPECT_TRUE(app.Terminada());
  }
  AplicacionQt app(o);
  Contestador contestador;
  contestador.politica.pregunta = [](const std::string& texto, const std::string&) {
    return texto.rfind("¿Desea continuar la partida que dejó a medias?", 0) == 0;
  };
  ASSERT_TRUE(app.Empezar());
  Asentar();
  EXPECT_EQ(app.Inicio(), nullptr);
  VentanaMesa* mesa = app.Mesa();
  ASSERT_NE(mesa, nullptr);
  ASSERT_EQ(contestador.cajas.size(), 1u);
  EXPECT_EQ(contestador.cajas[0].titulo, "Mus");
  EXPECT_TRUE(contestador.cajas[0].defectoSi);
  EXPECT_EQ(mesa->Text1()->toPlainText(), antes[0]);
  // The log of the hand starts again from the step it was left at.
  EXPECT_TRUE(antes[1].endsWith(mesa->Text2()->toPlainText()));
  EXPECT_EQ(ConCrLf(mesa->Text2()->toPlainText()), app.Tabla()->mesa().Text2);
  EXPECT_EQ(mesa->Text3()->text(), antes[2]);
  // The next Enter goes on with the hand.
  const QString narracion = mesa->Text2()->toPlainText();
  QTest::keyClick(mesa->Text1(), Qt::Key_Return);
  EXPECT_NE(mesa->Text2()->toPlainText(), narracion);
}

// Partida ▸ Nivel del compañero: the choice is kept in the window's settings and the partner
// takes it as the next hand starts.
TEST(AplicacionQt, ElNivelDelCompaneroSeEligeEnElMenuYValeDesdeLaManoSiguiente) {
  Carpeta carpeta;
  AplicacionQt app(En(carpeta));
  Contestador contestador;
  ASSERT_TRUE(app.Empezar());
  for (int i = 0; i < 3; ++i) emit app.Inicio()->Combo(i)->activated(i + 1);
  QTest::mouseClick(app.Inicio()->CbOK(), Qt::LeftButton);
  Asentar();
  VentanaMesa* mesa = app.Mesa();
  ASSERT_NE(mesa, nullptr);
  auto fuerte = [&](int asiento) {
    return dynamic_cast<AsientoFuerte*>(app.Tabla()->contexto().asientos[asiento]) != nullptr;
  };
  auto* taberna = mesa->findChild<QAction*>(QStringLiteral("AccionCompaneroTaberna"));
  auto* eleccion = mesa->findChild<QAction*>(QStringLiteral("AccionCompaneroFuerte"));
  ASSERT_NE(taberna, nullptr);
  ASSERT_NE(eleccion, nullptr);
  EXPECT_TRUE(taberna->isChecked());
  EXPECT_NE(mesa->findChild<QAction*>(QStringLiteral("AccionContrariosFuerte")), nullptr);
  eleccion->trigger();
  EXPECT_TRUE(eleccion->isChecked());
  EXPECT_FALSE(fuerte(3));  // the hand in course goes on as it was
  QSettings ajustes(QSettings::NativeFormat, QSettings::UserScope, "mus", "mus");
  EXPECT_EQ(ajustes.value("nivel_companero").toString(), QStringLiteral("fuerte"));
  // A new hand, over the one in course: yes, leave it.
  contestador.politica.pregunta = [](const std::string& texto, const std::string&) {
    return texto == "¿Abandonar esta mano?";
  };
  mesa->findChild<QAction*>(QStringLiteral("AccionNuevaMano"))->trigger();
  EXPECT_TRUE(fuerte(3));
  EXPECT_FALSE(fuerte(2));
  EXPECT_FALSE(fuerte(4));
  ajustes.remove("nivel_companero");  // the other tests start from the tavern's
}

// Ayuda ▸ ¿Qué haría usted? (F2): at a key wait, the advice for what the next step will ask
// the player, or that nothing is asked; in the bar, the advice for the question it asks.
TEST(AplicacionQt, F2DiceQueHariaElNivelFuerteEnLaEsperaYEnLaBarra) {
  Carpeta carpeta;
  AplicacionQt app(En(carpeta));
  Contestador contestador;
  ASSERT_TRUE(app.Empezar());
  for (int i = 0; i < 3; ++i) emit app.Inicio()->Combo(i)->activated(i + 1);
  QTest::mouseClick(app.Inicio()->CbOK(), Qt::LeftButton);
  Asentar();
  VentanaMesa* mesa = app.Mesa();
  ASSERT_NE(mesa, nullptr);
  mesa->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(mesa));
  auto* accion = mesa->findChild<QAction*>(QStringLiteral("AccionConsejo"));
  ASSERT_NE(accion, nullptr);
  EXPECT_EQ(accion->shortcut(), QKeySequence(Qt::Key_F2));
  const auto* consejero =
      dynamic_cast<const AsientoConsejero*>(app.Tabla()->contexto().asientos[AsientoPropio]);
  ASSERT_NE(consejero, nullptr);
  // F2 as the player presses it, in the window active again after the last box.
  auto F2 = [mesa](QWidget* w) {
    mesa->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mesa));
    QTest::keyClick(w, Qt::Key_F2);
  };
  // What the box said after each F2, against what it should have said.
  std::vector<std::pair<std::string, std::string>> dichos;
  auto dicho = [&](const std::string& esperado) {
    ASSERT_FALSE(contestador.cajas.empty());
    EXPECT_EQ(contestador.cajas.back().titulo, "¿Qué haría usted?");
    dichos.emplace_back(contestador.cajas.back().texto, esperado);
    contestador.cajas.clear();
  };
  int enBarra = 0, nada = 0;
  std::function<void(BarraDecision*)> enLaBarra = [&](BarraDecision* b) {
    const std::string esperado = consejero->Ahora().value().frase;
    F2(b->Boton(0));
    dicho(esperado);
    ++enBarra;
  };
  // One hand, F2 at every wait (the first by the menu), to its end.
  for (int i = 0; i < 60 && app.Tabla()->mesa().Estado != Paso::NuevaMano; ++i) {
    const std::optional<Consejo> c = ConsejoEnEspera(*app.Tabla());
    if (!c) ++nada;
    if (i == 0)
      accion->trigger();
    else
      F2(mesa->Text1());
    dicho(c ? c->frase : "Ahora no le toca decidir nada.");
    contestador.cajas.clear();
    contestador.antesDeBarra = enLaBarra;  // the first question of the step, if it asks one
    QTest::keyClick(mesa->Text1(), Qt::Key_Return);
  }
  EXPECT_EQ(app.Tabla()->mesa().Estado, Paso::NuevaMano);
  EXPECT_GT(enBarra, 0);
  EXPECT_GT(nada, 0);
  for (const auto& [dijo, esperado] : dichos) EXPECT_EQ(dijo, esperado);
}

}  // namespace
}  // namespace mus::prueba
