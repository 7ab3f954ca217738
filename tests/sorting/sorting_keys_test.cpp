// Sorting from the keyboard in the main window over temporary folders: the
// digit keys press the buttons of the page on show, Shift reverses the move
// switch for one sort, Ctrl chooses the page, a text field keeps its digits,
// a held key sorts once, and the keys work in the full-picture window too.
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "tests/sorting/sorting_desk.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/window_controls.h"
#include "view/folder_widgets.h"
#include "view/full_picture_commands.h"
#include "view/full_picture_window.h"

using picsort::testing::commands;
using picsort::testing::control;
using picsort::testing::ScriptedModal;
using picsort::testing::SortingDesk;

namespace {

// Every destination 1..18 gets a folder of its own: root()/d<n>.
void registerAll(SortingDesk& desk) {
  for (int n = 1; n <= 18; ++n) desk.destination(n, QStringLiteral("d%1").arg(n));
}

QString folderOf(SortingDesk& desk, int number) { return desk.home.root() + QStringLiteral("/d%1").arg(number); }

}  // namespace

class SortingKeysTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void aDigitPressesTheButtonOfThePageOnShow_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("moveSwitch");
    QTest::addColumn<int>("destination");
    QTest::addColumn<bool>("moved");
    QTest::newRow("1 copies into button 1") << int(Qt::Key_1) << false << 0 << false << 1 << false;
    QTest::newRow("6 on P - 2 copies into button 12") << int(Qt::Key_6) << false << 1 << false << 12 << false;
    QTest::newRow("4 on P - 3 copies into button 16") << int(Qt::Key_4) << false << 2 << false << 16 << false;
    QTest::newRow("Shift+3 moves while the switch copies") << int(Qt::Key_3) << true << 0 << false << 3 << true;
    QTest::newRow("Shift+1 as the US layout sends it (!)") << int(Qt::Key_Exclam) << true << 0 << false << 1 << true;
    QTest::newRow("Shift+2 as the JIS layout sends it (\")")
        << int(Qt::Key_QuoteDbl) << true << 0 << false << 2 << true;
    QTest::newRow("2 moves while the switch moves") << int(Qt::Key_2) << false << 0 << true << 2 << true;
    QTest::newRow("Shift+5 copies while the switch moves") << int(Qt::Key_5) << true << 0 << true << 5 << false;
  }

  void aDigitPressesTheButtonOfThePageOnShow() {
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(int, page);
    QFETCH(bool, moveSwitch);
    QFETCH(int, destination);
    QFETCH(bool, moved);
    SortingDesk desk({"a.bmp", "b.bmp", "c.bmp"});
    registerAll(desk);
    control<QCheckBox>(*desk.window, "delcheckf").setChecked(moveSwitch);
    control<QTabWidget>(*desk.window, "PageControl1").setCurrentIndex(page);
    ScriptedModal script;

    QTest::keyClick(&desk.window->fileList(), Qt::Key(key), shift ? Qt::ShiftModifier : Qt::NoModifier);

    for (int n = 1; n <= 18; ++n) {
      QCOMPARE(SortingDesk::entries(folderOf(desk, n)),
               n == destination ? QStringList{QStringLiteral("a.bmp")} : QStringList{});
    }
    QCOMPARE(QFileInfo::exists(desk.card + "/a.bmp"), !moved);
    QCOMPARE(desk.shown(), desk.card + "/b.bmp");
  }

  void ctrlChoosesThePage() {
    SortingDesk desk({"a.bmp"});
    QTabWidget& pages = control<QTabWidget>(*desk.window, "PageControl1");
    QWidget& list = desk.window->fileList();
    QTest::keyClick(&list, Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(pages.currentIndex(), 2);
    QTest::keyClick(&list, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(pages.currentIndex(), 0);
    QTest::keyClick(&list, Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(pages.currentIndex(), 2);
    QTest::keyClick(&list, Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(pages.currentIndex(), 1);
    // The page is only shown: nothing was sorted.
    QCOMPARE(desk.shown(), desk.card + "/a.bmp");
  }

  void aTextFieldKeepsItsDigitsAndAHeldKeySortsOnce() {
    SortingDesk desk({"a.bmp", "b.bmp", "c.bmp"});
    registerAll(desk);
    ScriptedModal script;
    QLineEdit* zoomText = control<QComboBox>(*desk.window, "ScaleBox").lineEdit();
    zoomText->clear();
    QTest::keyClicks(zoomText, QStringLiteral("15"));
    QCOMPARE(zoomText->text(), QStringLiteral("15"));
    QVERIFY(SortingDesk::entries(folderOf(desk, 1)).isEmpty());

    QWidget& list = desk.window->fileList();
    QTest::keyPress(&list, Qt::Key_1);
    for (int repeat = 0; repeat < 3; ++repeat) {
      QKeyEvent held(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"), true);
      QApplication::sendEvent(&list, &held);
    }
    QTest::keyRelease(&list, Qt::Key_1);
    QCOMPARE(SortingDesk::entries(folderOf(desk, 1)), QStringList{QStringLiteral("a.bmp")});
    QCOMPARE(desk.shown(), desk.card + "/b.bmp");
  }

  void theKeysSortInTheFullPictureWindowAndItShowsTheNext() {
    SortingDesk desk({"a.bmp", "b.bmp"});
    registerAll(desk);
    desk.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(desk.window.get()));
    commands<picsort::view::FullPictureCommands>(*desk.window).showFullPicture();
    auto& full = control<picsort::view::FullPictureWindow>(*desk.window, "Form2");
    QVERIFY(full.isVisible());
    ScriptedModal script;

    QTest::keyClick(&full, Qt::Key_2);

    QCOMPARE(SortingDesk::entries(folderOf(desk, 2)), QStringList{QStringLiteral("a.bmp")});
    QCOMPARE(desk.shown(), desk.card + "/b.bmp");
    QVERIFY(full.windowTitle().startsWith(desk.card + "/b.bmp"));
  }
};

QTEST_MAIN(SortingKeysTest)
#include "sorting_keys_test.moc"
