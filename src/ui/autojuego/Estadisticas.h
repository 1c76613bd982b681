#pragma once
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace mus {

// What a self-play run counts. Every field is a sum over hands, so the counts of several
// tables add up field by field, in any order, to the counts of the whole run. Per-pair
// arrays are indexed by the pair number (0: seats 2 and 4, 1: seats 1 and 3).
struct Estadisticas {
  using Parejas = std::array<long long, 2>;

  long long manos = 0;
  Parejas juegos{}, vacas{}, partidas{};

  // One lance over all hands: opened to bets, left en paso, bet, and how each bet ended
  // (refused, accepted, or an accepted órdago that won the hand), and the stones it gave
  // each pair, at once for a refused bet or at the count.
  struct Lance {
    long long jugadas = 0, enPaso = 0, envites = 0, noQuiero = 0, quiero = 0, ordagos = 0;
    Parejas piedras{};
    bool operator==(const Lance&) const = default;
  };
  std::array<Lance, 5> lances{};  // grande, chica, pares, juego, punto

  // The stones each pair's counter received over the run, taken from the counter itself:
  // the stones it held whenever a game closed or an órdago wiped them, plus what it holds at
  // the end of each table.
  Parejas piedrasGanadas{};

  // Hands in which the mano's pair took more of the hand's stones than the other pair (or
  // won the hand's órdago), fewer, or as many.
  long long ganaMano = 0, ganaOtra = 0, empate = 0;

  // The four hands of every first deal, before any discard: by pares and by juego.
  struct Reparto {
    long long pares = 0, medias = 0, duplex = 0, sinPares = 0;
    long long juego = 0, treintaYUna = 0, sinJuego = 0;  // juego is 32 to 40
    bool operator==(const Reparto&) const = default;
  } reparto;

  Estadisticas& operator+=(const Estadisticas& o);
  bool operator==(const Estadisticas&) const = default;
};

// The lines after the summary line: a table of the lances, then the stones, the mano and
// the first deal.
std::string TextoEstadisticas(const Estadisticas& e);
// The summary and the statistics as one JSON object.
nlohmann::json JsonEstadisticas(const Estadisticas& e);

}  // namespace mus
