// The shared table over loopback: a host `mus --texto --anfitrion` and guests
// `mus --texto --unirse`, each a process driven by a script that answers its prompts. A whole
// match with three guests, every message each guest received checked to hold no card its seat
// did not see; a guest that drops and comes back, one that does not answer in time, the host
// leaving, and a guest refusing a host whose certificate is not the invitation's.
#include <atomic>
#include <future>
#include <map>
#include <regex>
#include <set>
#include <thread>

#include "e2e/Apoyo.h"

// The network is a module of the windowed build: without it there is no shared table.
#define SIN_RED_SALTAR() \
  if (!MUS_VENTANAS) GTEST_SKIP() << "programa sin la red"

namespace e2e {
namespace {

std::string Recortar(const std::string& s) {
  const size_t a = s.find_first_not_of(" \r\t"), b = s.find_last_not_of(" \r\t");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

std::string Normal(std::string s) { return std::regex_replace(s, std::regex(" +"), " "); }

// The cards a text names, as "Rey de oros".
std::set<std::string> CartasEn(const std::string& texto) {
  static const std::regex carta(
      "(As|Dos|Tres|Cuatro|Cinco|Seis|Siete|Sota|Caballo|Rey) +de +(oros|copas|espadas|bastos)");
  std::set<std::string> r;
  for (auto i = std::sregex_iterator(texto.begin(), texto.end(), carta);
       i != std::sregex_iterator(); ++i)
    r.insert((*i)[1].str() + " de " + (*i)[2].str());
  return r;
}

std::vector<std::string> Lineas(const std::string& t) {
  std::vector<std::string> r;
  std::stringstream s(t);
  for (std::string l; std::getline(s, l);) r.push_back(l);
  return r;
}

// A process of the table and the script that answers it.
class Jugador {
 public:
  Jugador(const std::vector<std::string>& argumentos, int esperaMs = 60000)
      : proceso_(MUS_BIN, argumentos, "/dev/null", esperaMs) {}

  // Lines until one that holds `texto`; that one.
  std::optional<std::string> HastaLinea(const std::string& texto) {
    while (auto l = proceso_.Leer()) {
      transcripcion += *l + "\n";
      if (l->find(texto) != std::string::npos) return l;
    }
    return std::nullopt;
  }
  // The next prompt; nothing at the end of the output.
  std::optional<std::string> Prompt() {
    while (auto t = proceso_.LeerHastaEspera()) {
      transcripcion += *t;
      if (t->back() != '\n') return transcripcion.substr(transcripcion.rfind('\n') + 1);
    }
    return std::nullopt;
  }
  void Responder(const std::string& r) { proceso_.Enviar(r); }
  // Answers every prompt as `respuesta` says until the output ends, then the exit status.
  int Jugar(const std::function<std::optional<std::string>(const std::string&)>& respuesta) {
    while (auto p = Prompt()) {
      auto r = respuesta(*p);
      if (!r) break;
      Responder(*r);
    }
    return Terminar();
  }
  int Terminar() {
    proceso_.CerrarEntrada();
    while (auto t = proceso_.LeerHastaEspera()) transcripcion += *t;
    return proceso_.Esperar();
  }
  pid_t Pid() const { return proceso_.Pid(); }

  std::string transcripcion;

 private:
  Proceso proceso_;
};

// What a player of the table answers: no mus, the default of every other question (pass, the
// truth, the señas passed), Enter at the key wait and the boxes; no other match.
std::optional<std::string> Sencillo(const std::string& prompt) {
  if (prompt.find("¿mus?") != std::string::npos) return "n";
  if (prompt.find("otra partida") != std::string::npos) return "n";
  if (prompt.find("¿Desea salir") != std::string::npos) return "s";
  return "";
}

class Mesa {
 public:
  explicit Mesa(const std::vector<std::string>& extra = {}) : carpeta_("e2e") {
    argumentos_ = {"--texto",   "--anfitrion", "--puerto",  "0",
                   "--semilla", "7",           "--carpeta", carpeta_.ruta};
    argumentos_.insert(argumentos_.end(), extra.begin(), extra.end());
    host = std::make_unique<Jugador>(argumentos_);
    // The start questions: partner, opponents, the rest as offered, accept.
    for (const std::string r : {"1", "2", "3", "", "", "", "", "a"}) {
      host->Prompt();
      host->Responder(r);
    }
    LeerInvitacion();
  }
  // The host starts again in the same folder and takes up the match it left.
  void Reanudar() {
    host = std::make_unique<Jugador>(argumentos_);
    auto p = host->Prompt();
    EXPECT_TRUE(p && p->ends_with("(s/n) [s] ")) << host->transcripcion;
    EXPECT_NE(host->transcripcion.find("¿Desea continuar la partida que dejó a medias?"),
              std::string::npos)
        << host->transcripcion;
    host->Responder("s");
    LeerInvitacion();
  }
  void LeerInvitacion() {
    auto l = host->HastaLinea("Invitación: ");
    EXPECT_TRUE(l) << host->transcripcion;
    if (!l) return;
    invitacion = l->substr(l->find("mus://"));
    EXPECT_EQ(*l, "Invitación: " + invitacion);
    // Loopback, whatever address the host gave.
    invitacion = std::regex_replace(invitacion, std::regex("^mus://[^/]*:"), "mus://127.0.0.1:");
  }
  std::string Traza(int asiento) const {
    return (fs::path(carpeta_.ruta) / ("traza" + std::to_string(asiento))).string();
  }
  std::vector<std::string> Invitado(int asiento) const {
    return {"--texto",      "--unirse",  invitacion,   "--traza-red",
            Traza(asiento), "--carpeta", carpeta_.ruta};
  }
  std::unique_ptr<Jugador> host;
  std::string invitacion;

 private:
  Carpeta carpeta_;
  std::vector<std::string> argumentos_;
};

const std::array<std::string, 5> kInvitados{"", "", "Berta", "Carmen", "Dámaso"};

// Joins seat `asiento` as kInvitados[asiento]: the name, then the seat.
std::unique_ptr<Jugador> Sentar(const Mesa& mesa, int asiento) {
  auto j = std::make_unique<Jugador>(mesa.Invitado(asiento));
  EXPECT_EQ(j->Prompt(), "Su nombre: ");
  j->Responder(kInvitados[asiento]);
  auto p = j->Prompt();
  EXPECT_TRUE(p && p->starts_with("Asiento (")) << j->transcripcion;
  j->Responder(std::to_string(asiento));
  return j;
}

// Every message a guest received holds only cards its seat saw: its own hand as the host
// showed it under its name, and the other hands only when the whole table is shown at the
// count or an accepted órdago (the hand is then over). Its own hand, in the view of each
// question and at the count, is the one it was shown.
// `entera`: the trace holds at least one whole hand, with its questions and its count.
void ComprobarTraza(const std::string& ruta, int asiento, const std::string& nombre,
                    bool entera = true) {
  std::ifstream f(ruta);
  ASSERT_TRUE(f) << ruta;
  std::set<std::string> vistas;  // its own cards this hand
  std::set<std::string> ultima;  // its hand as last shown
  int mensajes = 0, reveladas = 0, preguntas = 0;
  for (std::string linea; std::getline(f, linea); ++mensajes) {
    const Json j = Json::parse(linea, nullptr, false);
    ASSERT_TRUE(j.is_object()) << linea;
    const std::string tipo = j["tipo"];
    if (tipo == "mesa") {
      const std::string t1 = j["texto1"];
      const std::vector<std::string> l = Lineas(t1);
      if (l.size() == 8) {
        // The four hands: only once the hand is over, at the count or an órdago.
        EXPECT_TRUE(j["estado"] == 13 || j["estado"] == -1) << linea;
        for (size_t k = 0; k + 1 < l.size(); k += 2)
          if (Normal(l[k]).starts_with(nombre)) {
            EXPECT_EQ(CartasEn(l[k + 1]), ultima) << linea;
          }
        ++reveladas;
        vistas.clear();
        continue;
      }
      ASSERT_EQ(l.size(), 2u) << linea;
      EXPECT_EQ(Recortar(l[0]), nombre) << linea;
      ultima = CartasEn(l[1]);
      EXPECT_EQ(ultima.size(), 4u) << linea;
      vistas.insert(ultima.begin(), ultima.end());
    }
    std::set<std::string> nombradas = CartasEn(linea);
    if (tipo == "pide") {
      ++preguntas;
      std::set<std::string> mano;
      for (int n : j["vista"]["mano"]) mano.insert(Normal(Recortar(Carta(n))));
      EXPECT_EQ(mano, ultima) << linea;
      EXPECT_EQ(j["vista"]["asiento"], asiento);
      nombradas.insert(mano.begin(), mano.end());
    }
    for (const std::string& c : nombradas)
      EXPECT_TRUE(vistas.contains(c)) << "asiento " << asiento << " ve " << c << ": " << linea;
  }
  if (entera) {
    EXPECT_GT(reveladas, 0) << ruta;
    EXPECT_GT(preguntas, 0) << ruta;
  }
  EXPECT_GT(mensajes, 3) << ruta;
}

TEST(Red, TresInvitadosJueganUnaPartidaYCadaUnoVeSoloSusCartas) {
  SIN_RED_SALTAR();
  Mesa mesa;
  ASSERT_FALSE(mesa.invitacion.empty());
  std::map<int, std::unique_ptr<Jugador>> invitados;
  for (int s = 2; s <= 4; ++s) {
    invitados[s] = Sentar(mesa, s);
    ASSERT_TRUE(
        mesa.host->HastaLinea(kInvitados[s] + " se sienta en el asiento " + std::to_string(s)));
  }
  mesa.host->Responder("");  // the match begins
  std::map<int, std::future<int>> estados;
  for (auto& [s, j] : invitados)
    estados[s] = std::async(std::launch::async, [&j = j] { return j->Jugar(Sencillo); });
  EXPECT_EQ(mesa.host->Jugar(Sencillo), 0);
  for (auto& [s, e] : estados) EXPECT_EQ(e.get(), 0) << invitados[s]->transcripcion;
  const std::string& host = mesa.host->transcripcion;
  EXPECT_NE(host.find("  Asiento 2 (Señor Cañizares): Berta\n"), std::string::npos) << host;
  EXPECT_TRUE(host.find("Ha ganado la partida.") != std::string::npos ||
              host.find("Ha perdido la partida.") != std::string::npos)
      << host;
  for (int s = 2; s <= 4; ++s) {
    const std::string& t = invitados[s]->transcripcion;
    // Its own narration: "Sus cartas son" names its cards, under the match's names.
    EXPECT_NE(t.find("Partida de\nPepe y Carmen\n contra\nBerta y Dámaso\n"), std::string::npos)
        << t;
    EXPECT_NE(t.find("El anfitrión ha dejado la mesa."), std::string::npos) << t;
    ComprobarTraza(mesa.Traza(s), s, kInvitados[s]);
  }
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// Signals between the scripts' threads.
struct Senal {
  std::promise<void> p;
  std::shared_future<void> f = p.get_future().share();
  std::atomic<bool> dada{false};
  void Dar() {
    if (!dada.exchange(true)) p.set_value();
  }
  bool Esperar(int segundos = 60) {
    return f.wait_for(std::chrono::seconds(segundos)) == std::future_status::ready;
  }
};

TEST(Red, QuienSeVaVuelveASuAsientoConLaMismaInvitacion) {
  SIN_RED_SALTAR();
  Mesa mesa;
  ASSERT_FALSE(mesa.invitacion.empty());
  auto berta = Sentar(mesa, 2);
  ASSERT_TRUE(mesa.host->HastaLinea("Berta se sienta en el asiento 2"));
  mesa.host->Responder("");
  Senal ida, vuelta;
  auto host = std::async(std::launch::async, [&] {
    return mesa.host->Jugar([&](const std::string& p) -> std::optional<std::string> {
      // The table stops while Berta comes back, so that the match is still on.
      if (mesa.host->transcripcion.find("Berta ha dejado la mesa") != std::string::npos) {
        ida.Dar();
        EXPECT_TRUE(vuelta.Esperar());
      }
      return Sencillo(p);
    });
  });
  // Her program ends at her first question, as when it is killed.
  ASSERT_TRUE(berta->Prompt());
  ::kill(berta->Pid(), SIGKILL);
  berta->Terminar();
  ASSERT_TRUE(ida.Esperar());
  auto otra = std::make_unique<Jugador>(std::vector<std::string>{
      "--texto", "--unirse", mesa.invitacion, "--traza-red", mesa.Traza(5)});
  otra->Prompt();
  otra->Responder("Berta");
  auto p = otra->Prompt();
  ASSERT_TRUE(p);
  EXPECT_EQ(*p, "Asiento (2) [2] ");
  EXPECT_NE(otra->transcripcion.find(
                "  Asiento 2 (Señor Cañizares): Berta, ausente (puede volver a él)\n"),
            std::string::npos)
      << otra->transcripcion;
  otra->Responder("");
  ASSERT_TRUE(otra->HastaLinea("Se sienta en el asiento 2."));
  vuelta.Dar();
  EXPECT_EQ(otra->Jugar(Sencillo), 0) << otra->transcripcion;
  EXPECT_EQ(host.get(), 0);
  const std::string& t = mesa.host->transcripcion;
  EXPECT_NE(t.find("Berta ha dejado la mesa: el ordenador juega en su lugar hasta que vuelva.\n"),
            std::string::npos);
  EXPECT_NE(t.find("Berta vuelve a la mesa, al asiento 2.\n"), std::string::npos) << t;
  // Back at her seat she reads her table and is asked again.
  EXPECT_NE(otra->transcripcion.find("\nBerta\n"), std::string::npos) << otra->transcripcion;
  ComprobarTraza(mesa.Traza(5), 2, "Berta");
}

TEST(Red, QuienNoContestaATiempoLoJuegaElOrdenadorHastaQueContesta) {
  SIN_RED_SALTAR();
  Mesa mesa({"--tiempo", "1"});
  ASSERT_FALSE(mesa.invitacion.empty());
  auto carmen = Sentar(mesa, 3);
  ASSERT_TRUE(mesa.host->HastaLinea("Carmen se sienta en el asiento 3"));
  mesa.host->Responder("");
  Senal callada, vuelta;
  auto host = std::async(std::launch::async, [&] {
    return mesa.host->Jugar([&](const std::string& p) -> std::optional<std::string> {
      if (mesa.host->transcripcion.find("Carmen no ha contestado") != std::string::npos) {
        callada.Dar();
        EXPECT_TRUE(vuelta.Esperar());
      }
      return Sencillo(p);
    });
  });
  auto pregunta = carmen->Prompt();
  ASSERT_TRUE(pregunta);
  ASSERT_TRUE(callada.Esperar(20)) << *pregunta << "\n----\n" << carmen->transcripcion;
  // Her answer comes late; from then on she is asked again.
  carmen->Responder(*Sencillo(*pregunta));
  EXPECT_TRUE(carmen->HastaLinea("ya la contestó el ordenador"));
  vuelta.Dar();
  EXPECT_EQ(carmen->Jugar(Sencillo), 0);
  EXPECT_EQ(host.get(), 0);
  const std::string& t = mesa.host->transcripcion;
  EXPECT_NE(t.find("Carmen no ha contestado en 1 segundo: el ordenador juega en su lugar hasta que "
                   "vuelva.\n"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("Carmen vuelve a la mesa, al asiento 3.\n"), std::string::npos) << t;
  EXPECT_NE(carmen->transcripcion.find(
                "Esa pregunta ya la contestó el ordenador por usted; se le pregunta de nuevo\n"
                "desde la próxima jugada.\n"),
            std::string::npos)
      << carmen->transcripcion;
}

TEST(Red, ElAnfitrionSeVaYLaMesaTerminaParaTodosConSuPartidaGuardada) {
  SIN_RED_SALTAR();
  Mesa mesa;
  ASSERT_FALSE(mesa.invitacion.empty());
  auto damaso = Sentar(mesa, 4);
  ASSERT_TRUE(mesa.host->HastaLinea("Dámaso se sienta en el asiento 4"));
  mesa.host->Responder("");
  auto guest = std::async(std::launch::async, [&] { return damaso->Jugar(Sencillo); });
  // At the table's first key wait the host leaves, and says yes to leaving.
  int esperas = 0;
  EXPECT_EQ(mesa.host->Jugar([&](const std::string& p) -> std::optional<std::string> {
    if (p == "> ") return ++esperas == 1 ? "s" : "";
    return Sencillo(p);
  }),
            0);
  EXPECT_EQ(guest.get(), 0);
  EXPECT_NE(damaso->transcripcion.find("El anfitrión ha dejado la mesa.\n"), std::string::npos)
      << damaso->transcripcion;
  EXPECT_TRUE(fs::exists(fs::path(mesa.Traza(4)).parent_path() / "partida.txt"));
  // Taken up again, the match has its guest back, reading its own seat's table.
  mesa.Reanudar();
  auto otra = Sentar(mesa, 4);
  ASSERT_TRUE(mesa.host->HastaLinea("Dámaso se sienta en el asiento 4"));
  mesa.host->Responder("");
  guest = std::async(std::launch::async, [&] { return otra->Jugar(Sencillo); });
  esperas = 0;
  EXPECT_EQ(mesa.host->Jugar([&](const std::string& p) -> std::optional<std::string> {
    if (p == "> ") return ++esperas == 2 ? "s" : "";
    return Sencillo(p);
  }),
            0);
  EXPECT_EQ(guest.get(), 0);
  EXPECT_NE(otra->transcripcion.find("\nDámaso\n"), std::string::npos) << otra->transcripcion;
  ComprobarTraza(mesa.Traza(4), 4, "Dámaso", false);
}

TEST(Red, UnInvitadoNoHablaConUnaMesaDeOtroCertificado) {
  SIN_RED_SALTAR();
  Mesa mesa;
  ASSERT_FALSE(mesa.invitacion.empty());
  std::string falsa = mesa.invitacion;
  falsa.back() = falsa.back() == '0' ? '1' : '0';
  Jugador j({"--texto", "--unirse", falsa, "--traza-red", mesa.Traza(2)});
  j.Prompt();
  j.Responder("Berta");
  EXPECT_EQ(j.Terminar(), 1);
  EXPECT_NE(j.transcripcion.find("No se puede entrar en la mesa: el certificado de la mesa no es "
                                 "el de la invitación (puede que alguien se haga pasar por ella): "
                                 "no se le envía nada\n"),
            std::string::npos)
      << j.transcripcion;
  EXPECT_EQ(Carpeta::LeerArchivo(mesa.Traza(2)), "");
  // The host saw nobody; the table takes the right invitation as before.
  auto berta = Sentar(mesa, 2);
  EXPECT_TRUE(mesa.host->HastaLinea("Berta se sienta en el asiento 2"));
  EXPECT_EQ(mesa.host->transcripcion.find("se levanta"), std::string::npos);
}

}  // namespace
}  // namespace e2e
