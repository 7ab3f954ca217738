// Creation of every control of the main window: names, kinds, captions,
// hints, shortcuts, menus in their order, and the fixed layout values.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/destination_page.h"
#include "app/icons.h"
#include "app/main_window.h"
#include "rotateimage/trotateimage.h"
#include "view/folder_widgets.h"

using picsort::app::Glyph;
using picsort::app::glyphIcon;

namespace {

QAction* addItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& key = {}) {
  auto* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  if (!key.isEmpty()) action->setShortcut(key);
  return action;
}

QMenu* addSubmenu(QMenu* menu, const char* name, const QString& caption) {
  QMenu* sub = menu->addMenu(caption);
  sub->setObjectName(QString::fromLatin1(name));
  sub->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Item"));
  return sub;
}

template <typename T>
T* named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace

void TZNPICSORT::createControls() {
  setObjectName(QStringLiteral("ZNPICSORT"));
  createMenus();
  createToolBar();

  auto* centre = new QWidget(this);
  centre->setObjectName(QStringLiteral("ClientArea"));
  auto* column = new QVBoxLayout(centre);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* middle = new QHBoxLayout;
  middle->setContentsMargins(0, 0, 0, 0);
  middle->setSpacing(0);
  column->addLayout(middle, 1);

  createFolderPanel();
  Splitter1 = named(new QSplitter(Qt::Horizontal, centre), "Splitter1");
  Splitter1->setHandleWidth(2);
  Splitter1->setChildrenCollapsible(false);
  Splitter1->addWidget(Panel1);
  ScrollBox1 = named(new QScrollArea, "ScrollBox1");
  ScrollBox1->setAlignment(Qt::AlignCenter);
  ScrollBox1->setWidgetResizable(false);
  RImage1 = named(new picsort::rotateimage::TRotateImage, "RImage1");
  ScrollBox1->setWidget(RImage1);
  Splitter1->addWidget(ScrollBox1);
  Splitter1->setStretchFactor(0, 0);
  Splitter1->setStretchFactor(1, 1);
  Splitter1->setSizes({139, 715 - 139 - 2 - 119});
  middle->addWidget(Splitter1, 1);

  createRightPanel();
  middle->addWidget(Panel4);
  createBottomBar();
  column->addWidget(Panel2);
  setCentralWidget(centre);
  createHiddenControls();
}

void TZNPICSORT::createMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));

  File1 = named(bar->addMenu(QStringLiteral("ファイル(&F)")), "File1");
  N23 = addItem(File1, "N23", QStringLiteral("作成先を選択してフォルダーを新規作成"),
                QKeySequence(QStringLiteral("Ctrl+N")));
  N38 = addItem(File1, "N38", QStringLiteral("現在の場所にフォルダーを新規作成"),
                QKeySequence(QStringLiteral("Ctrl+Shift+N")));
  File1->addSeparator();
  N13 = addSubmenu(File1, "N13", QStringLiteral("ファイル取り込み"));
  N18 = addItem(N13, "N18", QStringLiteral("フォルダーを選択してコピー"));
  N14 = addItem(N13, "N14", QStringLiteral("新しいフォルダーを作ってコピー"));
  N20 = N13->addSeparator();
  N20->setObjectName(QStringLiteral("N20"));
  N15 = addItem(N13, "N15", QStringLiteral("最初のフォルダーにコピー"));
  N17 = addItem(N13, "N17", QStringLiteral("設定したフォルダーにコピー"));
  File1->addSeparator();
  N6 = addItem(File1, "N6", QStringLiteral("最新の情報に更新"), QKeySequence(Qt::Key_F5));
  File1->addSeparator();
  Rename1 = addItem(File1, "Rename1", QStringLiteral("名前の変更"), QKeySequence(Qt::Key_F2));
  N19 = addItem(File1, "N19", QStringLiteral("デスクトップにコピー"), QKeySequence(QStringLiteral("Ctrl+Ins")));
  N10 = addItem(File1, "N10", QStringLiteral("ごみ箱に移動"), QKeySequence(Qt::Key_Delete));
  Delete1 = addItem(File1, "Delete1", QStringLiteral("削除"), QKeySequence(QStringLiteral("Shift+Del")));
  File1->addSeparator();
  N16 = addSubmenu(File1, "N16", QStringLiteral("このサイズで名前を付けて保存"));
  JPEG1 = addItem(N16, "JPEG1", QStringLiteral("JPEG形式"), QKeySequence(QStringLiteral("Ctrl+Shift+J")));
  BMP1 = addItem(N16, "BMP1", QStringLiteral("BMP形式"), QKeySequence(QStringLiteral("Ctrl+Shift+B")));
  File1->addSeparator();
  Exit1 = addItem(File1, "Exit1", QStringLiteral("終了(&X)"), QKeySequence(QStringLiteral("Alt+X")));

  Edit1 = named(bar->addMenu(QStringLiteral("編集(&E)")), "Edit1");
  Undo1 = addItem(Edit1, "Undo1", QStringLiteral("元に戻す （コピー/移動）"), QKeySequence(QStringLiteral("Ctrl+Z")));
  Undo1->setEnabled(false);
  Edit1->addSeparator();
  copy1 = addItem(Edit1, "copy1", QStringLiteral("表示画像をコピー"), QKeySequence(QStringLiteral("Ctrl+C")));
  N7 = addItem(Edit1, "N7", QStringLiteral("元画像をコピー"), QKeySequence(QStringLiteral("Ctrl+Alt+C")));
  N2 = addItem(Edit1, "N2", QStringLiteral("ファイルのパスをコピー"), QKeySequence(QStringLiteral("Ctrl+Shift+C")));
  for (QAction* item : {copy1, N7, N2}) item->setEnabled(false);

  N29 = named(bar->addMenu(QStringLiteral("イメージ")), "N29");
  N30 = addItem(N29, "N30", QStringLiteral("モノクローム"));
  N32 = addItem(N29, "N32", QStringLiteral("ネガ"));
  N31 = addItem(N29, "N31", QStringLiteral("セピアトーン"));
  N33 = addItem(N29, "N33", QStringLiteral("スケッチ風"));
  N29->addSeparator();
  N45 = addSubmenu(N29, "N45", QStringLiteral("明るさ"));
  N40 = addItem(N45, "N40", QStringLiteral("明るく"));
  N43 = addItem(N45, "N43", QStringLiteral("明るく （強）"));
  N45->addSeparator();
  N41 = addItem(N45, "N41", QStringLiteral("暗く"));
  N44 = addItem(N45, "N44", QStringLiteral("暗く （強）"));
  N29->addSeparator();
  Undo2 = addItem(N29, "Undo2", QStringLiteral("元に戻す"));

  View1 = named(bar->addMenu(QStringLiteral("表示(&V)")), "View1");
  N11 = addItem(View1, "N11", QStringLiteral("ファイル操作パネルを隠す"), QKeySequence(Qt::Key_F4));
  N11->setCheckable(true);
  N21 = addItem(View1, "N21", QStringLiteral("サムネイルウインドウの表示"), QKeySequence(Qt::Key_F6));
  N28 = addItem(View1, "N28", QStringLiteral("自動送り"), QKeySequence(Qt::Key_F8));
  N26 = addItem(View1, "N26", QStringLiteral("標準のフォルダーへ"), QKeySequence(Qt::Key_F9));

  Help1 = named(bar->addMenu(QStringLiteral("ヘルプ(&H)")), "Help1");
  Tutorial1 = addItem(Help1, "Tutorial1", QStringLiteral("使い方 ( Ver.2.0 )"), QKeySequence(Qt::Key_F1));
  N9 = addItem(Help1, "N9", QStringLiteral("環境設定"), QKeySequence(QStringLiteral("Ctrl+O")));
  HomePage1 = addItem(Help1, "HomePage1", QStringLiteral("HomePage"));

  PopupMenu1 = named(new QMenu(this), "PopupMenu1");
  N4 = addItem(PopupMenu1, "N4", QStringLiteral("フォルダーを開く"));
  Refresh1 = addItem(PopupMenu1, "Refresh1", QStringLiteral("最新の情報に更新"));
  PopupMenu2 = named(new QMenu(this), "PopupMenu2");
  N34 = addItem(PopupMenu2, "N34", QStringLiteral("右９０度"));
  N35 = addItem(PopupMenu2, "N35", QStringLiteral("１８０度"));
  N36 = addItem(PopupMenu2, "N36", QStringLiteral("左９０度"));
  N37 = addItem(PopupMenu2, "N37", QStringLiteral("元に戻す"));
}

void TZNPICSORT::createToolBar() {
  ToolBar1 = named(new QToolBar(this), "ToolBar1");
  ToolBar1->setMovable(false);
  ToolBar1->setFloatable(false);
  ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  ToolBar1->setIconSize(QSize(16, 16));
  addToolBar(Qt::TopToolBarArea, ToolBar1);
  const auto button = [this](const char* name, const QString& caption, const QString& hint, Glyph glyph) {
    auto* b = named(new QToolButton(ToolBar1), name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setIcon(glyphIcon(glyph));
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setFixedSize(74, 35);
    ToolBar1->addWidget(b);
    return b;
  };
  ToolButton1 = button("ToolButton1", QStringLiteral("フォルダ作成"),
                       QStringLiteral("現在選択中のフォルダー内に 新しいフォルダーを作成します"), Glyph::NewFolder);
  ToolButton10 = button("ToolButton10", QStringLiteral("JPEG保存"), QStringLiteral("表示中の大きさで画像を保存します"),
                        Glyph::SaveJpeg);
  ToolButton2 = button("ToolButton2", QStringLiteral("元に戻す"), QStringLiteral("コピーや移動の操作を元に戻します"),
                       Glyph::Undo);
  ToolButton2->setEnabled(false);
  ToolButton3 = button("ToolButton3", QStringLiteral("設定倍率"),
                       QStringLiteral("設定した倍率か、自動倍率で表示します"), Glyph::Zoom);
  ToolButton4 = button("ToolButton4", QStringLiteral("元画像"),
                       QStringLiteral("すべての効果を取り消して原寸で表示します"), Glyph::Original);
  ToolButton5 =
      button("ToolButton5", QStringLiteral("回転表示"), QStringLiteral("画像を９０度単位で回転します"), Glyph::Rotate);
  ToolButton5->setPopupMode(QToolButton::MenuButtonPopup);
  ToolButton5->setMenu(PopupMenu2);
  ToolButton6 = button("ToolButton6", QStringLiteral("縮小画像"),
                       QStringLiteral("縮小表示の画像を並べたウィンドウを表示します"), Glyph::Thumbnails);
  ToolButton11 = button("ToolButton11", QStringLiteral("設定"),
                        QStringLiteral("PICSORTの設定やフォルダーの登録を行います"), Glyph::Settings);
  ToolButton13 = button("ToolButton13", QStringLiteral("終了"), QStringLiteral("PICSORT の終了"), Glyph::Exit);
}

void TZNPICSORT::createFolderPanel() {
  Panel1 = named(new QWidget, "Panel1");
  Panel1->setMinimumWidth(1);
  auto* stack = new QVBoxLayout(Panel1);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(0);
  Panel3 = named(new QWidget(Panel1), "Panel3");
  auto* driveRow = new QHBoxLayout(Panel3);
  driveRow->setContentsMargins(0, 0, 0, 0);
  DriveComboBox1 = named(new picsort::view::DriveComboBox(Panel3), "DriveComboBox1");
  driveRow->addWidget(DriveComboBox1);
  stack->addWidget(Panel3);
  DirectoryListBox1 = named(new picsort::view::DirectoryListBox(Panel1), "DirectoryListBox1");
  DirectoryListBox1->setFixedHeight(158);
  stack->addWidget(DirectoryListBox1);
  FileListBox1 = named(new picsort::view::FileListBox(Panel1), "FileListBox1");
  stack->addWidget(FileListBox1, 1);
  DirectoryListBox1->setFileList(FileListBox1);
  DirectoryListBox1->setDriveBox(DriveComboBox1);
  for (QWidget* list : {static_cast<QWidget*>(DirectoryListBox1), static_cast<QWidget*>(FileListBox1)}) {
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this,
            [this, list](const QPoint& at) { PopupMenu1->popup(list->mapToGlobal(at)); });
  }
}

void TZNPICSORT::createRightPanel() {
  Panel4 = named(new QWidget, "Panel4");
  Panel4->setFixedWidth(119);

  GroupBox2 = named(new QGroupBox(QStringLiteral(" 画像編集ソフト "), Panel4), "GroupBox2");
  GroupBox2->setGeometry(2, 0, 115, 128);
  QToolButton** editors[4] = {&ap1b, &ap2b, &ap3b, &ap4b};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QToolButton(GroupBox2);
    b->setObjectName(QStringLiteral("ap%1b").arg(i + 1));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setGeometry(2, 16 + 27 * i, 111, 27);
    *editors[i] = b;
  }

  PageControl1 = named(new QTabWidget(Panel4), "PageControl1");
  PageControl1->setGeometry(0, 130, 119, 262);
  // Three tabs fit side by side in the narrow panel, as on the designed window.
  PageControl1->setUsesScrollButtons(false);
  PageControl1->setStyleSheet(
      QStringLiteral("QTabBar::tab { padding: 3px 4px; min-width: 0px; border: 1px solid #a8a8a8; border-bottom: none;"
                     " background: #e6e6e6; margin-right: 1px; } QTabBar::tab:selected { background: #ffffff; }"));
  QWidget** sheets[3] = {&TabSheet1, &TabSheet2, &TabSheet3};
  for (int page = 0; page < 3; ++page) {
    auto* sheet = new picsort::app::DestinationPage(QStringLiteral("コピー先フォルダー"));
    sheet->setObjectName(QStringLiteral("TabSheet%1").arg(page + 1));
    PageControl1->addTab(sheet, QStringLiteral("P - %1").arg(page + 1));
    *sheets[page] = sheet;
    for (int k = 0; k < 6; ++k) {
      const int n = page * 6 + k;
      auto* b = new QPushButton(sheet);
      b->setObjectName(QStringLiteral("fol%1b").arg(n + 1));
      b->setGeometry(3, 17 + 34 * k, 108, 31);
      b->setCursor(Qt::DragMoveCursor);
      fol[n] = b;
    }
  }

  delcheckf = named(new QCheckBox(QStringLiteral("元画像を消去"), Panel4), "delcheckf");
  delcheckf->setToolTip(QStringLiteral("移動と複製の切り替え"));
  delcheckf->setGeometry(6, 396, 110, 20);
  DelBtn = named(new QPushButton(glyphIcon(Glyph::Trash), QStringLiteral("削除"), Panel4), "DelBtn");
  DelBtn->setToolTip(QStringLiteral("ファイルをごみ箱に移動します"));
  DelBtn->setGeometry(4, 420, 78, 28);
  BitBtn1 = named(new QPushButton(glyphIcon(Glyph::Desktop), QString(), Panel4), "BitBtn1");
  BitBtn1->setToolTip(QStringLiteral("ファイルをデスクトップにコピーします"));
  BitBtn1->setGeometry(86, 420, 30, 28);
}

void TZNPICSORT::createBottomBar() {
  Panel2 = named(new QWidget, "Panel2");
  Panel2->setFixedHeight(27);
  ComboBox1 = named(new QComboBox(Panel2), "ComboBox1");
  ComboBox1->setEditable(true);
  ComboBox1->setMaxVisibleItems(10);
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  ComboBox1->setGeometry(2, 3, 150, 22);
  SpeedButton1 = named(new QToolButton(Panel2), "SpeedButton1");
  SpeedButton1->setText(QStringLiteral("初期フォルダー"));
  SpeedButton1->setToolTip(QStringLiteral("初期設定のフォルダーに移動"));
  SpeedButton1->setIcon(glyphIcon(Glyph::Home));
  SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  SpeedButton1->setAutoRaise(true);
  SpeedButton1->setGeometry(156, 2, 100, 23);
  ScaleBox = named(new QComboBox(Panel2), "ScaleBox");
  ScaleBox->setEditable(true);
  ScaleBox->setInsertPolicy(QComboBox::NoInsert);
  ScaleBox->setGeometry(260, 3, 60, 22);
  TrackBar1 = named(new QSlider(Qt::Horizontal, Panel2), "TrackBar1");
  TrackBar1->setRange(25, 200);
  TrackBar1->setValue(100);
  TrackBar1->setPageStep(10);
  TrackBar1->setTickInterval(25);
  TrackBar1->setTickPosition(QSlider::TicksBelow);
  TrackBar1->setGeometry(324, 1, 190, 25);
  Label1 = named(new QLabel(QStringLiteral("PICSORT 2.0"), Panel2), "Label1");
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setToolTip(QStringLiteral("表示中の画像サイズ"));
  Label1->setGeometry(518, 5, 95, 18);
  AUTO = named(new QToolButton(Panel2), "AUTO");
  AUTO->setText(QStringLiteral("AUTO"));
  AUTO->setToolTip(QStringLiteral("自動送り"));
  AUTO->setGeometry(715 - 50 - 6, 2, 50, 23);
  Timer1 = named(new QTimer(this), "Timer1");
  Timer1->setInterval(1000);
}

void TZNPICSORT::createHiddenControls() {
  const auto hide = [this](QWidget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setParent(this);
    widget->hide();
  };
  Edit2 = new QLineEdit;
  Edit2->setReadOnly(true);
  hide(Edit2, "Edit2");
  Edit3 = new QLineEdit;
  hide(Edit3, "Edit3");
  PixelFormat = new QComboBox;
  PixelFormat->addItems({QStringLiteral("24 bit"), QStringLiteral("8 bit")});
  hide(PixelFormat, "PixelFormat");
  Performance = new QComboBox;
  Performance->addItems({QStringLiteral("Quality"), QStringLiteral("Speed")});
  hide(Performance, "Performance");
  IncrementalDisplay = new QCheckBox;
  hide(IncrementalDisplay, "IncrementalDisplay");
  ProgressiveDisplay = new QCheckBox;
  hide(ProgressiveDisplay, "ProgressiveDisplay");
  AlengBox = new QComboBox;
  AlengBox->setEditable(true);
  AlengBox->setEditText(QStringLiteral("フィルター"));
  hide(AlengBox, "AlengBox");
  AngleBox = new QComboBox;
  AngleBox->setEditable(true);
  AngleBox->setEditText(QStringLiteral("画像回転"));
  hide(AngleBox, "AngleBox");
}
