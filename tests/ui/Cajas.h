#pragma once
// Answers the modal boxes of the Qt windows as they come up, and records each one as the
// engine's scripted services would: the same `Caja` for the same box. A twin table driven by
// `ServiciosGuion` with the same policy must then see the same boxes.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Falsos.h"
#include "ui/qt/BarraDecision.h"
#include "ui/qt/DialogoApuesta.h"
#include "ui/qt/VentanaMesa.h"

namespace mus::prueba {

// How the user answers, box by box; the same for the windows and for the twin.
struct Politica {
  std::function<bool(const std::string& texto, const std::string& titulo)> pregunta =
      [](const std::string&, const std::string&) { return false; };
  // nullopt: Cancel.
  std::function<std::optional<std::string>(const std::string& titulo)> entrada =
      [](const std::string&) { return std::nullopt; };
  std::function<int(const std::string& titulo)> apuesta = [](const std::string&) { return 0; };
};

inline std::string ConCrLf(const QString& t) {
  QString s = t;
  s.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return s.toStdString();
}

// A button's caption as the user reads it: without the "&" that marks its mnemonic.
inline QString Leyenda(const QAbstractButton* b) {
  const QString t = b->text();
  QString r;
  for (qsizetype i = 0; i < t.size(); ++i) {
    if (t[i] == QLatin1Char('&') && ++i == t.size()) break;
    r += t[i];
  }
  return r;
}

// One box as a line of text, to compare lists of boxes with readable differences.
inline std::string Describir(const Caja& c) {
  static const char* const kTipos[] = {"informacion", "pregunta", "entrada", "dialog"};
  std::string r =
      std::string(kTipos[static_cast<int>(c.tipo)]) + " [" + c.titulo + "] [" + c.texto + "]";
  if (c.tipo == Caja::Tipo::Pregunta)
    r += std::string(c.icono == Icono::Pregunta ? " icono" : " sin icono") +
         (c.defectoSi ? " defecto Si" : " defecto No");
  if (c.tipo == Caja::Tipo::Entrada) r += " defecto [" + c.defecto + "]";
  if (c.tipo == Caja::Tipo::Dialog)
    for (const auto& b : c.botones)
      if (b.visible) r += " {" + b.texto + (b.activo ? "}" : " inactivo}");
  return r + " panel [" + c.text2 + "]";
}

inline std::vector<std::string> Describir(const std::vector<Caja>& cajas) {
  std::vector<std::string> r;
  for (const Caja& c : cajas) r.push_back(Describir(c));
  return r;
}

// The engine side: answers by the policy and records each box with the panel as it stood.
class ServiciosGuion final : public Servicios {
 public:
  Politica politica;
  std::vector<Caja> cajas;
  const mus::Mesa* mesa = nullptr;

  void Informacion(const std::string& texto, const std::string& titulo) override {
    cajas.push_back(
        {Caja::Tipo::Informacion, texto, titulo, Icono::Ninguno, false, "", {}, Panel()});
  }
  bool Pregunta(const std::string& texto, const std::string& titulo, Icono icono,
                bool defectoSi) override {
    cajas.push_back({Caja::Tipo::Pregunta, texto, titulo, icono, defectoSi, "", {}, Panel()});
    return politica.pregunta(texto, titulo);
  }
  std::string Entrada(const std::string& texto, const std::string& titulo,
                      const std::string& defecto) override {
    cajas.push_back(
        {Caja::Tipo::Entrada, texto, titulo, Icono::Ninguno, false, defecto, {}, Panel()});
    return politica.entrada(titulo).value_or("");
  }
  int MostrarDialog(const Dialog& d) override {
    cajas.push_back(
        {Caja::Tipo::Dialog, "", d.Caption, Icono::Ninguno, false, "", d.Command1, Panel()});
    return politica.apuesta(d.Caption);
  }

 private:
  std::string Panel() const { return mesa ? mesa->Text2 : ""; }
};

// The window side: watches for a modal box while an event loop runs (the box's own) and
// answers it by the policy, as a user would: the betting dialog's Paso by the Enter key.
class Contestador {
 public:
  Politica politica;
  std::vector<Caja> cajas;
  // Where the narration is shown, to record it with each box (the table's Text2).
  std::function<QString()> panel;
  // The decisions asked in a table window's bar, answered by the same policy: what each asked.
  std::vector<std::string> decisiones;
  // Runs as the bar asks, before it is answered: what the user does meanwhile.
  std::function<void(BarraDecision*)> antesDeBarra;

  Contestador() {
    reloj_.setInterval(0);
    QObject::connect(&reloj_, &QTimer::timeout, [this] { Mirar(); });
    reloj_.start();
  }

 private:
  std::string Panel() const { return panel ? ConCrLf(panel()) : ""; }

  void Mirar() {
    QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr) {
      for (QWidget* v : QApplication::topLevelWidgets())
        if (auto* mesa = qobject_cast<VentanaMesa*>(v); mesa && mesa->Barra()->Esperando())
          Barra(mesa->Barra());
      return;
    }
    if (!w->isVisible()) return;
    if (auto* caja = qobject_cast<QMessageBox*>(w)) {
      Mensaje(caja);
    } else if (auto* d = qobject_cast<DialogoApuesta*>(w)) {
      Apuesta(d);
    } else if (w->objectName() == QLatin1String("CajaEntrada")) {
      Entrada(qobject_cast<QDialog*>(w));
    } else {
      ADD_FAILURE() << "unknown modal window " << w->metaObject()->className();
      w->hide();
    }
  }

  void Mensaje(QMessageBox* caja) {
    const std::string texto = ConCrLf(caja->text()), titulo = ConCrLf(caja->windowTitle());
    QAbstractButton* si = caja->button(QMessageBox::Yes);
    if (si == nullptr) {
      EXPECT_EQ(caja->buttons().size(), 1);
      EXPECT_EQ(caja->icon(), QMessageBox::NoIcon);
      cajas.push_back(
          {Caja::Tipo::Informacion, texto, titulo, Icono::Ninguno, false, "", {}, Panel()});
      caja->buttons().front()->click();
      return;
    }
    EXPECT_EQ(caja->buttons().size(), 2);
    const Icono icono = caja->icon() == QMessageBox::Question ? Icono::Pregunta : Icono::Ninguno;
    const bool defectoSi = caja->defaultButton() == si;
    cajas.push_back({Caja::Tipo::Pregunta, texto, titulo, icono, defectoSi, "", {}, Panel()});
    (politica.pregunta(texto, titulo) ? si : caja->button(QMessageBox::No))->click();
  }

  void Entrada(QDialog* caja) {
    auto* prompt = caja->findChild<QLabel*>(QStringLiteral("Prompt"));
    auto* linea = caja->findChild<QLineEdit*>(QStringLiteral("Entrada"));
    const std::string titulo = ConCrLf(caja->windowTitle());
    cajas.push_back({Caja::Tipo::Entrada,
                     ConCrLf(prompt->text()),
                     titulo,
                     Icono::Ninguno,
                     false,
                     ConCrLf(linea->text()),
                     {},
                     Panel()});
    if (auto r = politica.entrada(titulo)) {
      linea->setText(QString::fromStdString(*r));
      caja->accept();
    } else {
      caja->reject();
    }
  }

  void Apuesta(DialogoApuesta* d) {
    Caja c{
        Caja::Tipo::Dialog, "", ConCrLf(d->windowTitle()), Icono::Ninguno, false, "", {}, Panel()};
    for (int i = 0; i < 4; ++i) {
      QPushButton* b = d->Command1(i);
      c.botones[static_cast<size_t>(i)] = {ConCrLf(Leyenda(b)), !b->isHidden(), b->isEnabled()};
    }
    cajas.push_back(c);
    const int i = politica.apuesta(c.titulo);
    EXPECT_EQ(d->focusWidget(), d->Command1(0));
    if (i == 0)
      QTest::keyClick(d->focusWidget(), Qt::Key_Return);
    else
      d->Command1(i)->click();
  }

  // The bar under the felt, answered with its keys: the mus and the declarations as the
  // questions were, the cards to change by their numbers (the first when none), every seña the
  // hand holds, a bet by the betting dialog's button.
  void Barra(BarraDecision* b) {
    using M = BarraDecision::Modo;
    // What the user does first runs from a timer of its own, so that this one goes on
    // answering the boxes it opens; the bar is answered after it.
    if (antesDe_) return;
    if (antesDeBarra) {
      antesDe_ = true;
      QTimer::singleShot(0, [this, b, f = std::exchange(antesDeBarra, {})] {
        f(b);
        antesDe_ = false;
      });
      return;
    }
    decisiones.push_back(b->Rotulo()->text().toStdString());
    auto tecla = [b](Qt::Key k, const char* texto) {
      QTest::keyClick(b->Boton(0), k, Qt::NoModifier);
      (void)texto;
    };
    switch (b->modo()) {
      case M::Mus:
        tecla(politica.pregunta("", "¿mus?") ? Qt::Key_M : Qt::Key_C, "");
        break;
      case M::Declaracion:
        tecla(politica.pregunta("", b->Rotulo()->text().toStdString()) ? Qt::Key_S : Qt::Key_N, "");
        break;
      case M::Descarte: {
        const std::string cartas = politica.entrada("Sustituir cartas").value_or("");
        bool alguna = false;
        for (char c : cartas)
          if (c >= '1' && c <= '4') {
            b->MarcarCarta(c - '1');
            alguna = true;
          }
        if (!alguna) b->MarcarCarta(0);
        tecla(Qt::Key_Return, "");
        break;
      }
      case M::Senas:
        // Every seña the hand holds, by its key, then Enter.
        for (int i = 0; i < kSenas; ++i)
          if (Tiene(b->PedidoActual().permitidas, static_cast<Sena>(i)))
            QTest::keyClick(b->Boton(0), static_cast<char>(TeclaDeSena(static_cast<Sena>(i))));
        tecla(Qt::Key_Return, "");
        break;
      case M::Apuesta: {
        const int i = politica.apuesta(b->Rotulo()->text().toStdString());
        if (i == 0)
          tecla(Qt::Key_Escape, "");
        else
          b->Boton(i)->click();
        break;
      }
      default:
        break;
    }
  }

  QTimer reloj_;
  bool antesDe_ = false;
};

}  // namespace mus::prueba
