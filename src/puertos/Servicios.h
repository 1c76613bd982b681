#pragma once
#include <string>

namespace mus {

class Dialog;

enum class Icono { Ninguno, Pregunta };

// What the game asks of the windowing toolkit. Every box is modal: the step waits in it.
// Implemented by the Qt windows, by the terminal, by the line protocol, and by a scripted
// fake in tests. Any of the four calls may throw Interrupcion (puertos/Salida.h) with
// Salida::Abandonar when the input ends or the player leaves the game from inside the box;
// nothing else throws.
class Servicios {
 public:
  virtual ~Servicios() = default;
  // OK button only, no icon.
  virtual void Informacion(const std::string& texto, const std::string& titulo = "Mus") = 0;
  // Yes and No; true for Yes.
  virtual bool Pregunta(const std::string& texto, const std::string& titulo, Icono icono,
                        bool defectoSi) = 0;
  // The text typed; the empty text for Cancel.
  virtual std::string Entrada(const std::string& texto, const std::string& titulo,
                              const std::string& defecto) = 0;
  // Shows the betting dialog as its logic left it (caption, buttons) and returns the index
  // of the button pressed.
  virtual int MostrarDialog(const Dialog& dialogo) = 0;
};

}  // namespace mus
