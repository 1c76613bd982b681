#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "comun/Carpetas.h"
#include "lances/AsientoFuerte.h"

namespace mus {

// What the command line chose.
struct Opciones {
  enum class Modo { Ventanas, Protocolo, Texto, Autojuego } modo = Modo::Ventanas;
  std::optional<uint32_t> semilla;
  std::optional<std::string> carpetaDada;  // --carpeta DIR: everything is in DIR
  Carpetas carpetas;                       // where the files are; main resolves them
  long long manos = 0;                     // hands to play with --autojuego
  int hilos = 0;                           // threads for --autojuego; 0: one a core
  bool json = false;                       // --autojuego's report as one JSON object
  std::string partidas;  // where the windowed and terminal tables keep a match; empty: nowhere
  // --senas / --sin-senas: whether partners pass señas; none given, each front end's own
  // choice (the window and the terminal play them, the protocol and self-play do not).
  std::optional<bool> senas;
  // The levels of the player's partner and of the opponents; none given, the tavern's (the
  // window: its settings).
  std::optional<Nivel> nivelCompanero, nivelContrarios;
  // --niveles A,B: the arena, each side's first seat and its partner.
  std::optional<std::array<std::array<Nivel, 2>, 2>> niveles;
  // A table shared over the network: --anfitrion opens it (on --puerto, each guest given
  // --tiempo seconds to answer), --unirse INVITACION takes a seat at one (--traza-red writes
  // what the host sends).
  bool anfitrion = false;
  std::optional<uint16_t> puerto;
  int tiempoRed = 60;
  std::string unirse;
  std::string trazaRed;
  std::string datos;  // the player's data folder (the host's key and certificate); main sets it
};

}  // namespace mus
