// The card table: the card pictures against small reference images, the cards the table
// draws for each seat as the game stands, the marks of the mano and of the seat whose turn
// it is, and the score panel.
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "Apoyo.h"
#include "Cajas.h"
#include "Imagenes.h"
#include "ui/qt/Naipes.h"
#include "ui/qt/Tapete.h"
#include "ui/qt/VentanaMesa.h"

namespace mus::prueba {
namespace {

const QString kImagenes = QString::fromStdString(kCarpeta) + QStringLiteral("/naipes");
const QSize kTamano(60, 94);

TEST(Naipes, CadaPaloYCadaFiguraCoincidenConSuDibujoDeReferencia) {
  struct Caso {
    int carta;
    const char* archivo;
  } casos[] = {
      {5, "cinco_oros"},     {13, "tres_copas"},  {27, "siete_espadas"},  {31, "as_bastos"},
      {8, "sota_oros"},      {9, "caballo_oros"}, {10, "rey_oros"},       {18, "sota_copas"},
      {19, "caballo_copas"}, {20, "rey_copas"},   {28, "sota_espadas"},   {29, "caballo_espadas"},
      {30, "rey_espadas"},   {38, "sota_bastos"}, {39, "caballo_bastos"}, {40, "rey_bastos"},
      {0, "reverso"},
  };
  for (const Caso& c : casos) {
    const QString ruta =
        kImagenes + QLatin1Char('/') + QLatin1String(c.archivo) + QStringLiteral(".png");
    ComprobarReferencia([&](qreal densidad) { return ImagenNaipe(c.carta, kTamano, densidad); },
                        ruta, kTamano);
  }
}

// What a seat's place shows of its card: the part the next card of a fan leaves in view,
// less the rounded corners and the edge.
QRect PartePropia(const Tapete& t, int seat, int lugar) {
  QRect r = t.ZonaCarta(seat, lugar);
  if (lugar < 3) {
    const QRect siguiente = t.ZonaCarta(seat, lugar + 1);
    if (siguiente.left() <= r.right()) r.setRight(siguiente.left() - 1);
  }
  return r.adjusted(5, 5, -5, -5);
}

// The table drawn shows, in every place, that seat's card of `manos` face up or its back.
using Manos = std::array<std::array<int16_t, 5>, 5>;
void ComprobarCartas(Tapete& t, const Manos& manos, bool todasBocaArriba) {
  const QImage dibujo = t.grab().toImage();
  for (int s = 1; s <= 4; ++s) {
    for (int lugar = 0; lugar < 4; ++lugar) {
      SCOPED_TRACE("seat " + std::to_string(s) + " place " + std::to_string(lugar));
      const int carta = manos[s][lugar + 1];
      ASSERT_GE(carta, 1);
      const bool arriba = s == 1 || todasBocaArriba;
      const QRect zona = t.ZonaCarta(s, lugar);
      QImage esperada(dibujo.size(), QImage::Format_ARGB32_Premultiplied);
      esperada.fill(Qt::transparent);
      QPainter p(&esperada);
      p.drawImage(zona.topLeft(), ImagenNaipe(arriba ? carta : 0, zona.size()));
      p.end();
      EXPECT_LT(Diferentes(dibujo, esperada, PartePropia(t, s, lugar)), 0.005);
    }
  }
}

QRgb Color(Tapete& t, QPoint punto) { return t.grab().toImage().pixel(punto); }

bool Parecido(QRgb a, QColor b) {
  return std::abs(qRed(a) - b.red()) < 30 && std::abs(qGreen(a) - b.green()) < 30 &&
         std::abs(qBlue(a) - b.blue()) < 30;
}

// Only the mano carries the mark, and only the seat whose turn it is is outlined.
void ComprobarMarcas(Tapete& t, int mano, int habla) {
  const QColor oro(0xe3, 0xaa, 0x2c), resalte(0xff, 0xd5, 0x4a);
  for (int s = 1; s <= 4; ++s) {
    SCOPED_TRACE("seat " + std::to_string(s));
    const QRect m = t.ZonaMarcaMano(s);
    EXPECT_EQ(Parecido(Color(t, QPoint(m.left() + 3, m.center().y())), oro), s == mano);
    const QRect a = t.ZonaAsiento(s);
    EXPECT_EQ(Parecido(Color(t, QPoint(a.center().x(), a.top() + 1)), resalte), s == habla);
  }
}

TEST(Tapete, MuestraLasCartasDeCadaAsientoBocaArribaOAbajoYMarcaManoYTurno) {
  Modulo modulo;
  Elegir(modulo);
  ServiciosGuion ui;
  ReproductorFalso mp;
  Azar azar(1);
  Form1 mesa(modulo, ui, mp, azar, kCarpeta);
  ui.mesa = &mesa.mesa();
  VentanaMesa ventana(mesa, [](Salida) {});
  Tapete& t = *ventana.tapete();
  // Mus the first time, discarding the first and the last card; no to every other question.
  // While a box asks the player, it is seat 1's turn.
  int preguntas = 0;
  std::array<int16_t, 5> antesDelDescarte{};
  ui.politica.pregunta = [&](const std::string& texto, const std::string& titulo) {
    if (texto == kAbandonarMano) return true;  // Q leaves the hand
    if (titulo != "¿mus?") return false;
    ventana.Refrescar();
    ComprobarMarcas(t, mesa.mesa().Orden[1], 1);
    return preguntas++ == 0;
  };
  ui.politica.entrada = [&](const std::string& titulo) -> std::optional<std::string> {
    if (titulo != "Sustituir cartas") return std::nullopt;
    ventana.Refrescar();
    ComprobarMarcas(t, mesa.mesa().Orden[1], 1);
    // The seats before the player have changed cards, but Text1 still lists all four hands
    // as they were: so does the picture, face up.
    EXPECT_NE(mesa.mesa().Manos, mesa.mesa().ManosVistas);
    ComprobarCartas(t, mesa.mesa().ManosVistas, true);
    antesDelDescarte = mesa.mesa().Manos[1];
    return "14";
  };
  mesa.Form_Load();
  ventana.Refrescar();
  ventana.resize(900, 760);
  ventana.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));

  {
    SCOPED_TRACE("start");
    ComprobarCartas(t, mesa.mesa().Manos, false);
    ComprobarMarcas(t, mesa.mesa().Orden[1], 0);
    EXPECT_EQ(t.accessibleName(), ventana.Text1()->toPlainText());
  }
  {
    SCOPED_TRACE("a new hand");
    QTest::keyClick(ventana.Text1(), Qt::Key_Q);
    ComprobarCartas(t, mesa.mesa().Manos, false);
    ComprobarMarcas(t, mesa.mesa().Orden[1], 0);
  }
  {
    SCOPED_TRACE("Shift+Ctrl+0");
    QTest::keyClick(ventana.Text1(), Qt::Key_ParenRight, Qt::ShiftModifier | Qt::ControlModifier);
    ComprobarCartas(t, mesa.mesa().Manos, true);
    EXPECT_EQ(t.accessibleName(), ventana.Text1()->toPlainText());
  }
  // Through the hand (a discard, which turns the cards down again, then no mus, every bet
  // passed) to the count.
  for (int i = 0; i < 30 && mesa.mesa().Estado != Paso::ContarMano; ++i) {
    QTest::keyClick(ventana.Text1(), Qt::Key_Return);
    SCOPED_TRACE("step " + std::to_string(i));
    ComprobarCartas(t, mesa.mesa().Manos, false);
    ComprobarMarcas(t, mesa.mesa().Orden[1], mesa.mesa().Habla);
  }
  EXPECT_GE(preguntas, 2);
  EXPECT_NE(antesDelDescarte, (std::array<int16_t, 5>{})) << "the player discarded";
  EXPECT_NE(antesDelDescarte, mesa.mesa().Manos[1]);
  ASSERT_EQ(mesa.mesa().Estado, Paso::ContarMano);
  {
    SCOPED_TRACE("the count");
    QTest::keyClick(ventana.Text1(), Qt::Key_Return);
    ComprobarCartas(t, mesa.mesa().Manos, true);
    ComprobarMarcas(t, mesa.mesa().Orden[1], 0);
    EXPECT_EQ(t.accessibleName(), ventana.Text1()->toPlainText());
  }
}

TEST(Tapete, ElTanteoMuestraAmbasParejasTrasUnPagoUnJuegoYUnaVaca) {
  Modulo modulo;
  Elegir(modulo);
  ServiciosGuion ui;
  ReproductorFalso mp;
  Azar azar(1);
  Form1 mesa(modulo, ui, mp, azar, kCarpeta);
  VentanaMesa ventana(mesa, [](Salida) {});
  mesa.Form_Load();
  struct Caso {
    const char* cuando;
    std::array<int16_t, 2> piedras, juegos, vacas;
    std::array<const char*, 3> nuestra, suya;  // stones, games and cows of each pair
  } casos[] = {
      {"before any payment",
       {0, 0},
       {0, 0},
       {0, 0},
       {"Piedras: 0 de 35", "Juegos: 0 de 3", "Vacas: 0 de 3"},
       {"Piedras: 0 de 35", "Juegos: 0 de 3", "Vacas: 0 de 3"}},
      {"a payment",
       {7, 12},
       {0, 0},
       {0, 0},
       {"Piedras: 12 de 35", "Juegos: 0 de 3", "Vacas: 0 de 3"},
       {"Piedras: 7 de 35", "Juegos: 0 de 3", "Vacas: 0 de 3"}},
      {"a game to the opponents",
       {0, 0},
       {1, 0},
       {0, 0},
       {"Piedras: 0 de 35", "Juegos: 0 de 3", "Vacas: 0 de 3"},
       {"Piedras: 0 de 35", "Juegos: 1 de 3", "Vacas: 0 de 3"}},
      {"a cow to the player's pair",
       {3, 0},
       {0, 0},
       {0, 1},
       {"Piedras: 0 de 35", "Juegos: 0 de 3", "Vacas: 1 de 3"},
       {"Piedras: 3 de 35", "Juegos: 0 de 3", "Vacas: 0 de 3"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cuando);
    mesa.mesa().Piedras = c.piedras;
    mesa.mesa().Juegos = c.juegos;
    mesa.mesa().Vacas = c.vacas;
    ventana.Refrescar();
    const VistaMesa& v = ventana.tapete()->Vista();
    const std::array<QString, 5> nuestra = LineasTanteo(v, 1), suya = LineasTanteo(v, 0);
    const auto q = [](const char* t) { return QString::fromUtf8(t); };
    EXPECT_EQ(nuestra, (std::array<QString, 5>{q("Jugador 1"), q("y Tía Petra"), q(c.nuestra[0]),
                                               q(c.nuestra[1]), q(c.nuestra[2])}));
    EXPECT_EQ(suya, (std::array<QString, 5>{q("El Cura"), q("y Ñoño Gómez"), q(c.suya[0]),
                                            q(c.suya[1]), q(c.suya[2])}));
    EXPECT_EQ(ventana.tapete()->accessibleDescription(),
              q("Jugador 1 y Tía Petra. ") + q(c.nuestra[0]) + q(", ") + q(c.nuestra[1]) + q(", ") +
                  q(c.nuestra[2]) + q(". El Cura y Ñoño Gómez. ") + q(c.suya[0]) + q(", ") +
                  q(c.suya[1]) + q(", ") + q(c.suya[2]) + q("."));
  }
}

TEST(Tapete, CreceConLaVentanaYEnSuMinimoMuestraLasCartasDelJugadorYElTanteo) {
  Modulo modulo;
  Elegir(modulo);
  ServiciosGuion ui;
  ReproductorFalso mp;
  Azar azar(1);
  Form1 mesa(modulo, ui, mp, azar, kCarpeta);
  VentanaMesa ventana(mesa, [](Salida) {});
  mesa.Form_Load();
  mesa.mesa().Piedras = {34, 33};  // the most counters a game of 35 shows
  ventana.Refrescar();
  ventana.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
  Tapete& t = *ventana.tapete();
  // Every seat whole inside the table and apart from the others and from the score; the
  // player's four cards whole, side by side, at least three lines high; the score whole.
  const auto comprobar = [&] {
    QCoreApplication::processEvents();
    SCOPED_TRACE(std::to_string(ventana.width()) + "x" + std::to_string(ventana.height()));
    t.grab();  // paints it
    const QRect todo = t.rect();
    for (int s = 1; s <= 4; ++s) {
      EXPECT_TRUE(todo.contains(t.ZonaAsiento(s))) << "seat " << s;
      for (int otro = s + 1; otro <= 4; ++otro)
        EXPECT_FALSE(t.ZonaAsiento(s).intersects(t.ZonaAsiento(otro))) << s << " " << otro;
      EXPECT_FALSE(t.ZonaAsiento(s).intersects(t.ZonaTanteo())) << "seat " << s;
    }
    for (int lugar = 0; lugar < 4; ++lugar) {
      EXPECT_TRUE(todo.contains(t.ZonaCarta(1, lugar)));
      if (lugar < 3) {
        EXPECT_LT(t.ZonaCarta(1, lugar).right(), t.ZonaCarta(1, lugar + 1).left());
      }
    }
    EXPECT_GE(t.ZonaCarta(1, 0).height(), 3 * t.fontMetrics().height());
    EXPECT_TRUE(todo.contains(t.ZonaTanteo()));
    EXPECT_TRUE(t.ZonaTanteo().contains(t.TanteoOcupado()));
  };
  // The smallest the window allows, a narrow and tall one, then larger each time.
  const QSize tamanos[] = {{1, 1}, {1, 1200}, {900, 760}, {1600, 800}, {1900, 1400}};
  int alturaAnterior = 0;
  for (const QSize& pedido : tamanos) {
    ventana.resize(pedido);
    comprobar();
    if (pedido.width() > 1) {
      EXPECT_GE(t.ZonaCarta(1, 0).height(), alturaAnterior) << "the cards grow with the window";
      alturaAnterior = t.ZonaCarta(1, 0).height();
    }
  }
  // Zoomed, the table's labels grow with the window's texts, and so does its smallest size.
  const QSize minimo = t.minimumSizeHint();
  const qreal letra = t.font().pointSizeF();
  ventana.FijarZoom(200);
  EXPECT_DOUBLE_EQ(t.font().pointSizeF(), 2 * letra);
  EXPECT_GT(t.minimumSizeHint().width(), minimo.width());
  EXPECT_GT(t.minimumSizeHint().height(), minimo.height());
  ventana.resize(1, 1);
  comprobar();
}

// What is on the screen of a window: its backing store, as the painting of each region has left
// it.
QImage EnPantalla(QWidget& w) {
  return w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_ARGB32);
}

// A view of a hand at its start: names, cards, the mano and the postre, the score.
VistaMesa VistaDePrueba() {
  VistaMesa v;
  v.nombres = {QString(), QStringLiteral("Jugador 1"), QStringLiteral("El Cura"),
               QStringLiteral("Tía Petra"), QStringLiteral("Ñoño Gómez")};
  v.cartas = {{{0, 0, 0, 0}, {1, 12, 23, 34}, {5, 16, 27, 38}, {10, 20, 30, 40}, {3, 14, 25, 36}}};
  v.mano = 2;
  v.postre = 1;
  v.piedras = {3, 7};
  v.piedrasJuego = 35;
  v.juegosVaca = v.vacasPartida = 3;
  return v;
}

// The table repaints only what a new view changes: after every change, what is on the screen
// is what a painting of the whole table gives.
TEST(Tapete, PintandoSoloLoQueCambiaQuedaComoPintandoloEntero) {
  Tapete t;
  t.resize(900, 520);
  t.Mostrar(VistaDePrueba());
  t.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
  QCoreApplication::processEvents();
  const std::vector<std::pair<const char*, std::function<void(VistaMesa&)>>> cambios = {
      {"seat 2 speaks", [](VistaMesa& v) { v.habla = 2; }},
      {"it opens the grande",
       [](VistaMesa& v) {
         v.dicho[2] = QStringLiteral("Envido");
         v.lance = QStringLiteral("Grande");
         v.apuesta = QStringLiteral("Van 2");
         v.habla = 3;
       }},
      {"seat 3 answers with a long call",
       [](VistaMesa& v) { v.dicho[3] = QStringLiteral("Envido más, que llevo buenas cartas"); }},
      {"the lance is played",
       [](VistaMesa& v) {
         v.resultados << QStringLiteral("Grande: 2 a la pareja 0");
         v.lance = QStringLiteral("Chica");
         v.apuesta.clear();
         v.dicho = {};
         v.habla = 0;
       }},
      {"the player marks cards to change",
       [](VistaMesa& v) {
         v.descartando = true;
         v.marcadas = {true, false, true, false};
       }},
      {"a card is unmarked", [](VistaMesa& v) { v.marcadas[0] = false; }},
      {"the places of the cards changed are empty",
       [](VistaMesa& v) {
         v.descartando = false;
         v.marcadas = {};
         v.cartas[1][2] = 0;
         v.cartas[4] = {0, 0, 0, 0};
       }},
      {"every hand face up",
       [](VistaMesa& v) {
         v.cartas[1][2] = 7;
         v.cartas[4] = {3, 14, 25, 36};
         v.todasBocaArriba = true;
       }},
      {"the count pays",
       [](VistaMesa& v) {
         v.piedras = {3, 36};
         v.juegos = {0, 1};
       }},
      {"a new hand",
       [](VistaMesa& v) {
         v = VistaDePrueba();
         v.cartas = {
             {{0, 0, 0, 0}, {2, 11, 24, 33}, {6, 15, 28, 37}, {9, 19, 29, 39}, {4, 13, 26, 35}}};
         v.mano = 3;
         v.postre = 2;
         v.resultados.clear();
       }},
  };
  VistaMesa v = VistaDePrueba();
  for (const auto& [que, cambio] : cambios) {
    SCOPED_TRACE(que);
    cambio(v);
    t.Mostrar(v);
    QCoreApplication::processEvents();
    const QImage parcial = EnPantalla(t);
    t.repaint();
    const QImage entera = EnPantalla(t);
    ASSERT_EQ(parcial.size(), entera.size());
    EXPECT_EQ(Diferentes(parcial, entera, entera.rect(), 1), 0.0);
  }
}

// While the window's edge is dragged the cards are the images already drawn, scaled, and none
// is drawn again; once the drag stops they are drawn sharp at their size, as on a table that
// was never resized.
TEST(Tapete, AlRedimensionarEscalaLasCartasYAlPararLasDibujaNitidas) {
  const auto mostrar = [](Tapete& t, QSize tam) {
    t.resize(tam);
    t.Mostrar(VistaDePrueba());
    t.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    QCoreApplication::processEvents();
  };
  Tapete t;
  mostrar(t, QSize(900, 520));
  QSize tam = t.size();
  QElapsedTimer reloj;
  qint64 pasoMasLargo = 0;
  for (int paso = 0; paso < 8; ++paso) {
    reloj.start();
    tam -= QSize(7, 5);
    t.resize(tam);
    QCoreApplication::processEvents();
    pasoMasLargo = std::max(pasoMasLargo, reloj.elapsed());
  }
  const QImage arrastrando = EnPantalla(t);
  // A drag is resizes that come within a fifth of a second of each other.
  const bool arrastre = pasoMasLargo < 150;
  QTest::qWait(400);  // the drag has stopped
  const QImage parada = EnPantalla(t);
  Tapete quieta;
  mostrar(quieta, tam);
  const QImage nitida = EnPantalla(quieta);
  ASSERT_EQ(parada.size(), nitida.size());
  EXPECT_EQ(Diferentes(parada, nitida, nitida.rect(), 0), 0.0);
  // The player's cards while dragging: close to the sharp ones, but not drawn at that size.
  const qreal densidad = parada.devicePixelRatio();
  const QRect zona = t.ZonaCarta(1, 0).united(t.ZonaCarta(1, 3));
  const QRect cartas(zona.topLeft() * densidad, zona.size() * densidad);
  if (!arrastre) GTEST_SKIP() << "a step of the drag took " << pasoMasLargo << " ms";
  EXPECT_GT(Diferentes(arrastrando, nitida, cartas, 0), 0.01);
  EXPECT_LT(Diferentes(arrastrando, nitida, cartas, 64), 0.15);
}

// The card images are kept within their budget in bytes, the oldest going first, but never those
// the painting uses; each is the card drawn sharp at its size, however many are drawn at once.
TEST(Naipes, LaCacheGuardaLasCartasDentroDeSuPresupuestoYLasDibujaIgual) {
  const QSize grande(108, 169), pequena(78, 122);
  const qint64 una = ImagenNaipe(1, grande).sizeInBytes();
  CacheNaipes cache(12 * una);
  std::vector<CacheNaipes::Pedido> mano;
  for (int c = 1; c <= 16; ++c) mano.push_back({c, c <= 4 ? grande : pequena});
  cache.Empezar();
  cache.Preparar(mano, 1.0);
  cache.Ajustar();
  // A painting that needs more than the budget keeps all it needs.
  EXPECT_EQ(cache.Imagenes(), 16);
  for (const CacheNaipes::Pedido& p : mano) {
    const QImage* i = cache.Exacta(p.carta, p.tam, 1.0);
    ASSERT_NE(i, nullptr) << p.carta;
    EXPECT_EQ(*i, ImagenNaipe(p.carta, p.tam)) << p.carta;
  }
  for (int pintura = 0; pintura < 20; ++pintura) {
    SCOPED_TRACE(pintura);
    const std::vector<CacheNaipes::Pedido> pedidos = {
        {(pintura * 4) % 40 + 1, grande}, {(pintura * 4 + 1) % 40 + 1, grande}, {0, pequena}};
    cache.Empezar();
    cache.Preparar(pedidos, pintura % 2 ? 2.0 : 1.0);
    cache.Ajustar();
    EXPECT_LE(cache.Bytes(), 12 * una);
    for (const CacheNaipes::Pedido& p : pedidos)
      EXPECT_NE(cache.Exacta(p.carta, p.tam, pintura % 2 ? 2.0 : 1.0), nullptr) << p.carta;
  }
  const QImage* doble = cache.Exacta(0, pequena, 2.0);
  ASSERT_NE(doble, nullptr);
  EXPECT_EQ(*doble, ImagenNaipe(0, pequena, 2.0));
  EXPECT_EQ(cache.Exacta(1, pequena, 1.0), nullptr) << "gone, the oldest";
}

// The table leaves the felt unfilled under a card's interior: every card hides it there, at any
// size and density.
TEST(Naipes, ElInteriorDeCadaCartaTapaLoQueHayDebajo) {
  CacheNaipes cache(0);
  for (const QSize tam : {QSize(40, 62), QSize(66, 103), QSize(108, 169)}) {
    for (const qreal densidad : {1.0, 1.25, 1.5, 2.0}) {
      std::vector<CacheNaipes::Pedido> baraja;
      for (int c = 0; c <= 40; ++c) baraja.push_back({c, tam});
      cache.Empezar();
      cache.Preparar(baraja, densidad);
      for (int c = 0; c <= 40; ++c) {
        bool opaca = false;
        const QImage* i = cache.Exacta(c, tam, densidad, &opaca);
        ASSERT_NE(i, nullptr);
        EXPECT_TRUE(opaca) << c << " " << tam.width() << "x" << tam.height() << " " << densidad;
        // And the rounded corners are not.
        EXPECT_LT(qAlpha(i->pixel(0, 0)), 255);
      }
    }
  }
}

}  // namespace
}  // namespace mus::prueba
