#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "mesa/Mesa.h"

namespace mus {

struct Vista;

// The señas: the gestures by which partners tell each other their best holdings, after the
// mus is cut and before the grande. A seña tells a whole holding, and never lies. Kings and
// aces are what the table counts as such (the Tres is a Rey, the Dos an As).
enum class Sena : uint8_t {
  DosReyes,          // biting the lower lip
  TresReyes,         // lips closed, pulled to one side
  DosAses,           // the tip of the tongue, in front
  TresAses,          // the tongue out at one side
  Duples,            // raising the eyebrows
  Juego,             // lips closed, pushed out (juego, not 31)
  Treintayuna,       // a wink
  TreintaPunto,      // raising both shoulders
  VeintinuevePunto,  // raising one shoulder
  Ciego,             // closing both eyes: nothing worth a seña
  Solomillo,         // a silent kiss: three kings and an ace
};
inline constexpr int kSenas = 11;

// Señas as a set: one bit each.
using Senas = uint16_t;
constexpr Senas Bit(Sena s) { return static_cast<Senas>(1u << static_cast<unsigned>(s)); }
constexpr bool Tiene(Senas conjunto, Sena s) { return (conjunto & Bit(s)) != 0; }

// Every seña the hand may pass: one for what it holds of kings, aces and pairs (solomillo,
// duples, three or two kings, three or two aces: the first that fits), one for juego or the
// punto (31, juego, 30, 29), or ciego when neither fits.
Senas SenasDe(const std::array<Carta, 41>& cartas, const std::array<int16_t, 5>& mano);
Senas SenasDe(const Vista& v);

// "dos reyes", "31", "ciego" ...: what the seña tells.
const char* QueDice(Sena s);
// "se muerde el labio", "guiña un ojo" ...: the gesture, after its maker's name.
const char* Gesto(Sena s);
// The señas of a set, in the order of the list above, as "dos reyes y 31".
std::string ListaSenas(Senas conjunto);
// Why a choice of señas is not the hand's: what the hand allows, as a short note; nothing
// when it is.
std::optional<std::string> MotivoSenasFalsas(Senas elegidas, Senas permitidas);

}  // namespace mus
