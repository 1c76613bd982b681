/*
 * Works out which señas a hand may pass and puts them into words. SenasDe turns the hand into a
 * bit set; QueDice and Gesto give the meaning and the gesture of a single seña. ListaSenas joins
 * the meanings of a set into a phrase, which MotivoSenasFalsas uses to explain a choice that goes
 * beyond the permitted set.
 */
#include "mesa/Senas.h"

#include "mesa/Evaluacion.h"
#include "mesa/Vista.h"

namespace mus {

// Two separate chains each add at most one seña, so the result has one or two bits. With the
// default values, Rey, Rey, Tres and As are three kings and an ace, and count 10 + 10 + 10 + 1 =
// 31: Solomillo and Treintayuna.
Senas SenasDe(const std::array<Carta, 41>& cartas, const std::array<int16_t, 5>& mano) {
  const int reyes = Reyes(cartas, mano), ases = Ases(cartas, mano);
  Senas r = 0;
  // These tests overlap, so their order decides. Two kings and two aces would also meet reyes == 2
  // and ases == 2, but the duples test comes before both.
  if (reyes == 3 && ases == 1)
    r |= Bit(Sena::Solomillo);
  else if (ClasePares(cartas, mano) == 4)
    r |= Bit(Sena::Duples);  // duples of kings and aces are duples, not two señas
  else if (reyes == 3)
    r |= Bit(Sena::TresReyes);
  else if (ases == 3)
    r |= Bit(Sena::TresAses);
  else if (reyes == 2)
    r |= Bit(Sena::DosReyes);
  else if (ases == 2)
    r |= Bit(Sena::DosAses);
  const int total = TotalJuego(cartas, mano);
  // A total of 28 or less adds nothing here.
  if (total == 31)
    r |= Bit(Sena::Treintayuna);
  else if (total > 31)
    r |= Bit(Sena::Juego);
  else if (total == 30)
    r |= Bit(Sena::TreintaPunto);
  else if (total == 29)
    r |= Bit(Sena::VeintinuevePunto);
  // Ciego stands alone: it is given only when both chains found nothing, so the set returned is
  // never empty.
  return r != 0 ? r : Bit(Sena::Ciego);
}

Senas SenasDe(const Vista& v) { return SenasDe(*v.cartas, v.mano); }

const char* QueDice(Sena s) {
  // With no default case, a compiler can warn when a seña is added without its text; Gesto is
  // built the same way and needs its own case. The return after the switch covers values outside
  // the enum.
  switch (s) {
    case Sena::DosReyes:
      return "dos reyes";
    case Sena::TresReyes:
      return "tres reyes";
    case Sena::DosAses:
      return "dos ases";
    case Sena::TresAses:
      return "tres ases";
    case Sena::Duples:
      return "duples";
    case Sena::Juego:
      return "juego";
    case Sena::Treintayuna:
      return "31";
    case Sena::TreintaPunto:
      return "30 al punto";
    case Sena::VeintinuevePunto:
      return "29 al punto";
    case Sena::Ciego:
      return "ciego";
    case Sena::Solomillo:
      return "solomillo";
  }
  return "";
}

const char* Gesto(Sena s) {
  switch (s) {
    case Sena::DosReyes:
      return "se muerde el labio";
    case Sena::TresReyes:
      return "tuerce los labios";
    case Sena::DosAses:
      return "asoma la punta de la lengua";
    case Sena::TresAses:
      return "saca la lengua de lado";
    case Sena::Duples:
      return "levanta las cejas";
    case Sena::Juego:
      return "adelanta los labios";
    case Sena::Treintayuna:
      return "guiña un ojo";
    case Sena::TreintaPunto:
      return "levanta los hombros";
    case Sena::VeintinuevePunto:
      return "levanta un hombro";
    case Sena::Ciego:
      return "cierra los ojos";
    case Sena::Solomillo:
      return "lanza un beso sin ruido";
  }
  return "";
}

std::string ListaSenas(Senas conjunto) {
  std::string r;
  int quedan = 0;
  // The señas are counted first because each separator depends on how many are still to come:
  // three give "dos reyes, duples y juego", with a comma while two remain and " y " before the
  // last. An empty set gives an empty string.
  for (int i = 0; i < kSenas; ++i) quedan += Tiene(conjunto, static_cast<Sena>(i));
  for (int i = 0; i < kSenas; ++i) {
    const Sena s = static_cast<Sena>(i);
    if (!Tiene(conjunto, s)) continue;
    --quedan;
    r += QueDice(s);
    r += quedan > 1 ? ", " : quedan == 1 ? " y " : "";
  }
  return r;
}

std::optional<std::string> MotivoSenasFalsas(Senas elegidas, Senas permitidas) {
  // Keeps the bits chosen but not permitted. Passing fewer señas than the hand allows, or none,
  // leaves this at 0 and so is no error. The cast is needed because ~ and & work on int.
  const Senas falsas = static_cast<Senas>(elegidas & ~permitidas);
  if (falsas == 0) return std::nullopt;
  return "Su mano no tiene " + ListaSenas(falsas) + ": sus señas son " + ListaSenas(permitidas) +
         ".";
}

}  // namespace mus
