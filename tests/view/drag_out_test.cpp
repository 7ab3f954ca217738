// Dragging files out of the main window: the URL list a drag of a file-list
// entry or of the picture (with Ctrl) hands over, names that are not UTF-8
// included, and the plain drag on the picture that still pans.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <optional>

#include "app/main_window.h"
#include "platform/qt_text.h"
#include "rotateimage/rotate_image_widget.h"
#include "settings/settings_table.h"
#include "tests/support/person_clicks.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_controls.h"
#include "tests/view/view_pictures.h"
#include "view/file_drag.h"
#include "view/folder_widgets.h"

using picsort::app::MainWindow;
using picsort::testing::TempHome;
using picsort::testing::writePicture;
namespace s = picsort::settings::line;
namespace v = picsort::view;

namespace {

// What a drag offered, in place of a real drag.
struct OfferedDrag {
  QWidget* source = nullptr;
  QList<QUrl> urls;
  QByteArray uriList;
  Qt::DropActions actions;
  Qt::DropAction preferred = Qt::IgnoreAction;
};

// Records each drag the window starts; the program's own drag again when it goes.
class DragRecorder {
 public:
  DragRecorder() {
    v::setDragRunner(
        [this](QWidget& source, std::unique_ptr<QMimeData> data, Qt::DropActions actions, Qt::DropAction preferred) {
          drags.append({&source, data->urls(), data->data(QStringLiteral("text/uri-list")), actions, preferred});
          return preferred;
        });
  }
  ~DragRecorder() { v::setDragRunner({}); }
  QList<OfferedDrag> drags;
};

// A main window on a folder with `names` (BMP pictures of 1600 × 1200, other
// names a few bytes), the first one on show at 100 %.
struct Desk {
  TempHome home;
  QString folder;
  std::unique_ptr<MainWindow> window;

  explicit Desk(const QStringList& names) {
    folder = home.makeFolder(QStringLiteral("pictures"));
    for (const QString& name : names) {
      if (name.endsWith(QLatin1String(".bmp"))) {
        writePicture(folder, name, 1600, 1200);
      } else {
        home.writeFile(QStringLiteral("pictures/") + name, "sidecar");
      }
    }
    window = std::make_unique<MainWindow>(QStringList{});
    window->settings().setFlag(s::zoomAutoFit, false);
    window->settings().setFlag(s::zoomUseStandard, false);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("main window not exposed");
    window->goToFolder(folder);
    QVERIFY(picsort::testing::openEnded(*window));
  }
};

void sendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers) {
  QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, modifiers);
  QApplication::sendEvent(target, &event);
}

// A press at `from` of `frame`, a pause, a move in small steps by `by`, and
// the release, as a hand drags over `target` (inside `frame`): each event in
// `target`'s coordinates of that moment, as the window system delivers it.
void handDrag(QWidget* frame, QWidget* target, QPoint from, QPoint by, Qt::KeyboardModifiers modifiers) {
  const auto at = [frame, target](QPoint point) { return target->mapFrom(frame, point); };
  sendMouse(target, QEvent::MouseButtonPress, at(from), Qt::LeftButton, Qt::LeftButton, modifiers);
  QTest::qWait(picsort::testing::kPressPauseMs);
  constexpr int kSteps = 6;
  for (int i = 1; i <= kSteps; ++i) {
    sendMouse(target, QEvent::MouseMove, at(from + by * i / kSteps), Qt::NoButton, Qt::LeftButton, modifiers);
  }
  sendMouse(target, QEvent::MouseButtonRelease, at(from + by), Qt::LeftButton, Qt::NoButton, modifiers);
}

QUrl encodedUrl(const QByteArray& encoded) { return QUrl::fromEncoded(encoded, QUrl::StrictMode); }

}  // namespace

class DragOutTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void urlsKeepEachNamesBytes_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("uri");
    QTest::newRow("plain") << QByteArray("/home/u/IMG_0035.JPG") << QByteArray("file:///home/u/IMG_0035.JPG");
    QTest::newRow("space, hash, percent")
        << QByteArray("/home/u/a b#1%.jpg") << QByteArray("file:///home/u/a%20b%231%25.jpg");
    QTest::newRow("UTF-8") << QByteArray("/home/u/旅行/写真.jpg")
                           << QByteArray("file:///home/u/%E6%97%85%E8%A1%8C/%E5%86%99%E7%9C%9F.jpg");
    // CP932 bytes from an old Windows disk: the very bytes, not U+FFFD.
    QTest::newRow("not UTF-8") << QByteArray("/mnt/card/\x8e\xca\x90\x5e.jpg")
                               << QByteArray("file:///mnt/card/%8E%CA%90%5E.jpg");
  }

  void urlsKeepEachNamesBytes() {
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, uri);
    const QString shown = picsort::platform::qs(path.toStdString());
    const std::unique_ptr<QMimeData> data = v::fileDragData({shown});
    QCOMPARE(data->data(QStringLiteral("text/uri-list")), uri + "\r\n");
    QCOMPARE(data->urls(), QList<QUrl>{encodedUrl(uri)});
    // A name that is UTF-8 gives the URL Qt gives it.
    if (QString::fromUtf8(path).toUtf8() == path) QCOMPARE(v::localFileUrl(shown), QUrl::fromLocalFile(shown));
  }

  void draggingAFileListEntryOffersItsGroup() {
    Desk desk({"a.bmp", "b.bmp", "b.xmp"});
    DragRecorder recorder;
    v::FileListBox& list = desk.window->fileList();
    auto& entries = desk.window->session().entries();
    QCOMPARE(entries.count(), 2);
    QCOMPARE(entries.rowText(1), QStringLiteral("b.bmp (+XMP)"));

    // Out of the list sideways, towards a file manager beside the window.
    handDrag(list.viewport(), list.viewport(), list.visualRect(list.model()->index(1, 0)).center(),
             QPoint(list.viewport()->width(), 0), Qt::NoModifier);

    QCOMPARE(recorder.drags.size(), 1);
    const OfferedDrag& drag = recorder.drags.constFirst();
    QCOMPARE(drag.source, &list);
    QCOMPARE(drag.urls,
             (QList<QUrl>{QUrl::fromLocalFile(desk.folder + "/b.bmp"), QUrl::fromLocalFile(desk.folder + "/b.xmp")}));
    QCOMPARE(drag.preferred, Qt::CopyAction);
    // Never a move: the file manager must not take the picture from under the list.
    QCOMPARE(drag.actions, Qt::CopyAction | Qt::LinkAction);
  }

  // The pointer leaves the list downwards while held: the list's selection
  // follows it on the way, but the entry pressed is the one handed over, and
  // the one selected and shown afterwards.
  void draggingOutDownwardsHandsThePressedEntry() {
    Desk desk({"a.bmp", "b.bmp", "c.bmp", "d.bmp"});
    DragRecorder recorder;
    v::FileListBox& list = desk.window->fileList();
    auto& entries = desk.window->session().entries();
    QWidget* viewport = list.viewport();
    const QPoint pressed = list.visualRect(list.model()->index(1, 0)).center();
    sendMouse(viewport, QEvent::MouseButtonPress, pressed, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QTest::qWait(picsort::testing::kPressPauseMs);
    // Down over the later entries, then out of the bottom of the list.
    for (int row : {2, 3}) {
      sendMouse(viewport, QEvent::MouseMove, list.visualRect(list.model()->index(row, 0)).center(), Qt::NoButton,
                Qt::LeftButton, Qt::NoModifier);
    }
    QCOMPARE(entries.selectedRow(), 3);
    const QPoint below(pressed.x(), viewport->height() + 5);
    sendMouse(viewport, QEvent::MouseMove, below, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    sendMouse(viewport, QEvent::MouseButtonRelease, below, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);

    QCOMPARE(recorder.drags.size(), 1);
    QCOMPARE(recorder.drags.constFirst().urls, QList<QUrl>{QUrl::fromLocalFile(desk.folder + "/b.bmp")});
    QTRY_COMPARE(desk.window->session().picturePath(), desk.folder + "/b.bmp");
    QCOMPARE(entries.selectedRow(), 1);
  }

  void draggingAnEntryWhoseNameIsNotUtf8KeepsItsBytes() {
    Desk desk({});
    const QByteArray name = desk.folder.toUtf8() + "/\x8e\xca\x90\x5e.bmp";
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    QVERIFY(fd >= 0);
    ::close(fd);
    v::FileListBox& list = desk.window->fileList();
    auto& entries = desk.window->session().entries();
    entries.reread();
    QCOMPARE(entries.count(), 1);
    DragRecorder recorder;

    handDrag(list.viewport(), list.viewport(), list.visualRect(list.model()->index(0, 0)).center(),
             QPoint(list.viewport()->width(), 10), Qt::NoModifier);

    QCOMPARE(recorder.drags.size(), 1);
    QCOMPARE(recorder.drags.constFirst().uriList,
             QUrl::fromLocalFile(desk.folder).toEncoded() + "/%8E%CA%90%5E.bmp\r\n");
  }

  void ctrlDragOnThePictureHandsItsFileAPlainDragPans_data() {
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPoint>("by");
    QTest::addColumn<bool>("dragged");
    QTest::newRow("Ctrl, beyond the drag distance") << int(Qt::ControlModifier) << QPoint(40, 30) << true;
    QTest::newRow("Ctrl, within the drag distance") << int(Qt::ControlModifier) << QPoint(1, 1) << false;
    QTest::newRow("plain drag") << int(Qt::NoModifier) << QPoint(40, 30) << false;
  }

  void ctrlDragOnThePictureHandsItsFileAPlainDragPans() {
    QFETCH(int, modifiers);
    QFETCH(QPoint, by);
    QFETCH(bool, dragged);
    Desk desk({"a.bmp", "a.xmp"});
    DragRecorder recorder;
    QScrollBar* horizontal = desk.window->pictureView().horizontalScrollBar();
    QScrollBar* vertical = desk.window->pictureView().verticalScrollBar();
    horizontal->setValue(300);
    vertical->setValue(200);
    QWidget* picture = &desk.window->pictureControl();

    handDrag(desk.window->pictureView().viewport(), picture, QPoint(200, 200), by, Qt::KeyboardModifiers(modifiers));

    QVERIFY(!QApplication::overrideCursor());
    if (dragged) {
      QCOMPARE(recorder.drags.size(), 1);
      QCOMPARE(recorder.drags.constFirst().source, picture);
      QCOMPARE(recorder.drags.constFirst().urls,
               (QList<QUrl>{QUrl::fromLocalFile(desk.folder + "/a.bmp"), QUrl::fromLocalFile(desk.folder + "/a.xmp")}));
      QCOMPARE(recorder.drags.constFirst().preferred, Qt::CopyAction);
    } else {
      QVERIFY(recorder.drags.isEmpty());
    }
    // Only the plain drag pans.
    const bool panned = modifiers == Qt::NoModifier;
    QCOMPARE(horizontal->value(), panned ? 300 - by.x() : 300);
    QCOMPARE(vertical->value(), panned ? 200 - by.y() : 200);
  }
};

QTEST_MAIN(DragOutTest)
#include "drag_out_test.moc"
