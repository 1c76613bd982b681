/*
 * Carries the table's messages over WebSockets on TLS for the host and for a guest, makes and
 * keeps the host's self-signed certificate, and lets a thread wait while its Qt events still run.
 * The server and the guest's connection each own a thread with an event loop, where their sockets
 * are created, used and destroyed. Outside calls are queued to that thread, and what the sockets
 * hear goes from it straight to the events object, which must outlive the connection. The
 * certificate's SHA-256 ties both ends: the host's identity holds it, and the guest compares it
 * before sending.
 */
#include "ui/red/RedQt.h"

#include <openssl/bn.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QSslConfiguration>
#include <QSslKey>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>
#include <QWebSocketServer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>

#include "comun/Archivos.h"
#include "comun/Texto.h"

namespace mus::red {

namespace {

// Counted from the finished handshakes to the first message, text or binary; after that message a
// connection may stay silent as long as it likes.
constexpr int kEsperaPrimerMensajeMs = 20000;

// The size is passed, so a NUL inside the text does not cut it short.
QString Q(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
std::string S(const QString& s) { return s.toUtf8().toStdString(); }

// toHex gives lower-case digits, so the fingerprint compared with this one must be lower-case too.
std::string Huella(const QSslCertificate& c) {
  return c.digest(QCryptographicHash::Sha256).toHex().toStdString();
}

// ---- the identity ---------------------------------------------------------------------------

const char* const kClave = "red-clave.pem";
const char* const kCertificado = "red-certificado.pem";

// The bytes belong to the BIO, so they are copied here, before the caller frees it.
std::string Bio(BIO* b) {
  char* datos = nullptr;
  const long n = BIO_get_mem_data(b, &datos);
  return std::string(datos, static_cast<size_t>(n));
}

// A new P-256 key and a certificate of its own signed with it, for 20 years.
std::optional<Identidad> Nueva(std::string& error) {
  // The four objects are freed at the end on every path; OpenSSL's free functions accept null, so
  // a failed allocation needs no case of its own.
  EVP_PKEY* k = EVP_EC_gen("P-256");
  X509* x = X509_new();
  BIO* bk = BIO_new(BIO_s_mem());
  BIO* bc = BIO_new(BIO_s_mem());
  std::optional<Identidad> r;
  unsigned char serie[16];
  if (k && x && bk && bc && RAND_bytes(serie, sizeof serie) == 1) {
    // Clearing the top bit keeps the serial below 2^127: its DER form stays positive and needs no
    // extra leading byte.
    serie[0] &= 0x7F;
    BIGNUM* bn = BN_bin2bn(serie, sizeof serie, nullptr);
    X509_NAME* nombre = X509_get_subject_name(x);
    // The chain stops at the first step that fails. The signature covers the fields as they are,
    // so X509_sign comes after all of them are set. Version 2 means X.509 v3, the count starting
    // at 0. The validity begins 86400 seconds, one day, in the past, so a guest whose clock runs a
    // little behind does not find the certificate not yet valid. X509_sign returns the signature's
    // length, hence the > 0.
    const bool bien =
        bn && X509_set_version(x, 2) == 1 &&
        BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(x)) != nullptr &&
        X509_gmtime_adj(X509_getm_notBefore(x), -86400) != nullptr &&
        X509_gmtime_adj(X509_getm_notAfter(x), 20L * 365 * 86400) != nullptr &&
        X509_set_pubkey(x, k) == 1 &&
        X509_NAME_add_entry_by_txt(nombre, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("mus"), -1, -1, 0) == 1 &&
        X509_set_issuer_name(x, nombre) == 1 && X509_sign(x, k, EVP_sha256()) > 0 &&
        PEM_write_bio_PrivateKey(bk, k, nullptr, nullptr, 0, nullptr, nullptr) == 1 &&
        PEM_write_bio_X509(bc, x) == 1;
    BN_free(bn);
    if (bien) r = Identidad{"", Bio(bk), Bio(bc)};
  }
  if (!r) error = "OpenSSL no ha podido hacer la clave";
  BIO_free(bc);
  BIO_free(bk);
  X509_free(x);
  EVP_PKEY_free(k);
  return r;
}

// The key and the certificate go together and Qt can use them.
bool Valida(Identidad& id) {
  // Both libraries parse the PEM: Qt because it will serve with it, OpenSSL to match the private
  // key to the certificate. The fingerprint is written into `id` only when every check passes.
  const QSslKey clave(QByteArray::fromStdString(id.clave), QSsl::Ec);
  const QSslCertificate cert(QByteArray::fromStdString(id.certificado));
  if (clave.isNull() || cert.isNull()) return false;
  // These BIOs read the strings in place without copying, so `id` must not change until they are
  // freed.
  BIO* b = BIO_new_mem_buf(id.clave.data(), static_cast<int>(id.clave.size()));
  BIO* c = BIO_new_mem_buf(id.certificado.data(), static_cast<int>(id.certificado.size()));
  EVP_PKEY* k = b ? PEM_read_bio_PrivateKey(b, nullptr, nullptr, nullptr) : nullptr;
  X509* x = c ? PEM_read_bio_X509(c, nullptr, nullptr, nullptr) : nullptr;
  const bool juntas = k && x && X509_check_private_key(x, k) == 1;
  // The fingerprint as OpenSSL computes it; the guest checks it with Qt's digest of the same
  // certificate, so the two must agree.
  unsigned char resumen[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  std::string huella;
  if (juntas && X509_digest(x, EVP_sha256(), resumen, &n) == 1 && n == 32) {
    // Two digits and the closing NUL; a byte of 10 gives "0a", so 32 bytes always make 64
    // characters.
    char hex[3];
    for (unsigned int i = 0; i < n; ++i) {
      std::snprintf(hex, sizeof hex, "%02x", resumen[i]);
      huella += hex;
    }
  }
  X509_free(x);
  EVP_PKEY_free(k);
  BIO_free(c);
  BIO_free(b);
  if (huella.size() != 64) return false;
  id.huella = huella;
  return true;
}

// Reuses the stored pair when both files can be read, each within 64 KiB, and belong together;
// otherwise both are replaced, even if just one was bad. A new pair has a new fingerprint, so
// invitations written with the old one stop matching.
std::optional<Identidad> IdentidadEnCarpeta(const std::string& carpeta, std::string& error) {
  const std::string rc = RutaEn(carpeta, kClave), rx = RutaEn(carpeta, kCertificado);
  LecturaAcotada lc = LeerAcotado(rc, 64 * 1024), lx = LeerAcotado(rx, 64 * 1024);
  if (lc.fallo == LecturaAcotada::Fallo::Ninguno && lx.fallo == LecturaAcotada::Fallo::Ninguno) {
    Identidad id{"", lc.datos, lx.datos};
    if (Valida(id)) {
      // Private to the player, whatever it was left as.
      ::chmod(rc.c_str(), 0600);
      return id;
    }
  }
  if (!CrearCarpeta(carpeta)) {
    error = "no se puede crear la carpeta " + carpeta;
    return std::nullopt;
  }
  // Nueva leaves the fingerprint empty; Valida fills it in, and also proves that the new pair can
  // be read back before it replaces what is on disk.
  std::optional<Identidad> id = Nueva(error);
  if (!id || !Valida(*id)) {
    if (error.empty()) error = "la clave hecha no sirve";
    return std::nullopt;
  }
  // The certificate first: a key without it is made again next time.
  if (auto e = EscribirAtomico(rx, id->certificado, 0600)) {
    error = *e;
    return std::nullopt;
  }
  if (auto e = EscribirAtomico(rc, id->clave, 0600)) {
    error = *e;
    return std::nullopt;
  }
  ::chmod(rc.c_str(), 0600);
  ::chmod(rx.c_str(), 0600);
  return id;
}

// ---- threads ----------------------------------------------------------------------------------

// Qt's sockets want an application object; a program without windows has none.
void Aplicacion() {
  static std::once_flag una;
  // Done once however many threads arrive together. QCoreApplication keeps references to argc and
  // argv for its whole life, so they are static.
  std::call_once(una, [] {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char nombre[] = "mus";
    static char* argv[] = {nombre, nullptr};
    new QCoreApplication(argc, argv);  // lives to the program's end
  });
}

// A thread running its own event loop, and an object living in it to run calls there.
class Hilo {
 public:
  Hilo() {
    hilo_.start();
    ctx_ = new QObject;
    ctx_->moveToThread(&hilo_);
  }
  ~Hilo() {
    // A QObject must be deleted in the thread it lives in. Its end also drops the calls still
    // queued to it and the delayed ones that use it as context, so none runs later against a
    // destroyed owner.
    QMetaObject::invokeMethod(
        ctx_,
        [this] {
          delete ctx_;
          // What OpenSSL kept for this thread goes with it.
          OPENSSL_thread_stop();
        },
        Qt::BlockingQueuedConnection);
    hilo_.quit();
    hilo_.wait();
  }
  template <class F>
  void Ya(F&& f) {
    // Waits until `f` has run, so `f` may capture the caller's locals by reference. Called from
    // this same thread it would block for ever; hence a server or a guest's connection must not be
    // destroyed from inside its own events.
    QMetaObject::invokeMethod(ctx_, std::forward<F>(f), Qt::BlockingQueuedConnection);
  }
  template <class F>
  void Luego(F&& f) {
    // Returns at once and the calls run in the order queued. `f` outlives the caller's frame, so
    // it must capture by value.
    QMetaObject::invokeMethod(ctx_, std::forward<F>(f), Qt::QueuedConnection);
  }
  QObject* ctx() { return ctx_; }

 private:
  QThread hilo_;
  QObject* ctx_;
};

QHostAddress Normal(QHostAddress a) {
  bool v4 = false;
  const quint32 d = a.toIPv4Address(&v4);
  return v4 ? QHostAddress(d) : a;
}

// Lets what was written to the sockets go out before they are destroyed.
void Vaciar(int ms) {
  // The nested loop runs the thread's other events too, the sockets' disconnected handlers among
  // them, so the caller's state may have changed on return.
  QEventLoop bucle;
  QTimer::singleShot(ms, &bucle, &QEventLoop::quit);
  bucle.exec();
}

// ---- the server -------------------------------------------------------------------------------

class ServidorQt final : public Servidor {
 public:
  ServidorQt(EventosServidor& eventos) : eventos_(eventos) {}
  ~ServidorQt() override {
    hilo_.Ya([this] {
      // Set before closing, so that the handlers run during the wait no longer call the host.
      // Those handlers take the sockets that finish closing out of the map; the ones left are
      // deleted here.
      apagado_ = true;
      for (auto& [id, s] : sockets_) s->close(QWebSocketProtocol::CloseCodeGoingAway);
      if (!sockets_.empty()) Vaciar(300);
      for (auto& [id, s] : sockets_) delete s;
      sockets_.clear();
      delete ws_;
      ws_ = nullptr;
    });
  }

  bool Abrir(uint16_t puerto, const Identidad& id, std::string& error) {
    bool bien = false;
    hilo_.Ya([&] {
      QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
      conf.setLocalCertificate(QSslCertificate(QByteArray::fromStdString(id.certificado)));
      conf.setPrivateKey(QSslKey(QByteArray::fromStdString(id.clave), QSsl::Ec));
      // Guests present no certificate, so none is asked for.
      conf.setPeerVerifyMode(QSslSocket::VerifyNone);
      conf.setProtocol(QSsl::TlsV1_2OrLater);
      ws_ = new QWebSocketServer(QStringLiteral("mus"), QWebSocketServer::SecureMode);
      ws_->setSslConfiguration(conf);
      ws_->setMaxPendingConnections(8);
      ws_->setHandshakeTimeout(std::chrono::milliseconds(10000));
      QObject::connect(ws_, &QWebSocketServer::newConnection, hilo_.ctx(), [this] { Nuevas(); });
      if (!ws_->listen(QHostAddress::Any, puerto)) {
        error = S(ws_->errorString());
        return;
      }
      // With `puerto` 0 this is the port the system chose, which the invitation needs.
      puerto_ = ws_->serverPort();
      bien = true;
    });
    return bien;
  }

  uint16_t Puerto() const override { return puerto_; }

  void Enviar(int conexion, const std::string& mensaje, int retrasoMs) override {
    hilo_.Luego([this, conexion, m = Q(mensaje), retrasoMs] {
      // The connection is looked up when the delay ends, not when the call is made, so a message
      // for one closed meanwhile is dropped. Delays are independent: a message sent with 500 ms
      // arrives after one sent just later with 0.
      auto enviar = [this, conexion, m] {
        auto i = sockets_.find(conexion);
        if (i != sockets_.end()) i->second->sendTextMessage(m);
      };
      if (retrasoMs > 0)
        QTimer::singleShot(retrasoMs, hilo_.ctx(), enviar);
      else
        enviar();
    });
  }

  void Cerrar(int conexion, int retrasoMs) override {
    hilo_.Luego([this, conexion, retrasoMs] {
      // Messages still waiting out a longer delay are lost: after sending with 500 ms, closing
      // with 0 cuts that message off.
      auto cerrar = [this, conexion] {
        auto i = sockets_.find(conexion);
        if (i != sockets_.end()) i->second->close();
      };
      if (retrasoMs > 0)
        QTimer::singleShot(retrasoMs, hilo_.ctx(), cerrar);
      else
        cerrar();
    });
  }

 private:
  void Nuevas() {
    // One signal may stand for several waiting connections, so all are taken.
    while (QWebSocket* s = ws_->nextPendingConnection()) {
      // Numbers are not reused, so a late call for a closed connection cannot reach a newer one.
      const int id = siguiente_++;
      sockets_[id] = s;
      s->setMaxAllowedIncomingMessageSize(kMaximoTransporte);
      s->setMaxAllowedIncomingFrameSize(kMaximoTransporte);
      // A connection that says nothing is not kept waiting for.
      auto* callada = new QTimer(s);
      callada->setSingleShot(true);
      QObject::connect(callada, &QTimer::timeout, s, [s] { s->close(); });
      callada->start(kEsperaPrimerMensajeMs);
      QObject::connect(s, &QWebSocket::textMessageReceived, hilo_.ctx(),
                       [this, id, callada](const QString& m) {
                         callada->stop();
                         if (!apagado_) eventos_.Recibido(id, S(m));
                       });
      // The NUL put in front breaks the rule that a message has none, so binary data is refused
      // even when its bytes would read as valid JSON.
      QObject::connect(s, &QWebSocket::binaryMessageReceived, hilo_.ctx(),
                       [this, id, callada](const QByteArray& m) {
                         callada->stop();
                         // Not text: the reader says so.
                         if (!apagado_)
                           eventos_.Recibido(id, std::string(1, '\0') + m.toStdString());
                       });
      QObject::connect(s, &QWebSocket::disconnected, hilo_.ctx(), [this, id] {
        auto i = sockets_.find(id);
        if (i == sockets_.end()) return;
        // The socket is still emitting this signal, so it cannot be deleted on the spot. It leaves
        // the map before the host hears of it.
        i->second->deleteLater();
        sockets_.erase(i);
        if (!apagado_) eventos_.Cerrada(id);
      });
      eventos_.Abierta(id, S(Normal(s->peerAddress()).toString()));
    }
  }

  EventosServidor& eventos_;
  QWebSocketServer* ws_ = nullptr;
  // Touched on the network thread alone, like the counter below, so it needs no lock.
  std::map<int, QWebSocket*> sockets_;
  int siguiente_ = 1;
  std::atomic<uint16_t> puerto_{0};
  std::atomic<bool> apagado_{false};
  Hilo hilo_;  // last: it stops first
};

// ---- the guest's connection -------------------------------------------------------------------

class EnlaceQt final : public Enlace {
 public:
  EnlaceQt(EventosEnlace& eventos) : eventos_(eventos) {}
  ~EnlaceQt() override {
    hilo_.Ya([this] {
      apagado_ = true;
      if (s_) {
        s_->close();
        Vaciar(100);
        delete s_;
        s_ = nullptr;
      }
    });
  }

  void Conectar(const std::string& host, uint16_t puerto, const std::string& huella) {
    // Waits only until the attempt has begun; the outcome comes through the events, which may
    // arrive before the caller holds the returned object.
    hilo_.Ya([this, host, puerto, huella] {
      s_ = new QWebSocket(QStringLiteral("mus"));
      s_->setMaxAllowedIncomingMessageSize(kMaximoTransporte);
      s_->setMaxAllowedIncomingFrameSize(kMaximoTransporte);
      QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
      // No authority is trusted: the one certificate taken is the invitation's, so every
      // certificate raises an error here, to be checked against it.
      conf.setCaCertificates({});
      conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
      conf.setProtocol(QSsl::TlsV1_2OrLater);
      s_->setSslConfiguration(conf);
      QObject::connect(
          s_, &QWebSocket::sslErrors, hilo_.ctx(), [this, huella](const QList<QSslError>& errores) {
            // An empty list, an error without a certificate or one about another certificate
            // refuses the host. When all match, errors such as self-signed or a host name that
            // differs are passed over, since the fingerprint already identifies the table.
            // ignoreSslErrors must be called while this signal is being handled, which holds
            // because the context object lives in the socket's thread.
            bool todos = !errores.isEmpty();
            for (const QSslError& e : errores)
              todos = todos && !e.certificate().isNull() && Huella(e.certificate()) == huella;
            if (todos) {
              comprobada_ = true;
              s_->ignoreSslErrors();
            } else {
              motivo_ =
                  "el certificado de la mesa no es el de la invitación (puede que "
                  "alguien se haga pasar por ella): no se le envía nada";
              s_->abort();
            }
          });
      QObject::connect(s_, &QWebSocket::connected, hilo_.ctx(), [this] {
        // Covers a handshake that raised no certificate error, in which case the fingerprint was
        // never compared.
        if (!comprobada_) {
          motivo_ = "no se ha podido comprobar el certificado de la mesa: no se le envía nada";
          s_->abort();
          return;
        }
        if (!apagado_) eventos_.Conectado();
      });
      QObject::connect(s_, &QWebSocket::textMessageReceived, hilo_.ctx(), [this](const QString& m) {
        if (!apagado_) eventos_.Recibido(S(m));
      });
      QObject::connect(s_, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), hilo_.ctx(),
                       [this](QAbstractSocket::SocketError) {
                         // The first reason stays: after a refused certificate, the error that
                         // follows the abort does not replace it.
                         if (motivo_.empty()) motivo_ = S(s_->errorString());
                       });
      QObject::connect(s_, &QWebSocket::disconnected, hilo_.ctx(), [this] {
        if (motivo_.empty() && !s_->closeReason().isEmpty()) motivo_ = S(s_->closeReason());
        if (!apagado_) eventos_.Cerrado(motivo_);
      });
      QUrl url;
      url.setScheme(QStringLiteral("wss"));
      url.setHost(Q(host));
      url.setPort(puerto);
      url.setPath(QStringLiteral("/"));
      s_->open(url);
    });
  }

  void Enviar(const std::string& mensaje) override {
    hilo_.Luego([this, m = Q(mensaje)] {
      // Before the certificate is checked a message is dropped, not kept for later; the caller
      // waits for Conectado.
      if (s_ && comprobada_) s_->sendTextMessage(m);
    });
  }
  void Cerrar() override {
    hilo_.Luego([this] {
      if (s_) s_->close();
    });
  }

 private:
  EventosEnlace& eventos_;
  QWebSocket* s_ = nullptr;
  bool comprobada_ = false;
  std::string motivo_;
  std::atomic<bool> apagado_{false};
  // Declared last, so it is destroyed first and the thread has ended before the fields its
  // handlers use go away.
  Hilo hilo_;
};

class Fabrica final : public FabricaRed {
 public:
  std::optional<Identidad> IdentidadEn(const std::string& carpeta, std::string& error) override {
    Aplicacion();
    std::optional<Identidad> id = IdentidadEnCarpeta(carpeta, error);
    // The calling thread (the table's) uses OpenSSL no more: what it kept for the thread goes.
    OPENSSL_thread_stop();
    return id;
  }
  std::unique_ptr<Servidor> Servir(uint16_t puerto, const Identidad& identidad,
                                   EventosServidor& eventos, std::string& error) override {
    Aplicacion();
    auto s = std::make_unique<ServidorQt>(eventos);
    // On failure the server is destroyed here, which also stops its thread.
    if (!s->Abrir(puerto, identidad, error)) return nullptr;
    return s;
  }
  std::unique_ptr<Enlace> Conectar(const std::string& host, uint16_t puerto,
                                   const std::string& huella, EventosEnlace& eventos) override {
    Aplicacion();
    auto e = std::make_unique<EnlaceQt>(eventos);
    e->Conectar(host, puerto, huella);
    return e;
  }
  std::string DireccionLocal() override {
    Aplicacion();
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
      // An interface that is down, or has only IPv6 addresses, is passed over and the search goes
      // on to the next.
      if (!(i.flags() & QNetworkInterface::IsUp) || (i.flags() & QNetworkInterface::IsLoopBack))
        continue;
      for (const QNetworkAddressEntry& e : i.addressEntries())
        if (e.ip().protocol() == QAbstractSocket::IPv4Protocol) return S(e.ip().toString());
    }
    return "127.0.0.1";
  }
};

}  // namespace

// Returns at the deadline or on a wake, running this thread's Qt events meanwhile. Several wakes
// count as one, so the caller must check its own condition again after each return.
void EsperaEventos::Esperar(std::chrono::steady_clock::time_point hasta) {
  QEventLoop bucle;
  {
    std::lock_guard l(m_);
    // A wake that came before the wait is used up here; otherwise it would be lost and the wait
    // would last to the deadline.
    if (despierta_) {
      despierta_ = false;
      return;
    }
    bucle_ = &bucle;
  }
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      hasta - std::chrono::steady_clock::now())
                      .count();
  // A deadline already past gives 0, one brief turn of the loop; the upper limit, 2^30 ms or about
  // 12 days, keeps the value within an int.
  QTimer::singleShot(static_cast<int>(std::clamp<long long>(ms, 0, 1 << 30)), &bucle,
                     &QEventLoop::quit);
  bucle.exec();
  // The loop is a local object, so its pointer is withdrawn under the lock before it is destroyed,
  // and Despertar cannot reach a dead one.
  std::lock_guard l(m_);
  bucle_ = nullptr;
  despierta_ = false;
}

void EsperaEventos::Despertar() {
  // Held through the post, so the loop cannot go away in between. A quit posted before exec starts
  // still waits in the queue and ends it.
  std::lock_guard l(m_);
  despierta_ = true;
  // Queued: it runs inside the nested loop, whichever thread wakes it.
  if (bucle_) QMetaObject::invokeMethod(bucle_, &QEventLoop::quit, Qt::QueuedConnection);
}

FabricaRed& FabricaQt() {
  static Fabrica f;
  return f;
}

}  // namespace mus::red
