// Fuzz target: the saved match. Each input is a save's text. It is read as it is, and again
// signed afresh (what follows its last "suma" line replaced by the right check sum), as an
// editor that re-signs the file would, so that the fuzzer reaches the checks behind the sum.
// A save that reads is written and read again, and the two are equal; its characters are
// checked against the end-to-end fixture's Jugadores.dat; and when they are those, the table
// plays on from it a few keys, and the state at every key wait reads back as a save, with its
// 40 cards each in one place.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "Comprobar.h"
#include "characters/Jugadores.h"
#include "partida/Form1.h"
#include "partida/PartidaGuardada.h"
#include "puertos/Reproductor.h"
#include "puertos/Servicios.h"

namespace {

// Answers every box by its count, so that an input always meets the same answers.
class Respuestas final : public mus::Servicios {
 public:
  int n = 0;
  void Informacion(const std::string&, const std::string&) override { ++n; }
  bool Pregunta(const std::string&, const std::string&, mus::Icono, bool si) override {
    return ++n % 3 == 0 ? !si : si;
  }
  std::string Entrada(const std::string&, const std::string&, const std::string&) override {
    return ++n % 2 ? "3" : "1 4";
  }
  int MostrarDialog(const mus::Dialog& d) override {
    for (int i = ++n % 4; i > 0; --i)
      if (d.Command1[i].visible && d.Command1[i].activo) return i;
    return 0;
  }
};

class Mudo final : public mus::Reproductor {
 public:
  void Abrir(const std::string&) override {}
  void SetVeces(int16_t) override {}
  void SetVolumen(int16_t) override {}
  void SetBalance(int16_t) override {}
  void Parar() override {}
  int Estado() const override { return 0; }
};

// The 40 cards in the hands and the deck still to deal, as the table deals: the 24 from
// PosMazo on, going round past 40. Written here again, not taken from the loader.
bool CadaCartaUnaVez(const mus::Mesa& m) {
  std::array<int, 41> veces{};
  for (int s = 1; s <= 4; ++s)
    for (int k = 1; k <= 4; ++k) ++veces[static_cast<size_t>(m.Manos[s][k])];
  for (int i = 0; i < 24; ++i) ++veces[static_cast<size_t>(m.Mazo[(m.PosMazo - 1 + i) % 40 + 1])];
  for (int c = 1; c <= 40; ++c)
    if (veces[static_cast<size_t>(c)] != 1) return false;
  return true;
}

std::string Firmada(const std::string& texto) {
  const size_t suma = texto.rfind("\nsuma ");
  return mus::FirmarPartida(suma == std::string::npos ? texto : texto.substr(0, suma + 1));
}

void Probar(const std::string& texto) {
  auto leida = mus::LeerPartida(texto);
  auto* p = std::get_if<mus::PartidaGuardada>(&leida);
  if (!p) {
    COMPROBAR(!std::get<std::string>(leida).empty());
    COMPROBAR(fuzz::EsUtf8(std::get<std::string>(leida)));
    return;
  }
  COMPROBAR(CadaCartaUnaVez(p->mesa));
  COMPROBAR(fuzz::EsUtf8(p->NombreJugador) && fuzz::Caracteres(p->NombreJugador) <= 20);
  const std::string escrita = mus::TextoPartida(*p);
  auto otra = mus::LeerPartida(escrita);
  COMPROBAR(std::holds_alternative<mus::PartidaGuardada>(otra));
  COMPROBAR(mus::TextoPartida(std::get<mus::PartidaGuardada>(otra)) == escrita);

  // The fixture's characters, loaded once; a resumed match sets every run-wide item it uses.
  static mus::Modulo* modulo = [] {
    auto* m = new mus::Modulo;
    mus::CargarJugadores(*m, MUS_FUZZ_FIXTURE);
    return m;
  }();
  if (mus::ComprobarPersonajes(*p, *modulo)) return;
  Respuestas ui;
  Mudo mp;
  mus::Azar azar;
  mus::Form1 f(*modulo, ui, mp, azar, MUS_FUZZ_FIXTURE);
  mus::Reanudar(*p, f, *modulo, azar);
  // A few keys; the first new hand ends the run (its deal costs more than all the rest).
  for (int i = 0; i < 8 && f.mesa().Estado != mus::Paso::NuevaMano; ++i) {
    int tecla = 13;
    if (f.Text1_KeyDown(tecla, 0) != mus::Salida::Sigue) return;
    COMPROBAR(CadaCartaUnaVez(f.mesa()));
    auto siguiente = mus::LeerPartida(mus::TextoPartida(f.mesa(), f.reglas(), *modulo, azar));
    if (auto* e = std::get_if<std::string>(&siguiente)) {
      std::fprintf(stderr, "tras %d teclas: %s\n", i + 1, e->c_str());
      COMPROBAR(!"la mesa llega a un estado que no se lee");
    }
  }
}

}  // namespace

// Saves are some kilobytes.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::LongitudMaxima(argc, argv, 16384);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
  const std::string texto(reinterpret_cast<const char*>(datos), n);
  Probar(texto);
  const std::string firmada = Firmada(texto);
  if (firmada != texto) Probar(firmada);
  return 0;
}
