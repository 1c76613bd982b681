#pragma once
// A table for the betting lances: the direct-style default voice says what each seat does,
// so every narration line shows who did what.
#include <array>
#include <string>
#include <vector>

#include "Mesa.h"

namespace mus::prueba {

using Cuatro_ = std::array<int, 4>;

struct MesaLances : Mesa {
  MesaLances() {
    auto& voz = modulo.Mensajes[2];
    voz[Situacion::Paso][1] = "Paso";
    voz[Situacion::Envi][1] = "Envido";
    voz[Situacion::EnvM][1] = "Envido & más";
    voz[Situacion::Orda][1] = "Órdago";
    voz[Situacion::NQui][1] = "No quiero";
    voz[Situacion::SQui][1] = "Quiero";
    voz[Situacion::TPar][1] = "Tengo pares";
    voz[Situacion::NPar][1] = "No tengo pares";
    voz[Situacion::TJue][1] = "Tengo juego";
    voz[Situacion::NJue][1] = "No tengo juego";
  }

  // The order of play from the given mano.
  void ManoEs(int mano) {
    for (int k = 1; k <= 4; ++k) f.mesa().Orden[k] = static_cast<int16_t>((mano + k - 2) % 4 + 1);
  }
  void Manos(const std::array<Cuatro_, 4>& manos) {
    for (int s = 1; s <= 4; ++s) ManoDe(s, manos[s - 1]);
  }
  void ManoDe(int seat, const Cuatro_& c) {
    for (int slot = 1; slot <= 4; ++slot) f.mesa().Manos[seat][slot] = static_cast<int16_t>(c[slot - 1]);
    Repartir(f.mesa(), f.contexto(), seat, 0);
  }
  // Runs the step, as the Enter key does when `Estado` names it.
  void Ejecutar(Paso paso) {
    f.mesa().Estado = paso;
    Tecla();
  }
  // Text1 is exactly the view of all four hands.
  bool ManosALaVista() {
    std::string visto = f.mesa().Text1;
    MostrarCartas(f.mesa(), f.contexto(), -1);
    bool igual = visto == f.mesa().Text1;
    f.mesa().Text1 = visto;
    return igual;
  }
};

// "Jugador 3: Quiero" and its line break.
inline std::string Dice(int seat, const std::string& frase) {
  return "Jugador " + std::to_string(seat) + ": " + frase + "\r\n";
}

// A box as the tests compare it.
struct Boton_ {
  std::string texto;
  bool visible = true, activo = true;
  bool operator==(const Boton_&) const = default;
};
inline void PrintTo(const Boton_& b, std::ostream* os) {
  *os << b.texto << (b.visible ? "" : " oculto") << (b.activo ? "" : " inactivo");
}
struct Vista {
  Caja::Tipo tipo;
  std::string texto, titulo;
  Icono icono = Icono::Ninguno;
  bool defectoSi = false;
  std::string defecto;
  std::array<Boton_, 4> botones{};
  std::string text2;
  bool operator==(const Vista&) const = default;
};

inline Vista Vista_(const Caja& c) {
  Vista v{c.tipo, c.texto, c.titulo, c.icono, c.defectoSi, c.defecto, {}, c.text2};
  for (int i = 0; i < 4; ++i) v.botones[i] = {c.botones[i].texto, c.botones[i].visible, c.botones[i].activo};
  return v;
}
// The boxes shown, without the panel each was shown over.
inline std::vector<Vista> Vistas(const std::vector<Caja>& cajas) {
  std::vector<Vista> v;
  for (const auto& c : cajas) {
    v.push_back(Vista_(c));
    v.back().text2.clear();
  }
  return v;
}

inline Vista DialogoCon(const std::string& titulo, const std::string& segundo, bool ordago = false) {
  return Vista{Caja::Tipo::Dialog, "", titulo, Icono::Ninguno, false, "",
               {{{"Paso"}, {segundo}, {"Envido Más", !ordago, !ordago}, {"Órdago", !ordago, !ordago}}},
               ""};
}
inline Vista EntradaCon(const std::string& texto, const std::string& titulo) {
  return Vista{Caja::Tipo::Entrada, texto, titulo, Icono::Ninguno, false, "2", {}, ""};
}
inline Vista InformacionCon(const std::string& texto) {
  return Vista{Caja::Tipo::Informacion, texto, "Mus", Icono::Ninguno, false, "", {}, ""};
}
inline Vista PreguntaCon(const std::string& titulo, bool defectoSi) {
  return Vista{Caja::Tipo::Pregunta, "", titulo, Icono::Pregunta, defectoSi, "", {}, ""};
}

// Printing a box in a failure message.
inline void PrintTo(const Vista& c, std::ostream* os) {
  static const char* const tipos[] = {"Informacion", "Pregunta", "Entrada", "Dialog"};
  *os << tipos[static_cast<int>(c.tipo)] << "{\"" << c.texto << "\", \"" << c.titulo << "\"";
  if (c.tipo == Caja::Tipo::Entrada) *os << ", defecto \"" << c.defecto << "\"";
  if (c.tipo == Caja::Tipo::Pregunta) *os << ", icono " << static_cast<int>(c.icono) << ", si " << c.defectoSi;
  if (c.tipo == Caja::Tipo::Dialog)
    for (const auto& b : c.botones) *os << ", [" << b.texto << (b.visible ? "" : " oculto") << (b.activo ? "" : " inactivo") << "]";
  if (!c.text2.empty()) *os << ", panel \"" << c.text2 << "\"";
  *os << "}";
}

// A computer decision of seat 2 (its pair 0, the other pair 1, 35 stones a game) with these
// draws, then 0.99 for ever: the code it returns and the draws it takes.
inline void Decidir(MesaLances& m, const std::vector<float>& sorteos,
                    int16_t (*decide)(const mus::Mesa&, int, Azar&), int16_t codigo, int sacados,
                    const char* caso) {
  m.azar.valores.assign(sorteos.begin(), sorteos.end());
  m.azar.resto = 0.99f;
  EXPECT_EQ(decide(m.f.mesa(), 2, m.generador), codigo) << caso;
  EXPECT_EQ(m.azar.sacados, sacados) << caso;
}

// The cases of grande and chica, whose decisions read the stones and the mus.
struct DecisionPorMus {
  const char* caso;
  Cuatro_ mano;
  std::array<int16_t, 2> piedras;
  int16_t corta, rondas, apuesta;
  std::vector<float> sorteos;  // then 0.99 for ever
  int16_t codigo;
  int sacados;
};

inline void Comprobar(const DecisionPorMus& d, int16_t (*decide)(const mus::Mesa&, int, Azar&)) {
  MesaLances m;
  m.ManoDe(2, d.mano);
  m.f.mesa().Piedras = d.piedras;
  m.f.mesa().CortaMus = d.corta;
  m.f.mesa().RondasMus = d.rondas;
  m.f.mesa().Apuesta = d.apuesta;
  Decidir(m, d.sorteos, decide, d.codigo, d.sacados, d.caso);
}

}  // namespace mus::prueba
