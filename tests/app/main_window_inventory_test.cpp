// Every control of the main window: name, member, kind, caption, hint and shortcut,
// checked against one table; plus the menus' order and the layout values.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/main_window.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_controls.h"
#include "view/folder_widgets.h"

using picsort::testing::control;
using picsort::testing::TempHome;

namespace {

struct Control {
  const char* name;    // the designer name: the control's objectName
  const char* member;  // the MainWindow member that holds it ("" for menus and separators held by none)
  const char* kind;
  const char* caption;
  const char* hint;
  const char* shortcut;
};

// The inventory as the window must have it.
const Control kInventory[] = {
    {"ToolButton1", "newFolderButton_", "QToolButton", "フォルダ作成",
     "現在選択中のフォルダー内に 新しいフォルダーを作成します", ""},
    {"ToolButton10", "saveJpegButton_", "QToolButton", "JPEG保存", "表示中の大きさで画像を保存します", ""},
    {"ToolButton2", "undoButton_", "QToolButton", "元に戻す", "コピーや移動の操作を元に戻します", ""},
    {"ToolButton3", "zoomButton_", "QToolButton", "全体表示", "設定した倍率か、自動倍率で表示します", ""},
    {"ToolButton4", "originalButton_", "QToolButton", "元画像", "すべての効果を取り消して原寸で表示します", ""},
    {"ToolButton5", "rotateButton_", "QToolButton", "回転表示", "画像を９０度単位で回転します", ""},
    {"ToolButton6", "thumbnailsButton_", "QToolButton", "縮小画像", "縮小表示の画像を並べたウィンドウを表示します", ""},
    {"ToolButton11", "optionsButton_", "QToolButton", "設定", "PICSORTの設定やフォルダーの登録を行います", ""},
    {"ToolButton13", "exitButton_", "QToolButton", "終了", "PICSORT の終了", ""},
    {"N23", "newFolderChosenItem_", "QAction", "作成先を選択してフォルダーを新規作成", "", "Ctrl+N"},
    {"OpenFolder1", "openFolderChooserItem_", "QAction", "フォルダーを開く…", "", "Ctrl+Shift+O"},
    {"N38", "newFolderHereItem_", "QAction", "現在の場所にフォルダーを新規作成", "", "Ctrl+Shift+N"},
    {"N18", "importChosenItem_", "QAction", "フォルダーを選択してコピー", "", ""},
    {"N14", "importNewFolderItem_", "QAction", "新しいフォルダーを作ってコピー", "", ""},
    {"N15", "importStartFolderItem_", "QAction", "最初のフォルダーにコピー", "", ""},
    {"N17", "importSetFolderItem_", "QAction", "設定したフォルダーにコピー", "", ""},
    {"N6", "refreshItem_", "QAction", "最新の情報に更新", "", "F5"},
    {"Rename1", "renameItem_", "QAction", "名前の変更", "", "F2"},
    {"N19", "desktopCopyItem_", "QAction", "デスクトップにコピー", "", "Ctrl+Ins"},
    {"N10", "trashItem_", "QAction", "ごみ箱に移動", "", "Del"},
    {"Delete1", "deleteItem_", "QAction", "削除", "", "Shift+Del"},
    {"JPEG1", "saveJpegItem_", "QAction", "JPEG形式", "", "Ctrl+Shift+J"},
    {"BMP1", "saveBmpItem_", "QAction", "BMP形式", "", "Ctrl+Shift+B"},
    {"Exit1", "exitItem_", "QAction", "終了(&X)", "", "Alt+X"},
    {"Undo1", "undoItem_", "QAction", "元に戻す （コピー/移動）", "", "Ctrl+Z"},
    {"copy1", "copyShownItem_", "QAction", "表示画像をコピー", "", "Ctrl+C"},
    {"N7", "copyOriginalItem_", "QAction", "元画像をコピー", "", "Ctrl+Alt+C"},
    {"N2", "copyPathItem_", "QAction", "ファイルのパスをコピー", "", "Ctrl+Shift+C"},
    {"N30", "monochromeItem_", "QAction", "モノクローム", "", ""},
    {"N32", "negativeItem_", "QAction", "ネガ", "", ""},
    {"N31", "sepiaItem_", "QAction", "セピアトーン", "", ""},
    {"N33", "sketchItem_", "QAction", "スケッチ風", "", ""},
    {"Undo2", "effectsOffItem_", "QAction", "元に戻す", "", ""},
    {"N40", "brighterItem_", "QAction", "明るく", "", ""},
    {"N43", "muchBrighterItem_", "QAction", "明るく （強）", "", ""},
    {"N41", "darkerItem_", "QAction", "暗く", "", ""},
    {"N44", "muchDarkerItem_", "QAction", "暗く （強）", "", ""},
    {"N11", "hidePanelItem_", "QAction", "ファイル操作パネルを隠す", "", "F4"},
    {"N21", "thumbnailsItem_", "QAction", "サムネイルウインドウの表示", "", "F6"},
    {"N28", "slideshowItem_", "QAction", "自動送り", "", "F8"},
    {"N26", "standardFolderItem_", "QAction", "標準のフォルダーへ", "", "F9"},
    {"CompareItem", "", "QAction", "比較表示", "", "C"},
    {"PinItem", "", "QAction", "比較する画像を固定", "", "P"},
    {"Tutorial1", "helpItem_", "QAction", "使い方 ( Ver.2.0 )", "", "F1"},
    {"N9", "optionsItem_", "QAction", "環境設定", "", "Ctrl+O"},
    {"HomePage1", "homePageItem_", "QAction", "HomePage", "", ""},
    {"N4", "openFolderItem_", "QAction", "フォルダーを開く", "", ""},
    {"Refresh1", "popupRefreshItem_", "QAction", "最新の情報に更新", "", ""},
    {"N34", "turnItems_[0]", "QAction", "右９０度", "", ""},
    {"N35", "turnItems_[1]", "QAction", "１８０度", "", ""},
    {"N36", "turnItems_[2]", "QAction", "左９０度", "", ""},
    {"N37", "turnItems_[3]", "QAction", "元に戻す", "", ""},
    {"DriveComboBox1", "driveBox_", "QComboBox", nullptr, "", ""},
    {"DirectoryListBox1", "folderList_", "QListWidget", nullptr, "", ""},
    {"FileListBox1", "fileList_", "QListView", nullptr, "", ""},
    {"ScrollBox1", "pictureView_", "QScrollArea", nullptr, "", ""},
    {"RImage1", "picture_", "QWidget", nullptr, "", ""},
    {"ap1b", "editorButtons_[0]", "QToolButton", "", "", ""},
    {"ap2b", "editorButtons_[1]", "QToolButton", "", "", ""},
    {"ap3b", "editorButtons_[2]", "QToolButton", "", "", ""},
    {"ap4b", "editorButtons_[3]", "QToolButton", "", "", ""},
    {"GroupBox2", "editorGroup_", "QGroupBox", " 画像編集ソフト ", "", ""},
    {"PageControl1", "destinationPages_", "QTabWidget", nullptr, "", ""},
    {"delcheckf", "moveSwitch_", "QCheckBox", "元画像を消去", "移動と複製の切り替え", ""},
    {"DelBtn", "trashButton_", "QPushButton", "削除", "ファイルをごみ箱に移動します", ""},
    {"BitBtn1", "desktopButton_", "QPushButton", "", "ファイルをデスクトップにコピーします", ""},
    {"SpeedButton1", "startFolderButton_", "QToolButton", "初期フォルダー", "初期設定のフォルダーに移動", ""},
    {"ComboBox1", "registeredFolders_", "QComboBox", "登録済みフォルダー", "", ""},
    {"ScaleBox", "zoomBox_", "QComboBox", "倍率", "", ""},
    {"TrackBar1", "zoomTrackBar_", "QSlider", nullptr, "", ""},
    {"Label1", "sizeLabel_", "QLabel", "PICSORT 2.0", "表示中の画像サイズ", ""},
    {"AUTO", "slideshowButton_", "QToolButton", "AUTO", "自動送り", ""},
    {"Timer1", "slideTimer_", "QTimer", nullptr, nullptr, ""},
    {"Edit2", "picturePathEdit_", "QLineEdit", "", "", ""},
    {"Edit3", "sizeTextEdit_", "QLineEdit", "", "", ""},
    {"PixelFormat", "pixelFormatBox_", "QComboBox", nullptr, "", ""},
    {"Performance", "performanceBox_", "QComboBox", nullptr, "", ""},
    {"IncrementalDisplay", "", "QCheckBox", "", "", ""},
    {"ProgressiveDisplay", "", "QCheckBox", "", "", ""},
    {"AlengBox", "effectBox_", "QComboBox", nullptr, "", ""},
    {"AngleBox", "angleBox_", "QComboBox", nullptr, "", ""},
};

QString captionOf(QObject* object) {
  if (auto* action = qobject_cast<QAction*>(object)) return action->text();
  if (auto* button = qobject_cast<QAbstractButton*>(object)) return button->text();
  if (auto* group = qobject_cast<QGroupBox*>(object)) return group->title();
  if (auto* label = qobject_cast<QLabel*>(object)) return label->text();
  if (auto* box = qobject_cast<QComboBox*>(object)) return box->currentText();
  if (auto* edit = qobject_cast<QLineEdit*>(object)) return edit->text();
  return {};
}

QString hintOf(QObject* object) {
  if (auto* widget = qobject_cast<QWidget*>(object)) return widget->toolTip();
  return {};
}

QStringList itemNames(QMenu* menu) {
  QStringList names;
  for (QAction* action : menu->actions()) {
    names << (action->isSeparator() && action->objectName().isEmpty() ? QStringLiteral("-") : action->objectName());
  }
  return names;
}

}  // namespace

class MainWindowInventoryTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void everyControlMatchesTheTable() {
    TempHome home;
    picsort::app::MainWindow window({});
    for (const Control& control : kInventory) {
      QObject* object = window.findChild<QObject*>(QString::fromLatin1(control.name));
      QVERIFY2(object, control.name);
      QVERIFY2(object->inherits(control.kind), control.name);
      if (control.caption) QCOMPARE(captionOf(object), QString::fromUtf8(control.caption));
      if (control.hint) QCOMPARE(hintOf(object), QString::fromUtf8(control.hint));
      if (auto* action = qobject_cast<QAction*>(object)) {
        QCOMPARE(action->shortcut(), QKeySequence(QString::fromLatin1(control.shortcut)));
      }
    }
  }

  void destinationButtonsSitOnThreePages() {
    TempHome home;
    picsort::app::MainWindow window({});
    QCOMPARE(control<QTabWidget>(window, "PageControl1").count(), 3);
    for (int page = 0; page < 3; ++page) {
      QCOMPARE(control<QTabWidget>(window, "PageControl1").tabText(page), QStringLiteral("P - %1").arg(page + 1));
      QCOMPARE(control<QTabWidget>(window, "PageControl1").widget(page)->objectName(),
               QStringLiteral("TabSheet%1").arg(page + 1));
    }
    for (int n = 1; n <= 18; ++n) {
      auto* button = window.findChild<QPushButton*>(QStringLiteral("fol%1b").arg(n));
      QVERIFY(button);
      QCOMPARE(button->parentWidget(), control<QTabWidget>(window, "PageControl1").widget((n - 1) / 6));
      QCOMPARE(button->geometry().size(), QSize(108, 31));
      QCOMPARE(button->y(), 17 + 34 * ((n - 1) % 6));
    }
  }

  void menusStandInTheirOrder() {
    TempHome home;
    picsort::app::MainWindow window({});
    QStringList menus;
    for (QAction* action : window.menuBar()->actions()) menus << action->menu()->objectName();
    QCOMPARE(menus, (QStringList{"File1", "Edit1", "N29", "View1", "Help1"}));
    QCOMPARE(itemNames(&control<QMenu>(window, "N29")),
             (QStringList{"N30", "N32", "N31", "N33", "-", "N45Item", "-", "Undo2"}));
    QCOMPARE(itemNames(&control<QMenu>(window, "N45")), (QStringList{"N40", "N43", "-", "N41", "N44"}));
    QCOMPARE(itemNames(&control<QMenu>(window, "N13")), (QStringList{"N18", "N14", "N20", "N15", "N17"}));
    QCOMPARE(itemNames(&control<QMenu>(window, "PopupMenu2")), (QStringList{"N34", "N35", "N36", "N37"}));
    QCOMPARE(itemNames(&control<QMenu>(window, "PopupMenu1")), (QStringList{"N4", "Refresh1"}));
    QVERIFY(control<QAction>(window, "N11").isCheckable());
  }

  void startStateAndLayoutValues() {
    TempHome home;
    picsort::app::MainWindow window({});
    QVERIFY(!control<QToolButton>(window, "ToolButton2").isEnabled());
    QVERIFY(!control<QAction>(window, "Undo1").isEnabled());
    QVERIFY(!control<QAction>(window, "copy1").isEnabled() && !control<QAction>(window, "N7").isEnabled() &&
            !control<QAction>(window, "N2").isEnabled());
    QVERIFY(!control<QTimer>(window, "Timer1").isActive());
    QCOMPARE(control<QSlider>(window, "TrackBar1").minimum(), 25);
    QCOMPARE(control<QSlider>(window, "TrackBar1").maximum(), 200);
    QCOMPARE(control<QSlider>(window, "TrackBar1").value(), 100);
    QCOMPARE(control<QSlider>(window, "TrackBar1").pageStep(), 10);
    QCOMPARE(control<QSlider>(window, "TrackBar1").tickInterval(), 25);
    QCOMPARE(window.frameGeometry().size(), QSize(723, 557));
    QCOMPARE(control<QWidget>(window, "Panel4").width(), 119);
    QCOMPARE(control<QWidget>(window, "Panel2").height(), 27);
    QCOMPARE(window.folderList().height(), 158);
    QCOMPARE(control<QSplitter>(window, "Splitter1").handleWidth(), 2);
    QCOMPARE(control<QToolButton>(window, "ToolButton1").size(), QSize(74, 35));
    QCOMPARE(control<QComboBox>(window, "ComboBox1").count(), 18);
    QCOMPARE(control<QComboBox>(window, "ComboBox1").currentIndex(), -1);
    QCOMPARE(control<QComboBox>(window, "ScaleBox").count(), 4);
    QCOMPARE(control<QComboBox>(window, "ScaleBox").itemText(0), QStringLiteral("25"));
    QCOMPARE(control<QComboBox>(window, "ScaleBox").itemText(3), QStringLiteral("200"));
    QCOMPARE(window.windowTitle(), QStringLiteral("PICSORT"));
    for (const char* hidden : {"Edit2", "Edit3", "PixelFormat", "Performance", "AlengBox", "AngleBox"}) {
      QVERIFY2(window.findChild<QWidget*>(QString::fromLatin1(hidden))->isHidden(), hidden);
    }
  }

  void bottomBarFollowsTheWidth() {
    TempHome home;
    picsort::app::MainWindow window({});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (int width : {723, 1000, 1400}) {
      window.resize(width, 557);
      QCoreApplication::processEvents();
      const int w = control<QWidget>(window, "Panel2").width();
      QCOMPARE(
          control<QComboBox>(window, "ScaleBox").x(),
          control<QToolButton>(window, "SpeedButton1").x() + control<QToolButton>(window, "SpeedButton1").width() + 4);
      QCOMPARE(control<QSlider>(window, "TrackBar1").x(),
               control<QComboBox>(window, "ScaleBox").x() + control<QComboBox>(window, "ScaleBox").width() + 4);
      QCOMPARE(control<QSlider>(window, "TrackBar1").width(), (w - 430) * 2 / 3);
      QCOMPARE(window.sizeLabel().x(),
               control<QSlider>(window, "TrackBar1").x() + control<QSlider>(window, "TrackBar1").width() + 4);
      QCOMPARE(window.sizeLabel().width(), w - control<QSlider>(window, "TrackBar1").width() - 430);
      QCOMPARE(control<QToolButton>(window, "AUTO").x(), w - control<QToolButton>(window, "AUTO").width() - 6);
      QCOMPARE(control<picsort::view::DriveComboBox>(window, "DriveComboBox1").width(),
               control<QWidget>(window, "Panel3").width());
    }
  }

  void toolBarWithoutCaptions() {
    TempHome home;
    home.writeFile(QStringLiteral("data/設定.ini"), QByteArray(74, '\n') + "1\r\n");
    picsort::app::MainWindow window({});
    QCOMPARE(control<QToolButton>(window, "ToolButton1").size(), QSize(24, 24));
    QCOMPARE(control<QToolButton>(window, "ToolButton1").toolButtonStyle(), Qt::ToolButtonIconOnly);
  }

  void panelHideCommandToggles() {
    TempHome home;
    picsort::app::MainWindow window({});
    QVERIFY(!control<QWidget>(window, "Panel4").isHidden());
    control<QAction>(window, "N11").trigger();
    QVERIFY(control<QWidget>(window, "Panel4").isHidden());
    QVERIFY(control<QAction>(window, "N11").isChecked());
    control<QAction>(window, "N11").trigger();
    QVERIFY(!control<QWidget>(window, "Panel4").isHidden());
    QVERIFY(!control<QAction>(window, "N11").isChecked());
  }

  void hideOptionOnTheCommandLine() {
    TempHome home;
    picsort::app::MainWindow window({QStringLiteral("-V")});
    QVERIFY(control<QWidget>(window, "Panel4").isHidden());
    QVERIFY(control<QAction>(window, "N11").isChecked());
  }
};

QTEST_MAIN(MainWindowInventoryTest)
#include "main_window_inventory_test.moc"
