// A random protocol client: plays `mus --protocolo` for a given time, session after session,
// with valid and invalid lines at every kind of wait, and checks every line the program
// prints. Every other session plays `mus --texto` instead, and kills it at random moments
// and starts it again on its saved match (see SesionTexto). Each session has its own seed
// (the run's seed plus the session number), so a failure is replayed with `--semilla` and
// `--sesiones 1`.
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
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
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
  long arranques = 0, muertes = 0, reanudadas = 0;  // of `mus --texto`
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

// ---- the terminal table, killed and started again ------------------------------------------

// The cards by number, as the terminal shows a hand: "Rey de copas" (the names without their
// padding). Card k is rank (k - 1) % 10 + 1 of suit (k - 1) / 10 + 1.
const std::map<std::string, int> kNumeros = [] {
  std::map<std::string, int> r;
  const char* figuras[] = {"As",   "Dos",   "Tres", "Cuatro",  "Cinco",
                           "Seis", "Siete", "Sota", "Caballo", "Rey"};
  const char* palos[] = {"oros", "copas", "espadas", "bastos"};
  for (int p = 0; p < 4; ++p)
    for (int f = 0; f < 10; ++f) r[std::string(figuras[f]) + " de " + palos[p]] = p * 10 + f + 1;
  return r;
}();

// The four cards of a hand line of the terminal, or nothing when the line is no hand.
std::optional<std::array<int, 4>> ManoDeLinea(const std::string& linea) {
  std::array<int, 4> r{};
  size_t i = 0;
  for (int k = 0; k < 4; ++k) {
    const size_t fin = linea.find(", ", i);
    if ((k < 3) != (fin != std::string::npos)) return std::nullopt;
    std::string carta = linea.substr(i, k < 3 ? fin - i : std::string::npos);
    // Blanks closed up, as a narrow terminal shows them.
    std::string junta;
    for (char c : carta)
      if (c != ' ' || (!junta.empty() && junta.back() != ' ')) junta += c;
    while (!junta.empty() && junta.back() == ' ') junta.pop_back();
    auto it = kNumeros.find(junta);
    if (it == kNumeros.end()) return std::nullopt;
    r[static_cast<size_t>(k)] = it->second;
    i = fin + 2;
  }
  return r;
}

const std::string kNada = "Piedras: 0 / 0;    juegos: 0 / 0;    Vacas: 0 / 0";

// The terminal's score line, with the pairs' names ("Ana y Águeda 3 — Señor Cañizares y el
// Tuerto 5 (piedras de 12); juegos 0–0; vacas 0–0"), on this line or broken at a blank after
// the one before it: the same score as the table's own line ("Piedras: 3 / 5;    juegos: 0 /
// 0;    Vacas: 0 / 0"), which a save keeps.
std::optional<std::string> TanteoDeLinea(const std::string& previa, const std::string& linea) {
  static const std::regex tanteo(
      R"(^.* (\d+) — .* (\d+) \(piedras de \d+\); juegos (\d+)–(\d+); vacas (\d+)–(\d+)$)");
  std::smatch m;
  const std::string junta = previa + " " + linea;
  if (!std::regex_match(linea, m, tanteo) && !std::regex_match(junta, m, tanteo))
    return std::nullopt;
  const std::string t = "Piedras: " + m[1].str() + " / " + m[2].str() +
                        ";    juegos: " + m[3].str() + " / " + m[4].str() +
                        ";    Vacas: " + m[5].str() + " / " + m[6].str();
  // Nothing won yet reads as no score, whether the line is shown or not.
  return t == kNada ? "" : t;
}

// The score a save holds, as the table's own line gives it. From the counters, not from the
// saved line: the terminal names the score as it stands, and the table's line is only
// refreshed when stones are paid (a new match starts from nothing under the old line).
std::string TanteoDeGuardada(std::map<std::string, std::string>& g) {
  int p1 = 0, p0 = 0, j1 = 0, j0 = 0, v1 = 0, v0 = 0;
  std::sscanf(g["Piedras"].c_str(), "%d %d", &p0, &p1);
  std::sscanf(g["Juegos"].c_str(), "%d %d", &j0, &j1);
  std::sscanf(g["Vacas"].c_str(), "%d %d", &v0, &v1);
  const std::string t = "Piedras: " + std::to_string(p1) + " / " + std::to_string(p0) +
                        ";    juegos: " + std::to_string(j1) + " / " + std::to_string(j0) +
                        ";    Vacas: " + std::to_string(v1) + " / " + std::to_string(v0);
  return t == kNada ? "" : t;
}

// The saved match, read here on its own: its "name value" lines.
std::optional<std::map<std::string, std::string>> LeerGuardada(const fs::path& ruta) {
  std::error_code ec;
  if (!fs::exists(ruta, ec)) return std::nullopt;
  std::map<std::string, std::string> r;
  for (const std::string& l : Lineas(LeerArchivo(ruta))) {
    const size_t espacio = l.find(' ');
    if (espacio != std::string::npos) r[l.substr(0, espacio)] = l.substr(espacio + 1);
  }
  return r;
}

std::vector<int> Numeros(const std::string& s) {
  std::vector<int> r;
  std::istringstream in(s);
  for (int n; in >> n;) r.push_back(n);
  return r;
}

// `mus --texto` on a copy of the fixture, played at random through its prompts, and killed
// now and then: at a key wait once the save holds what the table shows ("quiet"), or a few
// milliseconds after a line was sent, in the middle of a step or of a write. After each kill:
// the save is whole (its 40 cards each in one place: the four hands and the 24 still to deal,
// from PosMazo on) and nothing was set aside as refused; started again, the program offers the
// match, and the table it shows has the score last shown before a quiet kill (after another
// kill, one of those shown since the last one known to be saved) and, asked for all four
// hands, the hands of the save. A match left with "s" is offered the same way, with the score
// last shown; one that ended leaves no save. At the end of the input the program exits with
// status 0 and nothing on standard error.
class SesionTexto {
 public:
  SesionTexto(std::string programa, const fs::path& fixture, uint32_t semilla, Cuentas& c)
      : programa_(std::move(programa)), semilla_(semilla), g_(semilla), cuentas_(c) {
    std::string plantilla = (fs::temp_directory_path() / "mus-soak-texto-XXXXXX").string();
    if (::mkdtemp(plantilla.data()) == nullptr) throw Fallo("mkdtemp");
    carpeta_ = plantilla;
    for (const auto& e : fs::directory_iterator(fixture))
      fs::copy_file(e.path(), carpeta_ / e.path().filename());
    errores_ = (carpeta_.parent_path() / (carpeta_.filename().string() + ".err")).string();
  }
  ~SesionTexto() {
    proceso_.reset();
    std::error_code ec;
    fs::remove_all(carpeta_, ec);
    fs::remove(errores_, ec);
  }

  void Jugar(int maxEntradas) {
    std::optional<std::string> prompt = Arrancar();
    for (int n = 0; n < maxEntradas; ++n) {
      if (!prompt) {
        // The program ended by itself: "No" to another match (the save goes with it), or "s".
        Terminado();
        prompt = Volver();
        continue;
      }
      if (*prompt == "> " && Azar(14)) {
        prompt = MatarYVolver(true);
        continue;
      }
      Enviar(Respuesta(*prompt));
      if (Azar(18)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(Entre(0, 40)));
        prompt = MatarYVolver(false);
        continue;
      }
      prompt = Prompt();
    }
    proceso_->CerrarEntrada();
    while (Prompt()) {
    }
    Terminado();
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
    if (historia_.size() > 40) historia_.pop_front();
  }
  fs::path Guardada() const { return carpeta_ / "partida.txt"; }

  // A new run of the program; the text up to its first prompt.
  std::optional<std::string> Arrancar() {
    ++cuentas_.arranques;
    proceso_ = std::make_unique<e2e::Proceso>(
        programa_,
        std::vector<std::string>{"--texto", "--semilla", std::to_string(semilla_ + arranques_++),
                                 "--carpeta", carpeta_.string()},
        errores_, 20000);
    if (!proceso_->Arrancado()) throw Fallo("no se pudo arrancar " + programa_);
    return Prompt();
  }

  void Enviar(const std::string& linea) {
    Anotar("<- " + linea.substr(0, 80));
    ++cuentas_.enviadas;
    proceso_->Enviar(linea);  // a program that has just ended reads no more: its output tells
  }

  // The output up to the next prompt, line by line: every hand shown holds four real cards,
  // none twice, and each score line shown is kept. The prompt; nothing at the end of output.
  std::optional<std::string> Prompt() {
    auto t = proceso_->LeerHastaEspera();
    if (!t) {
      if (proceso_->Agotado()) throw Fallo("el programa no contesta en 20 s");
      return std::nullopt;
    }
    const bool conPrompt = t->back() != '\n';
    if (!siguiendo_) bloque_.clear();
    size_t i = 0;
    std::vector<std::array<int, 4>> manos;
    while (i < t->size()) {
      size_t fin = t->find('\n', i);
      if (fin == std::string::npos) break;
      const std::string linea = t->substr(i, fin - i);
      i = fin + 1;
      Anotar("-> " + linea);
      ++cuentas_.recibidas;
      // The line before may have come in an earlier read.
      if (auto tanteo = TanteoDeLinea(anterior_, linea)) {
        tanteos_.push_back(*tanteo);
        ultimoTanteo_ = *tanteo;
      }
      anterior_ = linea;
      bloque_.push_back(linea);
      if (auto m = ManoDeLinea(linea)) manos.push_back(*m);
    }
    for (const auto& m : manos)
      if (std::set<int>(m.begin(), m.end()).size() != 4)
        throw Fallo("una mano mostrada lleva una carta dos veces");
    ultimasManos_ = manos;
    if (!conPrompt) {
      siguiendo_ = true;
      auto p = Prompt();
      siguiendo_ = false;
      return p;
    }  // the output ended on a line break: more is coming
    std::string prompt = t->substr(i);
    Anotar("-> " + prompt);
    if (prompt.rfind("¿Desea jugar otra partida?", 0) == 0) ++cuentas_.partidas;
    return prompt;
  }

  // The lines before the prompt ask whether to go on with the saved match.
  bool Ofrece() const {
    return std::any_of(bloque_.begin(), bloque_.end(), [](const std::string& l) {
      return l.rfind("¿Desea continuar la partida que dejó a medias?", 0) == 0;
    });
  }

  std::string Respuesta(const std::string& prompt) {
    if (prompt == "> ") {
      if (Azar(60)) return std::string(Entre(65537, 100000), 'x');  // too long: not read
      if (Azar(30)) return "\xC3(";
      return Elegir<std::string>({"", "", "", "", "", "", "", "", "q", "t", "r", "?", "xyz", "s"});
    }
    if (prompt.rfind("¿Desea salir del juego?", 0) == 0) {
      if (Azar(4)) {
        saliendo_ = true;
        return "s";
      }
      return "n";
    }
    if (Ofrece()) {
      if (!Azar(15)) return "s";
      tanteos_.push_back("");  // a new match, which will save over the one offered
      return "n";
    }
    if (prompt.rfind("¿Desea jugar otra partida?", 0) == 0) {
      const bool si = Azar(3) != 1;
      if (!si) vista_ = false;  // the program ends, and the match's save with it
      return si ? "s" : "n";
    }
    if (prompt.rfind("¿Desea cambiar de jugadores?", 0) == 0) {
      const bool si = Azar(2);
      // The table closes and its save goes: after a kill now the dialog may open instead.
      if (si) vista_ = false;
      if (si) tanteos_.push_back("");
      return si ? "s" : "n";
    }
    if (prompt.find("(s/n)") != std::string::npos) return Elegir<std::string>({"s", "n", ""});
    if (prompt == "(Enter) ") return "";
    if (prompt.rfind("Compañero (", 0) == 0) {
      // The start dialog: the table it opens shows no score yet.
      ultimoTanteo_.clear();
      tanteos_.push_back("");
      return "1";
    }
    if (prompt.rfind("Contrario 1 (", 0) == 0) return "2";
    if (prompt.rfind("Contrario 2 (", 0) == 0) return "3";
    if (prompt.rfind("Su nombre", 0) == 0) return Elegir<std::string>({"", "Ana", "Pepe Ñú"});
    if (prompt.rfind("a Aceptar", 0) == 0) return "a";
    // The betting dialog: one of the letters it lists, or its default.
    static const std::regex letra(R"((?:: |, )([a-z0-9]) )");
    std::vector<std::string> letras{""};
    for (std::sregex_iterator it(prompt.begin(), prompt.end(), letra), fin; it != fin; ++it)
      letras.push_back((*it)[1]);
    if (letras.size() > 1) return Elegir(letras);
    // An input box: an amount, or the cards to change.
    return Elegir<std::string>({"", "1", "2", "3", "1 4", "5", "abc", "99999"});
  }

  // The save, read on its own: whole, its 40 cards each in one place, the score it holds.
  std::optional<std::string> ComprobarGuardada() {
    for (const auto& e : fs::directory_iterator(carpeta_))
      if (e.path().filename().string().find(".rechazada-") != std::string::npos)
        throw Fallo("el programa ha rechazado su propia partida: " + e.path().string());
    auto g = LeerGuardada(Guardada());
    if (!g) return std::nullopt;
    if (g->find("suma") == g->end()) throw Fallo("la partida guardada está cortada");
    std::array<int, 41> veces{};
    const std::vector<int> mazo = Numeros((*g)["Mazo"]);
    const std::vector<int> pos = Numeros((*g)["PosMazo"]);
    if (mazo.size() != 40 || pos.size() != 1 || pos[0] < 1 || pos[0] > 40)
      throw Fallo("la partida guardada no tiene mazo");
    for (int s = 1; s <= 4; ++s) {
      const std::vector<int> mano = Numeros((*g)["Manos" + std::to_string(s)]);
      if (mano.size() != 4)
        throw Fallo("la partida guardada no tiene la mano " + std::to_string(s));
      for (int c : mano)
        if (c >= 1 && c <= 40) ++veces[static_cast<size_t>(c)];
    }
    for (int i = 0; i < 24; ++i) {
      const int c = mazo[static_cast<size_t>((pos[0] - 1 + i) % 40)];
      if (c >= 1 && c <= 40) ++veces[static_cast<size_t>(c)];
    }
    for (int c = 1; c <= 40; ++c)
      if (veces[static_cast<size_t>(c)] != 1)
        throw Fallo("en la partida guardada la carta " + std::to_string(c) + " está " +
                    std::to_string(veces[static_cast<size_t>(c)]) + " veces");
    vista_ = true;
    return TanteoDeGuardada(*g);
  }

  // Kills the program (`tranquilo`: at a key wait, once the save holds the score shown), checks
  // the save and starts the program again on it.
  std::optional<std::string> MatarYVolver(bool tranquilo) {
    if (tranquilo) {
      const auto limite = Reloj::now() + std::chrono::seconds(10);
      while (true) {
        auto g = LeerGuardada(Guardada());
        if (g && TanteoDeGuardada(*g) == ultimoTanteo_) break;
        if (Reloj::now() > limite)
          throw Fallo("en 10 s la partida guardada no llega al tanteo mostrado: " + ultimoTanteo_);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      tanteos_ = {ultimoTanteo_};
    }
    Anotar("(matado)");
    ++cuentas_.muertes;
    proceso_->Matar();
    while (Prompt()) {  // what it had written before
    }
    return Volver();
  }

  // The program ended or was killed: started again, it offers the saved match (the score one
  // of `tanteos_`, the hands those of the save), or opens the start dialog when there is none.
  std::optional<std::string> Volver() {
    const std::optional<std::string> tanteo = ComprobarGuardada();
    const bool habia = vista_;
    std::optional<std::string> prompt = Arrancar();
    if (!tanteo) {
      if (habia) throw Fallo("la partida guardada ha desaparecido");
      if (!prompt || prompt->rfind("Compañero (", 0) != 0)
        throw Fallo("sin partida guardada no se abre el diálogo de inicio");
      tanteos_ = {""};
      ultimoTanteo_.clear();
      return prompt;
    }
    if (!prompt || !Ofrece()) throw Fallo("no se ofrece la partida guardada");
    ultimoTanteo_.clear();
    Enviar("s");
    prompt = Prompt();
    if (!prompt || *prompt != "> ") throw Fallo("la partida no se reanuda en la mesa");
    if (std::find(tanteos_.begin(), tanteos_.end(), ultimoTanteo_) == tanteos_.end())
      throw Fallo("la mesa reanudada muestra el tanteo '" + ultimoTanteo_ +
                  "', que no es el último mostrado");
    if (*tanteo != ultimoTanteo_)
      throw Fallo("la mesa no muestra el tanteo de su partida ('" + *tanteo + "'), sino '" +
                  ultimoTanteo_ + "'");
    ++cuentas_.reanudadas;
    // All four hands: those of the save.
    auto g = LeerGuardada(Guardada());
    Enviar("t");
    prompt = Prompt();
    std::multiset<int> vistas, guardadas;
    for (const auto& m : ultimasManos_) vistas.insert(m.begin(), m.end());
    for (int s = 1; s <= 4; ++s)
      for (int c : Numeros((*g)["Manos" + std::to_string(s)])) guardadas.insert(c);
    if (ultimasManos_.size() != 4 || vistas != guardadas)
      throw Fallo("las cuatro manos mostradas no son las de la partida guardada");
    tanteos_ = {ultimoTanteo_};
    return prompt;
  }

  // The program ended by itself: with status 0 and nothing on standard error; a match left
  // with "s" is offered again with the score last shown.
  void Terminado() {
    const int estado = proceso_->Esperar();
    if (estado != 0) throw Fallo("estado de salida " + std::to_string(estado));
    const std::string err = LeerArchivo(errores_);
    if (!err.empty()) throw Fallo("salida de errores:\n" + err.substr(0, 4000));
    if (saliendo_) tanteos_ = {ultimoTanteo_};
    saliendo_ = false;
    Anotar("(terminado)");
  }

  std::string programa_;
  uint32_t semilla_;
  std::mt19937 g_;
  Cuentas& cuentas_;
  fs::path carpeta_;
  std::string errores_;
  std::unique_ptr<e2e::Proceso> proceso_;
  uint32_t arranques_ = 0;
  std::deque<std::string> historia_;
  std::vector<std::string> tanteos_{""};          // scores the save may hold now
  std::string ultimoTanteo_;                      // the score line last shown ("" before any)
  std::string anterior_;                          // the last whole line read
  std::vector<std::array<int, 4>> ultimasManos_;  // the hands shown before the last prompt
  std::vector<std::string> bloque_;               // the lines shown before the last prompt
  bool siguiendo_ = false;
  bool vista_ = false;     // the save of this match has been seen on disk
  bool saliendo_ = false;  // "s" was confirmed: the program ends with its save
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
      if (s % 2 == 0) {
        SesionTexto sesion(programa, fixture, s, c);
        try {
          sesion.Jugar(400);
        } catch (const Fallo&) {
          historia = sesion.Historia();
          throw;
        }
      } else {
        Sesion sesion(programa, fixture, s, c);
        try {
          sesion.Jugar(3000);
        } catch (const Fallo&) {
          historia = sesion.Historia();
          throw;
        }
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
      "%ld OK, %ld finales de partida; mus --texto arrancado %ld veces, matado %ld, %ld "
      "partidas reanudadas\n",
      c.sesiones, c.enviadas, c.invalidas, c.recibidas, c.oks, c.partidas, c.arranques, c.muertes,
      c.reanudadas);
  return 0;
}
