// One PICSORT per user: a lock file decides which process is first; the
// first listens on a user-only local socket, and a later start hands its
// picture path over and ends.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;
class QTimer;

namespace picsort::platform {

// Decides whether this process is the first PICSORT and carries hand-overs.
class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // What tryBecomeFirst decided.
  enum class Role {
    First,   // this process holds the lock (and listens when it could)
    Second,  // another PICSORT runs: hand the path over and end
    Alone,   // no private folder or lock file could be made: run without hand-over
  };

  // Connections served at once; further ones are closed at once, so idle
  // connections cannot use up the descriptors and stop the server.
  static constexpr int kMaxConnections = 8;

  explicit SingleInstance(QObject* parent = nullptr);
  ~SingleInstance() override;

  // Takes the lock (a lock left by a crashed instance is taken over) and, when
  // first, starts listening for hand-overs.
  Role tryBecomeFirst();
  // Makes `path` absolute against the working folder and sends it to the
  // first instance, trying again while the first instance turns it away;
  // true once the first instance has acknowledged it. An empty path sends nothing.
  bool sendToFirst(const QString& path, int timeoutMs = 3000);
  // How long a connection may take to deliver its message before it is dropped.
  void setReceiveTimeout(int ms) { receiveTimeoutMs_ = ms; }
  // How often the first instance checks that it still listens (and listens again if not).
  void setListenCheckInterval(int ms);
  // True while the first instance accepts hand-overs.
  bool isListening() const;
  // The local socket's full name (for diagnostics and tests).
  const QString& serverName() const { return serverName_; }
  // What went wrong in the last step, in English, for diagnostics.
  const QString& errorString() const { return error_; }

 Q_SIGNALS:
  // An absolute path handed over by a later start; emitted on this object's thread.
  void pathReceived(const QString& path);

 private:
  bool listen();
  void listenAgainIfStopped();
  void acceptConnections();
  void serve(QLocalSocket* socket);
  bool sendOnce(const QByteArray& frame, int timeoutMs);

  QString folder_;
  QString serverName_;
  QString error_;
  int receiveTimeoutMs_ = 2000;
  std::unique_ptr<QLockFile> lock_;
  QLocalServer* server_ = nullptr;
  QTimer* listenCheck_ = nullptr;
  int serving_ = 0;  // connections being served now
};

}  // namespace picsort::platform
