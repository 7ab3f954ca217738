// The clipboard commands of the real main window: the displayed picture, the
// picture as loaded, the file path and the size attributes.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include "rotateimage/rotate_image_widget.h"
#include "tests/save/save_desk.h"
#include "tests/support/pictures.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/window_controls.h"
#include "view/folder_widgets.h"

using picsort::graphics::Dib;
using picsort::testing::control;
using picsort::testing::SaveDesk;
using picsort::testing::ScriptedModal;

namespace {

// True when `image` shows exactly the colours of `picture`.
bool showsPicture(const QImage& image, const Dib& picture) {
  if (image.size() != QSize(picture.width(), picture.height())) return false;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if ((image.pixel(x, y) & 0xffffffu) != picture.pixel(x, y)) return false;
    }
  }
  return true;
}

}  // namespace

class ClipboardCommandsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() { QGuiApplication::clipboard()->setText(QStringLiteral("before")); }

  void theDisplayedAndTheLoadedPicture() {
    SaveDesk desk({"a.bmp"}, 64, 40);
    picsort::app::MainWindow& w = *desk.window;
    control<QSlider>(w, "TrackBar1").setValue(25);
    control<QToolButton>(w, "ToolButton5").click();  // a quarter turn
    control<QAction>(w, "N31").trigger();            // sepia
    const Dib shown = desk.displayed();
    QCOMPARE(QSize(shown.width(), shown.height()), QSize(10, 16));

    control<QAction>(w, "copy1").trigger();
    QVERIFY(showsPicture(QGuiApplication::clipboard()->image(), shown));

    // The loaded picture: full size, unrotated, without the effect.
    control<QAction>(w, "N7").trigger();
    QVERIFY(showsPicture(QGuiApplication::clipboard()->image(), picsort::testing::patternPicture(64, 40, 1)));
  }

  void anEightBitPictureKeepsItsColours() {
    SaveDesk desk({"a.jpg"}, 48, 32);
    picsort::app::MainWindow& w = *desk.window;
    w.session().setJpegOptions({true, false});  // decode to 236 colours
    w.session().showSelectedEntry();
    QVERIFY(picsort::testing::openEnded(w));
    control<QAction>(w, "N32").trigger();  // negative: the tuned colour table
    const Dib shown = desk.displayed();
    QCOMPARE(shown.bitCount(), 8);
    control<QAction>(w, "copy1").trigger();
    QVERIFY(showsPicture(QGuiApplication::clipboard()->image(), shown));
    control<QAction>(w, "N7").trigger();
    QCOMPARE(w.pictureControl().engine().bitmap().bitCount(), 8);
    QVERIFY(showsPicture(QGuiApplication::clipboard()->image(), w.pictureControl().engine().bitmap()));
  }

  void thePathAndTheSizeAttributes() {
    SaveDesk desk({"a.bmp"}, 64, 40);
    picsort::app::MainWindow& w = *desk.window;
    control<QSlider>(w, "TrackBar1").setValue(50);
    control<QAction>(w, "N2").trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), desk.folder + "/a.bmp");

    // The size as loaded, not as displayed.
    QTest::mouseDClick(&w.sizeLabel(), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Width='64' Height='40'"));
    QCOMPARE(control<QLineEdit>(w, "Edit3").text(), QStringLiteral("Width='64' Height='40'"));
  }

  void afterAFailedLoadTheLastLoadedSizeIsCopied() {
    SaveDesk desk({"a.bmp"}, 64, 40);
    picsort::app::MainWindow& w = *desk.window;
    desk.home.writeFile("pics/b.bmp", "not a picture");
    w.session().entries().reread();
    QVERIFY(w.session().entries().selectName(QStringLiteral("b.bmp")));
    ScriptedModal script;
    w.session().showSelectedEntry();
    QVERIFY(picsort::testing::openEnded(w));
    QVERIFY(w.session().picturePath().isEmpty());

    QTest::mouseDClick(&w.sizeLabel(), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Width='64' Height='40'"));
    // Without a shown file the path command leaves the clipboard alone.
    control<QAction>(w, "N2").trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Width='64' Height='40'"));
  }
};

QTEST_MAIN(ClipboardCommandsTest)
#include "clipboard_commands_test.moc"
