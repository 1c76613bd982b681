// The module of the shared table's network: Qt's WebSockets over TLS and OpenSSL's keys, loaded
// by `mus` only to host a table or to join one.
#include "app/Modulos.h"
#include "ui/red/RedQt.h"

extern "C" MUS_EXPORTA const char* mus_modulo_version() { return MUS_VERSION; }

extern "C" MUS_EXPORTA mus::red::FabricaRed* mus_red() { return &mus::red::FabricaQt(); }
