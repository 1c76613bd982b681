#pragma once
#include <cstdint>
#include <vector>

namespace mus {

// A call a seat makes in a hand, as the whole table hears it.
enum class Llamada : uint8_t {
  Mus,        // asks for mus
  CortaMus,   // cuts it
  Descarte,   // changes `valor` cards
  Paso,       // opening a lance: passes
  Envido,     // bets two stones
  EnvidoMas,  // bets, or raises by, `valor` stones
  Ordago,     // opens or answers with an órdago
  NoQuiero,   // refuses the bet
  Quiero,     // accepts it
  Callado,    // neither speaks nor answers
  Tiene,      // says it holds pares or juego
  NoTiene,    // says it does not
};

// One call: who made it, in which lance (-1 the mus; 0 grande to 4 punto, 2 and 3 also for
// the declarations of pares and juego) and its number.
struct Suceso {
  int8_t asiento = 0;
  Llamada llamada = Llamada::Paso;
  int8_t lance = -1;
  int16_t valor = 0;
  bool operator==(const Suceso&) const = default;
};

// The public record of the hand in course: every call, in the order made. Nothing in it is
// hidden from any seat.
struct RegistroMano {
  std::vector<Suceso> sucesos;

  void Anotar(int asiento, Llamada llamada, int lance, int valor = 0) {
    sucesos.push_back({static_cast<int8_t>(asiento), llamada, static_cast<int8_t>(lance),
                       static_cast<int16_t>(valor)});
  }
  void Borrar() { sucesos.clear(); }  // keeps its room for the next hand
  bool operator==(const RegistroMano&) const = default;
};

}  // namespace mus
