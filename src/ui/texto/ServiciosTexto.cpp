#include "ui/texto/ServiciosTexto.h"

#include <array>
#include <utility>
#include <vector>

#include "comun/Texto.h"
#include "partida/Form1.h"
#include "puertos/Dialog.h"
#include "ui/texto/Formato.h"

namespace mus {

namespace {

// One letter per button of the betting dialog, by its caption.
char Letra(const std::string& texto) {
  static const std::pair<const char*, char> kLetras[] = {
      {"Paso", 'p'}, {"Quiero", 'q'}, {"Envido", 'v'}, {"Envido Más", 'e'}, {"Órdago", 'o'}};
  for (const auto& [t, l] : kLetras)
    if (texto == t) return l;
  return 0;
}

}  // namespace

void ServiciosTexto::Texto(const std::string& texto, Estilo estilo) {
  for (const std::string& l : LineasPantalla(texto, consola_.Columnas())) consola_.Linea(l, estilo);
}

std::string ServiciosTexto::Encabezar(const std::string& texto) {
  std::vector<std::string> lineas = LineasPantalla(texto, consola_.Columnas());
  if (lineas.empty()) return "";
  std::string ultima = lineas.back();
  lineas.pop_back();
  for (const std::string& l : lineas) consola_.Linea(l, Estilo::Caja);
  return ultima;
}

std::string ServiciosTexto::Respuesta(const std::string& prompt) {
  while (true) {
    if (auto l = consola_.Leer(prompt)) {
      if (const std::string n = Normalizar(*l); consejo_ && (n == "c" || n == "consejo"))
        if (const std::optional<std::string> consejo = consejo_()) {
          Texto(*consejo);
          continue;
        }
      return *l;
    }
    if (ConfirmarSalida()) throw Interrupcion{Salida::Abandonar};
  }
}

bool ServiciosTexto::SiNo(const std::string& pregunta, bool defectoSi) {
  const std::string prompt = pregunta + " (s/n) [" + (defectoSi ? "s" : "n") + "] ";
  while (true) {
    const std::string r = Normalizar(Respuesta(prompt));
    if (r.empty()) return defectoSi;
    if (r == "s" || r == "si") return true;
    if (r == "n" || r == "no") return false;
    consola_.Linea("Responda s (sí) o n (no).");
  }
}

bool ServiciosTexto::ConfirmarSalida() {
  while (true) {
    auto l = consola_.Leer("¿Desea salir del juego? (s/n) [n] ");
    if (!l) return true;
    const std::string r = Normalizar(*l);
    if (r.empty() || r == "n" || r == "no") return false;
    if (r == "s" || r == "si") return true;
    consola_.Linea("Responda s (sí) o n (no).");
  }
}

void ServiciosTexto::Informacion(const std::string& texto, const std::string& titulo) {
  MostrarMesa();
  if (titulo != "Mus") consola_.Linea(titulo, Estilo::Caja);
  Texto(texto, Estilo::Caja);
  // End of input here is an answer like any other: the box only needed a look.
  consola_.Leer("(Enter) ");
}

bool ServiciosTexto::Pregunta(const std::string& texto, const std::string& titulo, Icono,
                              bool defectoSi) {
  MostrarMesa();
  if (texto.empty()) return SiNo(titulo, defectoSi);
  if (titulo != "Mus") consola_.Linea(titulo, Estilo::Caja);
  return SiNo(Encabezar(texto), defectoSi);
}

std::string ServiciosTexto::Entrada(const std::string& texto, const std::string& titulo,
                                    const std::string& defecto) {
  MostrarMesa();
  consola_.Linea(titulo, Estilo::Caja);
  std::string prompt = Encabezar(texto);
  prompt += defecto.empty() ? " " : " [" + defecto + "] ";
  // Cancel would give the empty text; Enter on an empty default gives it too.
  const std::string r = Respuesta(prompt);
  return r.empty() ? defecto : r;
}

int ServiciosTexto::MostrarDialog(const Dialog& d) {
  MostrarMesa();
  struct Opcion {
    int boton;
    char letra;
  };
  std::vector<Opcion> opciones;
  std::string lista;
  for (int i = 0; i < 4; ++i) {
    const Dialog::Boton& b = d.Command1[i];
    if (!b.visible || !b.activo) continue;
    char letra = Letra(b.texto);
    // A caption of no known button takes its first free letter, or its number.
    for (char c : Normalizar(b.texto)) {
      if (letra) break;
      bool libre = c >= 'a' && c <= 'z';
      for (const Opcion& o : opciones) libre = libre && o.letra != c;
      if (libre) letra = c;
    }
    if (!letra) letra = static_cast<char>('1' + i);
    opciones.push_back({i, letra});
    lista += (lista.empty() ? "" : ", ") + std::string(1, letra) + " " + b.texto;
  }
  if (opciones.empty()) return d.Pulsado;
  const std::string prompt =
      d.Caption + ": " + lista + " [" + std::string(1, opciones.front().letra) + "] ";
  std::string letras;
  for (const Opcion& o : opciones) letras += (letras.empty() ? "" : ", ") + std::string(1, o.letra);
  while (true) {
    const std::string r = Normalizar(Respuesta(prompt));
    if (r.empty()) return opciones.front().boton;
    for (const Opcion& o : opciones)
      if (r == std::string(1, o.letra) || r == Normalizar(d.Command1[o.boton].texto))
        return o.boton;
    consola_.Linea("Escriba una de las letras " + letras + ".");
  }
}

void ServiciosTexto::FijarMesa(const Form1* mesa) {
  mesa_ = mesa;
  mostrado1_.clear();
  mostrado2_.clear();
  mostrado3_.clear();
}

void ServiciosTexto::MostrarMesa() {
  if (!mesa_) return;
  if (mesa_->mesa().Text1 != mostrado1_) {
    mostrado1_ = mesa_->mesa().Text1;
    Texto(mostrado1_, Estilo::Cartas);
  }
  const std::string& t2 = mesa_->mesa().Text2;
  if (t2 != mostrado2_) {
    std::string nuevo = t2;
    if (!mostrado2_.empty() && t2.compare(0, mostrado2_.size(), mostrado2_) == 0) {
      nuevo = t2.substr(mostrado2_.size());
      // The line shown last has been closed already.
      const bool cerrada = mostrado2_.ends_with("\n") || mostrado2_.ends_with("\r");
      if (!cerrada && nuevo.starts_with(CRLF)) nuevo.erase(0, 2);
    }
    mostrado2_ = t2;
    Texto(nuevo);
  }
  if (mesa_->mesa().Text3 != mostrado3_) {
    mostrado3_ = mesa_->mesa().Text3;
    Texto(mostrado3_, Estilo::Tanteo);
  }
}

void ServiciosTexto::RepetirMesa(bool soloCartas) {
  if (!mesa_) return;
  MostrarMesa();
  Texto(mesa_->mesa().Text1, Estilo::Cartas);
  if (soloCartas) return;
  Texto(mesa_->mesa().Text2);
  Texto(mesa_->mesa().Text3, Estilo::Tanteo);
}

}  // namespace mus
