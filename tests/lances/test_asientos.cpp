// The seats decide from a view made for each: their own cards and what the whole table sees,
// never another seat's hidden card.
#include <algorithm>
#include <random>

#include "MesaLances.h"
#include "lances/AsientoMaquina.h"
#include "mesa/Vista.h"
#include "ui/autojuego/Autojuego.h"

namespace mus::prueba {
namespace {

// The same table with every card the seat cannot see (the other hands and the deck) swapped
// for another such card.
mus::Mesa Revuelta(const mus::Mesa& m, int asiento, std::mt19937& g) {
  std::vector<int16_t> ocultas;
  std::array<bool, 41> propia{};
  for (int k = 1; k <= 4; ++k) propia[m.Manos[asiento][k]] = true;
  for (int c = 1; c <= 40; ++c)
    if (!propia[c]) ocultas.push_back(static_cast<int16_t>(c));
  std::vector<int16_t> otras = ocultas;
  std::shuffle(otras.begin(), otras.end(), g);
  std::array<int16_t, 41> cambio{};
  for (size_t i = 0; i < ocultas.size(); ++i) cambio[ocultas[i]] = otras[i];
  mus::Mesa r = m;
  auto cambiar = [&](int16_t& c) {
    if (c > 0 && !propia[c]) c = cambio[c];
  };
  for (int s = 1; s <= 4; ++s)
    if (s != asiento)
      for (int k = 1; k <= 4; ++k) cambiar(r.Manos[s][k]);
  for (int k = 1; k <= 40; ++k) cambiar(r.Mazo[k]);
  return r;
}

// A tavern seat that checks, before each decision, that what it is shown is its own cards and
// nothing that a change of the hidden cards would change.
class AsientoVigilado final : public Asiento {
 public:
  AsientoVigilado(Azar& azar, const Form1& form, std::mt19937& g)
      : maquina_(azar), form_(form), g_(g) {}
  int vistas = 0;

  bool Mus(const mus::Vista& v) override { return maquina_.Mus(Mirar(v)); }
  Descarte Descartar(const mus::Vista& v) override { return maquina_.Descartar(Mirar(v)); }
  Jugada Abrir(const mus::Vista& v) override { return maquina_.Abrir(Mirar(v)); }
  Jugada Responder(const mus::Vista& v) override { return maquina_.Responder(Mirar(v)); }
  bool Declarar(const mus::Vista& v) override { return maquina_.Declarar(Mirar(v)); }

 private:
  const mus::Vista& Mirar(const mus::Vista& v) {
    ++vistas;
    const mus::Mesa& m = form_.mesa();
    EXPECT_EQ(v.mano, m.Manos[v.asiento]);
    EXPECT_EQ(v, VistaDe(Revuelta(m, v.asiento, g_), form_.reglas(), v.asiento, v.lance))
        << "the view of seat " << v.asiento << " changes with the hidden cards";
    return v;
  }
  AsientoMaquina maquina_;
  const Form1& form_;
  std::mt19937& g_;
};

TEST(Asientos, NingunaVistaDependeDeLasCartasOcultas) {
  Modulo modulo;
  modulo.NombreJugador = modulo.Jugadores[0].Nombre = "Jugador 1";
  modulo.UsarNombres = modulo.UsarExpresiones = true;
  modulo.Personaje = {0, 0, 4, 3, 5};
  ServiciosMudos ui;
  ReproductorMudo mp;
  Azar azar(17);
  RevanchaSiempre revancha;
  Form1 f(modulo, ui, mp, azar, "/nonexistent");
  std::mt19937 g(5);
  std::vector<AsientoVigilado*> vigilados;
  for (int s = 1; s <= 4; ++s) {
    auto a = std::make_unique<AsientoVigilado>(azar, f, g);
    vigilados.push_back(a.get());
    f.Sentar(s, std::move(a));
  }
  f.FijarRevancha(revancha);
  f.Form_Load();
  for (int manos = 0; manos < 3000 && !HasFailure();) {
    int tecla = Tecla::Enter;
    f.Text1_KeyDown(tecla, 0);
    manos += f.mesa().Estado == Paso::NuevaMano;
  }
  for (const AsientoVigilado* a : vigilados) EXPECT_GT(a->vistas, 10000);
}

// A seat that only writes down what it was shown, and plays the tavern's rules.
class AsientoQueAnota final : public Asiento {
 public:
  explicit AsientoQueAnota(Azar& azar) : maquina_(azar) {}
  std::vector<mus::Vista> vistas;
  bool Mus(const mus::Vista& v) override { return vistas.push_back(v), maquina_.Mus(v); }
  Descarte Descartar(const mus::Vista& v) override {
    return vistas.push_back(v), maquina_.Descartar(v);
  }
  Jugada Abrir(const mus::Vista& v) override { return vistas.push_back(v), maquina_.Abrir(v); }
  Jugada Responder(const mus::Vista& v) override {
    return vistas.push_back(v), maquina_.Responder(v);
  }
  bool Declarar(const mus::Vista& v) override { return vistas.push_back(v), maquina_.Declarar(v); }

 private:
  AsientoMaquina maquina_;
};

// Two tables whose other hands differ give seat 2, the mano, the same view at the mus.
TEST(Asientos, DosMesasQueSoloDifierenEnLasOtrasManosDanLaMismaVista) {
  auto vista = [](const std::array<Cuatro_, 4>& manos) {
    MesaLances m;
    m.ManoEs(2);
    m.Manos(manos);
    AsientoQueAnota anota(m.generador);
    AsientoMaquina maquina(m.generador);
    m.f.Sentar(1, maquina);
    m.f.Sentar(2, anota);
    m.azar.resto = 0.5f;
    m.Ejecutar(Paso::Mus);
    EXPECT_FALSE(anota.vistas.empty());
    return anota.vistas.empty() ? mus::Vista{} : anota.vistas.front();
  };
  const Cuatro_ dos = De(Rey, Rey, Cinco, As);
  const mus::Vista a = vista({De(Siete, Seis, Cuatro, As, 2), dos, De(Sota, Sota, Tres, Dos, 3),
                              De(Caballo, Cinco, Cuatro, Dos, 4)});
  const mus::Vista b = vista({De(Sota, Caballo, Siete, Seis, 4), dos,
                              De(Cuatro, Cuatro, Dos, As, 2), De(Seis, Cinco, Cuatro, Tres, 3)});
  EXPECT_EQ(a.asiento, 2);
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace mus::prueba

namespace mus::prueba {
namespace {

// A seat read elsewhere (a person at seat 3) gets the narration and the cards' text from its
// own seat: its cards, never seat 1's until all are shown; the narration's seat reads exactly
// what it would with nobody else reading.
TEST(Asientos, UnAsientoLeidoFueraLeeSuNarracionDesdeSuSitio) {
  struct Mesa_ {
    Modulo modulo;
    ServiciosMudos ui;
    ReproductorMudo mp;
    Azar azar{23};
    RevanchaSiempre revancha;
    AsientoMaquina uno{azar};
    Form1 f{modulo, ui, mp, azar, "/nonexistent"};
    explicit Mesa_(bool lector) {
      modulo.NombreJugador = modulo.Jugadores[0].Nombre = "Ana";
      modulo.UsarNombres = true;
      modulo.Personaje = {0, 0, 4, 3, 5};
      modulo.Personas[3] = "Berta";
      f.Sentar(1, uno);
      f.FijarRevancha(revancha);
      f.contexto().senas = {true, true};
      f.mesa().Lectores[3] = lector;
      f.Form_Load();
    }
  };
  Mesa_ sola(false), leida(true);
  ASSERT_EQ(leida.f.mesa().Text2De[3].find("Partida de\r\nAna y Berta\r\n"), 0u);
  for (int pasos = 0, manos = 0; manos < 200; ++pasos) {
    int t1 = Tecla::Enter, t2 = Tecla::Enter;
    sola.f.Text1_KeyDown(t1, 0);
    leida.f.Text1_KeyDown(t2, 0);
    const mus::Mesa& m = leida.f.mesa();
    // Seat 1's narration and cards are the same whether seat 3 is read or not.
    ASSERT_EQ(m.Text2, sola.f.mesa().Text2) << "paso " << pasos;
    ASSERT_EQ(m.Text1, sola.f.mesa().Text1) << "paso " << pasos;
    ASSERT_EQ(m.Text2De[3].find(TextoMano(m, 1)), std::string::npos) << "paso " << pasos;
    if (m.Estado == Paso::Mus && m.RondasMus == 0 && m.Registro.sucesos.empty()) {
      EXPECT_EQ(m.Text2De[3].rfind("Sus cartas son\r\n" + TextoMano(m, 3), 0), 0u);
    }
    // Its own señas, as its partner's are to seat 1.
    if (m.Estado == Paso::EnvitesGrande) {
      EXPECT_NE(m.Text2De[3].find("Usted "), std::string::npos) << m.Text2De[3];
      // Ana, its partner, passes hers to it.
      EXPECT_NE(m.Text2De[3].find("Su compañera "), std::string::npos) << m.Text2De[3];
    }
    if (m.TodasVistas) {
      EXPECT_EQ(m.Text1De[3], m.Text1);
    } else {
      EXPECT_EQ(m.Text1De[3], "Berta\r\n" + TextoMano(m, 3) + "\r\n");
    }
    manos += m.Estado == Paso::NuevaMano;
  }
}

// Shift+Ctrl+0 shows the player all four hands, but not at a table where persons elsewhere hold
// seats: their hands are theirs.
TEST(Asientos, ConPersonasFueraNoSeMuestranLasCuatroManos) {
  for (bool fuera : {false, true}) {
    Modulo modulo;
    ServiciosMudos ui;
    ReproductorMudo mp;
    Azar azar{3};
    Form1 f{modulo, ui, mp, azar, "/nonexistent"};
    f.mesa().Lectores[2] = fuera;
    f.Form_Load();
    const std::string antes = f.mesa().Text1, suyas = f.mesa().Text1De[2];
    int tecla = Tecla::Cero;
    f.Text1_KeyDown(tecla, Tecla::Mayusculas | Tecla::Control);
    EXPECT_EQ(f.mesa().TodasVistas, !fuera);
    EXPECT_EQ(f.mesa().Text1 == antes, fuera);
    EXPECT_EQ(f.mesa().Text1De[2], suyas);
  }
}

}  // namespace
}  // namespace mus::prueba
