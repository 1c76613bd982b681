// The shared table's network over Qt: the host's key and certificate kept private and reused,
// a guest that checks the certificate against the invitation's fingerprint before it sends
// anything, the bound on a message's size, and a window's wait that keeps its events running.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QTimer>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

#include "ui/red/RedQt.h"

namespace mus::red {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct Carpeta {
  std::string ruta;
  Carpeta() {
    std::string p = (fs::temp_directory_path() / "mus-red-XXXXXX").string();
    if (::mkdtemp(p.data())) ruta = p;
  }
  ~Carpeta() { fs::remove_all(ruta); }
};

// What one end heard, waited for with a bound.
class Oido final : public EventosServidor, public EventosEnlace {
 public:
  void Abierta(int c, const std::string&) override { Anotar("abierta", c); }
  void Recibido(int c, const std::string& m) override {
    Anotar("recibido " + m.substr(0, 20), c, m.size());
  }
  void Cerrada(int c) override { Anotar("cerrada", c); }
  void Conectado() override { Anotar("conectado"); }
  void Recibido(const std::string& m) override { Anotar("llega " + m); }
  void Cerrado(const std::string& motivo) override { Anotar("cerrado " + motivo); }

  // Waits for something that starts with `inicio`; true when it came.
  bool Esperar(const std::string& inicio) {
    std::unique_lock l(m_);
    return cv_.wait_for(l, 10s, [&] {
      for (const std::string& s : oido_)
        if (s.starts_with(inicio)) return true;
      return false;
    });
  }
  bool Oyo(const std::string& inicio) {
    std::lock_guard l(m_);
    for (const std::string& s : oido_)
      if (s.starts_with(inicio)) return true;
    return false;
  }
  int conexion = 0;
  size_t tamano = 0;

 private:
  void Anotar(const std::string& s, int c = 0, size_t n = 0) {
    {
      std::lock_guard l(m_);
      oido_.push_back(s);
      if (c) conexion = c;
      if (n) tamano = n;
    }
    cv_.notify_all();
  }
  std::mutex m_;
  std::condition_variable cv_;
  std::vector<std::string> oido_;
};

TEST(Transporte, LaIdentidadSeHaceUnaVezYSoloLaLeeElJugador) {
  Carpeta c;
  std::string error;
  auto a = FabricaQt().IdentidadEn(c.ruta + "/datos", error);
  ASSERT_TRUE(a) << error;
  EXPECT_EQ(a->huella.size(), 64u);
  for (const char* f : {"red-clave.pem", "red-certificado.pem"}) {
    struct stat st {};
    ASSERT_EQ(::stat((c.ruta + "/datos/" + f).c_str(), &st), 0) << f;
    EXPECT_EQ(st.st_mode & 0777, 0600u) << f;
  }
  auto b = FabricaQt().IdentidadEn(c.ruta + "/datos", error);
  ASSERT_TRUE(b);
  EXPECT_EQ(a->huella, b->huella);
  // A damaged key is made again, not used.
  std::ofstream(c.ruta + "/datos/red-clave.pem") << "-----BEGIN PRIVATE KEY-----\nAAAA\n";
  auto d = FabricaQt().IdentidadEn(c.ruta + "/datos", error);
  ASSERT_TRUE(d);
  EXPECT_NE(d->huella, a->huella);
}

TEST(Transporte, ElInvitadoSoloHablaConElCertificadoDeLaInvitacion) {
  Carpeta c;
  std::string error;
  auto id = FabricaQt().IdentidadEn(c.ruta, error);
  ASSERT_TRUE(id) << error;
  Oido host;
  auto servidor = FabricaQt().Servir(0, *id, host, error);
  ASSERT_TRUE(servidor) << error;
  {
    // Another fingerprint: the connection goes before the WebSocket is even asked for.
    Oido invitado;
    std::string otra = id->huella;
    otra[0] = otra[0] == 'a' ? 'b' : 'a';
    auto e = FabricaQt().Conectar("127.0.0.1", servidor->Puerto(), otra, invitado);
    ASSERT_TRUE(invitado.Esperar("cerrado "));
    EXPECT_TRUE(invitado.Oyo("cerrado el certificado de la mesa no es el de la invitación"));
    EXPECT_FALSE(invitado.Oyo("conectado"));
    e->Enviar("{\"tipo\":\"hola\"}");
    e.reset();
    EXPECT_FALSE(host.Oyo("abierta"));
    EXPECT_FALSE(host.Oyo("recibido"));
  }
  Oido invitado;
  auto e = FabricaQt().Conectar("127.0.0.1", servidor->Puerto(), id->huella, invitado);
  ASSERT_TRUE(invitado.Esperar("conectado"));
  ASSERT_TRUE(host.Esperar("abierta"));
  e->Enviar("{\"tipo\":\"hola\"}");
  ASSERT_TRUE(host.Esperar("recibido {\"tipo\":\"hola\"}"));
  servidor->Enviar(host.conexion, "{\"tipo\":\"asientos\"}");
  EXPECT_TRUE(invitado.Esperar("llega {\"tipo\":\"asientos\"}"));
  // Past what the reader takes, the message still comes (the host answers it with an error);
  // past what the transport carries, the connection goes.
  e->Enviar(std::string(70 * 1024, ' '));
  ASSERT_TRUE(host.Esperar("recibido    "));
  EXPECT_EQ(host.tamano, 70u * 1024);
  e->Enviar(std::string(kMaximoTransporte + 1, ' '));
  EXPECT_TRUE(host.Esperar("cerrada"));
  EXPECT_TRUE(invitado.Esperar("cerrado"));
}

TEST(Transporte, LaEsperaDeUnaVentanaAtiendeSusEventos) {
  int argc = 1;
  char nombre[] = "prueba";
  char* argv[] = {nombre, nullptr};
  std::optional<QCoreApplication> app;
  if (!QCoreApplication::instance()) app.emplace(argc, argv);
  EsperaEventos espera;
  bool pintada = false;
  QTimer::singleShot(10, [&] { pintada = true; });
  std::thread t([&] {
    std::this_thread::sleep_for(100ms);
    espera.Despertar();
  });
  const auto antes = std::chrono::steady_clock::now();
  espera.Esperar(antes + 30s);
  t.join();
  EXPECT_TRUE(pintada) << "the window's events ran while it waited";
  EXPECT_LT(std::chrono::steady_clock::now() - antes, 20s) << "woken, not timed out";
  // Woken before it waits: it does not wait at all; the deadline ends a wait nobody wakes.
  espera.Despertar();
  espera.Esperar(std::chrono::steady_clock::now() + 30s);
  espera.Esperar(std::chrono::steady_clock::now() + 20ms);
}

}  // namespace
}  // namespace mus::red
