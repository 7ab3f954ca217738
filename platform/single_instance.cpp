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
#include <QThread>
#include <QTimer>
#include <cerrno>

#include "platform/handover_message.h"

namespace picsort::platform {

namespace {

constexpr char kAcknowledge = '\x06';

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

// How often the first instance makes sure that it still listens.
constexpr int kListenCheckMs = 1000;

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
  connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
  // The server closes itself when accept fails (no descriptors left); this brings it back.
  listenCheck_ = new QTimer(this);
  connect(listenCheck_, &QTimer::timeout, this, &SingleInstance::listenAgainIfStopped);
  listenCheck_->start(kListenCheckMs);
  if (!listen()) error_ = server_->errorString();
  return Role::First;
}

bool SingleInstance::listen() {
  // The lock is ours, so a socket left behind belongs to a crashed instance or to our closed server.
  QLocalServer::removeServer(serverName_);
  return server_->listen(serverName_);
}

void SingleInstance::listenAgainIfStopped() {
  if (!server_->isListening()) listen();
}

void SingleInstance::setListenCheckInterval(int ms) {
  if (listenCheck_) listenCheck_->setInterval(ms);
}

bool SingleInstance::isListening() const { return server_ && server_->isListening(); }

void SingleInstance::acceptConnections() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    if (serving_ >= kMaxConnections) {
      socket->abort();  // closes the descriptor now
      socket->deleteLater();
      continue;
    }
    serve(socket);
  }
  listenAgainIfStopped();
}

void SingleInstance::serve(QLocalSocket* socket) {
  ++serving_;
  connect(socket, &QObject::destroyed, this, [this] { --serving_; });
  connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  if (!peerIsSameUser(socket->socketDescriptor())) {
    socket->abort();
    socket->deleteLater();
    return;
  }
  auto* deadline = new QTimer(socket);
  deadline->setSingleShot(true);
  connect(deadline, &QTimer::timeout, socket, [socket] {
    socket->abort();
    socket->deleteLater();
  });
  deadline->start(receiveTimeoutMs_);

  auto reader = std::make_shared<HandOverReader>();
  const auto readMore = [this, socket, reader, deadline] {
    if (reader->state() != HandOverReader::State::NeedMore) return;
    const QByteArray bytes = socket->read(static_cast<qint64>(kMaxHandOverBytes) + 8);
    const HandOverReader::State state = reader->feed(std::string_view(bytes.constData(), bytes.size()));
    if (state == HandOverReader::State::NeedMore) return;
    if (state == HandOverReader::State::Invalid || socket->bytesAvailable() > 0) {
      socket->abort();
      socket->deleteLater();
      return;
    }
    deadline->stop();
    socket->write(&kAcknowledge, 1);
    socket->flush();
    socket->disconnectFromServer();
    const QString path = QString::fromStdString(reader->path());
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
  if (static_cast<std::size_t>(bytes.size()) > kMaxHandOverBytes) {
    error_ = QStringLiteral("path too long to hand over");
    return false;
  }
  const std::string frame = handOverFrame(std::string_view(bytes.constData(), bytes.size()));
  QElapsedTimer clock;
  clock.start();
  // The first instance may still be starting, or busy with other connections: retry until the deadline.
  for (;;) {
    const int remaining = static_cast<int>(qMax<qint64>(0, timeoutMs - clock.elapsed()));
    if (sendOnce(QByteArray::fromStdString(frame), remaining)) return true;
    if (clock.elapsed() >= timeoutMs) return false;
    QThread::msleep(50);
  }
}

bool SingleInstance::sendOnce(const QByteArray& frame, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  const auto remaining = [&clock, timeoutMs] { return static_cast<int>(qMax<qint64>(0, timeoutMs - clock.elapsed())); };
  QLocalSocket socket;
  socket.connectToServer(serverName_);
  if (!socket.waitForConnected(remaining())) {
    error_ = socket.errorString();
    return false;
  }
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
