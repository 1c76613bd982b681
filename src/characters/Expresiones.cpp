#include "characters/Expresiones.h"

#include "characters/Voces.h"
#include "comun/Azar.h"
#include "comun/Texto.h"
#include "mesa/Modulo.h"
#include "puertos/Voz.h"

namespace mus {

void DecirExpresion(Mesa& mesa, Contexto& ctx, int seat, Situacion situacion, int16_t numero) {
  const Modulo& m = ctx.modulo;
  const bool persona = seat == 1 || !m.Personas[seat].empty();
  if (mesa.SinTextos) {
    // Nothing is said, but the phrase is drawn as ever.
    if (!persona && m.UsarExpresiones) ctx.azar.Sacar();
    return;
  }
  const int voz = m.EstiloDirecto ? 2 : 1;  // the default voice of the style
  const std::string& porDefecto = m.Mensajes[voz][situacion][1];
  const std::string cifra = std::to_string(numero);
  std::string linea;
  if (persona) {
    // A person says the default phrase, and nothing aloud.
    linea = (seat == 1 ? m.NombreJugador : m.Personas[seat]) + (m.EstiloDirecto ? ": " : " dice ") +
            porDefecto;
    if (numero != SinNumero && Contiene(linea, "&")) linea = Reemplazar(linea, "&", cifra);
  } else {
    const int c = m.Personaje[seat];
    std::string quien = m.UsarNombres
                            ? Recortar(m.Jugadores[c].Nombre)
                            : (m.EstiloDirecto ? "Jugador " : "El jugador ") + std::to_string(seat);
    quien += m.EstiloDirecto ? ":" : " dice:";
    std::string frase;
    if (m.UsarExpresiones) {
      int k = static_cast<int>(ctx.azar.Sacar() * 3.0f) + 1;
      frase = m.Mensajes[c][situacion][k];
    }
    if (frase.empty()) frase = porDefecto;
    if (!m.EstiloDirecto && frase.compare(0, 3, "que") == 0 && quien.back() == ':')
      quien = Reemplazar(quien, ":", "");
    if (numero != SinNumero) {
      if (Contiene(frase, "&"))
        frase = Reemplazar(frase, "&", cifra);
      else if (situacion == Situacion::EnvM)
        frase = RecortarDerecha(frase) + " " + cifra;
    }
    linea = quien + " " + frase;
    // The character says it aloud as the line goes into the panel.
    if (!frase.empty()) ctx.voz.Decir(seat, frase, VozDe(m.Jugadores[c]));
  }
  Anadir(mesa, linea + CRLF);
}

}  // namespace mus
