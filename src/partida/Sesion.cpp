/*
 * Takes a run from the offer of a saved match to the closing of its last table. Jugar drives the
 * loop and the session owns the table: each turn gets a match, from the save or the start dialog,
 * opens a table over a fresh media player and feeds it input until the answer is no longer Sigue.
 * Saving hangs on the table's load and on each key, and is skipped when the session was given no
 * store.
 */
#include "partida/Sesion.h"

#include "characters/MusIni.h"

namespace mus {

Sesion::Sesion(Modulo& modulo, Servicios& ui, Azar& azar, Carpetas carpetas, Partidas* partidas)
    : modulo_(modulo), ui_(ui), azar_(azar), carpetas_(std::move(carpetas)), partidas_(partidas) {
  if (partidas_) guarda_.emplace(*partidas_, ui_);
}

// Members go in reverse order, so the table is destroyed before `guarda_`, whose destructor waits
// for the writer; the writer works on copies and does not need the table.
Sesion::~Sesion() = default;

std::optional<PartidaGuardada> Sesion::Reanudable() {
  if (!partidas_) return std::nullopt;
  return OfrecerPartida(*partidas_, ui_, modulo_, carpetas_.personajes);
}

std::unique_ptr<DlgInicio> Sesion::NuevoInicio() {
  auto d = std::make_unique<DlgInicio>(modulo_, ui_, azar_, carpetas_);
  if (!d->Cargar()) return nullptr;
  return d;
}

Form1& Sesion::NuevaMesa(Reproductor& mp1, Voz& voz) {
  // The old table goes before the new one is built; references to it end here.
  mesa_.reset();
  mesa_ = std::make_unique<Form1>(modulo_, ui_, mp1, azar_, carpetas_, voz);
  if (alAbrirMesa) alAbrirMesa(*mesa_);
  return *mesa_;
}

Form1& Sesion::AbrirMesa(Reproductor& mp1, Voz& voz, const PartidaGuardada* reanudar) {
  // Who sits where is known before the table is made, for `alAbrirMesa`; the load sets it
  // again.
  if (reanudar) {
    modulo_.Personaje = reanudar->Personaje;
    modulo_.NombreJugador = reanudar->NombreJugador;
  }
  NuevaMesa(mp1, voz);
  CargarMesa(reanudar);
  return *mesa_;
}

// Needs NuevaMesa first: `mesa_` is used without a check.
void Sesion::CargarMesa(const PartidaGuardada* reanudar) {
  if (reanudar)
    Reanudar(*reanudar, *mesa_, modulo_, azar_);
  else
    mesa_->Form_Load(LeerReglas(carpetas_.ajustes));
  if (guarda_) guarda_->Guardar(mesa_->mesa(), mesa_->reglas(), modulo_, azar_);
}

Salida Sesion::Pulsar(int& codigo, int mayus) {
  const Salida s = mesa_->Text1_KeyDown(codigo, mayus);
  switch (s) {
    case Salida::Sigue:
      if (guarda_) guarda_->Guardar(mesa_->mesa(), mesa_->reglas(), modulo_, azar_);
      break;
    case Salida::Terminar:
    case Salida::CambiarJugadores:
      if (guarda_) guarda_->Terminada();  // a match that has ended keeps no save
      break;
    case Salida::Abandonar:
      break;  // the program ends at once, writing nothing
  }
  return s;
}

void Sesion::CerrarMesa() { mesa_.reset(); }

Salida Jugar(Sesion& sesion, Frente& frente) {
  // Declared outside the try so that it outlives the table, which refers to it, when the catch
  // closes that table.
  std::unique_ptr<Reproductor> mp1;
  try {
    std::optional<PartidaGuardada> reanudar = sesion.Reanudable();
    while (true) {
      if (!reanudar) {
        std::unique_ptr<DlgInicio> dialogo = sesion.NuevoInicio();
        if (!dialogo || !frente.Inicio(*dialogo)) return Salida::Terminar;
      }
      mp1 = frente.NuevoReproductor();
      Form1& mesa = sesion.AbrirMesa(*mp1, frente.VozMesa(), reanudar ? &*reanudar : nullptr);
      // Taken up once: after CambiarJugadores the next turn opens the start dialog.
      reanudar.reset();
      frente.MesaAbierta(mesa);
      Salida salida = Salida::Sigue;
      while (salida == Salida::Sigue) salida = frente.Atender(sesion, mesa);
      frente.MesaCerrada();
      sesion.CerrarMesa();
      mp1.reset();
      if (salida != Salida::CambiarJugadores) return salida;
    }
  } catch (const Interrupcion& i) {
    // Left from inside a box, or the input ended, outside a key of the table.
    frente.MesaCerrada();
    // There may be no table yet, as when the start dialog is interrupted; closing then does
    // nothing.
    sesion.CerrarMesa();
    return i.salida;
  }
}

}  // namespace mus
