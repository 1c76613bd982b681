#pragma once
#include <optional>
#include <string>

namespace mus {

// Writes the whole file so that a crash or a full disk never leaves it half written: the
// contents go to a temporary file beside it (".<name>.XXXXXX"), which is synced and renamed
// over the old one, and the folder is synced so that the new name survives a power cut. The
// temporaries that killed writes of the same file left are removed first. The new file keeps
// the old one's permissions, or takes `permisos` when there was none. Returns the reason, in
// Spanish, when it fails; the old file is then whole.
std::optional<std::string> EscribirAtomico(const std::string& ruta, const std::string& contenido,
                                           unsigned permisos = 0600);

// Moves a file out of the way under a new name beside it ("<name>.rechazada-<n>"), never
// replacing another file. Returns the new path, or nothing when it could not be moved.
std::optional<std::string> Apartar(const std::string& ruta);

// Makes the folder and its missing parents, private to the user. False when it cannot.
bool CrearCarpeta(const std::string& carpeta);

// A file that anyone may have put in the folder, read whole from the descriptor that was
// checked: only a regular file of at most `maximo` bytes, and opening never waits on a FIFO or
// a device.
struct LecturaAcotada {
  enum class Fallo { Ninguno, Sistema, NoRegular, Grande } fallo = Fallo::Ninguno;
  int error = 0;  // errno, with Fallo::Sistema
  std::string datos;
};
LecturaAcotada LeerAcotado(const std::string& ruta, size_t maximo);

// The reason of a failed call, from errno, in the program's language.
std::string MotivoError(int e);

}  // namespace mus
