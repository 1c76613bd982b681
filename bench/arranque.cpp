// What the modes without windows cost to start: the time from starting `mus --version` and
// `mus --protocolo` to their first line against `true` to its end (medians of runs taken in
// turns), the shared objects each mode has mapped while it waits, and the peak memory of
// `mus --autojuego 1000 --semilla 1`.
//
//   mus_bench_arranque MUS DATOS [VECES]
//
// DATOS is a folder with Jugadores.dat and mus.ini (data/); it is copied to a scratch folder,
// so nothing is written there.
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Reloj = std::chrono::steady_clock;

// A child with its standard output (and, when asked, its input) on a pipe.
struct Hijo {
  pid_t pid = -1;
  int salida = -1;
  int entrada = -1;
};

Hijo Lanzar(const std::vector<std::string>& orden, bool conEntrada) {
  int out[2], in[2] = {-1, -1};
  if (::pipe2(out, O_CLOEXEC) != 0) return {};
  if (conEntrada && ::pipe2(in, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  posix_spawn_file_actions_adddup2(&acciones, out[1], STDOUT_FILENO);
  if (conEntrada)
    posix_spawn_file_actions_adddup2(&acciones, in[0], STDIN_FILENO);
  else
    posix_spawn_file_actions_addopen(&acciones, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&acciones, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const auto& a : orden) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  Hijo h;
  if (posix_spawnp(&h.pid, argv[0], &acciones, nullptr, argv.data(), environ) != 0) h.pid = -1;
  posix_spawn_file_actions_destroy(&acciones);
  ::close(out[1]);
  h.salida = out[0];
  if (conEntrada) {
    ::close(in[0]);
    h.entrada = in[1];
  }
  return h;
}

// Reads until the first line break, or the end of the output.
void HastaPrimeraLinea(int fd) {
  char c;
  while (::read(fd, &c, 1) == 1)
    if (c == '\n') return;
}

// Ends the child (closing its input first) and returns its peak resident memory in KiB.
long Terminar(Hijo& h) {
  if (h.entrada >= 0) ::close(h.entrada);
  char resto[4096];
  while (::read(h.salida, resto, sizeof resto) > 0) {
  }
  ::close(h.salida);
  int estado = 0;
  struct rusage uso {};
  ::wait4(h.pid, &estado, 0, &uso);
  return uso.ru_maxrss;
}

// Milliseconds from the start to the first line (or the end, for a program that writes none).
double Tiempo(const std::vector<std::string>& orden, bool conEntrada) {
  const auto t0 = Reloj::now();
  Hijo h = Lanzar(orden, conEntrada);
  HastaPrimeraLinea(h.salida);
  const auto t1 = Reloj::now();
  Terminar(h);
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The shared objects a waiting child has mapped.
std::set<std::string> Mapeados(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::set<std::string> r;
  std::string linea;
  while (std::getline(maps, linea)) {
    size_t barra = linea.find('/');
    if (barra == std::string::npos) continue;
    std::string ruta = linea.substr(barra);
    if (ruta.find(".so") != std::string::npos) r.insert(ruta);
  }
  return r;
}

std::string Resumen(const std::set<std::string>& objetos) {
  auto hay = [&](const char* nombre) {
    return std::any_of(objetos.begin(), objetos.end(),
                       [&](const std::string& o) { return o.find(nombre) != std::string::npos; });
  };
  return std::to_string(objetos.size()) +
         " objetos compartidos; Qt: " + (hay("libQt6") ? "sí" : "no") +
         ", SDL: " + (hay("libSDL2") ? "sí" : "no") +
         ", espeak-ng: " + (hay("libespeak") ? "sí" : "no");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "uso: mus_bench_arranque MUS DATOS [VECES]\n";
    return 2;
  }
  const std::string mus = fs::absolute(argv[1]).string();
  const int veces = argc > 3 ? std::max(1, std::atoi(argv[3])) : 200;
  char plantilla[] = "/tmp/mus-arranque-XXXXXX";
  if (!::mkdtemp(plantilla)) return 1;
  const std::string datos = plantilla;
  for (const char* f : {"Jugadores.dat", "mus.ini"})
    fs::copy_file(fs::path(argv[2]) / f, fs::path(datos) / f);

  const std::vector<std::string> cierto{"true"};
  const std::vector<std::string> version{mus, "--version"};
  const std::vector<std::string> protocolo{mus, "--protocolo", "--carpeta", datos};
  // One of each first, unmeasured, so that every run finds the files in the cache.
  Tiempo(cierto, false);
  Tiempo(version, false);
  Tiempo(protocolo, true);
  std::vector<double> tCierto, tVersion, tProtocolo;
  for (int i = 0; i < veces; ++i) {
    tCierto.push_back(Tiempo(cierto, false));
    tVersion.push_back(Tiempo(version, false));
    tProtocolo.push_back(Tiempo(protocolo, true));
  }
  const double base = Mediana(tCierto);
  std::printf("medianas de %d arranques alternados, hasta la primera línea:\n", veces);
  std::printf("  true                %7.3f ms\n", base);
  std::printf("  mus --version       %7.3f ms  (%.2f × true)\n", Mediana(tVersion),
              Mediana(tVersion) / base);
  std::printf("  mus --protocolo     %7.3f ms  (%.2f × true)\n", Mediana(tProtocolo),
              Mediana(tProtocolo) / base);

  for (const char* modo : {"--protocolo", "--texto"}) {
    Hijo h = Lanzar({mus, modo, "--carpeta", datos}, true);
    HastaPrimeraLinea(h.salida);
    const std::string linea = Resumen(Mapeados(h.pid));
    Terminar(h);
    std::printf("mus %-12s esperando: %s\n", modo, linea.c_str());
  }

  Hijo solo = Lanzar({mus, "--autojuego", "1000", "--semilla", "1", "--carpeta", datos}, false);
  const long kib = Terminar(solo);
  std::printf("mus --autojuego 1000 --semilla 1: memoria máxima %.1f MB (%ld KiB)\n", kib / 1024.0,
              kib);
  fs::remove_all(datos);
  return 0;
}
