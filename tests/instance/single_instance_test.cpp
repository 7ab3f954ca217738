// The single instance: a real hand-over between two processes, messages that
// must be dropped, and a lock left behind by a crashed instance.
#include "platform/single_instance.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include "app/command_line.h"

using picsort::platform::SingleInstance;

namespace {

const char kSecondMode[] = "--second-instance";
const char kCrashMode[] = "--hold-lock-and-crash";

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
  if (arguments.size() > 1 && arguments[1] == kCrashMode) {
    SingleInstance instance;
    if (instance.tryBecomeFirst() != SingleInstance::Role::First) return 3;
    _exit(0);  // like a crash: no destructor releases the lock or removes the socket
  }
  SingleInstanceTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "single_instance_test.moc"
