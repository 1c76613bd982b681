/*
 * Adds up the counts of self-play tables and turns the total into two outputs, a plain-text table
 * and a JSON object. The addition goes field by field and keeps no ratios, so tables can be merged
 * in any order. Percentages and fractions are worked out only when the total is written, by small
 * helpers that give 0 for an empty total. Both writers read the same struct and change nothing in
 * it, but they order the two pairs differently.
 */
#include "ui/autojuego/Estadisticas.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace mus {

namespace {

// Same order as Estadisticas::lances, which is read with the same index. The names serve both as
// row labels and as JSON keys.
constexpr const char* kLances[] = {"grande", "chica", "pares", "juego", "punto"};

void Sumar(Estadisticas::Parejas& a, const Estadisticas::Parejas& b) {
  a[0] += b[0];
  a[1] += b[1];
}

// "12.34 %" of a count over a total; "0.00 %" when the total is 0.
std::string Porcentaje(long long parte, long long total) {
  char texto[32];
  std::snprintf(texto, sizeof texto, "%.2f %%",
                total > 0 ? 100.0 * static_cast<double>(parte) / static_cast<double>(total) : 0.0);
  return texto;
}

// Pads on the left, counting bytes, which suits the ASCII figures passed here. A text as wide as
// the column or wider is kept whole, with no blank before it.
std::string Columna(const std::string& texto, size_t ancho) {
  return texto.size() >= ancho ? texto : std::string(ancho - texto.size(), ' ') + texto;
}

std::string Cuenta(long long parte, long long total) {
  return std::to_string(parte) + " (" + Porcentaje(parte, total) + ")";
}

double Parte(long long parte, long long total) {
  return total > 0 ? static_cast<double>(parte) / static_cast<double>(total) : 0.0;
}

}  // namespace

// A new counter in the struct must be added here too, or merging tables silently drops it.
Estadisticas& Estadisticas::operator+=(const Estadisticas& o) {
  manos += o.manos;
  Sumar(juegos, o.juegos);
  Sumar(vacas, o.vacas);
  Sumar(partidas, o.partidas);
  for (size_t l = 0; l < lances.size(); ++l) {
    Lance& a = lances[l];
    const Lance& b = o.lances[l];
    a.jugadas += b.jugadas;
    a.enPaso += b.enPaso;
    a.envites += b.envites;
    a.noQuiero += b.noQuiero;
    a.quiero += b.quiero;
    a.ordagos += b.ordagos;
    Sumar(a.piedras, b.piedras);
  }
  Sumar(piedrasGanadas, o.piedrasGanadas);
  ganaMano += o.ganaMano;
  ganaOtra += o.ganaOtra;
  empate += o.empate;
  Reparto& r = reparto;
  const Reparto& s = o.reparto;
  r.pares += s.pares;
  r.medias += s.medias;
  r.duplex += s.duplex;
  r.sinPares += s.sinPares;
  r.juego += s.juego;
  r.treintaYUna += s.treintaYUna;
  r.sinJuego += s.sinJuego;
  return *this;
}

std::string TextoEstadisticas(const Estadisticas& e) {
  // Pairs are written as the summary line writes them: the human's pair first.
  auto parejas = [](const Estadisticas::Parejas& p) {
    // {3, 5} is written "5 / 3".
    return std::to_string(p[1]) + " / " + std::to_string(p[0]);
  };
  const char* const cabeceras[] = {"lance",     "jugado", "en paso", "envidado",
                                   "no quiero", "quiero", "órdago",  "piedras"};
  const size_t anchos[] = {7, 10, 10, 10, 11, 10, 10, 16};
  std::string t;
  for (size_t c = 0; c < 8; ++c) {
    std::string h = cabeceras[c];
    if (c == 0) {
      // The subtraction is unsigned, so a first-column text longer than 7 bytes would wrap round
      // to a huge count.
      t += h + std::string(anchos[0] - h.size(), ' ');
    } else {
      // "órdago" and "piedras" have a two-byte letter or none; pad by letters, not bytes.
      size_t letras = h == "órdago" ? h.size() - 1 : h.size();
      // In UTF-8 "órdago" takes 7 bytes for 6 letters, so it gets 4 blanks, not 3, and lines up
      // with its figures.
      t += std::string(anchos[c] - letras, ' ') + h;
    }
  }
  t += "\n";
  for (size_t l = 0; l < e.lances.size(); ++l) {
    const Estadisticas::Lance& x = e.lances[l];
    std::string n = kLances[l];
    t += n + std::string(anchos[0] - n.size(), ' ');
    // In the order of the headings; the lance name fills column 0, hence the c + 1 for the width.
    long long v[] = {x.jugadas, x.enPaso, x.envites, x.noQuiero, x.quiero, x.ordagos};
    for (size_t c = 0; c < 6; ++c) t += Columna(std::to_string(v[c]), anchos[c + 1]);
    t += Columna(parejas(x.piedras), anchos[7]) + "\n";
  }
  t += "piedras ganadas " + parejas(e.piedrasGanadas) + "\n";
  long long manos = e.ganaMano + e.ganaOtra + e.empate;
  t += "la pareja mano se lleva más piedras en " + Cuenta(e.ganaMano, manos) + ", menos en " +
       Cuenta(e.ganaOtra, manos) + ", tantas en " + Cuenta(e.empate, manos) + "\n";
  const Estadisticas::Reparto& r = e.reparto;
  // The juego counts sort these same hands a second time, so adding them would double the total.
  long long jugadores = r.pares + r.medias + r.duplex + r.sinPares;
  t += "primer reparto, de " + std::to_string(jugadores) + " manos de jugador: pares " +
       Cuenta(r.pares, jugadores) + ", medias " + Cuenta(r.medias, jugadores) + ", dúplex " +
       Cuenta(r.duplex, jugadores) + ", sin pares " + Cuenta(r.sinPares, jugadores) +
       "; juego de 32 a 40 " + Cuenta(r.juego, jugadores) + ", 31 " +
       Cuenta(r.treintaYUna, jugadores) + ", sin juego " + Cuenta(r.sinJuego, jugadores) + "\n";
  return t;
}

nlohmann::json JsonEstadisticas(const Estadisticas& e) {
  using nlohmann::json;
  json j;
  j["manos"] = e.manos;
  // Pair arrays go out by index, seats 2 and 4 first, the reverse of the text.
  j["juegos"] = e.juegos;
  j["vacas"] = e.vacas;
  j["partidas"] = e.partidas;
  json lances = json::object();
  for (size_t l = 0; l < e.lances.size(); ++l) {
    const Estadisticas::Lance& x = e.lances[l];
    lances[kLances[l]] = {{"jugado", x.jugadas},     {"en_paso", x.enPaso}, {"envidado", x.envites},
                          {"no_quiero", x.noQuiero}, {"quiero", x.quiero},  {"ordago", x.ordagos},
                          {"piedras", x.piedras}};
  }
  j["lances"] = lances;
  j["piedras_ganadas"] = e.piedrasGanadas;
  long long manos = e.ganaMano + e.ganaOtra + e.empate;
  j["pareja_mano"] = {{"mas_piedras", e.ganaMano},
                      {"menos_piedras", e.ganaOtra},
                      {"tantas_piedras", e.empate},
                      {"parte_mas_piedras", Parte(e.ganaMano, manos)}};
  const Estadisticas::Reparto& r = e.reparto;
  long long jugadores = r.pares + r.medias + r.duplex + r.sinPares;
  // A list of one string-and-value pair becomes a JSON object, which the loop below needs to add
  // its keys.
  json reparto = {{"manos_de_jugador", jugadores}};
  const std::pair<const char*, long long> clases[] = {
      {"pares", r.pares},        {"medias", r.medias}, {"duplex", r.duplex},
      {"sin_pares", r.sinPares}, {"juego", r.juego},   {"treinta_y_una", r.treintaYUna},
      {"sin_juego", r.sinJuego}};
  for (const auto& [nombre, cuenta] : clases)
    reparto[nombre] = {{"manos", cuenta}, {"parte", Parte(cuenta, jugadores)}};
  j["primer_reparto"] = reparto;
  return j;
}

}  // namespace mus
