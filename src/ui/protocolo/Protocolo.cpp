#include "ui/protocolo/Protocolo.h"

#include <algorithm>
#include <functional>
#include <istream>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <streambuf>
#include <string>

#include "characters/DlgInicio.h"
#include "comun/Azar.h"
#include "comun/Texto.h"
#include "partida/Form1.h"
#include "partida/Niveles.h"
#include "partida/Sesion.h"
#include "puertos/Dialog.h"
#include "puertos/Reproductor.h"
#include "puertos/Servicios.h"

namespace mus {

namespace {

using Json = nlohmann::ordered_json;

// No answer needs more than a few hundred bytes and two levels of nesting; these bounds keep
// any line from holding much memory or parsing deep enough to exhaust the stack.
constexpr size_t kMaxLinea = 64 * 1024;
constexpr int kMaxAnidamiento = 32;

enum class Leida { Linea, Larga, Fin };

// One input line without its '\n' (a last line without one counts). A line longer than
// kMaxLinea is read to its end but not kept.
Leida LeerLinea(std::istream& in, std::string& linea) {
  linea.clear();
  std::streambuf* b = in.rdbuf();
  bool algo = false, larga = false;
  while (true) {
    const int c = b->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      if (!algo) return Leida::Fin;
      break;
    }
    algo = true;
    if (c == '\n') break;
    if (linea.size() < kMaxLinea)
      linea += static_cast<char>(c);
    else
      larga = true;
  }
  return larga ? Leida::Larga : Leida::Linea;
}

// True when arrays and objects nest deeper than kMaxAnidamiento (brackets inside strings
// do not count).
bool AnidaDemasiado(const std::string& linea) {
  int nivel = 0;
  bool texto = false, escape = false;
  for (char c : linea) {
    if (texto) {
      if (escape)
        escape = false;
      else if (c == '\\')
        escape = true;
      else if (c == '"')
        texto = false;
    } else if (c == '"') {
      texto = true;
    } else if (c == '[' || c == '{') {
      if (++nivel > kMaxAnidamiento) return true;
    } else if (c == ']' || c == '}') {
      --nivel;
    }
  }
  return false;
}

// What a wait makes of a line: taken, refused with the reason, or not meant for it.
struct Veredicto {
  bool mia = true;
  std::string error;  // empty when the line was taken
  Veredicto(std::string e) : error(std::move(e)) {}
  Veredicto(const char* e) : error(e) {}
  static Veredicto NoEsMia() {
    Veredicto v("");
    v.mia = false;
    return v;
  }
};

class Canal {
 public:
  Canal(std::istream& in, std::ostream& out) : in_(in), out_(out) {}

  void Escribir(const Json& j) {
    out_ << j.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
  }
  void Error(const std::string& texto) { Escribir({{"tipo", "error"}, {"texto", texto}}); }

  // Reads lines until `acepta` takes one. A play-state report is handed to `sonido` and the
  // same wait goes on; anything else that does not fit gets an error line.
  template <typename Acepta>
  void Esperar(Acepta acepta) {
    std::string linea;
    while (true) {
      const Leida leida = LeerLinea(in_, linea);
      // End of input: the program stops at once, printing nothing more.
      if (leida == Leida::Fin) throw Interrupcion{Salida::Abandonar};
      if (leida == Leida::Larga) {
        Error("línea demasiado larga (más de " + std::to_string(kMaxLinea) + " bytes)");
        continue;
      }
      if (linea.find('\0') != std::string::npos) {
        Error("la línea lleva un carácter nulo");
        continue;
      }
      if (AnidaDemasiado(linea)) {
        Error("la línea anida más de " + std::to_string(kMaxAnidamiento) + " niveles");
        continue;
      }
      Json j = Json::parse(linea, nullptr, false);
      if (j.is_discarded() || !j.is_object()) {
        Error("se esperaba un objeto JSON en una línea");
        continue;
      }
      const Veredicto v = acepta(j);
      if (v.mia && v.error.empty()) return;
      if (!v.mia && j.contains("sonido")) {
        if (!j["sonido"].is_number_integer()) {
          Error("\"sonido\" debe ser un número entero");
        } else if (sonido) {
          sonido(j["sonido"].get<long long>());
        }
        continue;
      }
      Error(v.mia ? v.error : "esta línea no responde a lo que se espera");
    }
  }

  std::function<void(long long)> sonido;

 private:
  std::istream& in_;
  std::ostream& out_;
};

// The player under the protocol plays nothing: it prints what it is asked and leaves the
// end of each sound to the client.
class ReproductorProtocolo final : public Reproductor {
 public:
  explicit ReproductorProtocolo(Canal& c) : canal_(c) {}
  void Abrir(const std::string& ruta) override {
    canal_.Escribir({{"tipo", "sonido"},
                     {"accion", "abrir"},
                     {"archivo", ruta.substr(ruta.find_last_of('/') + 1)},
                     {"veces", veces_},
                     {"volumen", volumen_},
                     {"balance", balance_}});
    estado_ = 2;
  }
  void SetVeces(int16_t v) override { veces_ = v; }
  void SetVolumen(int16_t v) override { volumen_ = v; }
  void SetBalance(int16_t v) override { balance_ = v; }
  void Parar() override {
    canal_.Escribir({{"tipo", "sonido"},
                     {"accion", "parar"},
                     {"veces", veces_},
                     {"volumen", volumen_},
                     {"balance", balance_}});
    estado_ = 0;
  }
  int Estado() const override { return estado_; }
  void Informar(int estado) {
    estado_ = estado;
    Avisar(estado);
  }

 private:
  Canal& canal_;
  int16_t veces_ = 1, volumen_ = 0, balance_ = 0;
  int estado_ = 0;
};

class ServiciosProtocolo final : public Servicios {
 public:
  explicit ServiciosProtocolo(Canal& c) : canal_(c) {}
  const mus::Mesa* mesa = nullptr;  // the open table, whose texts go before every box

  void Informacion(const std::string& texto, const std::string& titulo) override {
    Mesa();
    canal_.Escribir({{"tipo", "informacion"}, {"texto", texto}, {"titulo", titulo}});
  }

  bool Pregunta(const std::string& texto, const std::string& titulo, Icono icono,
                bool defectoSi) override {
    Mesa();
    canal_.Escribir({{"tipo", "pregunta"},
                     {"texto", texto},
                     {"titulo", titulo},
                     {"icono", icono == Icono::Pregunta ? "pregunta" : "ninguno"},
                     {"defecto", defectoSi ? "si" : "no"}});
    bool si = false;
    canal_.Esperar([&](const Json& j) -> Veredicto {
      if (!j.contains("respuesta")) return Veredicto::NoEsMia();
      const Json& r = j["respuesta"];
      if (r == "si" || r == "no") {
        si = r == "si";
        return "";
      }
      return "\"respuesta\" debe ser \"si\" o \"no\"";
    });
    return si;
  }

  std::string Entrada(const std::string& texto, const std::string& titulo,
                      const std::string& defecto) override {
    Mesa();
    canal_.Escribir(
        {{"tipo", "entrada"}, {"texto", texto}, {"titulo", titulo}, {"defecto", defecto}});
    std::string respuesta;
    canal_.Esperar([&](const Json& j) -> Veredicto {
      if (j.contains("respuesta")) {
        if (!j["respuesta"].is_string()) return "\"respuesta\" debe ser un texto";
        respuesta = j["respuesta"].get<std::string>();
        return "";
      }
      if (j.contains("cancelar")) {
        if (j["cancelar"] != true) return "\"cancelar\" debe ser true";
        respuesta.clear();
        return "";
      }
      return Veredicto::NoEsMia();
    });
    return respuesta;
  }

  int MostrarDialog(const Dialog& d) override {
    Mesa();
    Json botones = Json::array();
    for (const auto& b : d.Command1)
      botones.push_back({{"texto", b.texto}, {"visible", b.visible}, {"activo", b.activo}});
    canal_.Escribir({{"tipo", "Dialog"}, {"titulo", d.Caption}, {"Command1", botones}});
    int boton = 0;
    canal_.Esperar([&](const Json& j) -> Veredicto {
      if (!j.contains("boton")) return Veredicto::NoEsMia();
      const Json& b = j["boton"];
      if (!b.is_number_integer()) return "\"boton\" debe ser un número entero";
      long long i = b.get<long long>();
      if (i < 0 || i > 3 || !d.Command1[i].visible || !d.Command1[i].activo)
        return "ese botón no se puede pulsar";
      boton = static_cast<int>(i);
      return "";
    });
    return boton;
  }

  void EscribirMesa(const char* espera) {
    canal_.Escribir({{"tipo", "Form1"},
                     {"Text1", mesa->Text1},
                     {"Text2", mesa->Text2},
                     {"Text3", mesa->Text3},
                     {"espera", espera}});
  }

 private:
  void Mesa() {
    if (mesa) EscribirMesa("caja");
  }
  Canal& canal_;
};

Json Lista(const DlgInicio::Lista& l) {
  Json e = Json::array();
  for (const auto& [texto, dato] : l.entradas) e.push_back(Json::array({texto, dato}));
  return {{"entradas", e}, {"seleccion", l.seleccion}};
}

void EscribirDialogo(Canal& c, const DlgInicio& d) {
  c.Escribir({{"tipo", "DlgInicio"},
              {"Combo1", Lista(d.Combo[0])},
              {"Combo2", Lista(d.Combo[1])},
              {"Combo3", Lista(d.Combo[2])},
              {"Text2", d.Text2},
              {"Text3", d.Text3},
              {"Text4", d.Text4},
              {"Option1", d.Option1},
              {"Check1", Json::array({d.Check1[0], d.Check1[1]})},
              {"CbOK", d.CbOK}});
}

// The start dialog until OK opens the table (true) or the program ends.
bool Inicio(Canal& canal, DlgInicio& d) {
  bool aceptado = false, cerrado = false;
  while (!cerrado) {
    EscribirDialogo(canal, d);
    canal.Esperar([&](const Json& j) -> Veredicto {
      if (!j.contains("accion")) return Veredicto::NoEsMia();
      const Json& a = j["accion"];
      if (!a.is_string()) return "\"accion\" debe ser un texto";
      const std::string accion = a.get<std::string>();
      auto indice = [&](long long limite, long long& i) -> std::string {
        if (!j.contains("indice") || !j["indice"].is_number_integer())
          return "falta \"indice\", un número entero";
        i = j["indice"].get<long long>();
        if (i < 0 || i >= limite) return "\"indice\" fuera de la lista";
        return "";
      };
      long long i = 0;
      if (accion == "Combo1" || accion == "Combo2" || accion == "Combo3") {
        int c = accion[5] - '1';
        if (auto e = indice(static_cast<long long>(d.Combo[c].entradas.size()), i); !e.empty())
          return e;
        d.ClickCombo(c, static_cast<int>(i));
      } else if (accion == "Check1" || accion == "Option1") {
        if (auto e = indice(2, i); !e.empty()) return e;
        if (accion == "Check1")
          d.ClickCheck(static_cast<int>(i));
        else
          d.ClickOption(static_cast<int>(i));
      } else if (accion == "Text2") {
        if (!j.contains("texto") || !j["texto"].is_string()) return "falta \"texto\", un texto";
        const std::string t = j["texto"].get<std::string>();
        for (unsigned char ch : t)
          if (ch < 0x20) return "el nombre no puede llevar caracteres de control";
        // mus.ini ends the name at ">", so the next start would show it cut.
        if (t.find('>') != std::string::npos) return "el nombre no puede llevar \">\"";
        d.CambiarNombre(t);
      } else if (accion == "CbOK") {
        if (!d.CbOK) return "el botón Aceptar no está activo";
        if (d.Aceptar()) aceptado = cerrado = true;
      } else if (accion == "CbCancel") {
        cerrado = true;
      } else {
        return "acción desconocida: " + accion;
      }
      return "";
    });
  }
  return aceptado;
}

// The game over the protocol: every box a line out, every answer a line in.
class FrenteProtocolo final : public Frente {
 public:
  FrenteProtocolo(Canal& canal, ServiciosProtocolo& ui) : canal_(canal), ui_(ui) {}

  bool Inicio(DlgInicio& dialogo) override {
    canal_.sonido = nullptr;  // no player while the start dialog waits
    return mus::Inicio(canal_, dialogo);
  }
  std::unique_ptr<Reproductor> NuevoReproductor() override {
    auto mp1 = std::make_unique<ReproductorProtocolo>(canal_);
    mp1_ = mp1.get();
    return mp1;
  }
  void MesaAbierta(Form1& mesa) override {
    ui_.mesa = &mesa.mesa();
    canal_.sonido = [this](long long estado) {
      mp1_->Informar(static_cast<int>(std::clamp<long long>(estado, -1, 1000)));
    };
    ui_.EscribirMesa("tecla");
  }
  void MesaCerrada() override {
    ui_.mesa = nullptr;
    canal_.sonido = nullptr;
    mp1_ = nullptr;
  }
  Salida Atender(Sesion& sesion, Form1&) override {
    int codigo = 0, mayus = 0;
    canal_.Esperar([&](const Json& j) -> Veredicto {
      if (!j.contains("tecla")) return Veredicto::NoEsMia();
      const Json& t = j["tecla"];
      if (!t.is_number_integer() || t.get<long long>() < 0 || t.get<long long>() > 255)
        return "\"tecla\" debe ser un número entero de 0 a 255";
      if (j.contains("mayus")) {
        const Json& m = j["mayus"];
        if (!m.is_number_integer() || m.get<long long>() < 0 || m.get<long long>() > 7)
          return "\"mayus\" debe ser un número entero de 0 a 7";
        mayus = m.get<int>();
      }
      codigo = t.get<int>();
      return "";
    });
    const Salida salida = sesion.Pulsar(codigo, mayus);
    if (salida == Salida::Sigue) ui_.EscribirMesa("tecla");
    return salida;
  }

 private:
  Canal& canal_;
  ServiciosProtocolo& ui_;
  ReproductorProtocolo* mp1_ = nullptr;
};

}  // namespace

int EjecutarProtocolo(const Opciones& opciones, std::istream& in, std::ostream& out) {
  Canal canal(in, out);
  ServiciosProtocolo ui(canal);
  Modulo modulo;
  Azar azar(opciones.semilla);
  Sesion sesion(modulo, ui, azar, opciones.carpetas);  // the protocol keeps no save
  // The levels asked for; without señas unless asked (the player's own then pass
  // truthfully, with no line of their own).
  const Niveles niveles = Niveles::DeMesa(opciones.nivelCompanero, opciones.nivelContrarios);
  const bool senas = opciones.senas.value_or(false);
  sesion.alAbrirMesa = [&](Form1& form) {
    SentarNiveles(form, niveles);
    form.contexto().senas = {senas, senas};
  };
  FrenteProtocolo frente(canal, ui);
  // At the end of input nothing more is printed, not even the end.
  if (Jugar(sesion, frente) != Salida::Abandonar) canal.Escribir({{"tipo", "fin"}});
  return 0;
}

}  // namespace mus
