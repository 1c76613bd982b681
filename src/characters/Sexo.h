#pragma once
#include <string>
#include <vector>

namespace mus {

// What a name tells of its bearer.
enum class Sexo { Mujer, Hombre, SinSaber };

// From the name alone: a title (Doña, Don, Abuela, Tía, Señora...), an article before a
// nickname or a trade ("Petra la del estanco", "el Chato Ceferino"; not "de la"), then the
// first name's ending or a short list of common names.
Sexo SexoDe(const std::string& nombre);

// The name's words in lower case (accented capitals too), without punctuation.
std::vector<std::string> PalabrasDelNombre(const std::string& nombre);

}  // namespace mus
