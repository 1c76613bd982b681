#pragma once
// A scratch folder for tests that write files, removed with everything in it at the end.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace mus::prueba {

namespace fs = std::filesystem;

struct CarpetaTemporal {
  fs::path ruta;
  CarpetaTemporal() {
    std::string plantilla = (fs::temp_directory_path() / "mus-prueba-XXXXXX").string();
    if (::mkdtemp(plantilla.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    ruta = plantilla;
  }
  // The folder with copies of the files of a fixture folder.
  explicit CarpetaTemporal(const fs::path& desde) : CarpetaTemporal() {
    for (const auto& e : fs::directory_iterator(desde))
      fs::copy(e.path(), ruta / e.path().filename());
  }
  ~CarpetaTemporal() {
    std::error_code ec;
    fs::remove_all(ruta, ec);
  }
  CarpetaTemporal(const CarpetaTemporal&) = delete;
  CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;

  std::string str() const { return ruta.string(); }
  void Escribir(const std::string& nombre, const std::string& bytes) const {
    std::ofstream(ruta / nombre, std::ios::binary) << bytes;
  }
  std::string Leer(const std::string& nombre) const { return LeerBytes(ruta / nombre); }
  bool Existe(const std::string& nombre) const { return fs::exists(ruta / nombre); }

  static std::string LeerBytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
};

inline const fs::path kCasos = fs::path(MUS_FIXTURES) / "characters" / "casos";

}  // namespace mus::prueba
