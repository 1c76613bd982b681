#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "mesa/Reglas.h"

namespace mus {

// What the score is worth: the chance of winning the match from a score between hands, for a
// match format. The current game is a race of stones in which each hand brings each pair
// some stones (a spread measured over played hands); games and cows after it are taken as
// even.
class ValorPartida {
 public:
  // The one for this format, made once and shared.
  static const ValorPartida& De(const Reglas& reglas);

  double Ganar(int pareja, const std::array<int16_t, 2>& piedras,
               const std::array<int16_t, 2>& juegos, const std::array<int16_t, 2>& vacas) const;
  // The chance of winning the game with `propias` stones against `ajenas`.
  double GanarJuego(int propias, int ajenas) const;

 private:
  explicit ValorPartida(const Reglas& reglas);
  double Carrera(int faltan, int faltanOtro) const;  // first to `faltan` wins, even chances
  double TrasJuego(int propios, int ajenos, int vacas, int vacasOtro) const;

  int16_t piedras_, juegos_, vacas_;
  int n_;                      // stones of a game; more closes it
  int tabla_;                  // side of the race table
  std::vector<double> juego_;  // (n_ + 2)^2, or empty when the race is taken as normal
  std::vector<double> carrera_;
};

}  // namespace mus
