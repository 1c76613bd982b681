#pragma once
// A table for the betting lances: the direct-style default voice says what each seat does,
// so every narration line shows who did what.
#include <array>
#include <string>
#include <vector>

#include "Mesa.h"

namespace mus::prueba {

using Cuatro_ = std::array<int, 4>;

// A hand from four ranks: all of suit `palo`, or with 0 one card of each suit in order.
inline Cuatro_ De(int a, int b, int c, int d, int palo = 0) {
  auto p = [&](int i) { return palo ? palo : i; };
  return {Carta_(a, p(1)), Carta_(b, p(2)), Carta_(c, p(3)), Carta_(d, p(4))};
}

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
    for (int slot = 1; slot <= 4; ++slot)
      f.mesa().Manos[seat][slot] = static_cast<int16_t>(c[slot - 1]);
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

// A box and a button as the tests compare them.
using Vista = Caja;
using Boton_ = Dialog::Boton;

// The boxes shown, without the panel each was shown over.
inline std::vector<Vista> Vistas(const std::vector<Caja>& cajas) {
  std::vector<Vista> v;
  for (const auto& c : cajas) {
    v.push_back(c);
    v.back().text2.clear();
  }
  return v;
}

inline Vista DialogoCon(const std::string& titulo, const std::string& segundo,
                        bool ordago = false) {
  return Vista{
      Caja::Tipo::Dialog,
      "",
      titulo,
      Icono::Ninguno,
      false,
      "",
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

// A computer decision of seat 2 (its pair 0, the other pair 1, 35 stones a game) with these
// draws, then 0.99 for ever: the code it returns and the draws it takes.
inline void Decidir(MesaLances& m, const std::vector<float>& sorteos,
                    int16_t (*decide)(const mus::Vista&, Azar&), int16_t codigo, int sacados,
                    const char* caso) {
  m.azar.valores.assign(sorteos.begin(), sorteos.end());
  m.azar.resto = 0.99f;
  EXPECT_EQ(decide(m.VistaDe(2), m.generador), codigo) << caso;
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

inline void Comprobar(const DecisionPorMus& d, int16_t (*decide)(const mus::Vista&, Azar&)) {
  MesaLances m;
  m.ManoDe(2, d.mano);
  m.f.mesa().Piedras = d.piedras;
  m.f.mesa().CortaMus = d.corta;
  m.f.mesa().RondasMus = d.rondas;
  m.f.mesa().Apuesta = d.apuesta;
  Decidir(m, d.sorteos, decide, d.codigo, d.sacados, d.caso);
}

}  // namespace mus::prueba
