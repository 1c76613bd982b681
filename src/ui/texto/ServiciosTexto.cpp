/*
 * Turns the game's boxes into terminal lines and typed answers, and prints the table's texts as
 * they change. A box calls MostrarMesa first, which compares the table with the mostrado copies,
 * and then asks through LeerRespuesta. That call carries out a table command itself and returns
 * nothing, which sends the caller round its loop to ask again. Leaving is an Interrupcion thrown
 * from Respuesta, which passes through those loops. FijarMesa sets mesa_, modulo_ and reglas_
 * together, because a set mesa_ is taken to mean that the other two can be used.
 */
#include "ui/texto/ServiciosTexto.h"

#include <array>
#include <utility>
#include <vector>

#include "comun/Texto.h"
#include "mesa/Vista.h"
#include "partida/Form1.h"
#include "puertos/Dialog.h"
#include "ui/texto/Formato.h"

namespace mus {

namespace {

// One letter per button of the betting dialog, by its caption.
char Letra(const std::string& texto) {
  // None of these letters is r, t or c, which Orden takes as commands before a dialog sees them.
  // The whole caption is compared, accents and capitals included, so "Envido" does not catch
  // "Envido Más".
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
  // A text without lines gives an empty prompt; back and pop_back need at least one line.
  if (lineas.empty()) return "";
  std::string ultima = lineas.back();
  lineas.pop_back();
  for (const std::string& l : lineas) consola_.Linea(l, Estilo::Caja);
  return ultima;
}

std::string ServiciosTexto::Respuesta(const std::string& prompt) {
  while (true) {
    // No value means the end of input, while Enter is an empty string. After a "no" to leaving,
    // the same prompt is read again.
    if (auto l = consola_.Leer(prompt)) return *l;
    if (ConfirmarSalida()) throw Interrupcion{Salida::Abandonar};
  }
}

bool ServiciosTexto::SiNo(const std::string& pregunta, bool defectoSi) {
  return PreguntarSiNo([&] { return pregunta; }, defectoSi);
}

bool ServiciosTexto::PreguntarSiNo(const std::function<std::string()>& encabezar, bool defectoSi) {
  while (true) {
    // encabezar runs at each pass, so after a command or an answer not understood the lines above
    // the prompt are printed again too.
    const std::string prompt = encabezar() + " (s/n) [" + (defectoSi ? "s" : "n") + "] ";
    const std::optional<std::string> leida = LeerRespuesta(prompt);
    if (!leida) continue;
    const std::string r = Normalizar(*leida);
    if (r.empty()) return defectoSi;
    if (r == "s" || r == "si") return true;
    if (r == "n" || r == "no") return false;
    consola_.Linea("Responda s (sí) o n (no).");
  }
}

std::optional<std::string> ServiciosTexto::LeerRespuesta(const std::string& prompt) {
  std::string r = Respuesta(prompt);
  // Without a table the command words are plain answers. The text goes back as typed, since a free
  // text must keep its capitals and accents; callers that match words normalise it themselves.
  if (mesa_ && Orden(Normalizar(r))) return std::nullopt;
  return r;
}

bool ServiciosTexto::Orden(const std::string& escrito) {
  if (escrito == "r" || escrito == "repetir") {
    RepetirMesa();
  } else if (escrito == "t" || escrito == "todas") {
    RepetirMesa(true);
  } else if (escrito == "c" || escrito == "consejo") {
    // Calling an empty std::function throws, so a consejo_ never set is treated like one with no
    // decision to advise on.
    const std::optional<std::string> consejo = consejo_ ? consejo_() : std::nullopt;
    Texto(consejo ? *consejo : "Aquí no hay nada que decidir.");
  } else if (escrito == "?" || escrito == "ayuda") {
    consola_.Linea("En cada pregunta de la mesa (cada orden sola en su línea):");
    Texto("  r, repetir   vuelve a mostrar las cartas, la narración y el tanteo");
    Texto("  t, todas     vuelve a mostrar las cartas");
    Texto("  c, consejo   dice qué haría el ordenador en su lugar");
    Texto("  ?, ayuda     esta lista");
    consola_.Linea("Después se le vuelve a preguntar.");
  } else {
    return false;
  }
  return true;
}

bool ServiciosTexto::ConfirmarSalida() {
  while (true) {
    auto l = consola_.Leer("¿Desea salir del juego? (s/n) [n] ");
    // A second end of input in a row counts as yes, otherwise a closed input would be asked for
    // ever. Respuesta cannot be used for this question, because it calls this method itself.
    if (!l) return true;
    const std::string r = Normalizar(*l);
    if (r.empty() || r == "n" || r == "no") return false;
    if (r == "s" || r == "si") return true;
    consola_.Linea("Responda s (sí) o n (no).");
  }
}

void ServiciosTexto::Informacion(const std::string& texto, const std::string& titulo) {
  MostrarMesa();
  while (true) {
    if (titulo != "Mus") consola_.Linea(titulo, Estilo::Caja);
    for (const std::string& l : LineasPantalla(texto, consola_.Columnas())) {
      consola_.Linea(l, Estilo::Caja);
      NombrarParejas(l);
    }
    // End of input here is an answer like any other: the box only needed a look.
    const std::optional<std::string> r = consola_.Leer("(Enter) ");
    if (!r || !mesa_ || !Orden(Normalizar(*r))) return;
  }
}

void ServiciosTexto::Caja(const std::string& texto, const std::string& titulo) {
  MostrarMesa();
  if (titulo != "Mus") consola_.Linea(titulo, Estilo::Caja);
  for (const std::string& l : LineasPantalla(texto, consola_.Columnas())) {
    consola_.Linea(l, Estilo::Caja);
    NombrarParejas(l);
  }
}

bool ServiciosTexto::Pregunta(const std::string& texto, const std::string& titulo, Icono,
                              bool defectoSi) {
  MostrarMesa();
  // With no text, the title itself is the question.
  if (texto.empty()) return SiNo(titulo, defectoSi);
  return PreguntarSiNo(
      [&] {
        if (titulo != "Mus") consola_.Linea(titulo, Estilo::Caja);
        return Encabezar(texto);
      },
      defectoSi);
}

std::string ServiciosTexto::Entrada(const std::string& texto, const std::string& titulo,
                                    const std::string& defecto) {
  return EntradaValidada(texto, titulo, defecto, {});
}

std::string ServiciosTexto::EntradaValidada(
    const std::string& texto, const std::string& titulo, const std::string& defecto,
    const std::function<std::optional<std::string>(const std::string&)>& valida) {
  MostrarMesa();
  while (true) {
    consola_.Linea(titulo, Estilo::Caja);
    std::string prompt = Encabezar(texto);
    prompt += defecto.empty() ? " " : " [" + defecto + "] ";
    const std::optional<std::string> leida = LeerRespuesta(prompt);
    if (!leida) continue;
    // Cancel would give the empty text; Enter on an empty default gives it too.
    const std::string r = leida->empty() ? defecto : *leida;
    // The default is checked like typed text, so Enter on a default that valida refuses gives the
    // reason and asks again.
    if (valida) {
      if (const std::optional<std::string> motivo = valida(r)) {
        Texto(*motivo);
        continue;
      }
    }
    return r;
  }
}

int ServiciosTexto::MostrarDialog(const Dialog& d) {
  MostrarMesa();
  // boton is the index in Command1 and the value returned, not the place in opciones: with button
  // 0 hidden and button 1 usable, the first option returns 1.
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
      // A letter from kLetras ends the loop at once. For a caption "Pasar" after "Paso", p is
      // taken and the next letter, a, is used.
      if (letra) break;
      bool libre = c >= 'a' && c <= 'z';
      for (const Opcion& o : opciones) libre = libre && o.letra != c;
      if (libre) letra = c;
    }
    if (!letra) letra = static_cast<char>('1' + i);
    opciones.push_back({i, letra});
    lista += (lista.empty() ? "" : ", ") + std::string(1, letra) + " " + b.texto;
  }
  // The first option is the default below, so there must be one; with none usable, the dialog's
  // own Pulsado is returned without asking.
  if (opciones.empty()) return d.Pulsado;
  const std::string prompt =
      d.Caption + ": " + lista + " [" + std::string(1, opciones.front().letra) + "] ";
  std::string letras;
  for (const Opcion& o : opciones) letras += (letras.empty() ? "" : ", ") + std::string(1, o.letra);
  while (true) {
    const std::optional<std::string> leida = LeerRespuesta(prompt);
    if (!leida) continue;
    const std::string r = Normalizar(*leida);
    if (r.empty()) return opciones.front().boton;
    for (const Opcion& o : opciones)
      if (r == std::string(1, o.letra) || r == Normalizar(d.Command1[o.boton].texto))
        return o.boton;
    consola_.Linea("Escriba una de las letras " + letras + ".");
  }
}

void ServiciosTexto::FijarMesa(const Form1* mesa) {
  if (mesa)
    FijarMesa(&mesa->mesa(), &mesa->modulo(), &mesa->reglas());
  else
    FijarMesa(nullptr, nullptr, nullptr);
}

// The three objects are borrowed, not copied: they must live until another call replaces or clears
// the pointers.
void ServiciosTexto::FijarMesa(const Mesa* mesa, const Modulo* modulo, const Reglas* reglas) {
  mesa_ = mesa;
  modulo_ = modulo;
  reglas_ = reglas;
  // Forgetting what was shown makes the next MostrarMesa print the table whole, even if its texts
  // equal the last table's.
  nombradas_ = {false, false};
  mostrado1_.clear();
  mostrado2_.clear();
  mostrado3_.clear();
}

void ServiciosTexto::MostrarMesa() {
  if (!mesa_) return;
  // A new hand names the pairs again when they are paid.
  if (mesa_->Estado == Paso::Mus && mesa_->Registro.sucesos.empty()) nombradas_ = {false, false};
  if (mesa_->Text1 != mostrado1_) {
    mostrado1_ = mesa_->Text1;
    Texto(mostrado1_, Estilo::Cartas);
  }
  const std::string& t2 = mesa_->Text2;
  if (t2 != mostrado2_) {
    std::string nuevo = t2;
    // The rest is printed alone only when the old text still begins the new one; a narration
    // started afresh is printed whole. A shorter Text2 never compares equal, so substr stays in
    // range.
    if (!mostrado2_.empty() && t2.compare(0, mostrado2_.size(), mostrado2_) == 0) {
      nuevo = t2.substr(mostrado2_.size());
      // The line shown last has been closed already.
      const bool cerrada = mostrado2_.ends_with("\n") || mostrado2_.ends_with("\r");
      // From "A" to "A CR LF B" the rest is "CR LF B": its break only closes the line of A, and if
      // kept it would print an empty line before B. When the shown text already ended in a break,
      // a leading CR LF is a real empty line and stays.
      if (!cerrada && nuevo.starts_with(CRLF)) nuevo.erase(0, 2);
    }
    mostrado2_ = t2;
    for (const std::string& l : LineasPantalla(nuevo, consola_.Columnas())) {
      consola_.Linea(l);
      NombrarParejas(l);
    }
  }
  // The score as it stands, when it changes (from the first stones paid on): a new match
  // starts from nothing under the table's old line.
  if (!mesa_->Text3.empty()) {
    // The finished line is compared, not Text3, so a change in the games, vacas or names prints it
    // too.
    std::string tanteo = Tanteo();
    if (tanteo != mostrado3_) {
      mostrado3_ = std::move(tanteo);
      Texto(mostrado3_, Estilo::Tanteo);
    }
  }
}

std::string ServiciosTexto::Tanteo() const {
  const Mesa& m = (*mesa_);
  const Modulo& mo = (*modulo_);
  // Pair 1 is seats 1 and 3, pair 0 is seats 2 and 4.
  auto pareja = [&](int p) {
    const int a = p == 1 ? 1 : 2;
    return Recortar(NombreMostrado(mo, a)) + " y " + Recortar(NombreMostrado(mo, a + 2));
  };
  // Index 1 goes first, in step with the order of the names: {0, 2} reads "2–0".
  auto dos = [](const std::array<int16_t, 2>& x) {
    return std::to_string(x[1]) + "–" + std::to_string(x[0]);
  };
  return pareja(1) + " " + std::to_string(m.Piedras[1]) + " — " + pareja(0) + " " +
         std::to_string(m.Piedras[0]) + " (piedras de " + std::to_string(reglas_->PiedrasJuego) +
         "); juegos " + dos(m.Juegos) + "; vacas " + dos(m.Vacas);
}

void ServiciosTexto::NombrarParejas(const std::string& linea) {
  if (!mesa_) return;
  for (int p = 0; p <= 1; ++p) {
    const std::string n = "pareja " + std::to_string(p);
    const size_t i = linea.find(n);
    if (nombradas_[p] || i == std::string::npos) continue;
    // "pareja 1" and not "pareja 10".
    if (i + n.size() < linea.size() && linea[i + n.size()] >= '0' && linea[i + n.size()] <= '9')
      continue;
    nombradas_[p] = true;
    const Modulo& mo = (*modulo_);
    const int a = p == 1 ? 1 : 2;
    consola_.Linea("(" + n + ": " + Recortar(NombreMostrado(mo, a)) + " y " +
                   Recortar(NombreMostrado(mo, a + 2)) + ")");
  }
}

void ServiciosTexto::RepetirMesa(bool soloCartas) {
  if (!mesa_) return;
  // The news goes first, so that it is recorded as shown and a later MostrarMesa does not print it
  // again after this full copy.
  MostrarMesa();
  Texto(mesa_->Text1, Estilo::Cartas);
  if (soloCartas) return;
  Texto(mesa_->Text2);
  Texto(Tanteo(), Estilo::Tanteo);
}

}  // namespace mus
