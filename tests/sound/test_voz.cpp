// The voices: espeak-ng's synthesis to memory, and the voice player on SDL's dummy audio
// driver beside the card player, sharing one mixer.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include "characters/Jugadores.h"
#include "characters/Voces.h"
#include "sound/Lugares.h"
#include "sound/Mezclador.h"
#include "sound/ReproductorSdl.h"
#include "sound/SintesisEspeak.h"
#include "sound/VozSdl.h"

namespace mus {
namespace {

using namespace std::chrono_literals;

const Jugador kRemedios{"Doña Remedios", 15, ""};
const Jugador kBaltasar{"Baltasar el arriero", 60, ""};

double Segundos(const std::vector<int16_t>& m, int frecuencia) {
  return static_cast<double>(m.size()) / frecuencia;
}

// ---- synthesis ---------------------------------------------------------------------------

TEST(SintesisEspeak, UnaFraseDaAudioDeDuracionVerosimil) {
  SintesisEspeak s;
  ASSERT_TRUE(s.Lista()) << s.Error();
  ASSERT_GT(s.Frecuencia(), 8000);
  const VozPersonaje voz = VozDe(kRemedios);
  const auto corta = s.Sintetizar("Envido", voz);
  const auto larga = s.Sintetizar("¿Órdago? ¡Pues claro que quiero, y a la grande también!", voz);
  // A word lasts a fraction of a second, a long sentence a few seconds; neither is silence.
  EXPECT_GT(Segundos(corta, s.Frecuencia()), 0.2);
  EXPECT_LT(Segundos(corta, s.Frecuencia()), 2.0);
  EXPECT_GT(Segundos(larga, s.Frecuencia()), 2.0);
  EXPECT_LT(Segundos(larga, s.Frecuencia()), 8.0);
  for (const auto* m : {&corta, &larga}) {
    const auto pico = std::max_element(
        m->begin(), m->end(), [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
    EXPECT_GT(std::abs(*pico), 3000);
  }
  EXPECT_TRUE(s.Sintetizar("", voz).empty());
}

TEST(SintesisEspeak, DosPersonajesSuenanDistinto) {
  const VozPersonaje a = VozDe(kRemedios), b = VozDe(kBaltasar);
  EXPECT_NE(a, b);
  SintesisEspeak s;
  ASSERT_TRUE(s.Lista()) << s.Error();
  EXPECT_NE(s.Sintetizar("Paso", a), s.Sintetizar("Paso", b));
  // An unknown variant speaks with the plain Spanish voice rather than not at all.
  EXPECT_FALSE(s.Sintetizar("Paso", {"no-existe", 50, 175}).empty());
}

TEST(SintesisEspeak, SinLaVozDelIdiomaNoEstaLista) {
  SintesisEspeak s("zz-no-existe");
  EXPECT_FALSE(s.Lista());
  EXPECT_NE(s.Error().find("zz-no-existe"), std::string::npos) << s.Error();
  EXPECT_TRUE(s.Sintetizar("Paso", VozDe(kRemedios)).empty());
  // Only one holds espeak-ng at a time; the next one may have it once this is gone.
  SintesisEspeak otra;
  EXPECT_FALSE(otra.Lista());
}

// ---- playback ----------------------------------------------------------------------------

// The loudest sample of each side of one channel, after the channel's volume and panning: a
// listener set once the phrase has started hears it as the mixer adds it.
struct Lados {
  std::atomic<int> izq{0}, der{0}, frames{0};
};

void MedirLados(Lados* l, const int16_t* m, int cuadros) {
  for (int i = 0; i < 2 * cuadros; i += 2) {
    l->izq = std::max<int>(l->izq, std::abs(m[i]));
    l->der = std::max<int>(l->der, std::abs(m[i + 1]));
    ++l->frames;
  }
}

class VozSdlTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    voz_ = std::make_unique<VozSdl>();
    ASSERT_GE(voz_->Canal(2), 0);
    voz_->FijarAlEmpezar([this](int seat) {
      std::lock_guard<std::mutex> l(m_);
      empezadas_.push_back(seat);
      // Measures the phrase just started, from its first samples.
      Lados* lados = &lados_[seat];
      FijarEscucha(voz_->Canal(seat),
                   [lados](const int16_t* m, int cuadros) { MedirLados(lados, m, cuadros); });
    });
  }
  void TearDown() override { voz_.reset(); }

  std::vector<int> Empezadas() {
    std::lock_guard<std::mutex> l(m_);
    return empezadas_;
  }
  // Says the phrase and waits until it plays.
  void Decir(int seat, const char* frase, const Jugador& quien) {
    voz_->Decir(seat, frase, VozDe(quien));
    voz_->Esperar();
    ASSERT_EQ(Sonando(voz_->Canal(seat)), 1) << "seat " << seat;
  }

  std::unique_ptr<VozSdl> voz_;
  std::mutex m_;
  std::vector<int> empezadas_;
  std::array<Lados, 5> lados_;
};

// A card sound keeps playing from seat 1 while seats 2 and 4 speak from their sides, each
// seat's new phrase cutting only its own old one; silencing the voices leaves the cards alone.
TEST_F(VozSdlTest, LasVocesSuenanEnSuLadoJuntoALasCartasSinCortarse) {
  std::mutex mt;
  std::deque<std::function<void()>> tareas;
  ReproductorSdl cartas([&](std::function<void()> t) {
    std::lock_guard<std::mutex> l(mt);
    tareas.push_back(std::move(t));
  });
  std::vector<int> avisos;
  cartas.FijarAviso([&](int e) { avisos.push_back(e); });
  auto correrTareas = [&] {
    for (;;) {
      std::function<void()> t;
      {
        std::lock_guard<std::mutex> l(mt);
        if (tareas.empty()) return;
        t = std::move(tareas.front());
        tareas.pop_front();
      }
      t();
    }
  };
  cartas.SetVeces(100);
  cartas.SetBalance(kLugares[1].balance);
  cartas.SetVolumen(kLugares[1].volumen);
  cartas.Abrir(std::filesystem::path(MUS_DATA_DIR) / "Son_DaUnaCarta.wav");
  ASSERT_EQ(cartas.Estado(), 2);
  ASSERT_EQ(Sonando(-1), 1);

  // The first phrase said is also one that espeak-ng mishandles on a thread's stack.
  Decir(2, "¡Envido a la grande, que llevo buenas cartas!", kRemedios);
  Decir(4, "Pues yo lo quiero, y no me tiembla el pulso.", kBaltasar);
  EXPECT_EQ(Sonando(-1), 3);               // the cards and two voices
  EXPECT_EQ(Volumen(voz_->Canal(2)), 72);  // -5 dB
  EXPECT_EQ(Volumen(voz_->Canal(4)), 72);

  // A new card sound does not cut the voices.
  cartas.Abrir(std::filesystem::path(MUS_DATA_DIR) / "Son_DaUnaCarta.wav");
  EXPECT_EQ(Sonando(-1), 3);

  // Seat 2 speaks again: its old phrase goes, seat 4's goes on.
  const Fragmento* vieja = EnCanal(voz_->Canal(2));
  Decir(2, "Y ahora órdago, a ver qué hacéis.", kRemedios);
  EXPECT_NE(EnCanal(voz_->Canal(2)), vieja);
  EXPECT_EQ(Sonando(voz_->Canal(4)), 1);
  EXPECT_EQ(Empezadas(), (std::vector<int>{2, 4, 2}));

  std::this_thread::sleep_for(300ms);  // a few mixing passes
  for (int seat : {2, 4}) {
    SCOPED_TRACE(seat);
    ASSERT_GT(lados_[seat].frames, 0);
  }
  // Seat 2 sits to the right: the left side 3 dB down; seat 4 the other way round.
  const auto [izq2, der2] = PanoramaMezclador(kLugares[2].balance);
  EXPECT_LT(izq2, der2);
  EXPECT_NEAR(static_cast<double>(lados_[2].izq) / lados_[2].der, izq2 / 255.0, 0.02);
  EXPECT_NEAR(static_cast<double>(lados_[4].der) / lados_[4].izq, izq2 / 255.0, 0.02);

  voz_->Callar();
  EXPECT_EQ(Sonando(voz_->Canal(2)), 0);
  EXPECT_EQ(Sonando(voz_->Canal(4)), 0);
  EXPECT_EQ(Sonando(-1), 1);
  EXPECT_EQ(cartas.Estado(), 2);
  correrTareas();
  EXPECT_TRUE(avisos.empty());  // the card player never heard of a stop
  cartas.Parar();
}

// Every phrase of the sample characters, in each character's voice, is said.
TEST_F(VozSdlTest, DiceTodasLasFrasesDeLosPersonajes) {
  Modulo m;
  ASSERT_TRUE(CargarJugadores(m, MUS_DATA_DIR).abierto);
  int dichas = 0;
  for (int c = 1; c <= MaxJugadores && !m.Jugadores[c].Nombre.empty(); ++c)
    for (int s = static_cast<int>(Situacion::QMus); s <= static_cast<int>(Situacion::Derr); ++s)
      for (int k = 1; k <= 3; ++k) {
        const std::string& frase = m.Mensajes[c][s][k];
        if (frase.empty()) continue;
        SCOPED_TRACE(frase);
        voz_->Decir(2 + dichas % 3, frase, VozDe(m.Jugadores[c]));
        voz_->Esperar();
        ++dichas;
      }
  EXPECT_GT(dichas, 100);
  EXPECT_EQ(Empezadas().size(), static_cast<size_t>(dichas));
}

// Callar drops what is still waiting for the synthesiser as well as what plays.
TEST_F(VozSdlTest, CallarTambienQuitaLoQueAunNoSonaba) {
  for (int i = 0; i < 20; ++i) {
    voz_->Decir(2 + i % 3, "Una frase bastante larga para que tarde algo en sintetizarse.",
                VozDe(i % 2 ? kRemedios : kBaltasar));
    if (i % 3 == 2) voz_->Callar();
  }
  voz_->Callar();
  voz_->Esperar();
  std::this_thread::sleep_for(50ms);
  for (int seat = 1; seat <= 4; ++seat) EXPECT_EQ(Sonando(voz_->Canal(seat)), 0);
  // And the voice still speaks afterwards.
  Decir(3, "Paso", kRemedios);
}

// What runs as a phrase starts may speak itself: its partner answers, and nothing hangs.
TEST_F(VozSdlTest, QuienOyeEmpezarUnaFrasePuedeHablar) {
  voz_->FijarAlEmpezar([this](int seat) {
    {
      std::lock_guard<std::mutex> l(m_);
      empezadas_.push_back(seat);
    }
    if (seat == 2) voz_->Decir(4, "Quiero", VozDe(kRemedios));
  });
  voz_->Decir(2, "Envido", VozDe(kBaltasar));
  voz_->Esperar();
  voz_->Esperar();  // the answer, asked for while the first phrase started
  EXPECT_EQ(Empezadas(), (std::vector<int>{2, 4}));
}

// No audio device, or no Spanish voice: one line on stderr, and every call returns at once.
TEST(VozSdlSinSonido, CallaSinEsperarNiFallar) {
  struct Caso {
    const char* driver;
    const char* idioma;
    const char* linea;
    bool conMezclador;
  } casos[] = {
      {"no-existe", "es", "mus: sin sonido: ", false},
      {"dummy", "zz-no-existe", "mus: sin voces: espeak-ng no tiene la voz «zz-no-existe»", true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.driver);
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    testing::internal::CaptureStderr();
    {
      VozSdl voz(c.idioma);
      const auto antes = std::chrono::steady_clock::now();
      for (int i = 0; i < 3; ++i) {
        voz.Decir(2, "Paso", VozDe(kRemedios));
        voz.Esperar();
        voz.Callar();
      }
      EXPECT_LT(std::chrono::steady_clock::now() - antes, 1s);
      EXPECT_EQ(voz.Canal(2) >= 0, c.conMezclador);
      if (c.conMezclador) {
        EXPECT_EQ(Sonando(voz.Canal(2)), 0);
      }
    }
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_EQ(error.substr(0, std::string(c.linea).size()), c.linea) << error;
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace mus
