// The main window used as a person uses it: presses with a pause before the
// release, two clicks within the double-click time, keys pressed while a
// picture decodes, folders named as a file manager names them, hand-overs
// that arrive while a question is open.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>
#include <utility>

#include "app/main_window.h"
#include "rotateimage/rotate_image_widget.h"
#include "settings/settings_table.h"
#include "tests/sorting/sorting_desk.h"
#include "tests/support/person_clicks.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_controls.h"
#include "tests/view/view_pictures.h"
#include "tools/png_writer.h"
#include "view/folder_widgets.h"
#include "view/full_picture_window.h"

using picsort::app::MainWindow;
using picsort::platform::MsgAnswer;
using picsort::testing::control;
using picsort::testing::personClick;
using picsort::testing::ScriptedModal;
using picsort::testing::SortingDesk;
using picsort::testing::TempHome;
using picsort::testing::writePicture;
namespace s = picsort::settings::line;

namespace {

// The captions that named a picture's size, in the order the window showed them: one per picture shown.
class ShownCaptions final : public QObject {
 public:
  explicit ShownCaptions(QWidget& window) : window_(window) { window.installEventFilter(this); }
  QStringList captions;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::WindowTitleChange && window_.windowTitle().contains(u'×')) {
      captions << window_.windowTitle();
    }
    return false;
  }

 private:
  QWidget& window_;
};

// Runs `action` once, at the first moment window events run after the next
// open began (the caption goes back to "PICSORT" as it starts): posted then,
// it comes before anything the open's worker posts when it is done.
class DuringNextOpen final : public QObject {
 public:
  DuringNextOpen(QWidget& window, std::function<void()> action) : window_(window), action_(std::move(action)) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (action_ && event->type() == QEvent::WindowTitleChange && window_.windowTitle() == QStringLiteral("PICSORT")) {
      QMetaObject::invokeMethod(&window_, std::exchange(action_, nullptr), Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QWidget& window_;
  std::function<void()> action_;
};

// A press, a pause and a release of `button` at `at` in `window`, handed to
// Qt as the window system hands them over, with the real times between them:
// Qt then makes the second of two quick presses at one place a double click,
// as it does for a person (QTest's own clicks are spaced beyond the double-click time).
void clickAsTheWindowSystem(QWidget& window, Qt::MouseButton button, QPoint at) {
  QWindow* handle = window.windowHandle();
  for (const auto& [type, buttons] : {std::pair{QEvent::MouseButtonPress, Qt::MouseButtons(button)},
                                      std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons()}}) {
    QTest::qWait(picsort::testing::kPressPauseMs);
    QTest::lastMouseTimestamp += picsort::testing::kPressPauseMs;
    qt_handleMouseEvent(handle, at, handle->mapToGlobal(at), buttons, button, type, Qt::NoModifier,
                        QTest::lastMouseTimestamp);
    QCoreApplication::processEvents();
  }
}

QString caption(QSize size) { return QStringLiteral("PICSORT  [ %1×%2 ]").arg(size.width()).arg(size.height()); }

// A shown, active main window on `folder` with the file list focused and the
// keep-current magnification mode (pictures at 100 %).
std::unique_ptr<MainWindow> activeWindowOn(const QString& folder) {
  auto window = std::make_unique<MainWindow>(QStringList{});
  window->settings().setFlag(s::zoomAutoFit, false);
  window->settings().setFlag(s::zoomUseStandard, false);
  window->resize(900, 700);
  window->show();
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window.get())) qWarning("main window not active");
  window->goToFolder(folder);
  if (!picsort::testing::openEnded(*window)) qWarning("the first open did not end");
  window->fileList().setFocus();
  return window;
}

// The centre of the file list's row `row`, in its viewport.
QPoint rowCentre(picsort::view::FileListBox& list, int row) {
  return list.visualRect(list.model()->index(row, 0)).center();
}

QString selectedName(const picsort::session::EntryList& entries) {
  const int row = entries.selectedRow();
  return row < 0 ? QString() : entries.entryName(row);
}

// A PNG of `width` × `height` in one colour, decoded by the PNG plug-in.
QString writePng(const QString& path, int width, int height) {
  picsort::testing::PngPicture png;
  png.width = width;
  png.height = height;
  png.rows.assign(static_cast<std::size_t>(width) * height * 3, 0x80);
  const std::string bytes = picsort::testing::encodePng(png);
  QFile file(path);
  if (bytes.empty() || !file.open(QIODevice::WriteOnly)) return {};
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  return path;
}

}  // namespace

class UserFaultsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // One click decodes the clicked entry once; a press dragged to another row
  // and released there leaves that row shown and selected.
  void aClickInTheFileListOpensTheClickedEntryOnce() {
    TempHome home;
    const QString folder = home.makeFolder("pics");
    const QList<QSize> sizes{{60, 40}, {50, 30}, {40, 20}};
    for (int i = 0; i < sizes.size(); ++i) {
      QVERIFY(!writePicture(folder, QChar(u'a' + i) + QStringLiteral(".bmp"), sizes[i].width(), sizes[i].height())
                   .isEmpty());
    }
    const auto window = activeWindowOn(folder);
    picsort::view::FileListBox& list = window->fileList();
    auto& entries = window->session().entries();
    QCOMPARE(window->session().picturePath(), folder + "/a.bmp");

    ShownCaptions shown(*window);
    personClick(*list.viewport(), Qt::LeftButton, rowCentre(list, 1));
    QVERIFY(picsort::testing::openEnded());
    QCOMPARE(shown.captions, QStringList{caption(sizes[1])});
    QCOMPARE(window->session().picturePath(), folder + "/b.bmp");

    shown.captions.clear();
    QTest::mousePress(list.viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(list, 0));
    QTest::qWait(50);
    QTest::mouseMove(list.viewport(), rowCentre(list, 2));
    QTest::qWait(50);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(list, 2));
    QVERIFY(picsort::testing::openEnded());
    QCOMPARE(selectedName(entries), QStringLiteral("c.bmp"));
    QCOMPARE(window->session().picturePath(), folder + "/c.bmp");
    QCOMPARE(shown.captions, (QStringList{caption(sizes[0]), caption(sizes[2])}));
  }

  // Keys and clicks that arrive while a plug-in decodes (its progress lets
  // window events run) wait for it: what the user did last is shown, and the
  // list's selection names the picture on show.
  void requestsDuringAPluginDecodeEndOnTheNewest_data() {
    QTest::addColumn<bool>("click");
    QTest::addColumn<int>("finalRow");
    QTest::newRow("two Down presses") << false << 4;
    QTest::newRow("a click on another entry") << true << 3;
  }

  void requestsDuringAPluginDecodeEndOnTheNewest() {
    QFETCH(bool, click);
    QFETCH(int, finalRow);
    TempHome home;
    const QString folder = home.makeFolder("pics");
    QList<QSize> sizes;
    for (int i = 0; i < 5; ++i) {
      sizes << QSize(1600 + 8 * i, 1200);
      QVERIFY(!writePng(folder + QStringLiteral("/p%1.png").arg(i + 1), sizes[i].width(), sizes[i].height()).isEmpty());
    }
    const auto window = activeWindowOn(folder);
    picsort::view::FileListBox& list = window->fileList();
    auto& entries = window->session().entries();
    QTRY_COMPARE(window->session().picturePath(), folder + "/p1.png");

    // A click on p3, which is no neighbour of the picture on show and so is
    // decoded by the plug-in now; the user acts again while it decodes.
    bool ranDuringDecode = false;
    const DuringNextOpen during(*window, [&] {
      ranDuringDecode = window->session().picturePath().isEmpty() && entries.fileName() == folder + "/p3.png";
      if (click) {
        personClick(*list.viewport(), Qt::LeftButton, rowCentre(list, finalRow));
        QVERIFY(picsort::testing::openEnded());
      } else {
        for (int i = 0; i < 2; ++i) QTest::keyClick(&list, Qt::Key_Down);
        QVERIFY(picsort::testing::openEnded());
      }
    });
    ShownCaptions shown(*window);
    personClick(*list.viewport(), Qt::LeftButton, rowCentre(list, 2));
    QVERIFY(picsort::testing::openEnded());

    const QString expected = folder + QStringLiteral("/p%1.png").arg(finalRow + 1);
    QTRY_COMPARE(window->session().picturePath(), expected);
    QVERIFY(ranDuringDecode);
    QCOMPARE(entries.fileName(), expected);
    QCOMPARE(window->session().loadedSize().width, sizes[finalRow].width());
    QCOMPARE(shown.captions.constLast(), caption(sizes[finalRow]));
  }

  // A destination button pressed while a plug-in decodes (its progress lets
  // window events run) keeps its press when the open ends: the open gives the
  // list its focus back only once no button is held, so the release clicks.
  void aDestinationPressedDuringADecodeClicksOnRelease() {
    TempHome home;
    const QString folder = home.makeFolder("pics");
    const QString sorted = home.makeFolder("sorted");
    for (int i = 0; i < 4; ++i) {
      QVERIFY(!writePng(folder + QStringLiteral("/p%1.png").arg(i + 1), 1600 + 8 * i, 1200).isEmpty());
    }
    const auto window = activeWindowOn(folder);
    window->settings().setText(picsort::settings::destinationLines(1).path, sorted.toStdString());
    picsort::view::FileListBox& list = window->fileList();
    // The first picture's own decode must be over, or the next open starts from an empty title.
    QTRY_COMPARE(window->session().picturePath(), folder + "/p1.png");
    auto& button = control<QPushButton>(*window, "fol1b");
    // The first picture's plug-in decode is over before the next open begins.
    QTRY_COMPARE(window->session().picturePath(), folder + "/p1.png");
    const DuringNextOpen during(*window, [&] { QTest::mousePress(&button, Qt::LeftButton); });
    personClick(*list.viewport(), Qt::LeftButton, rowCentre(list, 2));
    QVERIFY(picsort::testing::openEnded());
    QTRY_COMPARE(window->session().picturePath(), folder + "/p3.png");
    QVERIFY(button.isDown());
    QTest::qWait(picsort::testing::kPressPauseMs);
    QTest::mouseRelease(&button, Qt::LeftButton);
    QVERIFY(picsort::testing::openEnded());
    QTRY_COMPARE(SortingDesk::entries(sorted), QStringList{"p3.png"});
    // The next picture's open, with no button held, hands the keys to the list again.
    QTRY_COMPARE(window->session().picturePath(), folder + "/p4.png");
    QTRY_VERIFY(list.hasFocus());
  }

  // Two right clicks within the double-click time turn the picture twice (or
  // open the file after next), on the picture and beside it; only a left
  // double click opens the full-picture window.
  void everyRightPressCountsAndOnlyLeftDoubleClicksOpenTheFullPicture_data() {
    QTest::addColumn<bool>("onThePicture");
    QTest::addColumn<bool>("nextFile");
    QTest::newRow("turn, on the picture") << true << false;
    QTest::newRow("turn, beside the picture") << false << false;
    QTest::newRow("next file, on the picture") << true << true;
    QTest::newRow("next file, beside the picture") << false << true;
  }

  void everyRightPressCountsAndOnlyLeftDoubleClicksOpenTheFullPicture() {
    QFETCH(bool, onThePicture);
    QFETCH(bool, nextFile);
    TempHome home;
    const QString folder = home.makeFolder("pics");
    QStringList paths;
    for (const QString name : {"a.bmp", "b.bmp", "c.bmp"}) paths << writePicture(folder, name, 120, 80);
    const auto window = activeWindowOn(folder);
    window->settings().setFlag(s::rightClickNext, nextFile);
    QWidget& picture = window->pictureControl();
    QWidget& target = onThePicture ? picture : *window->pictureView().viewport();
    const QPoint at = onThePicture ? picture.rect().center() : QPoint(2, 2);
    QVERIFY(!picture.geometry().contains(QPoint(2, 2)));
    auto& fullPicture = control<picsort::view::FullPictureWindow>(*window, "Form2");

    // The mouse stays where it is while the picture turns under it.
    const QPoint inWindow = target.mapTo(window.get(), at);
    clickAsTheWindowSystem(*window, Qt::RightButton, inWindow);
    clickAsTheWindowSystem(*window, Qt::RightButton, inWindow);
    QVERIFY(!fullPicture.isVisible());
    QCOMPARE(window->session().picturePath(), nextFile ? paths[2] : paths[0]);
    QCOMPARE(window->pictureControl().engine().angle(), nextFile ? 0 : 180);

    const QPoint pictureCentre = picture.mapTo(window.get(), picture.rect().center());
    clickAsTheWindowSystem(*window, Qt::LeftButton, pictureCentre);
    clickAsTheWindowSystem(*window, Qt::LeftButton, pictureCentre);
    QTRY_VERIFY(fullPicture.isVisible());
    fullPicture.close();
  }

  // A folder named without its trailing slash, as a file manager passes it,
  // opens as that folder, on the command line and handed over.
  void aFolderWithoutItsSlashOpensAsThatFolder() {
    TempHome home;
    const QString card = home.makeFolder("card");
    const QString other = home.makeFolder("other");
    QVERIFY(!writePicture(home.root(), "IMG_0000.bmp", 90, 60).isEmpty());
    QVERIFY(!writePicture(card, "IMG_0001.bmp", 40, 30).isEmpty());
    QVERIFY(!writePicture(other, "x.bmp", 20, 10).isEmpty());

    MainWindow window({card});
    QVERIFY(picsort::testing::openEnded());
    QCOMPARE(window.folderList().directory(), card);
    QCOMPARE(window.session().entries().count(), 1);
    QCOMPARE(window.session().picturePath(), card + "/IMG_0001.bmp");
    QCOMPARE(window.windowTitle(), caption({40, 30}));

    // Handed over (a file manager's "open with"), with or without its slash, a
    // folder shows its first picture, as on the command line.
    for (const QString& handed : {other, other + "/"}) {
      window.openHandedOverPath(card);
      QVERIFY(picsort::testing::openEnded(window));
      window.openHandedOverPath(handed);
      QVERIFY(picsort::testing::openEnded(window));
      QCOMPARE(window.folderList().directory(), other);
      QCOMPARE(window.session().entries().count(), 1);
      QCOMPARE(window.session().picturePath(), other + "/x.bmp");
      QCOMPARE(window.windowTitle(), caption({20, 10}));
    }
  }

  // Without a folder to start in, the lists show the working folder, so the user can browse from there.
  void listsShowTheWorkingFolderWithoutAStartFolder_data() {
    QTest::addColumn<QStringList>("parameters");
    QTest::addColumn<bool>("startFolderMissing");
    QTest::newRow("-v alone") << QStringList{"-v"} << false;
    QTest::newRow("start folder missing") << QStringList{} << true;
  }

  void listsShowTheWorkingFolderWithoutAStartFolder() {
    QFETCH(QStringList, parameters);
    QFETCH(bool, startFolderMissing);
    TempHome home;
    const QString working = home.makeFolder("working");
    QVERIFY(!writePicture(working, "w.bmp", 20, 10).isEmpty());
    const QString missing = home.root() + "/card-not-inserted";
    {
      MainWindow first({});
      first.settings().setText(s::startFolder, missing.toStdString());
      // The start folder is what this start is about, not the folder of the last close.
      first.extraSettings().setReopenLastPicture(false);
      QVERIFY(first.saveSettings());
    }
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(working));
    ScriptedModal script;
    if (startFolderMissing)
      script.message(MsgAnswer::Ok, QStringLiteral("フォルダー「%1」を開けません。").arg(missing));
    MainWindow window(parameters);
    QDir::setCurrent(before);
    QCOMPARE(window.folderList().directory(), working);
    QCOMPARE(window.session().entries().count(), 1);
    QVERIFY(control<QComboBox>(window, "DriveComboBox1").count() > 0);
    QCOMPARE(window.session().picturePath(), QString());
  }

  // After the last picture of the list is copied the view is empty and so is
  // the path: another click copies nothing, Del asks nothing.
  void noCommandActsOnAPictureNoLongerShown() {
    SortingDesk desk({"a.bmp", "b.bmp"});
    const QString x = desk.destination(1, QStringLiteral("x"));
    desk.open(QStringLiteral("b.bmp"));
    ScriptedModal script;
    desk.press(1);
    QVERIFY(!desk.pictureOnScreen());
    QCOMPARE(desk.shown(), QString());
    desk.press(1);
    control<QAction>(*desk.window, "Delete1").trigger();
    QVERIFY(picsort::testing::openEnded());
    QCOMPARE(SortingDesk::entries(x), QStringList{"b.bmp"});
    QCOMPARE(SortingDesk::entries(desk.card), (QStringList{"a.bmp", "b.bmp"}));
  }

  // After a rename the picture stays on show under its new name, and the next sort takes it.
  void aRenamedPictureIsSortedByItsNewName() {
    SortingDesk desk({"a.bmp", "b.bmp"});
    const QString x = desk.destination(1, QStringLiteral("x"));
    ScriptedModal script;
    script.dialog(QStringLiteral("FileNameDialog"), picsort::testing::answerFileName(nullptr, QStringLiteral("z.bmp")));
    control<QAction>(*desk.window, "Rename1").trigger();
    QVERIFY(picsort::testing::openEnded());
    QVERIFY(desk.pictureOnScreen());
    QCOMPARE(desk.shown(), desk.card + "/z.bmp");
    desk.press(1);
    QCOMPARE(SortingDesk::entries(x), QStringList{"z.bmp"});
    QCOMPARE(script.shown().size(), 1);
  }

  // Hand-overs that arrive while a question is open change nothing behind
  // it; once it is answered the newest of them opens. (Qt itself refuses a
  // drop on a window that a modal one blocks.)
  void aHandOverDuringAModalBoxWaitsForItToClose() {
    TempHome home;
    const QString card = home.makeFolder("card");
    const QString other = home.makeFolder("other");
    const QString a = writePicture(card, "a.bmp", 40, 30);
    const QString b = writePicture(card, "b.bmp", 30, 20);
    const QString c = writePicture(other, "c.bmp", 20, 10);
    const QString d = writePicture(other, "d.bmp", 24, 12);
    const auto window = activeWindowOn(card);
    QCOMPARE(window->session().picturePath(), a);

    // The real 注意！ box of Shift+Del, answered by the test.
    QString shownBehindTheBox;
    QString folderBehindTheBox;
    bool boxOpen = false;
    QTimer::singleShot(0, window.get(), [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      boxOpen = box != nullptr;
      window->openHandedOverPath(d);
      QVERIFY(picsort::testing::openEnded(*window));
      window->openHandedOverPath(c);
      QVERIFY(picsort::testing::openEnded(*window));
      QTest::qWait(50);
      shownBehindTheBox = window->session().picturePath();
      folderBehindTheBox = window->folderList().directory();
      if (box) box->button(QMessageBox::Ok)->click();
    });
    control<QAction>(*window, "Delete1").trigger();
    QVERIFY(picsort::testing::openEnded());

    QVERIFY(boxOpen);
    QCOMPARE(shownBehindTheBox, a);
    QCOMPARE(folderBehindTheBox, card);
    // The picture the question was about is the one deleted.
    QVERIFY(!QFileInfo::exists(a));
    QVERIFY(QFileInfo::exists(b));
    QTRY_COMPARE(window->session().picturePath(), c);
    QCOMPARE(window->folderList().directory(), other);
  }
};

QTEST_MAIN(UserFaultsTest)
#include "user_faults_test.moc"
