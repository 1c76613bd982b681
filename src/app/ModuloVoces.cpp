// The module of the characters' voices for `mus --texto`: espeak-ng and the mixer on SDL, loaded
// only when the player switches the voices on.
#include "app/Modulos.h"
#include "sound/VozSdl.h"

extern "C" MUS_EXPORTA const char* mus_modulo_version() { return MUS_VERSION; }

extern "C" MUS_EXPORTA mus::Voz* mus_voces() { return new mus::VozSdl(); }
