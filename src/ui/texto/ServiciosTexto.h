#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "puertos/Asiento.h"
#include "puertos/Salida.h"
#include "puertos/Servicios.h"
#include "ui/texto/Consola.h"

namespace mus {

class Form1;
struct Mesa;
struct Modulo;
struct Reglas;
struct Vista;

// The boxes as lines and questions in the terminal, and the table's texts printed as they
// change: the cards and the score whole (the score with the pairs' names), the narration
// only from where it was last shown, and once a hand which players a pair number is. At
// every question of an open table the commands r, t, ? and c are done, and then the whole
// question asked again.
class ServiciosTexto final : public Servicios {
 public:
  explicit ServiciosTexto(Consola& consola) : consola_(consola) {}

  void Informacion(const std::string& texto, const std::string& titulo = "Mus") override;
  bool Pregunta(const std::string& texto, const std::string& titulo, Icono icono,
                bool defectoSi) override;
  std::string Entrada(const std::string& texto, const std::string& titulo,
                      const std::string& defecto) override;
  int MostrarDialog(const Dialog& dialogo) override;

  // An input box whose answer must pass `valida` (which says why not): asked again, whole,
  // until it does. Enter gives the default.
  std::string EntradaValidada(
      const std::string& texto, const std::string& titulo, const std::string& defecto,
      const std::function<std::optional<std::string>(const std::string&)>& valida);

  // The table whose texts go before every box; null while the start dialog is open. A new
  // table is shown whole.
  void FijarMesa(const Form1* mesa);
  // The same for a table kept elsewhere (a guest's copy of its host's): its state and texts,
  // the names of its seats and its rules.
  void FijarMesa(const Mesa* mesa, const Modulo* modulo, const Reglas* reglas);
  // Prints what changed on the table since it was last shown.
  void MostrarMesa();
  // Prints the whole table again; `soloCartas` prints the cards only.
  void RepetirMesa(bool soloCartas = false);

  // A box that needs no answer here (a guest's copy of its host's): shown with the table's
  // news first, not waited for.
  void Caja(const std::string& texto, const std::string& titulo);
  // A text of one or more lines, broken to the terminal's width.
  void Texto(const std::string& texto, Estilo estilo = Estilo::Normal);
  // Reads one answer. At end of input asks whether to leave, and leaves (throws
  // Interrupcion{Salida::Abandonar}: the program ends at once, writing nothing) when the user
  // says so or the input has ended for good.
  std::string Respuesta(const std::string& prompt);
  // A yes/no question of the terminal's own; Enter gives the default.
  bool SiNo(const std::string& pregunta, bool defectoSi);
  // The score line with the pairs' names: "Ana y Doña Remedios 1 — Jugador 2 y Jugador 4 0
  // (piedras de 35); juegos 0–0; vacas 0–0", the player's pair first.
  std::string Tanteo() const;
  // "Leave the game?": true to leave; end of input leaves.
  bool ConfirmarSalida();
  // Where "c" or "consejo" typed at a question of the table finds the advice for the decision
  // asked; nothing when no decision is asked.
  void FijarConsejo(std::function<std::optional<std::string>()> consejo) {
    consejo_ = std::move(consejo);
  }

  Consola& consola() { return consola_; }

 private:
  // Prints all lines of a text but its last, and returns the last one to ask with.
  std::string Encabezar(const std::string& texto);
  // A yes/no question whose lines above the prompt `encabezar` prints, again at each asking.
  bool PreguntarSiNo(const std::function<std::string()>& encabezar, bool defectoSi);
  // One answer to a question of the table; nothing when it was a command, done, and the
  // question must be asked again.
  std::optional<std::string> LeerRespuesta(const std::string& prompt);
  bool Orden(const std::string& escrito);  // true when it was one, and it has been done
  // Once a hand, after a line that names a pair by number, which players it is.
  void NombrarParejas(const std::string& linea);

  Consola& consola_;
  const Mesa* mesa_ = nullptr;
  const Modulo* modulo_ = nullptr;
  const Reglas* reglas_ = nullptr;
  std::string mostrado1_, mostrado2_, mostrado3_;
  std::array<bool, 2> nombradas_{};
  std::function<std::optional<std::string>()> consejo_;
};

}  // namespace mus
