// Alone in its file: the terminfo header defines macros with everyday names.
#include <curses.h>
#include <term.h>

#include <cstdlib>

#include "ui/texto/Consola.h"

namespace mus {

bool TerminalConColor(int fd) {
  const char* sin = std::getenv("NO_COLOR");
  if (sin && *sin) return false;
  int error = 0;
  if (setupterm(nullptr, fd, &error) != OK) return false;
  const bool hay = tigetnum(const_cast<char*>("colors")) >= 8;
  del_curterm(cur_term);
  return hay;
}

}  // namespace mus
