#pragma once
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace e2e {

// A program run as a child process with its standard input and output on pipes. Every read
// waits a bounded time, so that a program that hangs fails the test instead of blocking it.
// Standard error goes to the file named, or is dropped.
class Proceso {
 public:
  Proceso(const std::string& programa, const std::vector<std::string>& argumentos,
          const std::string& errores = "/dev/null", int esperaMs = 20000);
  ~Proceso();
  Proceso(const Proceso&) = delete;
  Proceso& operator=(const Proceso&) = delete;

  bool Arrancado() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }

  // Writes one line ('\n' is added). False when the program no longer reads its input.
  bool Enviar(const std::string& linea);

  // The next output line without its '\n'. Nothing at the end of the output, or when the
  // wait ran out (then Agotado() is true, and stays so: later reads do not wait).
  std::optional<std::string> Leer();
  bool Agotado() const { return agotado_; }

  // The output up to the next place where the program waits for a line: all it writes until
  // a read leaves text that does not end in a line break (a prompt, which the program flushes
  // in one piece). At the end of the output, what is left (nothing when nothing is). Not
  // to be mixed with Leer on the same run.
  std::optional<std::string> LeerHastaEspera();

  // Closes the program's standard input.
  void CerrarEntrada();

  // Waits for the program to end: its exit status, or -1 when a signal ended it or it did
  // not end in time (it is then killed).
  int Esperar();

  // Kills the program at once (SIGKILL), as a crash or a power cut would stop it, and waits
  // for it; what it wrote before can still be read.
  void Matar();

 private:
  pid_t pid_ = -1;
  int entrada_ = -1;  // the program's standard input
  int salida_ = -1;   // its standard output
  std::string pendiente_;
  bool finSalida_ = false;
  bool agotado_ = false;
  int esperaMs_;
  std::optional<int> estado_;
};

}  // namespace e2e
