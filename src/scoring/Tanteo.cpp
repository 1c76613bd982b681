#include "comun/Numero.h"
#include "comun/Texto.h"
#include "puertos/Reproductor.h"
#include "partida/Form1.h"
#include "puertos/Servicios.h"

namespace mus {

void Form1::MostrarTanteo() {
  Text3 = "Piedras: " + std::to_string(Piedras[1]) + " / " + std::to_string(Piedras[0]) +
          ";    juegos: " + std::to_string(Juegos[1]) + " / " + std::to_string(Juegos[0]) +
          ";    Vacas: " + std::to_string(Vacas[1]) + " / " + std::to_string(Vacas[0]);
}

void Form1::ComprobarVaca() {
  int t = JuegosVaca / 2;
  int w = -1;
  for (int p = 0; p <= 1; ++p)
    if (Juegos[p] > t) w = p;
  if (w >= 0) {
    Sumar16(Vacas[w], 1);
    ++Historial.vacas[w];
    if (Vacas[w] > VacasPartida / 2) {
      FinPartida(w);
      return;
    }
    ui_.Informacion("La pareja " + std::to_string(w) + " gana esta vaca. El resultado ha sido de " +
                    std::to_string(Juegos[1]) + " a " + std::to_string(Juegos[0]) +
                    " partidas." + CRLF + std::to_string(Vacas[1]) + " a " +
                    std::to_string(Vacas[0]) + " vaca.");
    Juegos = {0, 0};
  }
  MostrarTanteo();
}

void Form1::FinPartida(int pareja) {
  ++Historial.partidas[pareja];
  ui_.Informacion("La pareja " + std::to_string(pareja) + " gana esta vaca.");
  auto contrario = [&](int seat) {
    std::string nombre = modulo_.UsarNombres ? NombreSeat(seat) : "Jugador " + std::to_string(seat);
    int sit = pareja == 1 ? Derr : Vict;
    return nombre + ": " + Recortar(modulo_.Mensajes[modulo_.Personaje[seat]][sit][1]);
  };
  std::string texto;
  if (pareja == 1) {
    mp1_.Abrir(RutaEn(carpetas_.sonidos, "Son_aplauso.wav"));
    texto = "Ha ganado la partida.";
  } else {
    texto = "Ha perdido la partida.";
  }
  texto += CRLF + "Sus contrarios le ofrecen la mano mientras comentan:" + CRLF + contrario(2) +
           CRLF + contrario(4);
  ui_.Informacion(texto);
  if (!ui_.Pregunta("¿Desea jugar otra partida?", "Mus", Icono::Ninguno, true)) {
    Text2 = "Hasta pronto";
    throw Interrupcion{Salida::Terminar};
  }
  if (ui_.Pregunta("¿Desea cambiar de jugadores?", "Mus", Icono::Ninguno, true))
    throw Interrupcion{Salida::CambiarJugadores};
  Piedras = Juegos = Vacas = {0, 0};
  NuevaMano();
}

}  // namespace mus
