// Creation of every control of the main window: names, kinds, captions,
// hints, shortcuts, menus in their order, and the fixed layout values. Each
// control's objectName is its designer name; the member that holds it says what it is.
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
#include <algorithm>

#include "app/destination_page.h"
#include "app/icons.h"
#include "app/main_window.h"
#include "app/pane_focus.h"
#include "app/tool_bar_captions.h"
#include "rotateimage/rotate_image_widget.h"
#include "view/folder_widgets.h"

namespace picsort::app {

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

void MainWindow::createControls() {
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
  splitter_ = named(new QSplitter(Qt::Horizontal, centre), "Splitter1");
  splitter_->setHandleWidth(2);
  splitter_->setChildrenCollapsible(false);
  splitter_->addWidget(folderPanel_);
  pictureView_ = named(new QScrollArea, "ScrollBox1");
  pictureView_->setAlignment(Qt::AlignCenter);
  pictureView_->setWidgetResizable(false);
  picture_ = named(new rotateimage::RotateImageWidget, "RImage1");
  pictureView_->setWidget(picture_);
  splitter_->addWidget(pictureView_);
  splitter_->setStretchFactor(0, 0);
  splitter_->setStretchFactor(1, 1);
  splitter_->setSizes({139, 715 - 139 - 2 - 119});
  middle->addWidget(splitter_, 1);

  createRightPanel();
  middle->addWidget(rightPanel_);
  createBottomBar();
  column->addWidget(bottomBar_);
  column->addWidget(createFeedbackRow());
  setCentralWidget(centre);
  createHiddenControls();
}

void MainWindow::createMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));

  QMenu* const fileMenu = named(bar->addMenu(tr("ファイル(&F)")), "File1");
  openFolderChooserItem_ =
      addItem(fileMenu, "OpenFolder1", tr("フォルダーを開く…"), QKeySequence(QStringLiteral("Ctrl+Shift+O")));
  fileMenu->addSeparator();
  newFolderChosenItem_ =
      addItem(fileMenu, "N23", tr("作成先を選択してフォルダーを新規作成"), QKeySequence(QStringLiteral("Ctrl+N")));
  newFolderHereItem_ =
      addItem(fileMenu, "N38", tr("現在の場所にフォルダーを新規作成"), QKeySequence(QStringLiteral("Ctrl+Shift+N")));
  fileMenu->addSeparator();
  QMenu* const importMenu = addSubmenu(fileMenu, "N13", tr("ファイル取り込み"));
  importChosenItem_ = addItem(importMenu, "N18", tr("フォルダーを選択してコピー"));
  importNewFolderItem_ = addItem(importMenu, "N14", tr("新しいフォルダーを作ってコピー"));
  QAction* const importSeparator = importMenu->addSeparator();
  importSeparator->setObjectName(QStringLiteral("N20"));
  importStartFolderItem_ = addItem(importMenu, "N15", tr("最初のフォルダーにコピー"));
  importSetFolderItem_ = addItem(importMenu, "N17", tr("設定したフォルダーにコピー"));
  fileMenu->addSeparator();
  refreshItem_ = addItem(fileMenu, "N6", tr("最新の情報に更新"), QKeySequence(Qt::Key_F5));
  fileMenu->addSeparator();
  renameItem_ = addItem(fileMenu, "Rename1", tr("名前の変更"), QKeySequence(Qt::Key_F2));
  desktopCopyItem_ = addItem(fileMenu, "N19", tr("デスクトップにコピー"), QKeySequence(QStringLiteral("Ctrl+Ins")));
  trashItem_ = addItem(fileMenu, "N10", tr("ごみ箱に移動"), QKeySequence(Qt::Key_Delete));
  deleteItem_ = addItem(fileMenu, "Delete1", tr("削除"), QKeySequence(QStringLiteral("Shift+Del")));
  fileMenu->addSeparator();
  QMenu* const saveMenu = addSubmenu(fileMenu, "N16", tr("このサイズで名前を付けて保存"));
  saveJpegItem_ = addItem(saveMenu, "JPEG1", tr("JPEG形式"), QKeySequence(QStringLiteral("Ctrl+Shift+J")));
  saveBmpItem_ = addItem(saveMenu, "BMP1", tr("BMP形式"), QKeySequence(QStringLiteral("Ctrl+Shift+B")));
  fileMenu->addSeparator();
  exitItem_ = addItem(fileMenu, "Exit1", tr("終了(&X)"), QKeySequence(QStringLiteral("Alt+X")));

  QMenu* const editMenu = named(bar->addMenu(tr("編集(&E)")), "Edit1");
  undoItem_ = addItem(editMenu, "Undo1", tr("元に戻す （コピー/移動）"), QKeySequence(QStringLiteral("Ctrl+Z")));
  undoItem_->setEnabled(false);
  editMenu->addSeparator();
  copyShownItem_ = addItem(editMenu, "copy1", tr("表示画像をコピー"), QKeySequence(QStringLiteral("Ctrl+C")));
  copyOriginalItem_ = addItem(editMenu, "N7", tr("元画像をコピー"), QKeySequence(QStringLiteral("Ctrl+Alt+C")));
  copyPathItem_ = addItem(editMenu, "N2", tr("ファイルのパスをコピー"), QKeySequence(QStringLiteral("Ctrl+Shift+C")));
  for (QAction* item : {copyShownItem_, copyOriginalItem_, copyPathItem_}) item->setEnabled(false);

  QMenu* const imageMenu = named(bar->addMenu(tr("イメージ(&I)")), "N29");
  monochromeItem_ = addItem(imageMenu, "N30", tr("モノクローム"));
  negativeItem_ = addItem(imageMenu, "N32", tr("ネガ"));
  sepiaItem_ = addItem(imageMenu, "N31", tr("セピアトーン"));
  sketchItem_ = addItem(imageMenu, "N33", tr("スケッチ風"));
  imageMenu->addSeparator();
  QMenu* const brightnessMenu = addSubmenu(imageMenu, "N45", tr("明るさ"));
  brighterItem_ = addItem(brightnessMenu, "N40", tr("明るく"));
  muchBrighterItem_ = addItem(brightnessMenu, "N43", tr("明るく （強）"));
  brightnessMenu->addSeparator();
  darkerItem_ = addItem(brightnessMenu, "N41", tr("暗く"));
  muchDarkerItem_ = addItem(brightnessMenu, "N44", tr("暗く （強）"));
  imageMenu->addSeparator();
  effectsOffItem_ = addItem(imageMenu, "Undo2", tr("元に戻す"));

  QMenu* const viewMenu = named(bar->addMenu(tr("表示(&V)")), "View1");
  hidePanelItem_ = addItem(viewMenu, "N11", tr("ファイル操作パネルを隠す"), QKeySequence(Qt::Key_F4));
  hidePanelItem_->setCheckable(true);
  thumbnailsItem_ = addItem(viewMenu, "N21", tr("サムネイルウインドウの表示"), QKeySequence(Qt::Key_F6));
  slideshowItem_ = addItem(viewMenu, "N28", tr("自動送り"), QKeySequence(Qt::Key_F8));
  standardFolderItem_ = addItem(viewMenu, "N26", tr("標準のフォルダーへ"), QKeySequence(Qt::Key_F9));
  viewMenu->addSeparator();
  addPaneFocusItems(*viewMenu, *this);

  QMenu* const helpMenu = named(bar->addMenu(tr("ヘルプ(&H)")), "Help1");
  helpItem_ = addItem(helpMenu, "Tutorial1", tr("使い方 ( Ver.2.0 )"), QKeySequence(Qt::Key_F1));
  optionsItem_ = addItem(helpMenu, "N9", tr("環境設定"), QKeySequence(QStringLiteral("Ctrl+O")));
  homePageItem_ = addItem(helpMenu, "HomePage1", QStringLiteral("HomePage"));

  folderPopup_ = named(new QMenu(this), "PopupMenu1");
  openFolderItem_ = addItem(folderPopup_, "N4", tr("フォルダーを開く"));
  popupRefreshItem_ = addItem(folderPopup_, "Refresh1", tr("最新の情報に更新"));
  rotatePopup_ = named(new QMenu(this), "PopupMenu2");
  turnItems_[0] = addItem(rotatePopup_, "N34", tr("右９０度"));
  turnItems_[1] = addItem(rotatePopup_, "N35", tr("１８０度"));
  turnItems_[2] = addItem(rotatePopup_, "N36", tr("左９０度"));
  turnItems_[3] = addItem(rotatePopup_, "N37", tr("元に戻す"));
}

void MainWindow::createToolBar() {
  toolBar_ = named(new QToolBar(this), "ToolBar1");
  toolBar_->setMovable(false);
  toolBar_->setFloatable(false);
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  toolBar_->setIconSize(QSize(16, 16));
  addToolBar(Qt::TopToolBarArea, toolBar_);
  const auto button = [this](const char* name, const QString& caption, const QString& hint, Glyph glyph) {
    auto* b = named(new QToolButton(toolBar_), name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setIcon(glyphIcon(glyph));
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setFixedSize(74, 35);
    toolBar_->addWidget(b);
    return b;
  };
  newFolderButton_ = button("ToolButton1", tr("フォルダ作成"),
                            tr("現在選択中のフォルダー内に 新しいフォルダーを作成します"), Glyph::NewFolder);
  saveJpegButton_ = button("ToolButton10", tr("JPEG保存"), tr("表示中の大きさで画像を保存します"), Glyph::SaveJpeg);
  undoButton_ = button("ToolButton2", tr("元に戻す"), tr("コピーや移動の操作を元に戻します"), Glyph::Undo);
  undoButton_->setEnabled(false);
  zoomButton_ = button("ToolButton3", tr("設定倍率"), tr("設定した倍率か、自動倍率で表示します"), Glyph::Zoom);
  originalButton_ =
      button("ToolButton4", tr("元画像"), tr("すべての効果を取り消して原寸で表示します"), Glyph::Original);
  rotateButton_ = button("ToolButton5", tr("回転表示"), tr("画像を９０度単位で回転します"), Glyph::Rotate);
  rotateButton_->setPopupMode(QToolButton::MenuButtonPopup);
  rotateButton_->setMenu(rotatePopup_);
  thumbnailsButton_ =
      button("ToolButton6", tr("縮小画像"), tr("縮小表示の画像を並べたウィンドウを表示します"), Glyph::Thumbnails);
  optionsButton_ = button("ToolButton11", tr("設定"), tr("PICSORTの設定やフォルダーの登録を行います"), Glyph::Settings);
  exitButton_ = button("ToolButton13", tr("終了"), tr("PICSORT の終了"), Glyph::Exit);
  keepToolBarCaptionsWhole(*toolBar_);
}

void MainWindow::createFolderPanel() {
  folderPanel_ = named(new QWidget, "Panel1");
  folderPanel_->setMinimumWidth(1);
  auto* stack = new QVBoxLayout(folderPanel_);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(0);
  drivePanel_ = named(new QWidget(folderPanel_), "Panel3");
  auto* driveRow = new QHBoxLayout(drivePanel_);
  driveRow->setContentsMargins(0, 0, 0, 0);
  driveBox_ = named(new view::DriveComboBox(drivePanel_), "DriveComboBox1");
  driveRow->addWidget(driveBox_);
  stack->addWidget(drivePanel_);
  folderList_ = named(new view::DirectoryListBox(folderPanel_), "DirectoryListBox1");
  folderList_->setFixedHeight(158);
  stack->addWidget(folderList_);
  fileList_ = named(new view::FileListBox(folderPanel_), "FileListBox1");
  // The list takes what height the window leaves it: the rows above it (the rating bar) do not raise the window's least
  // height.
  fileList_->setMinimumHeight(fileList_->fontMetrics().height() * 2);
  stack->addWidget(fileList_, 1);
  folderList_->setDriveBox(driveBox_);
  for (QWidget* list : {static_cast<QWidget*>(folderList_), static_cast<QWidget*>(fileList_)}) {
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this,
            [this, list](const QPoint& at) { folderPopup_->popup(list->mapToGlobal(at)); });
  }
}

void MainWindow::createRightPanel() {
  rightPanel_ = named(new QWidget, "Panel4");
  rightPanel_->setFixedWidth(119);

  editorGroup_ = named(new QGroupBox(tr(" 画像編集ソフト "), rightPanel_), "GroupBox2");
  editorGroup_->setGeometry(2, 0, 115, 128);
  for (int i = 0; i < 4; ++i) {
    auto* b = new QToolButton(editorGroup_);
    b->setObjectName(QStringLiteral("ap%1b").arg(i + 1));
    b->setAutoRaise(true);
    // Reached with Tab from the keyboard; a click leaves the focus where it was (in the file list).
    b->setFocusPolicy(Qt::TabFocus);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setGeometry(2, 16 + 27 * i, 111, 27);
    editorButtons_[i] = b;
  }

  destinationPages_ = named(new QTabWidget(rightPanel_), "PageControl1");
  destinationPages_->setGeometry(0, 130, 119, 262);
  // Three tabs fit side by side in the narrow panel, as on the designed window; their colours follow the theme.
  destinationPages_->setUsesScrollButtons(false);
  destinationPages_->setStyleSheet(QStringLiteral(
      "QTabBar::tab { padding: 3px 4px; min-width: 0px; border: 1px solid palette(mid); border-bottom: none;"
      " background: palette(button); color: palette(button-text); margin-right: 1px; }"
      " QTabBar::tab:selected { background: palette(base); color: palette(text); }"));
  for (int page = 0; page < 3; ++page) {
    auto* sheet = new DestinationPage(tr("コピー先フォルダー"));
    sheet->setObjectName(QStringLiteral("TabSheet%1").arg(page + 1));
    destinationPages_->addTab(sheet, QStringLiteral("P - %1").arg(page + 1));
    for (int k = 0; k < 6; ++k) {
      const int n = page * 6 + k;
      auto* b = new QPushButton(sheet);
      b->setObjectName(QStringLiteral("fol%1b").arg(n + 1));
      b->setGeometry(3, 17 + 34 * k, 108, 31);
      b->setCursor(Qt::DragMoveCursor);
      destinationButtons_[n] = b;
    }
  }

  moveSwitch_ = named(new QCheckBox(tr("元画像を消去"), rightPanel_), "delcheckf");
  moveSwitch_->setToolTip(tr("移動と複製の切り替え"));
  moveSwitch_->setGeometry(6, 396, 110, 20);
  trashButton_ = named(new QPushButton(glyphIcon(Glyph::Trash), tr("削除"), rightPanel_), "DelBtn");
  trashButton_->setToolTip(tr("ファイルをごみ箱に移動します"));
  trashButton_->setGeometry(4, 420, 78, 28);
  desktopButton_ = named(new QPushButton(glyphIcon(Glyph::Desktop), QString(), rightPanel_), "BitBtn1");
  desktopButton_->setToolTip(tr("ファイルをデスクトップにコピーします"));
  desktopButton_->setGeometry(86, 420, 30, 28);
}

void MainWindow::createBottomBar() {
  bottomBar_ = named(new QWidget, "Panel2");
  bottomBar_->setFixedHeight(27);
  registeredFolders_ = named(new QComboBox(bottomBar_), "ComboBox1");
  registeredFolders_->setEditable(true);
  registeredFolders_->setMaxVisibleItems(10);
  registeredFolders_->setInsertPolicy(QComboBox::NoInsert);
  registeredFolders_->setGeometry(2, 3, 150, 22);
  startFolderButton_ = named(new QToolButton(bottomBar_), "SpeedButton1");
  startFolderButton_->setText(tr("初期フォルダー"));
  startFolderButton_->setToolTip(tr("初期設定のフォルダーに移動"));
  startFolderButton_->setIcon(glyphIcon(Glyph::Home));
  startFolderButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  startFolderButton_->setAutoRaise(true);
  // As designed, or as wide as its caption needs in the language shown (the boxes after it follow).
  startFolderButton_->setGeometry(156, 2, std::max(100, startFolderButton_->sizeHint().width()), 23);
  zoomBox_ = named(new QComboBox(bottomBar_), "ScaleBox");
  zoomBox_->setEditable(true);
  zoomBox_->setInsertPolicy(QComboBox::NoInsert);
  zoomBox_->setGeometry(260, 3, 60, 22);
  zoomTrackBar_ = named(new QSlider(Qt::Horizontal, bottomBar_), "TrackBar1");
  zoomTrackBar_->setRange(25, 200);
  zoomTrackBar_->setValue(100);
  zoomTrackBar_->setPageStep(10);
  zoomTrackBar_->setTickInterval(25);
  zoomTrackBar_->setTickPosition(QSlider::TicksBelow);
  zoomTrackBar_->setGeometry(324, 1, 190, 25);
  sizeLabel_ = named(new QLabel(QStringLiteral("PICSORT 2.0"), bottomBar_), "Label1");
  sizeLabel_->setAlignment(Qt::AlignCenter);
  sizeLabel_->setToolTip(tr("表示中の画像サイズ"));
  sizeLabel_->setGeometry(518, 5, 95, 18);
  slideshowButton_ = named(new QToolButton(bottomBar_), "AUTO");
  slideshowButton_->setText(QStringLiteral("AUTO"));
  slideshowButton_->setToolTip(tr("自動送り"));
  slideshowButton_->setGeometry(715 - 50 - 6, 2, 50, 23);
  slideTimer_ = named(new QTimer(this), "Timer1");
  slideTimer_->setInterval(1000);
}

QWidget* MainWindow::createFeedbackRow() {
  // A place of its own: the line covers no control, and its showing and
  // hiding never resizes the picture view.
  auto* row = named(new QWidget, "FeedbackRow");
  row->setFixedHeight(20);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(2, 0, 2, 1);
  feedbackLine_ = named(new QLabel(row), "FeedbackLine");
  feedbackLine_->setFrameShape(QFrame::StyledPanel);
  feedbackLine_->setIndent(4);
  feedbackLine_->hide();
  layout->addWidget(feedbackLine_);
  feedbackTimer_ = new QTimer(this);
  feedbackTimer_->setSingleShot(true);
  feedbackTimer_->setInterval(4000);
  connect(feedbackTimer_, &QTimer::timeout, feedbackLine_, &QWidget::hide);
  return row;
}

void MainWindow::createHiddenControls() {
  const auto hide = [this](QWidget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setParent(this);
    widget->hide();
  };
  picturePathEdit_ = new QLineEdit;
  picturePathEdit_->setReadOnly(true);
  hide(picturePathEdit_, "Edit2");
  sizeTextEdit_ = new QLineEdit;
  hide(sizeTextEdit_, "Edit3");
  pixelFormatBox_ = new QComboBox;
  pixelFormatBox_->addItems({QStringLiteral("24 bit"), QStringLiteral("8 bit")});
  hide(pixelFormatBox_, "PixelFormat");
  performanceBox_ = new QComboBox;
  performanceBox_->addItems({QStringLiteral("Quality"), QStringLiteral("Speed")});
  hide(performanceBox_, "Performance");
  // The decoder's display switches of the designed window; nothing reads them.
  hide(new QCheckBox, "IncrementalDisplay");
  hide(new QCheckBox, "ProgressiveDisplay");
  effectBox_ = new QComboBox;
  effectBox_->setEditable(true);
  effectBox_->setEditText(tr("フィルター"));
  hide(effectBox_, "AlengBox");
  angleBox_ = new QComboBox;
  angleBox_->setEditable(true);
  angleBox_->setEditText(tr("画像回転"));
  hide(angleBox_, "AngleBox");
}

}  // namespace picsort::app
