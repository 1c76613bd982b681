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
    if (v >= 1 && v <= 999) r[i] = static_cast<int>(v);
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

std::optional<std::string> GuardarUltimoJugador(const std::string& carpeta,
                                                const std::string& nombre) {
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
  if (leido.cortada && leido.larga != 3) {
    return "la línea " + std::to_string(leido.larga + 1) + " de " + ruta +
           " es demasiado larga: más de " + std::to_string(kMaxLineaIni) + " bytes";
  }
  std::vector<std::string>* lineas = &leido.lineas;
  lineas->resize(std::max<size_t>(lineas->size(), 5));
  std::string contenido;
  for (int i = 0; i < 5; ++i) {
    // A line break in the name would split line 4 and push the free line out.
    contenido +=
        i == 3 ? HaciaWindows1252(Recortar(Reemplazar(Reemplazar(nombre, "\r", ""), "\n", "")) +
                                  "> Nombre del último jugador")
               : (*lineas)[i];
    contenido += "\r\n";
  }
  return EscribirAtomico(ruta, contenido);
}

void LeerFormatoPartida(Mesa& mesa, Contexto& ctx) {
  auto f = LeerFormato(ctx.carpetas.ajustes);
  if (f[0]) mesa.PiedrasJuego = static_cast<int16_t>(*f[0]);
  if (f[1]) mesa.JuegosVaca = static_cast<int16_t>(*f[1]);
  if (f[2]) mesa.VacasPartida = static_cast<int16_t>(*f[2]);
}

}  // namespace mus
