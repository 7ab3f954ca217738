// A camera card with RAW+JPEG pairs and .xmp sidecars in the main window: the
// list shows one entry per group, and copy, move, undo, trash, delete, rename
// and the desktop copy take every member along under one base name; a clash
// of one member asks for a name, and a failure part-way leaves the group
// whole at its source.
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QFileInfo>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstring>

#include "graphics/jpeg_codec.h"
#include "rotateimage/rotate_image_widget.h"
#include "settings/extra_settings.h"
#include "tests/sorting/sorting_desk.h"
#include "tests/support/fault_support.h"
#include "tests/support/pictures.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/window_controls.h"
#include "thumbs/placeholder_picture.h"
#include "thumbs/thumbnail_cell.h"
#include "thumbs/thumbnail_window.h"
#include "tools/tiff_writer.h"
#include "view/folder_widgets.h"
#include "view/full_picture_window.h"

using picsort::app::MainWindow;
using picsort::platform::MsgAnswer;
using picsort::testing::control;
using picsort::testing::ScriptedModal;
using picsort::testing::SortingDesk;
namespace ft = picsort::testing;

namespace {

// The group as the card holds it, and in a target under the picture's base name.
const QStringList kGroup{"IMG_0035.DNG", "IMG_0035.JPG", "img_0035.xmp"};
const QStringList kGroupInTarget{"IMG_0035.DNG", "IMG_0035.JPG", "IMG_0035.xmp"};

// A DNG with a 160 × 120 embedded preview (too small to stand for the RAW,
// so the RAW is developed at half size) and width × height 16-bit samples.
bool writeSmallDng(const QString& path, int width, int height) {
  ft::DngPicture dng;
  dng.rawWidth = width;
  dng.rawHeight = height;
  picsort::graphics::Dib preview = ft::patternPicture(160, 120, 3);
  if (!picsort::graphics::encodeJpeg(preview, 90, dng.previewJpeg).ok()) return false;
  dng.previewWidth = 160;
  dng.previewHeight = 120;
  return ft::writeDng(path.toStdString(), dng);
}

// The card: IMG_0035 as JPEG + DNG + .xmp, IMG_0036.JPG alone, IMG_0037.DNG a RAW
// without a JPEG, and a sidecar without a picture. IMG_0035.JPG is on show.
struct CardDesk {
  explicit CardDesk(int rawSide = 64) : desk({}) {
    ok = ft::writeJpeg((desk.card + "/IMG_0035.JPG").toStdString(), 40, 30, 1) &&
         writeSmallDng(desk.card + "/IMG_0035.DNG", rawSide, rawSide) &&
         ft::writeJpeg((desk.card + "/IMG_0036.JPG").toStdString(), 40, 30, 2) &&
         writeSmallDng(desk.card + "/IMG_0037.DNG", 96, 64);
    desk.home.writeFile("card/img_0035.xmp", "<x:xmpmeta/>");
    desk.home.writeFile("card/lone.xmp", "<x:xmpmeta/>");
    for (const QString& name : kGroup) original[name] = SortingDesk::bytes(desk.card + "/" + name);
    desk.window->session().entries().reread();
    desk.open(QStringLiteral("IMG_0035.JPG"));
  }

  // True when `folder` holds the group with the bytes it had on the card: under
  // its own names, or under `base` and each member's extension.
  bool holdsGroup(const QString& folder, const QString& base = QString()) const {
    for (const QString& name : kGroup) {
      const QString there = base.isEmpty() ? name : base + name.mid(name.indexOf('.'));
      if (SortingDesk::bytes(folder + "/" + there) != original.value(name)) return false;
    }
    return true;
  }
  bool cardLacksGroup() const {
    return std::none_of(kGroup.begin(), kGroup.end(),
                        [this](const QString& name) { return QFileInfo::exists(desk.card + "/" + name); });
  }

  SortingDesk desk;
  QMap<QString, QByteArray> original;
  bool ok = false;
};

// A script step for the options dialog: sets the grouping switch, then presses 保存.
std::function<int(QDialog&)> saveGrouping(bool on) {
  return [on](QDialog& dialog) {
    dialog.show();
    control<QCheckBox>(dialog, "groupCheck").setChecked(on);
    control<QPushButton>(dialog, "okbutton").click();
    dialog.hide();
    return int(QDialog::Accepted);
  };
}

}  // namespace

class CompanionWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void theListShowsOneEntryPerGroupUntilGroupingIsSwitchedOff() {
    CardDesk card;
    QVERIFY(card.ok);
    QCOMPARE(card.desk.listed(), (QStringList{"IMG_0035.JPG (+DNG,XMP)", "IMG_0036.JPG", "IMG_0037.DNG"}));
    QCOMPARE(card.desk.shown(), card.desk.card + "/IMG_0035.JPG");

    ScriptedModal script;
    script.dialog(QStringLiteral("OptionsDialog"), saveGrouping(false));
    control<QAction>(*card.desk.window, "N9").trigger();
    QCOMPARE(card.desk.listed(), (QStringList{"IMG_0035.DNG", "IMG_0035.JPG", "IMG_0036.JPG", "IMG_0037.DNG"}));
    QCOMPARE(card.desk.selected(), QStringLiteral("IMG_0035.JPG"));
    // Kept in picsort.ini, read again at the next start.
    picsort::settings::ExtraSettings stored(
        picsort::settings::ExtraSettings::pathBeside(card.desk.home.settingsPath()));
    QVERIFY(stored.load().ok());
    QVERIFY(!stored.companionGrouping());
    picsort::app::MainWindow next({});
    QVERIFY(!next.session().entries().grouping());

    // Without grouping a move takes the JPEG alone.
    const QString x = card.desk.destination(1, QStringLiteral("x"));
    control<QCheckBox>(*card.desk.window, "delcheckf").setChecked(true);
    card.desk.press(1);
    QCOMPARE(SortingDesk::entries(x), QStringList{"IMG_0035.JPG"});
    QVERIFY(QFileInfo::exists(card.desk.card + "/IMG_0035.DNG"));
  }

  // A companion named from outside (a drop, the command line) selects its group and shows the picture that stands for
  // it.
  void aCompanionHandedOverSelectsItsGroup() {
    CardDesk card;
    QVERIFY(card.ok);
    card.desk.open(QStringLiteral("IMG_0036.JPG"));
    card.desk.window->openHandedOverPath(card.desk.card + "/img_0035.dng");
    QCOMPARE(card.desk.selected(), QStringLiteral("IMG_0035.JPG (+DNG,XMP)"));
    QCOMPARE(card.desk.shown(), card.desk.card + "/IMG_0035.JPG");
  }

  // A member named by its own name (a double click on the RAW in a file
  // manager) is the picture shown, its group's entry selected; a sort of it
  // still takes the whole group.
  void aNamedMemberIsTheFileShown() {
    CardDesk card;
    QVERIFY(card.ok);
    card.desk.open(QStringLiteral("IMG_0036.JPG"));
    card.desk.window->openHandedOverPath(card.desk.card + "/IMG_0035.DNG");
    QCOMPARE(card.desk.selected(), QStringLiteral("IMG_0035.JPG (+DNG,XMP)"));
    QTRY_COMPARE(card.desk.shown(), card.desk.card + "/IMG_0035.DNG");
    // The RAW's half-size development, not the JPEG's 40 pixels.
    QCOMPARE(card.desk.window->session().loadedSize().width, 32);
  }

  void aRawWithoutJpegOpensThroughItsPlugin() {
    CardDesk card;
    QVERIFY(card.ok);
    card.desk.open(QStringLiteral("IMG_0037.DNG"));
    QCOMPARE(card.desk.shown(), card.desk.card + "/IMG_0037.DNG");
    QCOMPARE(card.desk.window->session().loadedSize().width, 48);
    QCOMPARE(card.desk.window->session().loadedSize().height, 32);
  }

  // The thumbnail window and the full-picture window show what the main window shows.
  void theThumbnailAndFullPictureWindowsShowTheRaw() {
    CardDesk card;
    QVERIFY(card.ok);
    MainWindow& window = *card.desk.window;
    window.show();
    control<QAction>(window, "N21").trigger();
    const picsort::thumbs::ThumbnailWindow& tumb = control<picsort::thumbs::ThumbnailWindow>(window, "tumb");
    // The group's entry by its JPEG, the lone JPEG, and the lone RAW by its preview.
    for (int k = 0; k < 3; ++k) {
      QTRY_VERIFY(tumb.cell(k)->hasPicture());
      QVERIFY(tumb.cell(k)->picture() != picsort::thumbs::placeholderPicture());
    }

    card.desk.open(QStringLiteral("IMG_0037.DNG"));
    QTest::mouseDClick(&window.pictureControl(), Qt::LeftButton, Qt::NoModifier,
                       window.pictureControl().rect().center());
    picsort::view::FullPictureWindow& full = control<picsort::view::FullPictureWindow>(window, "Form2");
    QVERIFY(full.isVisible());
    const auto& bitmap = control<picsort::rotateimage::RotateImageWidget>(full, "R2Image1").engine().bitmap();
    QCOMPARE(bitmap.width(), 48);
    QCOMPARE(bitmap.height(), 32);
  }

  void copyAndMoveTakeTheGroupAndUndoBringsItBack_data() {
    QTest::addColumn<bool>("move");
    QTest::newRow("copy") << false;
    QTest::newRow("move") << true;
  }

  void copyAndMoveTakeTheGroupAndUndoBringsItBack() {
    QFETCH(bool, move);
    CardDesk card;
    QVERIFY(card.ok);
    const QString x = card.desk.destination(1, QStringLiteral("x"));
    control<QCheckBox>(*card.desk.window, "delcheckf").setChecked(move);
    ScriptedModal script;
    card.desk.press(1);
    QCOMPARE(SortingDesk::entries(x), kGroupInTarget);
    QVERIFY(card.holdsGroup(x, QStringLiteral("IMG_0035")));
    QCOMPARE(card.cardLacksGroup(), move);
    QCOMPARE(card.desk.shown(), card.desk.card + "/IMG_0036.JPG");

    control<QAction>(*card.desk.window, "Undo1").trigger();
    QVERIFY(SortingDesk::entries(x).isEmpty());
    QVERIFY(card.holdsGroup(card.desk.card));
    QVERIFY(script.shown().isEmpty());
  }

  // A clash of the RAW alone is a clash of the group: the file-name dialog
  // comes, and a name that still clashes gets the prefix for every member.
  void aClashOfTheRawAloneAsksForANameForTheWholeGroup_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("base");  // the group's base name in the target
    QTest::newRow("another name") << "Trip.JPG"
                                  << "Trip";
    QTest::newRow("the same name, so the prefix") << "IMG_0035.JPG"
                                                  << "コピー_IMG_0035";
  }

  void aClashOfTheRawAloneAsksForANameForTheWholeGroup() {
    QFETCH(QString, typed);
    QFETCH(QString, base);
    CardDesk card;
    QVERIFY(card.ok);
    const QString x = card.desk.destination(1, QStringLiteral("x"));
    card.desk.home.writeFile("x/IMG_0035.DNG", "another camera's RAW");
    ScriptedModal script;
    QString offered;
    script.dialog(QStringLiteral("FileNameDialog"), ft::answerFileName(&offered, typed));
    card.desk.press(1);
    QCOMPARE(offered, QStringLiteral("IMG_0035.JPG"));
    QCOMPARE(SortingDesk::bytes(x + "/IMG_0035.DNG"), QByteArray("another camera's RAW"));
    QVERIFY(card.holdsGroup(x, base));
    QVERIFY(!QFileInfo::exists(x + "/IMG_0035.JPG"));
    // The undo takes back the renamed group and leaves the other RAW alone.
    control<QAction>(*card.desk.window, "Undo1").trigger();
    QCOMPARE(SortingDesk::entries(x), QStringList{"IMG_0035.DNG"});
    QVERIFY(card.holdsGroup(card.desk.card));
  }

  void theDesktopCopyTakesTheGroup() {
    CardDesk card;
    QVERIFY(card.ok);
    const QString desktop = card.desk.home.makeFolder(QStringLiteral("home/Desktop"));
    ScriptedModal script;
    control<QPushButton>(*card.desk.window, "BitBtn1").click();
    QVERIFY(card.holdsGroup(desktop, QStringLiteral("IMG_0035")));
    QVERIFY(card.holdsGroup(card.desk.card));
  }

  void trashDeleteAndRenameTakeTheGroup_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("trash") << "N10";
    QTest::newRow("delete") << "Delete1";
    QTest::newRow("rename") << "Rename1";
  }

  void trashDeleteAndRenameTakeTheGroup() {
    QFETCH(QString, command);
    CardDesk card;
    QVERIFY(card.ok);
    ScriptedModal script;
    if (command == "Delete1") script.message(MsgAnswer::Ok);
    if (command == "Rename1") script.dialog(QStringLiteral("FileNameDialog"), ft::answerFileName(nullptr, "Trip.JPG"));
    control<QAction>(*card.desk.window, command.toLatin1().constData()).trigger();
    QVERIFY(card.cardLacksGroup());
    if (command == "N10") {
      QVERIFY(card.holdsGroup(card.desk.home.trashFiles()));
      QCOMPARE(card.desk.shown(), card.desk.card + "/IMG_0036.JPG");
    } else if (command == "Rename1") {
      QVERIFY(card.holdsGroup(card.desk.card, QStringLiteral("Trip")));
      QCOMPARE(card.desk.selected(), QStringLiteral("Trip.JPG (+DNG,XMP)"));
    } else {
      QCOMPARE(SortingDesk::entries(card.desk.card), (QStringList{"IMG_0036.JPG", "IMG_0037.DNG", "lone.xmp"}));
    }
  }

  // The JPEG fits the small volume, the RAW does not: the move stops at the
  // second member and the JPEG goes back, so the group stays whole on the card.
  void aFailureOnTheSecondMemberLeavesTheGroupAtItsSource_data() {
    QTest::addColumn<bool>("move");
    QTest::newRow("copy") << false;
    QTest::newRow("move") << true;
  }

  void aFailureOnTheSecondMemberLeavesTheGroupAtItsSource() {
    QFETCH(bool, move);
    CardDesk card(256);  // a RAW of 128 KiB, the JPEG of a few hundred bytes
    QVERIFY(card.ok);
    const QString x = card.desk.destination(1, QStringLiteral("x"));
    control<QCheckBox>(*card.desk.window, "delcheckf").setChecked(move);
    const auto outcome = ft::runInChild(
        true,
        [&] {
          if (const int error = ft::mountTmpfs(x.toStdString(), "64k"); error != 0) {
            ft::skipChild(std::string("mount tmpfs: ") + std::strerror(error));
          }
          ScriptedModal script;
          script.message(MsgAnswer::Ok);
          card.desk.press(1);
          QVERIFY2(script.last().text.startsWith(QStringLiteral("操作を完了できませんでした。")),
                   qPrintable(script.last().text));
          QVERIFY2(script.last().text.contains(QStringLiteral("「IMG_0035.DNG」")), qPrintable(script.last().text));
          QVERIFY(card.holdsGroup(card.desk.card));
          QVERIFY(SortingDesk::entries(x).isEmpty());
          QVERIFY(card.desk.undoList().isEmpty());
        },
        [] { return QTest::currentTestFailed(); });
    if (outcome.skipped) QSKIP(outcome.skipReason.c_str());
    QVERIFY2(outcome.passed, "the checks in the child failed (see its output above)");
  }
};

QTEST_MAIN(CompanionWindowTest)
#include "companion_window_test.moc"
