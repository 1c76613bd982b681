#pragma once
#include <QPointer>
#include <QSize>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "mesa/Senas.h"
#include "partida/Form1.h"
#include "ui/qt/BarraDecision.h"
#include "ui/qt/Historial.h"
#include "ui/qt/LecturaMesa.h"

class QAccessibleEvent;
class QAction;
class QActionGroup;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;

namespace mus {

class Anuncio;
class CarasMesa;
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

// The pace of the automatic advance: milliseconds between two steps.
enum class Velocidad { Lenta = 0, Normal = 1, Rapida = 2 };
int Intervalo(Velocidad v);
// How long a face shows one seña at that pace, in milliseconds.
int DuracionSena(Velocidad v);

// What Q asks before a new hand is dealt over one in play.
inline constexpr const char* kAbandonarMano = "¿Abandonar esta mano?";

// The game table's window: a menu bar, the table drawn with its cards, calls and score, the
// bar where the player decides, Text1 under it (the cards as text), Text2 (the narration of
// the hand, step after step) and Text3 (the score line), showing what the table holds. The
// game's keys (Enter, Q, Shift+Ctrl+0) reach the table wherever the focus is in the window;
// while the bar waits for a decision, they are the bar's.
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

  // The size of every text of the window, of its cards and of its boxes, in percent (75 to
  // 250). The window grows and shrinks with it, within the screen.
  int Zoom() const { return zoom_; }
  void FijarZoom(int zoom);
  // A size and place kept from an earlier run (QWidget::saveGeometry); the window then opens
  // there instead of centred on the screen.
  void FijarGeometria(const QByteArray& geometria);

  // Where the game's keys go: the table's own handler unless told otherwise (the session,
  // which saves the match after each).
  void FijarTeclas(std::function<Salida(int&, int)> teclas) { teclas_ = std::move(teclas); }

  // Where the announcements for screen readers go (QAccessible::updateAccessibility unless
  // told otherwise: a test listens here): what each step adds to the narration, once, as a
  // notification shown (Accesible.h says why), unless the bar's question says it first.
  void FijarAnunciador(std::function<void(QAccessibleEvent&)> anunciador);
  Anuncio* Anunciador() const { return anuncio_; }

  // Opens "Historial de la mano", a window of its own that a box over the table leaves usable.
  void AbrirHistorial();

  // Asks the player in the bar, as a seat of this window does; `lance` is the lance decided
  // (-1 the mus). Returns once answered (boton -1: the window closed meanwhile).
  BarraDecision::Respuesta Preguntar(const BarraDecision::Pedido& pedido, int lance);

  // "Avance automático": while the table waits for a key and no decision of the player's is
  // pending, Enter is pressed for it every `Intervalo` milliseconds; never after the end of a
  // hand, nor while a box or a menu is open, nor while a face makes a seña.
  void FijarAvance(bool activo);
  bool Avance() const { return avance_; }
  void FijarVelocidad(Velocidad v);
  Velocidad velocidad() const { return velocidad_; }
  // The pause itself, for a test or a measurement (the menu's speeds set it otherwise).
  void FijarIntervalo(int ms) { intervalo_ = ms; }

  // "Se juega con señas": both pairs pass them after the mus is cut, from the next cut on.
  void FijarSenas(bool si);
  bool SenasEnJuego() const;

  // Where the table's boxes open, in screen coordinates: over the bar, under the player's cards.
  QRect ZonaCajas() const;

  Form1& Tabla() { return mesa_; }
  QPlainTextEdit* Text1() const { return text1_; }
  QPlainTextEdit* Text2() const { return text2_; }
  QLineEdit* Text3() const { return text3_; }
  Tapete* tapete() const { return tapete_; }
  BarraDecision* Barra() const { return barra_; }
  QMenuBar* Menu() const { return menu_; }
  QAction* AccionVoces() const { return voces_; }
  QAction* AccionAvance() const { return accionAvance_; }
  QAction* AccionDeclarar() const { return accionDeclarar_; }
  QAction* AccionSenas() const { return accionSenas_; }
  QAction* AccionSenasPorMi() const { return accionSenasPorMi_; }
  QAction* AccionSena(Sena s) const { return accionesSena_[static_cast<size_t>(s)]; }
  CarasMesa* Caras() const { return caras_; }
  const Historial& HistorialMano() const { return historial_; }
  // The table's narration (Text2) as the window last took it into the log.
  const std::string& NarracionMostrada() const { return mostrado2_; }
  VentanaHistorial* VistaHistorial() const;  // nullptr until first opened
  VentanaAyuda* Ayuda() const;

 signals:
  void ZoomCambiado(int zoom);
  void AvanceCambiado(bool activo);
  void VelocidadCambiada(Velocidad v);
  void SenasCambiadas(bool si);
  // A key has been handled and the table waits for the next one: a moment to save the match.
  void EsperaTecla();
  // A key has ended the match (the table closes, or the program ends).
  void PartidaTerminada();
  // "Nueva partida…" was confirmed: the table is to close and the start dialog to open.
  void NuevaPartida();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void keyPressEvent(QKeyEvent* e) override;  // a key on the window gives Text1 the focus
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  void CrearMenu();
  void CerrarMenus();
  void AjustarText1();  // as many lines high as Text1 holds, two at least
  // A game key for the table; true when the window took it. `automatico`: pressed by the
  // automatic advance, not by the player.
  bool Pulsar(TeclaMesa t, bool automatico = false);
  // What a screen reader is to hear of the narration that went from `antes` to `ahora`.
  void Anunciar(const std::string& antes, const std::string& ahora);
  void AbrirAyuda(int pagina);
  void ProgramarAvance();
  void Avanzar();
  void EnEspera(bool espera);  // the menu while the bar waits for a decision
  void AjustarTamano();        // the size the zoom asks for, within the screen
  // The whole window, frame and all, on the screen: moved, and shrunk when `tamano`.
  void MeterEnPantalla(bool tamano);
  QSize Disponible() const;  // the room the screen leaves for the window
  void PedirNuevaPartida();
  void AbrirReglas();

  Form1& mesa_;
  std::function<void(Salida)> alSalir_;
  std::function<Salida(int&, int)> teclas_;
  QMenuBar* menu_;
  QMenu* menuPartida_ = nullptr;
  Tapete* tapete_;
  BarraDecision* barra_;
  QPlainTextEdit* text1_;
  QPlainTextEdit* text2_;
  QLineEdit* text3_;
  QAction* voces_ = nullptr;
  QAction* accionAvance_ = nullptr;
  QAction* accionDeclarar_ = nullptr;
  QAction* accionSenas_ = nullptr;
  QAction* accionSenasPorMi_ = nullptr;
  std::array<QAction*, kSenas> accionesSena_{};
  CarasMesa* caras_ = nullptr;
  QActionGroup* velocidades_ = nullptr;
  std::string mostrado1_, mostrado2_, mostrado3_, narracion_;
  int lineas1_ = 0;
  size_t llamadasVistas_ = 0;  // calls of the hand when the log was last shown
  bool centrada_ = false;
  bool narracionAlFinal_ = true;
  int zoom_ = kZoomNormal;
  QSize normal_;  // the window's size at 100 %
  QFont letraBase_;
  Historial historial_;
  Anuncio* anuncio_ = nullptr;
  // The step running (the Estado the key found) while a key is handled.
  bool enPaso_ = false;
  Paso pasoEnCurso_ = Paso::Mus;
  int decidiendo_ = kNadaPendiente;
  bool descartando_ = false;
  bool avance_ = true;
  Velocidad velocidad_ = Velocidad::Normal;
  int intervalo_ = 800;
  QTimer reloj_;
  // Windows of their own, not of the table, so that a box waiting over the table leaves them
  // readable.
  QPointer<VentanaHistorial> vistaHistorial_;
  QPointer<VentanaAyuda> ayuda_;
};

}  // namespace mus
