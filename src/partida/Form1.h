#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "comun/Carpetas.h"
#include "mesa/Modulo.h"
#include "comun/Azar.h"

namespace mus {

class Servicios;
class Reproductor;
struct Lance;
struct Declaracion;

struct Carta {
  int16_t Numero = 0;
  std::string Figura;  // padded to 10 characters
  std::string Palo;    // padded to 10 characters
  int16_t ValorGrande = -1;
  int16_t ValorPares = -1;
  int16_t ValorJuego = -1;
};

struct Secuencia {
  std::array<int16_t, 5> Cuentas{};  // seats 1..4
  int16_t Turno = 0;
  int16_t Pasos = 0;
};

// How a key press left the program: a step that ends the match may close the table (to
// choose new players) or end the program, and then nothing after it may touch the table.
enum class Salida { Sigue, CambiarJugadores, Terminar };

// Thrown from inside a step when the table is closed or the program ends; the key handler
// catches it, so the rest of the step never runs.
struct Interrupcion {
  Salida salida;
};

// The game table: the whole state of one match, its three texts, and the steps that the
// Enter key runs. Seats and positions count from 1, pairs from 0, lances from 0.
class Form1 {
 public:
  Form1(Modulo& modulo, Servicios& ui, Reproductor& mp1, Azar& azar, Carpetas carpetas);

  // ---- state -------------------------------------------------------------------------
  std::array<Carta, 41> Cartas{};
  std::array<int16_t, 41> Mazo{};
  int16_t PosMazo = 1;
  int16_t PosDescarte = 1;
  std::array<std::array<int16_t, 5>, 5> Manos{};  // [seat][slot]
  int16_t Estado = 0;
  std::array<int16_t, 5> Orden{0, 1, 2, 3, 4};
  bool PrimeraMano = true;
  int16_t RondasMus = 0;
  int16_t CortaMus = 0;
  std::array<int16_t, 5> OrdenPares{};
  std::array<int16_t, 5> OrdenJuego{};
  std::array<int16_t, 5> Envites{};
  std::array<int16_t, 3> GanaNoQuiero{-2, -2, -2};
  int16_t Apuesta = 0;
  int16_t ParejaEnvida = 0;
  bool AlPunto = false;
  std::array<int16_t, 2> Piedras{};
  std::array<int16_t, 2> Juegos{};
  std::array<int16_t, 2> Vacas{};
  int16_t PiedrasJuego = 35;
  int16_t JuegosVaca = 3;
  int16_t VacasPartida = 3;
  int16_t EstadoSonido = 0;
  Secuencia SecuenciaReparto;
  std::array<int16_t, 5> Osadia{};  // never assigned: every rule reads 0

  std::string Text1, Text2, Text3;

  // What the table shows, for the windows; no rule reads them. The hands as Text1 last laid
  // them out (a step may change a hand before it shows it), whether Text1 showed all four,
  // and the seat whose turn it is or was last (0 at a new hand).
  std::array<std::array<int16_t, 5>, 5> ManosVistas{};
  bool TodasVistas = false;
  int16_t Habla = 0;

  // When true, seat 1 plays by the computer's rules (self-play).
  bool Automatico = false;

  // Games, cows and matches won by each pair at this table, for the self-play summary.
  struct Marcador {
    std::array<long long, 2> juegos{}, vacas{}, partidas{};
  } Historial;

  // ---- the table and its driver ------------------------------------------------------
  void Form_Load();
  void NuevaMano();
  // The Enter, Q and Shift+Ctrl+0 keys; `codigo` is set to 0 when the key is consumed.
  Salida Text1_KeyDown(int& codigo, int mayus);
  // Runs the step `Estado` names (and its answer when a bet stands).
  void EjecutarPaso();

  // ---- cards -------------------------------------------------------------------------
  void PrepararCartas();
  void Barajar(int n);
  void Repartir(int seat, int n);
  void GuardarDescarte(int seat, int slot);
  void MostrarCartas(int seat);
  std::string TextoMano() const;

  // ---- mus ---------------------------------------------------------------------------
  void PreguntarMus();
  bool QuiereMus(int seat);
  void HacerMano(int seat);
  void Descartar();

  // ---- lances ------------------------------------------------------------------------
  void EnvitesGrande();
  void RespuestasGrande();
  void EnvitesChica();
  void RespuestasChica();
  void DeclararPares();
  void EnvitesPares();
  void RespuestasPares();
  void DeclararJuego();
  void EnvitesJuego();
  void RespuestasJuego();
  void EnvitesPunto();
  void RespuestasPunto();
  void FinManoOrdago(int w);

  int16_t DecideEnviteGrande(int seat);
  int16_t DecideRespuestaGrande(int seat);
  int16_t DecideEnviteChica(int seat);
  int16_t DecideRespuestaChica(int seat);
  int16_t DecideEnvitePares(int seat);
  int16_t DecideRespuestaPares(int seat);
  int16_t DecideEnviteJuego(int seat);
  int16_t DecideRespuestaJuego(int seat);
  int16_t DecideEnvitePunto(int seat);
  int16_t DecideRespuestaPunto(int seat);

  // ---- judging hands -----------------------------------------------------------------
  int Reyes(int seat) const;  // cards of grande value 10
  int Ases(int seat) const;   // cards of grande value 1
  int GanadorGrande() const;
  int GanadorChica() const;
  int Coincidencias(int seat) const;  // matching card pairs among the six
  bool TienePares(int seat) const;
  int ClasePares(int seat) const;   // 0 none, 1 par, 2 medias, 4 dúplex
  int NumeroPares(int seat) const;
  int GanadorPares() const;  // -1 when nobody holds pares
  int TotalJuego(int seat) const;
  bool TieneJuego(int seat) const;
  static int RangoJuego(int total);  // 10 for 31 ... 1 for 33, 0 without juego
  static int LugarJuego(int total);  // 1 for 31 ... 10 for 33
  int GanadorJuego() const;
  int GanadorPunto() const;

  // ---- the count and the score -------------------------------------------------------
  void ContarMano();
  void MostrarTanteo();
  void ComprobarVaca();
  void FinPartida(int pareja);

  // ---- speech ------------------------------------------------------------------------
  void DecirExpresion(int seat, int situacion, int16_t numero);

  // ---- sound -------------------------------------------------------------------------
  void SonidoMazo(int tipo);
  void SonidoCartas(int modo, int c1, int c2, int c3, int c4, int primero);
  void Mp1_PlayStateChange(int estado);

  // ---- settings ----------------------------------------------------------------------
  void LeerFormatoPartida();

  const Modulo& modulo() const { return modulo_; }

 private:
  void Envites_(const Lance& l);
  void Respuestas_(const Lance& l);
  void Declarar_(const Declaracion& d);
  bool EsHumano(int seat) const { return seat == 1 && !Automatico; }
  int Posicion(int seat) const;  // k such that Orden(k) is the seat
  int PrimeroEnOrden(const std::array<bool, 5>& empatados) const;
  std::string NombreSeat(int seat) const;  // the character's trimmed name (seat 1: the human)
  bool ComprobarJuego(int w);              // true when the pair won the game
  void NombreEnBonus(int seat);
  void Anadir(const std::string& s) { Text2 += s; }
  float Sacar() { return azar_.Sacar(); }

  Modulo& modulo_;
  Servicios& ui_;
  Reproductor& mp1_;
  Azar& azar_;
  Carpetas carpetas_;
};

}  // namespace mus
