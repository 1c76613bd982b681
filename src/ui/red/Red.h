#pragma once
// The network as the table's host and its guests see it, with no toolkit in it: connections by
// number, each carrying whole text messages. The module mus-red.so implements it over
// WebSockets on TLS; the host's and the guest's logic (Anfitrion, Invitado) and the tests use
// only this.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace mus::red {

// The host's server. Its calls may come from any thread; what it hears goes to its
// EventosServidor on the network's own thread.
class Servidor {
 public:
  virtual ~Servidor() = default;
  // The port it listens on (the one the system chose, when asked for 0).
  virtual uint16_t Puerto() const = 0;
  // Sends a message on the connection, after `retrasoMs` milliseconds; nothing when it has
  // closed meanwhile.
  virtual void Enviar(int conexion, const std::string& mensaje, int retrasoMs = 0) = 0;
  // Closes the connection (after what was sent before it), after `retrasoMs`.
  virtual void Cerrar(int conexion, int retrasoMs = 0) = 0;
};

// What the server hears, on the network's thread, one call at a time.
class EventosServidor {
 public:
  virtual ~EventosServidor() = default;
  // A new connection from `direccion` (the peer's address, as text), its TLS and WebSocket
  // handshakes done.
  virtual void Abierta(int conexion, const std::string& direccion) = 0;
  // A whole text message (at most kMaximoTransporte bytes: a longer one closes the
  // connection).
  virtual void Recibido(int conexion, const std::string& mensaje) = 0;
  // The connection has closed, from either end. Nothing more comes from it.
  virtual void Cerrada(int conexion) = 0;
};

// A guest's connection to the host.
class Enlace {
 public:
  virtual ~Enlace() = default;
  virtual void Enviar(const std::string& mensaje) = 0;
  virtual void Cerrar() = 0;
};

// What the guest hears, on the network's thread.
class EventosEnlace {
 public:
  virtual ~EventosEnlace() = default;
  virtual void Conectado() = 0;
  virtual void Recibido(const std::string& mensaje) = 0;
  // The connection could not be made or has closed; `motivo` says why, in Spanish.
  virtual void Cerrado(const std::string& motivo) = 0;
};

// The host's key and certificate, made at first use and kept in the player's data folder.
struct Identidad {
  std::string huella;       // SHA-256 of the certificate (DER), 64 lower-case hexadecimal digits
  std::string clave;        // PEM
  std::string certificado;  // PEM
};

// What the module gives.
class FabricaRed {
 public:
  virtual ~FabricaRed() = default;
  // The host's identity from `carpeta` (made there, 0600, when missing or unusable); the
  // reason, in `error`, when it can be neither read nor made.
  virtual std::optional<Identidad> IdentidadEn(const std::string& carpeta, std::string& error) = 0;
  // Listens on `puerto` (0: any free one) of every address with this identity; the reason in
  // `error` when it cannot.
  virtual std::unique_ptr<Servidor> Servir(uint16_t puerto, const Identidad& identidad,
                                           EventosServidor& eventos, std::string& error) = 0;
  // Connects to a host and checks that its certificate is the one whose SHA-256 is `huella`
  // before anything is sent; a different one ends the connection (Cerrado says so).
  virtual std::unique_ptr<Enlace> Conectar(const std::string& host, uint16_t puerto,
                                           const std::string& huella, EventosEnlace& eventos) = 0;
  // An address of this machine that others on the network can reach (the first IPv4 one that
  // is not the loopback's), or 127.0.0.1.
  virtual std::string DireccionLocal() = 0;
};

// No message above this travels at all: the transport closes a connection that sends one.
// Those between kMaximoMensaje (Mensajes.h) and this get an error and are dropped.
inline constexpr uint64_t kMaximoTransporte = 128 * 1024;

}  // namespace mus::red
