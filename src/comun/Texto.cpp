#include "comun/Texto.h"

#include <iconv.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <iterator>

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
  if (que.empty()) return s;
  std::string r;
  size_t i = 0;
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
      if (cuenta == n) return s.substr(0, i);
      ++cuenta;
    }
  }
  return s;
}

std::string RellenarCaracteres(const std::string& s, size_t n) {
  std::string r = CortarCaracteres(s, n);
  size_t l = LongitudCaracteres(r);
  if (l < n) r.append(n - l, ' ');
  return r;
}

namespace {

// One conversion through iconv; bytes it refuses are replaced by `sustituto`.
std::string Convertir(const char* desde, const char* hacia, const std::string& entrada,
                      const std::string& sustituto, int* invalidos) {
  iconv_t cd = iconv_open(hacia, desde);
  if (cd == reinterpret_cast<iconv_t>(-1)) return entrada;
  std::string salida;
  salida.reserve(entrada.size() * 2);
  char buf[1024];
  char* in = const_cast<char*>(entrada.data());
  size_t quedan = entrada.size();
  while (quedan > 0) {
    char* out = buf;
    size_t libre = sizeof buf;
    size_t r = iconv(cd, &in, &quedan, &out, &libre);
    salida.append(buf, out - buf);
    if (r == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL: skip one input unit (a byte, or a whole UTF-8 character).
      size_t salto = 1;
      if (std::string(desde) == "UTF-8") {
        while (salto < quedan && EsContinuacion(static_cast<unsigned char>(in[salto]))) ++salto;
      }
      in += salto;
      quedan -= salto;
      salida += sustituto;
      if (invalidos) ++*invalidos;
    }
  }
  iconv_close(cd);
  return salida;
}

}  // namespace

std::string DesdeWindows1252(const std::string& bytes, int* invalidos) {
  return Convertir("WINDOWS-1252", "UTF-8", bytes, "\xEF\xBF\xBD", invalidos);
}

std::string HaciaWindows1252(const std::string& utf8) {
  return Convertir("UTF-8", "WINDOWS-1252", utf8, "?", nullptr);
}

std::vector<std::string> PartirLineas(const std::string& c) {
  std::vector<std::string> lineas;
  std::string actual;
  bool pendiente = false;
  for (size_t i = 0; i < c.size(); ++i) {
    char ch = c[i];
    if (ch == '\r' || ch == '\n') {
      lineas.push_back(actual);
      actual.clear();
      pendiente = false;
      if (ch == '\r' && i + 1 < c.size() && c[i + 1] == '\n') ++i;
    } else {
      actual += ch;
      pendiente = true;
    }
  }
  if (pendiente) lineas.push_back(actual);
  return lineas;
}

std::string RutaEn(const std::string& carpeta, const std::string& archivo) {
  if (carpeta.empty()) return archivo;
  if (carpeta.back() == '/') return carpeta + archivo;
  return carpeta + "/" + archivo;
}

bool LeerArchivo(const std::string& ruta, std::string& contenido) {
  if (!ExisteArchivo(ruta)) return false;
  std::ifstream f(ruta, std::ios::binary);
  if (!f) return false;
  std::string leido((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (f.bad()) return false;
  contenido = std::move(leido);
  return true;
}

bool ExisteArchivo(const std::string& ruta) {
  struct stat st {};
  return ::stat(ruta.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace mus
