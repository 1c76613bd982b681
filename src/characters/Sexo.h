#pragma once
#include <string>

namespace mus {

enum class Sexo { Hombre, Mujer, SinSaber };

// What a character's name tells of it: "Doña", "la", "Abuela", "Tía", "Señora" or a first
// name in -a make a woman; "Don", "el", "Abuelo", "Tío", "Señor" or a first name in -o a man.
Sexo SexoDe(const std::string& nombre);

}  // namespace mus
