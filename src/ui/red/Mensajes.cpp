/*
 * Turns the table's rules, record, views, questions and answers into JSON and back, and handles
 * the invitation and its code. Text from the network goes first through LeerMensaje, which bounds
 * its size, encoding and depth before parsing; then Entero, Cadena, Booleano and Enteros take out
 * single fields, giving nothing when type or range is wrong. Writers and readers come in pairs
 * that must agree on keys, order and first index, since arrays counted from 1 travel without their
 * element 0. LeerContestacion goes further and checks an answer against the view its question was
 * asked with.
 */
#include "ui/red/Mensajes.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>

#include "comun/Texto.h"
#include "lances/Lance.h"
#include "mesa/Mesa.h"
#include "puertos/Dialog.h"
#include "ui/texto/Formato.h"

namespace mus::red {

namespace {

// True when arrays and objects nest deeper than kMaximoAnidamiento (brackets inside strings
// do not count), so that the parser never recurses that far.
bool DemasiadoHondo(const std::string& s) {
  // A stray closing bracket can take the count below the real depth, but the parser stops at that
  // same bracket, before it reaches what follows.
  int nivel = 0;
  bool enCadena = false, escape = false;
  for (char c : s) {
    if (enCadena) {
      // The character after a backslash is passed over whatever it is, so an escaped quote does
      // not end the string and an escaped backslash does not escape the quote after it.
      if (escape)
        escape = false;
      else if (c == '\\')
        escape = true;
      else if (c == '"')
        enCadena = false;
      continue;
    }
    if (c == '"') {
      enCadena = true;
    } else if (c == '[' || c == '{') {
      // Counts before comparing: exactly kMaximoAnidamiento levels pass, one more is refused.
      if (++nivel > kMaximoAnidamiento) return true;
    } else if (c == ']' || c == '}') {
      --nivel;
    }
  }
  return false;
}

// Well-formed UTF-8 (control characters allowed: texts carry line breaks).
bool Utf8Valido(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    // How many bytes must follow the first. 0x80 to 0xC1 cannot start a character (continuations,
    // or overlong two-byte forms), nor can anything above 0xF4.
    int n = c > 0xF4 ? -1 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 ? 1 : -1;
    // The last byte needed is at i + n, so a character cut off by the end of the text is refused
    // before it is read.
    if (n < 0 || i + static_cast<size_t>(n) >= s.size()) return false;
    // The mask keeps the first byte's own bits: 0x1F, 0x0F or 0x07 for n of 1, 2 or 3. For C3 A9,
    // 3 is kept, and (3 << 6) | 0x29 gives 0xE9, «é».
    uint32_t cp = c & (0x3F >> n);
    for (int k = 1; k <= n; ++k) {
      const auto d = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // Refuses what has the right shape but is not valid: values written with more bytes than they
    // need, those past 0x10FFFF, and the surrogates.
    if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += static_cast<size_t>(n) + 1;
  }
  return true;
}

// Fills `destino` from index `desde` on with exactly N - desde integers: for an array of 5 and
// `desde` 1, four numbers go to 1..4 and element 0 is untouched. A failure may leave it partly
// filled, so callers drop the whole result. The bounds given must fit int16_t.
template <size_t N>
bool Enteros(const Json& j, const char* clave, long long minimo, long long maximo,
             std::array<int16_t, N>& destino, size_t desde) {
  const auto i = j.find(clave);
  if (i == j.end() || !i->is_array() || i->size() != N - desde) return false;
  for (size_t k = 0; k < N - desde; ++k) {
    const Json& e = (*i)[k];
    if (!e.is_number_integer()) return false;
    const long long v = e.get<long long>();
    if (v < minimo || v > maximo) return false;
    destino[k + desde] = static_cast<int16_t>(v);
  }
  return true;
}

std::optional<bool> Booleano(const Json& j, const char* clave) {
  const auto i = j.find(clave);
  // Strict: 0, 1 or "true" in quotes is not taken for a boolean.
  if (i == j.end() || !i->is_boolean()) return std::nullopt;
  return i->get<bool>();
}

// The writing side of Enteros: the same `desde` must be used for a key in both directions.
template <size_t N>
Json Lista(const std::array<int16_t, N>& a, size_t desde) {
  Json r = Json::array();
  for (size_t k = desde; k < N; ++k) r.push_back(a[k]);
  return r;
}

}  // namespace

// The order matters: the size limit bounds the work of the scans after it, and the depth check
// must come before the recursive parser. On failure the second field holds the reason, in Spanish.
Lectura LeerMensaje(const std::string& texto) {
  if (texto.size() > kMaximoMensaje)
    return {std::nullopt,
            "mensaje demasiado largo (más de " + std::to_string(kMaximoMensaje) + " bytes)"};
  if (texto.find('\0') != std::string::npos) return {std::nullopt, "el mensaje lleva un NUL"};
  if (!Utf8Valido(texto)) return {std::nullopt, "el mensaje no es UTF-8 válido"};
  if (DemasiadoHondo(texto))
    return {std::nullopt,
            "el mensaje anida más de " + std::to_string(kMaximoAnidamiento) + " niveles"};
  // With exceptions turned off, bad syntax comes back as a discarded value, which the next line
  // refuses.
  Json j = Json::parse(texto, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return {std::nullopt, "el mensaje no es un objeto JSON"};
  // Callers read "tipo" as a string without checking again; this is what lets them.
  const auto t = j.find("tipo");
  if (t == j.end() || !t->is_string()) return {std::nullopt, "el mensaje no dice su «tipo»"};
  return {std::move(j), ""};
}

std::string Escribir(const Json& j) {
  // Compact, so a message is a single line, with breaks inside texts escaped. Bytes that are not
  // valid UTF-8 are replaced rather than making dump throw.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<long long> Entero(const Json& j, const char* clave, long long minimo,
                                long long maximo) {
  const auto i = j.find(clave);
  // A number written with a decimal point, such as 3.0, is not an integer here. Both bounds are
  // included in the range.
  if (i == j.end() || !i->is_number_integer()) return std::nullopt;
  const long long v = i->get<long long>();
  // An unsigned number past LLONG_MAX reads negative: refused with the rest.
  if (i->is_number_unsigned() && i->get<unsigned long long>() > 0x7FFFFFFFFFFFFFFFull)
    return std::nullopt;
  if (v < minimo || v > maximo) return std::nullopt;
  return v;
}

std::optional<std::string> Cadena(const Json& j, const char* clave, size_t maximo) {
  const auto i = j.find(clave);
  if (i == j.end() || !i->is_string()) return std::nullopt;
  const std::string& s = i->get_ref<const std::string&>();
  // The limit counts bytes, not letters: «ñ» takes two.
  if (s.size() > maximo) return std::nullopt;
  return s;
}

// ---- the invitation -------------------------------------------------------------------

std::string Invitacion::Texto() const {
  // A host with colons of its own goes in brackets, so that the reader can tell them from the one
  // before the port.
  const bool v6 = host.find(':') != std::string::npos;
  return "mus://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(puerto) + "/" + codigo +
         "/" + huella;
}

// Takes the text apart from left to right: host, port, code, fingerprint. Spaces around it are
// dropped, and capitals in the code and fingerprint become small letters; any other departure
// gives nothing.
std::optional<Invitacion> LeerInvitacion(const std::string& texto) {
  const std::string t = Recortar(texto);
  const std::string prefijo = "mus://";
  if (t.size() > 400 || t.rfind(prefijo, 0) != 0) return std::nullopt;
  std::string resto = t.substr(prefijo.size());
  Invitacion inv;
  size_t finHost;
  if (!resto.empty() && resto[0] == '[') {
    finHost = resto.find(']');
    if (finHost == std::string::npos) return std::nullopt;
    inv.host = resto.substr(1, finHost - 1);
    // Steps past the bracket, so that in both forms `finHost` should now be at the colon before
    // the port.
    ++finHost;
  } else {
    finHost = resto.find(':');
    if (finHost == std::string::npos) return std::nullopt;
    inv.host = resto.substr(0, finHost);
  }
  // The length is tested before the index: a text ending at the bracket has no character there.
  if (inv.host.empty() || finHost >= resto.size() || resto[finHost] != ':') return std::nullopt;
  for (char c : inv.host) {
    const bool bien = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == '-' || c == ':' || c == '%' || c == '_';
    if (!bien) return std::nullopt;
  }
  resto = resto.substr(finHost + 1);
  const size_t barra1 = resto.find('/');
  // One to five digits, so the sum below cannot overflow: 99999 at most, which the range check
  // then refuses.
  if (barra1 == std::string::npos || barra1 == 0 || barra1 > 5) return std::nullopt;
  long puerto = 0;
  for (size_t i = 0; i < barra1; ++i) {
    if (resto[i] < '0' || resto[i] > '9') return std::nullopt;
    puerto = puerto * 10 + (resto[i] - '0');
  }
  if (puerto < 1 || puerto > 65535) return std::nullopt;
  inv.puerto = static_cast<uint16_t>(puerto);
  resto = resto.substr(barra1 + 1);
  const size_t barra2 = resto.find('/');
  if (barra2 == std::string::npos) return std::nullopt;
  inv.codigo = resto.substr(0, barra2);
  // Takes all that is left, so a further slash or a tail fails the checks on length and digits
  // below.
  inv.huella = resto.substr(barra2 + 1);
  if (inv.codigo.size() != kLongitudCodigo) return std::nullopt;
  for (char& c : inv.codigo) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (std::string_view(kAlfabetoCodigo).find(c) == std::string_view::npos) return std::nullopt;
  }
  if (inv.huella.size() != 64) return std::nullopt;
  for (char& c : inv.huella) {
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
  }
  return inv;
}

// Draws from the system's random source and throws when it fails. A call may give fewer bytes than
// asked for, so the loop goes on until the code is complete.
std::string NuevoCodigo() {
  std::string r;
  while (static_cast<int>(r.size()) < kLongitudCodigo) {
    unsigned char b[32];
    const ssize_t n = ::getrandom(b, sizeof b, 0);
    if (n <= 0) {
      // A signal interrupted the call before it gave anything: ask again.
      if (errno == EINTR) continue;
      throw std::runtime_error("sin fuente de azar del sistema");
    }
    // 32 letters: the low five bits of each byte, evenly.
    for (ssize_t i = 0; i < n && static_cast<int>(r.size()) < kLongitudCodigo; ++i)
      r += kAlfabetoCodigo[b[i] & 31];
  }
  return r;
}

// Goes through all positions instead of stopping at the first difference, so the time taken does
// not tell how much of a code was right. Capitals count as different; LeerInvitacion has already
// lowered them.
bool MismoCodigo(const std::string& a, const std::string& b) {
  // Different lengths start as a mismatch; otherwise a missing character, read as 0, would equal a
  // real NUL.
  unsigned char d = a.size() == b.size() ? 0 : 1;
  const size_t n = std::max(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
    const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    d |= static_cast<unsigned char>(x ^ y);
  }
  return d == 0;
}

std::optional<std::string> MotivoNombre(const std::string& nombre) {
  // The checks are made on a trimmed copy and `nombre` itself stays as it came, so a caller
  // storing it must trim it too.
  const std::string n = Recortar(nombre);
  if (n.empty()) return "Escriba un nombre.";
  if (!TextoImprimible(n)) return "El nombre no puede llevar caracteres de control.";
  if (n.find('>') != std::string::npos) return "El nombre no puede llevar «>».";
  // Counts characters, not bytes: 20 accented letters still fit.
  if (LongitudCaracteres(n) > 20) return "Caben 20 letras en el nombre.";
  return std::nullopt;
}

// ---- rules, record, view ----------------------------------------------------------------

Json ReglasAJson(const Reglas& r) {
  return Json{{"piedrasJuego", r.PiedrasJuego},       {"juegosVaca", r.JuegosVaca},
              {"vacasPartida", r.VacasPartida},       {"valorGrande", Lista(r.ValorGrande, 0)},
              {"valorPares", Lista(r.ValorPares, 0)}, {"valorJuego", Lista(r.ValorJuego, 0)}};
}

// Each of the six fields must be there and in range; a missing one is refused rather than left at
// its default.
std::optional<Reglas> ReglasDeJson(const Json& j) {
  if (!j.is_object()) return std::nullopt;
  Reglas r;
  const auto p = Entero(j, "piedrasJuego", Reglas::kMinimo, Reglas::kMaximo);
  const auto jv = Entero(j, "juegosVaca", Reglas::kMinimo, Reglas::kMaximo);
  const auto vp = Entero(j, "vacasPartida", Reglas::kMinimo, Reglas::kMaximo);
  if (!p || !jv || !vp) return std::nullopt;
  r.PiedrasJuego = static_cast<int16_t>(*p);
  r.JuegosVaca = static_cast<int16_t>(*jv);
  r.VacasPartida = static_cast<int16_t>(*vp);
  if (!Enteros(j, "valorGrande", Reglas::kValorMinimo, Reglas::kValorMaximo, r.ValorGrande, 0) ||
      !Enteros(j, "valorPares", Reglas::kValorMinimo, Reglas::kValorMaximo, r.ValorPares, 0) ||
      !Enteros(j, "valorJuego", Reglas::kValorMinimo, Reglas::kValorMaximo, r.ValorJuego, 0))
    return std::nullopt;
  return r;
}

Json RegistroAJson(const RegistroMano& r) {
  Json a = Json::array();
  // Four numbers to a row, told apart only by position: RegistroDeJson reads them in this same
  // order.
  for (const Suceso& s : r.sucesos)
    a.push_back(Json::array({s.asiento, static_cast<int>(s.llamada), s.lance, s.valor}));
  return a;
}

std::optional<RegistroMano> RegistroDeJson(const Json& j) {
  // A hand's calls: far fewer than this, even with many rounds of mus.
  if (!j.is_array() || j.size() > 2000) return std::nullopt;
  RegistroMano r;
  for (const Json& e : j) {
    if (!e.is_array() || e.size() != 4) return std::nullopt;
    for (const Json& x : e)
      if (!x.is_number_integer()) return std::nullopt;
    const long long asiento = e[0].get<long long>(), llamada = e[1].get<long long>(),
                    lance = e[2].get<long long>(), valor = e[3].get<long long>();
    // Checked before the casts below. NoTiene serves as the highest Llamada, so a value added
    // after it would be refused until this bound moves.
    if (asiento < 1 || asiento > 4 || llamada < 0 ||
        llamada > static_cast<long long>(Llamada::NoTiene) || lance < -1 || lance > 4 ||
        valor < -32768 || valor > 32767)
      return std::nullopt;
    r.Anotar(static_cast<int>(asiento), static_cast<Llamada>(llamada), static_cast<int>(lance),
             static_cast<int>(valor));
  }
  return r;
}

Json VistaAJson(const Vista& v) {
  Json senas = Json::array();
  for (int k = 1; k <= 4; ++k) senas.push_back(v.senas[k]);
  // The card table and the rules are not sent: the receiver points the view at its own. A view
  // without a record sends an empty list.
  return Json{{"asiento", v.asiento},
              {"mano", Lista(v.mano, 1)},
              {"estado", static_cast<int>(v.estado)},
              {"lance", v.lance},
              {"orden", Lista(v.Orden, 1)},
              {"primeraMano", v.PrimeraMano},
              {"rondasMus", v.RondasMus},
              {"cortaMus", v.CortaMus},
              {"ordenPares", Lista(v.OrdenPares, 1)},
              {"ordenJuego", Lista(v.OrdenJuego, 1)},
              {"envites", Lista(v.Envites, 0)},
              {"ganaNoQuiero", Lista(v.GanaNoQuiero, 0)},
              {"apuesta", v.Apuesta},
              {"parejaEnvida", v.ParejaEnvida},
              {"alPunto", v.AlPunto},
              {"piedras", Lista(v.Piedras, 0)},
              {"juegos", Lista(v.Juegos, 0)},
              {"vacas", Lista(v.Vacas, 0)},
              {"senas", senas},
              {"registro", v.registro ? RegistroAJson(*v.registro) : Json::array()}};
}

// Leaves the pointers to cards, rules and record for the caller to set, as Invitado::VistaDe does;
// the "registro" key is not read here.
std::optional<Vista> VistaDeJson(const Json& j) {
  if (!j.is_object()) return std::nullopt;
  Vista v;
  const auto asiento = Entero(j, "asiento", 1, 4);
  const auto estado = Entero(j, "estado", -1, 13);
  const auto lance = Entero(j, "lance", -1, 4);
  const auto primera = Booleano(j, "primeraMano");
  const auto rondas = Entero(j, "rondasMus", 0, 32767);
  const auto corta = Entero(j, "cortaMus", 0, 4);
  const auto apuesta = Entero(j, "apuesta", -1, 32767);
  const auto pareja = Entero(j, "parejaEnvida", 0, 1);
  const auto alPunto = Booleano(j, "alPunto");
  if (!asiento || !estado || !lance || !primera || !rondas || !corta || !apuesta || !pareja ||
      !alPunto)
    return std::nullopt;
  v.asiento = static_cast<int16_t>(*asiento);
  v.estado = static_cast<Paso>(*estado);
  v.lance = static_cast<int16_t>(*lance);
  v.PrimeraMano = *primera;
  v.RondasMus = static_cast<int16_t>(*rondas);
  v.CortaMus = static_cast<int16_t>(*corta);
  v.Apuesta = static_cast<int16_t>(*apuesta);
  v.ParejaEnvida = static_cast<int16_t>(*pareja);
  v.AlPunto = *alPunto;
  // The tests run in order, so EsRotacion sees an `Orden` already filled with values from 1 to 4.
  // Cards go from 0 to 40, the indexes of a 41-entry card table.
  if (!Enteros(j, "mano", 0, 40, v.mano, 1) || !Enteros(j, "orden", 1, 4, v.Orden, 1) ||
      !EsRotacion(v.Orden) || !Enteros(j, "ordenPares", 0, 4, v.OrdenPares, 1) ||
      !Enteros(j, "ordenJuego", 0, 4, v.OrdenJuego, 1) ||
      !Enteros(j, "envites", -2, 32767, v.Envites, 0) ||
      !Enteros(j, "ganaNoQuiero", -2, 1, v.GanaNoQuiero, 0) ||
      !Enteros(j, "piedras", 0, 32767, v.Piedras, 0) ||
      !Enteros(j, "juegos", 0, 32767, v.Juegos, 0) || !Enteros(j, "vacas", 0, 32767, v.Vacas, 0))
    return std::nullopt;
  // Enteros fills int16_t arrays, so these values pass through one before going to the view's
  // unsigned ones.
  std::array<int16_t, 5> senas{};
  if (!Enteros(j, "senas", 0, 0x7FFF, senas, 1)) return std::nullopt;
  for (int k = 1; k <= 4; ++k) v.senas[k] = static_cast<uint16_t>(senas[k]);
  return v;
}

const char* NombrePregunta(Pregunta p) {
  switch (p) {
    case Pregunta::Mus:
      return "mus";
    case Pregunta::Descarte:
      return "descarte";
    case Pregunta::Apertura:
      return "apertura";
    case Pregunta::Respuesta:
      return "respuesta";
    case Pregunta::Declaracion:
      return "declaracion";
    case Pregunta::Senas:
      return "senas";
  }
  return "";
}

// Compares with NombrePregunta, so the words are written in one place. A new question must be
// added to this list as well as to that switch.
std::optional<Pregunta> PreguntaDeNombre(const std::string& s) {
  for (Pregunta p : {Pregunta::Mus, Pregunta::Descarte, Pregunta::Apertura, Pregunta::Respuesta,
                     Pregunta::Declaracion, Pregunta::Senas})
    if (s == NombrePregunta(p)) return p;
  return std::nullopt;
}

// The answer must hold the kind that belongs to `p`: std::get throws when it does not.
Json ContestacionAJson(Pregunta p, const Contestacion& c) {
  switch (p) {
    case Pregunta::Mus:
      return {{"mus", std::get<bool>(c)}};
    case Pregunta::Declaracion:
      return {{"tiene", std::get<bool>(c)}};
    case Pregunta::Descarte: {
      Json cartas = Json::array();
      const Descarte& d = std::get<Descarte>(c);
      std::array<int16_t, 4> t = d.tiradas;
      // Bounds the count to the array before sorting. Only the first n are sorted and sent: 3 and
      // 1 with n = 2 go out as [1, 3].
      const int n = std::clamp<int>(d.nTiradas, 0, 4);
      std::sort(t.begin(), t.begin() + n);
      for (int i = 0; i < n; ++i) cartas.push_back(t[i]);
      return {{"cartas", cartas}};
    }
    case Pregunta::Apertura:
    case Pregunta::Respuesta: {
      const Jugada& j = std::get<Jugada>(c);
      // "piedras" goes out with each code, though the reader looks at it for EnvidoMas alone.
      return {{"codigo", j.codigo}, {"piedras", j.piedras}};
    }
    case Pregunta::Senas:
      return {{"senas", std::get<uint16_t>(c)}};
  }
  return Json::object();
}

// Gives the answer ready to play, or the reason it is refused, in Spanish. `v` must be the view
// the question was asked with, since the limits on bets and the cards kept come from it.
std::variant<Contestacion, std::string> LeerContestacion(Pregunta p, const Vista& v,
                                                         const Json& j) {
  switch (p) {
    case Pregunta::Mus:
    case Pregunta::Declaracion: {
      const auto b = Booleano(j, p == Pregunta::Mus ? "mus" : "tiene");
      if (!b)
        return std::string(p == Pregunta::Mus ? "«mus» debe ser true o false"
                                              : "«tiene» debe ser true o false");
      return Contestacion{*b};
    }
    case Pregunta::Descarte: {
      const auto i = j.find("cartas");
      if (i == j.end() || !i->is_array() || i->empty() || i->size() > 4)
        return std::string("«cartas» debe ser una lista de 1 a 4 números de carta (1 a 4)");
      std::array<bool, 5> tira{};
      for (const Json& e : *i) {
        // The range is tested before the number is used as an index, and a card named twice is
        // refused: [2, 2] fails on its second entry.
        if (!e.is_number_integer() || e.get<long long>() < 1 || e.get<long long>() > 4 ||
            tira[e.get<int>()])
          return std::string("«cartas» debe ser una lista de 1 a 4 números de carta (1 a 4)");
        tira[e.get<int>()] = true;
      }
      // The table orders the cards it keeps itself, as for its own player.
      return Contestacion{DescarteOrdenado(v.mano, tira)};
    }
    case Pregunta::Apertura:
    case Pregunta::Respuesta: {
      // The narrower choice holds only when replying to an órdago: codes 0 and 1 are then
      // accepted, and 2 or 3 refused.
      const bool ordago = p == Pregunta::Respuesta && v.Apuesta == ApuestaOrdago;
      const auto codigo = Entero(j, "codigo", 0, ordago ? 1 : 3);
      if (!codigo)
        return std::string(ordago ? "a un órdago se contesta con «codigo» 0 (no quiero) o 1 "
                                    "(quiero)"
                                  : "«codigo» debe ser 0, 1, 2 o 3");
      // The stones stay at 0 for the other codes, whatever the message says in "piedras".
      Jugada r{static_cast<int16_t>(*codigo), 0};
      if (r.codigo == Codigo::EnvidoMas) {
        // The limits depend on the state of the betting in the view, so the same number may be
        // good in one question and refused in another.
        const LimitesEnvite lim = LimitesEnvidoMas(v);
        const auto piedras = Entero(j, "piedras", lim.minimo, lim.maximo);
        if (!piedras)
          return "«piedras» debe ser un número entero de " + std::to_string(lim.minimo) + " a " +
                 std::to_string(lim.maximo);
        r.piedras = static_cast<int16_t>(*piedras);
      }
      return Contestacion{r};
    }
    case Pregunta::Senas: {
      const auto s = Entero(j, "senas", 0, 0xFFFF);
      if (!s) return std::string("«senas» debe ser un número de 0 a 65535");
      return Contestacion{static_cast<uint16_t>(*s)};
    }
  }
  // Reached only by a value outside the enumeration, as each named question returns above.
  return std::string("pregunta desconocida");
}

}  // namespace mus::red
