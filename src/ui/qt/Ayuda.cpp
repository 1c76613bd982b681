/*
 * Builds the help dialog: four functions return the Spanish text of a page as HTML, and the
 * constructor turns each into a tab. The HTML names its pictures as mus:icono and mus:sena plus a
 * number, and the constructor registers images under those names in a page's document before it
 * sets the HTML. Texts and pictures are made once, when the dialog is built. Closing only hides
 * the dialog, and Abrir brings it back at a chosen page, using the Pagina value as the tab index.
 */
#include "ui/qt/Ayuda.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include "mesa/Senas.h"
#include "ui/qt/Accesible.h"
#include "ui/qt/BarraDecision.h"
#include "ui/qt/CarasMesa.h"
#include "ui/qt/Icono.h"
#include "ui/qt/TextoQt.h"

#ifndef MUS_VERSION
// Stands in when the build defines no MUS_VERSION. Whichever value is used must be a UTF-8 string
// literal, because TextoAcercaDe decodes it with fromUtf8.
#define MUS_VERSION "sin versión"
#endif

namespace mus {

// One fixed literal kept by hand: the letters listed here are not read from the bar. A key changed
// in BarraDecision::Tecla, Leyendas or kTeclasSenas has to be changed here too, whereas the table
// of TextoSenas follows kTeclasSenas by itself. No arg() runs over this text, so the percent signs
// of the zoom range stand as plain characters.
QString TextoTeclas() {
  return QString::fromUtf8(
      "<h3>Teclas de la mesa</h3>"
      "<table cellpadding='3'>"
      "<tr><td><b>Enter</b></td><td>Sigue la mano: el paso siguiente (mus, cada lance, el "
      "recuento, una mano nueva). Con <i>Partida ▸ Avance automático</i> la mano sigue sola "
      "y sólo se para cuando le toca decidir a usted y al final de la mano, tras el "
      "recuento; <i>Ver ▸ Velocidad</i> dice a qué paso.</td></tr>"
      "<tr><td><b>Q</b></td><td>Deja la mano y reparte una nueva; antes pregunta "
      "«¿Abandonar esta mano?», salvo cuando la mano ya está contada. La mano dejada no se "
      "cuenta: lo querido en ella y lo que daría el recuento se pierden, pero las piedras "
      "que ya se pagaron (los envites no queridos) se quedan pagadas.</td></tr>"
      "<tr><td><b>Mayús+Ctrl+0</b></td><td>Muestra las cartas de los cuatro jugadores (hasta "
      "el próximo reparto).</td></tr>"
      "<tr><td><b>Ctrl++</b> / <b>Ctrl+-</b></td><td>Letra y cartas más grandes / más "
      "pequeñas (de 75 % a 250 %); <i>Ver ▸ Tamaño normal</i> vuelve al tamaño de "
      "siempre.</td></tr>"
      "<tr><td><b>Ctrl+H</b></td><td>Historial de esta mano y de la anterior.</td></tr>"
      "<tr><td><b>F1</b></td><td>Esta ayuda.</td></tr>"
      "<tr><td><b>F2</b></td><td>¿Qué haría usted? Lo que elegiría el nivel fuerte en su "
      "lugar, y por qué, sin ver más cartas que las suyas (también en la barra y en las "
      "cajas de la mesa).</td></tr>"
      "</table>"
      "<p>Estas teclas llegan a la mesa esté donde esté el cursor en la ventana.</p>"
      "<h3>Cuando le toca decidir</h3>"
      "<p>La pregunta aparece en la barra bajo sus cartas, y mientras espera, las teclas son "
      "suyas:</p>"
      "<table cellpadding='3'>"
      "<tr><td><b>M</b> / <b>C</b></td><td>Mus / corto (Enter pide mus; Escape lo "
      "corta).</td></tr>"
      "<tr><td><b>1</b> a <b>4</b>, o un clic</td><td>Marca o desmarca esa carta para "
      "cambiarla; <b>Enter</b> o <i>Descartar</i> las cambia (hace falta una por lo "
      "menos).</td></tr>"
      "<tr><td><b>P</b>, <b>Alt+P</b></td><td>Paso, al abrir un lance.</td></tr>"
      "<tr><td><b>N</b>, <b>Alt+N</b></td><td>No quiero, al responder.</td></tr>"
      "<tr><td><b>E</b>, <b>Alt+E</b></td><td>Envido (dos piedras), al abrir.</td></tr>"
      "<tr><td><b>Q</b>, <b>Alt+Q</b></td><td>Quiero.</td></tr>"
      "<tr><td><b>M</b>, <b>Alt+M</b></td><td>Envido más, con las piedras de la casilla; "
      "escriba la cifra y pulse Enter para envidar otras.</td></tr>"
      "<tr><td><b>O</b>, <b>Alt+O</b></td><td>Órdago.</td></tr>"
      "<tr><td><b>Escape</b></td><td>Paso, o no quiero si hay envite.</td></tr>"
      "</table>"
      "<p>Con <i>Partida ▸ Declarar por mí</i> la mesa dice por usted si tiene pares y "
      "juego, con la verdad; sin ello se lo pregunta (<b>S</b> sí, <b>N</b> no).</p>"
      "<p>Las señas, tras cortar el mus: una tecla cada una, y <b>Enter</b> las pasa; "
      "<b>Escape</b> no pasa ninguna (<i>Ayuda ▸ Señas</i>):</p>"
      "<table cellpadding='3'>"
      "<tr><td><b>R</b></td><td>dos reyes</td><td><b>T</b></td><td>tres reyes</td></tr>"
      "<tr><td><b>A</b></td><td>dos ases</td><td><b>S</b></td><td>tres ases</td></tr>"
      "<tr><td><b>D</b></td><td>duples</td><td><b>L</b></td><td>solomillo</td></tr>"
      "<tr><td><b>J</b></td><td>juego</td><td><b>1</b></td><td>31</td></tr>"
      "<tr><td><b>0</b></td><td>30 al punto</td><td><b>9</b></td><td>29 al punto</td></tr>"
      "<tr><td><b>C</b></td><td>ciego</td><td></td><td></td></tr>"
      "</table>"
      "<p>En las preguntas, <b>Alt+S</b> es Sí y <b>Alt+N</b> es No; Escape contesta No.</p>");
}

// Fixed text as well. The 35 stones and the best of three are written out as the values that hold
// when mus.ini says nothing; they are not read from the settings, so a change of those defaults
// must be repeated here.
QString TextoComoSeJuega() {
  return QString::fromUtf8(
      "<h3>Cómo se juega en esta mesa</h3>"
      "<p>Juegan cuatro, por parejas: usted con su compañero, sentado enfrente, contra los otros "
      "dos. La baraja es la española de cuarenta cartas. Aquí el tres vale como un rey y el dos "
      "como un as.</p>"
      "<p><b>El mus.</b> Tras el reparto, cada uno dice si quiere mus. Si todos lo quieren, cada "
      "uno descarta las cartas que elija y recibe otras tantas; si alguien lo corta, empiezan "
      "los lances.</p>"
      "<p><b>Los lances</b>, por este orden:</p>"
      "<ul>"
      "<li><b>Grande</b>: gana la mano más alta, carta a carta desde la mayor.</li>"
      "<li><b>Chica</b>: gana la mano más baja.</li>"
      "<li><b>Pares</b>: cada uno dice si tiene pares; se apuesta si los tienen las dos parejas. "
      "Valen más los dúplex (dos parejas o cuatro iguales) que las medias (tres iguales), y "
      "éstas más que el par.</li>"
      "<li><b>Juego</b>: las figuras valen 10 y las demás cartas su número; con 31 o más hay "
      "juego. La 31 es la mejor, luego la 32, y después 40, 39 y así hasta 33. Si nadie tiene "
      "juego se juega al <b>punto</b>: gana la suma más alta.</li>"
      "</ul>"
      "<p>En cada lance se puede pasar, envidar (dos piedras), envidar más (las que diga) o "
      "echar un órdago (todo el juego). La otra pareja quiere, no quiere o sube. Un envite no "
      "querido da sus piedras al momento; un órdago querido termina la mano y quien lo gana se "
      "lleva el juego. Los empates los gana quien está más cerca de la mano.</p>"
      "<p><b>El recuento.</b> Al final se cuentan los lances: lo querido, una piedra por la "
      "grande o la chica en paso, y además los pares (1 el par, 2 las medias, 3 los dúplex) y "
      "el juego (3 la 31, 2 los demás) de la pareja que gana cada lance.</p>"
      "<p><b>El tanteo.</b> La pareja que pasa de las piedras de un juego (35 si no se dice "
      "otra cosa en mus.ini) gana el juego; los juegos hacen la vaca y las vacas la partida, "
      "cada una al mejor de tres salvo que mus.ini diga otro número. La línea de abajo muestra "
      "piedras, juegos y vacas de cada pareja; su pareja es la pareja 1.</p>");
}

// Makes one table row per seña by walking the enum values from 0 to kSenas - 1, then sets the rows
// into the page. The words, the gesture and the key come from the same functions the rest of the
// program uses, so a seña added to the enum gets its row with no change here.
QString TextoSenas() {
  QString filas;
  for (int i = 0; i < kSenas; ++i) {
    const Sena s = static_cast<Sena>(i);
    QString dice = EnPantalla(QueDice(s));
    // QueDice and Gesto give text meant for the middle of a sentence; in a table cell it starts
    // with a capital. Both must return at least one character, as index 0 is read and written
    // without a check.
    dice[0] = dice[0].toUpper();
    QString gesto = EnPantalla(Gesto(s));
    gesto[0] = gesto[0].toUpper();
    // The number goes in first as %1 and completes the picture's name: row 3 asks for mus:sena3,
    // the name the constructor registers for the same index. The three texts then go in with a
    // single arg() call, which fills %2 to %4 in one pass, so a percent sign inside one of them is
    // not taken for a place marker.
    filas += QStringLiteral(
                 "<tr><td><img src='mus:sena%1' width='64' height='64'></td>"
                 "<td valign='middle'><b>%2</b></td><td valign='middle'>%3</td>"
                 "<td valign='middle' align='center'><b>%4</b></td></tr>")
                 .arg(i)
                 .arg(dice, gesto, QString(QChar::fromLatin1(TeclaDeSena(s))).toUpper());
  }
  // The finished rows replace the only marker of this text, and nothing is substituted after them,
  // so whatever they contain stays as it is.
  return QString::fromUtf8(
             "<h3>Las señas</h3>"
             "<p>Los compañeros se dicen con gestos lo mejor que llevan, y los contrarios "
             "procuran pillarlos. En esta mesa se hacen así:</p>"
             "<table cellpadding='4'>"
             "<tr><th></th><th align='left'>Lo que lleva</th><th align='left'>El gesto</th>"
             "<th>Tecla</th></tr>%1</table>"
             "<p><b>Las reglas.</b></p>"
             "<ul>"
             "<li>No hay señas hasta que se corta el mus, ni mientras se reparte.</li>"
             "<li>Cada jugador pasa sus señas una vez por mano, después de cortar el mus y antes "
             "de la grande.</li>"
             "<li>Una seña dice todo lo que se lleva o nada: tres ases no se pasan como dos ases, "
             "y unos dúplex de reyes y ases son duples. Se pasa una por los reyes, los ases y los "
             "pares (solomillo, duples, tres o dos reyes, tres o dos ases) y otra por el juego o "
             "el punto (31, juego, 30 o 29 al punto); ciego, si no se lleva nada de eso.</li>"
             "<li>Una seña nunca miente: la mesa no deja pasar la que la mano no tiene.</li>"
             "<li>Aquí un rey y un as son lo que la mesa cuenta como tales: el tres es un rey y "
             "el dos un as.</li>"
             "<li>Su compañero ve todas las suyas, y usted las de él. Cada contrario pilla cada "
             "seña más o menos una vez de cada cuatro, y usted las de ellos igual: la narración "
             "las dice con «(pillada)».</li>"
             "</ul>"
             "<p><b>Sus señas.</b> Cuando le toca, la barra dice qué señas tiene su mano: pulse "
             "la tecla de cada una que quiera pasar (o elíjala en el menú <i>Señas</i>) y "
             "Enter; Escape no pasa ninguna. Una seña que su mano no tiene no se pasa, y la "
             "barra dice cuáles tiene. Con <i>Partida ▸ Pasar mis señas por mí</i> la mesa pasa "
             "por usted todas las que tiene, sin preguntar; sin <i>Partida ▸ Se juega con "
             "señas</i>, nadie pasa ninguna.</p>"
             "<p>Las caras de la mesa hacen los gestos que usted ve, uno tras otro, y la "
             "narración y el historial los dicen, una línea cada uno.</p>")
      .arg(filas);
}

// The picture shows only in a document where mus:icono has been registered, as the constructor
// does; the HTML alone carries just the name.
QString TextoAcercaDe() {
  return QString::fromUtf8(
             "<p><img src='mus:icono' width='96' height='96'></p>"
             "<h3>La tasca del tío Zacunto</h3>"
             "<p>Mus, versión %1.</p>"
             "<p>El juego del mus por parejas contra el ordenador, narrado mano a mano.</p>"
             "<p>Este programa es software libre: puede redistribuirlo y modificarlo según los "
             "términos de la Licencia Pública General de GNU (GPL), versión 3 o, a su "
             "elección, cualquier versión posterior. Se distribuye SIN NINGUNA GARANTÍA.</p>")
      .arg(QString::fromUtf8(MUS_VERSION));
}

// Builds every page at once, so that Abrir has only to choose one. The widgets are children of the
// dialog or of its tabs and are deleted with it.
VentanaAyuda::VentanaAyuda(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Ayuda"));
  setWindowTitle(QString::fromUtf8("Ayuda de La tasca del tío Zacunto"));
  setAccessibleName(windowTitle());
  paginas_ = new QTabWidget(this);
  paginas_->setAccessibleName(QString::fromUtf8("Páginas de la ayuda"));
  // The order must match the enum Pagina, since Abrir passes its value as the tab index: Senas is
  // 2 and so must be the third entry. The letter after each & is the tab's Alt key; T, C, S and A
  // differ from one another and from the R of the closing button.
  const struct {
    const char* titulo;
    QString texto;
  } kPaginas[] = {{"&Teclas", TextoTeclas()},
                  {"&Cómo se juega", TextoComoSeJuega()},
                  {"&Señas", TextoSenas()},
                  {"&Acerca de", TextoAcercaDe()}};
  // The señas' faces: the tavern keeper's own, in each gesture.
  const RasgosCara zacunto = RasgosDe("el tío Zacunto", 0);
  // The icon is registered in each page, though just one names it; an unused resource changes
  // nothing on a page.
  for (const auto& p : kPaginas) {
    auto* t = new PaginaAyuda(paginas_);
    // "Acerca de" shows the program's icon; "Señas", the faces.
    t->document()->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("mus:icono")),
                               ImagenIcono(96, devicePixelRatioF()).toImage());
    // The test on the text lets the loop run only for the page that names the faces, so the others
    // do not pay for drawing them. Each face is drawn for 64 by 64 logical pixels, the size in the
    // HTML, at the screen's pixel ratio, which keeps it sharp on a dense display.
    for (int i = 0; i < kSenas && p.texto.contains(QStringLiteral("mus:sena")); ++i)
      t->document()->addResource(
          QTextDocument::ImageResource, QUrl(QStringLiteral("mus:sena%1").arg(i)),
          ImagenCara(zacunto, GestoDe(static_cast<Sena>(i)), QSize(64, 64), devicePixelRatioF()));
    // Set after the resources, so that the names in the HTML already have their images when the
    // page is laid out.
    t->setHtml(p.texto);
    // Otherwise a click on a link would make the browser load its target in place of the help
    // page.
    t->setOpenLinks(false);
    QString nombre = QString::fromUtf8(p.titulo);
    // The & is a mark for the tab's caption only; left in, it would become part of the name given
    // to a screen reader. "&Teclas" gives "Teclas" here, while addTab still gets the marked title.
    nombre.remove(QLatin1Char('&'));
    t->setAccessibleName(nombre);
    paginas_->addTab(t, QString::fromUtf8(p.titulo));
  }
  auto* botones = new QDialogButtonBox(QDialogButtonBox::Close, this);
  botones->button(QDialogButtonBox::Close)->setText(QStringLiteral("Ce&rrar"));
  // Close has the reject role, so its click arrives as rejected. Hiding keeps the dialog and its
  // pages alive for the next Abrir, with each page still where the reader left it.
  connect(botones, &QDialogButtonBox::rejected, this, &QDialog::hide);
  auto* capa = new QVBoxLayout(this);
  capa->addWidget(paginas_);
  capa->addWidget(botones);
  resize(560, 520);
}

// Works on a hidden window and on one already open: show does nothing to the second, so raise and
// activateWindow bring it to the front. The page is chosen first because the focus at the end goes
// to whichever page is current.
void VentanaAyuda::Abrir(Pagina pagina) {
  paginas_->setCurrentIndex(pagina);
  show();
  raise();
  activateWindow();
  // The page has the focus, its caret at the start: a screen reader reads it from there.
  paginas_->currentWidget()->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace mus
