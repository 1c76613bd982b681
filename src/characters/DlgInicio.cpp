#include "characters/DlgInicio.h"

#include "characters/Jugadores.h"
#include "characters/MusIni.h"
#include "comun/Archivos.h"
#include "comun/Azar.h"
#include "comun/Texto.h"
#include "puertos/Servicios.h"

namespace mus {

DlgInicio::DlgInicio(Modulo& modulo, Servicios& ui, Azar& azar, Carpetas carpetas)
    : modulo_(modulo), ui_(ui), azar_(azar), carpetas_(std::move(carpetas)) {}

bool DlgInicio::Cargar() {
  for (Lista& l : Combo) l.entradas.push_back({"Aleatorio", 0});
  const std::string ruta = RutaEn(carpetas_.personajes, "Jugadores.dat");
  if (!ExisteArchivo(ruta)) {
    ui_.Informacion(
        "No se encuentra el archivo con los datos de los personajes. El programa va a terminar "
        "su ejecución.");
    return false;
  }
  // Line by line, so that a file of any size is read in bounded memory.
  LectorLineas archivo(ruta, MaxTamanoJugadores);
  if (archivo.Error() == 0 && archivo.Tamano() > MaxTamanoJugadores) {
    ui_.Informacion("El archivo con los datos de los personajes (Jugadores.dat) ocupa más de " +
                    std::to_string(MaxTamanoJugadores >> 20) +
                    " MB: no es un archivo de personajes. El programa va a terminar su "
                    "ejecución.");
    return false;
  }
  LectorWindows1252 conversor;
  auto leer = [&](std::string& linea) {
    if (!archivo.Siguiente(linea)) return false;
    linea = conversor.Convertir(linea);
    return true;
  };
  bool personajes = false;  // a block was found
  int n = 0;
  std::string linea;
  // "Datos>" is ASCII, which the code page keeps as it is: the marker is looked for in the
  // bytes, and only the lines kept are converted.
  while (archivo.Siguiente(linea)) {
    if (!Contiene(linea, "Datos>")) continue;
    personajes = true;
    std::string nombre;
    if (!leer(nombre)) break;
    // Numbered as the table's loader numbers them; it holds no more than its table.
    if (++n > MaxJugadores) break;
    if (Contiene(nombre, "Default")) continue;
    for (Lista& l : Combo) l.entradas.push_back({CortarCaracteres(Recortar(nombre), 100), n});
    std::string historia;
    if (leer(historia) && leer(historia)) Historias[n] = CortarCaracteres(Recortar(historia), 200);
  }
  // A file that cannot be read, or holds no character at all, would leave only "Aleatorio",
  // whose OK then finds no one free: better to say what is wrong with the file.
  if (archivo.Error() != 0 || !personajes) {
    ui_.Informacion(
        (archivo.Error() != 0
             ? "No se puede leer el archivo con los datos de los personajes (Jugadores.dat): " +
                   MotivoError(archivo.Error()) + "."
             : std::string("El archivo con los datos de los personajes (Jugadores.dat) está "
                           "vacío o no contiene ningún personaje.")) +
        " El programa va a terminar su ejecución.");
    return false;
  }
  std::string nombre = LeerUltimoJugador(carpetas_.ajustes);
  if (!nombre.empty()) Text2 = nombre;
  azar_.Sembrar();
  return true;
}

void DlgInicio::ClickCombo(int combo, int indice) {
  Lista& l = Combo[combo];
  if (indice < 0 || indice >= static_cast<int>(l.entradas.size())) return;
  l.seleccion = indice;
  int dato = l.entradas[indice].second;
  if (dato >= 3) Text4 = Historias[dato];
  CbOK = Combo[0].seleccion >= 0 && Combo[1].seleccion >= 0 && Combo[2].seleccion >= 0;
}

void DlgInicio::ClickCheck(int i) {
  Check1[i] = !Check1[i];
  MostrarEjemplo();
}

void DlgInicio::ClickOption(int i) {
  Option1 = i;
  MostrarEjemplo();
}

void DlgInicio::CambiarNombre(const std::string& texto) {
  // A one-line box holds no line breaks (one would also split line 4 of mus.ini in two).
  std::string t;
  for (char c : texto)
    if (c != '\r' && c != '\n') t += c;
  Text2 = CortarCaracteres(t, MaxNombre);
}

void DlgInicio::MostrarEjemplo() {
  std::string t = Check1[0] ? "La boticaria" : Option1 == 0 ? "jugador 3" : "El jugador 3";
  t += Option1 == 0 ? ": " : " dice: ";
  t += Check1[1] ? "Sí, como bueyes" : "Sí tengo pares";
  Text3 = t;
}

bool DlgInicio::Aceptar() {
  const int s1 = Combo[0].seleccion, s2 = Combo[1].seleccion, s3 = Combo[2].seleccion;
  if (s1 < 0 || s2 < 0 || s3 < 0) return false;  // OK is disabled until all three are picked
  if (s1 > 0 && (s1 == s2 || s1 == s3)) {
    ui_.Informacion("Si quiere que " + Recortar(Combo[0].entradas[s1].first) +
                    " sea su pareja de juego, no puede ser también su oponente. ¿Lógico no?");
    return false;
  }
  if (s2 > 0 && s2 == s3) {
    ui_.Informacion("Lo siento, pero " + Combo[1].entradas[s2].first +
                    " no tiene hermanos gemelos que puedan ser su pareja. Elija otro compañero.");
    return false;
  }
  static constexpr int kSeat[3] = {3, 2, 4};
  for (int c = 0; c < 3; ++c) {
    Lista& l = Combo[c];
    if (l.seleccion == 0) {
      const int otra1 = Combo[(c + 1) % 3].seleccion, otra2 = Combo[(c + 2) % 3].seleccion;
      const int n = static_cast<int>(l.entradas.size());
      bool libre = false;
      for (int k = 1; k < n; ++k) libre = libre || (k != otra1 && k != otra2);
      if (!libre) {
        ui_.Informacion("No quedan personajes libres para elegir al azar. Elija otro personaje.");
        return false;
      }
      int indice;
      do {
        indice = static_cast<int>(static_cast<float>(n - 1) * azar_.Sacar()) + 1;
      } while (indice == otra1 || indice == otra2);
      ClickCombo(c, indice);
    }
    modulo_.Personaje[kSeat[c]] = static_cast<int16_t>(l.entradas[l.seleccion].second);
  }
  modulo_.NombreJugador = Recortar(Text2);
  if (modulo_.NombreJugador.empty()) modulo_.NombreJugador = "Jugador 1";
  modulo_.Jugadores[0].Nombre = modulo_.NombreJugador;
  if (auto error = GuardarUltimoJugador(carpetas_.ajustes, Text2))
    ui_.Informacion("No se ha podido guardar su nombre en mus.ini (" + *error +
                    "). La partida sigue.");
  modulo_.EstiloDirecto = Option1 == 0;
  modulo_.UsarNombres = Check1[0];
  modulo_.UsarExpresiones = Check1[1];
  return true;
}

}  // namespace mus
