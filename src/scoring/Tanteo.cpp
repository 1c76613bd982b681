#include "scoring/Tanteo.h"

#include "characters/Voces.h"
#include "comun/Numero.h"
#include "comun/Texto.h"
#include "mesa/Modulo.h"
#include "puertos/Observador.h"
#include "puertos/Reproductor.h"
#include "puertos/Servicios.h"
#include "puertos/Voz.h"

namespace mus {

void MostrarTanteo(Mesa& mesa) {
  mesa.Text3 =
      "Piedras: " + std::to_string(mesa.Piedras[1]) + " / " + std::to_string(mesa.Piedras[0]) +
      ";    juegos: " + std::to_string(mesa.Juegos[1]) + " / " + std::to_string(mesa.Juegos[0]) +
      ";    Vacas: " + std::to_string(mesa.Vacas[1]) + " / " + std::to_string(mesa.Vacas[0]);
}

void ComprobarVaca(Mesa& mesa, Contexto& ctx) {
  int t = mesa.JuegosVaca / 2;
  int w = -1;
  for (int p = 0; p <= 1; ++p)
    if (mesa.Juegos[p] > t) w = p;
  if (w >= 0) {
    Sumar16(mesa.Vacas[w], 1);
    ++mesa.Historial.vacas[w];
    if (mesa.Vacas[w] > mesa.VacasPartida / 2) {
      FinPartida(mesa, ctx, w);
      return;
    }
    ctx.ui.Informacion(
        "La pareja " + std::to_string(w) + " gana esta vaca. El resultado ha sido de " +
        std::to_string(mesa.Juegos[1]) + " a " + std::to_string(mesa.Juegos[0]) + " partidas." +
        CRLF + std::to_string(mesa.Vacas[1]) + " a " + std::to_string(mesa.Vacas[0]) + " vaca.");
    mesa.Juegos = {0, 0};
  }
  MostrarTanteo(mesa);
}

void GanarJuego(Mesa& mesa, Contexto& ctx, int w) {
  Sumar16(mesa.Juegos[w], 1);
  ++mesa.Historial.juegos[w];
  if (ctx.observador) ctx.observador->PiedrasBorradas(mesa.Piedras);
  mesa.Piedras = {0, 0};
  ComprobarVaca(mesa, ctx);
  mesa.Estado = Paso::NuevaMano;
}

void FinPartida(Mesa& mesa, Contexto& ctx, int pareja) {
  ++mesa.Historial.partidas[pareja];
  ctx.ui.Informacion("La pareja " + std::to_string(pareja) + " gana esta vaca.");
  auto contrario = [&](int seat) {
    std::string nombre =
        ctx.modulo.UsarNombres ? NombreSeat(ctx.modulo, seat) : "Jugador " + std::to_string(seat);
    Situacion sit = pareja == 1 ? Situacion::Derr : Situacion::Vict;
    return nombre + ": " + Recortar(ctx.modulo.Mensajes[ctx.modulo.Personaje[seat]][sit][1]);
  };
  std::string texto;
  if (pareja == 1) {
    ctx.mp1.Abrir(RutaEn(ctx.carpetas.sonidos, "Son_aplauso.wav"));
    texto = "Ha ganado la partida.";
  } else {
    texto = "Ha perdido la partida.";
  }
  texto += CRLF + "Sus contrarios le ofrecen la mano mientras comentan:" + CRLF + contrario(2) +
           CRLF + contrario(4);
  // ... and say it aloud while the box is up.
  for (int seat : {2, 4}) {
    const int c = ctx.modulo.Personaje[seat];
    const std::string frase =
        Recortar(ctx.modulo.Mensajes[c][pareja == 1 ? Situacion::Derr : Situacion::Vict][1]);
    if (!frase.empty()) ctx.voz.Decir(seat, frase, VozDe(ctx.modulo.Jugadores[c]));
  }
  ctx.ui.Informacion(texto);
  if (!ctx.ui.Pregunta("¿Desea jugar otra partida?", "Mus", Icono::Ninguno, true)) {
    mesa.Text2 = "Hasta pronto";
    throw Interrupcion{Salida::Terminar};
  }
  if (ctx.ui.Pregunta("¿Desea cambiar de jugadores?", "Mus", Icono::Ninguno, true))
    throw Interrupcion{Salida::CambiarJugadores};
  mesa.Piedras = mesa.Juegos = mesa.Vacas = {0, 0};
  NuevaMano(mesa, ctx);
}

}  // namespace mus
