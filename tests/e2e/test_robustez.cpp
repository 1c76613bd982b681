// `mus --protocolo` against input that is hostile or careless: lines too deep, too long or
// holding a NUL byte, and a name that mus.ini could not give back whole.
#include "e2e/Apoyo.h"

namespace e2e {
namespace {

bool EsError(const std::string& linea) {
  Json j = Json::parse(linea, nullptr, false);
  return j.is_object() && j.size() == 2 && j.value("tipo", "") == "error" && j.contains("texto") &&
         j["texto"].is_string();
}

std::string Profunda(int niveles) {
  return R"({"x":)" + std::string(niveles, '[') + std::string(niveles, ']') +
         R"(,"accion":"CbCancel"})";
}

TEST(Robustez, UnaLineaProfundaLargaOConNuloRecibeUnErrorYLaEsperaSigue) {
  const std::string nulo = Carpeta::Fixture("robustez", "nulo.txt");
  ASSERT_EQ(nulo.size(), 27u);
  const std::string malas[] = {
      Profunda(50000),                  // crashed the parser's stack
      Profunda(33),                     // one level past the bound
      nulo.substr(0, nulo.size() - 1),  // taken as Cancel before
      R"({"accion":"Text2","texto":")" + std::string(70000, 'a') + R"("})",
      std::string(3'000'000, ' ') + R"({"accion":"CbCancel"})",  // skipped, not held
  };
  Carpeta carpeta("e2e");
  Cliente c(carpeta, 1);
  c.Linea();
  for (const auto& mala : malas) {
    const std::string l = c.Tras(mala, 1)[0];
    EXPECT_TRUE(EsError(l)) << mala.substr(0, 60) << " -> " << l;
  }
  // Within the bounds a line is taken: deep enough for any extra key, long enough for blanks.
  Dlg d;
  d.Option1 = 1, d.Text3 = "La boticaria dice: Sí, como bueyes";
  EXPECT_EQ(c.Tras(R"({"x":)" + std::string(30, '[') + std::string(30, ']') +
                       R"(,"accion":"Option1","indice":1})" + std::string(60000, ' '),
                   1)[0],
            DlgInicio(d));
  EXPECT_EQ(c.Tras(R"({"accion":"CbCancel"})", 1)[0], kFin);
  EXPECT_EQ(c.Esperar(), 0);
}

TEST(Robustez, UnaLineaLargaYLuegoElFinDeLaEntrada) {
  Carpeta carpeta("e2e");
  Cliente c(carpeta, 1);
  c.Linea();
  c.Enviar(std::string(200000, '['));
  EXPECT_TRUE(EsError(c.Linea()));
  c.CerrarEntrada();
  EXPECT_TRUE(c.SinMasSalida());
  EXPECT_EQ(c.Esperar(), 0);
}

TEST(Robustez, ElNombreNoAdmiteElSignoMayorQue) {
  // mus.ini ends the name at ">": the name box refuses it, so what the table calls the player
  // is what the next start shows.
  Carpeta carpeta("e2e");
  Cliente c(carpeta, 1);
  c.Linea();
  for (const char* nombre : {"Pe>pe", ">", "Pepe >"}) {
    const std::string l = c.Tras(Json{{"accion", "Text2"}, {"texto", nombre}}.dump(), 1)[0];
    EXPECT_EQ(l, R"({"tipo":"error","texto":"el nombre no puede llevar \">\""})") << nombre;
  }
  EXPECT_EQ(c.Tras(R"({"accion":"CbCancel"})", 1)[0], kFin);
  EXPECT_EQ(c.Esperar(), 0);
}

TEST(Robustez, UnJugadoresDatVacioOBinarioAvisaYTermina) {
  const std::string aviso = Informacion(
      "El archivo con los datos de los personajes (Jugadores.dat) está vacío o no contiene "
      "ningún personaje. El programa va a terminar su ejecución.");
  for (const std::string& contenido : {std::string(), std::string("\x7f"
                                                                  "ELF\0\x81\xff\r\n",
                                                                  8)}) {
    Carpeta carpeta("e2e");
    std::ofstream(fs::path(carpeta.ruta) / "Jugadores.dat", std::ios::binary | std::ios::trunc)
        << contenido;
    Cliente c(carpeta, 1);
    EXPECT_EQ(c.Lineas(2), (std::vector<std::string>{aviso, kFin}));
    EXPECT_TRUE(c.SinMasSalida());
    EXPECT_EQ(c.Esperar(), 0);
    EXPECT_EQ(carpeta.Leer("mus.ini"), Carpeta::Fixture("e2e", "mus.ini"));
  }
}

}  // namespace
}  // namespace e2e
