#include "platform/desktop_services.h"

#include <sys/stat.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QUrl>
#include <cerrno>

#include "tests/support/fault_support.h"
#include "tests/support/temp_home.h"
#include "tests/support/url_recorder.h"

using picsort::platform::FileResult;
using picsort::testing::TempHome;

namespace {

QString readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

class DesktopServicesTest : public QObject {
  Q_OBJECT

 private:
  // Runs `body` in a child with its own mounts; the outcome says whether it could run and passed.
  static picsort::testing::ChildOutcome inMountNamespace(const std::function<void()>& body) {
    return picsort::testing::runInChild(true, body, [] { return QTest::currentTestFailed(); });
  }

 private Q_SLOTS:
  void trashTakesFileFromHomeVolume() {
    TempHome home;
    const QString path = home.writeFile(QStringLiteral("pics/IMG_0001.JPG"), "picture");

    std::string trashedAt;
    const FileResult result = picsort::platform::moveToTrash(path, &trashedAt);

    QVERIFY2(result.ok, result.reason.c_str());
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(QString::fromStdString(trashedAt), home.trashFiles() + QStringLiteral("/IMG_0001.JPG"));
    QFile trashed(home.trashFiles() + QStringLiteral("/IMG_0001.JPG"));
    QVERIFY(trashed.open(QIODevice::ReadOnly));
    QCOMPARE(trashed.readAll(), QByteArray("picture"));
    QVERIFY(QFileInfo::exists(home.trashFiles() + QStringLiteral("/../info/IMG_0001.JPG.trashinfo")));
  }

  // Without ~/.local/share, Qt alone made files/ and info/ in the working
  // folder and called that the trash; the home trash is made instead.
  void trashMakesAMissingHomeTrash() {
    TempHome home(TempHome::DataHome::Missing);
    const QString path = home.writeFile(QStringLiteral("pics/IMG_0001.JPG"), "picture");
    const QString work = home.makeFolder(QStringLiteral("work"));
    const QString saved = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work));
    const FileResult result = picsort::platform::moveToTrash(path);
    QVERIFY(QDir::setCurrent(saved));

    QVERIFY2(result.ok, result.reason.c_str());
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(QFileInfo::exists(home.trashFiles() + QStringLiteral("/IMG_0001.JPG")));
    QVERIFY(QFileInfo::exists(home.trashFiles() + QStringLiteral("/../info/IMG_0001.JPG.trashinfo")));
    for (const QString& folder : {home.dataHome(), home.dataHome() + QStringLiteral("/Trash"), home.trashFiles(),
                                  home.trashFiles() + QStringLiteral("/../info")}) {
      struct stat st {};
      QCOMPARE(::stat(QFile::encodeName(folder).constData(), &st), 0);
      QCOMPARE(st.st_mode & 07777, 0700u);
    }
    QCOMPARE(QDir(work).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
  }

  // A home trash that cannot be made refuses: the picture stays, nothing goes elsewhere.
  void trashThatCannotBeMadeRefuses() {
    TempHome home(TempHome::DataHome::Missing);
    const QString path = home.writeFile(QStringLiteral("pics/IMG_0001.JPG"), "picture");
    home.writeFile(QStringLiteral("home/.local"), "a file where the folder should be");
    const QString work = home.makeFolder(QStringLiteral("work"));
    const QString saved = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work));
    const FileResult result = picsort::platform::moveToTrash(path);
    QVERIFY(QDir::setCurrent(saved));

    QVERIFY(!result.ok);
    QCOMPARE(result.error, ENOTDIR);
    QVERIFY(QString::fromStdString(result.reason).contains(home.dataHome()));
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(QDir(work).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
  }

  void trashReportsMissingFile() {
    TempHome home;
    const FileResult result = picsort::platform::moveToTrash(home.root() + QStringLiteral("/gone.jpg"));
    QVERIFY(!result.ok);
    QCOMPARE(result.error, ENOENT);
  }

  void trashOnOtherVolumes() {
    TempHome home;
    const QString card = home.makeFolder(QStringLiteral("card"));
    const QString locked = home.makeFolder(QStringLiteral("locked"));
    const QString lockedSource = home.writeFile(QStringLiteral("lockedsource/IMG_0002.JPG"), "kept");
    const auto outcome = inMountNamespace([&] {
      if (picsort::testing::mountTmpfs(card.toStdString(), "1m") != 0) picsort::testing::skipChild("mount tmpfs");
      if (picsort::testing::bindReadOnly(QFileInfo(lockedSource).absolutePath().toStdString(), locked.toStdString()) !=
          0) {
        picsort::testing::skipChild("read-only bind mount");
      }
      // A writable card gets its own trash folder on the card.
      const QString onCard = card + QStringLiteral("/IMG_0001.JPG");
      QFile file(onCard);
      QVERIFY(file.open(QIODevice::WriteOnly) && file.write("picture") == 7);
      file.close();
      const FileResult trashed = picsort::platform::moveToTrash(onCard);
      QVERIFY2(trashed.ok, trashed.reason.c_str());
      QVERIFY(!QFileInfo::exists(onCard));
      QVERIFY(!QDir(card).entryList({QStringLiteral(".Trash*")}, QDir::Dirs | QDir::Hidden).isEmpty());

      // A write-protected card cannot give the file up: reported, and the file stays.
      const QString onLocked = locked + QStringLiteral("/IMG_0002.JPG");
      const FileResult refused = picsort::platform::moveToTrash(onLocked);
      QVERIFY(!refused.ok);
      QVERIFY(!refused.reason.empty());
      QVERIFY(QFileInfo::exists(onLocked));
    });
    if (outcome.skipped) QSKIP(outcome.skipReason.c_str());
    QVERIFY2(outcome.passed, "the checks in the child failed (see its output above)");
  }

  void desktopFolderFollowsUserDirs() {
    TempHome home;
    QCOMPARE(picsort::platform::desktopFolder(), home.desktop());

    // A Japanese desktop names the folder in Japanese.
    home.writeFile(QStringLiteral("home/.config/user-dirs.dirs"),
                   QStringLiteral("XDG_DESKTOP_DIR=\"$HOME/デスクトップ\"\n").toUtf8());
    QCOMPARE(picsort::platform::desktopFolder(), home.root() + QStringLiteral("/home/デスクトップ"));
    QVERIFY(!QFileInfo::exists(home.root() + QStringLiteral("/home/デスクトップ")));
  }

  void openWithDesktop_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QUrl>("expected");  // empty: refused
    QTest::newRow("folder") << QStringLiteral("/tmp/写真 2024")
                            << QUrl::fromLocalFile(QStringLiteral("/tmp/写真 2024"));
    QTest::newRow("name with #") << QStringLiteral("/tmp/a#1.jpg")
                                 << QUrl::fromLocalFile(QStringLiteral("/tmp/a#1.jpg"));
    QTest::newRow("web page") << QStringLiteral("https://www.example.jp/picsort/")
                              << QUrl(QStringLiteral("https://www.example.jp/picsort/"));
    QTest::newRow("relative path") << QStringLiteral("help/index.html") << QUrl();
  }

  void openWithDesktop() {
    QFETCH(QString, input);
    QFETCH(QUrl, expected);
    picsort::testing::UrlRecorder recorder;
    const FileResult result = picsort::platform::openWithDesktop(input);
    if (expected.isEmpty()) {
      QVERIFY(!result.ok);
      QCOMPARE(result.error, EINVAL);
      QVERIFY(recorder.urls.isEmpty());
    } else {
      QVERIFY2(result.ok, result.reason.c_str());
      QCOMPARE(recorder.urls, QList<QUrl>{expected});
    }
  }

  void startProgramPassesArgumentsAsTheyAre() {
    TempHome home;
    // Through a shell this name would run a command and split at the spaces.
    const QString name = home.root() + QStringLiteral("/a b;$(touch injected) 'c'.jpg");

    const FileResult result = picsort::platform::startProgram(QStringLiteral("/usr/bin/touch"), {name});

    QVERIFY2(result.ok, result.reason.c_str());
    QTRY_VERIFY(QFileInfo::exists(name));
    QVERIFY(!QFileInfo::exists(QStringLiteral("injected")));
    QCOMPARE(QDir(home.root()).entryList(QDir::Files).size(), 1);
  }

  void startProgramReportsWhyItCannot() {
    TempHome home;
    const QString plain = home.writeFile(QStringLiteral("editor.txt"), "not a program");
    QCOMPARE(picsort::platform::startProgram(home.root() + QStringLiteral("/gone"), {}).error, ENOENT);
    QCOMPARE(picsort::platform::startProgram(plain, {}).error, EACCES);
    QVERIFY(!picsort::platform::startProgram(QStringLiteral("picsort-no-such-program"), {}).ok);
  }

  // A command name on PATH and a launcher both start their program with the picture as one argument.
  void startProgramLineRunsNamesAndLaunchers() {
    TempHome home;
    const QString log = home.root() + QStringLiteral("/log");
    const QString recorder = home.writeFile(QStringLiteral("bin/recorder"),
                                            "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done >> '" +
                                                log.toUtf8() + "'\necho >> '" + log.toUtf8() + "'\n");
    QVERIFY(QFile::setPermissions(recorder, QFile::ReadOwner | QFile::ExeOwner));
    const QString launcher =
        home.writeFile(QStringLiteral("editor.desktop"), "[Desktop Entry]\nType=Application\nExec=recorder --new %F\n");
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(home.root() + QStringLiteral("/bin")));
    const auto restore = qScopeGuard([&savedPath] { qputenv("PATH", savedPath); });
    const QString picture = home.root() + QStringLiteral("/a b;$(touch injected).jpg");

    const FileResult byName = picsort::platform::startProgramLine(QStringLiteral("recorder"), picture);
    QVERIFY2(byName.ok, byName.reason.c_str());
    QTRY_COMPARE(readAll(log), QStringLiteral("[%1]\n").arg(picture));
    const FileResult byLauncher = picsort::platform::startProgramLine(launcher, picture);
    QVERIFY2(byLauncher.ok, byLauncher.reason.c_str());
    QTRY_COMPARE(readAll(log), QStringLiteral("[%1]\n[--new][%1]\n").arg(picture));
    QVERIFY(!QFileInfo::exists(QStringLiteral("injected")));

    const FileResult missing = picsort::platform::startProgramLine(QStringLiteral("gimp-not-installed"), picture);
    QVERIFY(!missing.ok);
    QCOMPARE(missing.error, ENOENT);
    QVERIFY(QString::fromStdString(missing.reason).contains(QStringLiteral("gimp-not-installed")));
  }

  void isExecutableProgram_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("expected");
    QTest::newRow("script 0755") << QStringLiteral("run.sh") << true;
    QTest::newRow("file 0644") << QStringLiteral("notes.txt") << false;
    QTest::newRow("folder") << QStringLiteral("folder") << false;
    QTest::newRow("missing") << QStringLiteral("missing") << false;
  }

  void isExecutableProgram() {
    QFETCH(QString, name);
    QFETCH(bool, expected);
    TempHome home;
    QVERIFY(QFile::setPermissions(home.writeFile(QStringLiteral("run.sh"), "#!/bin/sh\n"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup |
                                      QFile::ExeOther | QFile::ReadGroup | QFile::ReadOther));
    home.writeFile(QStringLiteral("notes.txt"), "text");
    home.makeFolder(QStringLiteral("folder"));
    QCOMPARE(picsort::platform::isExecutableProgram(home.root() + QLatin1Char('/') + name), expected);
  }
};

QTEST_MAIN(DesktopServicesTest)
#include "desktop_services_test.moc"
