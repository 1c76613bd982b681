// Self-play over several tables and threads: what it counts depends on the hands and the
// seed only, its counts agree with each other, and the JSON report says what the text says.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ui/autojuego/Autojuego.h"

namespace mus::prueba {
namespace {

using nlohmann::json;

struct Salida {
  int estado;
  std::string out, err;
};

Salida Jugar(long long manos, uint32_t semilla, int hilos, bool enJson, bool progreso = false) {
  std::ostringstream out, err;
  int estado = Autojuego({.manos = manos,
                          .semilla = semilla,
                          .hilos = hilos,
                          .json = enJson,
                          .progreso = progreso,
                          .carpetas = MUS_DATA_DIR},
                         out, err);
  return {estado, out.str(), err.str()};
}

// The report without what depends on the clock or on the threads.
json SinReloj(json j) {
  for (const char* campo : {"segundos", "manos_por_segundo", "hilos"}) j.erase(campo);
  return j;
}

std::string SinRitmo(const std::string& texto) {
  return std::regex_replace(texto, std::regex("manos por segundo [0-9]+"), "manos por segundo");
}

// Three whole tables and a short one.
constexpr long long kManos = 3 * kManosPorMesa + 400;

TEST(Autojuego, UnaSolaMesaJuegaLasManosDeSuSemilla) {
  // The counts a single table seeded with 1 has always given for its first 1,000 hands.
  Salida s = Jugar(kManosPorMesa, 1, 0, false);
  ASSERT_EQ(s.estado, 0) << s.err;
  EXPECT_EQ(s.err, "");
  EXPECT_EQ(s.out.substr(0, s.out.find("; manos por segundo")),
            "manos 1000; juegos 77 / 74; vacas 31 / 28; partidas 12 / 11");
  EXPECT_EQ(SemillaMesa(1, 0), 1u);
  EXPECT_EQ(SemillaMesa(4000000000u, 0), 4000000000u);
  EXPECT_NE(SemillaMesa(1, 1), SemillaMesa(1, 2));
}

TEST(Autojuego, LosHilosNoCambianNada) {
  Salida uno = Jugar(kManos, 7, 1, false);
  Salida cuatro = Jugar(kManos, 7, 4, false);
  ASSERT_EQ(uno.estado, 0) << uno.err;
  ASSERT_EQ(cuatro.estado, 0) << cuatro.err;
  EXPECT_EQ(uno.err + cuatro.err, "");
  EXPECT_EQ(SinRitmo(uno.out), SinRitmo(cuatro.out));

  Salida j1 = Jugar(kManos, 7, 1, true);
  Salida j4 = Jugar(kManos, 7, 4, true);
  EXPECT_EQ(SinReloj(json::parse(j1.out)), SinReloj(json::parse(j4.out)));
  // Another seed plays other hands.
  EXPECT_NE(SinReloj(json::parse(Jugar(kManos, 8, 4, true).out)), SinReloj(json::parse(j4.out)));
}

// What must hold by construction, over every hand of a run.
TEST(Autojuego, LasCuentasCuadran) {
  Salida s = Jugar(kManos, 3, 4, true);
  ASSERT_EQ(s.estado, 0) << s.err;
  json j = json::parse(s.out);
  ASSERT_EQ(j["manos"], kManos);

  long long piedras[2] = {0, 0}, ordagos = 0;
  for (const char* l : {"grande", "chica", "pares", "juego", "punto"}) {
    SCOPED_TRACE(l);
    const json& x = j["lances"][l];
    EXPECT_EQ(x["jugado"], x["en_paso"].get<long long>() + x["envidado"].get<long long>());
    EXPECT_EQ(x["envidado"], x["no_quiero"].get<long long>() + x["quiero"].get<long long>() +
                                 x["ordago"].get<long long>());
    EXPECT_LE(x["jugado"].get<long long>(), kManos);
    piedras[0] += x["piedras"][0].get<long long>();
    piedras[1] += x["piedras"][1].get<long long>();
    ordagos += x["ordago"].get<long long>();
  }
  // Every hand reaches grande: a hand ends only at the count or at an accepted órdago.
  EXPECT_EQ(j["lances"]["grande"]["jugado"], kManos);
  // Juego and punto: one or the other, at most once a hand.
  EXPECT_LE(j["lances"]["juego"]["jugado"].get<long long>() +
                j["lances"]["punto"]["jugado"].get<long long>(),
            kManos);
  // Every stone a lance gave reached the pair's counter, and nothing else did.
  EXPECT_EQ(j["piedras_ganadas"][0], piedras[0]);
  EXPECT_EQ(j["piedras_ganadas"][1], piedras[1]);
  EXPECT_GT(piedras[0] + piedras[1], 0);
  // An accepted órdago wins a game.
  EXPECT_LE(ordagos, j["juegos"][0].get<long long>() + j["juegos"][1].get<long long>());

  const json& m = j["pareja_mano"];
  EXPECT_EQ(m["mas_piedras"].get<long long>() + m["menos_piedras"].get<long long>() +
                m["tantas_piedras"].get<long long>(),
            kManos);

  const json& r = j["primer_reparto"];
  EXPECT_EQ(r["manos_de_jugador"], 4 * kManos);
  auto suma = [&](std::initializer_list<const char*> clases) {
    long long n = 0;
    double parte = 0;
    for (const char* c : clases) {
      n += r[c]["manos"].get<long long>();
      parte += r[c]["parte"].get<double>();
    }
    EXPECT_EQ(n, 4 * kManos);
    EXPECT_NEAR(parte, 1.0, 1e-9);
  };
  suma({"pares", "medias", "duplex", "sin_pares"});
  suma({"juego", "treinta_y_una", "sin_juego"});
}

std::vector<long long> Numeros(const std::string& linea) {
  std::vector<long long> v;
  static const std::regex numero("[0-9]+(\\.[0-9]+)?");
  for (auto i = std::sregex_iterator(linea.begin(), linea.end(), numero);
       i != std::sregex_iterator(); ++i)
    if ((*i)[1].length() == 0) v.push_back(std::stoll(i->str()));
  return v;
}

// The text and the JSON of the same run: the same numbers, line by line.
TEST(Autojuego, ElJsonDiceLoMismoQueElTexto) {
  Salida texto = Jugar(kManos, 5, 2, false);
  Salida objeto = Jugar(kManos, 5, 2, true);
  ASSERT_EQ(texto.estado, 0) << texto.err;
  ASSERT_EQ(objeto.estado, 0) << objeto.err;
  // One line, one object.
  ASSERT_EQ(objeto.out.find('\n'), objeto.out.size() - 1);
  json j = json::parse(objeto.out);

  std::vector<std::string> lineas;
  std::istringstream in(texto.out);
  for (std::string l; std::getline(in, l);) lineas.push_back(l);
  ASSERT_EQ(lineas.size(), 10u);

  auto pareja = [](const json& p) {
    return std::to_string(p[1].get<long long>()) + " / " + std::to_string(p[0].get<long long>());
  };
  EXPECT_EQ(lineas[0], "manos " + std::to_string(kManos) + "; juegos " + pareja(j["juegos"]) +
                           "; vacas " + pareja(j["vacas"]) + "; partidas " + pareja(j["partidas"]) +
                           "; manos por segundo " + std::to_string(Numeros(lineas[0]).back()));
  EXPECT_EQ(lineas[1],
            "lance      jugado   en paso  envidado  no quiero    quiero    órdago         piedras");
  int fila = 2;
  for (const char* l : {"grande", "chica", "pares", "juego", "punto"}) {
    const json& x = j["lances"][l];
    std::istringstream celdas(lineas[fila++]);
    std::string nombre, barra;
    long long v[8];
    celdas >> nombre >> v[0] >> v[1] >> v[2] >> v[3] >> v[4] >> v[5] >> v[6] >> barra >> v[7];
    EXPECT_EQ(nombre, l);
    EXPECT_EQ(barra, "/");
    const std::vector<long long> esperados = {x["jugado"],     x["en_paso"],   x["envidado"],
                                              x["no_quiero"],  x["quiero"],    x["ordago"],
                                              x["piedras"][1], x["piedras"][0]};
    EXPECT_EQ(std::vector<long long>(v, v + 8), esperados) << l;
  }
  EXPECT_EQ(lineas[7], "piedras ganadas " + pareja(j["piedras_ganadas"]));
  const json& m = j["pareja_mano"];
  EXPECT_EQ(Numeros(lineas[8]),
            (std::vector<long long>{m["mas_piedras"], m["menos_piedras"], m["tantas_piedras"]}));
  const json& r = j["primer_reparto"];
  std::vector<long long> reparto = {r["manos_de_jugador"]};
  for (const char* c :
       {"pares", "medias", "duplex", "sin_pares", "juego", "treinta_y_una", "sin_juego"}) {
    if (std::string(c) == "juego") {
      reparto.push_back(32);
      reparto.push_back(40);
    }
    if (std::string(c) == "sin_juego") reparto.insert(reparto.end() - 1, 31);
    reparto.push_back(r[c]["manos"]);
  }
  EXPECT_EQ(Numeros(lineas[9]), reparto);
}

// The progress line is rewritten in place and cleared at the end; what is played is the same.
TEST(Autojuego, ElProgresoSeBorraAlTerminar) {
  Salida con = Jugar(kManos, 2, 1, true, true);
  Salida sin = Jugar(kManos, 2, 1, true, false);
  ASSERT_EQ(con.estado, 0);
  EXPECT_EQ(SinReloj(json::parse(con.out)), SinReloj(json::parse(sin.out)));
  EXPECT_EQ(sin.err, "");
  const std::string borrar = "\r\033[K";
  ASSERT_GE(con.err.size(), borrar.size());
  EXPECT_EQ(con.err.substr(con.err.size() - borrar.size()), borrar);
  static const std::regex linea(
      "\r[0-9]+ / 3400 manos \\[#*\\.*\\] [0-9]+ manos/s, quedan [0-9]+:[0-5][0-9] ");
  std::string lineas = con.err.substr(0, con.err.size() - borrar.size());
  for (size_t i = 0; i < lineas.size();) {
    size_t fin = lineas.find('\r', i + 1);
    std::string una = lineas.substr(i, fin == std::string::npos ? std::string::npos : fin - i);
    EXPECT_TRUE(std::regex_match(una, linea)) << una;
    i = fin == std::string::npos ? lineas.size() : fin;
  }
}

TEST(Autojuego, SinManosNoJuegaNada) {
  Salida s = Jugar(0, 1, 4, false);
  ASSERT_EQ(s.estado, 0);
  EXPECT_EQ(s.out.substr(0, s.out.find('\n')),
            "manos 0; juegos 0 / 0; vacas 0 / 0; partidas 0 / 0; manos por segundo 0");
}

}  // namespace
}  // namespace mus::prueba

namespace mus::prueba {
namespace {

using Lados = std::array<std::array<Nivel, 2>, 2>;
constexpr Nivel F = Nivel::Fuerte, T = Nivel::Taberna;

Salida Arena(long long partidas, const Lados& lados, uint32_t semilla, int hilos) {
  OpcionesAutojuego o;
  o.manos = partidas;
  o.semilla = semilla;
  o.hilos = hilos;
  o.json = true;
  o.carpetas = Carpetas(MUS_DATA_DIR);
  o.arena = lados;
  // A strong seat that thinks little still plays every kind of decision.
  o.niveles.propuestas = 100;
  o.niveles.muestras = 30;
  std::ostringstream out, err;
  const int estado = Autojuego(o, out, err);
  return {estado, out.str(), err.str()};
}

json SinTiempos(json j) {
  for (const char* campo : {"segundos", "manos_por_segundo", "manos_por_segundo_y_hilo", "hilos",
                            "tiempo_por_decision_ms"})
    j.erase(campo);
  return j;
}

// Whole matches, every step checked against the table's invariants: each match is won by one
// side, both sides play the same hands, and the figures do not depend on the threads.
TEST(Arena, PartidasEnterasIgualesConCualquierNumeroDeHilos) {
  const Salida uno = Arena(60, {{{F, F}, {T, F}}}, 4, 1);
  const Salida cuatro = Arena(60, {{{F, F}, {T, F}}}, 4, 4);
  ASSERT_EQ(uno.estado, 0) << uno.err;
  ASSERT_EQ(cuatro.estado, 0) << cuatro.err;
  EXPECT_EQ(uno.err + cuatro.err, "");
  const json j = json::parse(uno.out);
  EXPECT_EQ(SinTiempos(j), SinTiempos(json::parse(cuatro.out)));
  EXPECT_EQ(j["partidas"], 60);
  EXPECT_GT(j["manos"].get<long long>(), 600);
  const json& a = j["lados"][0];
  const json& b = j["lados"][1];
  EXPECT_EQ(a["niveles"], "fuerte");
  EXPECT_EQ(b["niveles"], "taberna+fuerte");
  for (const char* que : {"partidas", "juegos", "vacas"}) {
    SCOPED_TRACE(que);
    EXPECT_EQ(a[que]["ganadas"].get<long long>() + b[que]["ganadas"].get<long long>(),
              a[que]["de"].get<long long>());
    EXPECT_EQ(a[que]["de"], b[que]["de"]);
    const double parte = a[que]["parte"];
    EXPECT_LE(a[que]["intervalo"][0].get<double>(), parte);
    EXPECT_GE(a[que]["intervalo"][1].get<double>(), parte);
  }
  EXPECT_EQ(a["partidas"]["de"], 60);
  // Stones per hand: the lances add up to the hand.
  for (const json* l : {&a, &b}) {
    double suma = 0;
    for (const char* lance : {"grande", "chica", "pares", "juego", "punto"})
      suma += (*l)["lances"][lance]["piedras_por_mano"].get<double>();
    EXPECT_NEAR(suma, (*l)["piedras_por_mano"].get<double>(), 1e-9);
  }
  // Another seed plays other deals.
  EXPECT_NE(SinTiempos(json::parse(Arena(60, {{{F, F}, {T, F}}}, 5, 4).out)), SinTiempos(j));
}

// A few thousand hands of four strong seats, every step checked.
TEST(Arena, MilesDeManosLegalesEntreNivelesFuertes) {
  const Salida s = Arena(200, {{{F, F}, {F, F}}}, 9, 0);
  ASSERT_EQ(s.estado, 0) << s.err;
  const json j = json::parse(s.out);
  EXPECT_EQ(j["partidas"], 200);
  EXPECT_GT(j["manos"].get<long long>(), 2000);
}

}  // namespace
}  // namespace mus::prueba
