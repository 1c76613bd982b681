#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

#include "partida/Form1.h"
#include "ui/qt/Historial.h"

class QAccessibleEvent;
class QAction;
class QKeyEvent;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;

namespace mus {

class Tapete;
class VentanaAyuda;
class VentanaHistorial;

// A key press as the table reads it: the virtual key code (13 Enter, 48 the 0 key, 81 Q;
// 0 for any other key) and the modifier mask (1 Shift, 2 Ctrl, 4 Alt).
struct TeclaMesa {
  int codigo = 0;
  int mayus = 0;
  bool operator==(const TeclaMesa&) const = default;
};

// `escaneoEvdev`: the platform reports evdev scan codes (X11, Wayland), so the 0 key is known
// by its place on the keyboard whatever Shift makes of it in the layout.
TeclaMesa TraducirTecla(const QKeyEvent& e, bool escaneoEvdev);

// The zoom steps of the table's letter, in percent.
inline constexpr int kZoomMinimo = 75, kZoomNormal = 100, kZoomMaximo = 250;
int ZoomSiguiente(int zoom, int paso);  // paso +1 larger, -1 smaller

// The game table's window: a menu bar, the table drawn with its cards and score, Text1 under
// it (the cards as text), Text2 (the narration) and Text3 (the score line), showing what the
// table holds. The game's keys (Enter, Q,
// Shift+Ctrl+0) reach the table wherever the focus is in the window.
class VentanaMesa : public QWidget {
  Q_OBJECT
 public:
  // `alSalir` hears of a key press that closed the table or ended the program, and of the
  // window being closed (Terminar). It is called from inside this window's handlers, so it
  // must not delete the window.
  VentanaMesa(Form1& mesa, std::function<void(Salida)> alSalir, QWidget* parent = nullptr);
  ~VentanaMesa() override;

  // Shows the table and its three texts as they stand.
  void Refrescar();

  // The size of every text of the window and of its boxes, in percent (75 to 250).
  int Zoom() const { return zoom_; }
  void FijarZoom(int zoom);
  // A size and place kept from an earlier run (QWidget::saveGeometry); the window then opens
  // there instead of centred on the screen.
  void FijarGeometria(const QByteArray& geometria);

  // Where the game's keys go: the table's own handler unless told otherwise (the session,
  // which saves the match after each).
  void FijarTeclas(std::function<Salida(int&, int)> teclas) { teclas_ = std::move(teclas); }

  // Where the announcements for screen readers go (QAccessible::updateAccessibility unless
  // told otherwise: a test listens here).
  void FijarAnunciador(std::function<void(QAccessibleEvent&)> anunciador);

  // Opens "Historial de la mano", a window of its own that a box over the table leaves usable.
  void AbrirHistorial();

  // The empty part of the narration panel, below its last line, in screen coordinates.
  QRect ZonaLibre() const;

  QPlainTextEdit* Text1() const { return text1_; }
  QPlainTextEdit* Text2() const { return text2_; }
  QLineEdit* Text3() const { return text3_; }
  Tapete* tapete() const { return tapete_; }
  QMenuBar* Menu() const { return menu_; }
  QAction* AccionVoces() const { return voces_; }
  const Historial& HistorialMano() const { return historial_; }
  VentanaHistorial* VistaHistorial() const;  // nullptr until first opened
  VentanaAyuda* Ayuda() const;

 signals:
  void ZoomCambiado(int zoom);
  // A key has been handled and the table waits for the next one: a moment to save the match.
  void EsperaTecla();
  // A key has ended the match (the table closes, or the program ends).
  void PartidaTerminada();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void keyPressEvent(QKeyEvent* e) override;  // a key on the window gives Text1 the focus
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void CrearMenu();
  void AjustarText1();  // a line of cards high, in Text1's font
  // A game key for the table; true when the window took it.
  bool Pulsar(TeclaMesa t);
  void Anunciar(QWidget* control, const std::string& antes, const std::string& ahora);
  void AbrirAyuda(int pagina);

  Form1& mesa_;
  std::function<void(Salida)> alSalir_;
  std::function<Salida(int&, int)> teclas_;
  QMenuBar* menu_;
  Tapete* tapete_;
  QPlainTextEdit* text1_;
  QPlainTextEdit* text2_;
  QLineEdit* text3_;
  QAction* voces_ = nullptr;
  std::string mostrado1_, mostrado2_, mostrado3_;
  bool centrada_ = false;
  bool narracionAlFinal_ = true;
  int zoom_ = kZoomNormal;
  QFont letraBase_;
  Historial historial_;
  std::function<void(QAccessibleEvent&)> anunciador_;
  // Windows of their own, not of the table, so that a box waiting over the table leaves them
  // readable.
  QPointer<VentanaHistorial> vistaHistorial_;
  QPointer<VentanaAyuda> ayuda_;
};

}  // namespace mus
