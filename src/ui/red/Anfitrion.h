#pragma once
// The host of a table shared over the network: it offers the seats the host's start dialog
// filled, lets guests with the invitation take them, seats a remote seat for each one taken
// when the match begins, asks each guest its own decisions, and sends each one its own table:
// the narration and the cards' text written from its seat, the score, the boxes. The host's
// table is the only table; a guest's program only shows what it is sent.
//
// The network's events come on the network's thread; the table calls in from its own. One
// lock keeps them apart; the table's thread waits for an answer through an Espera, so that a
// window can keep its events running meanwhile.
#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "comun/Azar.h"
#include "lances/AsientoMaquina.h"
#include "puertos/Asiento.h"
#include "puertos/Servicios.h"
#include "ui/red/Mensajes.h"
#include "ui/red/Red.h"

namespace mus {
class Form1;
struct Modulo;
}  // namespace mus

namespace mus::red {

inline constexpr uint16_t kPuertoPorDefecto = 7177;

// How the table's thread waits for a guest's answer.
class Espera {
 public:
  virtual ~Espera() = default;
  // Returns once Despertar has been called since the last return, or at `hasta`.
  virtual void Esperar(std::chrono::steady_clock::time_point hasta) = 0;
  // From any thread.
  virtual void Despertar() = 0;
};

// Blocked on a condition variable: the terminal.
class EsperaBloqueante final : public Espera {
 public:
  void Esperar(std::chrono::steady_clock::time_point hasta) override;
  void Despertar() override;

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool despierta_ = false;
};

struct AjustesAnfitrion {
  uint16_t puerto = kPuertoPorDefecto;
  std::chrono::milliseconds tiempo{60000};  // what a guest has to answer
  std::optional<uint32_t> semilla;          // for the computer that stands in for a guest
  // How long a wrong code waits for its answer.
  std::chrono::milliseconds retrasoCodigo{1000};
};

class Anfitrion final : public EventosServidor {
 public:
  enum class Estado { Esperando, Ocupado, Ordenador, Ausente };
  struct Sitio {
    Estado estado = Estado::Ordenador;
    std::string personaje;  // the character the host chose there
    std::string nombre;     // the guest's, when one holds it or held it
  };

  Anfitrion(AjustesAnfitrion ajustes, Espera* espera = nullptr);
  ~Anfitrion() override;
  Anfitrion(const Anfitrion&) = delete;
  Anfitrion& operator=(const Anfitrion&) = delete;

  // Opens the server with the identity kept in `carpeta` (the player's data folder); the
  // reason, in Spanish, when it cannot.
  std::optional<std::string> Abrir(FabricaRed& red, const std::string& carpeta);
  // Over a server made elsewhere (the tests' fake), with this code and fingerprint.
  void Usar(std::unique_ptr<Servidor> servidor, std::string host, std::string codigo,
            std::string huella);
  std::string Invitacion() const;
  std::string Codigo() const { return codigo_; }

  // Where the lines for the host's own screen go (joins, leaves, timeouts), written on the
  // table's thread whenever it calls in.
  void FijarPantalla(std::function<void(const std::string&)> pantalla);
  // Shows what has happened since the last call; for a wait of the host's own.
  void MostrarNovedades();

  // A new table is about to load under the characters of `modulo`: seats 2 to 4 are offered
  // (those still held stay so); guests may sit until Empezar.
  void AbrirSala(const Modulo& modulo);
  std::array<Sitio, 5> Sitios() const;
  // The match begins: each seat taken gets a remote seat (its person named, its narration
  // kept), each free one goes to the computer. Before the table loads.
  void Empezar(Form1& mesa);
  // Sends each guest what has changed of its table since it was last sent; the table calls
  // it at each of its stops (a key wait, a box, a decision).
  void Difundir();
  // The table closes (new players, or the end): nothing more is read of it.
  void Cerrar();
  // A box of the table's own: to every guest too.
  void Caja(const std::string& texto, const std::string& titulo);
  // The host leaves: every guest is told `texto`, and the connections close.
  void Terminar(const std::string& texto);

  // The remote seat's question: the guest's answer, checked; nothing when the computer must
  // decide (the guest is away, does not answer in time, or its connection drops meanwhile).
  std::optional<Contestacion> Pedir(int asiento, Pregunta p, const Vista& v);

  // A seat played at the guest's program, or by the computer while its guest is away.
  std::unique_ptr<Asiento> AsientoRemoto(int asiento);
  // The host's own seat, which sends the guests the table before each of its decisions.
  std::unique_ptr<Asiento> AsientoPropio(Asiento& propio);
  // The table's boxes over `propios`, sent to the guests too.
  std::unique_ptr<Servicios> Cajas(Servicios& propios);

  // EventosServidor, on the network's thread.
  void Abierta(int conexion, const std::string& direccion) override;
  void Recibido(int conexion, const std::string& mensaje) override;
  void Cerrada(int conexion) override;

  // Bounds a guest is held to.
  static constexpr int kMaximoConexiones = 16;
  static constexpr int kIntentosCodigo = 3;
  static constexpr double kRitmo = 20;       // messages a second, on average
  static constexpr double kRafaga = 40;      // at once
  static constexpr int kExcesosCorte = 200;  // refused for rate before the connection is cut

 private:
  struct Conexion {
    std::string direccion;
    enum class Fase { Nueva, Admitida, Sentada } fase = Fase::Nueva;
    int asiento = 0;
    double fichas = kRafaga;
    std::chrono::steady_clock::time_point repuesto = std::chrono::steady_clock::now();
    int excesos = 0;
    std::chrono::steady_clock::time_point avisoExceso{};
    bool empezada = false;  // has its "empieza"
    std::string enviado;    // the last "mesa" sent
  };
  struct Puesto {
    Sitio sitio;
    int conexion = -1;      // the guest's, while connected
    bool presente = false;  // answers: it is asked, not the computer
  };
  struct Pedido {
    long id = 0;
    Pregunta pregunta = Pregunta::Mus;
    Vista vista;
    std::optional<Contestacion> respuesta;
    bool activo = false;
  };
  // What the table showed a seat at its last stop.
  struct Instantanea {
    std::string mesa;  // the "mesa" message
  };

  void EnviarL(int conexion, const Json& j, int retrasoMs = 0);
  void ErrorL(int conexion, const std::string& texto, int retrasoMs = 0);
  void AvisarL(const std::string& texto);  // to the host's screen and every guest seated
  void CerrarL(int conexion);
  Json AsientosL() const;
  void EnviarAsientosL();
  void EnviarEmpiezaL(int conexion);
  void Atender(int conexion, Conexion& c, const Json& j);
  void Hola(int conexion, Conexion& c, const Json& j);
  void Sentarse(int conexion, Conexion& c, const Json& j);
  void Responder(int conexion, Conexion& c, const Json& j);
  bool Ritmo(int conexion, Conexion& c);
  std::string TextoNombre(int asiento) const;

  AjustesAnfitrion ajustes_;
  EsperaBloqueante esperaPropia_;
  Espera& espera_;
  std::string host_, codigo_, huella_;

  mutable std::mutex m_;
  std::map<int, Conexion> conexiones_;
  std::map<std::string, int> fallos_;  // wrong codes by address
  std::set<std::string> cortadas_;     // addresses cut after too many
  std::array<Puesto, 5> puestos_{};
  bool empezada_ = false;
  std::string nombreAnfitrion_;
  std::array<Pedido, 5> pedidos_{};
  long siguienteId_ = 1;
  std::array<Instantanea, 5> instantaneas_{};
  Json empieza_;  // what "empieza" says but the seat
  std::deque<std::string> novedades_;
  std::function<void(const std::string&)> pantalla_;
  Form1* mesa_ = nullptr;          // on the table's thread only
  std::array<bool, 5> remotos_{};  // the seats guests play at this table

  std::unique_ptr<Servidor> servidor_;  // last: it stops first, and no event comes after
};

}  // namespace mus::red
