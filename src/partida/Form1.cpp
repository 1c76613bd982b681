#include "partida/Form1.h"

#include "characters/Jugadores.h"
#include "characters/MusIni.h"
#include "comun/Azar.h"
#include "comun/Texto.h"
#include "lances/Lances.h"
#include "mesa/Cartas.h"
#include "mesa/Modulo.h"
#include "puertos/Reproductor.h"
#include "puertos/Servicios.h"
#include "scoring/Tanteo.h"
#include "sound/Sonido.h"

namespace mus {

Form1::Form1(Modulo& modulo, Servicios& ui, Reproductor& mp1, Azar& azar, Carpetas carpetas)
    : ctx_{modulo, ui, mp1, azar, std::move(carpetas)} {
  ctx_.mp1.FijarAviso([this](int estado) { Mp1_PlayStateChange(estado); });
}

Form1::~Form1() { ctx_.mp1.FijarAviso(nullptr); }

void Form1::Form_Load() {
  Mesa& mesa = mesa_;
  Contexto& ctx = ctx_;
  ctx.azar.Sembrar();
  ctx.modulo.Personaje[1] = 0;
  mesa.Orden = {0, 1, 2, 3, 4};
  mesa.GanaNoQuiero = {-2, -2, -2};
  mesa.PrimeraMano = true;
  mesa.PiedrasJuego = 35;
  mesa.JuegosVaca = 3;
  mesa.VacasPartida = 3;
  LeerFormatoPartida(mesa, ctx);
  ResultadoCarga carga = CargarJugadores(ctx.modulo, ctx.carpetas.personajes);
  if (!carga.avisos.empty()) ctx.ui.Informacion(carga.Texto());
  PrepararCartas(mesa, ctx);
  SonidoMazo(mesa, ctx, -1);
  for (int s = 1; s <= 4; ++s) Repartir(mesa, ctx, s, 4);
  MostrarCartas(mesa, ctx, 1);
  mesa.Habla = 0;
  mesa.Estado = 0;
  mesa.Text2.clear();
  if (ctx.modulo.Personaje[2] != 0) {
    Anadir(mesa, "Partida de" + CRLF + Recortar(ctx.modulo.NombreJugador) + " y " +
                     NombreSeat(ctx.modulo, 3) + CRLF + " contra " + CRLF +
                     NombreSeat(ctx.modulo, 2) + " y " + NombreSeat(ctx.modulo, 4) + CRLF + CRLF);
    std::string v = mesa.VacasPartida > 1
                        ? "al mejor de " + std::to_string(mesa.VacasPartida) + " vacas, cada una "
                        : " a una vaca ";
    std::string j = mesa.JuegosVaca > 1
                        ? " al mejor de " + std::to_string(mesa.JuegosVaca) + " juegos de "
                        : " a un juego de ";
    Anadir(mesa, "Partida " + v + j + std::to_string(mesa.PiedrasJuego) + " piedras." + CRLF);
  }
  Anadir(mesa, "Sus cartas son " + CRLF + TextoMano(mesa) + CRLF);
  Anadir(mesa, "Pulse enter para empezar");
}

void Form1::NuevaMano() { mus::NuevaMano(mesa_, ctx_); }

void Form1::EjecutarPaso() {
  Mesa& m = mesa_;
  Contexto& c = ctx_;
  switch (m.Estado) {
    case -1:
      mus::NuevaMano(m, c);
      break;
    case 0:
      PreguntarMus(m, c);
      break;
    case 1:
      EnvitesGrande(m, c);
      if (m.Apuesta != 0) RespuestasGrande(m, c);
      break;
    case 2:
      RespuestasGrande(m, c);
      break;
    case 3:
      EnvitesChica(m, c);
      if (m.Apuesta != 0) RespuestasChica(m, c);
      break;
    case 4:
      RespuestasChica(m, c);
      break;
    case 5:
      DeclararPares(m, c);
      break;
    case 6:
      EnvitesPares(m, c);
      if (m.Apuesta != 0) RespuestasPares(m, c);
      break;
    case 7:
      RespuestasPares(m, c);
      break;
    case 8:
      DeclararJuego(m, c);
      break;
    case 9:
      EnvitesJuego(m, c);
      if (m.Apuesta != 0) RespuestasJuego(m, c);
      break;
    case 10:
      RespuestasJuego(m, c);
      break;
    case 11:
      EnvitesPunto(m, c);
      if (m.Apuesta != 0) RespuestasPunto(m, c);
      break;
    case 12:
      RespuestasPunto(m, c);
      break;
    case 13:
      ContarMano(m, c);
      break;
    default:
      break;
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
      MostrarCartas(mesa_, ctx_, -1);
    }
  } catch (const Interrupcion& i) {
    return i.salida;
  }
  return Salida::Sigue;
}

void Form1::Mp1_PlayStateChange(int estado) { mus::Mp1_PlayStateChange(mesa_, ctx_, estado); }

}  // namespace mus
