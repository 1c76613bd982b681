#pragma once
// What the end-to-end tests share: a scratch copy of a fixture folder, a client that runs
// `mus --protocolo` and reads its lines, the expected lines written out, the cards and deck
// as the rules define them, and a client that plays by a simple policy.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/Proceso.h"

namespace e2e {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// ---- folders -------------------------------------------------------------------------

// A fresh folder, filled with a copy of tests/fixtures/<fixture> (none when empty), and
// removed at the end: the program rewrites mus.ini, so it never runs on the fixture itself.
class Carpeta {
 public:
  explicit Carpeta(const std::string& fixture = "") {
    std::string plantilla = (fs::temp_directory_path() / "mus-e2e-XXXXXX").string();
    if (::mkdtemp(plantilla.data())) ruta = plantilla;
    if (!fixture.empty())
      for (const auto& e : fs::directory_iterator(fs::path(MUS_FIXTURES) / fixture))
        fs::copy_file(e.path(), fs::path(ruta) / e.path().filename());
  }
  ~Carpeta() {
    std::error_code ec;
    if (!ruta.empty()) fs::remove_all(ruta, ec);
  }
  Carpeta(const Carpeta&) = delete;
  Carpeta& operator=(const Carpeta&) = delete;

  std::string Leer(const std::string& nombre) const { return LeerArchivo(fs::path(ruta) / nombre); }
  static std::string LeerArchivo(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
  }
  static std::string Fixture(const std::string& fixture, const std::string& nombre) {
    return LeerArchivo(fs::path(MUS_FIXTURES) / fixture / nombre);
  }
  std::vector<std::string> Archivos() const {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(ruta)) r.push_back(e.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
  }

  std::string ruta;
};

// ---- the client ----------------------------------------------------------------------

class Cliente {
 public:
  Cliente(const Carpeta& carpeta, uint32_t semilla)
      : proceso_(MUS_BIN,
                 {"--protocolo", "--semilla", std::to_string(semilla), "--carpeta", carpeta.ruta}) {
    EXPECT_TRUE(proceso_.Arrancado()) << "no se pudo arrancar " << MUS_BIN;
  }

  void Enviar(const std::string& linea) {
    EXPECT_TRUE(proceso_.Enviar(linea)) << "el programa ya no lee: " << linea;
  }

  // The next line; a failure (and the empty text) when the program printed nothing more.
  std::string Linea() {
    auto l = proceso_.Leer();
    if (!l) {
      ADD_FAILURE() << (proceso_.Agotado() ? "el programa no contesta" : "fin de la salida");
      return "";
    }
    return *l;
  }
  std::vector<std::string> Lineas(int n) {
    std::vector<std::string> r;
    for (int i = 0; i < n; ++i) r.push_back(Linea());
    return r;
  }
  // Sends a line and returns the next n lines.
  std::vector<std::string> Tras(const std::string& envio, int n) {
    Enviar(envio);
    return Lineas(n);
  }

  // The lines up to the next one after which the program waits (DlgInicio, pregunta, entrada,
  // Dialog, a Form1 line waiting for a key), that one included, or up to `fin`.
  std::vector<std::string> HastaEspera() {
    std::vector<std::string> r;
    while (true) {
      std::string l = Linea();
      if (l.empty()) return r;
      r.push_back(l);
      Json j = Json::parse(l, nullptr, false);
      if (j.is_discarded() || !j.is_object() || !j.contains("tipo")) continue;
      const auto& t = j["tipo"];
      if (t == "DlgInicio" || t == "pregunta" || t == "entrada" || t == "Dialog" || t == "fin" ||
          t == "error" || (t == "Form1" && j["espera"] == "tecla"))
        return r;
    }
  }

  // True when the output has ended (not merely gone quiet).
  bool SinMasSalida() { return !proceso_.Leer() && !proceso_.Agotado(); }
  void CerrarEntrada() { proceso_.CerrarEntrada(); }
  int Esperar() { return proceso_.Esperar(); }

 private:
  Proceso proceso_;
};

// ---- expected lines ------------------------------------------------------------------

inline std::string Esc(const std::string& s) {
  std::string r = "\"";
  for (char c : s) {
    switch (c) {
      case '"':
        r += "\\\"";
        break;
      case '\\':
        r += "\\\\";
        break;
      case '\r':
        r += "\\r";
        break;
      case '\n':
        r += "\\n";
        break;
      default:
        r += c;
    }
  }
  return r + "\"";
}

inline std::string Form1(const std::string& t1, const std::string& t2, const std::string& t3,
                         const std::string& espera) {
  return R"({"tipo":"Form1","Text1":)" + Esc(t1) + R"(,"Text2":)" + Esc(t2) + R"(,"Text3":)" +
         Esc(t3) + R"(,"espera":)" + Esc(espera) + "}";
}
inline std::string Abrir(const std::string& archivo, int veces, int volumen, int balance) {
  return R"({"tipo":"sonido","accion":"abrir","archivo":)" + Esc(archivo) +
         ",\"veces\":" + std::to_string(veces) + ",\"volumen\":" + std::to_string(volumen) +
         ",\"balance\":" + std::to_string(balance) + "}";
}
inline std::string Parar(int veces, int volumen, int balance) {
  return R"({"tipo":"sonido","accion":"parar","veces":)" + std::to_string(veces) +
         ",\"volumen\":" + std::to_string(volumen) + ",\"balance\":" + std::to_string(balance) +
         "}";
}
inline std::string Pregunta(const std::string& texto, const std::string& titulo,
                            const std::string& icono, const std::string& defecto) {
  return R"({"tipo":"pregunta","texto":)" + Esc(texto) + R"(,"titulo":)" + Esc(titulo) +
         R"(,"icono":)" + Esc(icono) + R"(,"defecto":)" + Esc(defecto) + "}";
}
inline std::string Informacion(const std::string& texto, const std::string& titulo = "Mus") {
  return R"({"tipo":"informacion","texto":)" + Esc(texto) + R"(,"titulo":)" + Esc(titulo) + "}";
}
inline const std::string kFin = R"({"tipo":"fin"})";
inline const std::string kPreguntaMus = Pregunta("", "¿mus?", "pregunta", "si");
inline const std::string kOtraPartida =
    Pregunta("¿Desea jugar otra partida?", "Mus", "ninguno", "si");
inline const std::string kCambiar =
    Pregunta("¿Desea cambiar de jugadores?", "Mus", "ninguno", "si");
inline const std::string kEnter = R"({"tecla":13})";

// The start dialog over the fixture e2e: its lists hold "Aleatorio" and the three
// characters; the rest is what the dialog shows.
struct Dlg {
  std::array<int, 3> seleccion{-1, -1, -1};
  std::string Text2 = "Pepe", Text3, Text4;
  int Option1 = 0;
  std::array<bool, 2> Check1{true, true};
  bool CbOK = false;
};
inline const std::string kEntradas =
    R"([["Aleatorio",0],["Águeda la boticaria",3],["Señor Cañizares",4],["el Tuerto Ramón",5]])";
inline std::string DlgInicio(const Dlg& d) {
  std::string r = R"({"tipo":"DlgInicio")";
  for (int i = 0; i < 3; ++i)
    r += ",\"Combo" + std::to_string(i + 1) + R"(":{"entradas":)" + kEntradas +
         ",\"seleccion\":" + std::to_string(d.seleccion[i]) + "}";
  auto b = [](bool v) { return std::string(v ? "true" : "false"); };
  return r + R"(,"Text2":)" + Esc(d.Text2) + R"(,"Text3":)" + Esc(d.Text3) + R"(,"Text4":)" +
         Esc(d.Text4) + ",\"Option1\":" + std::to_string(d.Option1) + ",\"Check1\":[" +
         b(d.Check1[0]) + "," + b(d.Check1[1]) + "],\"CbOK\":" + b(d.CbOK) + "}";
}
inline const std::string kHistoriaAgueda =
    "Lleva la botica de la plaza y cuenta los tantos como las píldoras: despacio y sin fallar.";
inline const std::string kHistoriaCanizares = "Notario retirado; lo apunta todo, hasta las señas.";
inline const std::string kHistoriaRamon = "Pastor del monte; con un ojo ve más que otros con dos.";

// Who sits where after Empezar: the human, then the characters of seats 2, 3, 4.
inline const std::array<std::string, 5> kNombres{"", "Pepe", "Señor Cañizares",
                                                 "Águeda la boticaria", "el Tuerto Ramón"};

// ---- cards and deck, as the rules define them ----------------------------------------

inline std::string Relleno(std::string s) {
  s.resize(10, ' ');
  return s;
}
inline std::string Carta(int n) {
  static const char* const figuras[] = {"As",   "Dos",   "Tres", "Cuatro",  "Cinco",
                                        "Seis", "Siete", "Sota", "Caballo", "Rey"};
  static const char* const palos[] = {"oros", "copas", "espadas", "bastos"};
  return Relleno(figuras[(n - 1) % 10]) + " de " + Relleno(palos[(n - 1) / 10]);
}
inline int ValorGrande(int n) {
  int r = (n - 1) % 10 + 1;
  return r <= 2 ? 1 : r == 3 ? 10 : r;
}
using Mano = std::array<int, 4>;
inline std::string TextoMano(const Mano& m) {
  return Carta(m[0]) + ", " + Carta(m[1]) + ", " + Carta(m[2]) + ", " + Carta(m[3]);
}
// The seat's hand after a full deal from a fresh deck: positions 4(seat-1)+1.. into slots
// 4, 3, 2, 1, then the stable sort by grande value, highest first.
inline Mano Reparto(const std::array<int, 41>& mazo, int seat) {
  int p = 4 * (seat - 1);
  Mano m{mazo[p + 4], mazo[p + 3], mazo[p + 2], mazo[p + 1]};
  std::stable_sort(m.begin(), m.end(),
                   [](int a, int b) { return ValorGrande(a) > ValorGrande(b); });
  return m;
}
// The generator and the shuffle: 24 bits a draw, float products.
inline float Sacar(std::mt19937& g) { return static_cast<float>(g() >> 8) / 16777216.0f; }
inline void Barajar(std::mt19937& g, std::array<int, 41>& mazo) {
  for (int i = 0; i < 20000; ++i) {
    int a = static_cast<int>(40.0f * Sacar(g)) + 1;
    int b = static_cast<int>(40.0f * Sacar(g)) + 1;
    std::swap(mazo[a], mazo[b]);
  }
}
inline std::array<int, 41> MazoOrdenado() {
  std::array<int, 41> m{};
  for (int k = 1; k <= 40; ++k) m[k] = k;
  return m;
}

// ---- the start -----------------------------------------------------------------------

// Partner Águeda, opponents Cañizares (seat 2) and Ramón (seat 4), the name from mus.ini,
// direct style, names and expressions on. Returns the table's first `Form1` line.
inline std::string Empezar(Cliente& c) {
  c.Linea();
  c.Tras(R"({"accion":"Combo1","indice":1})", 1);
  c.Tras(R"({"accion":"Combo2","indice":2})", 1);
  c.Tras(R"({"accion":"Combo3","indice":3})", 1);
  auto l = c.Tras(R"({"accion":"CbOK"})", 2);
  EXPECT_EQ(l[0], Abrir("Son_BarajaCartas.mp3", 1, 0, 0));
  return l[1];
}

// ---- a client that plays -------------------------------------------------------------

// Plays by a simple policy: Enter at every key wait, no mus, the declarations that the
// question box offers by default, Paso in the betting dialog, Cancel in an input box. Stops
// at the first line for which `parar` holds (it is not answered), at `fin` or `DlgInicio`,
// or when the output ends. Every line read is kept. `primera`, when given, is a line
// already read that is still to be answered (the table's first line, after Empezar).
struct Jugada {
  std::optional<Json> parada;
  std::vector<std::string> lineas;
};
inline Jugada Jugar(Cliente& c, const std::function<bool(const Json&)>& parar,
                    std::string primera = "", int maxLineas = 20000) {
  Jugada r;
  for (int i = 0; i < maxLineas; ++i) {
    std::string l = i == 0 && !primera.empty() ? primera : c.Linea();
    if (l.empty()) return r;
    r.lineas.push_back(l);
    Json j = Json::parse(l, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("tipo")) {
      ADD_FAILURE() << "línea que no es un objeto con tipo: " << l;
      return r;
    }
    const std::string tipo = j["tipo"];
    if (parar(j) || tipo == "fin" || tipo == "DlgInicio") {
      r.parada = j;
      return r;
    }
    if (tipo == "error") {
      ADD_FAILURE() << "error inesperado: " << l;
      return r;
    }
    if (tipo == "Form1" && j["espera"] == "tecla") {
      c.Enviar(kEnter);
    } else if (tipo == "pregunta") {
      if (j["titulo"] == "¿mus?")
        c.Enviar(R"({"respuesta":"no"})");
      else if (j["titulo"] == "¿Tiene pares?" || j["titulo"] == "¿Tiene Juego?")
        c.Enviar(Json{{"respuesta", j["defecto"]}}.dump());
      else {
        ADD_FAILURE() << "pregunta sin respuesta prevista: " << l;
        return r;
      }
    } else if (tipo == "entrada") {
      c.Enviar(R"({"cancelar":true})");
    } else if (tipo == "Dialog") {
      c.Enviar(R"({"boton":0})");
    }
  }
  ADD_FAILURE() << "la partida no acaba en " << maxLineas << " líneas";
  return r;
}
inline bool EsPregunta(const Json& j, const std::string& texto) {
  return j["tipo"] == "pregunta" && j["texto"] == texto;
}

}  // namespace e2e
