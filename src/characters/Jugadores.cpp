#include "characters/Jugadores.h"

#include <algorithm>

#include "comun/Numero.h"
#include "comun/Texto.h"

namespace mus {

namespace {
const char* const kCodigos[15] = {"",     "QMus", "NMus", "TPar", "NPar", "TJue", "NJue", "Paso",
                                  "Envi", "EnvM", "Orda", "NQui", "SQui", "Vict", "Derr"};
}

int CodigoSituacion(const std::string& clave) {
  for (int i = 1; i <= 14; ++i)
    if (clave == kCodigos[i]) return i;
  return 0;
}

std::string ResultadoCarga::Texto() const {
  std::string t = "No se ha podido cargar todo el archivo de los personajes (Jugadores.dat):";
  for (const std::string& a : avisos) t += "\r\n- " + a;
  return t;
}

namespace {

// The loader over any source of lines: `leer(linea)` gives the next line and false at the
// end; `texto(linea, n, recortar)` is the text stored from a line: its first n characters,
// after the surrounding spaces when `recortar`. Markers are found in the line as it comes:
// ">" and the keys are ASCII, which the code page keeps as it is.
template <typename Leer, typename Texto>
ResultadoCarga Cargar(Modulo& m, Leer leer, Texto texto, const int& invalidos) {
  ResultadoCarga r;
  int n = 0, situacion = 1, slot = 0;
  int sueltas = 0;       // phrase lines before the first block
  int sobrantes = 0;     // blocks past the last entry of the table
  bool cortado = false;  // a block cut short by the end of the file
  auto siguiente = [&](std::string& destino) {
    if (leer(destino)) return true;
    cortado = true;
    return false;
  };
  std::string linea;
  while (leer(linea)) {
    size_t marca = linea.find('>');
    if (marca == std::string::npos) {
      if (n == 0 || n > MaxJugadores) {
        if (n == 0) ++sueltas;
        continue;
      }
      m.Mensajes[n][situacion][slot] = texto(linea, 100, true);
      if (slot < 3) ++slot;
      continue;
    }
    const std::string clave = linea.substr(0, marca);
    slot = 1;
    if (clave == "Datos") {
      ++n;
      std::string nombre, ordaguero, historia;
      bool completo = siguiente(nombre) && siguiente(ordaguero) && siguiente(historia);
      if (n > MaxJugadores) {
        ++sobrantes;
        continue;
      }
      Jugador& j = m.Jugadores[n];
      j.Nombre = texto(nombre, 100, true);
      j.Ordaguero = LeerNumero(texto(ordaguero, 3, false));
      j.Historia = texto(historia, 200, true);
      if (!completo) break;
    } else if (int c = CodigoSituacion(clave)) {
      situacion = c;
    }
  }
  if (invalidos > 0)
    r.avisos.insert(r.avisos.begin(), std::to_string(invalidos) +
                                          " caracteres no válidos, sustituidos por \xEF\xBF\xBD.");
  if (sueltas > 0)
    r.avisos.push_back(std::to_string(sueltas) +
                       " líneas antes del primer personaje, que no se han usado.");
  if (sobrantes > 0)
    r.avisos.push_back("Hay más de " + std::to_string(MaxJugadores) + " personajes; los " +
                       std::to_string(sobrantes) + " últimos no se han cargado.");
  if (cortado) r.avisos.push_back("El último personaje está incompleto.");
  return r;
}

}  // namespace

ResultadoCarga CargarJugadoresDe(Modulo& m, const std::string& contenido) {
  int invalidos = 0;
  const std::vector<std::string> lineas = PartirLineas(DesdeWindows1252(contenido, &invalidos));
  size_t i = 0;
  return Cargar(
      m,
      [&](std::string& linea) {
        if (i >= lineas.size()) return false;
        linea = lineas[i++];
        return true;
      },
      [](const std::string& linea, size_t n, bool recortar) {
        return CortarCaracteres(recortar ? Recortar(linea) : linea, n);
      },
      invalidos);
}

ResultadoCarga CargarJugadores(Modulo& m, const std::string& carpeta) {
  // Read line by line, and only up to MaxTamanoJugadores: memory stays bounded whatever the
  // file, and no line is cut (the loader needs every byte of a line to class it).
  LectorLineas archivo(RutaEn(carpeta, "Jugadores.dat"), MaxTamanoJugadores);
  if (archivo.Error() != 0 || archivo.Tamano() > MaxTamanoJugadores) {
    ResultadoCarga r;
    r.abierto = false;
    r.avisos.push_back(
        archivo.Error() != 0
            ? "No se ha podido leer el archivo; los personajes se quedan como estaban."
            : "El archivo ocupa más de " + std::to_string(MaxTamanoJugadores >> 20) +
                  " MB; los personajes se quedan como estaban.");
    return r;
  }
  LectorWindows1252 conversor;
  int invalidos = 0;
  ResultadoCarga r = Cargar(
      m,
      [&](std::string& linea) {
        if (!archivo.Siguiente(linea)) return false;
        invalidos += conversor.Invalidos(linea);
        return true;
      },
      // One byte is one character: only the bytes kept are converted.
      [&](const std::string& linea, size_t n, bool recortar) {
        size_t a = 0, b = linea.size();
        if (recortar) {
          a = linea.find_first_not_of(' ');
          if (a == std::string::npos) return std::string();
          b = linea.find_last_not_of(' ') + 1;
        }
        return conversor.Convertir(linea.substr(a, std::min(n, b - a)));
      },
      invalidos);
  if (archivo.Error() != 0) r.avisos.push_back("No se ha podido leer el archivo hasta el final.");
  return r;
}

}  // namespace mus
