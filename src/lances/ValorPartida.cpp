/*
 * Turns a match score into one pair's chance of winning the match. The constructor fills a table
 * of even races for games and cows and, for games short enough, another for the stones of the
 * current game. A query weighs two futures, that game won or lost, and follows each through games,
 * cows and match. Instances come from a shared cache and don't change once built, so threads can
 * read them without the lock.
 */
#include "lances/ValorPartida.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

namespace mus {

namespace {

// The stones one pair takes in a hand (0, 1, ...; the last entry stands for a raise of a
// game's worth or more), as 100,000 hands played by the tavern's rules spread them.
constexpr double kReparto[] = {0.1010, 0.1895, 0.0707, 0.0728, 0.0886, 0.0995, 0.0960, 0.0796,
                               0.0631, 0.0487, 0.0328, 0.0202, 0.0103, 0.0049, 0.0026, 0.0014,
                               0.0009, 0.0005, 0.0004, 0.0003, 0.0002, 0.0001, 0.0001, 0.0001,
                               0.0001, 0.0001, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0000,
                               0.0000, 0.0000, 0.0000, 0.0000, 0.0000, 0.0001, 0.0006, 0.0148};
// Forty entries, so k runs from 0 to 39 and the last one counts as exactly 39 stones in the sums
// below.
constexpr int kMaxima = sizeof kReparto / sizeof kReparto[0];

// A game of more stones than this is taken as a race of normal sums.
constexpr int kMaximaTabla = 150;

// Divides by the sum of the entries, because rounded figures need not add up to exactly 1.
double Media() {
  double m = 0, t = 0;
  for (int k = 0; k < kMaxima; ++k) {
    m += k * kReparto[k];
    t += kReparto[k];
  }
  return m / t;
}

double Varianza() {
  const double m = Media();
  double v = 0, t = 0;
  for (int k = 0; k < kMaxima; ++k) {
    v += (k - m) * (k - m) * kReparto[k];
    t += kReparto[k];
  }
  return v / t;
}

}  // namespace

const ValorPartida& ValorPartida::De(const Reglas& reglas) {
  static std::mutex cerrojo;
  static std::vector<std::unique_ptr<ValorPartida>> hechos;
  thread_local const ValorPartida* ultimo = nullptr;
  auto mismo = [&](const ValorPartida& v) {
    return v.piedras_ == reglas.PiedrasJuego && v.juegos_ == reglas.JuegosVaca &&
           v.vacas_ == reglas.VacasPartida;
  };
  // A thread asking again for its last format returns before touching the mutex. The pointer stays
  // good because entries are never removed and the vector, as it grows, moves the unique_ptrs and
  // not the objects.
  if (ultimo && mismo(*ultimo)) return *ultimo;
  std::lock_guard<std::mutex> l(cerrojo);
  for (const auto& v : hechos)
    if (mismo(*v)) return *(ultimo = v.get());
  // Built with the lock held: a second thread wanting the same new format waits, then finds it in
  // the loop above.
  hechos.push_back(std::unique_ptr<ValorPartida>(new ValorPartida(reglas)));
  return *(ultimo = hechos.back().get());
}

// piedras_ keeps the rule's raw number, which De compares to find the format again; n_ is the same
// number raised to at least 1.
ValorPartida::ValorPartida(const Reglas& reglas)
    : piedras_(reglas.PiedrasJuego),
      juegos_(reglas.JuegosVaca),
      vacas_(reglas.VacasPartida),
      n_(std::max<int>(1, reglas.PiedrasJuego)) {
  // The race of games in a cow and of cows in the match, each one even.
  const int faltan = std::max(juegos_ / 2 + 1, vacas_ / 2 + 1);
  // Indexed by wins still missing, from 0 to faltan, hence the extra row. Best of 3 needs 2 wins,
  // so the side is 3.
  tabla_ = faltan + 1;
  carrera_.assign(static_cast<size_t>(tabla_ * tabla_), 0.0);
  for (int i = 0; i < tabla_; ++i)
    for (int j = 0; j < tabla_; ++j) {
      // Own missing wins are i, the rival's j. Ascending loops have both source cells ready: (1,1)
      // is 0.5, so (1,2) is 0.5 x 1 + 0.5 x 0.5 = 0.75.
      double& r = carrera_[static_cast<size_t>(i * tabla_ + j)];
      if (i == 0)
        r = j == 0 ? 0.5 : 1;
      else if (j == 0)
        r = 0;
      else
        r = 0.5 * carrera_[static_cast<size_t>((i - 1) * tabla_ + j)] +
            0.5 * carrera_[static_cast<size_t>(i * tabla_ + j - 1)];
    }
  // Leaving juego_ empty is what sends GanarJuego to its normal formula.
  if (n_ > kMaximaTabla) return;
  // The game: both pairs take stones each hand; whoever passes n_ first wins (both at once:
  // even). Worked back from the end; stones past n_ wait at n_ + 1.
  const int lado = n_ + 2;
  juego_.assign(static_cast<size_t>(lado * lado), 0.0);
  auto en = [&](int a, int b) -> double& { return juego_[static_cast<size_t>(a * lado + b)]; };
  double total = 0;
  for (double q : kReparto) total += q;
  for (int a = n_ + 1; a >= 0; --a)
    for (int b = n_ + 1; b >= 0; --b) {
      if (a > n_ || b > n_) {
        en(a, b) = a > n_ && b > n_ ? 0.5 : a > n_ ? 1.0 : 0.0;
        continue;
      }
      double suma = 0, quieto = 0;
      for (int x = 0; x < kMaxima; ++x)
        for (int y = 0; y < kMaxima; ++y) {
          const double q = kReparto[x] * kReparto[y] / (total * total);
          if (x == 0 && y == 0) {
            quieto = q;
            continue;
          }
          // At least one count rises here, so the descending loops have already filled the target
          // cell. With n_ = 40, 38 + 39 stones is held at 41.
          const int a2 = std::min(a + x, n_ + 1), b2 = std::min(b + y, n_ + 1);
          suma += q * en(a2, b2);
        }
      // A hand paying nobody leaves the score unchanged, so the chance V = suma + quieto x V,
      // solved here for V.
      en(a, b) = suma / (1 - quieto);
    }
}

double ValorPartida::Carrera(int faltan, int faltanOtro) const {
  if (faltan <= 0) return faltanOtro <= 0 ? 0.5 : 1;
  if (faltanOtro <= 0) return 0;
  return carrera_[static_cast<size_t>(std::min(faltan, tabla_ - 1) * tabla_ +
                                      std::min(faltanOtro, tabla_ - 1))];
}

double ValorPartida::GanarJuego(int propias, int ajenas) const {
  propias = std::max(0, propias);
  ajenas = std::max(0, ajenas);
  if (!juego_.empty()) {
    const int lado = n_ + 2;
    return juego_[static_cast<size_t>(std::min(propias, n_ + 1) * lado + std::min(ajenas, n_ + 1))];
  }
  // Hands to pass n_ taken as normal: the sooner one wins.
  const double m = Media(), v = Varianza();
  // Stones still missing; the floor of 1 keeps the deviation below from being zero.
  const double fa = std::max(1, n_ + 1 - propias), fb = std::max(1, n_ + 1 - ajenas);
  // Collecting f stones takes about f / m hands, with variance f x v / m^3. A positive difference
  // means the rival needs longer; equal scores give 0.5.
  const double diferencia = fb / m - fa / m, desvio = std::sqrt((fa + fb) * v / (m * m * m));
  return 0.5 * std::erfc(-diferencia / (desvio * std::sqrt(2.0)));
}

double ValorPartida::TrasJuego(int propios, int ajenos, int vacas, int vacasOtro) const {
  const int juegos = juegos_ / 2 + 1, todas = vacas_ / 2 + 1;
  // Winning a cow clears both pairs' games. In a best of 3 of each, a second game won from 0-0
  // cows leads to 0.5 x 1 + 0.5 x 0.5 = 0.75.
  if (propios >= juegos) {
    ++vacas;
    propios = ajenos = 0;
  } else if (ajenos >= juegos) {
    ++vacasOtro;
    propios = ajenos = 0;
  }
  if (vacas >= todas) return 1;
  if (vacasOtro >= todas) return 0;
  const double vaca = Carrera(juegos - propios, juegos - ajenos);
  return vaca * Carrera(todas - vacas - 1, todas - vacasOtro) +
         (1 - vaca) * Carrera(todas - vacas, todas - vacasOtro - 1);
}

double ValorPartida::Ganar(int pareja, const std::array<int16_t, 2>& piedras,
                           const std::array<int16_t, 2>& juegos,
                           const std::array<int16_t, 2>& vacas) const {
  const int o = pareja, p = 1 - pareja;
  const int todas = vacas_ / 2 + 1;
  if (vacas[o] >= todas) return 1;
  if (vacas[p] >= todas) return 0;
  const double w = GanarJuego(piedras[o], piedras[p]);
  return w * TrasJuego(juegos[o] + 1, juegos[p], vacas[o], vacas[p]) +
         (1 - w) * TrasJuego(juegos[o], juegos[p] + 1, vacas[o], vacas[p]);
}

}  // namespace mus
