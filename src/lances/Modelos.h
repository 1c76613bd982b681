#pragma once
#include <array>

#include "comun/Azar.h"
#include "lances/Simulacion.h"
#include "mesa/Vista.h"
#include "puertos/Asiento.h"

namespace mus {

// The chances of each code a seat may give in a betting turn: paso or no quiero, envido or
// quiero, envido más, órdago, and silence (index kCallado).
using Reparto = std::array<double, 5>;
inline constexpr int kCallado = 4;

// The tavern's rules as chances, from the seat's own view: the draws the rules take, with
// their thresholds read as probabilities, the cap on raising and an órdago only accepted or
// refused.
double ProbMusTaberna(const Vista& v);  // asks for mus
Reparto RepartoAbrirTaberna(const Vista& v);
Reparto RepartoResponderTaberna(const Vista& v);

// How strong a hand is in a lance (0..4): the chance that it beats one dealt at random from
// the forty cards, ties counted half; pares, juego and punto among the hands that play them.
double Percentil(const TablaDeCartas& cartas, const Rasgos& r, int lance);
// The chance that the seat's pair wins the lance, from its own hand and the declarations.
double GanaPareja(const Vista& v, const Rasgos& propios, int lance);
// The same against a pair that bet, when the bettor's hand is believed to rank at least `desde`
// (a percentile) among hands dealt at random.
double GanaContraApuesta(const Vista& v, const Rasgos& propios, int lance, double desde);

// A quick player of fixed rules of thumb: the level's picture of how a good player plays
// the rest of a hand, used to play it out many times and to read the calls of seats that
// are not the tavern's. `ruido` mixes in that much of an even choice.
double ProbMusRapido(const Vista& v, double ruido = 0);
Reparto RepartoAbrirRapido(const Vista& v, double ruido = 0);
// `contraTaberna`: the bet stands for the tavern's pair, which bets looser than a player.
Reparto RepartoResponderRapido(const Vista& v, double ruido = 0, bool contraTaberna = false);
Descarte DescarteRapido(const Vista& v);

class AsientoRapido final : public Asiento {
 public:
  // `tabernas`, when given, marks the seats (1..4) that play by the tavern's rules.
  explicit AsientoRapido(Azar& azar, const std::array<bool, 5>* tabernas = nullptr)
      : azar_(azar), tabernas_(tabernas) {}
  bool Mus(const Vista& v) override;
  Descarte Descartar(const Vista& v) override { return DescarteRapido(v); }
  Jugada Abrir(const Vista& v) override;
  Jugada Responder(const Vista& v) override;
  bool Declarar(const Vista& v) override;

 private:
  Azar& azar_;
  const std::array<bool, 5>* tabernas_;
};

// The code drawn from a spread of chances with one draw.
int16_t Elegir(const Reparto& p, float r);

}  // namespace mus
