#include "comun/Azar.h"

#include <ctime>

namespace mus {

uint32_t SemillaHora() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return static_cast<uint32_t>((tm.tm_sec + 1) * (tm.tm_min + 1) * (tm.tm_hour + 1));
}

}  // namespace mus
