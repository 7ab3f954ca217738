// The thumbnail window over the real main window: cells and paging, the
// click that opens a picture, following opens, folder changes and deletions,
// placement and the close rules, plug-in pictures and the placeholder, and the
// cells decoded in parallel: each in its own cell, stale pages dropped.
#include "thumbs/thumbnail_window.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QToolButton>

#include "app/main_window.h"
#include "plugins/plugin_host.h"
#include "settings/settings_table.h"
#include "tests/support/pictures.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_controls.h"
#include "thumbs/cell_picture.h"
#include "thumbs/placeholder_picture.h"
#include "thumbs/thumbnail_cell.h"
#include "thumbs/thumbnail_commands.h"
#include "thumbs/thumbnail_source.h"
#include "tools/png_writer.h"
#include "view/folder_widgets.h"

namespace s = picsort::settings::line;
using picsort::app::MainWindow;
using picsort::platform::MsgAnswer;
using picsort::testing::commands;
using picsort::testing::control;
using picsort::testing::ScriptedModal;
using picsort::testing::TempHome;
using picsort::thumbs::ThumbnailCommands;

namespace {

// Picture i of a folder is (20 + 4 i) × 96 and named by its width, so its
// cell is exactly that wide and tells which entry it shows.
int widthOf(int i) { return 20 + 4 * i; }
QString nameOf(int i) { return QStringLiteral("w%1.bmp").arg(widthOf(i), 3, 10, QLatin1Char('0')); }

QString pictureFolder(const TempHome& home, const QString& relative, int count) {
  const QString folder = home.makeFolder(relative);
  for (int i = 0; i < count; ++i) {
    if (!picsort::testing::writeBmp((folder + "/" + nameOf(i)).toStdString(), widthOf(i), 96, i)) return {};
  }
  return folder;
}

// The thumbnail window the main window created.
picsort::thumbs::ThumbnailWindow& thumbnailWindow(const MainWindow& window) {
  return control<picsort::thumbs::ThumbnailWindow>(window, "tumb");
}

// The widths of the five cells' pictures once the page is decoded, -1 for an empty cell.
QList<int> cellWidths(const picsort::thumbs::ThumbnailWindow& tumb) {
  // A page still decoding after the wait gives no widths, which no expectation matches.
  if (!QTest::qWaitFor([&] { return !tumb.decoding(); })) return {};
  QList<int> widths;
  for (int k = 0; k < 5; ++k) widths << (tumb.cell(k)->hasPicture() ? tumb.cell(k)->width() : -1);
  return widths;
}

// The widths the cells should show for entries first, first + 1, ... of a list of `count`.
QList<int> expectedWidths(int first, int count) {
  QList<int> widths;
  for (int k = 0; k < 5; ++k) widths << (first + k < count ? widthOf(first + k) : -1);
  return widths;
}

// Cell k shows list entry (position + k), read from the entry's name.
void checkPageMatchesList(MainWindow& window) {
  const picsort::thumbs::ThumbnailWindow& tumb = thumbnailWindow(window);
  QTRY_VERIFY(!tumb.decoding());
  QCOMPARE(tumb.paging().count(), window.session().entries().count());
  for (int k = 0; k < 5; ++k) {
    const int entry = tumb.paging().position() + k;
    if (entry >= window.session().entries().count()) {
      QVERIFY(!tumb.cell(k)->hasPicture());
      continue;
    }
    QVERIFY(tumb.cell(k)->hasPicture());
    QCOMPARE(tumb.cell(k)->width(), window.session().entries().rowText(entry).mid(1, 3).toInt());
  }
}

void openEntry(MainWindow& window, int index) {
  window.session().entries().selectRow(index);
  window.session().showSelectedEntry();
}

QString writePng(const QString& path, int width, int height, std::uint8_t red) {
  picsort::testing::PngPicture png;
  png.width = width;
  png.height = height;
  for (int i = 0; i < width * height; ++i) png.rows.insert(png.rows.end(), {red, 0x10, 0x20});
  QFile file(path);
  const std::string bytes = picsort::testing::encodePng(png);
  if (bytes.empty() || !file.open(QIODevice::WriteOnly)) return {};
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  return path;
}

// A folder of JPEG, PNG and BMP pictures in turn, entry i (20 + 4 i) × 96 and
// named p00, p01, ... in list order; entry `big` is a 12 MP JPEG instead, whose
// reduced decode is the slowest of the page by far.
QString mixedFolder(const TempHome& home, const QString& relative, int count, int big) {
  const QString folder = home.makeFolder(relative);
  for (int i = 0; i < count; ++i) {
    const QString stem = folder + QStringLiteral("/p%1").arg(i, 2, 10, QLatin1Char('0'));
    bool written = false;
    if (i == big) {
      written = picsort::testing::writeJpeg((stem + ".jpg").toStdString(), 4000, 3000, i);
    } else if (i % 3 == 0) {
      written = picsort::testing::writeJpeg((stem + ".jpg").toStdString(), widthOf(i), 96, i);
    } else if (i % 3 == 1) {
      written = !writePng(stem + ".png", widthOf(i), 96, static_cast<std::uint8_t>(i)).isEmpty();
    } else {
      written = picsort::testing::writeBmp((stem + ".bmp").toStdString(), widthOf(i), 96, i);
    }
    if (!written) return {};
  }
  return folder;
}

// The main window's services with a plug-in host of its own: a thumbnail
// window over them decodes through that host; everything else is the main window's.
class OtherPlugins final : public picsort::session::WindowServices {
 public:
  OtherPlugins(MainWindow& window, const QString& folder) : main_(window), plugins_(folder.toStdString()) {}

  QWidget& window() override { return main_.window(); }
  QString programFolder() const override { return main_.programFolder(); }
  QString settingsPath() const override { return main_.settingsPath(); }
  picsort::settings::SettingsList& settings() override { return main_.settings(); }
  picsort::settings::ExtraSettings& extraSettings() override { return main_.extraSettings(); }
  bool saveSettings() override { return main_.saveSettings(); }
  picsort::plugins::PluginHost& plugins() override { return plugins_; }
  picsort::options::FolderBrowseDialog& folderBrowser() override { return main_.folderBrowser(); }
  picsort::session::Session& session() override { return main_.session(); }
  void reportDone(const QString& text) override { main_.reportDone(text); }

 private:
  MainWindow& main_;
  picsort::plugins::PluginHost plugins_;
};

}  // namespace

class ThumbnailWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void cellsAndPageButtons() {
    TempHome home;
    const QString folder = pictureFolder(home, "pics", 12);
    MainWindow window({});
    QVERIFY(window.goToFolder(folder));
    control<QToolButton>(window, "ToolButton6").click();
    picsort::thumbs::ThumbnailWindow& tumb = thumbnailWindow(window);
    QVERIFY(commands<ThumbnailCommands>(window).shown());
    QVERIFY(tumb.isVisible());
    QCOMPARE(tumb.windowTitle(), QStringLiteral("縮小表示"));
    QVERIFY(tumb.windowFlags() & Qt::WindowStaysOnTopHint);
    for (int k = 0; k < 5; ++k) {
      QCOMPARE(tumb.cell(k)->parentWidget(), &control<QWidget>(tumb, "Panel1"));
      QCOMPARE(tumb.cell(k)->pos(), QPoint(7, 102 * k + 6));
      QCOMPARE(tumb.cell(k)->height(), 96);
    }
    QCOMPARE(cellWidths(tumb), expectedWidths(0, 12));

    // ▼ 0, 5, 7; ▲ from 7 to 2, then 0.
    QToolButton* const previousPage = &control<QToolButton>(tumb, "SpeedButton1");
    QToolButton* const nextPage = &control<QToolButton>(tumb, "SpeedButton2");
    const struct {
      QToolButton* button;
      int position;
      bool previous, next;
    } steps[] = {{nullptr, 0, false, true},
                 {nextPage, 5, true, true},
                 {nextPage, 7, true, false},
                 {previousPage, 2, true, true},
                 {previousPage, 0, false, true}};
    for (const auto& step : steps) {
      if (step.button) QTest::mouseClick(step.button, Qt::LeftButton);
      QCOMPARE(tumb.paging().position(), step.position);
      QCOMPARE(previousPage->isEnabled(), step.previous);
      QCOMPARE(nextPage->isEnabled(), step.next);
      QCOMPARE(cellWidths(tumb), expectedWidths(step.position, 12));
    }
  }

  void shortListsDoNotPage() {
    const struct {
      int count;
      int opened;
    } cases[] = {{0, -1}, {3, 2}, {5, 4}};
    for (const auto& c : cases) {
      TempHome home;
      const QString folder = pictureFolder(home, "pics", c.count);
      MainWindow window({});
      QVERIFY(window.goToFolder(folder));
      control<QAction>(window, "N21").trigger();
      const picsort::thumbs::ThumbnailWindow& tumb = thumbnailWindow(window);
      QCOMPARE(cellWidths(tumb), expectedWidths(0, c.count));
      QVERIFY(!control<QToolButton>(tumb, "SpeedButton1").isEnabled());
      QVERIFY(!control<QToolButton>(tumb, "SpeedButton2").isEnabled());
      if (c.opened >= 0) openEntry(window, c.opened);
      QCOMPARE(tumb.paging().position(), 0);
      QCOMPARE(cellWidths(tumb), expectedWidths(0, c.count));
    }
  }

  void clickOpensThePictureAndKeepsThePage() {
    TempHome home;
    const QString folder = pictureFolder(home, "pics", 12);
    MainWindow window({});
    QVERIFY(window.goToFolder(folder));
    control<QAction>(window, "N21").trigger();
    picsort::thumbs::ThumbnailWindow& tumb = thumbnailWindow(window);
    control<QToolButton>(tumb, "SpeedButton2").click();
    QCOMPARE(tumb.paging().position(), 5);
    QTest::mouseClick(tumb.cell(2), Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(picsort::testing::openEnded(window));
    QCOMPARE(window.session().entries().selectedRow(), 7);
    QCOMPARE(window.session().picturePath(), folder + "/" + nameOf(7));
    QCOMPARE(window.windowTitle(), QStringLiteral("PICSORT  [ %1×96 ]").arg(widthOf(7)));
    // Opened from the window itself: the page does not move to centre entry 7.
    QCOMPARE(tumb.paging().position(), 5);
    QCOMPARE(cellWidths(tumb), expectedWidths(5, 12));
  }

  void followsPicturesOpenedInTheMainWindow() {
    TempHome home;
    const QString folder = pictureFolder(home, "pics", 20);
    MainWindow window({});
    QVERIFY(window.goToFolder(folder));
    control<QAction>(window, "N21").trigger();
    const picsort::thumbs::ThumbnailWindow& tumb = thumbnailWindow(window);
    const struct { int opened, position; } cases[] = {{9, 7}, {19, 15}, {1, 0}, {0, 0}, {10, 8}};
    for (const auto& c : cases) {
      openEntry(window, c.opened);
      QCOMPARE(tumb.paging().position(), c.position);
      QCOMPARE(cellWidths(tumb), expectedWidths(c.position, 20));
    }
    // A file more: the next open builds the pages again from the top, then follows.
    QVERIFY(picsort::testing::writeBmp((folder + "/" + nameOf(20)).toStdString(), widthOf(20), 96));
    control<QAction>(window, "N6").trigger();
    QCOMPARE(tumb.paging().count(), 21);
    QCOMPARE(tumb.paging().position(), 8);
    checkPageMatchesList(window);
  }

  void rebuildsAfterAFolderChange() {
    TempHome home;
    const QString many = pictureFolder(home, "many", 12);
    const QString few = pictureFolder(home, "few", 3);
    MainWindow window({});
    QVERIFY(window.goToFolder(many));
    control<QAction>(window, "N21").trigger();
    const picsort::thumbs::ThumbnailWindow& tumb = thumbnailWindow(window);
    openEntry(window, 11);
    QCOMPARE(tumb.paging().position(), 7);
    QVERIFY(window.goToFolder(few));
    QCOMPARE(tumb.paging().count(), 3);
    QCOMPARE(tumb.paging().position(), 0);
    QCOMPARE(cellWidths(tumb), expectedWidths(0, 3));
    QVERIFY(!control<QToolButton>(tumb, "SpeedButton2").isEnabled());
  }

  void deletionsLeaveAConsistentPage() {
    TempHome home;
    const QString folder = pictureFolder(home, "pics", 7);
    MainWindow window({});
    QVERIFY(window.goToFolder(folder));
    control<QAction>(window, "N21").trigger();
    // 7 → 6 (page reloaded), 6 → 5 (pages rebuilt), 5 → 4, ..., 1 → none (nothing left to open).
    for (int opened : {6, 3, 4, 0, 2, 1, 0}) {
      openEntry(window, opened);
      const int before = window.session().entries().count();
      {
        ScriptedModal modal;
        const QString shown = window.session().entries().rowText(window.session().entries().selectedRow());
        modal.message(MsgAnswer::Ok,
                      QStringLiteral("%1 をゴミ箱に入れずに削除します。\n\n削除したファイルを元に戻す事は"
                                     "出来ません\n\n削除しますか？")
                          .arg(shown));
        control<QAction>(window, "Delete1").trigger();
      }
      QCOMPARE(window.session().entries().count(), before - 1);
      checkPageMatchesList(window);
    }
    const picsort::thumbs::ThumbnailWindow& tumb = thumbnailWindow(window);
    QVERIFY(!control<QToolButton>(tumb, "SpeedButton1").isEnabled() &&
            !control<QToolButton>(tumb, "SpeedButton2").isEnabled());
  }

  void placementAndTheCloseRules() {
    TempHome home;
    const QString folder = pictureFolder(home, "pics", 2);
    MainWindow window({});
    window.move(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.goToFolder(folder));
    picsort::thumbs::ThumbnailWindow& tumb = thumbnailWindow(window);

    // Lines 67 and 68 empty: left of the main window, at its folder panel's height.
    QCoreApplication::processEvents();
    const int panelTop = window.y() + control<QWidget>(window, "Panel1").mapTo(&window, QPoint()).y();
    QVERIFY(panelTop > window.y());
    control<QAction>(window, "N21").trigger();
    QCOMPARE(tumb.pos(), QPoint(window.frameGeometry().left() - tumb.frameGeometry().width(), panelTop));

    // Closing records the place; the next show goes back there.
    tumb.move(410, 120);
    control<QAction>(window, "N21").trigger();
    QVERIFY(!tumb.isVisible());
    QVERIFY(!commands<ThumbnailCommands>(window).shown());
    QCOMPARE(window.settings().raw(s::thumbTop), std::string("120"));
    QCOMPARE(window.settings().raw(s::thumbLeft), std::string("410"));
    QVERIFY(tumb.cell(0) == nullptr);
    control<QAction>(window, "N21").trigger();
    QCOMPARE(tumb.pos(), QPoint(410, 120));
    QTRY_VERIFY(tumb.cell(0)->hasPicture());

    // The close box runs the same close handling.
    tumb.move(420, 130);
    QVERIFY(tumb.close());
    QVERIFY(!commands<ThumbnailCommands>(window).shown());
    QCOMPARE(window.settings().raw(s::thumbTop), std::string("130"));

    // Closing the main window only hides it: the place of the last close stays.
    window.settings().setRaw(s::thumbTop, "x");
    window.settings().setRaw(s::thumbLeft, "40");
    control<QAction>(window, "N21").trigger();
    QCOMPARE(tumb.pos(), QPoint(40, panelTop));
    tumb.move(500, 500);
    window.close();
    QVERIFY(!tumb.isVisible());
    QCOMPARE(window.settings().raw(s::thumbTop), std::string("x"));
    QCOMPARE(window.settings().raw(s::thumbLeft), std::string("40"));
    QFile saved(home.settingsPath());
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = saved.readAll().split('\n');
    QCOMPARE(lines.value(s::thumbTop), QByteArray("x\r"));
    QCOMPARE(lines.value(s::thumbLeft), QByteArray("40\r"));
  }

  void pluginPicturesAndThePlaceholder() {
    TempHome home;
    const QString folder = home.makeFolder("pics");
    QVERIFY(!writePng(folder + "/A.PNG", 32, 24, 0xE0).isEmpty());
    home.writeFile("pics/b.jpg", "no picture inside");
    home.writeFile("pics/c.gif", "GIF? no");
    QVERIFY(picsort::testing::writeJpeg((folder + "/d.jpg").toStdString(), 1600, 1200));
    MainWindow window({});
    // The window's plug-ins are those of its program folder, the build's plug-in folder.
    QCOMPARE(QDir(window.programFolder()).canonicalPath(), QDir(QStringLiteral(PICSORT_SPI_DIR)).canonicalPath());
    QVERIFY(window.goToFolder(folder));
    control<QAction>(window, "N21").trigger();
    const picsort::thumbs::ThumbnailWindow& tumb = thumbnailWindow(window);
    QTRY_VERIFY(!tumb.decoding());
    const QImage& placeholder = picsort::thumbs::placeholderPicture();
    QCOMPARE(placeholder.size(), QSize(128, 96));

    // A.PNG through the PNG plug-in, enlarged to the slot.
    QCOMPARE(tumb.cell(0)->size(), QSize(128, 96));
    QVERIFY(tumb.cell(0)->picture() != placeholder);
    QCOMPARE(qRed(tumb.cell(0)->picture().pixel(64, 48)), 0xE0);
    // Undecodable files show the placeholder at 128 × 96.
    for (int k : {1, 2}) {
      QCOMPARE(tumb.cell(k)->size(), QSize(128, 96));
      QCOMPARE(tumb.cell(k)->picture(), placeholder);
    }
    // 1600 × 1200 decoded at one eighth: 127 × 95.
    QCOMPARE(tumb.cell(3)->size(), QSize(127, 95));
    QVERIFY(!tumb.cell(4)->hasPicture());

    // Without plug-ins the PNG gets the placeholder too.
    OtherPlugins noPlugins(window, home.makeFolder("none"));
    picsort::thumbs::ThumbnailWindow bare(noPlugins);
    bare.show();  // the cells are made and the pages built
    QTRY_VERIFY(!bare.decoding());
    QCOMPARE(bare.cell(0)->picture(), placeholder);
  }

  void mixedPagesDecodedInParallelLandInTheirOwnCells() {
    TempHome home;
    const QString folder = mixedFolder(home, "pics", 12, -1);
    QVERIFY(!folder.isEmpty());
    MainWindow window({});
    QVERIFY(window.goToFolder(folder));
    control<QAction>(window, "N21").trigger();
    picsort::thumbs::ThumbnailWindow& tumb = thumbnailWindow(window);
    // Each cell holds exactly the picture a decode of its file on its own makes.
    const auto cellsShowTheirFiles = [&] {
      for (int k = 0; k < 5; ++k) {
        const QString name = window.session().entries().rowText(tumb.paging().position() + k);
        const picsort::thumbs::CellPicture alone =
            picsort::thumbs::makeCellPicture((folder + "/" + name).toStdString(), window.plugins());
        if (tumb.cell(k)->picture() != alone.image) return false;
      }
      return true;
    };
    QCOMPARE(cellWidths(tumb), expectedWidths(0, 12));
    QVERIFY(cellsShowTheirFiles());
    for (const int position : {5, 7}) {
      QTest::mouseClick(&control<QToolButton>(tumb, "SpeedButton2"), Qt::LeftButton);
      QCOMPARE(tumb.paging().position(), position);
      QCOMPARE(cellWidths(tumb), expectedWidths(position, 12));
      QVERIFY(cellsShowTheirFiles());
    }
  }

  void staleCellsAreDroppedAfterAFastDoublePageTurnAndAFolderChange() {
    TempHome home;
    // Entry 5 (first cell of the page at 5) is slow; the page at 7 no longer shows it.
    const QString slow = mixedFolder(home, "slow", 12, 5);
    const QString other = pictureFolder(home, "other", 3);
    QVERIFY(!slow.isEmpty() && !other.isEmpty());
    MainWindow window({});
    QElapsedTimer decodeTime;
    decodeTime.start();
    picsort::graphics::Dib big;
    QCOMPARE(picsort::thumbs::loadThumbnail((slow + "/p05.jpg").toStdString(), window.plugins(), big),
             picsort::thumbs::ThumbnailOutcome::Picture);
    // Long enough for a stale decode of that file to have come back.
    const int settle = static_cast<int>(3 * decodeTime.elapsed()) + 100;

    QVERIFY(window.goToFolder(slow));
    control<QAction>(window, "N21").trigger();
    picsort::thumbs::ThumbnailWindow& tumb = thumbnailWindow(window);
    QTRY_VERIFY(!tumb.decoding());
    // Two presses of ▼ in a row, before the page at 5 can come back.
    QTest::mouseClick(&control<QToolButton>(tumb, "SpeedButton2"), Qt::LeftButton);
    QTest::mouseClick(&control<QToolButton>(tumb, "SpeedButton2"), Qt::LeftButton);
    QCOMPARE(tumb.paging().position(), 7);
    QCOMPARE(cellWidths(tumb), expectedWidths(7, 12));
    QTest::qWait(settle);
    QCOMPARE(cellWidths(tumb), expectedWidths(7, 12));

    // Back to the page with the slow file, then another folder while it decodes.
    QTest::mouseClick(&control<QToolButton>(tumb, "SpeedButton1"), Qt::LeftButton);
    QCOMPARE(tumb.paging().position(), 2);
    QVERIFY(window.goToFolder(other));
    QCOMPARE(cellWidths(tumb), expectedWidths(0, 3));
    QTest::qWait(settle);
    QCOMPARE(cellWidths(tumb), expectedWidths(0, 3));
  }
};

QTEST_MAIN(ThumbnailWindowTest)
#include "thumbnail_window_test.moc"
