/*
 * Turns the chosen levels into seats at a table, and gets the strong level's advice for the
 * player. SentarNiveles fills the table, using NuevoAsiento and the settings of AjustesDe for
 * strong seats. AsientoConsejero wraps the player's own seat and notes the view and decision while
 * a question is open, which is what Ahora advises on. Between steps no question is open, so
 * ConsejoEnEspera works out the coming decision from the table itself.
 */
#include "partida/Niveles.h"

#include <memory>

#include "comun/Flujo.h"
#include "lances/AsientoMaquina.h"

namespace mus {

Niveles Niveles::DeMesa(Nivel companero, Nivel contrarios) {
  Niveles n;
  // Listed by seat from 0: a strong partner with tavern opponents makes seat 3 strong and leaves 2
  // and 4 the tavern's.
  n.asiento = {Nivel::Taberna, Nivel::Taberna, contrarios, companero, contrarios};
  return n;
}

std::optional<Nivel> LeerNivel(const std::string& texto) {
  if (texto == "taberna") return Nivel::Taberna;
  if (texto == "fuerte") return Nivel::Fuerte;
  return std::nullopt;
}

const char* NombreNivel(Nivel n) { return n == Nivel::Fuerte ? "fuerte" : "taberna"; }

namespace {

AjustesFuerte AjustesDe(const Niveles& niveles, int asiento, uint64_t partida) {
  AjustesFuerte a;
  // personaEnUno takes precedence over whatever level is noted for seat 1.
  for (int s = 1; s <= 4; ++s)
    a.modelos[s] = s == 1 && niveles.personaEnUno        ? Modelo::Persona
                   : niveles.asiento[s] == Nivel::Fuerte ? Modelo::Fuerte
                                                         : Modelo::Taberna;
  // Zero or less keeps the default that AjustesFuerte starts with.
  if (niveles.propuestas > 0) a.propuestas = niveles.propuestas;
  if (niveles.muestras > 0) a.muestras = niveles.muestras;
  // Seat and match both enter the salt, and the same pair gives the same salt again, so a match
  // can be repeated.
  a.sal = Flujo::Mezclar(Flujo::Mezclar(0x6675657274650000ull + static_cast<uint64_t>(asiento)) ^
                         partida);
  return a;
}

}  // namespace

std::unique_ptr<Asiento> NuevoAsiento(Form1& form, const Niveles& niveles, int asiento,
                                      uint64_t partida) {
  if (niveles.asiento[asiento] == Nivel::Fuerte)
    return std::make_unique<AsientoFuerte>(AjustesDe(niveles, asiento, partida), &form.modulo());
  return std::make_unique<AsientoMaquina>(form.contexto().azar);
}

void SentarNiveles(Form1& form, const Niveles& niveles) {
  for (int s = 1; s <= 4; ++s) {
    // Whoever already sits in seat 1 stays, an AsientoConsejero included.
    if (s == 1 && niveles.personaEnUno) continue;
    if (niveles.asiento[s] == Nivel::Fuerte)
      form.Sentar(s, NuevoAsiento(form, niveles, s));
    else
      form.SentarTaberna(s);
  }
}

// Seat 1 is modelled as a person even when personaEnUno is false, and the propuestas and muestras
// of `niveles` are not carried over.
AjustesFuerte AjustesConsejo(const Niveles& niveles) {
  AjustesFuerte a;
  for (int s = 2; s <= 4; ++s)
    a.modelos[s] = niveles.asiento[s] == Nivel::Fuerte ? Modelo::Fuerte : Modelo::Taberna;
  a.modelos[1] = Modelo::Persona;
  return a;
}

template <typename F>
auto AsientoConsejero::Preguntar(const Vista& v, Decision d, F f) {
  // Asked again inside a box (it cannot be), the outer question stays the one advised.
  struct EnCurso {
    AsientoConsejero& a;
    const Vista* antes;
    Decision d;
    // Being a destructor, this also runs when the question is left by an exception; vista_ would
    // otherwise point at a view that is gone.
    ~EnCurso() {
      a.vista_ = antes;
      a.decision_ = d;
    }
  } enCurso{*this, vista_, decision_};
  // Set after enCurso has saved the old values; the pointer is good just for the length of this
  // call.
  vista_ = &v;
  decision_ = d;
  return f();
}

bool AsientoConsejero::Mus(const Vista& v) {
  return Preguntar(v, Decision::Mus, [&] { return persona_->Mus(v); });
}
Descarte AsientoConsejero::Descartar(const Vista& v) {
  return Preguntar(v, Decision::Descarte, [&] { return persona_->Descartar(v); });
}
Jugada AsientoConsejero::Abrir(const Vista& v) {
  return Preguntar(v, Decision::Abrir, [&] { return persona_->Abrir(v); });
}
Jugada AsientoConsejero::Responder(const Vista& v) {
  return Preguntar(v, Decision::Responder, [&] { return persona_->Responder(v); });
}
bool AsientoConsejero::Declarar(const Vista& v) {
  return Preguntar(v, Decision::Declarar, [&] { return persona_->Declarar(v); });
}

// The señas are the person's own to pass: there is no advice on them.
uint16_t AsientoConsejero::PasarSenas(const Vista& v) { return persona_->PasarSenas(v); }

std::optional<Consejo> AsientoConsejero::Ahora() const {
  if (!vista_) return std::nullopt;
  return Aconsejar(*vista_, decision_, ajustes_);
}

namespace {

// The lance a step bets or declares; -1 outside the lances.
int LanceDePaso(Paso p) {
  switch (p) {
    case Paso::EnvitesGrande:
    case Paso::RespuestasGrande:
      return 0;
    case Paso::EnvitesChica:
    case Paso::RespuestasChica:
      return 1;
    case Paso::DeclararPares:
    case Paso::EnvitesPares:
    case Paso::RespuestasPares:
      return 2;
    case Paso::DeclararJuego:
    case Paso::EnvitesJuego:
    case Paso::RespuestasJuego:
      return 3;
    case Paso::EnvitesPunto:
    case Paso::RespuestasPunto:
      return 4;
    default:
      return -1;
  }
}

}  // namespace

std::optional<Consejo> ConsejoEnEspera(Form1& form) {
  const Mesa& mesa = form.mesa();
  const Vista v = VistaDe(mesa, form.reglas(), AsientoPropio, LanceDePaso(mesa.Estado));
  Decision d;
  if (!DecisionEnEspera(v, d)) return std::nullopt;
  // A null result means seat 1 is not wrapped in an adviser; the advice then assumes tavern
  // players in the other seats.
  const auto* consejero = dynamic_cast<const AsientoConsejero*>(form.contexto().asientos[1]);
  return Aconsejar(v, d, consejero ? consejero->ajustes() : AjustesConsejo(Niveles{}));
}

}  // namespace mus
