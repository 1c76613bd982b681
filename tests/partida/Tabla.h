#pragma once
// Helpers for the table's tests: the seats as the start dialog leaves them, card texts as the
// table writes them, and a table whose folder is chosen by the test.
#include <functional>
#include <string>
#include <vector>

#include "Mesa.h"

namespace mus::prueba {

// The characters of tests/fixtures/table/Jugadores.dat (entries 3, 4, 5) in seats 2, 3, 4.
inline void Sentar(Modulo& m, const std::string& humano = "Ana") {
  m.NombreJugador = m.Jugadores[0].Nombre = humano;
  m.Jugadores[3].Nombre = "Tío Pepe";
  m.Jugadores[4].Nombre = "La boticaria";
  m.Jugadores[5].Nombre = "El Zurdo";
  m.Personaje = {0, 0, 3, 4, 5};
}

// The direct default voice speaks the mus codes themselves.
inline void Voces(Modulo& m) {
  m.Mensajes[2][Situacion::QMus][1] = "QMus";
  m.Mensajes[2][Situacion::NMus][1] = "NMus";
}

// "Figura de Palo" as a hand line shows it, both names padded to 10 characters.
inline std::string Naipe(const std::string& figura, const std::string& palo) {
  return figura + std::string(10 - figura.size(), ' ') + " de " + palo +
         std::string(10 - palo.size(), ' ');
}

inline std::vector<int16_t> ManoDe(const Form1& f, int seat) {
  return {f.mesa().Manos[seat][1], f.mesa().Manos[seat][2], f.mesa().Manos[seat][3],
          f.mesa().Manos[seat][4]};
}

inline std::vector<int16_t> MazoDesde(const Form1& f, int desde, int hasta) {
  return std::vector<int16_t>(f.mesa().Mazo.begin() + desde, f.mesa().Mazo.begin() + hasta + 1);
}

inline Caja Aviso(const std::string& texto, const std::string& panel = "") {
  Caja c{};
  c.tipo = Caja::Tipo::Informacion;
  c.texto = texto;
  c.titulo = "Mus";
  c.text2 = panel;
  return c;
}

// Scripted window services that first let the test look at the table while a box waits
// (or let the player report a stop then).
class ServiciosConAviso final : public Servicios {
 public:
  ServiciosFalsos cajas;
  std::function<void(const std::string&)> alMostrar;
  void Informacion(const std::string& t, const std::string& titulo) override {
    if (alMostrar) alMostrar(t);
    cajas.Informacion(t, titulo);
  }
  bool Pregunta(const std::string& t, const std::string& titulo, Icono i, bool si) override {
    if (alMostrar) alMostrar(t);
    return cajas.Pregunta(t, titulo, i, si);
  }
  std::string Entrada(const std::string& t, const std::string& titulo,
                      const std::string& d) override {
    return cajas.Entrada(t, titulo, d);
  }
  int MostrarDialog(const Dialog& d) override { return cajas.MostrarDialog(d); }
};

// A table over the given folder, with scripted boxes, a recording player and fixed draws.
struct MesaEn {
  Modulo modulo;
  ServiciosFalsos ui;
  ReproductorFalso mp;
  AzarFijo azar;
  Azar generador;
  Form1 f;
  explicit MesaEn(const std::string& carpeta) : f{modulo, ui, mp, generador, carpeta} {
    generador.Usar(&azar);
    ui.mesa = &f.mesa();
  }
};

}  // namespace mus::prueba
