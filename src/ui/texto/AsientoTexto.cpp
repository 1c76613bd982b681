/*
 * Asks the player at the terminal for each decision of a hand and turns the typed answer into what
 * the game expects. Mus and Declarar go straight to humano_; the discard and the amount of an
 * envido use EntradaValidada with a check that returns nothing to accept or a reason to ask again.
 * Because of that check, the code after it converts the answer without looking for errors. Opening
 * and responding share Apostar and differ in the dialog, its mode and the wording.
 */
#include "ui/texto/AsientoTexto.h"

#include "characters/Sexo.h"
#include "comun/Numero.h"
#include "comun/Texto.h"
#include "lances/Lance.h"
#include "mesa/Senas.h"
#include "mesa/Vista.h"
#include "puertos/Dialog.h"
#include "ui/texto/ServiciosTexto.h"

namespace mus {

namespace {

bool EsBlanco(char c) { return c == ' ' || c == '\t' || c == ','; }

}  // namespace

AsientoTexto::AsientoTexto(ServiciosTexto& ui, Modulo& modulo)
    : ui_(ui), modulo_(modulo), humano_(ui, modulo) {}

bool AsientoTexto::Mus(const Vista& v) { return humano_.Mus(v); }

bool AsientoTexto::Declarar(const Vista& v) { return humano_.Declarar(v); }

Descarte AsientoTexto::Descartar(const Vista& v) {
  // The text must end in two characters that can go, the colon and blank, so that the hint is
  // placed before a new colon.
  std::string texto = TextoDescarte(v);
  // The prompt says how to answer: "...que quiere desechar (números de 1 a 4, ...): ".
  texto.resize(texto.size() - 2);
  texto += " (números de 1 a 4, por ejemplo: 1 3): ";
  const std::string r = ui_.EntradaValidada(
      texto, "Sustituir cartas", "", [](const std::string& s) -> std::optional<std::string> {
        bool alguna = false, solo = true;
        for (char c : s) {
          if (c >= '1' && c <= '4')
            alguna = true;
          else if (!EsBlanco(c))
            solo = false;
        }
        // Needs one digit at least and nothing but digits 1 to 4 and blanks: "13" and "1, 3" pass,
        // "1 5" and an empty line do not.
        if (alguna && solo) return std::nullopt;
        return std::string(
            "Escriba los números (de 1 a 4) de las cartas que cambia, por ejemplo: 1 3. Se "
            "cambia una carta al menos.");
      });
  // Five places for four cards: index 0 stays unused, so the index is the number typed. Order and
  // repeats do not matter, and "3 1 3" marks cards 1 and 3.
  std::array<bool, 5> tira{};
  for (int k = 1; k <= 4; ++k) tira[k] = Contiene(r, std::to_string(k));
  return DescarteOrdenado(v.mano, tira);
}

uint16_t AsientoTexto::PasarSenas(const Vista& v) {
  const Senas suyas = SenasDe(v);
  std::string lista;
  int quedan = 0;
  // Counted beforehand so that the next loop knows which separator follows. With three signs
  // quedan goes 2, 1, 0, which gives "A, B y C".
  for (int i = 0; i < kSenas; ++i) quedan += Tiene(suyas, static_cast<Sena>(i));
  for (int i = 0; i < kSenas; ++i) {
    const Sena s = static_cast<Sena>(i);
    if (!Tiene(suyas, s)) continue;
    --quedan;
    lista += std::string(QueDice(s)) + " (" + Gesto(s) + ")" +
             (quedan > 1    ? ", "
              : quedan == 1 ? " y "
                            : "");
  }
  // The partner sits opposite: seat 1 gives 3, 2 gives 4, 3 gives 1 and 4 gives 2.
  const int companero = (v.asiento + 1) % 4 + 1;
  const bool ella = SexoDe(modulo_.Jugadores[modulo_.Personaje[companero]].Nombre) == Sexo::Mujer;
  const std::string pregunta =
      "Sus señas: " + lista + ". ¿Se las pasa a su " + (ella ? "compañera" : "compañero") + "?";
  return ui_.Pregunta(pregunta, "Señas", Icono::Pregunta, true) ? suyas : 0;
}

Jugada AsientoTexto::Abrir(const Vista& v) { return Apostar(v, false); }

Jugada AsientoTexto::Responder(const Vista& v) { return Apostar(v, true); }

Jugada AsientoTexto::Apostar(const Vista& v, bool respondiendo) {
  const Lance& l = LanceDe(v.lance);
  const int16_t modo = !respondiendo                ? Dialog::Abriendo
                       : v.Apuesta == ApuestaOrdago ? Dialog::RespondiendoOrdago
                                                    : Dialog::Respondiendo;
  const int16_t c =
      modulo_.dialogo.Mostrar(ui_, respondiendo ? l.dialogoRespuesta : l.dialogoApertura, modo);
  // Any other choice carries no amount, so it returns at once with 0 stones.
  if (c != Codigo::EnvidoMas) return {c, 0};
  const LimitesEnvite lim = LimitesEnvidoMas(v);
  const std::string r = ui_.EntradaValidada(
      respondiendo ? "¿Cuántas más envida?" : "¿Cuántas envida?",
      respondiendo ? l.entradaRespuesta : l.entradaApertura, "2",
      [lim](const std::string& s) -> std::optional<std::string> {
        const std::string t = Recortar(s);
        // At least one digit and at most five: stoi then neither throws nor overflows, as n cannot
        // pass 99999.
        bool cifras = !t.empty() && t.size() <= 5;
        for (char ch : t) cifras = cifras && ch >= '0' && ch <= '9';
        if (cifras) {
          const int n = std::stoi(t);
          if (n >= lim.minimo && n <= lim.maximo) return std::nullopt;
        }
        return "Escriba un número entero de piedras, de " + std::to_string(lim.minimo) + " a " +
               std::to_string(lim.maximo) + ".";
      });
  return {c, LeerNumero(r)};
}

}  // namespace mus
