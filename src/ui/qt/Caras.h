#pragma once
// The characters' faces, head and shoulders, drawn as vector art: one face for each
// character, the same in every run, that can make every gesture of the señas.
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <cstdint>
#include <string>

class QPainter;

#include "characters/Sexo.h"

namespace mus {

// The señas' gestures, and the face at rest. (The señas' own `Gesto`, mesa/Senas.h, is the
// words of each: where both are in sight, this one is `enum Gesto`.)
enum class Gesto {
  Neutral,       // the resting face
  MuerdeLabio,   // biting the lower lip: dos reyes
  LabiosDeLado,  // lips closed, pulled to one side: tres reyes
  PuntaLengua,   // the tip of the tongue, in front: dos ases
  LenguaDeLado,  // the tongue out at one side: tres ases
  CejasArriba,   // raising the eyebrows: duples
  LabiosFuera,   // lips closed, pushed out: juego, not 31
  Guino,         // a wink: 31
  DosHombros,    // raising both shoulders: 30 at the punto
  UnHombro,      // raising one shoulder: 29 at the punto
  OjosCerrados,  // closing both eyes: ciego, nothing worth a seña
  Beso,          // a silent kiss: solomillo, three kings and an ace
};
inline constexpr int kGestos = 12;

// What the name tells of the bearer's sex (characters/Sexo.h), as the faces draw it.
inline Sexo SexoDelNombre(const std::string& nombre) { return SexoDe(nombre); }

enum class Peinado { Corto, Raya, Rizado, Calvo, Melena, Mono, Trenza, Media };
enum class Barba { Ninguna, Bigote, Perilla, Corta };
enum class Tocado { Ninguno, Boina, Gorra, Panuelo };
enum class Ropa { Camisa, Chaleco, Blusa, Toquilla, Sotana, Mandil, Uniforme };

struct RasgosCara {
  Sexo sexo = Sexo::SinSaber;  // what the name tells
  bool mujer = false;          // how the face is drawn: as the name tells, else by lot
  int edad = 1;                // 0 young, 1 grown, 2 old
  QColor piel, pelo, ojos, ropa, adorno;
  Peinado peinado = Peinado::Corto;
  Barba barba = Barba::Ninguna;
  Tocado tocado = Tocado::Ninguno;
  Ropa prenda = Ropa::Camisa;
  bool gafas = false;
  bool pecas = false;
  bool pendientes = false;
  bool chato = false;  // a small turned-up nose
  double ancho = 1.0;  // the face's width, 0.92 to 1.08
  double nariz = 1.0;  // the nose's size, 0.85 to 1.25
  double cejas = 1.0;  // the brows' thickness, 0.8 to 1.4
};

// The face of a character, from its name and its Ordaguero: the same in every run, women and
// men told apart where the name does, everything else by a hash of both.
RasgosCara RasgosDe(const std::string& nombre, int16_t ordaguero);

// Draws the face in the largest square centred in `zona`, making `gesto`; `fase` from 0 (at
// rest) to 1 (the whole gesture) eases it in.
void DibujarCara(QPainter& p, const QRectF& zona, const RasgosCara& rasgos, enum Gesto gesto,
                 double fase = 1.0);

// The face on a transparent image of `tam` logical pixels.
QImage ImagenCara(const RasgosCara& rasgos, enum Gesto gesto, QSize tam, qreal densidad = 1.0,
                  double fase = 1.0);

}  // namespace mus
