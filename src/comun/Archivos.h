#pragma once
#include <optional>
#include <string>

namespace mus {

// Writes the whole file so that a crash or a full disk never leaves it half written: the
// contents go to a temporary file beside it (".<name>.XXXXXX"), which is synced and renamed
// over the old one, and the folder is synced so that the new name survives a power cut. The
// temporaries that killed writes of the same file left are removed first. The new file keeps
// the old one's permissions (with `conservar`), or takes `permisos`. Returns the reason, in
// Spanish, when it fails; the old file is then whole.
std::optional<std::string> EscribirAtomico(const std::string& ruta, const std::string& contenido,
                                           unsigned permisos = 0600, bool conservar = true);

// Moves a file (or whatever has its name: a folder, a FIFO) out of the way under a new name
// beside it ("<name>.rechazada-<n>"), never replacing another file. Returns the new path, or
// nothing when it could not be moved.
std::optional<std::string> Apartar(const std::string& ruta);

// Makes the folder and its missing parents, private to the user. False when it cannot.
bool CrearCarpeta(const std::string& carpeta);

// A file that anyone may have put in the folder, read whole from the descriptor that was
// checked: only a regular file of at most `maximo` bytes, and opening never waits on a FIFO or
// a device.
struct LecturaAcotada {
  enum class Fallo { Ninguno, Sistema, NoRegular, Grande } fallo = Fallo::Ninguno;
  int error = 0;      // errno, with Fallo::Sistema
  unsigned modo = 0;  // the file's type and permissions (st_mode), once it was opened
  size_t maximo = 0;  // the bound it was read with
  std::string datos;
};
LecturaAcotada LeerAcotado(const std::string& ruta, size_t maximo);

// What is wrong with a file that LeerAcotado refused, in the program's language: the reason
// of the failed call, what the file is instead of a regular one ("es una carpeta"), or its
// size; empty when it was read.
std::string MotivoLectura(const LecturaAcotada& l);

// The reason of a failed call, from errno, in the program's language: what every reader and
// writer of a file says after "no se puede leer <file>: " or the like. EINVAL is what the
// line reader gives for a file that is not a regular one.
std::string MotivoError(int e);

}  // namespace mus
