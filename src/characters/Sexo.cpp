/*
 * Guesses from the words of a Spanish name whether its bearer is a woman or a man. The name is
 * lowered and cut into words first, so the lists, written in lower case, match by plain equality.
 * SexoDe then makes two passes: the whole name is searched for a title or an article, and only
 * when there is none is the first name judged. The functions keep no state between calls.
 */
#include "characters/Sexo.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace mus {

namespace {

// Lower case for the ASCII letters and for the accented vowels and the ñ of Spanish.
std::string Minusculas(const std::string& s) {
  static const std::pair<std::string_view, std::string_view> kAcentos[] = {
      {"Á", "á"}, {"É", "é"}, {"Í", "í"}, {"Ó", "ó"}, {"Ú", "ú"}, {"Ü", "ü"}, {"Ñ", "ñ"}};
  std::string r;
  // The index moves on by a whole accented capital or by one byte, so "ÑOÑO" becomes "ñoño"; bytes
  // of other letters outside ASCII are copied as they are.
  for (size_t i = 0; i < s.size();) {
    bool hecho = false;
    for (const auto& [mayuscula, minuscula] : kAcentos) {
      if (s.compare(i, mayuscula.size(), mayuscula) == 0) {
        r += minuscula;
        i += mayuscula.size();
        hecho = true;
        break;
      }
    }
    if (hecho) continue;
    const char c = s[i++];
    r += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return r;
}

bool Una(const std::string& palabra, std::initializer_list<std::string_view> lista) {
  return std::find(lista.begin(), lista.end(), palabra) != lista.end();
}

// The size test must come first: for a word shorter than `fin` the unsigned subtraction would wrap
// round.
bool Acaba(const std::string& s, std::string_view fin) {
  return s.size() >= fin.size() && s.compare(s.size() - fin.size(), fin.size(), fin) == 0;
}

// Titles and family names that say who is meant.
const std::initializer_list<std::string_view> kTitulosDeMujer = {
    "doña",  "abuela", "tía",  "señora", "seña", "señá",    "ña",      "sor",
    "madre", "viuda",  "moza", "chica",  "niña", "hermana", "comadre", "señorita"};
const std::initializer_list<std::string_view> kTitulosDeHombre = {
    "don",  "abuelo", "tío",  "señor",   "fray",     "padre",
    "mozo", "chico",  "niño", "hermano", "compadre", "señorito"};

// Common women's names that do not end in -a, and men's that do.
const std::initializer_list<std::string_view> kNombresDeMujer = {
    "carmen",     "pilar",   "rosario",  "consuelo", "amparo",   "rocío",      "socorro",
    "mercedes",   "dolores", "remedios", "milagros", "lourdes",  "inés",       "isabel",
    "raquel",     "beatriz", "luz",      "nieves",   "asunción", "concepción", "esther",
    "ester",      "rut",     "belén",    "soledad",  "trinidad", "piedad",     "caridad",
    "montserrat", "maribel", "maricruz", "rosa",     "marisol",  "abigail",    "leonor"};
const std::initializer_list<std::string_view> kNombresDeHombreEnA = {
    "borja", "bautista", "chema", "josema", "luca", "nicola"};

}  // namespace

std::vector<std::string> PalabrasDelNombre(const std::string& nombre) {
  std::vector<std::string> r;
  std::string actual;
  for (char c : Minusculas(nombre)) {
    if (c == ' ' || c == '\t' || c == ',' || c == '.' || c == '"' || c == '(' || c == ')') {
      // Several separators in a row, as in "Vega, Juan", give no empty word.
      if (!actual.empty()) r.push_back(actual);
      actual.clear();
    } else {
      actual += c;
    }
  }
  if (!actual.empty()) r.push_back(actual);
  return r;
}

Sexo SexoDe(const std::string& nombre) {
  const std::vector<std::string> palabras = PalabrasDelNombre(nombre);
  // The first title, or article not after "de" ("Juan de la Vega" is not a woman).
  for (size_t i = 0; i < palabras.size(); ++i) {
    const std::string& w = palabras[i];
    const bool trasDe = i > 0 && palabras[i - 1] == "de";
    // The earliest match in the name wins: "viuda de don Juan" is a woman, for "viuda" is met
    // before "don".
    if (Una(w, kTitulosDeMujer) || (w == "la" && !trasDe)) return Sexo::Mujer;
    if (Una(w, kTitulosDeHombre) || (w == "el" && !trasDe)) return Sexo::Hombre;
  }
  // Else the first name.
  for (const std::string& w : palabras) {
    if (Una(w, {"de", "del", "la", "el", "los", "las", "y"})) continue;
    // The lists go before the endings because they hold the exceptions: "rosario" would pass for a
    // man by its -o, and "borja" for a woman by its -a.
    if (Una(w, kNombresDeMujer)) return Sexo::Mujer;
    if (Una(w, kNombresDeHombreEnA)) return Sexo::Hombre;
    if (Acaba(w, "a") || Acaba(w, "á")) return Sexo::Mujer;
    if (Acaba(w, "o")) return Sexo::Hombre;
    // Only the first word that is no particle is judged. "Juan María" ends here at "juan", with no
    // answer, and "maría" is not looked at.
    return Sexo::SinSaber;
  }
  // Reached when the name is empty or holds nothing but separators and particles.
  return Sexo::SinSaber;
}

}  // namespace mus
