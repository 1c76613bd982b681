#pragma once
#include <cstdint>
#include <string_view>

#include "mesa/Modulo.h"
#include "puertos/Voz.h"

namespace mus {

// 32-bit FNV-1a of the bytes, from `base` (the offset basis unless chained): the same value on
// every machine and in every run, unlike std::hash.
uint32_t Fnv1a(std::string_view bytes, uint32_t base = 2166136261u);

// The voice a character speaks with, from its name and its Ordaguero: two characters that differ
// in either almost always sound different, and a character sounds the same from run to run.
VozPersonaje VozDe(const Jugador& jugador);

}  // namespace mus
