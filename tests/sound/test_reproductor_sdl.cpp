// The card player against SDL's dummy audio driver (it consumes the mix at real-time pace and
// plays nothing). The suite opens the mixer itself, so that a hook after the mix can count
// exactly what the player mixed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "sound/Mezclador.h"
#include "sound/ReproductorSdl.h"

namespace mus {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kTasa = kFrecuenciaMezclador;
constexpr int kMuestras = 2205;  // 50 ms of stereo frames
constexpr int16_t kValor = 1000;

// A stereo 16-bit wav at the mixer's own rate, every sample kValor: the mixer copies it as is.
static_assert(kTasa == 44100);
void EscribirWav(const fs::path& ruta) {
  std::ofstream f(ruta, std::ios::binary);
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) f.put(static_cast<char>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    for (int i = 0; i < 2; ++i) f.put(static_cast<char>(v >> (8 * i)));
  };
  const uint32_t datos = kMuestras * 4;
  f.write("RIFF", 4);
  u32(36 + datos);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(2);
  u32(kTasa);
  u32(kTasa * 4);
  u16(4);
  u16(16);
  f.write("data", 4);
  u32(datos);
  for (int i = 0; i < kMuestras * 2; ++i) u16(static_cast<uint16_t>(kValor));
}

// What reached the output: frames with sound, and the loudest sample of each side.
struct Medida {
  std::atomic<int> frames{0}, maxIzq{0}, maxDer{0};
};
Medida g_medida;

void Medir(const int16_t* m, int cuadros) {
  for (int i = 0; i < 2 * cuadros; i += 2) {
    if (m[i] == 0 && m[i + 1] == 0) continue;
    ++g_medida.frames;
    if (m[i] > g_medida.maxIzq) g_medida.maxIzq = m[i];
    if (m[i + 1] > g_medida.maxDer) g_medida.maxDer = m[i + 1];
  }
}

class ReproductorSdlTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(AbrirMezclador());
    carpeta_ = new fs::path(fs::temp_directory_path() / ("mus-sdl-" + std::to_string(getpid())));
    fs::create_directories(*carpeta_);
    EscribirWav(*carpeta_ / "corto.wav");
  }
  static void TearDownTestSuite() {
    if (carpeta_ != nullptr) fs::remove_all(*carpeta_);
    delete carpeta_;
    carpeta_ = nullptr;
    CerrarMezclador();
  }

  void SetUp() override { Crear(false); }
  // A new player, which waits for Empezar to open its audio when `aplazado`.
  void Crear(bool aplazado) {
    reproductor_.reset();
    reproductor_ = std::make_unique<ReproductorSdl>(
        [this](std::function<void()> tarea) {
          std::lock_guard<std::mutex> l(m_);
          cola_.push_back(std::move(tarea));
          hay_.notify_one();
        },
        aplazado);
    reproductor_->FijarAviso([this](int estado) { avisos_.push_back(estado); });
  }

  // Runs the posted tasks, as the user-interface thread would, until a report arrives or a
  // few seconds pass; then runs whatever else is already posted.
  void EsperarAviso() {
    const auto limite = std::chrono::steady_clock::now() + 5s;
    while (avisos_.empty() && Correr(limite)) {
    }
    while (Correr(std::chrono::steady_clock::now())) {
    }
  }
  // Runs one task, waiting for it until limite; false when none came.
  bool Correr(std::chrono::steady_clock::time_point limite) {
    std::function<void()> tarea;
    {
      std::unique_lock<std::mutex> l(m_);
      if (!hay_.wait_until(l, limite, [this] { return !cola_.empty(); })) return false;
      tarea = std::move(cola_.front());
      cola_.pop_front();
    }
    tarea();
    return true;
  }
  // Waits, without running it, for a task to be posted: the end of a sound, reported but not
  // yet handled.
  void EsperarTarea() {
    std::unique_lock<std::mutex> l(m_);
    ASSERT_TRUE(hay_.wait_for(l, 5s, [this] { return !cola_.empty(); }));
  }

  static std::string Corto() { return (*carpeta_ / "corto.wav").string(); }
  static std::string Falta(const char* nombre) { return (*carpeta_ / nombre).string(); }

  static fs::path* carpeta_;
  std::mutex m_;
  std::condition_variable hay_;
  std::deque<std::function<void()>> cola_;
  std::vector<int> avisos_;
  std::unique_ptr<ReproductorSdl> reproductor_;
};
fs::path* ReproductorSdlTest::carpeta_ = nullptr;

// Play count, volume and balance as the table sets them, and what the output must show.
TEST_F(ReproductorSdlTest, ReproduceLasVecesPedidasConSuVolumenYBalanceYAvisaUnaVez) {
  struct Caso {
    int16_t veces, volumen, balance;
    int izq, der;  // loudest sample on each side
  } casos[] = {
      {2, 0, 0, 1000, 1000},     // twice, full volume, centred
      {3, 0, 0, 1000, 1000},     // three times
      {1, -600, 0, 500, 500},    // -6 dB: half the amplitude
      {1, 0, 600, 501, 1000},    // toward the right: the left side 6 dB down
      {1, 0, -600, 1000, 501},   // toward the left
      {2, -500, 300, 398, 562},  // seat 2 of the table
      {1, 0, 32767, 0, 1000},    // the extremes saturate into silence on one side
      {1, 0, -32768, 1000, 0},   // ... or the other
      {1, -32768, 0, 0, 0},      // silent, but it still ends and says so
      {1, 400, 0, 1000, 1000},   // louder than full is full
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message()
                 << "veces " << c.veces << " volumen " << c.volumen << " balance " << c.balance);
    avisos_.clear();
    g_medida.frames = g_medida.maxIzq = g_medida.maxDer = 0;
    FijarTrasMezcla(Medir);
    reproductor_->SetVeces(c.veces);
    reproductor_->SetVolumen(c.volumen);
    reproductor_->SetBalance(c.balance);
    reproductor_->Abrir(Corto());
    EXPECT_EQ(reproductor_->Estado(), 2);
    EsperarAviso();
    FijarTrasMezcla(nullptr);  // also waits for the mixing pass in progress
    EXPECT_EQ(avisos_, std::vector<int>{0});
    EXPECT_EQ(reproductor_->Estado(), 0);
    EXPECT_EQ(Sonando(-1), 0);
    const bool mudo = c.izq == 0 && c.der == 0;
    EXPECT_EQ(g_medida.frames, mudo ? 0 : c.veces * kMuestras);
    EXPECT_NEAR(g_medida.maxIzq, c.izq, 2);
    EXPECT_NEAR(g_medida.maxDer, c.der, 2);
  }
}

TEST_F(ReproductorSdlTest, UnSonidoSustituidoNoAvisaSoloElNuevo) {
  reproductor_->SetVeces(2);
  reproductor_->Abrir(Corto());
  reproductor_->Abrir(Corto());
  EsperarAviso();
  EXPECT_EQ(Sonando(-1), 0);
  EXPECT_EQ(avisos_, std::vector<int>{0});

  // Replaced after it ended, while its report is still on the way.
  avisos_.clear();
  reproductor_->SetVeces(1);
  reproductor_->Abrir(Corto());
  EsperarTarea();
  reproductor_->Abrir(Corto());
  EXPECT_EQ(reproductor_->Estado(), 2);
  EsperarAviso();
  EXPECT_EQ(avisos_, std::vector<int>{0});
  EXPECT_EQ(Sonando(-1), 0);
}

TEST_F(ReproductorSdlTest, PararNoAvisa) {
  reproductor_->Abrir(Corto());
  reproductor_->Parar();
  EXPECT_EQ(reproductor_->Estado(), 0);
  EXPECT_EQ(Sonando(-1), 0);
  while (Correr(std::chrono::steady_clock::now())) {
  }
  EXPECT_TRUE(avisos_.empty());

  // Stopped after it ended, while its report is still on the way.
  reproductor_->Abrir(Corto());
  EsperarTarea();
  reproductor_->Parar();
  while (Correr(std::chrono::steady_clock::now())) {
  }
  EXPECT_TRUE(avisos_.empty());
  EXPECT_EQ(reproductor_->Estado(), 0);
}

TEST_F(ReproductorSdlTest, SinVecesNoSuenaNiAvisa) {
  for (int16_t veces : {0, -1}) {
    reproductor_->SetVeces(veces);
    reproductor_->Abrir(Corto());
    EXPECT_EQ(reproductor_->Estado(), 0);
    EXPECT_EQ(Sonando(-1), 0);
  }
  while (Correr(std::chrono::steady_clock::now())) {
  }
  EXPECT_TRUE(avisos_.empty());
}

// A file that is missing or not a sound: one line on stderr per name, and a stop report at
// once so that the table's sequence goes on.
TEST_F(ReproductorSdlTest, UnArchivoQueNoSePuedeReproducirAvisaParadaYLoDiceUnaVez) {
  const std::string noSonido = Falta("no-es-sonido.wav");
  std::ofstream(noSonido) << "esto no es un wav\n";
  for (const std::string& ruta : {Falta("no-existe.wav"), noSonido}) {
    SCOPED_TRACE(ruta);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 2; ++i) {
      avisos_.clear();
      reproductor_->Abrir(ruta);
      EXPECT_EQ(reproductor_->Estado(), 0);
      while (Correr(std::chrono::steady_clock::now())) {
      }
      EXPECT_EQ(avisos_, std::vector<int>{0});
    }
    const std::string error = testing::internal::GetCapturedStderr();
    const std::string principio = "mus: no se puede reproducir " + ruta + ": ";
    EXPECT_EQ(error.substr(0, principio.size()), principio);
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
  }
  // The player still plays after that.
  avisos_.clear();
  reproductor_->SetVeces(1);
  reproductor_->Abrir(Corto());
  EXPECT_EQ(reproductor_->Estado(), 2);
  EsperarAviso();
  EXPECT_EQ(avisos_, std::vector<int>{0});
}

// What lies in the program's folder is not always a sound: a link to a device, a FIFO with
// no writer, a file too big to be one, or one that decodes to minutes of sound. Each is
// refused at once, told once on stderr, and the table hears of a stop so that its sequence
// goes on in silence.
TEST_F(ReproductorSdlTest, UnArchivoQueNoEsNormalOEsEnormeSeRechazaSinLeerlo) {
  const std::string cero = Falta("cero.wav"), azar = Falta("azar.mp3"), fifo = Falta("fifo.wav"),
                    enorme = Falta("enorme.wav");
  fs::create_symlink("/dev/zero", cero);
  fs::create_symlink("/dev/urandom", azar);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::ofstream(enorme).close();
  fs::resize_file(enorme, 5 * 1024 * 1024);  // sparse: takes no room on disk
  // 61 s of 8-bit mono at 8 kHz: under half a megabyte, ten times that once decoded.
  const std::string largo = Falta("largo.wav");
  {
    std::ofstream f(largo, std::ios::binary);
    auto u32 = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) f.put(static_cast<char>(v >> (8 * i)));
    };
    const uint32_t datos = 8000 * 61;
    f.write("RIFF", 4);
    u32(36 + datos);
    f.write("WAVEfmt ", 8);
    u32(16);
    u32(1 | (1 << 16));  // PCM, mono
    u32(8000);
    u32(8000);
    u32(1 | (8 << 16));  // 1 byte a frame, 8 bits
    f.write("data", 4);
    u32(datos);
    f << std::string(datos, '\x90');
  }
  const std::pair<std::string, std::string> casos[] = {
      {cero, "es un dispositivo"},   {azar, "es un dispositivo"}, {fifo, "es una tubería (FIFO)"},
      {enorme, "ocupa más de 4 MB"}, {largo, "dura más de 60 s"},
  };
  for (const auto& [ruta, motivo] : casos) {
    SCOPED_TRACE(ruta);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 2; ++i) {
      avisos_.clear();
      reproductor_->Abrir(ruta);
      EXPECT_EQ(reproductor_->Estado(), 0);
      while (Correr(std::chrono::steady_clock::now())) {
      }
      EXPECT_EQ(avisos_, std::vector<int>{0});
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "mus: no se puede reproducir " + ruta + ": " + motivo + "\n");
  }
  avisos_.clear();
  reproductor_->Abrir(Corto());
  EXPECT_EQ(reproductor_->Estado(), 2);
  EsperarAviso();
  EXPECT_EQ(avisos_, std::vector<int>{0});
}

// Loaded ahead, as the table opens: a refused file is told then, and not again at its Abrir;
// a good one plays at once.
TEST_F(ReproductorSdlTest, PrecargarLeeAntesYAvisaUnaVez) {
  const std::string cero = Falta("cero-precargado.wav");
  fs::create_symlink("/dev/zero", cero);
  testing::internal::CaptureStderr();
  reproductor_->Precargar(cero);
  reproductor_->Precargar(Corto());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "mus: no se puede reproducir " + cero + ": es un dispositivo\n");
  testing::internal::CaptureStderr();
  reproductor_->Abrir(cero);
  EXPECT_EQ(reproductor_->Estado(), 0);
  while (Correr(std::chrono::steady_clock::now())) {
  }
  EXPECT_EQ(avisos_, std::vector<int>{0});
  avisos_.clear();
  reproductor_->Abrir(Corto());
  EXPECT_EQ(reproductor_->Estado(), 2);
  EXPECT_EQ(Sonando(-1), 1);
  EsperarAviso();
  EXPECT_EQ(avisos_, std::vector<int>{0});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// The window opens the audio off its own thread once the table is painted: a sound the table
// asks for before then plays, whole, as soon as the audio is there; one stopped or replaced
// meanwhile does not, and one that cannot be played is told once and reported stopped, so that
// the table's sequence goes on.
TEST_F(ReproductorSdlTest, UnSonidoPedidoAntesDeAbrirseElAudioSuenaCuandoEstaListo) {
  struct Caso {
    const char* que;
    std::vector<const char*> pedidos;  // "corto", "falta" (a missing file), or "" for Parar
    int veces;
    std::vector<int> avisos;
    int frames;
  } casos[] = {
      {"uno, dos veces", {"corto"}, 2, {0}, 2 * kMuestras},
      {"parado antes", {"corto", ""}, 1, {}, 0},
      {"sustituido", {"falta", "corto"}, 1, {0}, kMuestras},
      {"que no se puede tocar", {"corto", "falta"}, 1, {0}, 0},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    // Each case its own missing file: a refused file is told once a run.
    const std::string falta = Falta(("falta-" + std::to_string(++n) + ".wav").c_str());
    Crear(true);
    avisos_.clear();
    g_medida.frames = g_medida.maxIzq = g_medida.maxDer = 0;
    FijarTrasMezcla(Medir);
    testing::internal::CaptureStderr();
    reproductor_->SetVeces(static_cast<int16_t>(c.veces));
    for (const std::string pedido : c.pedidos) {
      if (pedido.empty())
        reproductor_->Parar();
      else
        reproductor_->Abrir(pedido == "corto" ? Corto() : falta);
    }
    // Playing, as far as the table knows; nothing yet in the mixer, and it stays so.
    EXPECT_EQ(reproductor_->Estado(), std::string(c.pedidos.back()).empty() ? 0 : 2);
    while (Correr(std::chrono::steady_clock::now() + 200ms)) {
    }
    EXPECT_EQ(Sonando(-1), 0);
    EXPECT_FALSE(reproductor_->Preparado());
    EXPECT_TRUE(avisos_.empty());

    reproductor_->Empezar({Corto(), falta});
    const auto limite = std::chrono::steady_clock::now() + 5s;
    while (!reproductor_->Preparado() && Correr(limite)) {
    }
    ASSERT_TRUE(reproductor_->Preparado());
    if (!c.avisos.empty()) EsperarAviso();
    while (Correr(std::chrono::steady_clock::now() + 100ms)) {
    }
    FijarTrasMezcla(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "mus: no se puede reproducir " + falta + ": no existe\n");
    EXPECT_EQ(avisos_, c.avisos);
    EXPECT_EQ(g_medida.frames, c.frames);
    EXPECT_EQ(Sonando(-1), 0);
    EXPECT_EQ(reproductor_->Estado(), 0);
    // And it plays as any player does afterwards.
    avisos_.clear();
    reproductor_->SetVeces(1);
    reproductor_->Abrir(Corto());
    EXPECT_EQ(Sonando(-1), 1);
    EsperarAviso();
    EXPECT_EQ(avisos_, std::vector<int>{0});
  }
}

// Without an audio device, a sound asked for before the audio was tried is reported stopped once
// the try has failed, and the table's sequence goes on in silence.
TEST(ReproductorSdlSinSonido, UnSonidoPedidoAntesSeDaPorTerminado) {
  setenv("SDL_AUDIODRIVER", "no-existe", 1);
  std::mutex m;
  std::deque<std::function<void()>> tareas;
  auto correr = [&] {
    for (;;) {
      std::function<void()> t;
      {
        std::lock_guard<std::mutex> l(m);
        if (tareas.empty()) return;
        t = std::move(tareas.front());
        tareas.pop_front();
      }
      t();
    }
  };
  std::vector<int> avisos;
  testing::internal::CaptureStderr();
  {
    ReproductorSdl r(
        [&](std::function<void()> t) {
          std::lock_guard<std::mutex> l(m);
          tareas.push_back(std::move(t));
        },
        true);
    r.FijarAviso([&](int e) { avisos.push_back(e); });
    r.Abrir("/no/existe.wav");
    EXPECT_EQ(r.Estado(), 2);
    r.Empezar({"/no/existe.wav"});
    // The thread posts once it has tried; that task sends the table its stop report.
    for (int i = 0; i < 500 && !r.Preparado(); ++i) {
      std::this_thread::sleep_for(10ms);
      correr();
    }
    ASSERT_TRUE(r.Preparado());
    correr();
    EXPECT_EQ(avisos, std::vector<int>{0});
    EXPECT_EQ(r.Estado(), 0);
  }
  // Said once a run, unless another test of this run has said it.
  const std::string error = testing::internal::GetCapturedStderr();
  EXPECT_LE(std::count(error.begin(), error.end(), '\n'), 1) << error;
  if (!error.empty()) {
    EXPECT_EQ(error.rfind("mus: sin sonido: ", 0), 0u) << error;
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// A stop report still on its way when the player is destroyed does nothing.
TEST_F(ReproductorSdlTest, UnAvisoPendienteNoTocaUnReproductorDestruido) {
  reproductor_->Abrir(Corto());
  EsperarTarea();
  reproductor_.reset();
  while (Correr(std::chrono::steady_clock::now())) {
  }
  EXPECT_TRUE(avisos_.empty());
}

#ifdef MUS_DATA_DIR
// The game's own four files load (the two mp3 through the mixer's mp3 decoder).
TEST_F(ReproductorSdlTest, CargaLosSonidosDelJuego) {
  for (const char* nombre :
       {"Son_BarajaCartas.mp3", "Son_ReparteCartas.mp3", "Son_DaUnaCarta.wav", "Son_aplauso.wav"}) {
    SCOPED_TRACE(nombre);
    reproductor_->Abrir((fs::path(MUS_DATA_DIR) / nombre).string());
    EXPECT_EQ(reproductor_->Estado(), 2);
    EXPECT_EQ(Sonando(-1), 1);
    reproductor_->Parar();
  }
  while (Correr(std::chrono::steady_clock::now())) {
  }
  EXPECT_TRUE(avisos_.empty());
}
#endif

}  // namespace
}  // namespace mus
