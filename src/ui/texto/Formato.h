#pragma once
#include <string>
#include <vector>

namespace mus {

// The table's texts as terminal lines: CR LF and lone line breaks split lines, blanks at the
// end of a line go, and a line wider than `columnas` characters is first compacted (runs of
// blanks made one, no blank before a comma: the padded card columns) and, if still too wide,
// broken at blanks. A text that ends with a line break gives no empty last line.
std::vector<std::string> LineasPantalla(const std::string& texto, int columnas);

// What the user typed, made easy to match: blanks at both ends removed, letters in lower case
// and without accents ("Sí" and "SI" both read "si").
std::string Normalizar(const std::string& s);

// True when `s` is well-formed UTF-8 and holds no control character.
bool TextoImprimible(const std::string& s);

}  // namespace mus
