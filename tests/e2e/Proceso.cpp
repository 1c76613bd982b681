/*
 * Starts a child program and exchanges text with it over two pipes, with a time limit on reading
 * and on waiting for its end. The constructor spawns the child and keeps the parent's pipe ends;
 * if that fails, the members keep their defaults and later calls return at once with false,
 * nothing or -1. Output goes from the pipe into pendiente_, which both readers drain. Once estado_
 * is set the child has been waited for, and no method signals that pid again.
 */
#include "e2e/Proceso.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

extern char** environ;

namespace e2e {

namespace {

using Reloj = std::chrono::steady_clock;

// Clamped at 0 because a negative timeout would make poll wait forever.
int MsHasta(Reloj::time_point limite) {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(limite - Reloj::now()).count();
  return ms < 0 ? 0 : static_cast<int>(ms);
}

}  // namespace

Proceso::Proceso(const std::string& programa, const std::vector<std::string>& argumentos,
                 const std::string& errores, int esperaMs)
    : esperaMs_(esperaMs) {
  // A write to a program that has ended must fail, not kill the test.
  ::signal(SIGPIPE, SIG_IGN);

  int haciaHijo[2], desdeHijo[2];
  // With O_CLOEXEC the child keeps only the copies that dup2 puts on 0 and 1. If it inherited the
  // write end of its own input, closing entrada_ would never give it an end of file.
  if (::pipe2(haciaHijo, O_CLOEXEC) != 0) return;
  if (::pipe2(desdeHijo, O_CLOEXEC) != 0) {
    ::close(haciaHijo[0]);
    ::close(haciaHijo[1]);
    return;
  }
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  posix_spawn_file_actions_adddup2(&acciones, haciaHijo[0], 0);
  posix_spawn_file_actions_adddup2(&acciones, desdeHijo[1], 1);
  posix_spawn_file_actions_addopen(&acciones, 2, errores.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);

  std::vector<std::string> todos{programa};
  todos.insert(todos.end(), argumentos.begin(), argumentos.end());
  std::vector<char*> argv;
  for (auto& a : todos) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = -1;
  int r = ::posix_spawn(&pid, programa.c_str(), &acciones, nullptr, argv.data(), environ);
  // The child has its own copies by now. If the parent kept desdeHijo[1] open, reading salida_
  // would never reach the end.
  posix_spawn_file_actions_destroy(&acciones);
  ::close(haciaHijo[0]);
  ::close(desdeHijo[1]);
  if (r != 0) {
    ::close(haciaHijo[1]);
    ::close(desdeHijo[0]);
    return;
  }
  pid_ = pid;
  entrada_ = haciaHijo[1];
  salida_ = desdeHijo[0];
}

Proceso::~Proceso() {
  CerrarEntrada();
  if (salida_ >= 0) ::close(salida_);
  if (pid_ > 0 && !estado_) {
    ::kill(pid_, SIGKILL);
    int s = 0;
    ::waitpid(pid_, &s, 0);
  }
}

bool Proceso::Enviar(const std::string& linea) {
  if (entrada_ < 0) return false;
  std::string datos = linea + "\n";
  const char* p = datos.data();
  size_t quedan = datos.size();
  // A write may accept only part of the data, so the loop goes on from the first unsent byte.
  while (quedan > 0) {
    ssize_t n = ::write(entrada_, p, quedan);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    quedan -= static_cast<size_t>(n);
  }
  return true;
}

std::optional<std::string> Proceso::Leer() {
  // A program that did not answer once is taken as hung: later reads do not wait again.
  if (agotado_) return std::nullopt;
  // One deadline covers the whole call, so output that trickles in does not extend it.
  const auto limite = Reloj::now() + std::chrono::milliseconds(esperaMs_);
  while (true) {
    // One read can bring several lines: from "a\nb\nc" this returns "a" and leaves "b\nc" for
    // later calls.
    size_t fin = pendiente_.find('\n');
    if (fin != std::string::npos) {
      std::string linea = pendiente_.substr(0, fin);
      pendiente_.erase(0, fin + 1);
      return linea;
    }
    if (finSalida_ || salida_ < 0) return std::nullopt;
    pollfd p{salida_, POLLIN, 0};
    int r = ::poll(&p, 1, MsHasta(limite));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      agotado_ = true;
      return std::nullopt;
    }
    char buf[65536];
    ssize_t n = ::read(salida_, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      finSalida_ = true;
      // A last line without its '\n' still counts as output.
      if (!pendiente_.empty()) {
        std::string linea;
        linea.swap(pendiente_);
        return linea;
      }
      return std::nullopt;
    }
    pendiente_.append(buf, static_cast<size_t>(n));
  }
}

std::optional<std::string> Proceso::LeerHastaEspera() {
  if (agotado_) return std::nullopt;
  const auto limite = Reloj::now() + std::chrono::milliseconds(esperaMs_);
  while (true) {
    // "Hola\nNombre: " is returned whole, while "Hola\n" is held back, since more may follow,
    // until the output ends.
    if (!pendiente_.empty() && (pendiente_.back() != '\n' || finSalida_)) {
      std::string r;
      r.swap(pendiente_);
      return r;
    }
    if (finSalida_ || salida_ < 0) return std::nullopt;
    pollfd p{salida_, POLLIN, 0};
    int r = ::poll(&p, 1, MsHasta(limite));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      agotado_ = true;
      return std::nullopt;
    }
    char buf[65536];
    ssize_t n = ::read(salida_, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      finSalida_ = true;
    else
      pendiente_.append(buf, static_cast<size_t>(n));
  }
}

void Proceso::CerrarEntrada() {
  if (entrada_ >= 0) ::close(entrada_);
  entrada_ = -1;
}

int Proceso::Esperar() {
  if (pid_ <= 0) return -1;
  // A child can be reaped only once, so the first result is kept for later calls.
  if (!estado_) {
    const auto limite = Reloj::now() + std::chrono::milliseconds(esperaMs_);
    int s = 0;
    while (true) {
      // WNOHANG returns at once, which lets the loop check the deadline between tries.
      pid_t r = ::waitpid(pid_, &s, WNOHANG);
      if (r == pid_) {
        estado_ = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
        break;
      }
      if (r < 0 && errno != EINTR) {
        estado_ = -1;
        break;
      }
      if (Reloj::now() >= limite) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &s, 0);
        estado_ = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  return *estado_;
}

void Proceso::Matar() {
  if (pid_ <= 0 || estado_) return;
  ::kill(pid_, SIGKILL);
  int s = 0;
  ::waitpid(pid_, &s, 0);
  // Makes a later Esperar return -1 and the destructor skip its kill; salida_ stays open for
  // reading.
  estado_ = -1;
  CerrarEntrada();
}

}  // namespace e2e
