// Runs a fuzz target over the files given, and over every file of the folders given: the
// committed corpus replayed as a plain test, with any compiler. Also runs the empty input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n);

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::vector<fs::path> archivos;
  for (int i = 1; i < argc; ++i) {
    if (fs::is_directory(argv[i])) {
      for (const auto& e : fs::directory_iterator(argv[i]))
        if (e.is_regular_file()) archivos.push_back(e.path());
    } else {
      archivos.emplace_back(argv[i]);
    }
  }
  if (archivos.empty()) {
    std::fprintf(stderr, "uso: %s ARCHIVO|CARPETA...: no hay entradas\n", argv[0]);
    return 2;
  }
  std::sort(archivos.begin(), archivos.end());
  static const uint8_t nada = 0;
  LLVMFuzzerTestOneInput(&nada, 0);
  for (const auto& p : archivos) {
    std::ifstream f(p, std::ios::binary);
    if (!f) {
      std::fprintf(stderr, "no se puede leer %s\n", p.c_str());
      return 2;
    }
    std::vector<char> datos{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    std::fprintf(stderr, "%s\n", p.c_str());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(datos.data()), datos.size());
  }
  std::printf("%zu entradas sin fallos\n", archivos.size());
  return 0;
}
