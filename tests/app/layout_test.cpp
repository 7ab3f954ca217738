// The main window at the designed 723 × 557 and at 1900 × 1250, in Japanese
// and in English, on an X display with a window manager: no caption, heading
// or tool bar text cut; the folder panel as designed on the small window and
// wide enough for a camera name with its group mark on the large one; a long
// entry elided with its whole name as the hint; and a width the user dragged
// kept across a restart.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHelpEvent>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTranslator>
#include <memory>

#include "app/destination_page.h"
#include "app/folder_panel_width.h"
#include "app/main_window.h"
#include "app/ui_language.h"
#include "settings/settings_table.h"
#include "tests/support/cut_texts.h"
#include "tests/support/pictures.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_controls.h"
#include "view/folder_widgets.h"

using picsort::app::MainWindow;
namespace s = picsort::settings::line;
using picsort::testing::control;

namespace {

const QString kGrouped = QStringLiteral("IMG_0111.JPG (+DNG,XMP)");

// A card with a picture and its RAW and XMP companions, shown as one entry.
QString writeCard(picsort::testing::TempHome& home) {
  const QString card = home.makeFolder(QStringLiteral("DCIM/100CANON"));
  picsort::testing::writeJpeg((card + QStringLiteral("/IMG_0111.JPG")).toStdString(), 60, 40, 1);
  for (const char* companion : {"/IMG_0111.DNG", "/IMG_0111.XMP"}) {
    QFile file(card + QLatin1String(companion));
    if (!file.open(QIODevice::WriteOnly) || file.write("companion") != 9) return {};
  }
  return card;
}

// A main window on `card` whose outer size is `size`, on show.
std::unique_ptr<MainWindow> openWindow(const QString& card, QSize size) {
  auto window = std::make_unique<MainWindow>(QStringList{card});
  window->show();
  if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
  // openbox frames the window a moment after it maps.
  if (!QTest::qWaitFor([&] { return window->windowHandle()->frameMargins().top() > 0; }, 3000)) return nullptr;
  // The start's own frame correction holds the stored frame for a few looks
  // first (longer on a busy machine): the size is asked for again until it holds
  // as a user's resize after the start would.
  QTest::qWait(300);
  QElapsedTimer clock;
  clock.start();
  int held = 0;
  while (held < 10) {
    if (clock.hasExpired(10000)) return nullptr;
    if (window->frameGeometry().size() == size) {
      ++held;
    } else {
      held = 0;
      const QMargins frame = window->windowHandle()->frameMargins();
      window->resize(size.width() - frame.left() - frame.right(), size.height() - frame.top() - frame.bottom());
    }
    QTest::qWait(50);
  }
  // The folder panel takes its share once the splitter has its size.
  QTest::qWait(200);
  return window;
}

// The texts of the main window that do not fit: the controls', the tool bar's and the pages' headings.
QStringList cutInWindow(MainWindow& window) {
  QStringList cut = picsort::testing::cutTexts(window);
  for (auto* button : control<QToolBar>(window, "ToolBar1").findChildren<QToolButton*>()) {
    if (!button->isVisible() || button->text().isEmpty()) continue;
    if (button->toolButtonStyle() == Qt::ToolButtonIconOnly) {
      if (!button->toolTip().contains(button->text())) cut << button->text() + QStringLiteral(" (not in its hint)");
    } else if (button->fontMetrics().horizontalAdvance(button->text()) > button->width()) {
      cut << button->text();
    }
  }
  // The heading is drawn clipped to its line: cut, its ink would reach the line's right end.
  auto& pages = control<QTabWidget>(window, "PageControl1");
  for (int index = 0; index < pages.count(); ++index) {
    pages.setCurrentIndex(index);
    auto* page = static_cast<picsort::app::DestinationPage*>(pages.widget(index));
    const QImage picture = page->grab().toImage();
    const QRect line = page->headingRect();
    const QRgb background = picture.pixel(line.right(), line.bottom());
    int inkRight = -1;
    for (int y = line.top(); y <= line.bottom(); ++y)
      for (int x = line.left(); x <= line.right(); ++x)
        if (picture.pixel(x, y) != background) inkRight = std::max(inkRight, x);
    if (inkRight < 0 || inkRight >= line.right() - 1) cut << page->heading();
  }
  cut.removeDuplicates();
  return cut;
}

// The hint the file list shows over its entry `row`.
QString hintOver(QListView& list, int row) {
  const QRect place = list.visualRect(list.model()->index(row, 0));
  const QPoint at(std::min(place.center().x(), list.viewport()->width() / 2), place.center().y());
  QHelpEvent event(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
  QApplication::sendEvent(list.viewport(), &event);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

}  // namespace

class LayoutTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QCOMPARE(QApplication::platformName(), QStringLiteral("xcb")); }

  void nothingIsCutAndThePanelGrows_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("english");
    QTest::newRow("723 × 557, Japanese") << QSize(723, 557) << false;
    QTest::newRow("723 × 557, English") << QSize(723, 557) << true;
    QTest::newRow("1900 × 1250, Japanese") << QSize(1900, 1250) << false;
    QTest::newRow("1900 × 1250, English") << QSize(1900, 1250) << true;
  }

  void nothingIsCutAndThePanelGrows() {
    QFETCH(QSize, size);
    QFETCH(bool, english);
    QTranslator translation;
    if (english) {
      const std::string file = picsort::app::translationFile(QCoreApplication::applicationDirPath().toStdString(),
                                                             picsort::app::UiLanguage::English);
      QVERIFY(translation.load(QString::fromStdString(file)));
      QVERIFY(QCoreApplication::installTranslator(&translation));
    }
    picsort::testing::TempHome home;
    const QString card = writeCard(home);
    QVERIFY(!card.isEmpty());
    std::unique_ptr<MainWindow> window = openWindow(card, size);
    QVERIFY(window);
    QCOMPARE(window->frameGeometry().size(), size);

    const QStringList cut = cutInWindow(*window);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String(" | "))));

    auto& list = window->fileList();
    auto& entries = window->session().entries();
    QCOMPARE(entries.count(), 1);
    QCOMPARE(entries.rowText(0), kGrouped);
    const int panel = control<QSplitter>(*window, "Splitter1").sizes().value(0);
    const bool wide = size.width() > 1000;
    const auto* firstTool =
        control<QToolBar>(*window, "ToolBar1").findChild<QToolButton*>(QStringLiteral("ToolButton1"));
    qInfo("folder panel %d px (names fit at %d), picture area %d px, tool bar %s", panel,
          picsort::app::fittingFolderPanelWidth(list), window->pictureView().width(),
          firstTool->toolButtonStyle() == Qt::ToolButtonIconOnly ? "icons only" : "with captions");
    if (!wide) {
      QCOMPARE(panel, picsort::app::kDesignedFolderPanelWidth);
      // Too long for the designed panel: elided, and the whole name is the hint.
      QVERIFY(list.fontMetrics().horizontalAdvance(kGrouped) > list.viewport()->width());
      QCOMPARE(hintOver(list, 0), kGrouped);
    } else {
      QVERIFY2(panel >= picsort::app::fittingFolderPanelWidth(list), qPrintable(QString::number(panel)));
      // The picture still has the larger share.
      QVERIFY(window->pictureView().width() > 4 * panel);
      QVERIFY(list.fontMetrics().horizontalAdvance(kGrouped) < list.viewport()->width());
      QCOMPARE(hintOver(list, 0), QString());
    }
    QToolTip::hideText();
  }

  void aNarrowWindowShowsTheIconsWithTheCaptionsAsHints() {
    QTranslator translation;
    const std::string file = picsort::app::translationFile(QCoreApplication::applicationDirPath().toStdString(),
                                                           picsort::app::UiLanguage::English);
    QVERIFY(translation.load(QString::fromStdString(file)));
    QVERIFY(QCoreApplication::installTranslator(&translation));
    picsort::testing::TempHome home;
    std::unique_ptr<MainWindow> window = openWindow(writeCard(home), QSize(600, 557));
    QVERIFY(window);
    auto& newFolder = control<QToolButton>(*window, "ToolButton1");
    QCOMPARE(newFolder.toolButtonStyle(), Qt::ToolButtonIconOnly);
    QCOMPARE(newFolder.toolTip(), QStringLiteral("New Folder\nMakes a new folder in the folder on show"));
    // Wide again: the captions come back, the hint is the hint alone.
    window->resize(window->width() + 400, window->height());
    QTRY_COMPARE(newFolder.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QCOMPARE(newFolder.toolTip(), QStringLiteral("Makes a new folder in the folder on show"));
    QVERIFY(newFolder.width() >= newFolder.fontMetrics().horizontalAdvance(newFolder.text()));
  }

  void aWidthRestoredFromTheSettingsFile_data() {
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<int>("panel");
    QTest::newRow("a grown width shrinks with the window") << QByteArray("186") << 139;
    QTest::newRow("a wider one, an older version's drag, stays") << QByteArray("250") << 250;
  }

  void aWidthRestoredFromTheSettingsFile() {
    QFETCH(QByteArray, saved);
    QFETCH(int, panel);
    picsort::testing::TempHome home;
    const QString card = writeCard(home);
    QByteArray lines;
    for (int i = 0; i < 79; ++i) {
      const QByteArray value = i == s::restoreWindowSize  ? "1"
                               : i == s::windowWidth      ? "723"
                               : i == s::windowHeight     ? "557"
                               : i == s::folderPanelWidth ? saved
                                                          : "";
      lines += value + "\r\n";
    }
    home.writeFile(QStringLiteral("data/設定.ini"), lines);
    std::unique_ptr<MainWindow> window = openWindow(card, QSize(723, 557));
    QVERIFY(window);
    QTRY_COMPARE(control<QSplitter>(*window, "Splitter1").sizes().value(0), panel);
  }

  void aDraggedWidthIsKeptAcrossARestart() {
    picsort::testing::TempHome home;
    const QString card = writeCard(home);
    int dragged = 0;
    {
      std::unique_ptr<MainWindow> window = openWindow(card, QSize(1200, 800));
      QVERIFY(window);
      auto& splitter = control<QSplitter>(*window, "Splitter1");
      const int before = splitter.sizes().value(0);
      QSplitterHandle* handle = splitter.handle(1);
      const QPoint grip = handle->rect().center();
      QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, grip);
      QTest::qWait(60);
      QTest::mouseMove(handle, grip + QPoint(40, 0));
      QTest::qWait(60);
      QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, grip + QPoint(40, 0));
      dragged = splitter.sizes().value(0);
      QVERIFY2(dragged >= before + 30, qPrintable(QStringLiteral("%1 → %2").arg(before).arg(dragged)));
      // A wider window does not take the user's width away.
      window->resize(window->width() + 300, window->height());
      QTest::qWait(200);
      QCOMPARE(splitter.sizes().value(0), dragged);
      window->close();
    }
    std::unique_ptr<MainWindow> again = openWindow(card, QSize(1200, 800));
    QVERIFY(again);
    QCOMPARE(control<QSplitter>(*again, "Splitter1").sizes().value(0), dragged);
  }
};

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
