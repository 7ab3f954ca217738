// Every control of the main window: name, kind, caption, hint and shortcut,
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
#include "view/folder_widgets.h"

using picsort::testing::TempHome;

namespace {

struct Control {
  const char* name;
  const char* kind;
  const char* caption;
  const char* hint;
  const char* shortcut;
};

// The inventory as the window must have it.
const Control kInventory[] = {
    {"ToolButton1", "QToolButton", "フォルダ作成", "現在選択中のフォルダー内に 新しいフォルダーを作成します", ""},
    {"ToolButton10", "QToolButton", "JPEG保存", "表示中の大きさで画像を保存します", ""},
    {"ToolButton2", "QToolButton", "元に戻す", "コピーや移動の操作を元に戻します", ""},
    {"ToolButton3", "QToolButton", "全体表示", "設定した倍率か、自動倍率で表示します", ""},
    {"ToolButton4", "QToolButton", "元画像", "すべての効果を取り消して原寸で表示します", ""},
    {"ToolButton5", "QToolButton", "回転表示", "画像を９０度単位で回転します", ""},
    {"ToolButton6", "QToolButton", "縮小画像", "縮小表示の画像を並べたウィンドウを表示します", ""},
    {"ToolButton11", "QToolButton", "設定", "PICSORTの設定やフォルダーの登録を行います", ""},
    {"ToolButton13", "QToolButton", "終了", "PICSORT の終了", ""},
    {"N23", "QAction", "作成先を選択してフォルダーを新規作成", "", "Ctrl+N"},
    {"N38", "QAction", "現在の場所にフォルダーを新規作成", "", "Ctrl+Shift+N"},
    {"N18", "QAction", "フォルダーを選択してコピー", "", ""},
    {"N14", "QAction", "新しいフォルダーを作ってコピー", "", ""},
    {"N15", "QAction", "最初のフォルダーにコピー", "", ""},
    {"N17", "QAction", "設定したフォルダーにコピー", "", ""},
    {"N6", "QAction", "最新の情報に更新", "", "F5"},
    {"Rename1", "QAction", "名前の変更", "", "F2"},
    {"N19", "QAction", "デスクトップにコピー", "", "Ctrl+Ins"},
    {"N10", "QAction", "ごみ箱に移動", "", "Del"},
    {"Delete1", "QAction", "削除", "", "Shift+Del"},
    {"JPEG1", "QAction", "JPEG形式", "", "Ctrl+Shift+J"},
    {"BMP1", "QAction", "BMP形式", "", "Ctrl+Shift+B"},
    {"Exit1", "QAction", "終了(&X)", "", "Alt+X"},
    {"Undo1", "QAction", "元に戻す （コピー/移動）", "", "Ctrl+Z"},
    {"copy1", "QAction", "表示画像をコピー", "", "Ctrl+C"},
    {"N7", "QAction", "元画像をコピー", "", "Ctrl+Alt+C"},
    {"N2", "QAction", "ファイルのパスをコピー", "", "Ctrl+Shift+C"},
    {"N30", "QAction", "モノクローム", "", ""},
    {"N32", "QAction", "ネガ", "", ""},
    {"N31", "QAction", "セピアトーン", "", ""},
    {"N33", "QAction", "スケッチ風", "", ""},
    {"Undo2", "QAction", "元に戻す", "", ""},
    {"N40", "QAction", "明るく", "", ""},
    {"N43", "QAction", "明るく （強）", "", ""},
    {"N41", "QAction", "暗く", "", ""},
    {"N44", "QAction", "暗く （強）", "", ""},
    {"N11", "QAction", "ファイル操作パネルを隠す", "", "F4"},
    {"N21", "QAction", "サムネイルウインドウの表示", "", "F6"},
    {"N28", "QAction", "自動送り", "", "F8"},
    {"N26", "QAction", "標準のフォルダーへ", "", "F9"},
    {"Tutorial1", "QAction", "使い方 ( Ver.2.0 )", "", "F1"},
    {"N9", "QAction", "環境設定", "", "Ctrl+O"},
    {"HomePage1", "QAction", "HomePage", "", ""},
    {"N4", "QAction", "フォルダーを開く", "", ""},
    {"Refresh1", "QAction", "最新の情報に更新", "", ""},
    {"N34", "QAction", "右９０度", "", ""},
    {"N35", "QAction", "１８０度", "", ""},
    {"N36", "QAction", "左９０度", "", ""},
    {"N37", "QAction", "元に戻す", "", ""},
    {"DriveComboBox1", "QComboBox", nullptr, "", ""},
    {"DirectoryListBox1", "QListWidget", nullptr, "", ""},
    {"FileListBox1", "QListWidget", nullptr, "", ""},
    {"ScrollBox1", "QScrollArea", nullptr, "", ""},
    {"RImage1", "QWidget", nullptr, "", ""},
    {"ap1b", "QToolButton", "", "", ""},
    {"ap2b", "QToolButton", "", "", ""},
    {"ap3b", "QToolButton", "", "", ""},
    {"ap4b", "QToolButton", "", "", ""},
    {"GroupBox2", "QGroupBox", " 画像編集ソフト ", "", ""},
    {"PageControl1", "QTabWidget", nullptr, "", ""},
    {"delcheckf", "QCheckBox", "元画像を消去", "移動と複製の切り替え", ""},
    {"DelBtn", "QPushButton", "削除", "ファイルをごみ箱に移動します", ""},
    {"BitBtn1", "QPushButton", "", "ファイルをデスクトップにコピーします", ""},
    {"SpeedButton1", "QToolButton", "初期フォルダー", "初期設定のフォルダーに移動", ""},
    {"ComboBox1", "QComboBox", "登録済みフォルダー", "", ""},
    {"ScaleBox", "QComboBox", "倍率", "", ""},
    {"TrackBar1", "QSlider", nullptr, "", ""},
    {"Label1", "QLabel", "PICSORT 2.0", "表示中の画像サイズ", ""},
    {"AUTO", "QToolButton", "AUTO", "自動送り", ""},
    {"Timer1", "QTimer", nullptr, nullptr, ""},
    {"Edit2", "QLineEdit", "", "", ""},
    {"Edit3", "QLineEdit", "", "", ""},
    {"PixelFormat", "QComboBox", nullptr, "", ""},
    {"Performance", "QComboBox", nullptr, "", ""},
    {"IncrementalDisplay", "QCheckBox", "", "", ""},
    {"ProgressiveDisplay", "QCheckBox", "", "", ""},
    {"AlengBox", "QComboBox", nullptr, "", ""},
    {"AngleBox", "QComboBox", nullptr, "", ""},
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
    TZNPICSORT window({});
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
    TZNPICSORT window({});
    QCOMPARE(window.PageControl1->count(), 3);
    for (int page = 0; page < 3; ++page) {
      QCOMPARE(window.PageControl1->tabText(page), QStringLiteral("P - %1").arg(page + 1));
      QCOMPARE(window.PageControl1->widget(page)->objectName(), QStringLiteral("TabSheet%1").arg(page + 1));
    }
    for (int n = 1; n <= 18; ++n) {
      auto* button = window.findChild<QPushButton*>(QStringLiteral("fol%1b").arg(n));
      QVERIFY(button);
      QCOMPARE(button->parentWidget(), window.PageControl1->widget((n - 1) / 6));
      QCOMPARE(button->geometry().size(), QSize(108, 31));
      QCOMPARE(button->y(), 17 + 34 * ((n - 1) % 6));
    }
  }

  void menusStandInTheirOrder() {
    TempHome home;
    TZNPICSORT window({});
    QStringList menus;
    for (QAction* action : window.menuBar()->actions()) menus << action->menu()->objectName();
    QCOMPARE(menus, (QStringList{"File1", "Edit1", "N29", "View1", "Help1"}));
    QCOMPARE(itemNames(window.N29), (QStringList{"N30", "N32", "N31", "N33", "-", "N45Item", "-", "Undo2"}));
    QCOMPARE(itemNames(window.N45), (QStringList{"N40", "N43", "-", "N41", "N44"}));
    QCOMPARE(itemNames(window.N13), (QStringList{"N18", "N14", "N20", "N15", "N17"}));
    QCOMPARE(itemNames(window.PopupMenu2), (QStringList{"N34", "N35", "N36", "N37"}));
    QCOMPARE(itemNames(window.PopupMenu1), (QStringList{"N4", "Refresh1"}));
    QVERIFY(window.N11->isCheckable());
  }

  void startStateAndLayoutValues() {
    TempHome home;
    TZNPICSORT window({});
    QVERIFY(!window.ToolButton2->isEnabled());
    QVERIFY(!window.Undo1->isEnabled());
    QVERIFY(!window.copy1->isEnabled() && !window.N7->isEnabled() && !window.N2->isEnabled());
    QVERIFY(!window.Timer1->isActive());
    QCOMPARE(window.TrackBar1->minimum(), 25);
    QCOMPARE(window.TrackBar1->maximum(), 200);
    QCOMPARE(window.TrackBar1->value(), 100);
    QCOMPARE(window.TrackBar1->pageStep(), 10);
    QCOMPARE(window.TrackBar1->tickInterval(), 25);
    QCOMPARE(window.size(), QSize(723, 557));
    QCOMPARE(window.Panel4->width(), 119);
    QCOMPARE(window.Panel2->height(), 27);
    QCOMPARE(window.DirectoryListBox1->height(), 158);
    QCOMPARE(window.Splitter1->handleWidth(), 2);
    QCOMPARE(window.ToolButton1->size(), QSize(74, 35));
    QCOMPARE(window.ComboBox1->count(), 18);
    QCOMPARE(window.ComboBox1->currentIndex(), -1);
    QCOMPARE(window.ScaleBox->count(), 4);
    QCOMPARE(window.ScaleBox->itemText(0), QStringLiteral("25"));
    QCOMPARE(window.ScaleBox->itemText(3), QStringLiteral("200"));
    QCOMPARE(window.windowTitle(), QStringLiteral("PICSORT"));
    for (const char* hidden : {"Edit2", "Edit3", "PixelFormat", "Performance", "AlengBox", "AngleBox"}) {
      QVERIFY2(window.findChild<QWidget*>(QString::fromLatin1(hidden))->isHidden(), hidden);
    }
  }

  void bottomBarFollowsTheWidth() {
    TempHome home;
    TZNPICSORT window({});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (int width : {723, 1000, 1400}) {
      window.resize(width, 557);
      QCoreApplication::processEvents();
      const int w = window.Panel2->width();
      QCOMPARE(window.ScaleBox->x(), window.SpeedButton1->x() + window.SpeedButton1->width() + 4);
      QCOMPARE(window.TrackBar1->x(), window.ScaleBox->x() + window.ScaleBox->width() + 4);
      QCOMPARE(window.TrackBar1->width(), (w - 430) * 2 / 3);
      QCOMPARE(window.Label1->x(), window.TrackBar1->x() + window.TrackBar1->width() + 4);
      QCOMPARE(window.Label1->width(), w - window.TrackBar1->width() - 430);
      QCOMPARE(window.AUTO->x(), w - window.AUTO->width() - 6);
      QCOMPARE(window.DriveComboBox1->width(), window.Panel3->width());
    }
  }

  void toolBarWithoutCaptions() {
    TempHome home;
    home.writeFile(QStringLiteral("data/設定.ini"), QByteArray(74, '\n') + "1\r\n");
    TZNPICSORT window({});
    QCOMPARE(window.ToolButton1->size(), QSize(24, 24));
    QCOMPARE(window.ToolButton1->toolButtonStyle(), Qt::ToolButtonIconOnly);
  }

  void panelHideCommandToggles() {
    TempHome home;
    TZNPICSORT window({});
    QVERIFY(!window.Panel4->isHidden());
    window.N11->trigger();
    QVERIFY(window.Panel4->isHidden());
    QVERIFY(window.N11->isChecked());
    window.N11->trigger();
    QVERIFY(!window.Panel4->isHidden());
    QVERIFY(!window.N11->isChecked());
  }

  void hideOptionOnTheCommandLine() {
    TempHome home;
    TZNPICSORT window({QStringLiteral("-V")});
    QVERIFY(window.Panel4->isHidden());
    QVERIFY(window.N11->isChecked());
  }
};

QTEST_MAIN(MainWindowInventoryTest)
#include "main_window_inventory_test.moc"
