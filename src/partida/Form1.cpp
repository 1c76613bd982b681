#include "partida/Form1.h"

#include "characters/Jugadores.h"
#include "comun/Azar.h"
#include "comun/Texto.h"
#include "puertos/Reproductor.h"
#include "puertos/Servicios.h"

namespace mus {

Form1::Form1(Modulo& modulo, Servicios& ui, Reproductor& mp1, Azar& azar, Carpetas carpetas)
    : modulo_(modulo), ui_(ui), mp1_(mp1), azar_(azar), carpetas_(std::move(carpetas)) {
  mp1_.FijarAviso([this](int estado) { Mp1_PlayStateChange(estado); });
}

std::string Form1::NombreSeat(int seat) const {
  return Recortar(modulo_.Jugadores[modulo_.Personaje[seat]].Nombre);
}

int Form1::Posicion(int seat) const {
  for (int k = 1; k <= 4; ++k)
    if (Orden[k] == seat) return k;
  return 0;
}

void Form1::Form_Load() {
  azar_.Sembrar();
  modulo_.Personaje[1] = 0;
  Orden = {0, 1, 2, 3, 4};
  GanaNoQuiero = {-2, -2, -2};
  PrimeraMano = true;
  PiedrasJuego = 35;
  JuegosVaca = 3;
  VacasPartida = 3;
  LeerFormatoPartida();
  ResultadoCarga carga = CargarJugadores(modulo_, carpetas_.personajes);
  if (!carga.avisos.empty()) ui_.Informacion(carga.Texto());
  PrepararCartas();
  SonidoMazo(-1);
  for (int s = 1; s <= 4; ++s) Repartir(s, 4);
  MostrarCartas(1);
  Habla = 0;
  Estado = 0;
  Text2.clear();
  if (modulo_.Personaje[2] != 0) {
    Anadir("Partida de" + CRLF + Recortar(modulo_.NombreJugador) + " y " + NombreSeat(3) + CRLF +
           " contra " + CRLF + NombreSeat(2) + " y " + NombreSeat(4) + CRLF + CRLF);
    std::string v = VacasPartida > 1
                        ? "al mejor de " + std::to_string(VacasPartida) + " vacas, cada una "
                        : " a una vaca ";
    std::string j = JuegosVaca > 1 ? " al mejor de " + std::to_string(JuegosVaca) + " juegos de "
                                   : " a un juego de ";
    Anadir("Partida " + v + j + std::to_string(PiedrasJuego) + " piedras." + CRLF);
  }
  Anadir("Sus cartas son " + CRLF + TextoMano() + CRLF);
  Anadir("Pulse enter para empezar");
}

void Form1::NuevaMano() {
  Orden = {0, Orden[2], Orden[3], Orden[4], Orden[1]};
  Text1.clear();
  Text2.clear();
  AlPunto = false;
  RondasMus = 0;
  Envites = {0, 0, 0, 0, 0};
  GanaNoQuiero = {-2, -2, -2};
  PrepararCartas();
  PosMazo = 1;
  SonidoMazo(-2);
  Barajar(40);
  for (int s = 1; s <= 4; ++s) Repartir(s, 4);
  MostrarCartas(1);
  Habla = 0;
  Estado = 0;
  Text2 = "Sus cartas son" + CRLF + TextoMano() + CRLF;
  if (modulo_.UsarNombres)
    Anadir(NombreSeat(Orden[1]) + " es mano" + CRLF);
  else
    Anadir("El jugador " + std::to_string(Orden[1]) + " es mano." + CRLF);
  Anadir("pulse Enter para empezar");
}

void Form1::EjecutarPaso() {
  switch (Estado) {
    case -1: NuevaMano(); break;
    case 0: PreguntarMus(); break;
    case 1: EnvitesGrande(); if (Apuesta != 0) RespuestasGrande(); break;
    case 2: RespuestasGrande(); break;
    case 3: EnvitesChica(); if (Apuesta != 0) RespuestasChica(); break;
    case 4: RespuestasChica(); break;
    case 5: DeclararPares(); break;
    case 6: EnvitesPares(); if (Apuesta != 0) RespuestasPares(); break;
    case 7: RespuestasPares(); break;
    case 8: DeclararJuego(); break;
    case 9: EnvitesJuego(); if (Apuesta != 0) RespuestasJuego(); break;
    case 10: RespuestasJuego(); break;
    case 11: EnvitesPunto(); if (Apuesta != 0) RespuestasPunto(); break;
    case 12: RespuestasPunto(); break;
    case 13: ContarMano(); break;
    default: break;
  }
}

Salida Form1::Text1_KeyDown(int& codigo, int mayus) {
  try {
    if (codigo == 13) {
      codigo = 0;
      EjecutarPaso();
    } else if (codigo == 81) {
      codigo = 0;
      NuevaMano();
    } else if (codigo == 48 && mayus == 3) {
      MostrarCartas(-1);
    }
  } catch (const Interrupcion& i) {
    return i.salida;
  }
  return Salida::Sigue;
}

}  // namespace mus
