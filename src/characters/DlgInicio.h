#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "comun/Carpetas.h"
#include "mesa/Modulo.h"

namespace mus {

class Servicios;
class Azar;

// The start dialog's logic: lists, name, narration options and the checks of OK. A front
// end draws what it holds and forwards the user's clicks.
class DlgInicio {
 public:
  struct Lista {
    std::vector<std::pair<std::string, int>> entradas;  // text, item data
    int seleccion = -1;
  };

  DlgInicio(Modulo& modulo, Servicios& ui, Azar& azar, Carpetas carpetas);

  // The dialog's load; false when Jugadores.dat is missing (its message has been shown and
  // the program must end).
  bool Cargar();

  // User actions.
  void ClickCombo(int combo, int indice);        // combo 0..2 = Combo1..Combo3
  void ClickCheck(int i);                        // toggles Check1(i)
  void ClickOption(int i);                       // selects Option1(i)
  void CambiarNombre(const std::string& texto);  // the name box, cut to 20 characters
  // OK: true when the checks passed and the choices are set; the caller then opens the
  // table and closes the dialog. False when a message stopped it.
  bool Aceptar();

  static constexpr int MaxNombre = 20;
  static inline const std::string Bienvenida =
      "Bienvenido a la tasca\r\ndel tío Zacunto\r\nElija a sus compañeros de mesa \r\n"
      "y la forma de la partida.\r\nQue pase ustéd un buen rato\r\n";

  std::array<Lista, 3> Combo;
  std::string Text1 = Bienvenida;
  std::string Text2 = "Jugador 1";
  std::string Text3;
  std::string Text4;
  int Option1 = 0;
  std::array<bool, 2> Check1{true, true};
  bool CbOK = false;
  std::array<std::string, MaxJugadores + 1> Historias{};

 private:
  void LlenarListas();
  void MostrarEjemplo();

  Modulo& modulo_;
  Servicios& ui_;
  Azar& azar_;
  Carpetas carpetas_;
};

}  // namespace mus
