#include "ui/texto/Consola.h"

#include <langinfo.h>
#include <poll.h>
#include <readline/history.h>
#include <readline/readline.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace mus {

namespace {

const char* CodigoColor(Estilo e) {
  switch (e) {
    case Estilo::Cartas:
      return "\x1b[32m";  // green, the baize
    case Estilo::Tanteo:
      return "\x1b[33m";  // yellow
    case Estilo::Caja:
      return "\x1b[1m";  // bold
    case Estilo::Pregunta:
      return "\x1b[1;36m";  // bold cyan
    case Estilo::Normal:
      break;
  }
  return "";
}

// Readline reads and edits UTF-8 only under a UTF-8 character type. Only LC_CTYPE changes:
// numbers are still read the same way whatever the user's locale.
void CaracteresUtf8() {
  const char* puesto = std::setlocale(LC_CTYPE, "");
  if (puesto && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
  if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "C");
}

// Set by SIGCONT: the program has gone on after a stop, and the line must be shown again.
volatile std::sig_atomic_t continuado = 0;
// Keys read for the line being edited, and whether it grew past Consola::MaxLinea.
size_t teclas = 0;
bool larga = false;

// Readline reads every key through this. Past MaxLinea keys the rest of the line is read and
// dropped, and the line ends there: readline's own buffer never holds more.
int LeerTecla(FILE* f) {
  if (++teclas <= Consola::MaxLinea) return rl_getc(f);
  larga = true;
  while (true) {
    const int c = rl_getc(f);
    if (c == EOF || c == '\n' || c == '\r') return '\n';
  }
}

// Called when a read of the terminal was interrupted by a signal: after a stop (Ctrl+Z) and
// `fg`, the line where the cursor is now gets the prompt and the half-typed line again.
int TrasSenal() {
  if (continuado) {
    continuado = 0;
    rl_clear_visible_line();
    rl_on_new_line();
    rl_redisplay();
  }
  return 0;
}

bool Esperar(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, ms) != 0;  // an error too: reading will tell
}

class ConsolaReadline final : public Consola {
 public:
  explicit ConsolaReadline(bool color) : Consola(color) {
    CaracteresUtf8();
    rl_readline_name = "mus";
    rl_instream = stdin;
    rl_outstream = stdout;
    rl_getc_function = LeerTecla;
    rl_signal_event_hook = TrasSenal;
    struct sigaction sa {};
    sa.sa_handler = [](int) { continuado = 1; };
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART: the read returns, and the line is shown again
    ::sigaction(SIGCONT, &sa, nullptr);
    // Nothing here is a file name: Tab inserts nothing.
    rl_bind_key('\t', [](int, int) { return 0; });
    // Pasted text comes key by key, so that the bound on a line's length holds for it too.
    rl_variable_bind("enable-bracketed-paste", "off");
    using_history();
    stifle_history(200);
  }
  ~ConsolaReadline() override {
    clear_history();
    rl_signal_event_hook = TrasSenal;
    ::signal(SIGCONT, SIG_DFL);
  }

  int Columnas() const override {
    winsize w{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &w) == 0 && w.ws_col > 0) return w.ws_col;
    return 80;
  }

 protected:
  void Escribir(const std::string& texto) override {
    std::fwrite(texto.data(), 1, texto.size(), stdout);
    std::fflush(stdout);
  }
  std::optional<std::string> LeerLinea(const std::string& prompt, bool& esLarga) override {
    teclas = 0;
    larga = false;
    char* linea = readline(prompt.c_str());
    esLarga = larga;
    if (!linea) {
      // Ctrl+D: the shell's prompt, or what follows, starts on a line of its own.
      Escribir("\n");
      return std::nullopt;
    }
    std::string r(linea);
    std::free(linea);
    if (esLarga) return r;
    if (!r.empty() &&
        (!history_length || r != history_get(history_base + history_length - 1)->line))
      add_history(r.c_str());
    return r;
  }
  bool MarcarInvisibles() const override { return true; }
  bool EsperarEntrada(int ms) override { return Esperar(STDIN_FILENO, ms); }
};

}  // namespace

std::string Consola::Pintar(const std::string& texto, Estilo estilo, bool marcar) const {
  const char* codigo = CodigoColor(estilo);
  if (!color_ || !*codigo || texto.empty()) return texto;
  const std::string abre = marcar ? "\001" : "", cierra = marcar ? "\002" : "";
  return abre + codigo + cierra + texto + abre + "\x1b[0m" + cierra;
}

void Consola::Linea(const std::string& texto, Estilo estilo) {
  Escribir(Pintar(texto, estilo, false) + "\n");
}

std::optional<std::string> Consola::Leer(const std::string& prompt) {
  while (true) {
    bool larga = false;
    auto linea = LeerLinea(Pintar(prompt, Estilo::Pregunta, MarcarInvisibles()), larga);
    if (!larga) return linea;
    Linea("Línea demasiado larga (más de " + std::to_string(MaxLinea) + " bytes).");
  }
}

bool ConsolaFlujos::EsperarEntrada(int ms) {
  if (fd_ < 0 || in_.rdbuf()->in_avail() > 0) return true;
  // What stdio has read ahead of the descriptor.
  if (fd_ == STDIN_FILENO && stdin->_IO_read_ptr < stdin->_IO_read_end) return true;
  return Esperar(fd_, ms);
}

void ConsolaFlujos::Escribir(const std::string& texto) { out_ << texto << std::flush; }

std::optional<std::string> ConsolaFlujos::LeerLinea(const std::string& prompt, bool& larga) {
  out_ << prompt << std::flush;
  in_.clear();
  std::string linea;
  std::streambuf* b = in_.rdbuf();
  bool algo = false;
  while (true) {
    const int c = b->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in_.setstate(std::ios::eofbit);
      if (algo) break;
      out_ << '\n' << std::flush;
      return std::nullopt;
    }
    algo = true;
    if (c == '\n') break;
    if (linea.size() < MaxLinea + 1)  // one more, for a CR before the line feed
      linea += static_cast<char>(c);
    else
      larga = true;
  }
  if (!linea.empty() && linea.back() == '\r') linea.pop_back();
  if (linea.size() > MaxLinea) larga = true;
  if (larga) {
    out_ << '\n' << std::flush;
    return linea;
  }
  // Written back as a terminal would show it, without the control characters.
  if (eco_)
    for (char c : linea) out_ << ((static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c);
  out_ << '\n' << std::flush;
  return linea;
}

std::unique_ptr<Consola> AbrirConsola() {
  const bool terminal = ::isatty(STDOUT_FILENO);
  const bool color = terminal && TerminalConColor(STDOUT_FILENO);
  if (terminal && ::isatty(STDIN_FILENO)) return std::make_unique<ConsolaReadline>(color);
  return std::make_unique<ConsolaFlujos>(std::cin, std::cout, color, true, STDIN_FILENO);
}

}  // namespace mus
