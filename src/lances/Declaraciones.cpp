// The pares and juego declarations: every seat, from the mano, says whether it holds them;
// the human is corrected when the answer is false.
#include "comun/Numero.h"
#include "comun/Texto.h"
#include "partida/Form1.h"
#include "puertos/Servicios.h"

namespace mus {

struct Declaracion {
  bool (Form1::*tiene)(int) const;
  const char* titulo;
  const char* siTiene;  // correction when the human holds them and said No
  const char* noTiene;  // correction when the human said Yes without them
  int situacionSi, situacionNo;
  bool porParejaContraria;  // juego counts the other pair's seats declared before
  std::array<int16_t, 5> Form1::*orden;
  const char* una;           // only one pair holds them
  const char* ninguna;       // nobody does
  int16_t pasoUna, pasoNinguna;
  void (*siNadie)(Form1&);   // what a hand where nobody holds them records
};

namespace {
const Declaracion kPares{&Form1::TienePares, "¿Tiene pares?",
                         "sí tiene pares, y eso es lo que dice (por lo que pudiera pasar...)",
                         "no tiene pares y eso es lo que dice (por lo que pudiera pasar...)",
                         TPar, NPar, false, &Form1::OrdenPares,
                         "Una de las dos parejas no tiene pares\r\nPulse enter para continuar",
                         "Ninguna de las dos parejas tiene pares\r\nPulse enter para continuar",
                         3, 3, [](Form1& f) { f.Envites[2] = -2; }};
const Declaracion kJuego{&Form1::TieneJuego, "¿Tiene Juego?",
                         "sí tiene Juego, y eso es lo que dice (por lo que pudiera pasar...)",
                         "no tiene Juego y eso es lo que dice (por lo que pudiera pasar...)",
                         TJue, NJue, true, &Form1::OrdenJuego,
                         "Una de las dos parejas no tiene Juego\r\nPulse enter para contar",
                         "Ninguna de las dos parejas tiene Juego\r\nPulse enter para continuar",
                         5, 3, [](Form1& f) { f.AlPunto = true; }};
}  // namespace

void Form1::Declarar_(const Declaracion& d) {
  Text2.clear();
  auto& orden = this->*d.orden;
  orden = {0, 0, 0, 0, 0};
  int contador[2] = {1, 1};  // pares uses only the first
  bool tiene[2] = {false, false};
  for (int k = 1; k <= 4; ++k) {
    int s = Orden[k];
    Habla = static_cast<int16_t>(s);
    bool verdad = (this->*d.tiene)(s);
    bool dice = verdad;
    if (EsHumano(s)) {
      dice = ui_.Pregunta("", d.titulo, Icono::Pregunta, verdad);
      if (dice != verdad) ui_.Informacion(std::string("En realidad ") + (verdad ? d.siTiene : d.noTiene));
      dice = verdad;
    }
    if (dice) {
      if (d.porParejaContraria) {
        orden[s] = static_cast<int16_t>(contador[(s + 1) % 2]);
        ++contador[s % 2];
      } else {
        orden[s] = static_cast<int16_t>(contador[0]++);
      }
      tiene[s % 2] = true;
    }
    DecirExpresion(s, dice ? d.situacionSi : d.situacionNo, SinNumero);
  }
  if (tiene[0] && tiene[1]) {
    Anadir("Pulse enter para continuar");
    Sumar16(Estado, 1);
  } else if (tiene[0] || tiene[1]) {
    Anadir(d.una);
    Sumar16(Estado, d.pasoUna);
  } else {
    d.siNadie(*this);
    Anadir(d.ninguna);
    Sumar16(Estado, d.pasoNinguna);
  }
}

void Form1::DeclararPares() { Declarar_(kPares); }
void Form1::DeclararJuego() { Declarar_(kJuego); }

}  // namespace mus
