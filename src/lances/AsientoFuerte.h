#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "mesa/Modulo.h"
#include "mesa/Vista.h"
#include "puertos/Asiento.h"

namespace mus {

// The levels of the computer's play: the tavern's rules, or the strong level.
enum class Nivel : uint8_t { Taberna, Fuerte };

// How the strong level believes a seat plays, to read its calls and to play the hand out:
// by the tavern's rules, as a strong seat, or as a person (a good player, read loosely).
enum class Modelo : uint8_t { Taberna, Fuerte, Persona };

// The kind of decision a seat is asked for.
enum class Decision : uint8_t { Mus, Descarte, Abrir, Responder, Declarar };

struct AjustesFuerte {
  // Seat 1 is the person at the table unless a level plays it.
  std::array<Modelo, 5> modelos{Modelo::Persona, Modelo::Persona, Modelo::Taberna, Modelo::Taberna,
                                Modelo::Taberna};
  // The temperament: 0 the most careful, 50 none, 100 the boldest (a character's
  // Ordaguero). It moves each choice by at most half a stone.
  int16_t ordaguero = 50;
  // Mixed into the seed of every decision, so that two seats do not think alike.
  uint64_t sal = 0;
  // Deals imagined for a decision, and how many of them are played out for each choice.
  int propuestas = 1000;
  int muestras = 300;
};

// A choice of the strong level and why: the stones the pair can expect over the rest of the
// hand with it, and one line that says so ("Envido: con 31 y siendo mano, esperamos +1,8
// piedras").
struct Consejo {
  Decision decision = Decision::Mus;
  bool mus = true;      // Decision::Mus
  Descarte descarte;    // Decision::Descarte
  Jugada jugada;        // Decision::Abrir, Decision::Responder
  bool declara = true;  // Decision::Declarar: the truth
  double piedras = 0;
  std::string frase;
};

// What the strong level would choose in the view's seat. Only the view goes in: the seat's
// own cards and what the whole table has seen and heard.
Consejo Aconsejar(const Vista& v, Decision d, const AjustesFuerte& ajustes = {});

// The decision the view asks for as the table stands between steps, when the seat is the
// next to decide at the step `v.estado` names, if nobody before it bets: none outside the
// mus, the lances and the declarations.
bool DecisionEnEspera(const Vista& v, Decision& d);

// The strong level as a seat: it plays what Aconsejar chooses. With a module, each decision
// takes the temperament of the character in its seat (the player's own entry has none).
class AsientoFuerte final : public Asiento {
 public:
  explicit AsientoFuerte(const AjustesFuerte& ajustes = {}, const Modulo* modulo = nullptr)
      : ajustes_(ajustes), modulo_(modulo) {}
  bool Mus(const Vista& v) override;
  Descarte Descartar(const Vista& v) override;
  Jugada Abrir(const Vista& v) override;
  Jugada Responder(const Vista& v) override;
  bool Declarar(const Vista& v) override;

  // The seed of a decision's own draws: the salt and everything the view holds, and nothing
  // else.
  static uint64_t Semilla(const Vista& v, Decision d, uint64_t sal);

 private:
  Consejo Pensar(const Vista& v, Decision d) const;

  AjustesFuerte ajustes_;
  const Modulo* modulo_;
};

}  // namespace mus
