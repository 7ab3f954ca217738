// The session model's signals, a command class built on the session and a
// fake of the window's services alone, and opens that never run the event loop.
#include "session/session.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "rotateimage/rotate_image_widget.h"
#include "save/clipboard_commands.h"
#include "session/window_services.h"
#include "settings/settings_table.h"
#include "tests/support/person_clicks.h"
#include "tests/support/pictures.h"
#include "tests/support/temp_dir.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_controls.h"
#include "tools/png_writer.h"
#include "view/folder_widgets.h"
#include "view/picture_opener.h"

using picsort::session::CopyRecord;
using picsort::session::MoveRecord;
using picsort::session::Session;
using picsort::testing::TempHome;

namespace {

// A PNG of `width` × `height` in one colour, decoded by the PNG plug-in.
bool writePng(const QString& path, int width, int height) {
  picsort::testing::PngPicture png;
  png.width = width;
  png.height = height;
  png.rows.assign(static_cast<std::size_t>(width) * height * 3, 0x80);
  const std::string bytes = picsort::testing::encodePng(png);
  QFile file(path);
  if (bytes.empty() || !file.open(QIODevice::WriteOnly)) return false;
  return file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

// Lists `count` pictures (p0.jpg …) of `dir` in the session's entries.
void listPictures(Session& session, picsort::testing::TempDir& dir, int count) {
  for (int i = 0; i < count; ++i) dir.write("p" + std::to_string(i) + ".jpg", "x");
  session.entries().setDirectory(QString::fromStdString(dir.path()));
}

// The window's services without a main window: a plain widget as the parent, the feedback line recorded.
class FakeServices final : public picsort::session::WindowServices {
 public:
  QWidget& window() override { return window_; }
  QString programFolder() const override { return {}; }
  QString settingsPath() const override { return {}; }
  picsort::settings::SettingsList& settings() override { std::abort(); }
  picsort::settings::ExtraSettings& extraSettings() override { std::abort(); }
  bool saveSettings() override { return false; }
  picsort::plugins::PluginHost& plugins() override { std::abort(); }
  picsort::options::FolderBrowseDialog& folderBrowser() override { std::abort(); }
  Session& session() override { return session_; }
  void reportDone(const QString& text) override { reported << text; }

  QStringList reported;

 private:
  QWidget window_;
  Session session_;
};

}  // namespace

class SessionTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // showEntry, showSelectedEntry and showNeighbour: which row is asked for, wrapping, and a clear view outside the
  // list.
  void stepsChooseTheRowTheyName_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("selectedBefore");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("requested");  // -1: the view is cleared, nothing asked for
    QTest::newRow("a row") << 5 << -1 << "row 3" << 3;
    QTest::newRow("a row past the end") << 5 << 2 << "row 5" << -1;
    QTest::newRow("the selected row") << 5 << 4 << "selected" << 4;
    QTest::newRow("nothing selected") << 5 << -1 << "selected" << -1;
    QTest::newRow("next") << 5 << 1 << "next" << 2;
    QTest::newRow("next after the last wraps") << 5 << 4 << "next" << 0;
    QTest::newRow("previous before the first wraps") << 5 << 0 << "previous" << 4;
    QTest::newRow("next without a selection") << 5 << -1 << "next" << 0;
  }

  void stepsChooseTheRowTheyName() {
    QFETCH(int, count);
    QFETCH(int, selectedBefore);
    QFETCH(QString, step);
    QFETCH(int, requested);
    picsort::testing::TempDir dir;
    Session session;
    listPictures(session, dir, count);
    picsort::session::EntryList& entries = session.entries();
    entries.selectRow(selectedBefore);
    session.showPicture(QStringLiteral("/card/shown.jpg"));
    QSignalSpy asked(&session, &Session::entryRequested);
    QSignalSpy cleared(&session, &Session::pictureCleared);
    if (step == "selected") {
      session.showSelectedEntry();
    } else if (step == "next" || step == "previous") {
      QVERIFY(session.showNeighbour(step == "next"));
    } else {
      session.showEntry(step.mid(4).toInt());
    }
    QCOMPARE(entries.selectedRow(), requested);
    if (requested < 0) {
      QCOMPARE(asked.count(), 0);
      QCOMPARE(cleared.count(), 1);
      QVERIFY(!session.hasPicture());
    } else {
      QCOMPARE(asked.count(), 1);
      QCOMPARE(asked.at(0).at(0).toInt(), requested);
      QCOMPARE(cleared.count(), 0);
    }
  }

  void anEmptyListHasNoNeighbour() {
    picsort::testing::TempDir dir;
    Session session;
    listPictures(session, dir, 0);
    QSignalSpy asked(&session, &Session::entryRequested);
    QVERIFY(!session.showNeighbour(true));
    QCOMPARE(asked.count(), 0);
  }

  void undoAndOptionsAnnounceTheirChanges() {
    Session session;
    QSignalSpy undo(&session, &Session::undoAvailable);
    QSignalSpy options(&session, &Session::optionsChanged);
    session.pushUndo(CopyRecord{{"/c/a.jpg", "/t/a.jpg", {}}});
    session.pushUndo(MoveRecord{{"/c/b.jpg", "/t/b.jpg", {"b.DNG"}}});
    QVERIFY(session.popUndo());
    QVERIFY(session.popUndo());
    QVERIFY(!session.popUndo());
    QCOMPARE(undo.count(), 5);
    const QList<bool> states{undo.at(0).at(0).toBool(), undo.at(1).at(0).toBool(), undo.at(2).at(0).toBool(),
                             undo.at(3).at(0).toBool(), undo.at(4).at(0).toBool()};
    QCOMPARE(states, (QList<bool>{true, true, true, false, false}));
    session.setJpegOptions({false, false});
    QCOMPARE(options.count(), 0);
    session.setJpegOptions({true, false});
    session.setJpegOptions({true, false});
    QCOMPARE(options.count(), 1);
    QVERIFY(session.jpegOptions().eightBit);
  }

  // The clipboard commands need only the session and the window's services.
  void aCommandClassRunsOnTheSessionAndTheServices() {
    FakeServices services;
    picsort::rotateimage::RotateImageWidget picture;
    QLabel sizeLabel;
    QAction copyShown, copyOriginal, copyPath;
    QLineEdit sizeText;
    picsort::save::ClipboardCommands commands(
        services, {&picture, &sizeLabel, &copyShown, &copyOriginal, &copyPath, &sizeText}, nullptr);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("before"));

    copyPath.trigger();
    QCOMPARE(clipboard->text(), QStringLiteral("before"));
    services.session().setLoadedSize({48, 32});
    services.session().showPicture(QStringLiteral("/card/IMG_0035.JPG"));
    copyPath.trigger();
    QCOMPARE(clipboard->text(), QStringLiteral("/card/IMG_0035.JPG"));
    sizeLabel.show();
    QTest::mouseDClick(&sizeLabel, Qt::LeftButton);
    QCOMPARE(clipboard->text(), QStringLiteral("Width='48' Height='32'"));
    QCOMPARE(sizeText.text(), QStringLiteral("Width='48' Height='32'"));
  }

  // An open returns at once while the worker decodes, a JPEG as a plug-in's
  // picture: a key and a hand-over that come meanwhile are handled by the
  // window's own event loop, in order, the newest request wins, and what was
  // read ahead is not decoded again.
  void anOpenNeverRunsTheEventLoop_data() { formats(); }
  void anOpenNeverRunsTheEventLoop() {
    QFETCH(QString, extension);
    TempHome home;
    const QString folder = home.makeFolder("pics");
    const auto file = [&](int number) { return folder + QStringLiteral("/p%1.").arg(number) + extension; };
    for (int i = 0; i < 4; ++i) QVERIFY(writePicture(file(i + 1), 1600 + 8 * i, 1200));
    picsort::app::MainWindow window({});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.goToFolder(folder));
    const auto& opener = picsort::testing::commands<picsort::view::PictureOpener>(window);
    QTRY_COMPARE(window.session().picturePath(), file(1));

    // p3 is no neighbour of p1, so nothing read it ahead: the open hands it to
    // the worker and returns before the decode is done.
    window.session().showEntry(2);
    QVERIFY(opener.decoding());
    QVERIFY(window.session().picturePath().isEmpty());
    // Before the decode ends: a key (p4), handled as the event loop hands it
    // over, then a hand-over (p2).
    QTest::keyClick(&window.fileList(), Qt::Key_Down);
    QCoreApplication::processEvents();
    QVERIFY(opener.decoding());
    QCOMPARE(window.session().entries().fileName(), file(4));
    window.openHandedOverPath(file(2));
    QTRY_VERIFY(!opener.decoding());
    QCOMPARE(window.session().picturePath(), file(2));
    QCOMPARE(window.session().loadedSize().width, 1608);
    QCOMPARE(window.session().entries().fileName(), file(2));

    // p2's neighbour in the direction of travel is read ahead: p3 after p1, or
    // p1 when p4's decode ended and showed before the hand-over came (a busy
    // machine). The step onto it takes it over, decoding nothing itself.
    const int ownDecodes = opener.ownDecodes();
    auto& reader = picsort::testing::commands<picsort::view::PictureOpener>(window);
    QTRY_VERIFY(reader.readAheadHolds(file(3)) || reader.readAheadHolds(file(1)));
    const bool forward = reader.readAheadHolds(file(3));
    QTest::keyClick(&window.fileList(), forward ? Qt::Key_Down : Qt::Key_Up);
    QTRY_COMPARE(window.session().picturePath(), forward ? file(3) : file(1));
    QCOMPARE(opener.ownDecodes(), ownDecodes);
  }

  // A step onto the picture the read-ahead is still reading returns at once
  // and shows that decode when it ends: the window waits for nothing, and the
  // picture is not decoded a second time.
  void aStepOntoAPictureStillReadAheadTakesThatDecode() {
    TempHome home;
    const QString folder = home.makeFolder("pics");
    QVERIFY(picsort::testing::writeJpeg((folder + "/p1.jpg").toStdString(), 160, 120));
    QVERIFY(picsort::testing::writeJpeg((folder + "/p2.jpg").toStdString(), 4000, 3000));
    picsort::app::MainWindow window({});
    // At 100 %, so p2 is read ahead in full: a decode reduced to a fit could end before the key.
    window.settings().setFlag(picsort::settings::line::zoomAutoFit, false);
    window.settings().setFlag(picsort::settings::line::zoomUseStandard, true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto& opener = picsort::testing::commands<picsort::view::PictureOpener>(window);
    // Down as soon as p1 is on show, while its successor is being read ahead.
    int ownDecodes = -1, hits = -1;
    bool decodingAfterTheKey = false;
    QObject::connect(&window.session(), &Session::pictureShown, &window, [&](const QString& path) {
      if (path != folder + "/p1.jpg" || ownDecodes >= 0) return;
      ownDecodes = opener.ownDecodes();
      hits = opener.readAheadHits();
      QMetaObject::invokeMethod(
          &window,
          [&] {
            QTest::keyClick(&window.fileList(), Qt::Key_Down);
            // The list opens its choice as the event loop hands it over.
            QCoreApplication::processEvents();
            decodingAfterTheKey = opener.decoding() && window.session().picturePath().isEmpty();
          },
          Qt::QueuedConnection);
    });
    QVERIFY(window.goToFolder(folder));
    QTRY_COMPARE(window.session().picturePath(), folder + "/p2.jpg");
    QVERIFY(decodingAfterTheKey);
    QCOMPARE(window.session().loadedSize().width, 4000);
    QCOMPARE(opener.ownDecodes(), ownDecodes);
    QCOMPARE(opener.readAheadHits(), hits + 1);
  }

  // A key and a click on a file command's button (a destination, the trash)
  // that come while a picture decodes are handled in order: the command acts
  // on the entry the key selected, the picture being opened though not shown
  // yet, and the entry after it opens.
  void aFileCommandDuringADecodeActsOnThePictureBeingOpened_data() {
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("toDestination");
    QTest::newRow("plug-in (PNG), destination") << QStringLiteral("png") << QStringLiteral("fol1b") << true;
    QTest::newRow("JPEG, destination") << QStringLiteral("jpg") << QStringLiteral("fol1b") << true;
    QTest::newRow("JPEG, trash") << QStringLiteral("jpg") << QStringLiteral("DelBtn") << false;
  }
  void aFileCommandDuringADecodeActsOnThePictureBeingOpened() {
    QFETCH(QString, extension);
    QFETCH(QString, button);
    QFETCH(bool, toDestination);
    TempHome home;
    const QString folder = home.makeFolder("pics");
    const QString keep = home.makeFolder("keep");
    const auto file = [&](int number) { return folder + QStringLiteral("/p%1.").arg(number) + extension; };
    // p4 at camera size, so that its decode outlasts a person's click.
    for (int i = 1; i <= 4; ++i) QVERIFY(writePicture(file(i), i == 4 ? 4000 : 160 + i, i == 4 ? 3000 : 120));
    picsort::app::MainWindow window({});
    window.settings().setText(picsort::settings::destinationLines(1).path, keep.toStdString());
    picsort::testing::control<QCheckBox>(window, "delcheckf").setChecked(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.goToFolder(folder));
    const auto& opener = picsort::testing::commands<picsort::view::PictureOpener>(window);
    QTRY_COMPARE(window.session().picturePath(), file(1));

    window.session().showEntry(2);
    QVERIFY(opener.decoding());
    QTest::keyClick(&window.fileList(), Qt::Key_Down);
    QVERIFY(opener.decoding());
    QVERIFY(window.session().picturePath().isEmpty());
    auto& pressed = picsort::testing::control<QPushButton>(window, button);
    QTest::mousePress(&pressed, Qt::LeftButton);
    QVERIFY(opener.decoding());
    QTest::qWait(picsort::testing::kPressPauseMs);
    QTest::mouseRelease(&pressed, Qt::LeftButton);

    const QString gone = (toDestination ? keep : home.trashFiles()) + QStringLiteral("/p4.") + extension;
    QVERIFY(QFile::exists(gone));
    QVERIFY(!QFile::exists(file(4)));
    const auto& records = window.session().undoRecords().records();
    QCOMPARE(records.size(), std::size_t{toDestination ? 1u : 0u});
    if (toDestination) QCOMPARE(picsort::session::transferOf(records.back()).source, file(4).toStdString());
    // The first entry follows the last one taken away.
    QTRY_VERIFY(!opener.decoding());
    QCOMPARE(window.session().picturePath(), file(1));
    QCOMPARE(window.session().entries().count(), 3);
  }

 private:
  static void formats() {
    QTest::addColumn<QString>("extension");
    QTest::newRow("plug-in (PNG)") << QStringLiteral("png");
    QTest::newRow("JPEG") << QStringLiteral("jpg");
  }
  static bool writePicture(const QString& path, int width, int height) {
    if (path.endsWith(QStringLiteral(".png"))) return writePng(path, width, height);
    return picsort::testing::writeJpeg(path.toStdString(), width, height);
  }
};

QTEST_MAIN(SessionTest)
#include "session_test.moc"
