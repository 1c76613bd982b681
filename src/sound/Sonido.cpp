#include "comun/Numero.h"
#include "comun/Texto.h"
#include "puertos/Reproductor.h"
#include "partida/Form1.h"

namespace mus {

namespace {
// Where each seat's card sound sits: balance and volume, in the player's units.
struct Lugar {
  int16_t balance, volumen;
};
constexpr Lugar kLugares[5] = {{0, 0}, {0, -320}, {300, -500}, {0, -700}, {-300, -500}};
}  // namespace

void Form1::SonidoMazo(int tipo) {
  mp1_.SetVeces(1);
  if (tipo == -2) {
    mp1_.Abrir(RutaEn(carpetas_.sonidos, "Son_ReparteCartas.mp3"));
    EstadoSonido = -2;
  } else if (tipo == -1) {
    mp1_.Abrir(RutaEn(carpetas_.sonidos, "Son_BarajaCartas.mp3"));
    EstadoSonido = -1;
  }
}

void Form1::SonidoCartas(int modo, int c1, int c2, int c3, int c4, int primero) {
  EstadoSonido = 0;
  Secuencia& s = SecuenciaReparto;
  if (modo == -1) {
    s.Cuentas = {0, static_cast<int16_t>(c1), static_cast<int16_t>(c2), static_cast<int16_t>(c3),
                 static_cast<int16_t>(c4)};
    s.Turno = static_cast<int16_t>(primero);
    s.Pasos = 1;
  } else {
    do {
      if (++s.Turno > 4) s.Turno -= 4;
      Sumar16(s.Pasos, 1);
      if (s.Pasos >= 5) {
        mp1_.SetBalance(0);
        mp1_.SetVolumen(-320);
        mp1_.SetVeces(1);
        mp1_.Parar();
        return;
      }
    } while (s.Cuentas[s.Turno] == 0);
  }
  int16_t veces = s.Cuentas[s.Turno];
  mp1_.SetVeces(veces);
  mp1_.SetBalance(kLugares[s.Turno].balance);
  mp1_.SetVolumen(kLugares[s.Turno].volumen);
  if (veces <= 0) {
    // A count of 0 plays nothing: the sequence moves on as if the sound had ended.
    SonidoCartas(0, 0, 0, 0, 0, 0);
    return;
  }
  mp1_.Abrir(RutaEn(carpetas_.sonidos, "Son_DaUnaCarta.wav"));
}

void Form1::Mp1_PlayStateChange(int estado) {
  if (estado != 0 && estado != 6) return;
  if (EstadoSonido == -1)
    SonidoMazo(-2);
  else if (EstadoSonido == 0)
    SonidoCartas(0, 0, 0, 0, 0, 0);
}

}  // namespace mus
