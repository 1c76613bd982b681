#pragma once
// Scripted stand-ins for the outside world: window services that answer from a queue and
// record every box, a player that records what it is asked, and fixed random draws.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <variant>
#include <vector>

#include "comun/Azar.h"
#include "partida/Form1.h"
#include "puertos/Dialog.h"
#include "puertos/Observador.h"
#include "puertos/Reproductor.h"
#include "puertos/Servicios.h"
#include "puertos/Voz.h"

namespace mus {
// A step in a failure message, by its number.
inline void PrintTo(Paso p, std::ostream* os) { *os << static_cast<int>(p); }
// A button of the betting dialog: its text, and whether it is hidden or disabled.
inline void PrintTo(const Dialog::Boton& b, std::ostream* os) {
  *os << b.texto << (b.visible ? "" : " oculto") << (b.activo ? "" : " inactivo");
}
}  // namespace mus

namespace mus::prueba {

// One box as it was shown.
struct Caja {
  enum class Tipo { Informacion, Pregunta, Entrada, Dialog } tipo;
  std::string texto, titulo;
  Icono icono = Icono::Ninguno;
  bool defectoSi = false;                  // question boxes
  std::string defecto;                     // input boxes
  std::array<Dialog::Boton, 4> botones{};  // betting dialog
  std::string text2;                       // the narration panel when the box was shown

  bool operator==(const Caja&) const = default;
};

// A box in a failure message: what the user reads in it, and the panel it was shown over.
inline void PrintTo(const Caja& c, std::ostream* os) {
  static const char* const tipos[] = {"Informacion", "Pregunta", "Entrada", "Dialog"};
  *os << tipos[static_cast<int>(c.tipo)] << "{\"" << c.texto << "\", \"" << c.titulo << "\"";
  if (c.tipo == Caja::Tipo::Entrada) *os << ", defecto \"" << c.defecto << "\"";
  if (c.tipo == Caja::Tipo::Pregunta)
    *os << ", icono " << static_cast<int>(c.icono) << ", si " << c.defectoSi;
  if (c.tipo == Caja::Tipo::Dialog)
    for (const auto& b : c.botones) {
      *os << ", [";
      PrintTo(b, os);
      *os << "]";
    }
  if (!c.text2.empty()) *os << ", panel \"" << c.text2 << "\"";
  *os << "}";
}

// Answers in the order the boxes come: bool for a question, string for an input box, int
// for the betting dialog. An unexpected box or a missing answer fails the test.
class ServiciosFalsos final : public Servicios {
 public:
  using Respuesta = std::variant<bool, std::string, int>;
  std::deque<Respuesta> respuestas;
  std::vector<Caja> cajas;
  const mus::Mesa* mesa = nullptr;  // when set, each box records the panel as it stood

  void Responder(std::initializer_list<Respuesta> r) {
    respuestas.insert(respuestas.end(), r.begin(), r.end());
  }

  void Informacion(const std::string& texto, const std::string& titulo) override {
    cajas.push_back(
        {Caja::Tipo::Informacion, texto, titulo, Icono::Ninguno, false, "", {}, Panel()});
  }
  bool Pregunta(const std::string& texto, const std::string& titulo, Icono icono,
                bool defectoSi) override {
    cajas.push_back({Caja::Tipo::Pregunta, texto, titulo, icono, defectoSi, "", {}, Panel()});
    return Tomar<bool>(false);
  }
  std::string Entrada(const std::string& texto, const std::string& titulo,
                      const std::string& defecto) override {
    cajas.push_back(
        {Caja::Tipo::Entrada, texto, titulo, Icono::Ninguno, false, defecto, {}, Panel()});
    return Tomar<std::string>("");
  }
  int MostrarDialog(const Dialog& d) override {
    cajas.push_back(
        {Caja::Tipo::Dialog, "", d.Caption, Icono::Ninguno, false, "", d.Command1, Panel()});
    return Tomar<int>(0);
  }

 private:
  std::string Panel() const { return mesa ? mesa->Text2 : ""; }
  template <typename T>
  T Tomar(T siFalta) {
    if (respuestas.empty()) {
      ADD_FAILURE() << "box without a scripted answer: " << cajas.back().titulo;
      return siFalta;
    }
    Respuesta r = respuestas.front();
    respuestas.pop_front();
    if (!std::holds_alternative<T>(r)) {
      ADD_FAILURE() << "scripted answer of the wrong kind for box: " << cajas.back().titulo;
      return siFalta;
    }
    return std::get<T>(r);
  }
};

// Records every call, as text: "veces 1", "abrir Son_DaUnaCarta.wav", "parar", ...
class ReproductorFalso final : public Reproductor {
 public:
  std::vector<std::string> llamadas;
  int estado = 0;
  void Abrir(const std::string& ruta) override {
    llamadas.push_back("abrir " + ruta.substr(ruta.find_last_of('/') + 1));
    estado = 2;
  }
  void SetVeces(int16_t v) override { llamadas.push_back("veces " + std::to_string(v)); }
  void SetVolumen(int16_t v) override { llamadas.push_back("volumen " + std::to_string(v)); }
  void SetBalance(int16_t v) override { llamadas.push_back("balance " + std::to_string(v)); }
  void Parar() override {
    llamadas.push_back("parar");
    estado = 0;
  }
  int Estado() const override { return estado; }
  // The player reports a play-state change, as the real one would.
  void Notificar(int e) {
    estado = e;
    Avisar(e);
  }
};

// Records what the seats say and when they are silenced: a phrase as {seat, phrase, voice},
// a silencing as {0, "", {}}.
class VozFalsa final : public Voz {
 public:
  struct Dicho {
    int seat;
    std::string frase;
    VozPersonaje voz;
    bool operator==(const Dicho&) const = default;
  };
  std::vector<Dicho> dichos;
  void Decir(int seat, const std::string& frase, const VozPersonaje& voz) override {
    dichos.push_back({seat, frase, voz});
  }
  void Callar() override { dichos.push_back({0, "", {}}); }
};
inline void PrintTo(const VozFalsa::Dicho& d, std::ostream* os) {
  if (d.seat == 0)
    *os << "(callar)";
  else
    *os << d.seat << " «" << d.frase << "» " << d.voz.variante << " " << d.voz.tono << " "
        << d.voz.velocidad;
}

// Draws from a list; past its end every draw is `resto`. `sacados` counts them all.
class AzarFijo final : public Azar::Guion {
 public:
  std::deque<float> valores;
  float resto = 0.0f;
  int sacados = 0;
  AzarFijo() = default;
  AzarFijo(std::initializer_list<float> v) : valores(v) {}
  void Fijar(std::initializer_list<float> v) {
    valores.assign(v.begin(), v.end());
    sacados = 0;
  }
  float Sacar() override {
    ++sacados;
    if (valores.empty()) return resto;
    float r = valores.front();
    valores.pop_front();
    return r;
  }
};

// Writes down what the table tells its observer, one line an event.
class ObservadorGrabador final : public Observador {
 public:
  std::vector<std::string> sucesos;
  void LanceAbierto(int l) override { Anotar("abierto " + std::to_string(l)); }
  void LanceEnPaso(int l) override { Anotar("en paso " + std::to_string(l)); }
  void Envidado(int l) override { Anotar("envidado " + std::to_string(l)); }
  void NoQuerido(int l) override { Anotar("no querido " + std::to_string(l)); }
  void Querido(int l) override { Anotar("querido " + std::to_string(l)); }
  void OrdagoGanado(int l, int p) override {
    Anotar("órdago " + std::to_string(l) + " a la pareja " + std::to_string(p));
  }
  void Piedras(int l, int p, int n) override {
    Anotar("piedras " + std::to_string(l) + ": " + std::to_string(n) + " a la pareja " +
           std::to_string(p));
  }
  void PiedrasBorradas(const std::array<int16_t, 2>& p) override {
    Anotar("borradas " + std::to_string(p[1]) + " / " + std::to_string(p[0]));
  }

 private:
  void Anotar(std::string s) { sucesos.push_back(std::move(s)); }
};

}  // namespace mus::prueba
