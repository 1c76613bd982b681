#include "ui/autojuego/Autojuego.h"

#include <chrono>
#include <ostream>

#include "characters/Jugadores.h"
#include "comun/Azar.h"
#include "puertos/Reproductor.h"
#include "partida/Form1.h"
#include "puertos/Servicios.h"

namespace mus {

std::string InvarianteRoto(const Mesa& f) {
  std::array<bool, 41> vista{};
  for (int s = 1; s <= 4; ++s)
    for (int k = 1; k <= 4; ++k) {
      int c = f.Manos[s][k];
      if (c < 1 || c > 40) return "la mano " + std::to_string(s) + " tiene la carta " + std::to_string(c);
      if (vista[c]) return "la carta " + std::to_string(c) + " está repetida";
      vista[c] = true;
    }
  bool rotacion = false;
  for (int i = 0; i < 4; ++i) {
    bool igual = true;
    for (int k = 1; k <= 4; ++k) igual = igual && f.Orden[k] == (k - 1 + i) % 4 + 1;
    rotacion = rotacion || igual;
  }
  if (!rotacion) return "Orden no es una rotación de 1, 2, 3, 4";
  if (f.Estado < -1 || f.Estado > 13) return "Estado fuera de -1..13: " + std::to_string(f.Estado);
  for (int p = 0; p <= 1; ++p)
    if (f.Piedras[p] < 0 || f.Juegos[p] < 0 || f.Vacas[p] < 0)
      return "contador negativo en la pareja " + std::to_string(p);
  for (int v : {f.PiedrasJuego, f.JuegosVaca, f.VacasPartida})
    if (v < 1 || v > 999) return "formato de partida fuera de 1..999";
  if (f.PosMazo < 1 || f.PosMazo > 40 || f.PosDescarte < 1 || f.PosDescarte > 40)
    return "cursor del mazo fuera de 1..40";
  return "";
}

int Autojuego(long long manos, uint32_t semilla, const Carpetas& carpetas, std::ostream& out,
              std::ostream& err) {
  Modulo modulo;
  modulo.NombreJugador = modulo.Jugadores[0].Nombre = "Jugador 1";
  modulo.EstiloDirecto = modulo.UsarNombres = modulo.UsarExpresiones = true;
  // The first three characters offered at the start, as partner and opponents.
  CargarJugadores(modulo, carpetas.personajes);
  modulo.Personaje = {0, 0, 4, 3, 5};
  ServiciosMudos ui;
  ReproductorMudo mp1;
  Azar azar(semilla);
  Form1 f(modulo, ui, mp1, azar, carpetas);
  f.mesa().Automatico = true;
  f.Form_Load();
  auto inicio = std::chrono::steady_clock::now();
  long long jugadas = 0;
  while (jugadas < manos) {
    int tecla = 13;
    f.Text1_KeyDown(tecla, 0);
    if (std::string roto = InvarianteRoto(f.mesa()); !roto.empty()) {
      err << "mus: invariante roto: " << roto << " (semilla " << semilla << ", mano "
          << jugadas + 1 << ")\n";
      return 1;
    }
    if (f.mesa().Estado == -1) ++jugadas;
  }
  double segundos =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  const auto& h = f.mesa().Historial;
  out << "manos " << jugadas << "; juegos " << h.juegos[1] << " / " << h.juegos[0] << "; vacas "
      << h.vacas[1] << " / " << h.vacas[0] << "; partidas " << h.partidas[1] << " / "
      << h.partidas[0] << "; manos por segundo " << static_cast<long long>(jugadas / (segundos > 0 ? segundos : 1e-9))
      << "\n";
  return 0;
}

}  // namespace mus
