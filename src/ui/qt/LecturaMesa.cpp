#include "ui/qt/LecturaMesa.h"

#include "comun/Texto.h"
#include "mesa/Modulo.h"
#include "partida/Form1.h"

namespace mus {

namespace {

// The lance that the step `Estado` bets, or nothing outside the lances.
const char* NombreLance(int estado) {
  switch (estado) {
    case 1:
    case 2:
      return "Grande";
    case 3:
    case 4:
      return "Pequeña";
    case 5:
    case 6:
    case 7:
      return "Pares";
    case 8:
    case 9:
    case 10:
      return "Juego";
    case 11:
    case 12:
      return "Punto";
    default:
      return nullptr;
  }
}

}  // namespace

std::string TextoApuesta(const Form1& tabla) {
  const Mesa& mesa = tabla.mesa();
  const Modulo& modulo = tabla.modulo();
  const char* lance = NombreLance(static_cast<int>(mesa.Estado));
  std::string r = lance ? std::string(lance) + ". " : std::string();
  if (mesa.Apuesta == 0) return r + "No hay envite: puede pasar o envidar.";
  const int pareja = mesa.ParejaEnvida == 1 ? 1 : 0;
  r += mesa.Apuesta < 0 ? std::string("Órdago")
                        : "Envite de " + std::to_string(mesa.Apuesta) +
                              (mesa.Apuesta == 1 ? " piedra" : " piedras");
  const int a = pareja == 1 ? 1 : 2, b = a + 2;
  // The pair's players named as the table shows them.
  return r + " de la pareja " + std::to_string(pareja) + ": " +
         Recortar(NombreMostrado(modulo, a)) + " y " + Recortar(NombreMostrado(modulo, b)) + ".";
}

bool EmpiezaMano(const Form1& tabla, int codigo) {
  return codigo == Tecla::Q || (codigo == Tecla::Enter && tabla.mesa().Estado == Paso::NuevaMano);
}

}  // namespace mus
