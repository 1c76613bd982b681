#pragma once
// The messages between a table's host and its guests: one JSON object each, read under the
// same bounds as the protocol's lines, and the seat's view as it travels. docs/red.md
// describes each one.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>

#include "mesa/Registro.h"
#include "mesa/Reglas.h"
#include "mesa/Vista.h"
#include "puertos/Asiento.h"

namespace mus::red {

// Keys keep the order they are written in, "tipo" first.
using Json = nlohmann::ordered_json;

inline constexpr int kVersion = 1;
inline constexpr size_t kMaximoMensaje = 64 * 1024;
inline constexpr int kMaximoAnidamiento = 32;

// A message read: the object, or why it does not fit (in Spanish, for the `error` answer).
struct Lectura {
  std::optional<Json> objeto;
  std::string error;
};
// A message fits when it is at most kMaximoMensaje bytes of valid UTF-8 with no NUL, nests
// arrays and objects at most kMaximoAnidamiento deep, and is one JSON object whose "tipo" is a
// string.
Lectura LeerMensaje(const std::string& texto);

// Compact, non-ASCII as it is.
std::string Escribir(const Json& j);

// How the invitation is written: mus://HOST:PORT/CODE/FINGERPRINT (an IPv6 host in brackets).
struct Invitacion {
  std::string host;
  uint16_t puerto = 0;
  std::string codigo;  // the table's code: kLongitudCodigo letters of kAlfabetoCodigo
  std::string huella;  // the certificate's SHA-256, 64 lower-case hexadecimal digits
  std::string Texto() const;
};
std::optional<Invitacion> LeerInvitacion(const std::string& texto);

// 12 letters of 32: 60 random bits, read aloud without confusing 0 and o, 1 and l.
inline constexpr const char* kAlfabetoCodigo = "abcdefghijkmnpqrstuvwxyz23456789";
inline constexpr int kLongitudCodigo = 12;
// A new random code (from the system's random source).
std::string NuevoCodigo();
// Compares two codes in a time that does not depend on where they differ.
bool MismoCodigo(const std::string& a, const std::string& b);

// Why a guest's name cannot be used, as the start dialog's name box refuses it; nothing when it
// can. It is taken trimmed.
std::optional<std::string> MotivoNombre(const std::string& nombre);

// The rules and the seat's view as they travel; the readers refuse anything out of range.
Json ReglasAJson(const Reglas& r);
std::optional<Reglas> ReglasDeJson(const Json& j);
Json RegistroAJson(const RegistroMano& r);
std::optional<RegistroMano> RegistroDeJson(const Json& j);
// The view without its pointers: the guest puts its own card table, rules and record in.
Json VistaAJson(const Vista& v);
std::optional<Vista> VistaDeJson(const Json& j);

// The decisions by name, as "pide" names them: the five of Decision, and "senas".
enum class Pregunta { Mus, Descarte, Apertura, Respuesta, Declaracion, Senas };
const char* NombrePregunta(Pregunta p);
std::optional<Pregunta> PreguntaDeNombre(const std::string& s);

// A seat's answer, as it travels in "respuesta".
using Contestacion = std::variant<bool, Descarte, Jugada, uint16_t>;
// The answer's fields for the question (mus, cartas, codigo and piedras, tiene, senas).
Json ContestacionAJson(Pregunta p, const Contestacion& c);
// The answer in `j` to question `p` asked with view `v`, checked as the table's own player
// would be held: a discard of 1 to 4 of its cards, a code the betting dialog offers in that
// turn, an envido más within what the lance allows. The reason when it does not fit.
std::variant<Contestacion, std::string> LeerContestacion(Pregunta p, const Vista& v, const Json& j);

// A whole number within [minimo, maximo] at j[clave]; nothing when absent, of another type or
// out of range (true is not 1).
std::optional<long long> Entero(const Json& j, const char* clave, long long minimo,
                                long long maximo);
std::optional<std::string> Cadena(const Json& j, const char* clave, size_t maximo);

}  // namespace mus::red
