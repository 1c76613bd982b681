// Fuzz target: the settings file. The input is the contents of mus.ini, then, after its last
// NUL byte, the name that OK saves (without one, "Jugador 1"). The file is read as the
// table's and the dialog's loads read it, rewritten as OK rewrites it, and read again.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Comprobar.h"
#include "characters/MusIni.h"

namespace fs = std::filesystem;

namespace {

std::string Leer(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string Recortar(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

// A few kilobytes: an input pays for every byte five times over (three reads, the rewrite and
// its check). The lines past 64 KiB that the file is read with are the corpus' (larga.ini),
// replayed whole by the corpus test; a run that should grow them too is given -max_len.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::LongitudMaxima(argc, argv, 8192);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
  const std::string entrada(reinterpret_cast<const char*>(datos), n);
  const size_t cero = entrada.rfind('\0');
  const std::string contenido = entrada.substr(0, cero);
  std::string nombre = cero == std::string::npos ? "Jugador 1" : entrada.substr(cero + 1);
  // The name box holds no line breaks.
  std::erase_if(nombre, [](char c) { return c == '\r' || c == '\n'; });

  const std::string& carpeta = fuzz::CarpetaTemporal();
  const fs::path ini = fs::path(carpeta) / "mus.ini";
  {
    std::ofstream f(ini, std::ios::binary | std::ios::trunc);
    f << contenido;
    COMPROBAR(f.good());
  }

  const auto formato = mus::LeerFormato(carpeta);
  for (const auto& v : formato)
    if (v) COMPROBAR(*v >= 1 && *v <= 999);
  const std::string ultimo = mus::LeerUltimoJugador(carpeta);
  COMPROBAR(fuzz::EsUtf8(ultimo) && fuzz::SinEspaciosAlRededor(ultimo));
  COMPROBAR(ultimo.find('>') == std::string::npos);

  // Five lines, each ended by CR LF; lines 1, 2, 3 and 5 byte for byte as they were. A line
  // to copy that is too long to be read whole makes the save refuse, leaving the file as it was.
  auto antes = fuzz::Lineas(contenido);
  if (antes.size() < 5) antes.resize(5);
  bool larga = false;
  for (int i : {0, 1, 2, 4}) larga = larga || antes[static_cast<size_t>(i)].size() > 65536;
  if (larga) {
    COMPROBAR(mus::GuardarUltimoJugador(carpeta, nombre).has_value());
    COMPROBAR(Leer(ini) == contenido);
    fs::remove(ini);
    return 0;
  }
  COMPROBAR(!mus::GuardarUltimoJugador(carpeta, nombre).has_value());
  const std::string nuevo = Leer(ini);
  const auto despues = fuzz::Lineas(nuevo);
  COMPROBAR(despues.size() == 5);
  COMPROBAR(nuevo == antes[0] + "\r\n" + antes[1] + "\r\n" + antes[2] + "\r\n" + despues[3] +
                         "\r\n" + antes[4] + "\r\n");
  COMPROBAR(despues[3].ends_with("> Nombre del \xFAltimo jugador"));

  // The format reads as before; the name comes back.
  COMPROBAR(mus::LeerFormato(carpeta) == formato);
  const std::string leido = mus::LeerUltimoJugador(carpeta);
  COMPROBAR(fuzz::EsUtf8(leido) && fuzz::SinEspaciosAlRededor(leido));
  bool sencillo = true;
  for (char c : nombre) sencillo = sencillo && c >= 0x20 && c < 0x7F && c != '>';
  // (A name longer than a line is read comes back cut to its start.)
  if (sencillo && nombre.size() <= 65536) COMPROBAR(leido == Recortar(nombre));

  // Nothing is left beside it.
  size_t archivos = 0;
  for (const auto& e : fs::directory_iterator(carpeta)) {
    COMPROBAR(e.path().filename() == "mus.ini");
    ++archivos;
  }
  COMPROBAR(archivos == 1);
  fs::remove(ini);
  return 0;
}
