// A random protocol client: plays `mus --protocolo` for a given time, session after session,
// with valid and invalid lines at every kind of wait, and checks every line the program
// prints. Each session has its own seed (the run's seed plus the session number), so a
// failure is replayed with `--semilla` and `--sesiones 1`.
//
//   mus_soak --programa build-asan/mus --fixture tests/fixtures/e2e --segundos 60
//
// After every line: it is one JSON object of a known type with the fields it must have; an
// invalid input line gets exactly one `error` line and a valid one none; the program answers
// within a few seconds; and whenever the program waits, its folder holds only Jugadores.dat
// and a whole mus.ini (the fixture's, with the last accepted name in line 4), with no
// temporary file left, the table's texts show real cards, none twice, and a score line of
// numbers none negative. At the end of a session the program exits with status 0 and nothing
// on standard error.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/Proceso.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;
using Reloj = std::chrono::steady_clock;

std::string LeerArchivo(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// UTF-8 of Latin-1 letters only (what the client types) to Windows-1252.
std::string Latin1(const std::string& s) {
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      r += static_cast<char>(c);
    } else if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) {
      r += static_cast<char>(((c & 0x1F) << 6) | (static_cast<unsigned char>(s[++i]) & 0x3F));
    } else {
      r += '?';
    }
  }
  return r;
}

std::string Recortar(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::vector<std::string> Lineas(const std::string& c) {
  std::vector<std::string> r;
  std::string l;
  for (size_t i = 0; i < c.size(); ++i) {
    if (c[i] == '\r' || c[i] == '\n') {
      r.push_back(l);
      l.clear();
      if (c[i] == '\r' && i + 1 < c.size() && c[i + 1] == '\n') ++i;
    } else {
      l += c[i];
    }
  }
  if (!l.empty()) r.push_back(l);
  return r;
}

// mus.ini after an OK with `nombre` typed: lines 1 to 3 and 5 of the original, then the name.
std::string MusIniCon(const std::string& original, const std::string& nombre) {
  std::vector<std::string> l = Lineas(original);
  l.resize(std::max<size_t>(l.size(), 5));
  l[3] = Latin1(Recortar(nombre)) + "> Nombre del \xFAltimo jugador";
  std::string r;
  for (int i = 0; i < 5; ++i) r += l[i] + "\r\n";
  return r;
}

const std::set<std::string> kCartas = [] {
  std::set<std::string> r;
  const char* figuras[] = {"As",   "Dos",   "Tres", "Cuatro",  "Cinco",
                           "Seis", "Siete", "Sota", "Caballo", "Rey"};
  const char* palos[] = {"oros", "copas", "espadas", "bastos"};
  for (const char* p : palos)
    for (const char* f : figuras) {
      std::string a = f, b = p;
      a.resize(10, ' ');
      b.resize(10, ' ');
      r.insert(a + " de " + b);
    }
  return r;
}();

class Fallo : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Cuentas {
  long sesiones = 0, enviadas = 0, invalidas = 0, recibidas = 0, partidas = 0, oks = 0;
};

class Sesion {
 public:
  Sesion(const std::string& programa, const fs::path& fixture, uint32_t semilla, Cuentas& c)
      : semilla_(semilla), g_(semilla), cuentas_(c) {
    std::string plantilla = (fs::temp_directory_path() / "mus-soak-XXXXXX").string();
    if (::mkdtemp(plantilla.data()) == nullptr) throw Fallo("mkdtemp");
    carpeta_ = plantilla;
    for (const auto& e : fs::directory_iterator(fixture))
      fs::copy_file(e.path(), carpeta_ / e.path().filename());
    musIni_ = LeerArchivo(carpeta_ / "mus.ini");
    for (const auto& e : fs::directory_iterator(carpeta_))
      archivos_.insert(e.path().filename().string());
    errores_ = (carpeta_.parent_path() / (carpeta_.filename().string() + ".err")).string();
    proceso_ = std::make_unique<e2e::Proceso>(
        programa,
        std::vector<std::string>{"--protocolo", "--semilla", std::to_string(semilla), "--carpeta",
                                 carpeta_.string()},
        errores_, 10000);
    if (!proceso_->Arrancado()) throw Fallo("no se pudo arrancar " + programa);
  }
  ~Sesion() {
    proceso_.reset();
    std::error_code ec;
    fs::remove_all(carpeta_, ec);
    fs::remove(errores_, ec);
  }

  void Jugar(int maxEntradas) {
    Json espera = Leer(false);
    for (int n = 0; n < maxEntradas; ++n) {
      if (espera["tipo"] == "fin") return Terminar(true);
      ComprobarCarpeta();
      if (Azar(400)) {
        proceso_->CerrarEntrada();
        return Terminar(false);
      }
      if (Azar(8)) Enviar(Json{{"sonido", Elegir<int>({0, 0, 6, 1, 2, 3, -7, 1000000})}}.dump());
      if (Azar(6)) {
        Enviar(Invalida(espera), true);
        ++cuentas_.invalidas;
        Json j = Leer(true);
        if (j["tipo"] != "error") throw Fallo("una línea no válida no recibe su error");
        continue;
      }
      espera = Responder(espera);
    }
    proceso_->CerrarEntrada();
    Terminar(false);
  }

  std::string Historia() const {
    std::string r;
    for (const auto& l : historia_) r += l.substr(0, 300) + "\n";
    return r;
  }

 private:
  bool Azar(int uno) { return std::uniform_int_distribution<int>(1, uno)(g_) == 1; }
  int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(g_); }
  template <typename T>
  T Elegir(const std::vector<T>& v) {
    return v[static_cast<size_t>(Entre(0, static_cast<int>(v.size()) - 1))];
  }

  void Anotar(const std::string& l) {
    historia_.push_back(l);
    if (historia_.size() > 30) historia_.pop_front();
  }

  void Enviar(const std::string& linea, bool invalida = false) {
    Anotar((invalida ? "<- (no válida) " : "<- ") + linea);
    ++cuentas_.enviadas;
    if (!proceso_->Enviar(linea)) throw Fallo("el programa ya no lee");
  }

  // Lines up to the next one after which the program waits: a dialog, a box that takes an
  // answer, a key wait, an error or the end. `error` says whether that line must be an error.
  Json Leer(bool error) {
    while (true) {
      auto l = proceso_->Leer();
      if (!l)
        throw Fallo(proceso_->Agotado() ? "el programa no contesta en 10 s"
                                        : "la salida acaba sin fin");
      Anotar("-> " + *l);
      ++cuentas_.recibidas;
      Json j = Json::parse(*l, nullptr, false);
      Comprobar(j, *l);
      const std::string tipo = j["tipo"];
      if (tipo == "sonido") continue;
      if (tipo == "pregunta" && j["texto"] == "¿Desea jugar otra partida?") ++cuentas_.partidas;
      if (error && tipo != "error") throw Fallo("se esperaba un error");
      if (!error && tipo == "error") throw Fallo("un error para una línea válida");
      if (tipo == "informacion" || (tipo == "Form1" && j["espera"] == "caja")) continue;
      return j;
    }
  }

  void Comprobar(const Json& j, const std::string& l) {
    if (j.is_discarded() || !j.is_object()) throw Fallo("no es un objeto JSON: " + l);
    if (!j.contains("tipo") || !j["tipo"].is_string()) throw Fallo("sin tipo: " + l);
    const std::string t = j["tipo"];
    auto textos = [&](std::initializer_list<const char*> campos) {
      for (const char* c : campos)
        if (!j.contains(c) || !j[c].is_string()) throw Fallo(std::string("falta ") + c);
    };
    if (t == "DlgInicio") {
      for (const char* c : {"Combo1", "Combo2", "Combo3"}) {
        const Json& k = j[c];
        if (!k["entradas"].is_array() || k["entradas"].empty() || !k["seleccion"].is_number())
          throw Fallo(std::string("lista mal formada: ") + c);
        const int s = k["seleccion"];
        if (s < -1 || s >= static_cast<int>(k["entradas"].size()))
          throw Fallo("selección fuera de la lista");
      }
      textos({"Text2", "Text3", "Text4"});
      if (!j["CbOK"].is_boolean()) throw Fallo("CbOK");
    } else if (t == "Form1") {
      textos({"Text1", "Text2", "Text3", "espera"});
      if (j["espera"] != "tecla" && j["espera"] != "caja") throw Fallo("espera desconocida");
      ComprobarCartas(j["Text1"]);
      ComprobarTanteo(j["Text3"]);
    } else if (t == "informacion") {
      textos({"texto", "titulo"});
    } else if (t == "pregunta") {
      textos({"texto", "titulo", "icono", "defecto"});
      if (j["defecto"] != "si" && j["defecto"] != "no") throw Fallo("defecto");
    } else if (t == "entrada") {
      textos({"texto", "titulo", "defecto"});
    } else if (t == "Dialog") {
      textos({"titulo"});
      if (!j["Command1"].is_array() || j["Command1"].size() != 4) throw Fallo("Command1");
      bool alguno = false;
      for (const Json& b : j["Command1"]) alguno = alguno || (b["visible"] && b["activo"]);
      if (!alguno) throw Fallo("un diálogo de apuesta sin botón que pulsar");
    } else if (t == "sonido") {
      if (j["accion"] != "abrir" && j["accion"] != "parar") throw Fallo("sonido");
      if (j["accion"] == "abrir") textos({"archivo"});
      for (const char* c : {"veces", "volumen", "balance"})
        if (!j[c].is_number_integer() || j[c] < -32768 || j[c] > 32767)
          throw Fallo(std::string("sonido sin ") + c);
    } else if (t == "error") {
      textos({"texto"});
    } else if (t != "fin") {
      throw Fallo("tipo desconocido: " + t);
    }
  }

  // Every card line of the table's hands: four real cards, and no card shown twice.
  void ComprobarCartas(const std::string& texto) {
    std::set<std::string> vistas;
    for (const std::string& linea : Lineas(texto)) {
      if (linea.find(" de ") == std::string::npos || linea.find(", ") == std::string::npos)
        continue;  // a name line
      size_t i = 0;
      int n = 0;
      while (i <= linea.size()) {
        size_t fin = linea.find(", ", i);
        const std::string carta = linea.substr(i, fin == std::string::npos ? fin : fin - i);
        if (!kCartas.count(carta)) throw Fallo("carta que no existe: '" + carta + "'");
        if (!vistas.insert(carta).second) throw Fallo("carta repetida: " + carta);
        ++n;
        if (fin == std::string::npos) break;
        i = fin + 2;
      }
      if (n != 4) throw Fallo("una mano sin cuatro cartas");
    }
  }

  // The score line, once there is one: stones, games and cows of both pairs, none negative.
  static void ComprobarTanteo(const std::string& t) {
    if (t.empty()) return;
    int p[6] = {-1, -1, -1, -1, -1, -1};
    char resto = 0;
    if (std::sscanf(t.c_str(), "Piedras: %d / %d;    juegos: %d / %d;    Vacas: %d / %d%c", &p[0],
                    &p[1], &p[2], &p[3], &p[4], &p[5], &resto) != 6)
      throw Fallo("línea del tanteo mal formada: " + t);
    for (int v : p)
      if (v < 0) throw Fallo("tanteo negativo: " + t);
  }

  void ComprobarCarpeta() {
    std::set<std::string> hay;
    for (const auto& e : fs::directory_iterator(carpeta_)) hay.insert(e.path().filename());
    if (hay != archivos_) {
      std::string l;
      for (const auto& a : hay) l += " " + a;
      throw Fallo("la carpeta no tiene lo que debe:" + l);
    }
    if (LeerArchivo(carpeta_ / "mus.ini") != musIni_) throw Fallo("mus.ini no está como debe");
  }

  // After `fin`, or once the input is closed, the output ends with nothing more.
  void Terminar(bool conFin) {
    if (auto l = proceso_->Leer()) throw Fallo("una línea tras el final: " + *l);
    if (proceso_->Agotado())
      throw Fallo(conFin ? "el programa no acaba tras fin" : "el programa no acaba sin entrada");
    const int estado = proceso_->Esperar();
    if (estado != 0) throw Fallo("estado de salida " + std::to_string(estado));
    ComprobarCarpeta();
    const std::string err = LeerArchivo(errores_);
    if (!err.empty()) throw Fallo("salida de errores:\n" + err.substr(0, 4000));
  }

  std::string Nombre() {
    static const std::vector<std::string> trozos = {
        "Pepe", "Águeda", " ", "  ", "ñ", "Ü", "¿", "¡", "a", "Z", "0", "\"", "\\", "é", "ÿ"};
    std::string r;
    for (int i = Entre(0, 8); i > 0; --i) r += Elegir(trozos);
    return r;
  }

  Json Responder(const Json& espera) {
    const std::string tipo = espera["tipo"];
    if (tipo == "DlgInicio") return Dialogo(espera);
    if (tipo == "Form1") {
      int tecla = 13, mayus = 0;
      if (Azar(25))
        tecla = 81;
      else if (Azar(25))
        tecla = 48, mayus = 3;
      else if (Azar(10))
        tecla = Entre(0, 255), mayus = Entre(0, 7);
      Json j{{"tecla", tecla}};
      if (mayus != 0 || Azar(3)) j["mayus"] = mayus;
      Enviar(j.dump());
    } else if (tipo == "pregunta") {
      Enviar(Json{{"respuesta", Azar(2) ? "si" : "no"}}.dump());
    } else if (tipo == "entrada") {
      if (Azar(5))
        Enviar(R"({"cancelar":true})");
      else
        Enviar(Json{
            {"respuesta", Elegir<std::string>({"1", "2", "3", "5", "10", "40", "", "abc", "  7x",
                                               "-3", "99999999999", "1 2 3 4", "1234", "0"})}}
                   .dump());
    } else if (tipo == "Dialog") {
      std::vector<int> botones;
      for (int i = 0; i < 4; ++i)
        if (espera["Command1"][i]["visible"] && espera["Command1"][i]["activo"])
          botones.push_back(i);
      Enviar(Json{{"boton", Elegir(botones)}}.dump());
    }
    return Leer(false);
  }

  Json Dialogo(const Json& d) {
    Json j;
    if (Azar(150)) {
      j = {{"accion", "CbCancel"}};
    } else if (d["CbOK"] && Azar(2)) {
      j = {{"accion", "CbOK"}};
    } else if (Azar(5)) {
      j = {{"accion", Azar(2) ? "Check1" : "Option1"}, {"indice", Entre(0, 1)}};
    } else if (Azar(5)) {
      j = {{"accion", "Text2"}, {"texto", Nombre()}};
    } else {
      const int c = Entre(1, 3);
      const std::string combo = "Combo" + std::to_string(c);
      j = {{"accion", combo},
           {"indice", Entre(0, static_cast<int>(d[combo]["entradas"].size()) - 1)}};
    }
    const std::string nombre = d["Text2"];
    Enviar(j.dump());
    Json r = Leer(false);
    // An OK that went through leaves the dialog: its name is now line 4 of mus.ini.
    if (j["accion"] == "CbOK" && r["tipo"] != "DlgInicio") {
      ++cuentas_.oks;
      musIni_ = MusIniCon(musIni_, nombre);
    }
    return r;
  }

  std::string Invalida(const Json& espera) {
    const std::string tipo = espera["tipo"];
    const int n = Entre(33, 30000);
    std::vector<std::string> v = {
        "",
        "x",
        "[1]",
        "null",
        "{",
        R"({"sonido":"0"})",
        R"({"sonido":1.5})",
        R"({"otra":1})",
        // Valid but for their depth, their length or a NUL byte.
        R"({"x":)" + std::string(static_cast<size_t>(n), '[') +
            std::string(static_cast<size_t>(n), ']') + R"(,"sonido":0})",
        std::string(static_cast<size_t>(Entre(65537, 200000)), ' ') + R"({"sonido":0})",
        std::string(R"({"tecla":13})") + '\0' + "x",
    };
    if (tipo == "DlgInicio") {
      const int n = static_cast<int>(espera["Combo1"]["entradas"].size());
      v.insert(v.end(),
               {R"({"accion":"Combo1","indice":)" + std::to_string(n) + "}",
                R"({"accion":"Combo2","indice":-1})", R"({"accion":"Combo3","indice":"1"})",
                R"({"accion":"Check1","indice":2})", R"({"accion":"Option1"})",
                R"({"accion":"Nada"})", R"({"accion":1})", R"({"accion":"Text2","texto":"a>b"})",
                R"({"accion":"Text2","texto":"a\u0001"})", R"({"accion":"Text2","texto":5})",
                R"({"tecla":13})", R"({"respuesta":"si"})"});
      if (!espera["CbOK"]) v.push_back(R"({"accion":"CbOK"})");
    } else if (tipo == "Form1") {
      v.insert(v.end(), {R"({"tecla":256})", R"({"tecla":-1})", R"({"tecla":"13"})",
                         R"({"tecla":13,"mayus":8})", R"({"boton":0})", R"({"accion":"CbOK"})"});
    } else if (tipo == "pregunta") {
      v.insert(v.end(), {R"({"respuesta":"SI"})", R"({"respuesta":1})", R"({"cancelar":true})",
                         R"({"tecla":13})"});
    } else if (tipo == "entrada") {
      v.insert(v.end(), {R"({"respuesta":5})", R"({"cancelar":false})", R"({"boton":0})"});
    } else if (tipo == "Dialog") {
      v.insert(v.end(), {R"({"boton":4})", R"({"boton":-1})", R"({"boton":"0"})"});
      for (int i = 0; i < 4; ++i)
        if (!espera["Command1"][i]["visible"] || !espera["Command1"][i]["activo"])
          v.push_back(R"({"boton":)" + std::to_string(i) + "}");
    }
    return Elegir(v);
  }

  uint32_t semilla_;
  std::mt19937 g_;
  Cuentas& cuentas_;
  fs::path carpeta_;
  std::string errores_;
  std::string musIni_;
  std::set<std::string> archivos_;
  std::unique_ptr<e2e::Proceso> proceso_;
  std::deque<std::string> historia_;
};

int Uso() {
  std::cerr << "uso: mus_soak --programa MUS --fixture CARPETA [--segundos S] [--semilla N] "
               "[--sesiones N]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string programa, fixture;
  double segundos = 10;
  uint32_t semilla = 1;
  long sesiones = -1;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i], v = argv[i + 1];
    if (a == "--programa")
      programa = v;
    else if (a == "--fixture")
      fixture = v;
    else if (a == "--segundos")
      segundos = std::stod(v);
    else if (a == "--semilla")
      semilla = static_cast<uint32_t>(std::stoul(v));
    else if (a == "--sesiones")
      sesiones = std::stol(v);
    else
      return Uso();
  }
  if (programa.empty() || fixture.empty() || argc % 2 == 0) return Uso();
  Cuentas c;
  const auto fin = Reloj::now() + std::chrono::duration<double>(segundos);
  while (sesiones < 0 ? Reloj::now() < fin : c.sesiones < sesiones) {
    const uint32_t s = semilla + static_cast<uint32_t>(c.sesiones);
    ++c.sesiones;
    std::string historia;
    try {
      Sesion sesion(programa, fixture, s, c);
      try {
        sesion.Jugar(3000);
      } catch (const Fallo&) {
        historia = sesion.Historia();
        throw;
      }
    } catch (const std::exception& f) {
      std::cerr << "mus_soak: FALLO en la sesión de semilla " << s << ": " << f.what()
                << "\nlas últimas líneas:\n"
                << historia;
      return 1;
    }
  }
  std::printf(
      "mus_soak: %ld sesiones sin fallos, %ld líneas enviadas (%ld no válidas), %ld recibidas, "
      "%ld OK, %ld finales de partida\n",
      c.sesiones, c.enviadas, c.invalidas, c.recibidas, c.oks, c.partidas);
  return 0;
}
