/*
 * Runs one table of the card game from loading to the end of a match. A key press enters at
 * Text1_KeyDown, and Enter goes on to EjecutarPaso, which picks a step function by the table's
 * Estado and hands it the table and the shared context. The constructor registers this object in
 * that context as conductor, the route by which FinPartida is reached when a match ends.
 * FinPartida either deals again or throws Interrupcion, which Text1_KeyDown turns into its return
 * value. A table must be loaded, or a saved one put in place, before keys are handled.
 */
#include "partida/Form1.h"

#include "characters/Jugadores.h"
#include "characters/MusIni.h"
#include "characters/Voces.h"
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

// The card table is computed from the default rules, so reglas_ has to stay declared before
// cartas_ in the class.
Form1::Form1(Modulo& modulo, Servicios& ui, Reproductor& mp1, Azar& azar, Carpetas carpetas,
             Voz& voz)
    : cartas_(TablaCartas(reglas_)),
      ctx_{modulo, ui, mp1, azar, std::move(carpetas), voz, reglas_, cartas_},
      humano_(ui, modulo),
      maquina_(azar),
      revanchaEnCajas_(ui),
      revancha_(&revanchaEnCajas_) {
  ctx_.conductor = this;
  // Slot 0 is null because seats count from 1; seats 2 to 4 share the single maquina_.
  ctx_.asientos = {nullptr, &humano_, &maquina_, &maquina_, &maquina_};
  ctx_.mp1.FijarAviso([this](int estado) { Mp1_PlayStateChange(estado); });
}

Form1::~Form1() {
  // The callback holds a pointer to this table, so it is removed before the table goes.
  ctx_.mp1.FijarAviso(nullptr);
  ctx_.voz.Callar();  // a closed table says nothing more
}

// cartas_ is derived from reglas_, so the two change together here.
void Form1::FijarReglas(const Reglas& reglas) {
  reglas_ = reglas;
  cartas_ = TablaCartas(reglas_);
}

// The pointer is switched before the owned seat is released, so asientos does not keep pointing at
// a destroyed one.
void Form1::Sentar(int asiento, Asiento& quien) {
  ctx_.asientos[asiento] = &quien;
  propios_[asiento].reset();
}

void Form1::Sentar(int asiento, std::unique_ptr<Asiento> quien) {
  // Taken before the move, which leaves `quien` null.
  ctx_.asientos[asiento] = quien.get();
  propios_[asiento] = std::move(quien);
}

void Form1::SentarTaberna(int asiento) { Sentar(asiento, maquina_); }

void Form1::Form_Load() { Form_Load(LeerReglas(ctx_.carpetas.ajustes)); }

void Form1::Form_Load(const Reglas& reglas) {
  Mesa& mesa = mesa_;
  Contexto& ctx = ctx_;
  FijarReglas(reglas);
  ctx.azar.Sembrar();
  ctx.modulo.Personaje[1] = 0;
  // Orden[1] is the mano, so seat 1 leads the first hand; the next NuevaMano rotates this to {0,
  // 2, 3, 4, 1}.
  mesa.Orden = {0, 1, 2, 3, 4};
  mesa.GanaNoQuiero = {SinGanador, SinGanador, SinGanador};
  mesa.PrimeraMano = true;
  mesa.Registro.Borrar();
  mesa.SenasPasadas = {};
  mesa.SenasVistas = {};
  // Warnings from the loading are shown, but the table loads all the same.
  ResultadoCarga carga = CargarJugadores(ctx.modulo, ctx.carpetas.personajes);
  if (!carga.avisos.empty()) ctx.ui.Informacion(carga.Texto());
  PrepararCartas(mesa, ctx);
  SonidoMazo(mesa, ctx, -1);
  for (int s = 1; s <= 4; ++s) Repartir(mesa, ctx, s, 4);
  MostrarCartas(mesa, ctx, 1);
  mesa.Habla = 0;
  mesa.Estado = Paso::Mus;
  PonerNarracion(mesa, "");
  if (ctx.modulo.Personaje[2] != 0) {
    Anadir(mesa, "Partida de" + CRLF + Recortar(ctx.modulo.NombreJugador) + " y " +
                     NombreSeat(ctx.modulo, 3) + CRLF + " contra " + CRLF +
                     NombreSeat(ctx.modulo, 2) + " y " + NombreSeat(ctx.modulo, 4) + CRLF + CRLF);
    // With 3 vacas, 1 juego and 40 piedras this tells of a match "al mejor de 3 vacas, cada una",
    // then "a un juego de 40 piedras".
    const Reglas& r = reglas_;
    std::string v = r.VacasPartida > 1
                        ? "al mejor de " + std::to_string(r.VacasPartida) + " vacas, cada una "
                        : " a una vaca ";
    std::string j = r.JuegosVaca > 1
                        ? " al mejor de " + std::to_string(r.JuegosVaca) + " juegos de "
                        : " a un juego de ";
    Anadir(mesa, "Partida " + v + j + std::to_string(r.PiedrasJuego) + " piedras." + CRLF);
  }
  AnadirCartasDe(mesa, "Sus cartas son ");
  Anadir(mesa, "Pulse enter para empezar");
}

void Form1::NuevaMano() { mus::NuevaMano(mesa_, ctx_); }

// Estado is not changed here: the step called has to move it on, or the next Enter runs the same
// step again.
void Form1::EjecutarPaso() {
  Mesa& m = mesa_;
  Contexto& c = ctx_;
  // An opening that leaves a bet on the table runs its answer in the same key press.
  auto lance = [&](void (*envites)(Mesa&, Contexto&), void (*respuestas)(Mesa&, Contexto&)) {
    envites(m, c);
    if (m.Apuesta != 0) respuestas(m, c);
  };
  switch (m.Estado) {
    case Paso::NuevaMano:
      mus::NuevaMano(m, c);
      break;
    case Paso::Mus:
      PreguntarMus(m, c);
      break;
    case Paso::EnvitesGrande:
      lance(EnvitesGrande, RespuestasGrande);
      break;
    case Paso::RespuestasGrande:
      RespuestasGrande(m, c);
      break;
    case Paso::EnvitesChica:
      lance(EnvitesChica, RespuestasChica);
      break;
    case Paso::RespuestasChica:
      RespuestasChica(m, c);
      break;
    case Paso::DeclararPares:
      DeclararPares(m, c);
      break;
    case Paso::EnvitesPares:
      lance(EnvitesPares, RespuestasPares);
      break;
    case Paso::RespuestasPares:
      RespuestasPares(m, c);
      break;
    case Paso::DeclararJuego:
      DeclararJuego(m, c);
      break;
    case Paso::EnvitesJuego:
      lance(EnvitesJuego, RespuestasJuego);
      break;
    case Paso::RespuestasJuego:
      RespuestasJuego(m, c);
      break;
    case Paso::EnvitesPunto:
      lance(EnvitesPunto, RespuestasPunto);
      break;
    case Paso::RespuestasPunto:
      RespuestasPunto(m, c);
      break;
    case Paso::ContarMano:
      ContarMano(m, c);
      break;
    default:
      break;  // no step of that number: nothing happens
  }
}

// The modifier mask is compared whole: Shift and Ctrl give 1 | 2 = 3, while adding Alt gives 7 and
// no longer matches.
Salida Form1::Text1_KeyDown(int& codigo, int mayus) {
  try {
    if (codigo == Tecla::Enter) {
      // Cleared before the step runs, so the key counts as consumed even if the step throws.
      codigo = 0;
      EjecutarPaso();
    } else if (codigo == Tecla::Q) {
      codigo = 0;
      NuevaMano();
    } else if (codigo == Tecla::Cero && mayus == (Tecla::Mayusculas | Tecla::Control)) {
      // Not at a table with players elsewhere: their hands are theirs to see.
      bool otros = false;
      for (int s = 2; s <= 4; ++s) otros = otros || mesa_.Lectores[s];
      if (!otros) MostrarCartas(mesa_, ctx_, -1);
    }
  } catch (const Interrupcion& i) {
    return i.salida;
  }
  return Salida::Sigue;
}

void Form1::Mp1_PlayStateChange(int estado) { mus::Mp1_PlayStateChange(mesa_, ctx_, estado); }

// Pair 1 is the player's, seats 1 and 3. The exits are a throw to finish, a throw to change
// players, or a return with a new match dealt.
void Form1::FinPartida(int pareja) {
  Mesa& mesa = mesa_;
  Contexto& ctx = ctx_;
  ctx.ui.Informacion("La pareja " + std::to_string(pareja) + " gana esta vaca.");
  // This is the situation of seats 2 and 4, who speak below: when pair 1 wins, they have lost.
  const Situacion sit = pareja == 1 ? Situacion::Derr : Situacion::Vict;
  // A person at a seat says what the narration's default voice says.
  auto persona = [&](int seat) { return !ctx.modulo.Personas[seat].empty(); };
  auto frase = [&](int seat) {
    const int quien =
        persona(seat) ? (ctx.modulo.EstiloDirecto ? 2 : 1) : ctx.modulo.Personaje[seat];
    return Recortar(ctx.modulo.Mensajes[quien][sit][1]);
  };
  std::string texto;
  if (pareja == 1) {
    ctx.mp1.Abrir(RutaEn(ctx.carpetas.sonidos, "Son_aplauso.wav"));
    texto = "Ha ganado la partida.";
  } else {
    texto = "Ha perdido la partida.";
  }
  texto += CRLF + "Sus contrarios le ofrecen la mano mientras comentan:" + CRLF +
           NombreMostrado(ctx.modulo, 2) + ": " + frase(2) + CRLF + NombreMostrado(ctx.modulo, 4) +
           ": " + frase(4);
  // ... and say it aloud while the box is up.
  for (int seat : {2, 4})
    if (const std::string f = frase(seat); !f.empty() && !persona(seat))
      ctx.voz.Decir(seat, f, VozDe(ctx.modulo.Jugadores[ctx.modulo.Personaje[seat]]));
  ctx.ui.Informacion(texto);
  if (!revancha_->OtraPartida()) {
    PonerNarracion(mesa, "Hasta pronto");
    throw Interrupcion{Salida::Terminar};
  }
  if (revancha_->CambiarJugadores()) throw Interrupcion{Salida::CambiarJugadores};
  // NuevaMano resets the hand but not the score, so the score is cleared here first.
  mesa.Piedras = mesa.Juegos = mesa.Vacas = {0, 0};
  mus::NuevaMano(mesa, ctx);
}

}  // namespace mus
