#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mus {

inline const std::string CRLF = "\r\n";

// Spaces removed at both ends (spaces only, as names and phrases are padded with them).
std::string Recortar(const std::string& s);
std::string RecortarDerecha(const std::string& s);
// Every occurrence of `que` replaced by `por`.
std::string Reemplazar(std::string s, const std::string& que, const std::string& por);
bool Contiene(const std::string& s, const std::string& que);

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no
// surrogates, nothing past U+10FFFF.
bool EsUtf8(std::string_view s);
// No control character of ASCII (below 0x20, and DEL) nor, in UTF-8, of Latin-1 (U+0080 to
// U+009F).
bool SinControles(std::string_view s);

// UTF-8 texts measured and cut in characters, not bytes.
size_t LongitudCaracteres(const std::string& s);
std::string CortarCaracteres(const std::string& s, size_t n);
std::string RellenarCaracteres(const std::string& s, size_t n);

// Windows-1252 bytes to UTF-8. The five bytes the code page leaves undefined (and any byte
// iconv refuses) become U+FFFD; `invalidos` counts them.
std::string DesdeWindows1252(const std::string& bytes, int* invalidos = nullptr);
// UTF-8 to Windows-1252; a character the code page cannot hold becomes "?".
std::string HaciaWindows1252(const std::string& utf8);
// What both give when the system has no converter for the code page: ASCII is kept and
// every other character becomes `sustituto` and is counted, so that the loss shows (the
// characters file says how many bytes it could not read) instead of the bytes of one
// encoding passing for the other.
std::string SinConversor(const std::string& entrada, bool desdeUtf8, const std::string& sustituto,
                         int* invalidos = nullptr);

// The same conversion line after line. The code page is one byte a character: its table is
// asked of iconv once in the program's life, and shared.
class LectorWindows1252 {
 public:
  struct Tabla {
    std::array<std::string, 128> utf8;    // UTF-8 of the bytes 0x80..0xFF
    std::array<uint8_t, 256> invalido{};  // 1 for the bytes the code page leaves out
  };
  LectorWindows1252();
  std::string Convertir(const std::string& bytes, int* invalidos = nullptr) const;
  // How many bytes Convertir would replace by U+FFFD.
  int Invalidos(const std::string& bytes) const { return Invalidos(bytes.data(), bytes.size()); }
  int Invalidos(const char* bytes, size_t n) const;

 private:
  const Tabla& tabla_;
};

// Splits file contents into lines: CR LF, a lone CR and a lone LF all end a line; a last
// line without an ending counts.
std::vector<std::string> PartirLineas(const std::string& contenido);

// Path of a file in the program's folder.
std::string RutaEn(const std::string& carpeta, const std::string& archivo);

// A file read line by line, as PartirLineas splits it, in bounded memory: only a regular
// file is read, and a line keeps its first `maxLinea` bytes (the rest is read and dropped).
class LectorLineas {
 public:
  LectorLineas(const std::string& ruta, size_t maxLinea);
  ~LectorLineas();
  LectorLineas(const LectorLineas&) = delete;
  LectorLineas& operator=(const LectorLineas&) = delete;

  // The next line without its ending; false at the end of the file or after an error.
  bool Siguiente(std::string& linea);
  // errno of a failed open or read (EINVAL: not a regular file), 0 while all is well;
  // MotivoError (comun/Archivos.h) says it in words.
  int Error() const { return error_; }
  // The last line was longer than maxLinea.
  bool Cortada() const { return cortada_; }
  // The file's size when it was opened.
  long long Tamano() const { return tamano_; }

 private:
  bool Llenar();  // reads the next stretch of the file into the buffer; false at the end

  int fd_ = -1;
  int error_ = 0;
  size_t maxLinea_;
  std::array<char, 65536> buffer_;  // only what a read filled is looked at
  size_t pos_ = 0, fin_ = 0;
  bool cortada_ = false;
  long long tamano_ = 0;
};

bool ExisteArchivo(const std::string& ruta);

}  // namespace mus
