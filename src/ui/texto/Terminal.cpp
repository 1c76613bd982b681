/*
 * Plays the whole game on a console. EjecutarTexto builds the session, the player's seat and the
 * list of commands, and passes the session with a FrenteTexto to Jugar. The front asks the start
 * dialog as questions and, at each key wait, reads one line, finds its command and runs it; the
 * Salida that comes back says whether to go on. Commands reach the table through MesaTexto and
 * print through ServiciosTexto. These objects hold references to one another, so the locals of
 * EjecutarTexto must live until Jugar returns.
 */
#include "ui/texto/Terminal.h"

#include "characters/DlgInicio.h"
#include "comun/Azar.h"
#include "comun/Texto.h"
#include "partida/AsientoHumano.h"
#include "partida/Niveles.h"
#include "partida/Reanudacion.h"
#include "sound/VozConmutable.h"
#include "ui/autojuego/Autojuego.h"
#include "ui/texto/AsientoTexto.h"
#include "ui/texto/Consola.h"
#include "ui/texto/Formato.h"
#include "ui/texto/ServiciosTexto.h"

namespace mus {

namespace {

enum class FinInicio { Aceptar, Salir };

// One of the three lists, by its number in the list printed before.
void ElegirPersonaje(DlgInicio& d, ServiciosTexto& ui, int combo) {
  static const char* const kEtiquetas[3] = {"Compañero", "Contrario 1", "Contrario 2"};
  const DlgInicio::Lista& l = d.Combo[combo];
  const int ultimo = static_cast<int>(l.entradas.size()) - 1;
  std::string prompt = std::string(kEtiquetas[combo]) + " (0 a " + std::to_string(ultimo) + ")";
  // A negative seleccion is no pick yet: there is no default to show, and Enter is refused below.
  if (l.seleccion >= 0) prompt += " [" + std::to_string(l.seleccion) + "]";
  prompt += " ";
  while (true) {
    const std::string r = Normalizar(ui.Respuesta(prompt));
    if (r.empty() && l.seleccion >= 0) return;  // the pick stands: no click
    // Length and digits are checked before stoi, which throws on text that is no number or is too
    // large. "007" is taken as 7; "-1" and "1000" are refused.
    bool numero = !r.empty() && r.size() <= 3;
    for (char c : r) numero = numero && c >= '0' && c <= '9';
    if (numero && std::stoi(r) <= ultimo) {
      d.ClickCombo(combo, std::stoi(r));
      return;
    }
    ui.consola().Linea("Escriba un número de 0 a " + std::to_string(ultimo) + ".");
  }
}

void Nombre(DlgInicio& d, ServiciosTexto& ui) {
  const bool vacio = Recortar(d.Text2).empty();
  const std::string prompt = vacio ? "Su nombre: " : "Su nombre [" + d.Text2 + "] ";
  while (true) {
    const std::string r = ui.Respuesta(prompt);
    if (r.empty()) return;
    // TextoImprimible fails on bad UTF-8 too, so this test goes first; after it, a failure there
    // can only mean a control character.
    if (!EsUtf8(r)) {
      ui.consola().Linea("El nombre no es texto UTF-8: escríbalo de nuevo.");
      continue;
    }
    if (!TextoImprimible(r)) {
      ui.consola().Linea("El nombre no puede llevar caracteres de control.");
      continue;
    }
    // mus.ini ends the name at ">": the next start would show it cut.
    if (r.find('>') != std::string::npos) {
      ui.consola().Linea("El nombre no puede llevar «>».");
      continue;
    }
    d.CambiarNombre(r);
    if (d.Text2 != r)
      ui.consola().Linea("Caben " + std::to_string(DlgInicio::MaxNombre) +
                         " letras: su nombre queda en " + d.Text2);
    return;
  }
}

void Narracion(DlgInicio& d, ServiciosTexto& ui) {
  const std::string prompt = std::string("Narración: d Estilo directo, i Estilo indirecto [") +
                             (d.Option1 == 0 ? "d" : "i") + "] ";
  while (true) {
    const std::string r = Normalizar(ui.Respuesta(prompt));
    if (r.empty()) {
      // Enter clicks the standing option again, unlike ElegirPersonaje, where Enter makes no
      // click.
      d.ClickOption(d.Option1);
      return;
    }
    if (r == "d" || r == "estilo directo" || r == "directo") {
      d.ClickOption(0);
      return;
    }
    if (r == "i" || r == "estilo indirecto" || r == "indirecto") {
      d.ClickOption(1);
      return;
    }
    ui.consola().Linea("Escriba d o i.");
  }
}

// The start dialog as a series of questions, asked again (with the answers given as
// defaults) until OK goes through or the user leaves.
FinInicio PreguntarInicio(DlgInicio& d, ServiciosTexto& ui) {
  Consola& c = ui.consola();
  c.Linea("La tasca del tío Zacunto", Estilo::Caja);
  ui.Texto(d.Text1);
  // The texts last shown, copied now so that what the dialog holds at the start is not printed as
  // news.
  std::string text3 = d.Text3, text4 = d.Text4;
  auto novedades = [&] {
    if (d.Text4 != text4) ui.Texto(text4 = d.Text4);
    if (d.Text3 != text3) ui.Texto("Ejemplo: " + (text3 = d.Text3));
  };
  while (true) {
    c.Linea("Personajes:");
    // One printed list serves the three questions, so the numbers hold only while the three combos
    // have the same entries in the same order.
    const auto& entradas = d.Combo[0].entradas;
    for (size_t i = 0; i < entradas.size(); ++i)
      ui.Texto("  " + std::to_string(i) + "  " + entradas[i].first);
    for (int combo = 0; combo < 3; ++combo) {
      ElegirPersonaje(d, ui, combo);
      novedades();
    }
    Nombre(d, ui);
    Narracion(d, ui);
    novedades();
    static const char* const kOpciones[2] = {"¿Usar los nombres de los jugadores?",
                                             "¿Usar las expresiones de los jugadores?"};
    for (int i = 0; i < 2; ++i) {
      // ClickCheck takes no value, only which box to click, so it is called just when the answer
      // differs from the present state.
      if (ui.SiNo(kOpciones[i], d.Check1[i]) != d.Check1[i]) d.ClickCheck(i);
      novedades();
    }
    // An answer not understood repeats just this question; a break starts again from the
    // characters, with the answers so far as defaults.
    while (true) {
      const std::string r =
          Normalizar(ui.Respuesta("a Aceptar, c Cambiar, s Salir del juego [a] "));
      if (r.empty() || r == "a" || r == "aceptar") {
        if (d.CbOK && d.Aceptar()) return FinInicio::Aceptar;
        novedades();
        break;  // a check stopped OK: its message has been shown; ask again
      }
      if (r == "c" || r == "cambiar") break;
      if (r == "s" || r == "salir" || r == "salir del juego") return FinInicio::Salir;
      c.Linea("Escriba a, c o s.");
    }
  }
}

void Ayuda(ServiciosTexto& ui, const std::vector<OrdenTexto>& ordenes) {
  ui.consola().Linea("Órdenes (cada una sola en su línea):");
  for (const OrdenTexto& o : ordenes) {
    // Padded to 12 characters, not bytes, to line up the help: "r, repetir" has 10 and gets two
    // more. A longer name is kept whole.
    std::string muestra = o.muestra;
    if (LongitudCaracteres(muestra) < 12) muestra = RellenarCaracteres(muestra, 12);
    ui.Texto("  " + muestra + " " + o.ayuda);
  }
}

}  // namespace

std::vector<OrdenTexto> OrdenesTexto() {
  return {
      {{""}, "Enter", "sigue la mano", [](MesaTexto& m) { return m.Pulsar(Tecla::Enter); }},
      {{"q"}, "q", "reparte una mano nueva", [](MesaTexto& m) { return m.Pulsar(Tecla::Q); }},
      {{"t", "todas"},
       "t, todas",
       "muestra las cuatro manos",
       [](MesaTexto& m) {
         // Kept to see whether the key changes the cards. If it does, Atender prints them through
         // MostrarMesa; if not, MostrarMesa would find nothing new and the command would show
         // nothing.
         const std::string antes = m.mesa.mesa().Text1;
         Salida s = m.Pulsar(Tecla::Cero, Tecla::Mayusculas | Tecla::Control);
         // Already on show: shown again, as asked.
         if (s == Salida::Sigue && m.mesa.mesa().Text1 == antes) m.ui.RepetirMesa(true);
         return s;
       }},
      {{"r", "repetir"},
       "r, repetir",
       "vuelve a mostrar las cartas, la narración y el tanteo",
       [](MesaTexto& m) {
         m.ui.RepetirMesa();
         return Salida::Sigue;
       }},
      {{"c", "consejo"},
       "c, consejo",
       "dice lo que haría el nivel fuerte en su lugar, y por qué",
       [](MesaTexto& m) {
         // This serves the key wait; at a question, ServiciosTexto handles the same word with the
         // function given to FijarConsejo.
         const std::optional<Consejo> c = ConsejoEnEspera(m.mesa);
         m.ui.consola().Linea(c ? c->frase : "Ahora no le toca decidir nada.");
         return Salida::Sigue;
       }},
      {{"s", "salir"},
       "s, salir",
       "sale del juego (pide confirmación)",
       [](MesaTexto& m) { return m.ui.ConfirmarSalida() ? Salida::Terminar : Salida::Sigue; }},
  };
}

// The command keeps a reference to voces, which must live as long as the command can be run.
OrdenTexto OrdenVoces(VozConmutable& voces) {
  return {{"v", "voces"}, "v, voces", "enciende o apaga las voces", [&voces](MesaTexto& m) {
            voces.Activar(!voces.Activa());
            m.ui.consola().Linea(voces.Activa() ? "Voces encendidas." : "Voces apagadas.");
            return Salida::Sigue;
          }};
}

namespace {

// The game in the terminal: the start dialog as questions, the table's texts as lines, and
// a command on each line at the key wait.
class FrenteTexto final : public Frente {
 public:
  FrenteTexto(ServiciosTexto& ui, Modulo& modulo, Azar& azar, const ExtrasTexto& extras,
              const std::vector<OrdenTexto>& ordenes)
      : ui_(ui), modulo_(modulo), azar_(azar), extras_(extras), ordenes_(ordenes) {}

  bool Inicio(DlgInicio& dialogo) override {
    return PreguntarInicio(dialogo, ui_) == FinInicio::Aceptar;
  }
  std::unique_ptr<Reproductor> NuevoReproductor() override {
    return std::make_unique<ReproductorMudo>();
  }
  Voz& VozMesa() override { return extras_.voz != nullptr ? *extras_.voz : Silencio(); }
  void MesaAbierta(Form1& mesa) override {
    ui_.FijarMesa(&mesa);
    ui_.MostrarMesa();
    if (!avisado_) ui_.consola().Linea("Escriba ? para ver las órdenes.");
    avisado_ = true;
  }
  void MesaCerrada() override {
    // The hook runs while ui_ still has the table; then the pointers are cleared, so no later box
    // reads a table that has gone.
    if (extras_.alCerrarMesa) extras_.alCerrarMesa();
    ui_.FijarMesa(nullptr);
  }
  Salida Atender(Sesion& sesion, Form1& mesa) override {
    MesaTexto m{mesa, modulo_, azar_, ui_, sesion};
    if (extras_.alEsperarTecla) extras_.alEsperarTecla(m);
    // Read without Respuesta, which would throw Interrupcion: leaving from the key wait is told by
    // the returned Salida.
    auto linea = ui_.consola().Leer("> ");
    // The end of input asks first; a "no" goes on waiting.
    if (!linea) return ui_.ConfirmarSalida() ? Salida::Terminar : Salida::Sigue;
    const std::string escrito = Normalizar(*linea);
    // The first command with the name wins, and Enter matches the one named by the empty text.
    const OrdenTexto* orden = nullptr;
    for (const OrdenTexto& o : ordenes_)
      for (const std::string& n : o.nombres)
        if (!orden && n == escrito) orden = &o;
    if (!orden) {
      ui_.consola().Linea("No es una orden. Escriba ? para ver las órdenes.");
      return Salida::Sigue;
    }
    const Salida salida = orden->accion(m);
    // Prints what the command changed. What its own questions already showed is not repeated, and
    // nothing is printed when the table is being left.
    if (salida == Salida::Sigue) ui_.MostrarMesa();
    return salida;
  }

 private:
  ServiciosTexto& ui_;
  Modulo& modulo_;
  Azar& azar_;
  const ExtrasTexto& extras_;
  const std::vector<OrdenTexto>& ordenes_;
  bool avisado_ = false;
};

}  // namespace

int EjecutarTexto(const Opciones& opciones, Consola& consola, const ExtrasTexto& extras) {
  ServiciosTexto ui(consola);
  std::vector<OrdenTexto> ordenes = OrdenesTexto();
  // The extra commands go after the usual ones, so an extra with a name already in use is never
  // reached by that name.
  ordenes.insert(ordenes.end(), extras.ordenes.begin(), extras.ordenes.end());
  // It captures the vector itself, not a copy, so the list it prints includes the extra commands
  // and this one.
  ordenes.push_back({{"?", "ayuda"}, "?, ayuda", "esta lista", [&](MesaTexto& m) {
                       Ayuda(m.ui, ordenes);
                       return Salida::Sigue;
                     }});
  Modulo modulo;
  Azar azar(opciones.semilla);
  // A match left half-way is saved at every key wait, and offered again at the next start;
  // one left with "s" keeps its save, one that ended keeps none.
  std::optional<PartidasArchivo> enArchivo;
  if (!opciones.partidas.empty()) enArchivo.emplace(opciones.partidas);
  // Declared before sesion, which uses it, so that it is destroyed after it. Without a hook the
  // session talks to ui directly.
  std::unique_ptr<Servicios> cajas = extras.cajas ? extras.cajas(ui) : nullptr;
  Sesion sesion(modulo, cajas ? *cajas : ui, azar, opciones.carpetas,
                enArchivo ? &*enArchivo : nullptr);
  // The levels asked for; the player answers at the terminal's questions (asked again when an
  // answer does not fit), through a seat able to say what the strong level would do.
  const Niveles niveles = Niveles::DeMesa(opciones.nivelCompanero, opciones.nivelContrarios);
  AsientoConsejero jugador(std::make_unique<AsientoTexto>(ui, modulo), AjustesConsejo(niveles));
  // propio is made over jugador and does not replace it, so jugador must exist first; the advice
  // below is still asked of jugador.
  std::unique_ptr<Asiento> propio = extras.asientoPropio ? extras.asientoPropio(jugador) : nullptr;
  const bool senas = opciones.senas.value_or(true);
  // The player is seated after SentarNiveles, so that whatever it places, the own seat ends with
  // the player. The hook comes last and finds the player seated.
  sesion.alAbrirMesa = [&](Form1& mesa) {
    SentarNiveles(mesa, niveles);
    mesa.Sentar(AsientoPropio, propio ? *propio : static_cast<Asiento&>(jugador));
    mesa.contexto().senas = {senas, senas};
    if (extras.alAbrirMesa) extras.alAbrirMesa(mesa, ui);
  };
  ui.FijarConsejo([&]() -> std::optional<std::string> {
    const std::optional<Consejo> c = jugador.Ahora();
    return c ? std::optional<std::string>(c->frase) : std::nullopt;
  });
  FrenteTexto frente(ui, modulo, azar, extras, ordenes);
  Jugar(sesion, frente);
  return 0;
}

}  // namespace mus
