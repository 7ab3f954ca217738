// The single instance: a real hand-over between two processes, messages that
// must be dropped, a flood of idle connections, a server that stopped
// listening, and a lock left behind by a crashed instance.
#include "platform/single_instance.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/command_line.h"

using picsort::platform::SingleInstance;

namespace {

const char kSecondMode[] = "--second-instance";
const char kCrashMode[] = "--hold-lock-and-crash";
const char kIdleMode[] = "--idle-connections";

// What the program's entry does when it is not first: hand the path over, end with 1.
int runSecondInstance(const QStringList& parameters) {
  SingleInstance instance;
  if (instance.tryBecomeFirst() != SingleInstance::Role::Second) return 3;
  std::vector<std::string> raw;
  for (const QString& parameter : parameters) raw.push_back(parameter.toStdString());
  const std::string path = picsort::app::handOverPath(raw);
  if (path.empty()) return 1;
  return instance.sendToFirst(QString::fromStdString(path)) ? 1 : 2;
}

// Opens `count` connections to `server` that never send anything, says "ready", and holds them until stdin closes.
int runIdleConnections(const QString& server, int count) {
  // The parent's tight descriptor limit is inherited; this side needs room for all its connections.
  rlimit limit{};
  ::getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  ::setrlimit(RLIMIT_NOFILE, &limit);
  std::vector<std::unique_ptr<QLocalSocket>> idle;
  for (int i = 0; i < count; ++i) {
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(server);
    if (!socket->waitForConnected(5000)) return 2;
    idle.push_back(std::move(socket));
  }
  std::fputs("ready\n", stdout);
  std::fflush(stdout);
  char c;
  while (::read(STDIN_FILENO, &c, 1) > 0) {
  }
  return 0;
}

// Descriptors this process has open now.
int openDescriptors() {
  return static_cast<int>(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

// Runs a second instance that hands `path` over; its exit code (1: handed over).
int handOverFromSecondInstance(const QString& path) {
  QProcess second;
  second.start(QCoreApplication::applicationFilePath(), QStringList{kSecondMode, path});
  if (!second.waitForStarted()) return -1;
  // Wait with the event loop running, so the first instance can answer.
  if (!QTest::qWaitFor([&second] { return second.state() == QProcess::NotRunning; }, 10000)) return -2;
  return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -3;
}

QByteArray frame(const QByteArray& body, quint32 length) {
  QByteArray bytes(4, '\0');
  qToBigEndian<quint32>(length, bytes.data());
  return bytes + body;
}

QByteArray frame(const QByteArray& body) { return frame(body, static_cast<quint32>(body.size())); }

}  // namespace

class SingleInstanceTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(runtime_.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
  }

  void handOver_data() {
    QTest::addColumn<QStringList>("parameters");
    QTest::addColumn<QString>("expected");
    QTest::newRow("relative path split in two")
        << QStringList{"My", "Pictures/a.jpg"} << QStringLiteral("/My Pictures/a.jpg");
    QTest::newRow("absolute path after -v") << QStringList{"-v", "/pics/写真.jpg"} << QStringLiteral("=/pics/写真.jpg");
    QTest::newRow("no parameters") << QStringList{} << QString();
    QTest::newRow("-v alone") << QStringList{"-V"} << QString();
  }

  // Expected "=…" is taken as is; any other path lies below the sender's working folder.
  void handOver() {
    QFETCH(QStringList, parameters);
    QFETCH(QString, expected);
    SingleInstance first;
    QCOMPARE(first.tryBecomeFirst(), SingleInstance::Role::First);
    QVERIFY(first.isListening());
    QSignalSpy received(&first, &SingleInstance::pathReceived);

    QTemporaryDir work;
    QProcess second;
    second.setWorkingDirectory(work.path());
    second.start(QCoreApplication::applicationFilePath(), QStringList{kSecondMode} + parameters);
    QVERIFY(second.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 10000);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 1);
    // The sender only ends after the first instance acknowledged, so the signal is already queued.
    QCoreApplication::processEvents();
    if (expected.isEmpty()) {
      QCOMPARE(received.count(), 0);
      return;
    }
    QTRY_COMPARE(received.count(), 1);
    const QString path = expected.startsWith('=') ? expected.mid(1) : work.path() + expected;
    QCOMPARE(received.at(0).at(0).toString(), path);
  }

  void badMessagesAreDropped_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray megabyte(1 << 20, 'a');
    QTest::newRow("longer than the cap") << frame("/" + megabyte);
    QTest::newRow("length beyond the cap, short body") << frame("/a.jpg", 1u << 31);
    QTest::newRow("empty") << frame("");
    QTest::newRow("relative path") << frame("a.jpg");
    QTest::newRow("not UTF-8") << frame("/pics/\x82\xa0.jpg");
    QTest::newRow("NUL inside") << frame(QByteArray("/pics/a\0b.jpg", 13));
    QTest::newRow("bytes after the message") << frame("/pics/a.jpg") + "junk";
  }

  void badMessagesAreDropped() {
    QFETCH(QByteArray, bytes);
    SingleInstance first;
    QCOMPARE(first.tryBecomeFirst(), SingleInstance::Role::First);
    QSignalSpy received(&first, &SingleInstance::pathReceived);

    QLocalSocket bad;
    bad.connectToServer(first.serverName());
    QVERIFY(bad.waitForConnected(2000));
    bad.write(bytes);
    QTRY_COMPARE_WITH_TIMEOUT(bad.state(), QLocalSocket::UnconnectedState, 5000);
    QVERIFY(!bad.bytesAvailable() || !bad.readAll().contains('\x06'));
    QCoreApplication::processEvents();
    QCOMPARE(received.count(), 0);

    expectServerStillAnswers(first, received);
  }

  void slowSenderIsCutOff() {
    SingleInstance first;
    first.setReceiveTimeout(200);
    QCOMPARE(first.tryBecomeFirst(), SingleInstance::Role::First);
    QSignalSpy received(&first, &SingleInstance::pathReceived);

    QLocalSocket slow;
    slow.connectToServer(first.serverName());
    QVERIFY(slow.waitForConnected(2000));
    slow.write(frame("/pics/a.jpg").left(6));
    QTRY_COMPARE_WITH_TIMEOUT(slow.state(), QLocalSocket::UnconnectedState, 5000);
    QCOMPARE(received.count(), 0);

    expectServerStillAnswers(first, received);
  }

  // With few descriptors left, a flood of idle connections used to make accept
  // fail, after which the server closed for good. Now only a few are served at
  // once and the rest are closed at once, so a later hand-over still arrives.
  void idleConnectionFloodDoesNotStopHandOvers() {
    SingleInstance first;
    first.setReceiveTimeout(300);
    QCOMPARE(first.tryBecomeFirst(), SingleInstance::Role::First);
    QSignalSpy received(&first, &SingleInstance::pathReceived);

    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit tight = saved;
    tight.rlim_cur = static_cast<rlim_t>(openDescriptors() + 32);
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    const auto restore = qScopeGuard([&saved] { ::setrlimit(RLIMIT_NOFILE, &saved); });

    QProcess idle;
    idle.start(QCoreApplication::applicationFilePath(), QStringList{kIdleMode, first.serverName(), "200"});
    QVERIFY(idle.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(idle.canReadLine(), 20000);
    QCOMPARE(idle.readLine(), QByteArray("ready\n"));
    QVERIFY(first.isListening());

    QCOMPARE(handOverFromSecondInstance(QStringLiteral("/pics/after-flood.jpg")), 1);
    QTRY_COMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("/pics/after-flood.jpg"));
    idle.closeWriteChannel();
    QVERIFY(idle.waitForFinished(10000));
    QCOMPARE(idle.exitCode(), 0);
  }

  // Connections beyond the limit are closed at once, not after the receive timeout.
  void connectionsBeyondTheLimitAreClosedAtOnce() {
    SingleInstance first;
    first.setReceiveTimeout(60000);
    QCOMPARE(first.tryBecomeFirst(), SingleInstance::Role::First);
    const int extra = 5;
    std::vector<std::unique_ptr<QLocalSocket>> sockets;
    for (int i = 0; i < SingleInstance::kMaxConnections + extra; ++i) {
      sockets.push_back(std::make_unique<QLocalSocket>());
      sockets.back()->connectToServer(first.serverName());
      QVERIFY(sockets.back()->waitForConnected(2000));
    }
    const auto closed = [&sockets] {
      return std::count_if(sockets.begin(), sockets.end(),
                           [](const auto& s) { return s->state() == QLocalSocket::UnconnectedState; });
    };
    QTRY_COMPARE_WITH_TIMEOUT(closed(), extra, 5000);
    QTest::qWait(200);
    QCOMPARE(closed(), extra);
  }

  // A server that stopped listening (as Qt's does after a failed accept) listens again.
  void stoppedServerListensAgain() {
    SingleInstance first;
    first.setListenCheckInterval(50);
    QCOMPARE(first.tryBecomeFirst(), SingleInstance::Role::First);
    QSignalSpy received(&first, &SingleInstance::pathReceived);
    auto* server = first.findChild<QLocalServer*>();
    QVERIFY(server);
    server->close();
    QVERIFY(!first.isListening());
    QTRY_VERIFY(first.isListening());
    expectServerStillAnswers(first, received);
  }

  void crashedFirstInstanceDoesNotBlock() {
    QProcess crashed;
    crashed.start(QCoreApplication::applicationFilePath(), QStringList{kCrashMode});
    QVERIFY(crashed.waitForFinished(10000));
    QCOMPARE(crashed.exitCode(), 0);
    QVERIFY(!QDir(runtime_.path()).entryList({"*.lock"}, QDir::Files).isEmpty());

    SingleInstance first;
    QCOMPARE(first.tryBecomeFirst(), SingleInstance::Role::First);
    QVERIFY2(first.isListening(), qPrintable(first.errorString()));
    SingleInstance another;
    QCOMPARE(another.tryBecomeFirst(), SingleInstance::Role::Second);
  }

 private:
  // A good message still arrives on the same server.
  static void expectServerStillAnswers(SingleInstance& first, QSignalSpy& received) {
    QLocalSocket good;
    good.connectToServer(first.serverName());
    QVERIFY(good.waitForConnected(2000));
    good.write(frame("/pics/ok.jpg"));
    QTRY_COMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("/pics/ok.jpg"));
  }

  QTemporaryDir runtime_;
};

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() > 1 && arguments[1] == kSecondMode) return runSecondInstance(arguments.mid(2));
  if (arguments.size() > 3 && arguments[1] == kIdleMode) return runIdleConnections(arguments[2], arguments[3].toInt());
  if (arguments.size() > 1 && arguments[1] == kCrashMode) {
    SingleInstance instance;
    if (instance.tryBecomeFirst() != SingleInstance::Role::First) return 3;
    _exit(0);  // like a crash: no destructor releases the lock or removes the socket
  }
  SingleInstanceTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "single_instance_test.moc"
