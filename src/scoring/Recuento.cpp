// The count at the end of a hand: lance by lance, with the pares and juego bonuses, and a
// game closed as soon as a pair passes the stones of a game.
#include "comun/Numero.h"
#include "comun/Texto.h"
#include "partida/Form1.h"
#include "puertos/Servicios.h"

namespace mus {

namespace {
constexpr int kBonusPares[7] = {0, 1, 3, 2, 0, 0, 3};
const char* const kFrasePares[4] = {"", "una del par de", "dos de las medias de",
                                    "tres de los dúplex de"};
}  // namespace

bool Form1::ComprobarJuego(int w) {
  if (w < 0 || w > 1 || Piedras[w] <= PiedrasJuego) return false;
  Sumar16(Juegos[w], 1);
  ++Historial.juegos[w];
  ui_.Informacion("La pareja " + std::to_string(w) + " gana este juego por " +
                  std::to_string(Piedras[w]) + " a " + std::to_string(Piedras[1 - w]));
  Piedras = {0, 0};
  ComprobarVaca();
  Estado = -1;
  return true;
}

// The seat's name after a bonus phrase ending in "de", so that "de" + "el" reads "del".
void Form1::NombreEnBonus(int seat) {
  if (!modulo_.UsarNombres) {
    Anadir("l jugador " + std::to_string(seat));
  } else if (seat == 1) {
    Anadir(Contiene(modulo_.NombreJugador, "ugador") ? "l " : " ");
    Anadir(modulo_.NombreJugador);
  } else {
    const std::string nombre = NombreSeat(seat);
    if (nombre.compare(0, 2, "el") == 0) {
      if (!Text2.empty()) Text2.pop_back();
    } else {
      Anadir(" ");
    }
    Anadir(nombre);
  }
}

void Form1::ContarMano() {
  MostrarCartas(-1);
  Habla = 0;
  Text2.clear();
  int w = 0;
  auto pareja = [&](int p) { Anadir("La pareja " + std::to_string(p) + " se saca "); };

  // Grande and chica.
  struct Primeros {
    int indice;
    int (Form1::*ganador)() const;
    const char *enPaso, *envidadas, *contada;
  };
  const Primeros primeros[2] = {
      {0, &Form1::GanadorGrande, " una de la grande en paso", " envidadas a grande ",
       "la grande ya estaba contada "},
      {1, &Form1::GanadorChica, " una de la pequeña en paso", " envidadas a pequeña ",
       "la pequeña ya estaba contada "}};
  for (const Primeros& l : primeros) {
    int16_t e = Envites[l.indice];
    if (e >= 0) {
      w = (this->*l.ganador)();
      pareja(w);
      if (e == 0)
        Anadir(std::string(l.enPaso) + CRLF);
      else
        Anadir(" las " + std::to_string(e) + l.envidadas + CRLF);
      Sumar16(Piedras[w], e == 0 ? 1 : e);
      if (ComprobarJuego(w)) return;
    } else {
      Anadir(std::string(l.contada) + CRLF);
    }
  }

  // Pares.
  const bool aceptados = Envites[2] > 0;
  if (aceptados) {
    w = GanadorPares();
    pareja(w);
    Anadir(" las " + std::to_string(Envites[2]) + " envidadas a pares");
    Sumar16(Piedras[w], Envites[2]);
  } else if (Envites[2] == 0) {
    w = GanadorPares();
    pareja(w);
  } else if (GanaNoQuiero[0] != -2) {
    w = GanaNoQuiero[0];
    pareja(w);
  }
  int n = 0;
  if (aceptados)
    for (int s = 1; s <= 4; ++s) n += s % 2 == w && TienePares(s);
  for (int s = 1; s <= 4; ++s) {
    if (s % 2 != w) continue;
    int b = kBonusPares[Coincidencias(s)];
    if (b < 1) continue;
    Anadir(n >= 2 ? ", " : n == 1 ? " y " : " ");
    Anadir(kFrasePares[b]);
    NombreEnBonus(s);
    if (aceptados && GanaNoQuiero[0] == -2) --n; else ++n;
    Sumar16(Piedras[w], b);
  }
  Anadir(CRLF);
  if (ComprobarJuego(w)) return;

  if (!AlPunto) {
    // Juego.
    const bool aceptado = Envites[3] > 0;
    if (Envites[3] >= 0) {
      w = GanadorJuego();
      pareja(w);
      if (aceptado) {
        Anadir(" las " + std::to_string(Envites[3]) + " envidadas a juego ");
        Sumar16(Piedras[w], Envites[3]);
      }
    } else {
      w = GanaNoQuiero[1];
      if ((w == 0 && (TieneJuego(2) || TieneJuego(4))) ||
          (w == 1 && (TieneJuego(1) || TieneJuego(3))))
        pareja(w);
    }
    int m = 0;
    for (int s = 1; s <= 4; ++s) m += s % 2 == w && TieneJuego(s);
    for (int s = 1; s <= 4; ++s) {
      if (s % 2 != w || !TieneJuego(s)) continue;
      if (aceptado && m == 2) Anadir(", ");
      else if (aceptado && m == 1) Anadir(" y ");
      if (m == -1) Anadir(" y ");
      bool treintayuna = TotalJuego(s) == 31;
      Anadir(treintayuna ? "tres de la treintayuna de" : "dos del juego de");
      NombreEnBonus(s);
      if (m == 2) m = -1;
      Sumar16(Piedras[w], treintayuna ? 3 : 2);
    }
    if (ComprobarJuego(w)) return;
  } else {
    // Punto.
    if (Envites[4] > 0) {
      w = GanadorPunto();
      pareja(w);
      Anadir(" las " + std::to_string(Envites[4]) + " envidadas a Punto " + CRLF);
      Sumar16(Piedras[w], Envites[4]);
      if (ComprobarJuego(w)) return;
    } else if (Envites[4] == 0) {
      Anadir("El Punto ya estaba contado " + CRLF);
    } else if (GanaNoQuiero[2] != -2) {
      w = GanaNoQuiero[2];
      Anadir("La pareja " + std::to_string(w) + " se saca una del punto");
      Sumar16(Piedras[w], 1);
      if (ComprobarJuego(w)) return;
    }
  }

  Anadir(CRLF + "El tanteo actual es de " + std::to_string(Piedras[1]) + " a " +
         std::to_string(Piedras[0]) + ". " + CRLF + "Pulse enter para empezar una nueva mano");
  ComprobarVaca();
  Estado = -1;
  MostrarTanteo();
}

}  // namespace mus
