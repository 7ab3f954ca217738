// The real executable on the command line: usage and version without a
// window or a display, one clear line when there is no display, and the
// window icon it ships.
#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QTest>

#include "app/program_icon.h"

namespace {

struct Run {
  int exitCode = -1;
  QString out;
  QString err;
};

// Runs PICSORT with `arguments` in an environment without any display, in the
// C locale (Japanese) unless `extraEnvironment` names another.
Run runWithoutDisplay(const QStringList& arguments, const QStringList& extraEnvironment = {}) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name :
       {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "LANGUAGE", "LC_ALL", "LC_MESSAGES"})
    environment.remove(QString::fromLatin1(name));
  environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
  for (const QString& pair : extraEnvironment)
    environment.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(PICSORT_EXECUTABLE), arguments);
  if (!process.waitForFinished(60000)) process.kill();
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromLocal8Bit(process.readAllStandardOutput()),
          QString::fromLocal8Bit(process.readAllStandardError())};
}

}  // namespace

class ProgramTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void helpAndVersionPrintAndExit_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("environment");
    const QString version = QStringLiteral("PICSORT " PICSORT_VERSION "\n");
    const QStringList english{QStringLiteral("LANG=en_US.UTF-8")};
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << version << QStringList{};
    QTest::newRow("--version after a path")
        << QStringList{QStringLiteral("/x.jpg"), QStringLiteral("--version")} << version << QStringList{};
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << QStringLiteral("使い方: picsort")
                            << QStringList{};
    QTest::newRow("-h with -v") << QStringList{QStringLiteral("-v"), QStringLiteral("-h")}
                                << QStringLiteral("使い方: picsort") << QStringList{};
    QTest::newRow("--help in an English locale")
        << QStringList{QStringLiteral("--help")} << QStringLiteral("Usage: picsort") << english;
  }
  void helpAndVersionPrintAndExit() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    QFETCH(QStringList, environment);
    const Run run = runWithoutDisplay(arguments, environment);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.startsWith(expected), qPrintable(run.out));
    QCOMPARE(run.err, QString());
  }

  void noDisplayGivesOneLineAndExitCodeOne_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no display variable") << QStringList{} << QStringLiteral("DISPLAY も WAYLAND_DISPLAY も");
    QTest::newRow("X display that is not there")
        << QStringList{QStringLiteral("DISPLAY=:97"), QStringLiteral("QT_QPA_PLATFORM=xcb")}
        << QStringLiteral("画面に接続できません");
    QTest::newRow("no display variable, English locale")
        << QStringList{QStringLiteral("LANG=en_US.UTF-8")} << QStringLiteral("no display");
  }
  void noDisplayGivesOneLineAndExitCodeOne() {
    QFETCH(QStringList, environment);
    QFETCH(QString, reason);
    const Run run = runWithoutDisplay({QStringLiteral("/tmp/a.jpg")}, environment);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.startsWith(QStringLiteral("picsort: ")), qPrintable(run.err));
    QVERIFY2(run.err.contains(reason), qPrintable(run.err));
    QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
    QCOMPARE(run.out, QString());
  }

  void windowIconHasEveryThemeSize() {
    const QIcon icon = picsort::app::programIcon();
    for (int size : {16, 24, 32, 48, 64, 128, 256})
      QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));
    // The picture is drawn, not blank: its middle is opaque.
    const QImage picture = icon.pixmap(QSize(48, 48)).toImage();
    QCOMPARE(picture.size(), QSize(48, 48));
    QCOMPARE(qAlpha(picture.pixel(24, 30)), 255);
    QCOMPARE(qAlpha(picture.pixel(0, 0)), 0);
  }
};

QTEST_MAIN(ProgramTest)
#include "program_test.moc"
