#include "ui/qt/Ayuda.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#ifndef MUS_VERSION
#define MUS_VERSION "sin versión"
#endif

namespace mus {

QString TextoTeclas() {
  return QString::fromUtf8(
      "<h3>Teclas de la mesa</h3>"
      "<table cellpadding='3'>"
      "<tr><td><b>Enter</b></td><td>Sigue la mano: el paso siguiente (mus, cada lance, el "
      "recuento, una mano nueva).</td></tr>"
      "<tr><td><b>Q</b></td><td>Empieza una mano nueva en cualquier momento; la que se jugaba "
      "no se cuenta.</td></tr>"
      "<tr><td><b>Mayús+Ctrl+0</b></td><td>Muestra las cartas de los cuatro jugadores (hasta "
      "el próximo reparto).</td></tr>"
      "<tr><td><b>Ctrl++</b> / <b>Ctrl+-</b></td><td>Letra más grande / más pequeña (de 75 % "
      "a 250 %).</td></tr>"
      "<tr><td><b>Ctrl+H</b></td><td>Historial de esta mano y de la anterior.</td></tr>"
      "<tr><td><b>F1</b></td><td>Esta ayuda.</td></tr>"
      "</table>"
      "<p>Estas teclas llegan a la mesa esté donde esté el cursor en la ventana.</p>"
      "<h3>En la ventana de apuesta</h3>"
      "<table cellpadding='3'>"
      "<tr><td><b>Alt+P</b> o <b>Enter</b></td><td>Paso (o no quiero, si hay envite).</td></tr>"
      "<tr><td><b>Alt+E</b></td><td>Envido al abrir; Envido Más al responder.</td></tr>"
      "<tr><td><b>Alt+M</b></td><td>Envido Más al abrir.</td></tr>"
      "<tr><td><b>Alt+Q</b></td><td>Quiero.</td></tr>"
      "<tr><td><b>Alt+O</b></td><td>Órdago.</td></tr>"
      "</table>"
      "<p>En las preguntas, <b>Alt+S</b> es Sí y <b>Alt+N</b> es No; Escape contesta No.</p>");
}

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

QString TextoAcercaDe() {
  return QString::fromUtf8(
             "<h3>La tasca del tío Zacunto</h3>"
             "<p>Mus, versión %1.</p>"
             "<p>El juego del mus por parejas contra el ordenador, narrado mano a mano.</p>"
             "<p>Este programa es software libre: puede redistribuirlo y modificarlo según los "
             "términos de la Licencia Pública General de GNU (GPL), versión 3 o, a su "
             "elección, cualquier versión posterior. Se distribuye SIN NINGUNA GARANTÍA.</p>")
      .arg(QString::fromUtf8(MUS_VERSION));
}

VentanaAyuda::VentanaAyuda(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Ayuda"));
  setWindowTitle(QString::fromUtf8("Ayuda de La tasca del tío Zacunto"));
  setAccessibleName(windowTitle());
  paginas_ = new QTabWidget(this);
  paginas_->setAccessibleName(QString::fromUtf8("Páginas de la ayuda"));
  const struct {
    const char* titulo;
    QString texto;
  } kPaginas[] = {{"&Teclas", TextoTeclas()},
                  {"&Cómo se juega", TextoComoSeJuega()},
                  {"&Acerca de", TextoAcercaDe()}};
  for (const auto& p : kPaginas) {
    auto* t = new QTextBrowser(paginas_);
    t->setHtml(p.texto);
    t->setOpenLinks(false);
    QString nombre = QString::fromUtf8(p.titulo);
    nombre.remove(QLatin1Char('&'));
    t->setAccessibleName(nombre);
    paginas_->addTab(t, QString::fromUtf8(p.titulo));
  }
  auto* botones = new QDialogButtonBox(QDialogButtonBox::Close, this);
  botones->button(QDialogButtonBox::Close)->setText(QStringLiteral("Ce&rrar"));
  connect(botones, &QDialogButtonBox::rejected, this, &QDialog::hide);
  auto* capa = new QVBoxLayout(this);
  capa->addWidget(paginas_);
  capa->addWidget(botones);
  resize(560, 520);
}

void VentanaAyuda::Abrir(Pagina pagina) {
  paginas_->setCurrentIndex(pagina);
  show();
  raise();
  activateWindow();
}

}  // namespace mus
