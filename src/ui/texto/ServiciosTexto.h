#pragma once
#include <functional>
#include <optional>
#include <string>

#include "puertos/Salida.h"
#include "puertos/Servicios.h"
#include "ui/texto/Consola.h"

namespace mus {

class Form1;

// The boxes as lines and questions in the terminal, and the table's texts printed as they
// change: the cards and the score whole, the narration only from where it was last shown.
class ServiciosTexto final : public Servicios {
 public:
  explicit ServiciosTexto(Consola& consola) : consola_(consola) {}

  void Informacion(const std::string& texto, const std::string& titulo = "Mus") override;
  bool Pregunta(const std::string& texto, const std::string& titulo, Icono icono,
                bool defectoSi) override;
  std::string Entrada(const std::string& texto, const std::string& titulo,
                      const std::string& defecto) override;
  int MostrarDialog(const Dialog& dialogo) override;

  // The table whose texts go before every box; null while the start dialog is open. A new
  // table is shown whole.
  void FijarMesa(const Form1* mesa);
  // Prints what changed on the table since it was last shown.
  void MostrarMesa();
  // Prints the whole table again; `soloCartas` prints the cards only.
  void RepetirMesa(bool soloCartas = false);

  // A text of one or more lines, broken to the terminal's width.
  void Texto(const std::string& texto, Estilo estilo = Estilo::Normal);
  // Reads one answer. At end of input asks whether to leave, and leaves (throws
  // Interrupcion{Salida::Abandonar}: the program ends at once, writing nothing) when the user
  // says so or the input has ended for good.
  std::string Respuesta(const std::string& prompt);
  // A yes/no question of the terminal's own; Enter gives the default.
  bool SiNo(const std::string& pregunta, bool defectoSi);
  // "Leave the game?": true to leave; end of input leaves.
  bool ConfirmarSalida();
  // Where "c" or "consejo" typed as an answer finds the advice for the question asked; none
  // (nothing asked, or no advice) lets it through as an answer.
  void FijarConsejo(std::function<std::optional<std::string>()> consejo) {
    consejo_ = std::move(consejo);
  }

  Consola& consola() { return consola_; }

 private:
  // Prints all lines of a text but its last, and returns the last one to ask with.
  std::string Encabezar(const std::string& texto);

  Consola& consola_;
  const Form1* mesa_ = nullptr;
  std::string mostrado1_, mostrado2_, mostrado3_;
  std::function<std::optional<std::string>()> consejo_;
};

}  // namespace mus
