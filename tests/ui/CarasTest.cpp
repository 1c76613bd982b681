// The characters' faces: one against its reference pictures in three gestures, every gesture
// visible on every character's face, one face for each character, and who is a woman and who
// a man, as the characters file names them.
#include <gtest/gtest.h>

#include <QImage>
#include <map>
#include <string>
#include <vector>

#include "Apoyo.h"
#include "Imagenes.h"
#include "characters/Jugadores.h"
#include "ui/qt/Caras.h"

namespace mus::prueba {
namespace {

const QSize kCara(64, 64);
const QRect kTodo(QPoint(0, 0), kCara);

// The characters of the file the program ships, as the names say.
const std::map<std::string, Sexo> kSexos = {
    {"Doña Remedios", Sexo::Mujer},        {"Petra la del estanco", Sexo::Mujer},
    {"Fermina la molinera", Sexo::Mujer},  {"Abuela Casilda", Sexo::Mujer},
    {"Baltasar el arriero", Sexo::Hombre}, {"el Chato Ceferino", Sexo::Hombre},
    {"Tobías el sacristán", Sexo::Hombre}, {"Quique el sobrino", Sexo::Hombre},
    {"Ramiro el herrero", Sexo::Hombre},   {"Nicasio el cartero", Sexo::Hombre},
};

std::vector<Jugador> Personajes() {
  auto m = std::make_unique<Modulo>();
  EXPECT_TRUE(CargarJugadores(*m, MUS_DATA_DIR).abierto);
  std::vector<Jugador> r;
  for (const Jugador& j : m->Jugadores)
    if (!j.Nombre.empty() && j.Nombre.rfind("Default", 0) != 0) r.push_back(j);
  return r;
}

TEST(Caras, UnaCaraCoincideConSusDibujosDeReferenciaEnTresGestos) {
  const RasgosCara petra = RasgosDe("Petra la del estanco", 40);
  const struct {
    enum Gesto gesto;
    const char* archivo;
  } casos[] = {
      {Gesto::Neutral, "neutral"}, {Gesto::Guino, "guino"}, {Gesto::MuerdeLabio, "muerde_labio"}};
  for (const auto& c : casos) {
    const QString ruta = QString::fromStdString(kCarpeta) + QStringLiteral("/caras/petra_") +
                         QLatin1String(c.archivo) + QStringLiteral(".png");
    ComprobarReferencia([&](qreal densidad) { return ImagenCara(petra, c.gesto, kCara, densidad); },
                        ruta, kCara);
  }
}

TEST(Caras, CadaGestoSeVeEnLaCaraDeCadaPersonajeYEmpiezaEnReposo) {
  for (const Jugador& j : Personajes()) {
    SCOPED_TRACE(j.Nombre);
    const RasgosCara r = RasgosDe(j.Nombre, j.Ordaguero);
    const QImage reposo = SobreBlanco(ImagenCara(r, Gesto::Neutral, kCara));
    for (int g = 1; g < kGestos; ++g) {
      SCOPED_TRACE("gesture " + std::to_string(g));
      const enum Gesto gesto = static_cast<enum Gesto>(g);
      // The smallest gestures change some thirty to fifty pixels at this size: the tongue's tip
      // in a dark beard, a pout. Two dozen is still a clear mark; a gesture left out is none.
      EXPECT_GT(Diferentes(SobreBlanco(ImagenCara(r, gesto, kCara)), reposo, kTodo),
                24.0 / (64 * 64));
      EXPECT_LT(Diferentes(SobreBlanco(ImagenCara(r, gesto, kCara, 1.0, 0.0)), reposo, kTodo),
                0.001);
    }
  }
}

TEST(Caras, CadaPersonajeTieneSuCaraYSiempreLaMisma) {
  const std::vector<Jugador> personajes = Personajes();
  std::vector<QImage> caras;
  for (const Jugador& j : personajes) {
    caras.push_back(
        SobreBlanco(ImagenCara(RasgosDe(j.Nombre, j.Ordaguero), Gesto::Neutral, kCara)));
    EXPECT_EQ(caras.back(),
              SobreBlanco(ImagenCara(RasgosDe(j.Nombre, j.Ordaguero), Gesto::Neutral, kCara)));
  }
  for (size_t a = 0; a < caras.size(); ++a)
    for (size_t b = a + 1; b < caras.size(); ++b)
      EXPECT_GT(Diferentes(caras[a], caras[b], kTodo), 0.05)
          << personajes[a].Nombre << " / " << personajes[b].Nombre;
}

TEST(Caras, ElNombreDiceSiEsMujerOHombre) {
  // Every character of the file, as the table above says.
  const std::vector<Jugador> personajes = Personajes();
  EXPECT_EQ(personajes.size(), kSexos.size());
  for (const Jugador& j : personajes) {
    SCOPED_TRACE(j.Nombre);
    const auto esperado = kSexos.find(j.Nombre);
    ASSERT_NE(esperado, kSexos.end());
    const RasgosCara r = RasgosDe(j.Nombre, j.Ordaguero);
    EXPECT_EQ(r.sexo, esperado->second);
    EXPECT_EQ(r.mujer, esperado->second == Sexo::Mujer);
  }
  // And the hints on their own: titles, articles (not "de la"), endings and names that break
  // the rule of endings; nothing to tell by.
  const struct {
    const char* nombre;
    Sexo sexo;
  } casos[] = {
      {"Tía Petra", Sexo::Mujer},
      {"TÍO JUAN", Sexo::Hombre},
      {"Don Ramón", Sexo::Hombre},
      {"La Chata", Sexo::Mujer},
      {"El Cura", Sexo::Hombre},
      {"Pedro de la Cruz", Sexo::Hombre},
      {"Rocío la de Triana", Sexo::Mujer},
      {"Carmen", Sexo::Mujer},
      {"Borja", Sexo::Hombre},
      {"Ñoño Gómez", Sexo::Hombre},
      {"Lucía", Sexo::Mujer},
      {"Jugador 1", Sexo::SinSaber},
      {"Juan de la Vega", Sexo::SinSaber},
      {"", Sexo::SinSaber},
  };
  for (const auto& c : casos) EXPECT_EQ(SexoDelNombre(c.nombre), c.sexo) << c.nombre;
}

}  // namespace
}  // namespace mus::prueba
