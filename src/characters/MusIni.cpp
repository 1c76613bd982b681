#include "characters/MusIni.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "comun/Archivos.h"
#include "comun/Numero.h"
#include "comun/Texto.h"

namespace mus {

namespace {

// Far more than any line of the file needs; a line is never held longer than this.
constexpr size_t kMaxLineaIni = 64 * 1024;

// The first five lines of the file (no more are ever used), read in bounded memory.
struct Leido {
  bool existe = false;
  int error = 0;         // errno of a file that exists but could not be read
  bool cortada = false;  // a line was longer than kMaxLineaIni (index in `larga`)
  size_t larga = 0;
  std::vector<std::string> lineas;
};

Leido LeerIni(const std::string& ruta) {
  Leido r;
  if (!ExisteArchivo(ruta)) return r;
  r.existe = true;
  LectorLineas archivo(ruta, kMaxLineaIni);
  std::string linea;
  while (r.lineas.size() < 5 && archivo.Siguiente(linea)) {
    if (archivo.Cortada() && !r.cortada) {
      r.cortada = true;
      r.larga = r.lineas.size();
    }
    r.lineas.push_back(linea);
  }
  r.error = archivo.Error();
  return r;
}

std::optional<std::vector<std::string>> Lineas(const std::string& carpeta) {
  Leido l = LeerIni(RutaEn(carpeta, "mus.ini"));
  if (!l.existe || l.error != 0) return std::nullopt;
  return std::move(l.lineas);
}

}  // namespace

std::array<std::optional<int>, 3> LeerFormato(const std::string& carpeta) {
  std::array<std::optional<int>, 3> r;
  auto lineas = Lineas(carpeta);
  if (!lineas) return r;
  for (size_t i = 0; i < 3 && i < lineas->size(); ++i) {
    double v = std::nearbyint(ValorNumero(DesdeWindows1252((*lineas)[i])));
    if (v >= Reglas::kMinimo && v <= Reglas::kMaximo) r[i] = static_cast<int>(v);
  }
  return r;
}

std::string LeerUltimoJugador(const std::string& carpeta) {
  auto lineas = Lineas(carpeta);
  if (!lineas || lineas->size() < 4) return "";
  std::string linea = DesdeWindows1252((*lineas)[3]);
  size_t marca = linea.find('>');
  if (marca != std::string::npos) linea.resize(marca);
  return Recortar(linea);
}

namespace {

// Rewrites the file with `linea(i, leida)` for each of its five lines (0..4), where `leida`
// is the line as read, byte for byte; `nuevas` are the lines it writes anew. Only when the
// file exists.
template <typename Linea>
std::optional<std::string> Reescribir(const std::string& carpeta, std::array<bool, 5> nuevas,
                                      Linea linea) {
  std::string ruta = RutaEn(carpeta, "mus.ini");
  // A link stays a link: the file it points to is the one rewritten, in its own folder.
  if (struct stat l{}; ::lstat(ruta.c_str(), &l) == 0 && S_ISLNK(l.st_mode)) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(ruta.c_str(), nullptr), &std::free);
    if (!real) return std::nullopt;  // a broken link: no file to keep the name in
    ruta = real.get();
  }
  Leido leido = LeerIni(ruta);
  if (!leido.existe) return std::nullopt;  // no file: nothing to keep the name in
  if (leido.error != 0) {
    return "no se puede leer " + ruta + ": " + MotivoError(leido.error);
  }
  // A line cut on reading would go back cut: better to keep the file as it is.
  if (leido.cortada && !nuevas[leido.larga]) {
    return "la línea " + std::to_string(leido.larga + 1) + " de " + ruta +
           " es demasiado larga: más de " + std::to_string(kMaxLineaIni) + " bytes";
  }
  std::vector<std::string>* lineas = &leido.lineas;
  lineas->resize(std::max<size_t>(lineas->size(), 5));
  std::string contenido;
  for (int i = 0; i < 5; ++i) contenido += linea(i, (*lineas)[i]) + "\r\n";
  return EscribirAtomico(ruta, contenido);
}

}  // namespace

std::optional<std::string> GuardarUltimoJugador(const std::string& carpeta,
                                                const std::string& nombre) {
  return Reescribir(
      carpeta, {false, false, false, true, false}, [&](int i, const std::string& leida) {
        // A line break in the name would split line 4 and push the free line out.
        return i == 3
                   ? HaciaWindows1252(Recortar(Reemplazar(Reemplazar(nombre, "\r", ""), "\n", "")) +
                                      "> Nombre del último jugador")
                   : leida;
      });
}

std::optional<std::string> GuardarFormato(const std::string& carpeta,
                                          const std::array<int, 3>& formato) {
  for (int v : formato)
    if (!Reglas::EnRango(v))
      return "el formato va de " + std::to_string(Reglas::kMinimo) + " a " +
             std::to_string(Reglas::kMaximo);
  return Reescribir(carpeta, {true, true, true, false, false},
                    [&](int i, const std::string& leida) {
                      return i < 3 ? std::to_string(formato[static_cast<size_t>(i)]) : leida;
                    });
}

Reglas LeerReglas(const std::string& carpeta) { return Reglas::ConFormato(LeerFormato(carpeta)); }

}  // namespace mus
