// The betting protocol shared by the five lances: an opening in which the seats, from the
// mano, pass or bet, and an answer in which the other pair accepts, refuses or raises.
#include <cmath>

#include "comun/Numero.h"
#include "comun/Texto.h"
#include "lances/Lance.h"
#include "partida/Form1.h"
#include "puertos/Servicios.h"

namespace mus {

namespace {
const std::string kContinuar = "Pulse enter para continuar";
const std::string kCuantas = "¿Cuántas envida?";
const std::string kCuantasMas = "¿Cuántas más envida?";
}  // namespace

void Form1::Envites_(const Lance& l) {
  Apuesta = 0;
  Text2 = l.encabezado;
  for (int i = 1; i <= 4; ++i) {
    int s = Orden[i];
    if (l.habla && !(this->*l.habla)(s)) continue;
    Habla = static_cast<int16_t>(s);
    int16_t c = EsHumano(s) ? modulo_.dialogo.Mostrar(ui_, l.dialogoApertura, -1)
                            : (this->*l.decideEnvite)(s);
    bool apuesta = true;
    switch (c) {
      case 0:
        DecirExpresion(s, Paso, SinNumero);
        apuesta = false;
        break;
      case 1:
        DecirExpresion(s, Envi, SinNumero);
        Apuesta = 2;
        break;
      case 2:
        if (EsHumano(s)) {
          Apuesta = std::max<int16_t>(LeerNumero(ui_.Entrada(kCuantas, l.entradaApertura, "2")), 2);
        } else {
          Apuesta = static_cast<int16_t>(std::nearbyint(5.0f * Sacar()) + 2);
        }
        DecirExpresion(s, EnvM, Apuesta);
        break;
      case 3:
        DecirExpresion(s, Orda, SinNumero);
        Apuesta = -1;
        break;
      default:
        apuesta = false;
        break;
    }
    if (apuesta) {
      ParejaEnvida = static_cast<int16_t>(s % 2);
      Sumar16(Estado, 1);
      return;
    }
  }
  Anadir(l.todosPasan);
  Sumar16(Estado, l.pasoTodosPasan);
}

void Form1::Respuestas_(const Lance& l) {
  int16_t& envites = Envites[l.indice];
  bool rechazado = true, aceptado = false, ordagoAceptado = false;
  for (int k = 1; k <= 4 && !aceptado && !ordagoAceptado; ++k) {
    Text2 = Reemplazar(Text2, kContinuar, "");
    int s = Orden[k];
    if (s % 2 == ParejaEnvida) continue;
    if (l.habla && !(this->*l.habla)(s)) continue;
    Habla = static_cast<int16_t>(s);
    int16_t c;
    if (EsHumano(s)) {
      c = modulo_.dialogo.Mostrar(ui_, l.dialogoRespuesta, Apuesta == -1 ? -2 : 0);
    } else {
      c = (this->*l.decideRespuesta)(s);
      // Two computer seats would raise each other for ever: past a game's worth of stones
      // on the table, a computer seat accepts instead of raising.
      if (c == 2 && envites + Apuesta >= PiedrasJuego) c = 1;
    }
    switch (c) {
      case 0:
        DecirExpresion(s, NQui, SinNumero);
        break;
      case 1:
        rechazado = false;
        DecirExpresion(s, SQui, SinNumero);
        if (Apuesta == -1) {
          ordagoAceptado = true;
          envites = -1;
        } else {
          aceptado = true;
          Sumar16(envites, Apuesta);
        }
        Apuesta = 0;
        break;
      case 2:
        Sumar16(envites, Apuesta);
        if (EsHumano(s)) {
          Apuesta = std::max<int16_t>(LeerNumero(ui_.Entrada(kCuantasMas, l.entradaRespuesta, "2")),
                                      1);
        } else {
          Apuesta = static_cast<int16_t>(static_cast<int>(4.0f * Sacar()) + 2);
        }
        DecirExpresion(s, EnvM, Apuesta);
        rechazado = true;
        ParejaEnvida = static_cast<int16_t>(s % 2);
        k = 0;
        break;
      case 3:
        Sumar16(envites, Apuesta);
        DecirExpresion(s, Orda, SinNumero);
        rechazado = true;
        Apuesta = -1;
        ParejaEnvida = static_cast<int16_t>(s % 2);
        k = 0;
        break;
      default:
        break;  // silent: neither speaks nor answers
    }
  }
  if (rechazado) {
    int16_t a = envites == 0 ? int16_t{1} : envites;
    Sumar16(Piedras[ParejaEnvida], a);
    MostrarTanteo();
    Anadir("la pareja " + std::to_string(ParejaEnvida) + " se saca " + std::to_string(a) +
           (a == 1 ? " piedra" : " piedras") + CRLF);
    envites = -2;
    if (l.ganaNoQuiero >= 0) GanaNoQuiero[l.ganaNoQuiero] = ParejaEnvida;
    Apuesta = 0;
    Anadir(l.aviso);
    Sumar16(Estado, l.pasoRespuesta);
  } else if (aceptado) {
    Anadir("envite querido" + CRLF + l.aviso);
    Sumar16(Estado, l.pasoRespuesta);
  } else {
    int w = (this->*l.ganador)();
    MostrarCartas(-1);
    ui_.Informacion(l.ordago + std::to_string(w));
    if (l.avisoTrasOrdago) Anadir(kContinuar);
    FinManoOrdago(w);
  }
}

void Form1::FinManoOrdago(int w) {
  Sumar16(Juegos[w], 1);
  ++Historial.juegos[w];
  Piedras = {0, 0};
  ComprobarVaca();
  Estado = -1;
  MostrarTanteo();
  Text2 = "Pulse enter para empezar una nueva mano";
}

void Form1::EnvitesGrande() { Envites_(LanceGrande()); }
void Form1::RespuestasGrande() { Respuestas_(LanceGrande()); }
void Form1::EnvitesChica() { Envites_(LanceChica()); }
void Form1::RespuestasChica() { Respuestas_(LanceChica()); }
void Form1::EnvitesPares() { Envites_(LancePares()); }
void Form1::RespuestasPares() { Respuestas_(LancePares()); }
void Form1::EnvitesJuego() { Envites_(LanceJuego()); }
void Form1::RespuestasJuego() { Respuestas_(LanceJuego()); }
void Form1::EnvitesPunto() { Envites_(LancePunto()); }
void Form1::RespuestasPunto() { Respuestas_(LancePunto()); }

}  // namespace mus
