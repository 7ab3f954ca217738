// Stepping through a folder with Down, as a user does, shows the same
// pictures in the same order with read-ahead on as with it off: also when the
// picture read ahead is deleted, renamed or changed on disk before it is
// asked for, and when its decode fails (the foreground then reports it).
#include <fcntl.h>
#include <sys/stat.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/main_window.h"
#include "settings/extra_settings.h"
#include "tests/support/pictures.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_controls.h"
#include "view/folder_widgets.h"
#include "view/picture_opener.h"

using picsort::app::MainWindow;
using picsort::platform::MsgAnswer;
using picsort::testing::commands;
using picsort::testing::control;
using picsort::testing::ScriptedModal;
using picsort::testing::TempHome;
using picsort::view::PictureOpener;

namespace {

// What the user saw after one step: the file, the picture's width, or "-" for none.
using Seen = QStringList;

// The card: six JPEGs, each a width of its own, so a stale picture shows.
QString writeCard(TempHome& home) {
  const QString folder = home.makeFolder(QStringLiteral("card"));
  for (int i = 0; i < 6; ++i) {
    const QString name = QStringLiteral("/IMG_%1.JPG").arg(i);
    if (!picsort::testing::writeJpeg((folder + name).toStdString(), 120 + 8 * i, 90, i)) return {};
  }
  return folder;
}

// One change made on disk while the picture after the shown one is read ahead.
enum class Change {
  None,
  DeleteNext,
  RenameNext,
  RewriteNext,
  CopyOverKeepingSizeAndTime,
  PutInPlaceKeepingSizeAndTime
};

// Another picture (64 wide) over `path` as `cp -p` or `rsync -t` then `touch -r`
// leave it: the same size (padded after its end) and modification time; in the
// same file (cp) or as a new file renamed into its place (rsync).
void replaceKeepingSizeAndTime(const QString& path, bool inPlace) {
  struct stat before {};
  QVERIFY(::stat(QFile::encodeName(path).constData(), &before) == 0);
  const QString other = path + QStringLiteral(".new");
  QVERIFY(picsort::testing::writeJpeg(other.toStdString(), 64, 90, 9));
  QFile replacement(other);
  QVERIFY(replacement.open(QIODevice::ReadOnly));
  QByteArray bytes = replacement.readAll();
  replacement.close();
  QVERIFY(bytes.size() <= before.st_size);
  bytes.append(QByteArray(static_cast<qsizetype>(before.st_size) - bytes.size(), '\0'));
  QFile target(inPlace ? path : other);
  QVERIFY(target.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(target.write(bytes), bytes.size());
  target.close();
  if (inPlace) {
    QFile::remove(other);
  } else {
    QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0);
  }
  const timespec times[2] = {before.st_atim, before.st_mtim};
  QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0);
}

Seen stepThrough(bool readAhead, Change change, int* served = nullptr) {
  TempHome home;
  const QString folder = writeCard(home);
  ScriptedModal script;
  MainWindow window({});
  window.extraSettings().setReadAhead(readAhead);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return {QStringLiteral("the window was never shown")};
  window.goToFolder(folder);
  Seen seen;
  const auto note = [&] {
    const QString path = window.session().picturePath();
    seen << (path.isEmpty() ? QStringLiteral("-")
                            : QStringLiteral("%1 %2")
                                  .arg(path.section(QLatin1Char('/'), -1))
                                  .arg(window.session().loadedSize().width));
  };
  note();
  for (int step = 1; step < 6; ++step) {
    // The user looks at the picture long enough for the next one to be read.
    QTest::qWait(150);
    if (step == 2) {
      const QString next = folder + QStringLiteral("/IMG_2.JPG");
      switch (change) {
        case Change::None:
          break;
        case Change::DeleteNext:
          QFile::remove(next);
          break;
        case Change::RenameNext:
          QFile::rename(next, folder + QStringLiteral("/renamed.JPG"));
          break;
        case Change::RewriteNext:
          // Another picture under the same name, a second later so its time differs too.
          QTest::qWait(1100);
          picsort::testing::writeJpeg(next.toStdString(), 300, 90, 7);
          break;
        case Change::CopyOverKeepingSizeAndTime:
        case Change::PutInPlaceKeepingSizeAndTime:
          replaceKeepingSizeAndTime(next, change == Change::CopyOverKeepingSizeAndTime);
          break;
      }
    }
    QTest::keyClick(&window.fileList(), Qt::Key_Down);
    // The open follows the key once the window's events have run.
    QTest::qWait(100);
    note();
  }
  if (served) *served = commands<PictureOpener>(window).readAheadHits();
  return seen;
}

}  // namespace

class ReadAheadWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void theSamePicturesInTheSameOrder_data() {
    QTest::addColumn<int>("change");
    QTest::newRow("nothing changes") << int(Change::None);
    QTest::newRow("the next picture is deleted") << int(Change::DeleteNext);
    QTest::newRow("the next picture is renamed") << int(Change::RenameNext);
    QTest::newRow("the next picture is rewritten") << int(Change::RewriteNext);
    QTest::newRow("copied over with its size and time") << int(Change::CopyOverKeepingSizeAndTime);
    QTest::newRow("put in its place with its size and time") << int(Change::PutInPlaceKeepingSizeAndTime);
  }

  // The new picture is the one shown, not the one read ahead before the copy.
  void aPictureReplacedWithTheSameSizeAndTimeIsShownAnew_data() {
    QTest::addColumn<int>("change");
    QTest::newRow("copied over (cp -p)") << int(Change::CopyOverKeepingSizeAndTime);
    QTest::newRow("put in its place (rsync -t)") << int(Change::PutInPlaceKeepingSizeAndTime);
  }

  void aPictureReplacedWithTheSameSizeAndTimeIsShownAnew() {
    QFETCH(int, change);
    const Seen seen = stepThrough(true, Change(change));
    QCOMPARE(seen.value(2), QStringLiteral("IMG_2.JPG 64"));
  }

  void theSamePicturesInTheSameOrder() {
    QFETCH(int, change);
    int served = 0;
    const Seen withReadAhead = stepThrough(true, Change(change), &served);
    const Seen without = stepThrough(false, Change(change));
    QCOMPARE(withReadAhead, without);
    // The read-ahead did serve: at least the steps that nothing disturbed.
    QVERIFY2(served >= 3, qPrintable(QStringLiteral("served %1").arg(served)));
  }

  void aFailedReadAheadIsReportedAsTheForegroundWould() {
    // What the user sees and is told stepping onto a damaged picture.
    const auto stepOntoDamage = [](bool readAhead) {
      TempHome home;
      const QString folder = writeCard(home);
      // Cut inside its headers, as a card pulled out at the start of a write leaves a picture.
      const QString damaged = folder + QStringLiteral("/IMG_1.JPG");
      picsort::testing::writeJpeg(damaged.toStdString(), 256, 256);
      QFile file(damaged);
      if (file.open(QIODevice::ReadWrite)) file.resize(300);
      file.close();
      ScriptedModal script;
      script.message(MsgAnswer::Ok);
      MainWindow window({});
      window.extraSettings().setReadAhead(readAhead);
      window.show();
      if (!QTest::qWaitForWindowExposed(&window)) return QStringList{QStringLiteral("the window was never shown")};
      window.goToFolder(folder);
      QTest::qWait(150);
      QTest::keyClick(&window.fileList(), Qt::Key_Down);
      QTest::qWait(100);
      // The temporary folder differs from run to run: names only.
      const QString told =
          script.shown().isEmpty()
              ? QString()
              : script.last().caption + QString(script.last().text).replace(folder, QStringLiteral("…"));
      return QStringList{window.session().picturePath().section(QLatin1Char('/'), -1), window.sizeLabel().text(), told};
    };
    const QStringList withReadAhead = stepOntoDamage(true);
    QCOMPARE(withReadAhead, stepOntoDamage(false));
    // Nothing on show, and a box that names the file.
    QVERIFY2(withReadAhead[0].isEmpty(), qPrintable(withReadAhead.join(QLatin1Char('|'))));
    QVERIFY(withReadAhead[2].contains(QStringLiteral("IMG_1.JPG")));
  }

  // The options switch turns the read-ahead off, for this window and the next start.
  void theOptionsSwitchTurnsItOff() {
    TempHome home;
    const QString folder = writeCard(home);
    {
      ScriptedModal script;
      script.dialog(QStringLiteral("OptionsDialog"), [](QDialog& dialog) {
        dialog.show();
        control<QCheckBox>(dialog, "readAheadCheck").setChecked(false);
        control<QPushButton>(dialog, "okbutton").click();
        dialog.hide();
        return int(QDialog::Accepted);
      });
      MainWindow window({});
      QVERIFY(window.extraSettings().readAhead());
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      control<QAction>(window, "N9").trigger();
      QVERIFY(!window.extraSettings().readAhead());
      window.goToFolder(folder);
      window.activateWindow();
      window.fileList().setFocus();
      for (int step = 0; step < 3; ++step) {
        QTest::qWait(150);
        QTest::keyClick(&window.fileList(), Qt::Key_Down);
        QTest::qWait(100);
      }
      QCOMPARE(window.session().picturePath(), folder + QStringLiteral("/IMG_3.JPG"));
      QCOMPARE(commands<PictureOpener>(window).readAheadHits(), 0);
      window.close();
    }
    MainWindow again({});
    QVERIFY(!again.extraSettings().readAhead());
  }
};

QTEST_MAIN(ReadAheadWindowTest)
#include "read_ahead_window_test.moc"
