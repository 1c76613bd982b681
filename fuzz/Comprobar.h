#pragma once
// What the fuzz targets share: a check that stops the run with a message (libFuzzer then
// keeps the input as a crash; the corpus replay fails its test), and small text helpers
// written here again so that a target does not judge the engine by the engine's own code.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#define COMPROBAR(cond)                                                             \
  do {                                                                              \
    if (!(cond)) {                                                                  \
      std::fprintf(stderr, "%s:%d: no se cumple: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                 \
    }                                                                               \
  } while (0)

namespace fuzz {

// One scratch folder for the whole run, removed at its end: in memory (/dev/shm) where there
// is one, so that the writes' syncs cost nothing.
inline const std::string& CarpetaTemporal() {
  static const std::string carpeta = [] {
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
            ? std::filesystem::path("/dev/shm")
            : std::filesystem::temp_directory_path();
    std::string plantilla = (base / "mus-fuzz-XXXXXX").string();
    COMPROBAR(::mkdtemp(plantilla.data()) != nullptr);
    return plantilla;
  }();
  static const struct Limpieza {
    ~Limpieza() {
      std::error_code ec;
      std::filesystem::remove_all(carpeta, ec);
    }
  } limpieza;
  return carpeta;
}

// For LLVMFuzzerInitialize: a run given no -max_len of its own gets `n`. Without it libFuzzer
// takes the largest input of the corpus, and a corpus file made to reach a bound (a line past
// 64 KiB) would make every input that long.
inline void LongitudMaxima(int* argc, char*** argv, size_t n) {
  for (int i = 1; i < *argc; ++i)
    if (std::string((*argv)[i]).rfind("-max_len=", 0) == 0) return;
  static std::vector<char*> argumentos((*argv), (*argv) + *argc);
  static std::string opcion = "-max_len=" + std::to_string(n);
  argumentos.push_back(opcion.data());
  argumentos.push_back(nullptr);
  *argc = static_cast<int>(argumentos.size()) - 1;
  *argv = argumentos.data();
}

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
inline bool EsUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n;
    unsigned cp;
    if (c < 0x80) {
      ++i;
      continue;
    }
    if (c >= 0xC2 && c <= 0xDF)
      n = 1, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF)
      n = 2, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4)
      n = 3, cp = c & 0x07;
    else
      return false;
    if (i + n >= s.size()) return false;
    for (size_t k = 1; k <= n; ++k) {
      unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += n + 1;
  }
  return true;
}

// Characters of a well-formed UTF-8 text.
inline size_t Caracteres(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

inline bool SinEspaciosAlRededor(const std::string& s) {
  return s.empty() || (s.front() != ' ' && s.back() != ' ');
}

// Trimmed, then cut at `ancho` characters: a text cut there may end in a space.
inline bool RecortadoYCortado(const std::string& s, size_t ancho) {
  return EsUtf8(s) && Caracteres(s) <= ancho &&
         (s.empty() || (s.front() != ' ' && (s.back() != ' ' || Caracteres(s) == ancho)));
}

// Lines as the files are read: CR LF, a lone CR and a lone LF end a line; a last line
// without an ending counts.
inline std::vector<std::string> Lineas(const std::string& t) {
  std::vector<std::string> r;
  std::string actual;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\r' || t[i] == '\n') {
      r.push_back(actual);
      actual.clear();
      if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
    } else {
      actual += t[i];
    }
  }
  if (!actual.empty()) r.push_back(actual);
  return r;
}

}  // namespace fuzz
