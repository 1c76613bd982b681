#pragma once
// A table in a known state for engine tests: scripted boxes, a recording player and voice,
// and fixed draws; hands are placed by hand.
#include <initializer_list>
#include <string>

#include "Falsos.h"
#include "characters/Expresiones.h"
#include "characters/MusIni.h"
#include "lances/Lances.h"
#include "mesa/Cartas.h"
#include "mesa/Evaluacion.h"
#include "mesa/Modulo.h"
#include "partida/Form1.h"
#include "scoring/Tanteo.h"
#include "sound/Sonido.h"

namespace mus::prueba {

// Card number from rank (1 As .. 10 Rey) and suit (1 oros, 2 copas, 3 espadas, 4 bastos).
constexpr int Carta_(int rango, int palo = 1) { return (palo - 1) * 10 + rango; }
enum Rango { As = 1, Dos, Tres, Cuatro, Cinco, Seis, Siete, Sota, Caballo, Rey };

struct Mesa {
  Modulo modulo;
  ServiciosFalsos ui;
  ReproductorFalso mp;
  AzarFijo azar;
  Azar generador;
  VozFalsa voz;
  Form1 f{modulo, ui, mp, generador, "/nonexistent", voz};

  // Names off, direct style, no expressions; the phrase tables start empty.
  Mesa() {
    modulo.NombreJugador = modulo.Jugadores[0].Nombre = "Jugador 1";
    modulo.EstiloDirecto = true;
    generador.Usar(&azar);
    PrepararCartas(f.mesa(), f.contexto());
    ui.mesa = &f.mesa();
    azar.sacados = 0;
  }

  // Hand of a seat from its four cards (any order; sorted as a deal sorts it).
  void Mano(int seat, std::initializer_list<int> cartas) {
    int slot = 1;
    for (int c : cartas) f.mesa().Manos[seat][slot++] = static_cast<int16_t>(c);
    Repartir(f.mesa(), f.contexto(), seat, 0);
  }
  void Tecla(int codigo = 13, int mayus = 0) { f.Text1_KeyDown(codigo, mayus); }
  // What the seat sees as the table stands.
  mus::Vista VistaDe(int seat, int lance = -1) const {
    return mus::VistaDe(f.mesa(), f.reglas(), seat, lance);
  }
  // The match's format (the cards keep their default values).
  void Formato(int16_t piedras, int16_t juegos = 3, int16_t vacas = 3) {
    Reglas r;
    r.PiedrasJuego = piedras;
    r.JuegosVaca = juegos;
    r.VacasPartida = vacas;
    f.FijarReglas(r);
  }
};

}  // namespace mus::prueba
