// The host of a shared table as its guests' messages reach it, over a server that records what
// it is told to send: the table's code, the bounds of a message, the seats, who may answer what
// and when, a flood, a guest that does not answer in time, one that drops and comes back.
#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <thread>

#include "mesa/Modulo.h"
#include "mesa/Vista.h"
#include "partida/Form1.h"
#include "puertos/Reproductor.h"
#include "ui/autojuego/Autojuego.h"
#include "ui/red/Anfitrion.h"
#include "ui/red/Mensajes.h"

namespace mus::red {
namespace {

const std::string kCodigo = "abcdefghijkm";

class ServidorFalso final : public Servidor {
 public:
  struct Envio {
    int conexion;
    Json mensaje;
    int retraso;
  };
  uint16_t Puerto() const override { return 7177; }
  void Enviar(int conexion, const std::string& mensaje, int retrasoMs) override {
    std::lock_guard l(m_);
    envios_.push_back({conexion, Json::parse(mensaje), retrasoMs});
  }
  void Cerrar(int conexion, int retrasoMs) override {
    std::lock_guard l(m_);
    cerradas_[conexion] = retrasoMs;
  }
  // What connection `c` was sent since the last call.
  std::vector<Envio> De(int c) {
    std::lock_guard l(m_);
    std::vector<Envio> r;
    for (size_t i = leidos_[c]; i < envios_.size(); ++i)
      if (envios_[i].conexion == c) r.push_back(envios_[i]);
    leidos_[c] = envios_.size();
    return r;
  }
  bool Cerrada(int c) {
    std::lock_guard l(m_);
    return cerradas_.contains(c);
  }
  int RetrasoCierre(int c) {
    std::lock_guard l(m_);
    return cerradas_.at(c);
  }
  // Waits until connection `c` is sent a message of type `tipo`; that message.
  std::optional<Json> Esperar(int c, const std::string& tipo) {
    for (int i = 0; i < 2000; ++i) {
      {
        std::lock_guard l(m_);
        for (size_t k = leidos_[c]; k < envios_.size(); ++k)
          if (envios_[k].conexion == c && envios_[k].mensaje["tipo"] == tipo) {
            leidos_[c] = k + 1;
            return envios_[k].mensaje;
          }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
  }

 private:
  std::mutex m_;
  std::vector<Envio> envios_;
  std::map<int, size_t> leidos_;
  std::map<int, int> cerradas_;
};

std::vector<std::string> Tipos(const std::vector<ServidorFalso::Envio>& e) {
  std::vector<std::string> r;
  for (const auto& x : e) r.push_back(x.mensaje["tipo"]);
  return r;
}
std::string Texto(const std::vector<ServidorFalso::Envio>& e) {
  return e.empty() ? "" : e.back().mensaje.value("texto", "");
}

struct Sala {
  Modulo modulo;
  ServiciosMudos ui;
  ReproductorMudo mp;
  Azar azar{5};
  Form1 mesa{modulo, ui, mp, azar, "/nonexistent"};
  ServidorFalso* servidor;
  Anfitrion a;

  explicit Sala(std::chrono::milliseconds tiempo = std::chrono::seconds(60))
      : a(AjustesAnfitrion{
            .tiempo = tiempo, .semilla = 1, .retrasoCodigo = std::chrono::milliseconds(700)}) {
    auto s = std::make_unique<ServidorFalso>();
    servidor = s.get();
    a.Usar(std::move(s), "192.0.2.7", kCodigo, std::string(64, 'a'));
    modulo.NombreJugador = "Ana";
    a.AbrirSala(modulo);
  }
  void Mandar(int c, const Json& j) { a.Recibido(c, Escribir(j)); }
  // A guest at `asiento`, as `nombre`, on connection `c`.
  void Sentar(int c, int asiento, const std::string& nombre) {
    a.Abierta(c, "10.0.0." + std::to_string(c));
    Mandar(c, {{"tipo", "hola"}, {"version", 1}, {"codigo", kCodigo}});
    Mandar(c, {{"tipo", "sentarse"}, {"asiento", asiento}, {"nombre", nombre}});
    auto e = servidor->De(c);
    ASSERT_FALSE(e.empty());
    ASSERT_EQ(e[1].mensaje["tipo"], "sentado") << e[1].mensaje.dump();
  }
};

// A view of seat 2 in grande, with a bet standing when `apuesta` is not 0.
Vista VistaGrande(int16_t apuesta = 0) {
  static const Reglas reglas;
  static const RegistroMano registro;
  Vista v;
  v.asiento = 2;
  v.mano = {0, 10, 9, 5, 1};
  v.estado = Paso::EnvitesGrande;
  v.lance = 0;
  v.Orden = {0, 1, 2, 3, 4};
  v.Apuesta = apuesta;
  v.reglas = &reglas;
  v.registro = &registro;
  return v;
}

TEST(Anfitrion, LaInvitacionLlevaDireccionPuertoCodigoYHuella) {
  Sala s;
  EXPECT_EQ(s.a.Invitacion(), "mus://192.0.2.7:7177/" + kCodigo + "/" + std::string(64, 'a'));
  auto i = LeerInvitacion(s.a.Invitacion());
  ASSERT_TRUE(i);
  EXPECT_EQ(i->Texto(), s.a.Invitacion());
  EXPECT_TRUE(LeerInvitacion("mus://[::1]:80/" + kCodigo + "/" + std::string(64, 'F')));
  for (const std::string& mala :
       {"mus://h:0/" + kCodigo + "/" + std::string(64, 'a'),
        "mus://h:1/abc/" + std::string(64, 'a'),
        "mus://h:1/" + kCodigo + "/" + std::string(63, 'a'), "http://h:1/" + kCodigo + "/x",
        "mus://h;rm:1/" + kCodigo + "/" + std::string(64, 'a'),
        "mus://h:1/" + kCodigo + "l" + "/x"})
    EXPECT_FALSE(LeerInvitacion(mala)) << mala;
  // 60 random bits, different each time.
  EXPECT_EQ(NuevoCodigo().size(), 12u);
  EXPECT_NE(NuevoCodigo(), NuevoCodigo());
}

TEST(Anfitrion, TresCodigosEquivocadosSeContestanDespacioYCortanLaDireccion) {
  Sala s;
  s.a.Abierta(1, "10.0.0.9");
  for (int i = 1; i <= 3; ++i) {
    s.Mandar(1, {{"tipo", "hola"}, {"version", 1}, {"codigo", "zzzzzzzzzzzz"}});
    auto e = s.servidor->De(1);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].mensaje["tipo"], "error");
    EXPECT_EQ(e[0].retraso, 700) << "a wrong code is answered slowly";
    EXPECT_EQ(s.servidor->Cerrada(1), i == 3);
  }
  EXPECT_EQ(s.servidor->RetrasoCierre(1), 700);
  // That address is refused from then on, the right code or not; another still comes in.
  s.a.Abierta(2, "10.0.0.9");
  EXPECT_TRUE(s.servidor->Cerrada(2));
  s.a.Abierta(3, "10.0.0.10");
  s.Mandar(3, {{"tipo", "hola"}, {"version", 1}, {"codigo", kCodigo}});
  EXPECT_EQ(Tipos(s.servidor->De(3)), std::vector<std::string>{"asientos"});
  EXPECT_FALSE(s.servidor->Cerrada(3));
}

TEST(Anfitrion, UnMensajeQueNoCabeTieneSuErrorYLaConexionSigue) {
  Sala s;
  s.a.Abierta(1, "10.0.0.1");
  const std::vector<std::pair<std::string, std::string>> casos{
      {std::string(kMaximoMensaje + 1, ' '), "mensaje demasiado largo (más de 65536 bytes)"},
      {std::string(33, '[') + std::string(33, ']'), "el mensaje anida más de 32 niveles"},
      {std::string("{\"tipo\":\"hola\"\0}", 16), "el mensaje lleva un NUL"},
      {"{\"tipo\":\"\xff\"}", "el mensaje no es UTF-8 válido"},
      {"[1,2]", "el mensaje no es un objeto JSON"},
      {"{\"tipo\":3}", "el mensaje no dice su «tipo»"},
      {"{\"tipo\":\"sentarse\",\"asiento\":2,\"nombre\":\"X\"}",
       "Empiece con «hola» y el código de la mesa."},
      {"{\"tipo\":\"hola\",\"version\":1,\"codigo\":\"" + kCodigo + "\"}", ""},
      {"{\"tipo\":\"fichero\",\"ruta\":\"/etc/passwd\"}", "Tipo de mensaje desconocido."},
  };
  for (const auto& [mensaje, error] : casos) {
    s.a.Recibido(1, mensaje);
    auto e = s.servidor->De(1);
    ASSERT_EQ(e.size(), 1u) << mensaje.substr(0, 40);
    if (error.empty())
      EXPECT_EQ(e[0].mensaje["tipo"], "asientos");
    else
      EXPECT_EQ(e[0].mensaje.value("texto", ""), error) << mensaje.substr(0, 40);
  }
  EXPECT_FALSE(s.servidor->Cerrada(1));
}

TEST(Anfitrion, LosNombresSeCompruebanComoEnLaVentanaDeInicio) {
  Sala s;
  s.a.Abierta(1, "10.0.0.1");
  s.Mandar(1, {{"tipo", "hola"}, {"version", 1}, {"codigo", kCodigo}});
  s.servidor->De(1);
  const std::vector<std::pair<std::string, std::string>> casos{
      {"Ana>", "El nombre no puede llevar «>»."},
      {"Ana\tBel", "El nombre no puede llevar caracteres de control."},
      {"Ana\x7f", "El nombre no puede llevar caracteres de control."},
      {"Ana\u0085", "El nombre no puede llevar caracteres de control."},
      {std::string(21, 'x'), "Caben 20 letras en el nombre."},
      {"   ", "Escriba un nombre."},
      {"Ana", "Ya hay en la mesa quien se llama Ana."},
  };
  for (const auto& [nombre, error] : casos) {
    s.Mandar(1, {{"tipo", "sentarse"}, {"asiento", 2}, {"nombre", nombre}});
    EXPECT_EQ(Texto(s.servidor->De(1)), error) << nombre;
  }
  s.Mandar(1, {{"tipo", "sentarse"}, {"asiento", 1}, {"nombre", "Eva"}});
  EXPECT_EQ(Texto(s.servidor->De(1)), "«asiento» debe ser 2, 3 o 4.");
  // Twenty letters, accents and all, fit; the seat is then taken.
  s.Mandar(1, {{"tipo", "sentarse"}, {"asiento", 2}, {"nombre", "Ñáéíóúñáéíóúñáéíóúñá"}});
  EXPECT_EQ(s.servidor->De(1)[0].mensaje["tipo"], "sentado");
  s.Sentar(2, 3, "Eva");
  s.Mandar(2, {{"tipo", "sentarse"}, {"asiento", 4}, {"nombre", "Eva"}});
  EXPECT_EQ(Texto(s.servidor->De(2)), "Ya tiene asiento: el 3.");
  s.a.Abierta(3, "10.0.0.3");
  s.Mandar(3, {{"tipo", "hola"}, {"version", 1}, {"codigo", kCodigo}});
  s.Mandar(3, {{"tipo", "sentarse"}, {"asiento", 3}, {"nombre", "Luz"}});
  EXPECT_EQ(Texto(s.servidor->De(3)), "El asiento 3 no está libre.");
}

TEST(Anfitrion, CadaInvitadoContestaSoloPorSuAsientoYCuandoSeLePregunta) {
  Sala s;
  s.Sentar(2, 2, "Berta");
  s.Sentar(3, 3, "Carmen");
  s.a.Empezar(s.mesa);
  s.servidor->De(2);
  // Nobody has asked yet.
  s.Mandar(2, {{"tipo", "respuesta"}, {"id", 1}, {"asiento", 2}, {"codigo", 0}});
  EXPECT_EQ(Texto(s.servidor->De(2)), "No es su turno: nadie le ha preguntado eso.");
  std::future<std::optional<Contestacion>> f = std::async(
      std::launch::async, [&] { return s.a.Pedir(2, Pregunta::Apertura, VistaGrande()); });
  const std::optional<Json> pide = s.servidor->Esperar(2, "pide");
  ASSERT_TRUE(pide);
  EXPECT_EQ((*pide)["decision"], "apertura");
  const long id = (*pide)["id"];
  const std::vector<std::pair<std::pair<int, Json>, std::string>> casos{
      {{3, {{"tipo", "respuesta"}, {"id", id}, {"asiento", 2}, {"codigo", 0}}},
       "Solo puede jugar por su asiento, el 3."},
      {{3, {{"tipo", "respuesta"}, {"id", id}, {"asiento", 3}, {"codigo", 0}}},
       "No es su turno: nadie le ha preguntado eso."},
      {{2, {{"tipo", "respuesta"}, {"id", id + 1}, {"asiento", 2}, {"codigo", 0}}},
       "No es su turno: nadie le ha preguntado eso."},
      {{2, {{"tipo", "respuesta"}, {"id", id}, {"asiento", 2}, {"codigo", 7}}},
       "«codigo» debe ser 0, 1, 2 o 3"},
      {{2, {{"tipo", "respuesta"}, {"id", id}, {"asiento", 2}, {"codigo", true}}},
       "«codigo» debe ser 0, 1, 2 o 3"},
      {{2, {{"tipo", "respuesta"}, {"id", id}, {"asiento", 2}, {"codigo", 2}, {"piedras", 37}}},
       "«piedras» debe ser un número entero de 2 a 36"},
  };
  for (const auto& [envio, error] : casos) {
    s.Mandar(envio.first, envio.second);
    EXPECT_EQ(Texto(s.servidor->De(envio.first)), error) << envio.second.dump();
  }
  s.Mandar(2, {{"tipo", "respuesta"}, {"id", id}, {"asiento", 2}, {"codigo", 2}, {"piedras", 5}});
  const std::optional<Contestacion> r = f.get();
  ASSERT_TRUE(r);
  EXPECT_EQ(std::get<Jugada>(*r), (Jugada{2, 5}));
  // Answered once: the same answer again is out of turn.
  s.Mandar(2, {{"tipo", "respuesta"}, {"id", id}, {"asiento", 2}, {"codigo", 0}});
  EXPECT_EQ(Texto(s.servidor->De(2)), "No es su turno: nadie le ha preguntado eso.");

  // An órdago takes no quiero or quiero; a discard one to four of the seat's cards.
  f = std::async(std::launch::async,
                 [&] { return s.a.Pedir(2, Pregunta::Respuesta, VistaGrande(ApuestaOrdago)); });
  long id2 = (*s.servidor->Esperar(2, "pide"))["id"];
  s.Mandar(2, {{"tipo", "respuesta"}, {"id", id2}, {"asiento", 2}, {"codigo", 3}});
  EXPECT_EQ(Texto(s.servidor->De(2)),
            "a un órdago se contesta con «codigo» 0 (no quiero) o 1 (quiero)");
  s.Mandar(2, {{"tipo", "respuesta"}, {"id", id2}, {"asiento", 2}, {"codigo", 1}});
  EXPECT_EQ(std::get<Jugada>(*f.get()), (Jugada{1, 0}));
  f = std::async(std::launch::async,
                 [&] { return s.a.Pedir(2, Pregunta::Descarte, VistaGrande()); });
  id2 = (*s.servidor->Esperar(2, "pide"))["id"];
  for (const Json& malas : {Json::array(), Json{1, 1}, Json{5}, Json{1, 2, 3, 4, 1}, Json("1 3")}) {
    s.Mandar(2, {{"tipo", "respuesta"}, {"id", id2}, {"asiento", 2}, {"cartas", malas}});
    EXPECT_EQ(Texto(s.servidor->De(2)),
              "«cartas» debe ser una lista de 1 a 4 números de carta (1 a 4)")
        << malas.dump();
  }
  s.Mandar(2, {{"tipo", "respuesta"}, {"id", id2}, {"asiento", 2}, {"cartas", {4, 2}}});
  const Descarte d = std::get<Descarte>(*f.get());
  EXPECT_EQ(d.nTiradas, 2);
  EXPECT_EQ(d.tiradas[0], 2);
  EXPECT_EQ(d.tiradas[1], 4);
}

TEST(Anfitrion, UnaRiadaSeRechazaYSeCortaYLaMesaSigue) {
  Sala s;
  s.Sentar(2, 2, "Berta");
  s.Sentar(3, 3, "Carmen");
  s.a.Empezar(s.mesa);
  s.servidor->De(2);
  for (int i = 0; i < 1000; ++i)
    s.Mandar(2, {{"tipo", "respuesta"}, {"id", 99}, {"asiento", 2}, {"codigo", 0}});
  const auto e = s.servidor->De(2);
  int ritmo = 0;
  for (const auto& x : e) ritmo += x.mensaje.value("texto", "").starts_with("Demasiados mensajes");
  // Not one answer each: a few, then the connection goes.
  EXPECT_LT(e.size(), 100u);
  EXPECT_GE(ritmo, 2);
  EXPECT_TRUE(s.servidor->Cerrada(2));
  EXPECT_FALSE(s.servidor->Cerrada(3));
  auto f =
      std::async(std::launch::async, [&] { return s.a.Pedir(3, Pregunta::Mus, VistaGrande()); });
  const long id = (*s.servidor->Esperar(3, "pide"))["id"];
  s.Mandar(3, {{"tipo", "respuesta"}, {"id", id}, {"asiento", 3}, {"mus", false}});
  EXPECT_EQ(std::get<bool>(*f.get()), false);
}

TEST(Anfitrion, QuienNoContestaATiempoLoJuegaElOrdenadorHastaQueVuelve) {
  Sala s(std::chrono::milliseconds(50));
  s.Sentar(2, 2, "Berta");
  s.Sentar(3, 3, "Carmen");
  s.a.Empezar(s.mesa);
  std::vector<std::string> pantalla;
  s.a.FijarPantalla([&](const std::string& l) { pantalla.push_back(l); });
  EXPECT_FALSE(s.a.Pedir(2, Pregunta::Mus, VistaGrande()));
  const std::string aviso =
      "Berta no ha contestado en 0 segundos: el ordenador juega en su lugar hasta que vuelva.";
  EXPECT_EQ(pantalla.back(), aviso);
  EXPECT_EQ(s.servidor->Esperar(3, "aviso")->value("texto", ""), aviso);
  // Away: the computer decides at once, nobody is asked.
  s.servidor->De(2);
  EXPECT_FALSE(s.a.Pedir(2, Pregunta::Mus, VistaGrande()));
  EXPECT_EQ(Tipos(s.servidor->De(2)), std::vector<std::string>{});
  // Its late answer brings it back for the next decision.
  s.Mandar(2, {{"tipo", "respuesta"}, {"id", 1}, {"asiento", 2}, {"mus", true}});
  EXPECT_EQ(Texto(s.servidor->De(2)).substr(0, 6), "Berta ");
  auto f =
      std::async(std::launch::async, [&] { return s.a.Pedir(2, Pregunta::Mus, VistaGrande()); });
  const long id = (*s.servidor->Esperar(2, "pide"))["id"];
  s.Mandar(2, {{"tipo", "respuesta"}, {"id", id}, {"asiento", 2}, {"mus", true}});
  EXPECT_EQ(std::get<bool>(*f.get()), true);
}

TEST(Anfitrion, QuienSeDesconectaVuelveASuAsientoConSuNombre) {
  Sala s;
  s.Sentar(2, 2, "Berta");
  s.a.Empezar(s.mesa);
  auto f =
      std::async(std::launch::async, [&] { return s.a.Pedir(2, Pregunta::Mus, VistaGrande()); });
  ASSERT_TRUE(s.servidor->Esperar(2, "pide"));
  s.a.Cerrada(2);
  EXPECT_FALSE(f.get());  // the computer decides, without waiting out the time
  EXPECT_EQ(s.a.Sitios()[2].estado, Anfitrion::Estado::Ausente);
  // Someone else with the invitation cannot take it; Berta can.
  s.a.Abierta(5, "10.0.0.5");
  s.Mandar(5, {{"tipo", "hola"}, {"version", 1}, {"codigo", kCodigo}});
  s.Mandar(5, {{"tipo", "sentarse"}, {"asiento", 2}, {"nombre", "Luz"}});
  EXPECT_EQ(Texto(s.servidor->De(5)), "Ese asiento es de Berta.");
  s.Mandar(5, {{"tipo", "sentarse"}, {"asiento", 2}, {"nombre", "Berta"}});
  EXPECT_EQ(Tipos(s.servidor->De(5)),
            (std::vector<std::string>{"sentado", "aviso", "asientos", "empieza", "mesa"}));
  f = std::async(std::launch::async, [&] { return s.a.Pedir(2, Pregunta::Mus, VistaGrande()); });
  const long id = (*s.servidor->Esperar(5, "pide"))["id"];
  s.Mandar(5, {{"tipo", "respuesta"}, {"id", id}, {"asiento", 2}, {"mus", true}});
  EXPECT_EQ(std::get<bool>(*f.get()), true);
}

}  // namespace
}  // namespace mus::red
