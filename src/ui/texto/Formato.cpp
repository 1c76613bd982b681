/*
 * Prepares text for the terminal and checks or simplifies what comes from outside. LineasPantalla
 * splits a text at its line ends and hands lines that are still too wide to Partir. Widths are
 * counted in characters while cuts and positions are in bytes, and the two must not be mixed in
 * UTF-8 text. Normalizar and TextoImprimible work on the bytes directly.
 */
#include "ui/texto/Formato.h"

#include <cstdint>

#include "comun/Texto.h"

namespace mus {

namespace {

std::string SinBlancosAlFinal(const std::string& s) {
  size_t b = s.find_last_not_of(" \t");
  return b == std::string::npos ? "" : s.substr(0, b + 1);
}

// Joins runs of spaces and drops the one before a comma: "a  , b" becomes "a, b". It is applied
// just to lines that do not fit, so the alignment of the others is kept.
std::string Compactar(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == ' ' && !r.empty() && r.back() == ' ') continue;
    if (c == ',' && !r.empty() && r.back() == ' ') r.pop_back();
    r += c;
  }
  return r;
}

// Greedy breaking at blanks; a word wider than the line is cut.
void Partir(const std::string& linea, size_t ancho, std::vector<std::string>& salida) {
  std::string actual;
  size_t largo = 0;
  size_t i = 0;
  while (i < linea.size()) {
    size_t fin = linea.find(' ', i);
    if (fin == std::string::npos) fin = linea.size();
    std::string palabra = linea.substr(i, fin - i);
    i = fin + 1;
    size_t n = LongitudCaracteres(palabra);
    if (largo > 0 && largo + 1 + n > ancho) {
      salida.push_back(actual);
      actual.clear();
      largo = 0;
    }
    while (n > ancho) {
      std::string trozo = CortarCaracteres(palabra, ancho);
      if (largo > 0) {
        salida.push_back(actual);
        actual.clear();
        largo = 0;
      }
      salida.push_back(trozo);
      // Erases by bytes but discounts by characters. At a width of 20, a word of 45 characters
      // leaves pieces of 20 and 20, and its last 5 start the next line.
      palabra.erase(0, trozo.size());
      n -= ancho;
    }
    if (palabra.empty()) continue;
    if (largo > 0) {
      actual += ' ';
      ++largo;
    }
    actual += palabra;
    largo += n;
  }
  if (largo > 0 || salida.empty()) salida.push_back(actual);
}

}  // namespace

std::vector<std::string> LineasPantalla(const std::string& texto, int columnas) {
  // The minimum of 20 also keeps a zero or negative width from becoming an endless cut or a huge
  // unsigned number.
  const size_t ancho = columnas < 20 ? 20 : static_cast<size_t>(columnas);
  std::vector<std::string> salida;
  size_t i = 0;
  while (i < texto.size()) {
    size_t fin = texto.find_first_of("\r\n", i);
    std::string linea =
        SinBlancosAlFinal(texto.substr(i, fin == std::string::npos ? std::string::npos : fin - i));
    if (LongitudCaracteres(linea) > ancho) linea = Compactar(linea);
    if (LongitudCaracteres(linea) > ancho)
      Partir(linea, ancho, salida);
    else
      salida.push_back(linea);
    if (fin == std::string::npos) break;
    // A CR LF pair counts as one line end. Two line feeds in a row give an empty line, but one at
    // the very end adds none.
    i = fin + (texto.compare(fin, 2, "\r\n") == 0 ? 2 : 1);
  }
  return salida;
}

std::string Normalizar(const std::string& s) {
  static const std::pair<const char*, char> kAcentos[] = {
      {"á", 'a'}, {"é", 'e'}, {"í", 'i'}, {"ó", 'o'}, {"ú", 'u'}, {"ü", 'u'},
      {"Á", 'a'}, {"É", 'e'}, {"Í", 'i'}, {"Ó", 'o'}, {"Ú", 'u'}, {"Ü", 'u'}};
  std::string r;
  for (size_t i = 0; i < s.size();) {
    bool hecho = false;
    for (const auto& [con, sin] : kAcentos) {
      // Each accented letter in the table takes two bytes in UTF-8, hence the 2. Letters outside
      // it, such as ñ, pass unchanged.
      if (s.compare(i, 2, con) == 0) {
        r += sin;
        i += 2;
        hecho = true;
        break;
      }
    }
    if (hecho) continue;
    char c = s[i++];
    r += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  size_t a = r.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  return r.substr(a, r.find_last_not_of(" \t") - a + 1);
}

bool TextoImprimible(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c == 0x7F) return false;
    if (c < 0x80) {
      ++i;
      continue;
    }
    // n is the number of continuation bytes the lead byte calls for, or -1 when it cannot start a
    // character.
    int n = c > 0xF4 ? -1 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 ? 1 : -1;
    if (n < 0) return false;
    // The mask keeps the lead byte's payload: five bits for n = 1, four for 2, three for 3. For é,
    // C3 A9, it leaves 3, and the next byte makes it E9.
    uint32_t cp = c & (0x3F >> n);
    for (int k = 1; k <= n; ++k) {
      if (i + k >= s.size()) return false;
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // Overlong forms, surrogates, C1 controls and code points past U+10FFFF.
    if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF) || (cp >= 0x80 && cp < 0xA0))
      return false;
    i += static_cast<size_t>(n) + 1;
  }
  return true;
}

}  // namespace mus
