#pragma once
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace mus {

// What a line is, for the colours of a terminal that has them.
enum class Estilo { Normal, Cartas, Tanteo, Caja, Pregunta };

// The terminal seen line by line: lines go out in order and are never redrawn, so a screen
// reader or a braille line reads each once. Plain streams when the input is not a terminal;
// line editing and history (GNU readline) when both ends are one. After the program was
// stopped (Ctrl+Z) and goes on (fg), the prompt and what was typed of the line are shown again.
class Consola {
 public:
  explicit Consola(bool color) : color_(color) {}
  virtual ~Consola() = default;
  Consola(const Consola&) = delete;
  Consola& operator=(const Consola&) = delete;

  // One line (no line break inside) and its end.
  void Linea(const std::string& texto, Estilo estilo = Estilo::Normal);
  // Shows the prompt and reads one line without its ending; nothing at end of input. A line
  // longer than MaxLinea bytes is read to its end without being kept: that is said, and the
  // prompt comes again.
  std::optional<std::string> Leer(const std::string& prompt);
  static constexpr size_t MaxLinea = 64 * 1024;
  // Waits up to `ms` milliseconds for input to read; true when a line (or the end of input)
  // can be read without waiting long, or when it cannot tell.
  virtual bool EsperarEntrada(int /*ms*/) { return true; }
  // The width lines are broken at.
  virtual int Columnas() const { return 80; }
  bool Color() const { return color_; }

 protected:
  virtual void Escribir(const std::string& texto) = 0;
  // One line of at most MaxLinea bytes; `larga` set when there was more (not kept).
  virtual std::optional<std::string> LeerLinea(const std::string& prompt, bool& larga) = 0;
  // Readline counts the prompt's width: colour codes in it must be marked as invisible.
  virtual bool MarcarInvisibles() const { return false; }

 private:
  std::string Pintar(const std::string& texto, Estilo estilo, bool marcar) const;
  bool color_;
};

// Plain streams. What is read is written back after the prompt, so that the output of a
// scripted run reads as the session would have looked.
class ConsolaFlujos final : public Consola {
 public:
  // `fd`: the descriptor under `in`, when there is one (standard input), to wait on.
  ConsolaFlujos(std::istream& in, std::ostream& out, bool color = false, bool eco = true,
                int fd = -1)
      : Consola(color), in_(in), out_(out), eco_(eco), fd_(fd) {}
  bool EsperarEntrada(int ms) override;

 protected:
  void Escribir(const std::string& texto) override;
  std::optional<std::string> LeerLinea(const std::string& prompt, bool& larga) override;

 private:
  std::istream& in_;
  std::ostream& out_;
  bool eco_;
  int fd_;
};

// The process's standard input and output: readline when both are terminals, plain streams
// otherwise. Colour only on a terminal that has colours, and never when NO_COLOR is set.
std::unique_ptr<Consola> AbrirConsola();

// True when the terminal on `fd` says it has at least eight colours and NO_COLOR is unset
// or empty.
bool TerminalConColor(int fd);

}  // namespace mus
