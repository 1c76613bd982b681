#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace mus {

// What the command line chose.
struct Opciones {
  enum class Modo { Ventanas, Protocolo, Autojuego } modo = Modo::Ventanas;
  std::optional<uint32_t> semilla;
  std::string carpeta;        // the program's folder
  bool carpetaDada = false;  // --carpeta DIR was given: everything is in that folder
  long long manos = 0;        // hands to play with --autojuego
};

}  // namespace mus
