/*
 * Trims, measures, checks and converts text, and splits it into lines from memory or from a file.
 * Conversions go through iconv, with SinConversor as the fallback when it cannot be opened; the
 * way from Windows-1252 uses a table built once by the same routine. LectorLineas keeps one buffer
 * that Llenar refills whenever Siguiente has used it up, so a line may span several reads.
 */
#include "comun/Texto.h"

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace mus {

std::string Recortar(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

std::string RecortarDerecha(const std::string& s) {
  size_t b = s.find_last_not_of(' ');
  return b == std::string::npos ? "" : s.substr(0, b + 1);
}

std::string Reemplazar(std::string s, const std::string& que, const std::string& por) {
  // An empty `que` would match at every position without moving i forward, and the loop below
  // would never end.
  if (que.empty()) return s;
  std::string r;
  size_t i = 0;
  // The search goes on after each match in the source text, so what `por` brings in is not
  // searched again: "aaa" with "aa" replaced by "b" gives "ba".
  for (size_t j; (j = s.find(que, i)) != std::string::npos; i = j + que.size()) {
    r.append(s, i, j - i);
    r += por;
  }
  r.append(s, i, std::string::npos);
  return r;
}

bool Contiene(const std::string& s, const std::string& que) {
  return s.find(que) != std::string::npos;
}

static bool EsContinuacion(unsigned char c) { return (c & 0xC0) == 0x80; }

bool EsUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    // The number of continuation bytes the lead byte calls for, or -1 if it cannot start a
    // character: C0 and C1 could only begin overlong forms, and anything above F4 lies past
    // U+10FFFF.
    const int n = c > 0xF4 ? -1 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 ? 1 : -1;
    if (n < 0 || i + static_cast<size_t>(n) >= s.size()) return false;
    // The mask keeps the lead byte's payload: 5, 4 or 3 bits for n = 1, 2 or 3. E2 82 AC starts as
    // 0x2, becomes 0x82 and ends as 0x20AC.
    uint32_t cp = c & (0x3Fu >> n);
    for (int k = 1; k <= n; ++k) {
      const auto d = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if (!EsContinuacion(d)) return false;
      cp = (cp << 6) | (d & 0x3Fu);
    }
    // Overlong forms of two bytes need no test here, since lead bytes below C2 were already
    // refused.
    if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += static_cast<size_t>(n) + 1;
  }
  return true;
}

bool SinControles(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c == 0x7F) return false;
    // U+0080..U+009F are C2 80..C2 9F.
    if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) < 0xA0 &&
        EsContinuacion(static_cast<unsigned char>(s[i + 1])))
      return false;
  }
  return true;
}

size_t LongitudCaracteres(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if (!EsContinuacion(c)) ++n;
  return n;
}

std::string CortarCaracteres(const std::string& s, size_t n) {
  size_t cuenta = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (!EsContinuacion(static_cast<unsigned char>(s[i]))) {
      // The cut waits for the first byte of the character after the nth, so the nth keeps all its
      // bytes: "año" cut to 2 gives "añ", three bytes.
      if (cuenta == n) return s.substr(0, i);
      ++cuenta;
    }
  }
  return s;
}

// The result has n characters: longer text is cut, shorter text gets spaces at the end.
std::string RellenarCaracteres(const std::string& s, size_t n) {
  std::string r = CortarCaracteres(s, n);
  size_t l = LongitudCaracteres(r);
  if (l < n) r.append(n - l, ' ');
  return r;
}

namespace {

// One conversion through an open iconv descriptor; bytes it refuses are replaced by
// `sustituto`.
std::string ConvertirCon(iconv_t cd, const char* desde, const std::string& entrada,
                         const std::string& sustituto, int* invalidos) {
  std::string salida;
  salida.reserve(entrada.size() * 2);
  char buf[1024];
  char* in = const_cast<char*>(entrada.data());
  size_t quedan = entrada.size();
  while (quedan > 0) {
    char* out = buf;
    size_t libre = sizeof buf;
    // iconv moves `in` and `quedan` past what it converted, even when it fails, so the output so
    // far is kept before looking at the error and the next turn resumes from there.
    size_t r = iconv(cd, &in, &quedan, &out, &libre);
    salida.append(buf, out - buf);
    if (r == static_cast<size_t>(-1)) {
      // Only the output buffer was full; it has been emptied into `salida`, and no input is
      // skipped.
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL: skip one input unit (a byte, or a whole UTF-8 character).
      size_t salto = 1;
      // Taking the continuation bytes along gives one `sustituto` and one count for a whole
      // character, not one for each of its bytes.
      if (std::string(desde) == "UTF-8") {
        while (salto < quedan && EsContinuacion(static_cast<unsigned char>(in[salto]))) ++salto;
      }
      in += salto;
      quedan -= salto;
      salida += sustituto;
      if (invalidos) ++*invalidos;
    }
  }
  return salida;
}

std::string Convertir(const char* desde, const char* hacia, const std::string& entrada,
                      const std::string& sustituto, int* invalidos) {
  iconv_t cd = iconv_open(hacia, desde);
  if (cd == reinterpret_cast<iconv_t>(-1))
    return SinConversor(entrada, std::string(desde) == "UTF-8", sustituto, invalidos);
  std::string salida = ConvertirCon(cd, desde, entrada, sustituto, invalidos);
  iconv_close(cd);
  return salida;
}

bool EsAscii(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

}  // namespace

std::string SinConversor(const std::string& entrada, bool desdeUtf8, const std::string& sustituto,
                         int* invalidos) {
  std::string salida;
  for (size_t i = 0; i < entrada.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(entrada[i]);
    if (c < 0x80) {
      salida += static_cast<char>(c);
      continue;
    }
    if (desdeUtf8)  // one character: its lead byte and the continuation bytes after it
      while (i + 1 < entrada.size() && EsContinuacion(static_cast<unsigned char>(entrada[i + 1])))
        ++i;
    salida += sustituto;
    if (invalidos) ++*invalidos;
  }
  return salida;
}

namespace {

const LectorWindows1252::Tabla& TablaWindows1252() {
  // A local static is initialised once, even if several threads arrive together. `utf8` is indexed
  // from 0x80, but `invalido` by the whole byte, so its ASCII half stays 0.
  static const LectorWindows1252::Tabla tabla = [] {
    LectorWindows1252::Tabla t;
    iconv_t cd = iconv_open("UTF-8", "WINDOWS-1252");
    const bool hay = cd != reinterpret_cast<iconv_t>(-1);
    for (int b = 0x80; b < 0x100; ++b) {
      const std::string byte(1, static_cast<char>(b));
      int invalido = 0;
      t.utf8[b - 0x80] = hay ? ConvertirCon(cd, "WINDOWS-1252", byte, "\xEF\xBF\xBD", &invalido)
                             : SinConversor(byte, false, "\xEF\xBF\xBD", &invalido);
      t.invalido[b] = invalido > 0;
      if (hay) iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    }
    if (hay) iconv_close(cd);
    return t;
  }();
  return tabla;
}

}  // namespace

// Through the table: the same bytes as iconv gives, without opening it each time.
std::string DesdeWindows1252(const std::string& bytes, int* invalidos) {
  return LectorWindows1252().Convertir(bytes, invalidos);
}

LectorWindows1252::LectorWindows1252() : tabla_(TablaWindows1252()) {}

int LectorWindows1252::Invalidos(const char* bytes, size_t n) const {
  int r = 0;
  // No branch: lines may be any bytes.
  for (size_t i = 0; i < n; ++i) r += tabla_.invalido[static_cast<unsigned char>(bytes[i])];
  return r;
}

std::string LectorWindows1252::Convertir(const std::string& bytes, int* invalidos) const {
  // ASCII bytes are the same in both encodings, so such a line needs no table.
  if (EsAscii(bytes)) return bytes;
  std::string r;
  r.reserve(bytes.size() * 2);
  size_t i = 0;
  while (i < bytes.size()) {
    // A stretch of ASCII as it is, then one byte through the table.
    size_t j = i;
    while (j < bytes.size() && static_cast<unsigned char>(bytes[j]) < 0x80) ++j;
    r.append(bytes, i, j - i);
    if (j == bytes.size()) break;
    const auto c = static_cast<unsigned char>(bytes[j]);
    r += tabla_.utf8[c - 0x80];
    if (invalidos && tabla_.invalido[c]) ++*invalidos;
    i = j + 1;
  }
  return r;
}

std::string HaciaWindows1252(const std::string& utf8) {
  return Convertir("UTF-8", "WINDOWS-1252", utf8, "?", nullptr);
}

// Consecutive endings give empty lines, but an ending at the very end adds none: "a\r\n\nb" gives
// "a", "" and "b", while "a\n" gives only "a".
std::vector<std::string> PartirLineas(const std::string& c) {
  std::vector<std::string> lineas;
  size_t i = 0;
  while (i < c.size()) {
    const size_t fin = c.find_first_of("\r\n", i);
    if (fin == std::string::npos) {
      lineas.emplace_back(c, i);
      break;
    }
    lineas.emplace_back(c, i, fin - i);
    i = fin + 1;
    if (c[fin] == '\r' && i < c.size() && c[i] == '\n') ++i;
  }
  return lineas;
}

std::string RutaEn(const std::string& carpeta, const std::string& archivo) {
  if (carpeta.empty()) return archivo;
  if (carpeta.back() == '/') return carpeta + archivo;
  return carpeta + "/" + archivo;
}

LectorLineas::LectorLineas(const std::string& ruta, size_t maxLinea) : maxLinea_(maxLinea) {
  // O_NONBLOCK so that a FIFO in the file's place does not wait for a writer; only a
  // regular file is read.
  fd_ = ::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0)
    error_ = errno;
  else if (S_ISDIR(st.st_mode))
    error_ = EISDIR;
  else if (!S_ISREG(st.st_mode))
    error_ = EINVAL;
  tamano_ = st.st_size;
  if (error_ != 0) {
    ::close(fd_);
    // With -1 here the destructor does not close the descriptor a second time, and Llenar refuses
    // to read.
    fd_ = -1;
  }
}

LectorLineas::~LectorLineas() {
  if (fd_ >= 0) ::close(fd_);
}

// `algo` records whether this line has had any bytes, so a last line without an ending is still
// returned. If a read fails midway, the part already gathered is returned too, and Error() tells
// the failure from a normal end.
bool LectorLineas::Siguiente(std::string& linea) {
  linea.clear();
  cortada_ = false;
  bool algo = false;
  while (true) {
    if (pos_ == fin_ && !Llenar()) return algo;
    // The rest of this line in the buffer, up to its ending.
    const char* p = buffer_.data() + pos_;
    const char* fin = buffer_.data() + fin_;
    const char* f = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(fin - p)));
    if (f == nullptr) f = fin;
    // A CR is sought only before the LF just found, so the earlier of the two ends the line.
    if (const void* cr = std::memchr(p, '\r', static_cast<size_t>(f - p)))
      f = static_cast<const char*>(cr);
    if (f > p) {
      algo = true;
      const size_t n = static_cast<size_t>(f - p);
      // `linea` never grows past maxLinea_, so the subtraction cannot wrap. Once it is full,
      // `cabe` is 0 and the rest of the line is passed over.
      const size_t cabe = std::min(n, maxLinea_ - linea.size());
      linea.append(p, cabe);
      if (cabe < n) {
        cortada_ = true;
      }
    }
    pos_ = static_cast<size_t>(f - buffer_.data());
    // No ending in this buffer: all of it is used, and the next turn refills it and continues the
    // same line.
    if (f == fin) continue;
    // Read before Llenar can run, because a refill overwrites the byte that f points to.
    const bool cr = *f == '\r';
    ++pos_;
    // CR LF ends one line, even when the buffer ends between them.
    if (cr && (pos_ < fin_ || Llenar()) && buffer_[pos_] == '\n') ++pos_;
    return true;
  }
}

// Call it only when the buffer is used up, since the new bytes replace the old from the start. At
// the end or on an error the positions stay equal, and an error blocks later reads.
bool LectorLineas::Llenar() {
  if (fd_ < 0 || error_ != 0) return false;
  ssize_t n;
  do n = ::read(fd_, buffer_.data(), buffer_.size());
  while (n < 0 && errno == EINTR);
  if (n < 0) error_ = errno;
  if (n <= 0) return false;
  pos_ = 0;
  fin_ = static_cast<size_t>(n);
  return true;
}

// stat follows symbolic links, so a link to a regular file counts; a folder, or a path that cannot
// be examined, gives false.
bool ExisteArchivo(const std::string& ruta) {
  struct stat st {};
  return ::stat(ruta.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace mus
