#pragma once
#include <QObject>
#include <QPointer>
#include <memory>

#include "comun/Azar.h"
#include "mesa/Modulo.h"
#include "partida/Form1.h"
#include "partida/Niveles.h"
#include "partida/Reanudacion.h"
#include "partida/Sesion.h"
#include "sound/VozConmutable.h"
#include "ui/Opciones.h"
#include "ui/qt/AjustesVentana.h"
#include "ui/qt/ServiciosQt.h"

namespace mus {

class DlgInicio;
class Reproductor;
class VozSdl;
class VentanaInicio;
class VentanaMesa;

// The windowed game: the start dialog, then the table, then (after a match, to change
// players) the start dialog again. Runs until the program ends.
int EjecutarVentanas(int argc, char** argv, const Opciones& opciones);

// What lives for the whole windowed run: the module-wide items, the random source, the
// window services with the betting dialog, and the window open now with what it shows.
// Needs a QApplication.
class AplicacionQt : public QObject {
  Q_OBJECT
 public:
  explicit AplicacionQt(const Opciones& opciones, QObject* parent = nullptr);
  ~AplicacionQt() override;

  // Offers the match left half-way, if there is one, else opens the first start dialog;
  // false when the program must end at once (no Jugadores.dat: its message has been shown).
  bool Empezar();

  // The start dialog or the table open now; nullptr when there is none.
  VentanaInicio* Inicio() const { return inicio_.ventana.get(); }
  VentanaMesa* Mesa() const { return mesa_.ventana.get(); }
  Form1* Tabla() { return sesion_.Mesa(); }
  Modulo& modulo() { return modulo_; }
  ServiciosQt& servicios() { return servicios_; }
  // The characters' voices, off until the player switches them on; every table speaks
  // through them.
  VozConmutable& voces() { return voces_; }
  bool Terminada() const { return terminada_; }

 signals:
  // The program ends now, with this exit code; every window has been hidden.
  void Fin(int codigo);

 private:
  struct Inicio_ {
    std::unique_ptr<DlgInicio> logica;
    std::unique_ptr<VentanaInicio> ventana;
  };
  struct Mesa_ {
    std::unique_ptr<Reproductor> mp1;
    std::unique_ptr<VentanaMesa> ventana;
  };

  bool AbrirInicio();
  // The start dialog's OK (a new table loads), or a saved match taken up again.
  void AbrirMesa(const PartidaGuardada* reanudar = nullptr);
  void AlSalirMesa(Salida salida);
  void Terminar();
  void CerrarInicio();
  void GuardarMesa();  // the table's size and place, for the next run
  // Partida ▸ Nivel del compañero / Nivel de los contrarios, in the table's menu.
  void MenuNiveles(VentanaMesa& v);
  // The levels chosen in the menu take their seats as a hand starts (the Enter that deals,
  // or Q).
  void NivelesAlEmpezarMano(int codigo);
  void SentarEnMesa(Form1& f);
  // Ayuda ▸ ¿Qué haría usted? (F2, also from the bar and the table's boxes): what the strong
  // level would choose in the player's seat, from the player's view, in a box.
  void MenuConsejo(VentanaMesa& v);
  void DarConsejo();

  Opciones opciones_;
  Modulo modulo_;
  Azar azar_;
  VozConmutable voces_;
  ServiciosQt servicios_;
  AjustesVentana ajustes_;
  std::unique_ptr<Partidas> partidas_;  // the saved match: a file, or nowhere
  Sesion sesion_;                       // owns the table open now
  Inicio_ inicio_;
  Mesa_ mesa_;
  Niveles niveles_;                  // the levels seated at the table now
  std::optional<Niveles> elegidos_;  // chosen in the menu, for the next hand
  bool terminada_ = false;
  bool aconsejando_ = false;  // the advice's box is open: F2 in it asks nothing more
  // The sound opens once the first table is painted; voices made before that wait for it.
  bool sonidoEmpezado_ = false;
  VozSdl* vozAplazada_ = nullptr;
};

}  // namespace mus
