// The built program's self-play: the JSON report is one valid object on one line, with
// nothing on standard error when it is not a terminal.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Proceso.h"

namespace {

TEST(Autojuego, ElProgramaEscribeUnObjetoJson) {
  const std::string errores = ::testing::TempDir() + "mus_autojuego_errores.txt";
  e2e::Proceso p(MUS_BIN,
                 {"--autojuego", "1500", "--semilla", "9", "--hilos", "2", "--json", "--carpeta",
                  MUS_DATA_DIR},
                 errores);
  ASSERT_TRUE(p.Arrancado());
  p.CerrarEntrada();
  std::optional<std::string> linea = p.Leer();
  ASSERT_TRUE(linea.has_value());
  EXPECT_FALSE(p.Leer().has_value());
  EXPECT_EQ(p.Esperar(), 0);
  nlohmann::json j = nlohmann::json::parse(*linea);
  EXPECT_EQ(j["manos"], 1500);
  EXPECT_EQ(j["semilla"], 9);
  EXPECT_EQ(j["hilos"], 2);
  std::stringstream err;
  err << std::ifstream(errores).rdbuf();
  EXPECT_EQ(err.str(), "");
}

}  // namespace
