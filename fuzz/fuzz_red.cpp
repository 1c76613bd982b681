// Fuzz target: the messages of a shared table. Each input is lines, each line a message: to the
// host from a guest (on connection 1, or 2 after "2:"), and also read as the guest reads what a
// host sends (the table's copy, the view of a question, an answer checked against a view) and
// as an invitation. Whatever comes in, nothing crashes, and every message the host sends is one
// a guest can read: a JSON object with its type, within the bounds.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Comprobar.h"
#include "ui/red/Anfitrion.h"
#include "ui/red/Invitado.h"
#include "ui/red/Mensajes.h"

namespace {

using namespace mus::red;

class ServidorFalso final : public Servidor {
 public:
  uint16_t Puerto() const override { return 1; }
  void Enviar(int, const std::string& m, int retraso) override {
    COMPROBAR(retraso >= 0);
    Lectura l = LeerMensaje(m);
    COMPROBAR(l.objeto.has_value());
  }
  void Cerrar(int, int) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
  const std::string entrada(reinterpret_cast<const char*>(datos), n);
  Anfitrion a(AjustesAnfitrion{.tiempo = std::chrono::milliseconds(1),
                               .semilla = 1,
                               .retrasoCodigo = std::chrono::milliseconds(0)});
  a.Usar(std::make_unique<ServidorFalso>(), "127.0.0.1", "abcdefghijkm", std::string(64, '0'));
  mus::Modulo modulo;
  a.AbrirSala(modulo);
  a.Abierta(1, "10.0.0.1");
  a.Abierta(2, "10.0.0.2");
  static Invitado invitado;
  mus::Reglas reglas;
  mus::RegistroMano registro;
  mus::Vista v;
  v.asiento = 2;
  v.mano = {0, 1, 2, 3, 4};
  v.Orden = {0, 1, 2, 3, 4};
  v.reglas = &reglas;
  v.registro = &registro;
  size_t i = 0;
  while (i <= entrada.size()) {
    size_t fin = entrada.find('\n', i);
    if (fin == std::string::npos) fin = entrada.size();
    std::string linea = entrada.substr(i, fin - i);
    i = fin + 1;
    int conexion = 1;
    if (linea.rfind("2:", 0) == 0) {
      conexion = 2;
      linea.erase(0, 2);
    }
    a.Recibido(conexion, linea);
    LeerInvitacion(linea);
    Lectura l = LeerMensaje(linea);
    if (!l.objeto) continue;
    const Json& j = *l.objeto;
    invitado.Tratar(j);
    if (auto vista = j.find("vista"); vista != j.end()) invitado.VistaDe(*vista);
    for (Pregunta p : {Pregunta::Mus, Pregunta::Descarte, Pregunta::Apertura, Pregunta::Respuesta,
                       Pregunta::Declaracion, Pregunta::Senas}) {
      v.Apuesta = j.contains("ordago") ? mus::ApuestaOrdago : 0;
      auto r = LeerContestacion(p, v, j);
      if (auto* c = std::get_if<Contestacion>(&r)) {
        // An answer taken is one that travels back as it was read.
        const Json otra = ContestacionAJson(p, *c);
        auto r2 = LeerContestacion(p, v, otra);
        COMPROBAR(std::holds_alternative<Contestacion>(r2));
      }
    }
  }
  a.Cerrada(1);
  a.Cerrada(2);
  return 0;
}
