#include "platform/single_instance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <cerrno>

namespace picsort::platform {

namespace {

constexpr char kAcknowledge = '\x06';
constexpr int kHeaderBytes = 4;

// A folder only this user can enter: owned by us, a real folder, no group or other rights.
bool isPrivateFolder(const QByteArray& path) {
  struct stat st {};
  return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & 077) == 0;
}

// $XDG_RUNTIME_DIR, or a 0700 folder of our own in the temporary folder; empty when neither is private.
QString privateRuntimeFolder() {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && isPrivateFolder(runtime)) return QFile::decodeName(runtime);
  const QByteArray own = QFile::encodeName(QDir::tempPath() + QStringLiteral("/picsort-%1").arg(::geteuid()));
  ::mkdir(own.constData(), 0700);
  return isPrivateFolder(own) ? QFile::decodeName(own) : QString();
}

bool peerIsSameUser(qintptr descriptor) {
  struct ucred credentials {};
  socklen_t size = sizeof credentials;
  if (::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return false;
  return credentials.uid == ::geteuid();
}

// A received message as a path: valid UTF-8, absolute, no NUL; empty when it is none of these.
QString pathFromMessage(const QByteArray& bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
  const QString path = decoder(bytes);
  if (decoder.hasError() || path.contains(QChar(0)) || !path.startsWith(QLatin1Char('/'))) return QString();
  return path;
}

// The state of one incoming hand-over.
struct Incoming {
  QByteArray data;
  qint64 expected = -1;  // body length once the header has arrived
  bool done = false;
};

}  // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent), folder_(privateRuntimeFolder()) {
  if (!folder_.isEmpty()) serverName_ = folder_ + QStringLiteral("/PICSORT-%1.socket").arg(::geteuid());
}

SingleInstance::~SingleInstance() {
  // Close the socket before the lock goes: a new first instance may only
  // take over once this one no longer listens.
  delete server_;
}

SingleInstance::Role SingleInstance::tryBecomeFirst() {
  if (folder_.isEmpty()) {
    error_ = QStringLiteral("no private runtime folder");
    return Role::Alone;
  }
  lock_ = std::make_unique<QLockFile>(folder_ + QStringLiteral("/PICSORT-%1.lock").arg(::geteuid()));
  // Stale only when its owner is gone: a first instance may run for days.
  lock_->setStaleLockTime(0);
  if (!lock_->tryLock(0)) {
    if (lock_->error() == QLockFile::LockFailedError) return Role::Second;
    error_ = QStringLiteral("lock file cannot be created");
    return Role::Alone;
  }
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // The lock is ours, so a socket left behind belongs to a crashed instance.
  QLocalServer::removeServer(serverName_);
  if (!server_->listen(serverName_)) {
    error_ = server_->errorString();
    return Role::First;
  }
  connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
  return Role::First;
}

bool SingleInstance::isListening() const { return server_ && server_->isListening(); }

void SingleInstance::acceptConnections() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) serve(socket);
}

void SingleInstance::serve(QLocalSocket* socket) {
  connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  if (!peerIsSameUser(socket->socketDescriptor())) {
    socket->abort();
    socket->deleteLater();
    return;
  }
  auto* deadline = new QTimer(socket);
  deadline->setSingleShot(true);
  connect(deadline, &QTimer::timeout, socket, &QLocalSocket::abort);
  deadline->start(receiveTimeoutMs_);

  auto incoming = std::make_shared<Incoming>();
  const auto drop = [socket, incoming] {
    incoming->done = true;
    socket->abort();
  };
  const auto readMore = [this, socket, incoming, drop, deadline] {
    if (incoming->done) return;
    if (incoming->expected < 0) {
      incoming->data += socket->read(kHeaderBytes - incoming->data.size());
      if (incoming->data.size() < kHeaderBytes) return;
      const quint32 length = qFromBigEndian<quint32>(incoming->data.constData());
      if (length == 0 || length > static_cast<quint32>(kMaxPathBytes)) return drop();
      incoming->expected = length;
      incoming->data.clear();
    }
    incoming->data += socket->read(incoming->expected - incoming->data.size());
    if (incoming->data.size() < incoming->expected) return;
    const QString path = pathFromMessage(incoming->data);
    if (path.isEmpty() || socket->bytesAvailable() > 0) return drop();
    incoming->done = true;
    deadline->stop();
    socket->write(&kAcknowledge, 1);
    socket->flush();
    socket->disconnectFromServer();
    // Queued, so a handler that opens a dialog does not run inside the socket's signal.
    QMetaObject::invokeMethod(
        this, [this, path] { Q_EMIT pathReceived(path); }, Qt::QueuedConnection);
  };
  connect(socket, &QLocalSocket::readyRead, socket, readMore);
  if (socket->bytesAvailable() > 0) readMore();
}

bool SingleInstance::sendToFirst(const QString& path, int timeoutMs) {
  if (path.isEmpty() || serverName_.isEmpty()) return false;
  const QByteArray bytes = QDir::current().absoluteFilePath(path).toUtf8();
  if (bytes.size() > kMaxPathBytes) {
    error_ = QStringLiteral("path too long to hand over");
    return false;
  }
  QElapsedTimer clock;
  clock.start();
  const auto remaining = [&clock, timeoutMs] { return static_cast<int>(qMax<qint64>(0, timeoutMs - clock.elapsed())); };

  QLocalSocket socket;
  // The first instance may still be starting: retry until the deadline.
  for (;;) {
    socket.connectToServer(serverName_);
    if (socket.waitForConnected(remaining())) break;
    if (remaining() == 0) {
      error_ = socket.errorString();
      return false;
    }
    QThread::msleep(50);
  }
  QByteArray frame(kHeaderBytes, '\0');
  qToBigEndian<quint32>(static_cast<quint32>(bytes.size()), frame.data());
  frame += bytes;
  socket.write(frame);
  while (socket.bytesToWrite() > 0) {
    if (!socket.waitForBytesWritten(remaining())) {
      error_ = socket.errorString();
      return false;
    }
  }
  if (!socket.waitForReadyRead(remaining()) || socket.read(1) != QByteArray(1, kAcknowledge)) {
    error_ = QStringLiteral("the first instance did not acknowledge the path");
    return false;
  }
  return true;
}

}  // namespace picsort::platform
