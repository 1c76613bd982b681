// `mus --texto` with its input on a pipe: the start dialog as questions, a whole short match
// played by a simple policy, the commands of the key wait, and the messages for what does not
// fit. The fixture's match is one cow of one game of 12 stones.
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>

#include "e2e/Apoyo.h"

namespace e2e {
namespace {

std::vector<std::string> PartirEnLineas(const std::string& t) {
  std::vector<std::string> r;
  size_t i = 0;
  while (i < t.size()) {
    size_t fin = t.find('\n', i);
    if (fin == std::string::npos) fin = t.size();
    r.push_back(t.substr(i, fin - i));
    i = fin + 1;
  }
  return r;
}

// A player at the terminal table. Each prompt goes into the transcript, then the answer the
// program writes back after it, so the transcript reads as the screen would.
class Terminal {
 public:
  // Without señas unless asked: the transcripts below are of the rest of the game.
  Terminal(const std::string& carpeta, uint32_t semilla, bool senas = false)
      : proceso_(MUS_BIN, {"--texto", senas ? "--senas" : "--sin-senas", "--semilla",
                           std::to_string(semilla), "--carpeta", carpeta}) {
    EXPECT_TRUE(proceso_.Arrancado()) << "no se pudo arrancar " << MUS_BIN;
  }

  // Reads up to the next prompt and returns it; nothing when the output has ended.
  std::optional<std::string> Prompt() {
    while (auto t = proceso_.LeerHastaEspera()) {
      transcripcion += *t;
      if (t->back() != '\n') return transcripcion.substr(transcripcion.rfind('\n') + 1);
    }
    EXPECT_FALSE(proceso_.Agotado()) << "el programa no contesta";
    return std::nullopt;
  }
  void Responder(const std::string& r) { EXPECT_TRUE(proceso_.Enviar(r)) << r; }
  // Sends every line at once, closes the input and reads all the output.
  void Guion(const std::vector<std::string>& lineas) {
    for (const auto& l : lineas) Responder(l);
    proceso_.CerrarEntrada();
    while (Prompt()) {
    }
  }
  int Estado() {
    proceso_.CerrarEntrada();
    return proceso_.Esperar();
  }
  std::vector<std::string> Lineas() const { return PartirEnLineas(transcripcion); }

  std::string transcripcion;

 private:
  Proceso proceso_;
};

// The lines of `lineas` from the first that equals `desde`, `n` of them.
std::vector<std::string> Tramo(const std::vector<std::string>& lineas, const std::string& desde,
                               size_t n) {
  auto i = std::find(lineas.begin(), lineas.end(), desde);
  if (i == lineas.end()) return {"(no está: " + desde + ")"};
  return {i, i + std::min<ptrdiff_t>(static_cast<ptrdiff_t>(n), lineas.end() - i)};
}

size_t Caracteres(const std::string& s) {
  return static_cast<size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

const std::vector<std::string> kBienvenida{
    "La tasca del tío Zacunto",       "Bienvenido a la tasca",     "del tío Zacunto",
    "Elija a sus compañeros de mesa", "y la forma de la partida.", "Que pase ustéd un buen rato"};
const std::vector<std::string> kPersonajes{"Personajes:", "  0  Aleatorio",
                                           "  1  Águeda la boticaria", "  2  Señor Cañizares",
                                           "  3  el Tuerto Ramón"};

std::vector<std::string> Juntar(std::initializer_list<std::vector<std::string>> partes) {
  std::vector<std::string> r;
  for (const auto& p : partes) r.insert(r.end(), p.begin(), p.end());
  return r;
}

TEST(Texto, UnaPartidaEnteraDesdeElDialogoHastaLasPreguntasFinales) {
  Carpeta carpeta("e2e");
  Terminal t(carpeta.ruta, 6);  // a match the human's pair wins under this policy
  const std::vector<std::string> inicio{"1", "2", "3", "", "", "", "", ""};
  size_t i = 0;
  bool final = false;
  while (auto p = t.Prompt()) {
    std::string r;
    if (i < inicio.size())
      r = inicio[i++];
    else if (p->starts_with("¿mus?"))
      r = "n";
    else if (p->find("p Paso") != std::string::npos)
      r = "p";
    else if (p->starts_with("¿Desea jugar otra partida?"))
      r = "n", final = true;
    t.Responder(r);
  }
  EXPECT_TRUE(final);
  EXPECT_EQ(t.Estado(), 0);
  const auto l = t.Lineas();
  ASSERT_GT(l.size(), 60u);

  const auto dialogo = Juntar(
      {kBienvenida,
       kPersonajes,
       {"Compañero (0 a 3) 1",
        "Lleva la botica de la plaza y cuenta los tantos como las píldoras: despacio y",
        "sin fallar.", "Contrario 1 (0 a 3) 2", kHistoriaCanizares, "Contrario 2 (0 a 3) 3",
        kHistoriaRamon, "Su nombre [Pepe] ", "Narración: d Estilo directo, i Estilo indirecto [d] ",
        "Ejemplo: La boticaria: Sí, como bueyes", "¿Usar los nombres de los jugadores? (s/n) [s] ",
        "¿Usar las expresiones de los jugadores? (s/n) [s] ",
        "a Aceptar, c Cambiar, s Salir del juego [a] "}});
  EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + dialogo.size()), dialogo);

  // The table's load: the cards, the whole narration, then the hint; the padded card
  // columns are closed up to fit 80 columns.
  const std::vector<std::string> mano{
      "Siete de oros, Siete de copas, Cuatro de copas, Dos de copas"};
  EXPECT_EQ(Tramo(l, "Pepe", 14),
            Juntar({{"Pepe"},
                    mano,
                    {"Partida de", "Pepe y Águeda la boticaria", " contra",
                     "Señor Cañizares y el Tuerto Ramón", "",
                     "Partida  a una vaca  a un juego de 12 piedras.", "Sus cartas son"},
                    mano,
                    {"Pulse enter para empezar", "Escriba ? para ver las órdenes.", "> ",
                     "¿mus? (s/n) [s] n"}}));
  // After an Enter only what is new in the narration.
  EXPECT_EQ(Tramo(l, "¿mus? (s/n) [s] n", 5),
            (std::vector<std::string>{"¿mus? (s/n) [s] n", "Pepe: No hay mus", "Pepe es mano",
                                      "Pulse enter para continuar", "> "}));
  // The betting dialog as its choices, the default first.
  EXPECT_EQ(Tramo(l, "La grande", 9),
            (std::vector<std::string>{
                "La grande", "La grande: p Paso, v Envido, e Envido Más, o Órdago [p] p",
                "Pepe: Paso", "Señor Cañizares: Paso", "Águeda la boticaria: Envido",
                "Señor Cañizares: Quiero", "envite querido", "Pulse enter para continuar", "> "}));
  EXPECT_EQ(Tramo(l, "¿Tiene pares? (s/n) [s] ", 2),
            (std::vector<std::string>{"¿Tiene pares? (s/n) [s] ", "Pepe: Sí tengo pares"}));
  // The count, the closing boxes and the final question.
  const std::vector<std::string> cuenta{
      "Pepe", "Rey de bastos, Siete de espadas, Siete de copas, Seis de oros", "Señor Cañizares",
      "Caballo de bastos, Sota de oros, Cinco de espadas, As de espadas", "Águeda la boticaria",
      "Rey de copas, Caballo de espadas, Sota de bastos, Cinco de copas", "el Tuerto Ramón",
      "Tres de espadas, Siete de bastos, Seis de copas, Dos de copas",
      "la grande ya estaba contada", "la pequeña ya estaba contada",
      "La pareja 1 se saca  una del par de Pepe",
      // Once a hand, which players that pair is.
      "(pareja 1: Pepe y Águeda la boticaria)",
      "La pareja 1 se saca dos del juego de Águeda la boticaria",
      // The score as it stands, whenever it changes, before each box.
      "Pepe y Águeda la boticaria 13 — Señor Cañizares y el Tuerto Ramón 9 (piedras de",
      "12); juegos 0–0; vacas 0–0", "La pareja 1 gana este juego por 13 a 9", "(Enter) ",
      "Pepe y Águeda la boticaria 0 — Señor Cañizares y el Tuerto Ramón 0 (piedras de",
      "12); juegos 1–0; vacas 1–0", "La pareja 1 gana esta vaca.", "(Enter) ",
      "Ha ganado la partida.", "Sus contrarios le ofrecen la mano mientras comentan:",
      "Señor Cañizares: Recurriré la sentencia.", "el Tuerto Ramón: Otro día será.", "(Enter) ",
      "¿Desea jugar otra partida? (s/n) [s] n"};
  EXPECT_EQ(std::vector<std::string>(l.end() - static_cast<ptrdiff_t>(cuenta.size()), l.end()),
            cuenta);
  for (const auto& linea : l) EXPECT_LE(Caracteres(linea), 80u) << linea;
}

TEST(Texto, LoQueNoEncajaRecibeSuMensajeYLaMismaPreguntaVuelve) {
  Carpeta carpeta("e2e");
  Terminal t(carpeta.ruta, 6);
  t.Guion({"9", "1", "1", "3", "Ana\tB", "Ana \xC3(", "Ana", "x", "i", "quizá", "n", "", "",
           // Partner and first opponent the same: OK stops; the questions again.
           "", "", "2", "", "", "", "", "", "",
           // At the table: a line past 64 KiB is not read.
           std::string(100000, 'x'), "xyz", "?", "t", "s", "n"});
  EXPECT_EQ(t.Estado(), 0);
  const auto l = t.Lineas();
  const auto esperadas =
      Juntar({kBienvenida,
              kPersonajes,
              {"Compañero (0 a 3) 9", "Escriba un número de 0 a 3.", "Compañero (0 a 3) 1",
               "Lleva la botica de la plaza y cuenta los tantos como las píldoras: despacio y",
               "sin fallar.", "Contrario 1 (0 a 3) 1", "Contrario 2 (0 a 3) 3", kHistoriaRamon,
               // What is read is written back without its control characters.
               "Su nombre [Pepe] Ana?B", "El nombre no puede llevar caracteres de control.",
               "Su nombre [Pepe] Ana \xC3(", "El nombre no es texto UTF-8: escríbalo de nuevo.",
               "Su nombre [Pepe] Ana", "Narración: d Estilo directo, i Estilo indirecto [d] x",
               "Escriba d o i.", "Narración: d Estilo directo, i Estilo indirecto [d] i",
               "Ejemplo: La boticaria dice: Sí, como bueyes",
               "¿Usar los nombres de los jugadores? (s/n) [s] quizá", "Responda s (sí) o n (no).",
               "¿Usar los nombres de los jugadores? (s/n) [s] n",
               "Ejemplo: El jugador 3 dice: Sí, como bueyes",
               "¿Usar las expresiones de los jugadores? (s/n) [s] ",
               "a Aceptar, c Cambiar, s Salir del juego [a] ",
               "Si quiere que Águeda la boticaria sea su pareja de juego, no puede ser también",
               "su oponente. ¿Lógico no?", "(Enter) "},
              kPersonajes,
              {"Compañero (0 a 3) [1] ", "Contrario 1 (0 a 3) [1] 2", kHistoriaCanizares,
               "Contrario 2 (0 a 3) [3] ", "Su nombre [Ana] ",
               "Narración: d Estilo directo, i Estilo indirecto [i] ",
               "¿Usar los nombres de los jugadores? (s/n) [n] ",
               "¿Usar las expresiones de los jugadores? (s/n) [s] ",
               "a Aceptar, c Cambiar, s Salir del juego [a] "}});
  ASSERT_GE(l.size(), esperadas.size());
  EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + esperadas.size()), esperadas);
  EXPECT_EQ(Tramo(l, "Línea demasiado larga (más de 65536 bytes).", 2),
            (std::vector<std::string>{"Línea demasiado larga (más de 65536 bytes).", "> xyz"}));
  EXPECT_EQ(*(std::find(l.begin(), l.end(), "> xyz") - 2), "> ");
  EXPECT_EQ(
      Tramo(l, "> xyz", 2),
      (std::vector<std::string>{"> xyz", "No es una orden. Escriba ? para ver las órdenes."}));
  // The program built with sound has the voices' command too.
  std::vector<std::string> ordenes{
      "> ?",
      "Órdenes (cada una sola en su línea):",
      "  Enter        sigue la mano",
      "  q            reparte una mano nueva",
      "  t, todas     muestra las cuatro manos",
      "  r, repetir   vuelve a mostrar las cartas, la narración y el tanteo",
      "  c, consejo   dice lo que haría el nivel fuerte en su lugar, y por qué",
      "  s, salir     sale del juego (pide confirmación)"};
#if MUS_VENTANAS
  ordenes.push_back("  v, voces     enciende o apaga las voces");
#endif
  ordenes.push_back("  ?, ayuda     esta lista");
  EXPECT_EQ(Tramo(l, "> ?", ordenes.size()), ordenes);
  // Names off: the hands are headed by seat.
  EXPECT_EQ(Tramo(l, "> t", 10),
            (std::vector<std::string>{
                "> t", "Ana", "Siete de oros, Siete de copas, Cuatro de copas, Dos de copas",
                "Jugador 2", "Tres de espadas, Rey de oros, Siete de bastos, Seis de bastos",
                "Jugador 3", "Rey de bastos, Caballo de espadas, Sota de oros, Dos de oros",
                "Jugador 4", "Rey de copas, Seis de copas, Dos de espadas, As de bastos", "> s"}));
  // Leaving is confirmed; at the end of input the confirmation is asked and the program ends.
  const std::vector<std::string> cola{"> s", "¿Desea salir del juego? (s/n) [n] n", "> ",
                                      "¿Desea salir del juego? (s/n) [n] "};
  EXPECT_EQ(std::vector<std::string>(l.end() - 4, l.end()), cola);
  EXPECT_EQ(
      carpeta.Leer("mus.ini"),
      "12\r\n1\r\n1\r\nAna> Nombre del \xFAltimo jugador\r\nPartida corta para las pruebas\r\n");
}

// At the table's questions an answer that does not fit is asked again, whole, saying why; the
// commands r and ? are done there, and the question comes back.
TEST(Texto, EnLasPreguntasDeLaMesaLoQueNoEncajaSeVuelveAPreguntarEntero) {
  Carpeta carpeta("e2e");
  Terminal t(carpeta.ruta, 11);  // everyone asks for mus, and the player may bet at grande
  const std::vector<std::string> inicio{"1", "2", "3", "", "", "", "", ""};
  std::vector<std::string> descarte{"", "59x", "r", "?", "1 3"},
      cantidad{"abc", "0", "3 4", "99", "5"};
  size_t i = 0;
  bool mus = false, envidado = false;
  while (auto p = t.Prompt()) {
    std::string r;
    if (i < inicio.size()) {
      r = inicio[i++];
    } else if (p->starts_with("¿mus?")) {
      r = mus ? "n" : "s";
      mus = true;
    } else if (p->starts_with("ejemplo: 1 3)") && !descarte.empty()) {
      r = descarte.front();
      descarte.erase(descarte.begin());
    } else if (p->find("e Envido Más") != std::string::npos) {
      r = envidado ? "p" : "e";
      envidado = true;
    } else if (p->starts_with("¿Cuántas") && !cantidad.empty()) {
      r = cantidad.front();
      cantidad.erase(cantidad.begin());
    } else if (p->starts_with("> ") && cantidad.empty()) {
      break;
    }
    t.Responder(r);
  }
  EXPECT_TRUE(descarte.empty());
  EXPECT_TRUE(cantidad.empty());
  const auto l = t.Lineas();
  const std::vector<std::string> caja{"Sustituir cartas",
                                      "Sus cartas son:",
                                      "1. Cinco      de bastos",
                                      "2. Dos        de espadas",
                                      "3. Dos        de bastos",
                                      "4. Dos        de copas",
                                      ""};
  const std::string prompt =
      "introduzca los números de las cartas que quiere desechar (números de 1 a 4, por";
  const std::vector<std::string> motivo{
      "Escriba los números (de 1 a 4) de las cartas que cambia, por ejemplo: 1 3. Se",
      "cambia una carta al menos."};
  // A discard of nothing, or of what is not a card's number, is asked again whole.
  EXPECT_EQ(Tramo(l, "Sustituir cartas", 31), Juntar({caja,
                                                      {prompt, "ejemplo: 1 3): "},
                                                      motivo,
                                                      caja,
                                                      {prompt, "ejemplo: 1 3): 59x"},
                                                      motivo,
                                                      caja,
                                                      {prompt, "ejemplo: 1 3): r"}}));
  // "r" shows the table again (the narration of the step so far and the score, with the pairs'
  // names), "?" what can be typed at a question; then the question whole.
  EXPECT_EQ(Tramo(l, "ejemplo: 1 3): r", 10),
            (std::vector<std::string>{
                "ejemplo: 1 3): r", "Pepe",
                "Cinco de bastos, Dos de espadas, Dos de bastos, Dos de copas", "Pepe: Mus",
                "Señor Cañizares: Mus", "Águeda la boticaria: Mus", "el Tuerto Ramón: Mus",
                "Pepe y Águeda la boticaria 0 — Señor Cañizares y el Tuerto Ramón 0 (piedras de",
                "12); juegos 0–0; vacas 0–0", "Sustituir cartas"}));
  EXPECT_EQ(
      Tramo(l, "ejemplo: 1 3): ?", 16),
      Juntar({{"ejemplo: 1 3): ?", "En cada pregunta de la mesa (cada orden sola en su línea):",
               "  r, repetir   vuelve a mostrar las cartas, la narración y el tanteo",
               "  t, todas     vuelve a mostrar las cartas",
               "  c, consejo   dice qué haría el ordenador en su lugar",
               "  ?, ayuda     esta lista", "Después se le vuelve a preguntar."},
              caja,
              {prompt, "ejemplo: 1 3): 1 3"}}));
  // The stones of an envido más: a whole number from 2 to a game's stones.
  const std::string fuera = "Escriba un número entero de piedras, de 2 a 13.";
  EXPECT_EQ(Tramo(l, "¿Cuántas envida? [2] abc", 14),
            (std::vector<std::string>{"¿Cuántas envida? [2] abc", fuera, "Envite a grande",
                                      "¿Cuántas envida? [2] 0", fuera, "Envite a grande",
                                      "¿Cuántas envida? [2] 3 4", fuera, "Envite a grande",
                                      "¿Cuántas envida? [2] 99", fuera, "Envite a grande",
                                      "¿Cuántas envida? [2] 5", "Pepe: Envido 5 más"}));
}

// With señas, the player is asked whether to pass its own, and each seña it sees is a line.
TEST(Texto, LasSenasSonUnaPreguntaYUnaLineaCadaUna) {
  Carpeta carpeta("e2e");
  Terminal t(carpeta.ruta, 6, true);
  t.Guion({"1", "2", "3", "", "", "", "", "", "", "n", "", "s", "s"});
  EXPECT_EQ(
      Tramo(t.Lineas(), "Pepe es mano", 10),
      (std::vector<std::string>{
          "Pepe es mano", "Señas",
          "Sus señas: ciego (cierra los ojos). ¿Se las pasa a su compañera? (s/n) [s] ",
          "Usted cierra los ojos: ciego", "Señor Cañizares se muerde el labio: dos reyes (pillada)",
          "Señor Cañizares adelanta los labios: juego (pillada)", "Su compañera guiña un ojo: 31",
          "el Tuerto Ramón asoma la punta de la lengua: dos ases (pillada)",
          "Pulse enter para continuar", "> s"}));
}

// How many times a file named `nombre` was put in place in a folder (a save is written beside
// it and renamed over it), counted by the kernel while the watch is open.
class Renombres {
 public:
  Renombres(const std::string& carpeta, std::string nombre) : nombre_(std::move(nombre)) {
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(fd_, 0);
    EXPECT_GE(::inotify_add_watch(fd_, carpeta.c_str(), IN_MOVED_TO), 0);
  }
  ~Renombres() { ::close(fd_); }
  int Contar() {
    alignas(inotify_event) char b[8192];
    for (ssize_t n; (n = ::read(fd_, b, sizeof b)) > 0;)
      for (char* p = b; p < b + n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(p);
        if (e->len > 0 && nombre_ == e->name) ++cuenta_;
        p += sizeof(inotify_event) + e->len;
      }
    return cuenta_;
  }

 private:
  std::string nombre_;
  int fd_ = -1;
  int cuenta_ = 0;
};

// Commands that change nothing (unknown lines, the help, the table shown again) write no save;
// nor does taking up the match left with "s".
TEST(Texto, LoQueNoCambiaNadaNoEscribeLaPartida) {
  Carpeta carpeta("e2e");
  Renombres guardados(carpeta.ruta, "partida.txt");
  {
    Terminal t(carpeta.ruta, 1);
    t.Guion({"1", "2", "3", "", "", "", "", "", "s", "s"});
    EXPECT_EQ(t.Estado(), 0);
  }
  EXPECT_EQ(guardados.Contar(), 1);  // the table as dealt
  const std::string guardada = carpeta.Leer("partida.txt");
  std::vector<std::string> lineas{"s"};
  for (int i = 0; i < 1000; ++i) lineas.push_back(i % 10 == 0 ? "?" : i % 10 == 1 ? "r" : "xyz");
  lineas.insert(lineas.end(), {"s", "s"});
  Terminal t(carpeta.ruta, 1);
  t.Guion(lineas);
  EXPECT_EQ(t.Estado(), 0);
  EXPECT_EQ(guardados.Contar(), 1);
  EXPECT_EQ(carpeta.Leer("partida.txt"), guardada);
  EXPECT_NE(t.transcripcion.find("> xyz\nNo es una orden."), std::string::npos);
}

TEST(Texto, SinJugadoresDatAvisaYTermina) {
  Carpeta carpeta;
  Terminal t(carpeta.ruta, 1);
  t.Guion({});
  EXPECT_EQ(t.Estado(), 0);
  EXPECT_EQ(t.Lineas(),
            (std::vector<std::string>{
                "No se encuentra el archivo con los datos de los personajes. El programa va a",
                "terminar su ejecución.", "(Enter) "}));
}

}  // namespace
}  // namespace e2e
