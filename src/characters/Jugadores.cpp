#include "characters/Jugadores.h"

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

ResultadoCarga CargarJugadoresDe(Modulo& m, const std::string& contenido) {
  ResultadoCarga r;
  int invalidos = 0;
  const std::vector<std::string> lineas = PartirLineas(DesdeWindows1252(contenido, &invalidos));
  if (invalidos > 0)
    r.avisos.push_back(std::to_string(invalidos) +
                       " caracteres no válidos, sustituidos por \xEF\xBF\xBD.");
  int n = 0, situacion = 1, slot = 0;
  int sueltas = 0;        // phrase lines before the first block
  int sobrantes = 0;      // blocks past the last entry of the table
  bool cortado = false;   // a block cut short by the end of the file
  size_t i = 0;
  auto siguiente = [&](std::string& destino) {
    if (i < lineas.size()) {
      destino = lineas[i++];
      return true;
    }
    cortado = true;
    return false;
  };
  while (i < lineas.size()) {
    const std::string& linea = lineas[i++];
    size_t marca = linea.find('>');
    if (marca == std::string::npos) {
      if (n == 0 || n > MaxJugadores) {
        if (n == 0) ++sueltas;
        continue;
      }
      m.Mensajes[n][situacion][slot] = CortarCaracteres(Recortar(linea), 100);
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
      j.Nombre = CortarCaracteres(Recortar(nombre), 100);
      j.Ordaguero = LeerNumero(CortarCaracteres(ordaguero, 3));
      j.Historia = CortarCaracteres(Recortar(historia), 200);
      if (!completo) break;
    } else if (int c = CodigoSituacion(clave)) {
      situacion = c;
    }
  }
  if (sueltas > 0)
    r.avisos.push_back(std::to_string(sueltas) +
                       " líneas antes del primer personaje, que no se han usado.");
  if (sobrantes > 0)
    r.avisos.push_back("Hay más de " + std::to_string(MaxJugadores) + " personajes; los " +
                       std::to_string(sobrantes) + " últimos no se han cargado.");
  if (cortado) r.avisos.push_back("El último personaje está incompleto.");
  return r;
}

ResultadoCarga CargarJugadores(Modulo& m, const std::string& carpeta) {
  std::string contenido;
  const std::string ruta = RutaEn(carpeta, "Jugadores.dat");
  // A folder of that name opens as a stream but reads nothing: only a file will do.
  if (!ExisteArchivo(ruta) || !LeerArchivo(ruta, contenido)) {
    ResultadoCarga r;
    r.abierto = false;
    r.avisos.push_back("No se ha podido leer el archivo; los personajes se quedan como estaban.");
    return r;
  }
  return CargarJugadoresDe(m, contenido);
}

}  // namespace mus
