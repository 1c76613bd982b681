#include "partida/Niveles.h"

#include <memory>

#include "comun/Flujo.h"
#include "lances/AsientoMaquina.h"

namespace mus {

Niveles Niveles::DeMesa(Nivel companero, Nivel contrarios) {
  Niveles n;
  n.asiento = {Nivel::Taberna, Nivel::Taberna, contrarios, companero, contrarios};
  return n;
}

std::optional<Nivel> LeerNivel(const std::string& texto) {
  if (texto == "taberna") return Nivel::Taberna;
  if (texto == "fuerte") return Nivel::Fuerte;
  return std::nullopt;
}

const char* NombreNivel(Nivel n) { return n == Nivel::Fuerte ? "fuerte" : "taberna"; }

namespace {

AjustesFuerte AjustesDe(const Niveles& niveles, int asiento, uint64_t partida) {
  AjustesFuerte a;
  for (int s = 1; s <= 4; ++s)
    a.modelos[s] = s == 1 && niveles.personaEnUno        ? Modelo::Persona
                   : niveles.asiento[s] == Nivel::Fuerte ? Modelo::Fuerte
                                                         : Modelo::Taberna;
  if (niveles.propuestas > 0) a.propuestas = niveles.propuestas;
  if (niveles.muestras > 0) a.muestras = niveles.muestras;
  a.sal = Flujo::Mezclar(Flujo::Mezclar(0x6675657274650000ull + static_cast<uint64_t>(asiento)) ^
                         partida);
  return a;
}

}  // namespace

std::unique_ptr<Asiento> NuevoAsiento(Form1& form, const Niveles& niveles, int asiento,
                                      uint64_t partida) {
  if (niveles.asiento[asiento] == Nivel::Fuerte)
    return std::make_unique<AsientoFuerte>(AjustesDe(niveles, asiento, partida), &form.modulo());
  return std::make_unique<AsientoMaquina>(form.contexto().azar);
}

void SentarNiveles(Form1& form, const Niveles& niveles) {
  for (int s = 1; s <= 4; ++s) {
    if (s == 1 && niveles.personaEnUno) continue;
    if (niveles.asiento[s] == Nivel::Fuerte)
      form.Sentar(s, NuevoAsiento(form, niveles, s));
    else
      form.SentarTaberna(s);
  }
}

}  // namespace mus
