#pragma once
#include <string>
#include <vector>

namespace mus {

inline const std::string CRLF = "\r\n";

// Spaces removed at both ends (spaces only, as names and phrases are padded with them).
std::string Recortar(const std::string& s);
std::string RecortarDerecha(const std::string& s);
// Every occurrence of `que` replaced by `por`.
std::string Reemplazar(std::string s, const std::string& que, const std::string& por);
bool Contiene(const std::string& s, const std::string& que);

// UTF-8 texts measured and cut in characters, not bytes.
size_t LongitudCaracteres(const std::string& s);
std::string CortarCaracteres(const std::string& s, size_t n);
std::string RellenarCaracteres(const std::string& s, size_t n);

// Windows-1252 bytes to UTF-8. The five bytes the code page leaves undefined (and any byte
// iconv refuses) become U+FFFD; `invalidos` counts them.
std::string DesdeWindows1252(const std::string& bytes, int* invalidos = nullptr);
// UTF-8 to Windows-1252; a character the code page cannot hold becomes "?".
std::string HaciaWindows1252(const std::string& utf8);

// Splits file contents into lines: CR LF, a lone CR and a lone LF all end a line; a last
// line without an ending counts.
std::vector<std::string> PartirLineas(const std::string& contenido);

// Path of a file in the program's folder.
std::string RutaEn(const std::string& carpeta, const std::string& archivo);

// Whole-file read; false when the file cannot be opened.
bool LeerArchivo(const std::string& ruta, std::string& contenido);
bool ExisteArchivo(const std::string& ruta);

}  // namespace mus
