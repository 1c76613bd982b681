/*
 * Writes a match to signed text and reads it back. Instantanea copies the table, rules, players
 * and generator into a PartidaGuardada; TextoPartida sends that through Campos with an Escritor,
 * and FirmarPartida closes the text with a check sum. LeerPartida goes the other way: header,
 * version and sum first, then the lines through the same Campos with a Lector, then Coherente for
 * what ties the fields together. Reanudar puts the result on a live table and checks nothing
 * itself, so ComprobarPersonajes should have accepted the characters before it.
 */
#include "partida/PartidaGuardada.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>

#include "characters/DlgInicio.h"
#include "comun/Azar.h"
#include "comun/Texto.h"
#include "mesa/Cartas.h"
#include "mesa/Senas.h"
#include "partida/Form1.h"

namespace mus {

namespace {

constexpr const char* kCabecera = "mus partida guardada ";
constexpr size_t kMaxTexto = 1 << 20;  // far beyond any narration

uint64_t Suma(std::string_view s) {
  uint64_t h = 14695981039346656037ull;  // FNV-1a
  // The bytes are taken as unsigned: sign-extended, those from 0x80 up would give another sum on
  // platforms where char is signed. The product wraps modulo 2^64, as the hash intends.
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Keeps a text on a single line, since the file holds one field per line. A backslash is doubled
// so that Desescapar can tell it from the start of an escape. A tab becomes \x09, while bytes from
// 0x80 up pass unchanged, which keeps UTF-8 intact.
std::string Escapar(const std::string& s) {
  std::string r;
  r.reserve(s.size());
  for (unsigned char c : s) {
    if (c == '\\')
      r += "\\\\";
    else if (c == '\r')
      r += "\\r";
    else if (c == '\n')
      r += "\\n";
    else if (c < 0x20 || c == 0x7F) {
      // Room for the backslash, the x, two digits and the closing null.
      char b[5];
      std::snprintf(b, sizeof b, "\\x%02X", c);
      r += b;
    } else
      r += static_cast<char>(c);
  }
  return r;
}

// Gives nothing for a backslash at the end, an unknown escape or an x without two hexadecimal
// digits.
std::optional<std::string> Desescapar(std::string_view s) {
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      r += s[i];
      continue;
    }
    if (++i >= s.size()) return std::nullopt;
    if (s[i] == '\\')
      r += '\\';
    else if (s[i] == 'r')
      r += '\r';
    else if (s[i] == 'n')
      r += '\n';
    else if (s[i] == 'x' && i + 2 < s.size()) {
      // The test above made sure both digits exist. For \x09 alone, i is 1 at the x and the size
      // is 4; digits 2 and 3 are read, and i moves to 3 for the loop to step past.
      unsigned v = 0;
      auto [p, ec] = std::from_chars(s.data() + i + 1, s.data() + i + 3, v, 16);
      // Checking where the parse stopped refuses \x0G, of which from_chars would accept the first
      // digit alone.
      if (ec != std::errc() || p != s.data() + i + 3) return std::nullopt;
      r += static_cast<char>(v);
      i += 2;
    } else
      return std::nullopt;
  }
  return r;
}

// The calls of a hand are at most some dozens; this bounds what a save may claim.
constexpr size_t kMaxSucesos = 100000;

// Writes each field as one line.
struct Escritor {
  int version = VersionPartida;
  std::string t;
  // The name must hold no space, because LeerPartida cuts the line at the first one.
  void Linea(const char* nombre, const std::string& valor) {
    t += nombre;
    t += ' ';
    t += valor;
    t += '\n';
  }
  // The two unnamed numbers are the bounds that Lector checks. They are taken here so that Campos
  // can make the same call on either type.
  void Numero(const char* nombre, const int16_t& x, int, int) { Linea(nombre, std::to_string(x)); }
  template <typename T>
  void Paso_(const char* nombre, const T& x) {
    Linea(nombre, std::to_string(static_cast<int>(x)));
  }
  void Bandera(const char* nombre, const bool& x) { Linea(nombre, x ? "1" : "0"); }
  template <typename T, size_t N>
  void Lista(const char* nombre, const std::array<T, N>& a, size_t desde, size_t hasta, int, int) {
    std::string v;
    // Orden {0, 2, 3, 4, 1}, written from 1 to 4, becomes "2 3 4 1": one space between numbers and
    // none at the ends, the form Lector::Lista expects.
    for (size_t i = desde; i <= hasta; ++i) v += (i > desde ? " " : "") + std::to_string(a[i]);
    Linea(nombre, v);
  }
  void Texto(const char* nombre, const std::string& s) { Linea(nombre, Escapar(s)); }
  // The count, then each call as seat, call, lance and number.
  void Registro(const char* nombre, const RegistroMano& r) {
    std::string v = std::to_string(r.sucesos.size());
    for (const Suceso& e : r.sucesos)
      v += " " + std::to_string(e.asiento) + " " + std::to_string(static_cast<int>(e.llamada)) +
           " " + std::to_string(e.lance) + " " + std::to_string(e.valor);
    Linea(nombre, v);
  }
};

// Reads each field from its line and checks it against what a game can hold.
struct Lector {
  int version = VersionPartida;
  std::map<std::string, std::string, std::less<>> lineas;
  // The first error stays: once it is set Valor returns null, so later fields are not looked up
  // and the message names the first bad one.
  std::string error;

  const std::string* Valor(const char* nombre) {
    if (!error.empty()) return nullptr;
    auto it = lineas.find(nombre);
    if (it == lineas.end()) {
      error = "falta el dato " + std::string(nombre);
      return nullptr;
    }
    return &it->second;
  }
  // Returns false so that Entero can note the error and fail in one statement.
  bool Fuera(const char* nombre) {
    error = "el dato " + std::string(nombre) + " no es válido";
    return false;
  }
  // The number is parsed as an int and checked against the bounds before it is narrowed, so 70000
  // is refused instead of wrapping into an int16_t. Empty text fails to parse, and "12x" fails
  // because the parse stops before the end.
  bool Entero(const char* nombre, std::string_view s, int lo, int hi, int16_t& x) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < lo || v > hi) return Fuera(nombre);
    x = static_cast<int16_t>(v);
    return true;
  }
  void Numero(const char* nombre, int16_t& x, int lo, int hi) {
    if (const std::string* v = Valor(nombre)) Entero(nombre, *v, lo, hi, x);
  }
  template <typename T>
  void Paso_(const char* nombre, T& x) {
    int16_t v = 0;
    Numero(nombre, v, -1, 13);
    // After an error x keeps its old value, so no unchecked number is cast to the enum.
    if (error.empty()) x = static_cast<T>(v);
  }
  void Bandera(const char* nombre, bool& x) {
    int16_t v = 0;
    Numero(nombre, v, 0, 1);
    // After an error this sets false, but LeerPartida then returns the error and drops the whole
    // result.
    x = v != 0;
  }
  template <typename T, size_t N>
  void Lista(const char* nombre, std::array<T, N>& a, size_t desde, size_t hasta, int lo, int hi) {
    const std::string* v = Valor(nombre);
    if (!v) return;
    std::string_view s = *v;
    for (size_t i = desde; i <= hasta; ++i) {
      // When no space is left, find gives npos and the minimum turns it into the end of the text.
      const size_t fin = std::min(s.find(' '), s.size());
      int16_t x = 0;
      if (!Entero(nombre, s.substr(0, fin), lo, hi, x)) return;
      a[i] = static_cast<T>(x);
      const bool ultimo = i == hasta;
      // The last number wanted must also be the last one on the line. With four expected, "2 3 4"
      // fails at its third number, and "2 3 4 1 9" at its fourth.
      if (ultimo != (fin == s.size())) {
        Fuera(nombre);
        return;
      }
      if (!ultimo) s.remove_prefix(fin + 1);
    }
  }
  void Texto(const char* nombre, std::string& s) {
    const std::string* v = Valor(nombre);
    if (!v) return;
    auto t = Desescapar(*v);
    // The limit applies to the decoded text, not to its longer escaped form.
    if (!t || t->size() > kMaxTexto) {
      Fuera(nombre);
      return;
    }
    s = std::move(*t);
  }
  // Reads back what Escritor::Registro writes: "1 2 0 -1 5" is one entry, for seat 2, call 0,
  // lance -1 and number 5.
  void Registro(const char* nombre, RegistroMano& r) {
    const std::string* v = Valor(nombre);
    if (!v) return;
    std::string_view s = *v;
    // The next number of the line, which must be within lo..hi.
    auto numero = [&](int lo, int hi, int16_t& x) {
      const size_t fin = std::min(s.find(' '), s.size());
      if (!Entero(nombre, s.substr(0, fin), lo, hi, x)) return false;
      // Drops the number and the space after it. At the end of the line the rest becomes empty, so
      // asking for one more number fails in Entero.
      s.remove_prefix(fin == s.size() ? fin : fin + 1);
      return true;
    };
    int16_t n = 0;
    // The count is read into an int16_t, so the bound in force is 32767, the smaller of the two.
    if (!numero(0, static_cast<int>(std::min<size_t>(kMaxSucesos, 32767)), n)) return;
    r.sucesos.clear();
    for (int i = 0; i < n; ++i) {
      int16_t asiento = 0, llamada = 0, lance = 0, valor = 0;
      // The conditions run from left to right, which is the order of the numbers on the line, and
      // stop at the first bad one.
      if (!numero(1, 4, asiento) || !numero(0, static_cast<int>(Llamada::NoTiene), llamada) ||
          !numero(-1, 4, lance) || !numero(-32768, 32767, valor))
        return;
      r.sucesos.push_back({static_cast<int8_t>(asiento), static_cast<Llamada>(llamada),
                           static_cast<int8_t>(lance), valor});
    }
    // Numbers beyond the announced count make the line invalid.
    if (!s.empty()) Fuera(nombre);
  }
};

// Every field of a save, in the file's order, with the values a game can give it. The one list
// serves both directions, so writing and reading cannot drift apart.
template <class P, class V>
void Campos(P& p, V& v) {
  // Const when writing and modifiable when reading, as P is. Lector finds lines by name, so the
  // order of the calls fixes the layout of the file and which error is met first. A new field
  // needs a higher version and a test like the one further down, or older files would fail for
  // lacking it.
  auto& m = p.mesa;
  v.Lista("Mazo", m.Mazo, 1, 40, 1, 40);
  v.Numero("PosMazo", m.PosMazo, 1, 40);
  v.Numero("PosDescarte", m.PosDescarte, 1, 40);
  for (int s = 1; s <= 4; ++s) {
    static constexpr const char* kManos[5] = {"", "Manos1", "Manos2", "Manos3", "Manos4"};
    v.Lista(kManos[s], m.Manos[s], 1, 4, 1, 40);
  }
  v.Paso_("Estado", m.Estado);
  v.Lista("Orden", m.Orden, 1, 4, 1, 4);
  v.Bandera("PrimeraMano", m.PrimeraMano);
  v.Numero("RondasMus", m.RondasMus, 0, 32767);
  v.Numero("CortaMus", m.CortaMus, 0, 1);
  v.Lista("OrdenPares", m.OrdenPares, 1, 4, 0, 4);
  v.Lista("OrdenJuego", m.OrdenJuego, 1, 4, 0, 4);
  v.Lista("Envites", m.Envites, 0, 4, -2, 32767);
  // The bounds can only give an unbroken range, so -1 gets through here and Coherente refuses it.
  v.Lista("GanaNoQuiero", m.GanaNoQuiero, 0, 2, -2, 1);
  v.Numero("Apuesta", m.Apuesta, -1, 32767);
  v.Numero("ParejaEnvida", m.ParejaEnvida, 0, 1);
  v.Bandera("AlPunto", m.AlPunto);
  v.Lista("Piedras", m.Piedras, 0, 1, 0, 32767);
  v.Lista("Juegos", m.Juegos, 0, 1, 0, 32767);
  v.Lista("Vacas", m.Vacas, 0, 1, 0, 32767);
  v.Numero("PiedrasJuego", p.reglas.PiedrasJuego, Reglas::kMinimo, Reglas::kMaximo);
  v.Numero("JuegosVaca", p.reglas.JuegosVaca, Reglas::kMinimo, Reglas::kMaximo);
  v.Numero("VacasPartida", p.reglas.VacasPartida, Reglas::kMinimo, Reglas::kMaximo);
  v.Numero("EstadoSonido", m.EstadoSonido, -2, 0);
  v.Lista("SecuenciaCuentas", m.SecuenciaReparto.Cuentas, 1, 4, 0, 4);
  v.Numero("SecuenciaTurno", m.SecuenciaReparto.Turno, 0, 4);
  v.Numero("SecuenciaPasos", m.SecuenciaReparto.Pasos, 0, 32767);
  v.Lista("Osadia", m.Osadia, 1, 4, -32768, 32767);
  for (int s = 1; s <= 4; ++s) {
    static constexpr const char* kVistas[5] = {"", "ManosVistas1", "ManosVistas2", "ManosVistas3",
                                               "ManosVistas4"};
    // A 0 is accepted here, but Reparto then requires these to equal the hands, whose cards run
    // from 1 to 40.
    v.Lista(kVistas[s], m.ManosVistas[s], 1, 4, 0, 40);
  }
  v.Bandera("TodasVistas", m.TodasVistas);
  v.Numero("Habla", m.Habla, 0, 4);
  v.Texto("Text1", m.Text1);
  v.Texto("Text2", m.Text2);
  v.Texto("Text3", m.Text3);
  // The 0 is for seat 1; Coherente requires it there and refuses it for seats 2 to 4.
  v.Lista("Personaje", p.Personaje, 1, 4, 0, MaxJugadores);
  v.Texto("Nombre2", p.Nombres[2]);
  v.Texto("Nombre3", p.Nombres[3]);
  v.Texto("Nombre4", p.Nombres[4]);
  v.Texto("NombreJugador", p.NombreJugador);
  v.Bandera("EstiloDirecto", p.EstiloDirecto);
  v.Bandera("UsarNombres", p.UsarNombres);
  v.Bandera("UsarExpresiones", p.UsarExpresiones);
  v.Numero("Pulsado", p.Pulsado, 0, 3);
  v.Texto("Azar", p.azar);
  // A version 1 file has none of these lines: the fields keep the values a new PartidaGuardada
  // starts with. Escritor uses the current version, so a new save includes them.
  if (v.version >= 2) {
    v.Lista("ValorGrande", p.reglas.ValorGrande, 0, 9, Reglas::kValorMinimo, Reglas::kValorMaximo);
    v.Lista("ValorPares", p.reglas.ValorPares, 0, 9, Reglas::kValorMinimo, Reglas::kValorMaximo);
    v.Lista("ValorJuego", p.reglas.ValorJuego, 0, 9, Reglas::kValorMinimo, Reglas::kValorMaximo);
    v.Registro("Registro", m.Registro);
    // Every seña is one of the eleven bits.
    constexpr int kTodas = (1 << kSenas) - 1;
    v.Lista("SenasPasadas", m.SenasPasadas, 1, 4, 0, kTodas);
    for (int s = 1; s <= 4; ++s) {
      static constexpr const char* kVistas[5] = {"", "SenasVistas1", "SenasVistas2", "SenasVistas3",
                                                 "SenasVistas4"};
      v.Lista(kVistas[s], m.SenasVistas[s], 1, 4, 0, kTodas);
    }
  }
}

// The lances in the order they are played: the entry of `Envites` and `GanaNoQuiero` (-1:
// none), the opening step and the answer step.
struct Etapa {
  int envite, ganaNoQuiero;
  Paso apertura, respuesta;
};
constexpr Etapa kEtapas[] = {
    {0, -1, Paso::EnvitesGrande, Paso::RespuestasGrande},
    {1, -1, Paso::EnvitesChica, Paso::RespuestasChica},
    {2, 0, Paso::EnvitesPares, Paso::RespuestasPares},
    {3, 1, Paso::EnvitesJuego, Paso::RespuestasJuego},
    {4, 2, Paso::EnvitesPunto, Paso::RespuestasPunto},
};

// The 40 cards, each in exactly one place: the four hands, or the part of the deck still to
// be dealt. Discards are written into the deck at PosDescarte, behind what is left to deal,
// and dealing comes round to them when it reaches the end: between steps the cards not in a
// hand are always the 24 from PosMazo on, up to PosDescarte, going round past card 40.
std::optional<std::string> Reparto(const Mesa& m) {
  // Indexed by card number. The bounds in Campos keep cards and deck positions within 1 to 40, so
  // this must not be called on a table whose fields were not checked.
  std::array<bool, 41> vista{};
  for (int s = 1; s <= 4; ++s)
    for (int k = 1; k <= 4; ++k) {
      if (vista[m.Manos[s][k]]) return "hay cartas repetidas en las manos";
      vista[m.Manos[s][k]] = true;
    }
  // Sixteen cards are in the hands, so PosMazo is 16 ahead of PosDescarte on a ring of 40. After
  // the deal that is 17 - 1 = 16; once the deck has come round, 1 - 25 + 40 = 16. Adding 40 keeps
  // the left side of % from being negative.
  if ((m.PosMazo - m.PosDescarte + 40) % 40 != 16) return "el mazo no cuadra con las manos";
  // The step pos % 40 + 1 takes 39 to 40 and 40 to 1. With 16 cards in hands and 24 here, no
  // repetition means that all 40 are present.
  for (int i = 0, pos = m.PosMazo; i < 24; ++i, pos = pos % 40 + 1) {
    if (vista[m.Mazo[pos]]) return "hay cartas repetidas entre el mazo y las manos";
    vista[m.Mazo[pos]] = true;
  }
  // Before any discard of the hand, the deck is as the deal left it.
  if (m.RondasMus == 0 && (m.PosMazo != 17 || m.PosDescarte != 1))
    return "el mazo no cuadra con las manos";
  // Between steps the table shows the hands it holds.
  if (m.ManosVistas != m.Manos) return "las manos mostradas no son las de la mesa";
  return std::nullopt;
}

// The step against what the hand has done: a lance not yet reached has no stones and no
// winner, a bet stands only while it is being answered, the mus is only before the lances,
// and the punto only when nobody had juego.
std::optional<std::string> PasoPosible(const Mesa& m) {
  const Paso e = m.Estado;
  // The comparisons below rely on the values of Paso growing in the order of play.
  const int n = static_cast<int>(e);
  // At these two steps the results of a finished hand may still stand, so the checks for each
  // lance are skipped.
  const bool enMano = e != Paso::NuevaMano && e != Paso::ContarMano;
  bool respuesta = false;
  for (const Etapa& l : kEtapas) {
    respuesta = respuesta || e == l.respuesta;
    if (!enMano) continue;
    // At EnvitesPares, for instance, grande and chica may have stones, but pares, juego and punto
    // must still be at 0.
    if (n <= static_cast<int>(l.apertura) && m.Envites[l.envite] != 0)
      return "hay piedras de un lance que no se ha jugado";
    // The bound is the answer step, one later than for the stones: while a bet is being answered
    // nobody has won it by a refusal yet.
    if (l.ganaNoQuiero >= 0 && n <= static_cast<int>(l.respuesta) &&
        m.GanaNoQuiero[l.ganaNoQuiero] != SinGanador)
      return "hay un ganador de un lance que no se ha jugado";
  }
  // Works both ways: an answer step needs a bet, and any other step must have none.
  if (respuesta != (m.Apuesta != 0)) return "la apuesta no cuadra con el paso de la mano";
  const bool punto = e == Paso::EnvitesPunto || e == Paso::RespuestasPunto;
  // A punto step needs AlPunto set and the other steps of the hand need it clear; NuevaMano and
  // ContarMano accept either.
  if (punto ? !m.AlPunto : enMano && m.AlPunto) return "el punto no cuadra con el paso de la mano";
  // Until the first cut of the mus the table is still at its first mus.
  if (m.PrimeraMano && e != Paso::Mus) return "el paso de la mano no es posible";
  return std::nullopt;
}

// What the fields cannot say one by one.
std::optional<std::string> Coherente(const PartidaGuardada& p) {
  // The fields must have passed Lector before this runs. The first rule broken gives the message.
  const Mesa& m = p.mesa;
  if (auto e = Reparto(m)) return e;
  if (!EsRotacion(m.Orden)) return "el orden de juego no es válido";
  for (int g : m.GanaNoQuiero)
    if (g == -1) return "el dato GanaNoQuiero no es válido";
  if (auto e = PasoPosible(m)) return e;
  if (p.Personaje[1] != 0) return "el asiento 1 no es el del jugador";
  for (int s = 2; s <= 4; ++s) {
    if (p.Personaje[s] < 1) return "falta un personaje en la mesa";
    if (p.Nombres[s].empty()) return "falta el nombre de un personaje";
    // Starting at s + 1 compares each pair of seats once: 2 with 3, 2 with 4, and 3 with 4.
    for (int t = s + 1; t <= 4; ++t)
      if (p.Personaje[s] == p.Personaje[t]) return "un personaje se sienta dos veces";
  }
  // The name as the start dialog's box lets it be typed: no ">" (mus.ini would end the name
  // there) and nothing but printable text.
  if (!EsUtf8(p.NombreJugador)) return "el nombre del jugador no es texto UTF-8";
  if (!SinControles(p.NombreJugador)) return "el nombre del jugador lleva caracteres de control";
  if (p.NombreJugador.find('>') != std::string::npos) return "el nombre del jugador lleva «>»";
  return std::nullopt;
}

}  // namespace

PartidaGuardada Instantanea(const Mesa& mesa, const Reglas& reglas, const Modulo& modulo,
                            const Azar& azar) {
  PartidaGuardada p;
  p.mesa = mesa;
  p.reglas = reglas;
  p.Personaje = modulo.Personaje;
  // Personaje holds just positions in the list of players; the names go along so that
  // ComprobarPersonajes can notice a list that has changed.
  for (int s = 2; s <= 4; ++s) p.Nombres[s] = modulo.Jugadores[modulo.Personaje[s]].Nombre;
  p.NombreJugador = modulo.NombreJugador;
  p.EstiloDirecto = modulo.EstiloDirecto;
  p.UsarNombres = modulo.UsarNombres;
  p.UsarExpresiones = modulo.UsarExpresiones;
  p.Pulsado = modulo.dialogo.Pulsado;
  p.azar = azar.Estado();
  return p;
}

std::string TextoPartida(const PartidaGuardada& p) {
  Escritor e;
  // The header is part of the text before signing, so the sum covers it too.
  e.t = kCabecera + std::to_string(VersionPartida) + "\n";
  Campos(p, e);
  return FirmarPartida(std::move(e.t));
}

std::string TextoPartida(const Mesa& mesa, const Reglas& reglas, const Modulo& modulo,
                         const Azar& azar) {
  return TextoPartida(Instantanea(mesa, reglas, modulo, azar));
}

// The body must end in a line break, because LeerPartida finds the sum by looking for a break
// followed by "suma ". That break is included in the sum.
std::string FirmarPartida(std::string cuerpo) {
  char suma[32];
  // Padded with zeros to 16 digits, since LeerPartida compares the sum as text.
  std::snprintf(suma, sizeof suma, "%016llx", static_cast<unsigned long long>(Suma(cuerpo)));
  cuerpo += "suma ";
  cuerpo += suma;
  cuerpo += '\n';
  return cuerpo;
}

// Returns the match, or a message for the player. The version is looked at before the sum and the
// fields, so a file from another version is reported as such and not as damaged.
std::variant<PartidaGuardada, std::string> LeerPartida(const std::string& texto) {
  const std::string cabecera = kCabecera;
  if (texto.compare(0, cabecera.size(), cabecera) != 0)
    return std::string("no es una partida guardada de este programa");
  const size_t finCabecera = texto.find('\n');
  if (finCabecera == std::string::npos) return std::string("el archivo está cortado");
  const std::string version = texto.substr(cabecera.size(), finCabecera - cabecera.size());
  if (version != "1" && version != std::to_string(VersionPartida))
    return std::string("es de otra versión del programa");
  // The check sum closes the file: without it the file was cut short.
  const size_t marca = texto.rfind("\nsuma ");
  if (marca == std::string::npos || texto.back() != '\n')
    return std::string("el archivo está cortado");
  char suma[32];
  // Up to marca + 1 takes in the line break that ends the body, the same bytes FirmarPartida
  // summed.
  std::snprintf(
      suma, sizeof suma, "%016llx",
      static_cast<unsigned long long>(Suma(std::string_view(texto).substr(0, marca + 1))));
  // The mark is 6 characters long, and the 7 also counts the final line break. With marca at 100
  // and 16 digits the size is 123, and 123 - 100 - 7 = 16. The test for a final break above keeps
  // this length from going below zero.
  if (texto.substr(marca + 6, texto.size() - marca - 7) != suma)
    return std::string("el archivo está dañado o se ha modificado");
  Lector l;
  size_t i = finCabecera + 1;
  while (i < marca + 1) {
    // A break is found each time, because the body ends with the one at marca.
    const size_t fin = texto.find('\n', i);
    const std::string linea = texto.substr(i, fin - i);
    i = fin + 1;
    // Cut at the first space alone, so a value may hold spaces of its own; an empty text still has
    // the space after its name.
    const size_t espacio = linea.find(' ');
    if (espacio == std::string::npos) return std::string("una línea no tiene valor");
    if (!l.lineas.emplace(linea.substr(0, espacio), linea.substr(espacio + 1)).second)
      return std::string("un dato está repetido");
  }
  PartidaGuardada p;
  // Must be set before Campos runs, which decides by it whether to ask for the later fields.
  l.version = version == "1" ? 1 : VersionPartida;
  Campos(p, l);
  // Until this test p may be half filled, and Coherente uses its numbers as indices.
  if (!l.error.empty()) return l.error;
  // No longer than the name box lets it be.
  p.NombreJugador = CortarCaracteres(p.NombreJugador, DlgInicio::MaxNombre);
  if (auto e = Coherente(p)) return *e;
  // A generator of its own tries the state, so a bad file does not disturb the one in play.
  Azar azar;
  if (!azar.Restaurar(p.azar)) return std::string("el estado del azar no es válido");
  p.azar = azar.Estado();
  return p;
}

// Call this before Reanudar: the saved positions are used to look players up, and another list
// could put a different character in a seat.
std::optional<std::string> ComprobarPersonajes(const PartidaGuardada& p, const Modulo& modulo) {
  for (int s = 2; s <= 4; ++s) {
    const std::string& nombre = modulo.Jugadores[p.Personaje[s]].Nombre;
    if (nombre.empty()) return std::string("un personaje de la partida no está en Jugadores.dat");
    if (nombre != p.Nombres[s]) return std::string("los personajes de Jugadores.dat han cambiado");
  }
  return std::nullopt;
}

void Reanudar(const PartidaGuardada& p, Form1& form, Modulo& modulo, Azar& azar) {
  // The result is not looked at: LeerPartida has already tried this state on a generator.
  azar.Restaurar(p.azar);
  form.FijarReglas(p.reglas);
  Mesa& mesa = form.mesa();
  // Replaces the whole table, so whatever a save does not carry also takes its value from p.mesa.
  mesa = p.mesa;
  // Campos does not save this table of cards; it is worked out again from the rules.
  mesa.Cartas = TablaCartas(p.reglas);
  modulo.Personaje = p.Personaje;
  modulo.NombreJugador = p.NombreJugador;
  // Entry 0 belongs to the player, as Personaje[1] is 0, so the name is kept in step there too.
  modulo.Jugadores[0].Nombre = p.NombreJugador;
  modulo.EstiloDirecto = p.EstiloDirecto;
  modulo.UsarNombres = p.UsarNombres;
  modulo.UsarExpresiones = p.UsarExpresiones;
  modulo.dialogo.Pulsado = p.Pulsado;
}

// Uses p alone, so a match can be described before it is resumed. Index 1 is the player's pair and
// comes first: Piedras {5, 12} reads "12 / 5".
std::string ResumenPartida(const PartidaGuardada& p) {
  const Mesa& m = p.mesa;
  return Recortar(p.NombreJugador) + " y " + p.Nombres[3] + " contra " + p.Nombres[2] + " y " +
         p.Nombres[4] + CRLF + "Piedras: " + std::to_string(m.Piedras[1]) + " / " +
         std::to_string(m.Piedras[0]) + ";  juegos: " + std::to_string(m.Juegos[1]) + " / " +
         std::to_string(m.Juegos[0]) + ";  vacas: " + std::to_string(m.Vacas[1]) + " / " +
         std::to_string(m.Vacas[0]);
}

}  // namespace mus
