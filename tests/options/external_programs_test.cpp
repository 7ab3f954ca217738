// The editor buttons, their icons and the help file through the real main
// window: a small script records the arguments it was started with.
#include <QAction>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include "app/main_window.h"
#include "settings/settings_table.h"
#include "tests/support/person_clicks.h"
#include "tests/support/pictures.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/temp_home.h"
#include "tests/support/url_recorder.h"
#include "tests/support/window_controls.h"
#include "view/folder_widgets.h"

namespace s = picsort::settings::line;
using picsort::testing::control;
using picsort::testing::ScriptedModal;
using picsort::testing::TempHome;

namespace {

// A folder and a picture name full of characters a shell would act on.
const QString kFolderName = QStringLiteral("My Pictures $(touch x); 'q' `y` & \"z\"");
const QString kPictureName = QStringLiteral("IMG 0001 ;&|$HOME*.bmp");

// Writes an executable script that appends one line per start to `log`: the
// argument count, then each argument after a tab.
QString writeRecorder(const TempHome& home, const QString& log) {
  const QString script = home.writeFile(QStringLiteral("bin/recorder"),
                                        "#!/bin/sh\n"
                                        "{ printf '%s' \"$#\"; for a in \"$@\"; do printf '\\t%s' \"$a\"; done; "
                                        "printf '\\n'; } >> '" +
                                            log.toUtf8() + "'\n");
  QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return script;
}

// The whole lines of `log`: a start still writing its line is not counted yet.
QStringList records(const QString& log) {
  QFile file(log);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  lines.removeLast();  // after the last line break: empty, or a line being written
  return lines;
}

}  // namespace

class ExternalProgramsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() { desktop_.urls.clear(); }

  void editorGetsPictureOrFolder_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("opensFolders");
    QTest::newRow("ap1b, the picture") << 1 << false;
    QTest::newRow("ap2b, the folder") << 2 << true;
    QTest::newRow("ap4b, the picture") << 4 << false;
  }

  // The path arrives whole as the one argument, never through a shell.
  void editorGetsPictureOrFolder() {
    QFETCH(int, button);
    QFETCH(bool, opensFolders);
    TempHome home;
    const QString log = home.root() + QStringLiteral("/starts.log");
    const QString script = writeRecorder(home, log);
    const QString folder = home.makeFolder(kFolderName);
    const QString picture = folder + QLatin1Char('/') + kPictureName;
    QVERIFY(picsort::testing::writeBmp(picture.toStdString(), 8, 6));
    picsort::app::MainWindow window({});
    const auto lines = picsort::settings::externalProgramLines(button);
    window.settings().setText(lines.program, script.toStdString());
    window.settings().setText(lines.opensFolders, opensFolders ? "1" : "0");
    QVERIFY(window.goToFolder(folder));
    QVERIFY(picsort::testing::openEnded(window));
    QCOMPARE(window.session().picturePath(), picture);

    QToolButton* editors[4] = {&control<QToolButton>(window, "ap1b"), &control<QToolButton>(window, "ap2b"),
                               &control<QToolButton>(window, "ap3b"), &control<QToolButton>(window, "ap4b")};
    editors[button - 1]->click();
    QTRY_COMPARE_WITH_TIMEOUT(records(log).size(), 1, 10000);
    const QString expected = opensFolders ? window.folderList().directory() : picture;
    QCOMPARE(records(log).first(), QStringLiteral("1\t") + expected);
    QCOMPARE(QDir::cleanPath(window.folderList().directory()), folder);
    QVERIFY(!QFile::exists(home.root() + QStringLiteral("/x")));
    QVERIFY(desktop_.urls.isEmpty());
  }

  void editorLineKinds_data() {
    QTest::addColumn<QString>("line");         // "{home}" stands for the test's home folder
    QTest::addColumn<QByteArray>("launcher");  // written to {home}/edit.desktop when not empty
    QTest::addColumn<QString>("started");      // the arguments recorded after the count; empty: a message instead
    QTest::newRow("command name on PATH") << "recorder" << QByteArray() << "\t{picture}";
    QTest::newRow("launcher with a file code")
        << "{home}/edit.desktop"
        << QByteArray("[Desktop Entry]\nType=Application\nName=Edit\nExec=recorder --edit %f\n")
        << "\t--edit\t{picture}";
    QTest::newRow("file that cannot be run") << "{home}/edit.desktop" << QByteArray("just text\n") << "";
    QTest::newRow("unknown command name") << "picsort-no-such-editor" << QByteArray() << "";
    QTest::newRow("plain file") << "{home}/bin/notes.txt" << QByteArray() << "";
  }

  // A command name is looked up on PATH, a launcher runs its program with the
  // picture; what cannot be run is named in a message and nothing else opens.
  void editorLineKinds() {
    QFETCH(QString, line);
    QFETCH(QByteArray, launcher);
    QFETCH(QString, started);
    TempHome home;
    const QString log = home.root() + QStringLiteral("/starts.log");
    writeRecorder(home, log);
    home.writeFile(QStringLiteral("bin/notes.txt"), "not a program");
    if (!launcher.isEmpty()) home.writeFile(QStringLiteral("edit.desktop"), launcher);
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", (home.root() + QStringLiteral("/bin:")).toUtf8() + oldPath);
    const QString card = home.makeFolder(QStringLiteral("card"));
    const QString picture = card + QStringLiteral("/a.bmp");
    QVERIFY(picsort::testing::writeBmp(picture.toStdString(), 8, 6));
    picsort::app::MainWindow window({});
    const QString program = QString(line).replace(QStringLiteral("{home}"), home.root());
    window.settings().setText(s::editorPath1, program.toStdString());
    QVERIFY(window.goToFolder(card));
    QVERIFY(picsort::testing::openEnded(window));

    ScriptedModal modal;
    if (started.isEmpty()) modal.message(picsort::platform::MsgAnswer::Ok);
    picsort::testing::personClick(control<QToolButton>(window, "ap1b"));
    qputenv("PATH", oldPath);

    if (started.isEmpty()) {
      QVERIFY(modal.last().text.startsWith(QStringLiteral("プログラム「%1」を起動できませんでした。").arg(program)));
      QTest::qWait(200);
      QVERIFY(records(log).isEmpty());
    } else {
      QVERIFY(modal.shown().isEmpty());
      QTRY_COMPARE_WITH_TIMEOUT(records(log).size(), 1, 10000);
      const QString arguments = QString(started).replace(QStringLiteral("{picture}"), picture);
      QCOMPARE(records(log).first(), QString::number(arguments.count(QLatin1Char('\t'))) + arguments);
    }
    QVERIFY(desktop_.urls.isEmpty());
  }

  // No picture shown, or an empty program line: nothing starts. The one start
  // that follows is the only one recorded.
  void nothingStartsWithoutPictureOrProgram() {
    TempHome home;
    const QString log = home.root() + QStringLiteral("/starts.log");
    const QString script = writeRecorder(home, log);
    const QString empty = home.makeFolder(QStringLiteral("empty"));
    const QString card = home.makeFolder(QStringLiteral("card"));
    QVERIFY(picsort::testing::writeBmp((card + QStringLiteral("/a.bmp")).toStdString(), 8, 6));
    picsort::app::MainWindow window({});
    window.settings().setText(s::editorPath1, script.toStdString());
    window.settings().setText(s::editorCaption3, "空");
    window.settings().setText(s::editorPath3, "");

    QVERIFY(window.goToFolder(empty));
    QVERIFY(picsort::testing::openEnded(window));
    QVERIFY(window.session().picturePath().isEmpty());
    control<QToolButton>(window, "ap1b").click();
    QVERIFY(window.goToFolder(card));
    QVERIFY(picsort::testing::openEnded(window));
    control<QToolButton>(window, "ap3b").click();
    control<QToolButton>(window, "ap1b").click();
    QTRY_VERIFY_WITH_TIMEOUT(!records(log).isEmpty(), 10000);
    QCOMPARE(records(log), QStringList{QStringLiteral("1\t") + card + QStringLiteral("/a.bmp")});
    QVERIFY(desktop_.urls.isEmpty());
  }

  // Icons at start and after the options dialog; a missing or emptied program
  // leaves the picture the button had.
  void programIcons() {
    TempHome home;
    const QString script = writeRecorder(home, home.root() + QStringLiteral("/starts.log"));
    picsort::app::MainWindow first({});
    first.settings().setText(s::editorPath1, script.toStdString());
    first.settings().setText(s::editorPath2, (home.root() + QStringLiteral("/missing")).toStdString());
    first.close();

    picsort::app::MainWindow window({});
    QVERIFY(!control<QToolButton>(window, "ap1b").icon().isNull());
    QCOMPARE(control<QToolButton>(window, "ap1b").icon().availableSizes().value(0), QSize(17, 16));
    QVERIFY(control<QToolButton>(window, "ap2b").icon().isNull());
    const qint64 ap1Icon = control<QToolButton>(window, "ap1b").icon().cacheKey();

    ScriptedModal modal;
    modal.dialog(QStringLiteral("OptionsDialog"), [&](QDialog& dialog) {
      dialog.show();
      control<QLineEdit>(dialog, "ap1path").clear();
      control<QLineEdit>(dialog, "ap2path").setText(script);
      control<QPushButton>(dialog, "okbutton").click();
      return dialog.result();
    });
    control<QAction>(window, "N9").trigger();
    QCOMPARE(control<QToolButton>(window, "ap1b").icon().cacheKey(), ap1Icon);
    QVERIFY(!control<QToolButton>(window, "ap2b").icon().isNull());
  }

  // F1 opens the help file of the program folder, which the build puts there.
  void helpFile() {
    TempHome home;
    picsort::app::MainWindow window({});
    QCOMPARE(control<QAction>(window, "Tutorial1").shortcut(), QKeySequence(Qt::Key_F1));
    control<QAction>(window, "Tutorial1").trigger();
    const QString help = window.programFolder() + QStringLiteral("/使い方.html");
    QCOMPARE(desktop_.urls, QList<QUrl>{QUrl::fromLocalFile(help)});
    QFile file(help);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(file.readAll()).contains(QStringLiteral("環境設定")));
  }

 private:
  picsort::testing::UrlRecorder desktop_;
};

QTEST_MAIN(ExternalProgramsTest)
#include "external_programs_test.moc"
