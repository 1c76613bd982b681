/*
 * Turns the state of the table into Spanish text: the bet on the table, a summary of the hand and
 * the score. The summary does not keep its own tally; ApostadoEn replays the log of calls for one
 * lance at a time, and ResumirMano sorts the outcomes into finished lances and the one in play,
 * which TextoEnvite puts into words. The table is only read here, so these functions can be called
 * at any moment without disturbing the game.
 */
#include "ui/qt/LecturaMesa.h"

#include <algorithm>

#include "comun/Texto.h"
#include "mesa/Modulo.h"
#include "partida/Form1.h"
#include "scoring/Tanteo.h"

namespace mus {

namespace {

// The lance that the step `Estado` bets, or nothing outside the lances.
const char* NombreLance(int estado) {
  switch (estado) {
    case 1:
    case 2:
      return "Grande";
    case 3:
    case 4:
      return "Pequeña";
    case 5:
    case 6:
    case 7:
      return "Pares";
    case 8:
    case 9:
    case 10:
      return "Juego";
    case 11:
    case 12:
      return "Punto";
    default:
      return nullptr;
  }
}

// The felt's names of the lances, 0 grande to 4 punto, and of the count.
const char* const kLances[] = {"Grande", "Chica", "Pares", "Juego", "Punto", "Recuento"};

// Declarations of having pares or juego are logged under the same lance as its bets. Leaving them
// out keeps a lance where players have only declared from counting as spoken.
bool DeApuesta(Llamada l) {
  switch (l) {
    case Llamada::Paso:
    case Llamada::Envido:
    case Llamada::EnvidoMas:
    case Llamada::Ordago:
    case Llamada::NoQuiero:
    case Llamada::Quiero:
    case Llamada::Callado:
      return true;
    default:
      return false;
  }
}

int Mas(int a, int b) { return std::min(32767, a + b); }  // the table's sums stop there

// `una` and `varias` bring their own leading space, as in " querida".
std::string Piedras(int n, const char* una, const char* varias) {
  return std::to_string(n) + (n == 1 ? una : varias);
}

// A seat's last call in the lance, as the bubble by its seat says it.
std::string Dicho(const Suceso& s, bool abierto) {
  switch (s.llamada) {
    case Llamada::Mus:
      return "Mus";
    case Llamada::CortaMus:
      return "Corto";
    case Llamada::Paso:
      return "Paso";
    case Llamada::Envido:
      return "Envido " + std::to_string(s.valor);
    case Llamada::EnvidoMas:
      // `abierto` tells whether a bet came earlier in the lance: with a value of 3 this reads "3
      // más" after a bet, but "Envido 3" when it is the first.
      return abierto ? std::to_string(s.valor) + " más" : "Envido " + std::to_string(s.valor);
    case Llamada::Ordago:
      return "Órdago";
    case Llamada::NoQuiero:
      return "No quiero";
    case Llamada::Quiero:
      return "Quiero";
    case Llamada::Tiene:
      return s.lance == 2 ? "Pares sí" : "Juego sí";
    case Llamada::NoTiene:
      return s.lance == 2 ? "Pares no" : "Juego no";
    default:
      return "";
  }
}

}  // namespace

std::string TextoApuesta(const Form1& tabla) {
  const Mesa& mesa = tabla.mesa();
  const Modulo& modulo = tabla.modulo();
  const char* lance = NombreLance(static_cast<int>(mesa.Estado));
  std::string r = lance ? std::string(lance) + ". " : std::string();
  if (mesa.Apuesta == 0) return r + "No hay envite: puede pasar o envidar.";
  // Pair 1 sits at seats 1 and 3, pair 0 at seats 2 and 4; a value other than 1 is taken as pair
  // 0.
  const int pareja = mesa.ParejaEnvida == 1 ? 1 : 0;
  r += mesa.Apuesta < 0 ? std::string("Órdago")
                        : "Envite de " + std::to_string(mesa.Apuesta) +
                              (mesa.Apuesta == 1 ? " piedra" : " piedras");
  const int a = pareja == 1 ? 1 : 2, b = a + 2;
  // The pair's players named as the table shows them.
  return r + " de la pareja " + std::to_string(pareja) + ": " +
         Recortar(NombreMostrado(modulo, a)) + " y " + Recortar(NombreMostrado(modulo, b)) + ".";
}

bool EmpiezaMano(const Form1& tabla, int codigo) {
  // Q counts in whatever state the table is, Enter only when it waits for a new hand.
  return codigo == Tecla::Q || (codigo == Tecla::Enter && tabla.mesa().Estado == Paso::NuevaMano);
}

Apostado ApostadoEn(const Mesa& mesa, int lance) {
  // The same sums the betting makes: a raise or an órdago over a bet puts that bet on the
  // table; a quiero adds the bet it accepts.
  Apostado a;
  // `van` is what is already on the table and `sube` the bet still unanswered, -1 for an órdago.
  // Envido 2, envido más 3, quiero: `sube` is 2, then `van` 2 and `sube` 3, then `van` 5 and
  // `sube` 0.
  for (const Suceso& s : mesa.Registro.sucesos) {
    if (s.lance != lance || !DeApuesta(s.llamada)) continue;
    a.hablado = true;
    switch (s.llamada) {
      case Llamada::Envido:
        a.envidado = true;
        a.sube = s.valor;
        break;
      case Llamada::EnvidoMas:
        if (a.envidado) a.van = Mas(a.van, a.sube);
        a.envidado = true;
        a.sube = s.valor;
        break;
      case Llamada::Ordago:
        // Only a bet in stones is added; the -1 of an órdago must not enter the sum.
        if (a.envidado && a.sube > 0) a.van = Mas(a.van, a.sube);
        a.envidado = true;
        a.sube = -1;
        break;
      case Llamada::Quiero:
        if (a.sube < 0) {
          a.fin = Apostado::Fin::OrdagoQuerido;
        } else {
          a.van = Mas(a.van, a.sube);
          a.fin = Apostado::Fin::Querido;
        }
        a.sube = 0;
        break;
      default:
        break;
    }
  }
  // A quiero has already settled the outcome. Otherwise it follows from whether anyone bet, and
  // the table's own mark for the lance tells a refused bet from one still awaiting an answer.
  if (!a.hablado || a.fin != Apostado::Fin::SinJugar) return a;
  if (!a.envidado)
    a.fin = Apostado::Fin::EnPaso;
  else if (mesa.Envites[lance] == EnviteResuelto)
    a.fin = Apostado::Fin::NoQuerido;
  else
    a.fin = Apostado::Fin::Abierto;
  return a;
}

std::string TextoEnvite(const Apostado& a) {
  // With `van` 2 and `sube` 3 the result is "Van 2, suben 3"; with `van` 0 and `sube` 2 it is
  // "Envite de 2".
  if (a.sube < 0) return a.van > 0 ? "Van " + std::to_string(a.van) + ", órdago" : "Órdago";
  if (a.van == 0) return "Envite de " + std::to_string(a.sube);
  return "Van " + std::to_string(a.van) + ", suben " + std::to_string(a.sube);
}

ResumenMano ResumirMano(const Form1& tabla, int decidiendo, bool contando) {
  const Mesa& mesa = tabla.mesa();
  const std::vector<Suceso>& sucesos = mesa.Registro.sucesos;
  ResumenMano r;
  // The order of these tests matters: a pending decision names the lance even if the other
  // conditions hold too. Lance 5 is the count, and a negative one, taken from the last logged
  // call, is the mus stage.
  if (decidiendo != kNadaPendiente) {
    r.lance = decidiendo;
  } else if (contando) {
    r.lance = 5;
  } else if (mesa.Estado == Paso::NuevaMano) {
    // Ended by an órdago, or counted.
    r.lance = 5;
    for (int l = 0; l < 5; ++l)
      if (mesa.Envites[l] == EnviteOrdago) r.lance = l;
  } else if (!sucesos.empty()) {
    r.lance = sucesos.back().lance;
  }
  r.nombreLance = r.lance < 0 ? "Mus" : kLances[r.lance];

  for (int l = 0; l < 5; ++l) {
    // Each lance is replayed from the log. Those not played, and open ones other than the current
    // lance, add no line to the results.
    const Apostado a = ApostadoEn(mesa, l);
    // The lance being decided is not over, whatever its calls so far say.
    if (l == r.lance && (a.fin == Apostado::Fin::Abierto || decidiendo == l)) {
      if (a.envidado && a.fin == Apostado::Fin::Abierto) r.apuesta = TextoEnvite(a);
      continue;
    }
    const std::string nombre = std::string(kLances[l]) + ": ";
    switch (a.fin) {
      case Apostado::Fin::EnPaso:
        r.resultados.push_back(nombre + "en paso");
        break;
      case Apostado::Fin::Querido:
        r.resultados.push_back(nombre + Piedras(a.van, " querida", " queridas"));
        break;
      case Apostado::Fin::OrdagoQuerido:
        r.resultados.push_back(nombre + "órdago querido");
        break;
      case Apostado::Fin::NoQuerido:
        r.resultados.push_back(nombre + std::to_string(a.Pagado()) + " sin querer");
        break;
      default:
        break;
    }
  }

  if (r.lance == 5) return r;  // the count: the calls are over
  // For each seat the whole log is walked again, because `abierto` depends on the calls of all
  // seats and not just this one.
  for (int s = 1; s <= 4; ++s) {
    std::string ultimo, cambios;
    bool abierto = false;  // somebody bet before this call: an envido más raises
    for (const Suceso& x : sucesos) {
      if (x.lance != r.lance) continue;
      if (x.asiento == s) {
        if (x.llamada == Llamada::Descarte) {
          // Discards are gathered apart from the calls, so a later call does not erase them: Mus
          // followed by a discard of 2 gives "Mus · cambia 2".
          cambios += (cambios.empty() ? "" : ", ") + std::to_string(x.valor);
        } else if (x.llamada != Llamada::Callado) {
          // A later call replaces the earlier one, while Callado leaves it standing. Dicho must
          // run before `abierto` is updated below, or a first bet would count itself as already
          // open.
          ultimo = Dicho(x, abierto);
        }
      }
      if (x.llamada == Llamada::Envido || x.llamada == Llamada::EnvidoMas ||
          x.llamada == Llamada::Ordago)
        abierto = true;
    }
    if (!cambios.empty()) ultimo += (ultimo.empty() ? "Cambia " : " · cambia ") + cambios;
    r.dicho[s] = ultimo;
  }
  return r;
}

std::string NombresPareja(const Form1& tabla, int pareja) {
  const int a = pareja == 1 ? 1 : 2;
  return Recortar(NombreMostrado(tabla.modulo(), a)) + " y " +
         Recortar(NombreMostrado(tabla.modulo(), a + 2));
}

std::string LineaTanteo(const Form1& tabla) {
  const Mesa& mesa = tabla.mesa();
  // An empty score line on the table stays empty here.
  if (mesa.Text3.empty()) return {};
  // The table's own score line, written for the numbers as they stand.
  Mesa cuenta;
  // MostrarTanteo writes into the Mesa it is given, so it gets a scratch one holding just the
  // score, and the real table's text stays as it was.
  cuenta.Piedras = mesa.Piedras;
  cuenta.Juegos = mesa.Juegos;
  cuenta.Vacas = mesa.Vacas;
  MostrarTanteo(cuenta);
  return cuenta.Text3;
}

std::string TanteoLeido(const Form1& tabla) {
  const Mesa& mesa = tabla.mesa();
  auto cuantos = [](int n, const char* uno, const char* varios) {
    // Only 1 takes the singular, so zero reads "0 piedras".
    return std::to_string(n) + " " + (n == 1 ? uno : varios);
  };
  std::string r;
  // Pair 1 is read first, then pair 0, separated by a semicolon.
  for (int pareja : {1, 0}) {
    if (!r.empty()) r += "; ";
    r += NombresPareja(tabla, pareja) + ": " + cuantos(mesa.Piedras[pareja], "piedra", "piedras") +
         " de " + std::to_string(tabla.reglas().PiedrasJuego) + ", " +
         cuantos(mesa.Juegos[pareja], "juego", "juegos") + ", " +
         cuantos(mesa.Vacas[pareja], "vaca", "vacas");
  }
  return r + ".";
}

}  // namespace mus
