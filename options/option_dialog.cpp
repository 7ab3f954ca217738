#include "options/option_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "app/extra_settings.h"
#include "app/hint_timing.h"
#include "app/settings_list.h"
#include "app/settings_rules.h"
#include "app/settings_table.h"
#include "options/folder_dialog.h"
#include "platform/modal.h"
#include "platform/qt_text.h"
#include "view/folder_listing.h"

using picsort::platform::qs;

namespace s = picsort::app::settings;
using picsort::app::MagnificationMode;
using picsort::platform::modal;
using picsort::platform::MsgButtons;

namespace {

template <typename W>
W* named(W* widget, const QString& name) {
  widget->setObjectName(name);
  return widget;
}

QLabel* label(const QString& text, QWidget* parent = nullptr) { return new QLabel(text, parent); }

QLineEdit* edit(const QString& name) { return named(new QLineEdit, name); }

QPushButton* browseButton(const QString& name) {
  auto* button = named(new QPushButton(QCoreApplication::translate("OptionsDialog", "参照")), name);
  // Narrow beside its path box, yet as wide as its caption needs in any language.
  button->setFixedWidth(std::max(44, button->sizeHint().width()));
  return button;
}

QPalette navyText(const QWidget* widget) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
  return palette;
}

// The folder of the program an entry names (a command name looked up on
// PATH); /usr/bin, where programs live, when that folder does not exist.
QString programBrowseStart(const QString& entry) {
  const QString program = entry.contains(QLatin1Char('/')) ? entry : QStandardPaths::findExecutable(entry);
  const QFileInfo folder(QFileInfo(program).absolutePath());
  return !program.isEmpty() && folder.isDir() ? folder.absoluteFilePath() : QStringLiteral("/usr/bin");
}

}  // namespace

OptionsDialog::OptionsDialog(picsort::app::WindowContext& window)
    : QDialog(&window.window(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), window_(window) {
  setObjectName(QStringLiteral("optForm"));
  setWindowTitle(tr("環境設定"));

  PageControl1 = named(new QTabWidget(this), QStringLiteral("PageControl1"));
  createDisplayPage();
  createFoldersPage();
  createProgramsPage();
  createOtherPage();
  // The designed 377 × 318 pages, grown where this desktop's controls need more room.
  const QSize pages = PageControl1->minimumSizeHint().expandedTo(QSize(377, 318));
  PageControl1->setGeometry(0, 0, pages.width(), pages.height());
  setFixedSize(pages.width(), pages.height() + 34);

  okbutton = named(new QPushButton(tr("保存"), this), QStringLiteral("okbutton"));
  okbutton->setGeometry(pages.width() - 187, pages.height() + 5, 88, 26);
  okbutton->setDefault(true);
  canselbutton = named(new QPushButton(tr("取り消し"), this), QStringLiteral("canselbutton"));
  canselbutton->setGeometry(pages.width() - 93, pages.height() + 5, 88, 26);
  setTabOrder(okbutton, canselbutton);

  FolderDialog1 = new FolderBrowseDialog(this);
  FolderDialog1->setObjectName(QStringLiteral("FolderDialog1"));
  FolderDialog1->SetCaption(tr("フォルダーまたはドライブを選択して下さい"));

  bindControls();
  connect(okbutton, &QPushButton::clicked, this, &OptionsDialog::okbuttonClick);
  connect(canselbutton, &QPushButton::clicked, this, &OptionsDialog::canselbuttonClick);
  connect(CheckBox3, &QCheckBox::clicked, this, &OptionsDialog::CheckBox3Click);
  connect(CheckBox4, &QCheckBox::clicked, this, &OptionsDialog::CheckBox4Click);
  connect(CheckBox5, &QCheckBox::clicked, this, &OptionsDialog::CheckBox5Click);
  for (QPushButton* button : {SpeedButton1, SpeedButton2, SpeedButton3})
    connect(button, &QPushButton::clicked, this, [this, button] { SpeedButton1Click(button); });
  for (const auto& [button, box] : folderTargets_)
    connect(button, &QPushButton::clicked, this, [this, button = button] { stFoldClick(button); });
  for (const auto& [button, box] : programTargets_)
    connect(button, &QPushButton::clicked, this, [this, button = button] { ap1Click(button); });
}

void OptionsDialog::createDisplayPage() {
  TabSheet1 = named(new QWidget, QStringLiteral("TabSheet1"));
  PageControl1->addTab(TabSheet1, tr("表示設定"));
  auto* page = new QVBoxLayout(TabSheet1);

  GroupBox6 = named(new QGroupBox(tr(" 表示倍率の設定 ")), QStringLiteral("GroupBox6"));
  auto* zoom = new QVBoxLayout(GroupBox6);
  zoom->setSpacing(2);
  const auto radio = [zoom](const char* name, const QString& caption, const QString& hint) {
    auto* button = named(new QRadioButton(caption), QString::fromLatin1(name));
    button->setToolTip(hint);
    zoom->addWidget(button);
    return button;
  };
  RadioButton1 = radio("RadioButton1", tr("変更した倍率を次の画像にも適用する"), tr("表示中の倍率を次の画像にも適用"));
  CheckBox1 = radio("CheckBox1", tr("新しい画像は自動倍率で開く"), tr("表示領域に合わせてサイズを調整"));
  RadioButton2 = radio("RadioButton2", tr("大きい画像は自動倍率で開く"), tr("表示領域に収まらない画像を自動調整"));
  increCheck = radio("increCheck", tr("新しい画像は 「標準の倍率」 で開く"), tr("常に標準の倍率を適用"));

  auto* standard = new QHBoxLayout;
  Edit6 = edit(QStringLiteral("Edit6"));
  Edit6->setFixedWidth(40);
  standard->addWidget(named(label(tr("標準の倍率")), QStringLiteral("Label7")));
  standard->addWidget(Edit6);
  standard->addWidget(named(label(tr("％")), QStringLiteral("Label12")));
  standard->addStretch();
  zoom->addLayout(standard);

  zoom->addWidget(named(label(tr("倍率のプリセット変更 (％)")), QStringLiteral("Label11")));
  auto* presets = new QHBoxLayout;
  QLineEdit** presetBoxes[4] = {&Edit2, &Edit3, &Edit4, &Edit5};
  for (int i = 0; i < 4; ++i) {
    *presetBoxes[i] = edit(QStringLiteral("Edit%1").arg(i + 2));
    (*presetBoxes[i])->setFixedWidth(40);
    presets->addWidget(*presetBoxes[i]);
  }
  presets->addStretch();
  zoom->addLayout(presets);
  zoom->addWidget(named(label(tr("（ 設定できる倍率は 25～200 です ）")), QStringLiteral("Label13")));
  page->addWidget(GroupBox6);

  auto* slide = new QHBoxLayout;
  Edit1 = edit(QStringLiteral("Edit1"));
  Edit1->setFixedWidth(40);
  slide->addWidget(named(label(tr("スライド（AUTO）の表示時間　0.5～")), QStringLiteral("Label6")));
  slide->addWidget(Edit1);
  slide->addStretch();
  page->addLayout(slide);

  CheckBox2 = named(new QCheckBox(tr("終了時のウインドウサイズで起動する")), QStringLiteral("CheckBox2"));
  page->addWidget(CheckBox2, 0, Qt::AlignLeft);
  readAheadCheck = named(new QCheckBox(tr("次の画像を先に読み込んでおく（先読み）")), QStringLiteral("readAheadCheck"));
  page->addWidget(readAheadCheck, 0, Qt::AlignLeft);

  GroupBox2 = named(new QGroupBox(QStringLiteral(" JPEG Option ")), QStringLiteral("GroupBox2"));
  GroupBox2->setPalette(navyText(GroupBox2));
  auto* jpeg = new QGridLayout(GroupBox2);
  oppic = named(new QComboBox, QStringLiteral("oppic"));
  oppic->addItems({tr("24 bit(フルカラー)"), tr("8 bit（256色)")});
  opper = named(new QComboBox, QStringLiteral("opper"));
  opper->addItems({QStringLiteral("Quality"), QStringLiteral("Speed")});
  jpeg->addWidget(named(label(tr("標準の色数")), QStringLiteral("Label8")), 0, 0);
  jpeg->addWidget(oppic, 0, 1);
  jpeg->addWidget(named(label(tr("描画品質")), QStringLiteral("Label9")), 1, 0);
  jpeg->addWidget(opper, 1, 1);
  page->addWidget(GroupBox2);
  page->addStretch();
}

void OptionsDialog::createFoldersPage() {
  TabSheet2 = named(new QWidget, QStringLiteral("TabSheet2"));
  PageControl1->addTab(TabSheet2, tr("フォルダー設定"));
  auto* page = new QVBoxLayout(TabSheet2);

  auto* start = new QHBoxLayout;
  fol0path = edit(QStringLiteral("fol0path"));
  stFold = browseButton(QStringLiteral("stFold"));
  start->addWidget(named(label(tr("振り分け前のフォルダー")), QStringLiteral("Label3")));
  start->addWidget(fol0path);
  start->addWidget(stFold);
  page->addLayout(start);
  folderTargets_.emplace_back(stFold, fol0path);

  delCheck = named(new QCheckBox(tr("振り分け後に元画像を消去する")), QStringLiteral("delCheck"));
  delCheck->setPalette(navyText(delCheck));
  page->addWidget(delCheck, 0, Qt::AlignLeft);
  groupCheck =
      named(new QCheckBox(tr("同じ名前の RAW・XMP ファイルを画像と一緒に振り分ける")), QStringLiteral("groupCheck"));
  page->addWidget(groupCheck, 0, Qt::AlignLeft);

  PageControl2 = named(new QTabWidget, QStringLiteral("PageControl2"));
  page->addWidget(PageControl2);
  const char* groupNames[3] = {"GroupBox1", "GroupBox3", "GroupBox4"};
  const QString groupCaptions[3] = {tr(" コピー先フォルダー　１ "), tr(" コピー先フォルダー　２ "),
                                    tr(" コピー先フォルダー　３ ")};
  QPushButton** clearButtons[3] = {&SpeedButton1, &SpeedButton2, &SpeedButton3};
  for (int k = 0; k < 3; ++k) {
    auto* sheet = named(new QWidget, QStringLiteral("TabSheet%1").arg(k + 5));
    PageControl2->addTab(sheet, QStringLiteral("Page %1").arg(k + 1));
    auto* sheetLayout = new QVBoxLayout(sheet);
    auto* group = named(new QGroupBox(groupCaptions[k]), QString::fromLatin1(groupNames[k]));
    sheetLayout->addWidget(group);
    auto* grid = new QGridLayout(group);
    grid->setVerticalSpacing(2);
    grid->addWidget(label(tr("表示名")), 0, 0);
    grid->addWidget(label(tr("パス")), 0, 1);
    for (int row = 0; row < 6; ++row) {
      const int n = 6 * k + row + 1;
      folcap[n - 1] = edit(QStringLiteral("fol%1cap").arg(n));
      folcap[n - 1]->setFixedWidth(80);
      folpath[n - 1] = edit(QStringLiteral("fol%1path").arg(n));
      fol[n - 1] = browseButton(QStringLiteral("fol%1").arg(n));
      grid->addWidget(folcap[n - 1], row + 1, 0);
      grid->addWidget(folpath[n - 1], row + 1, 1);
      grid->addWidget(fol[n - 1], row + 1, 2);
      folderTargets_.emplace_back(fol[n - 1], folpath[n - 1]);
    }
    *clearButtons[k] =
        named(new QPushButton(tr("Page%1の設定をクリア").arg(k + 1)), QStringLiteral("SpeedButton%1").arg(k + 1));
    sheetLayout->addWidget(*clearButtons[k], 0, Qt::AlignRight);
  }
}

void OptionsDialog::createProgramsPage() {
  TabSheet3 = named(new QWidget, QStringLiteral("TabSheet3"));
  PageControl1->addTab(TabSheet3, tr("画像編集ソフト"));
  auto* page = new QVBoxLayout(TabSheet3);
  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(2);
  grid->addWidget(label(tr("表示名")), 0, 0);
  grid->addWidget(label(tr("パス")), 0, 1);
  const char* pathNames[4] = {"ap1path", "ap2path", "ap3path", "susiepath"};
  const char* browseNames[4] = {"ap1", "ap2", "ap3", "susieb"};
  const QString formTexts[4] = {QStringLiteral("画像編集ソフト１"), QStringLiteral("画像編集ソフト２"),
                                QStringLiteral("画像編集ソフト３"), QStringLiteral("画像編集ソフト４")};
  for (int i = 0; i < 4; ++i) {
    apcap[i] = edit(QStringLiteral("ap%1cap").arg(i + 1));
    apcap[i]->setText(formTexts[i]);
    apcap[i]->setFixedWidth(90);
    appath[i] = edit(QString::fromLatin1(pathNames[i]));
    apbrowse[i] = browseButton(QString::fromLatin1(browseNames[i]));
    apfolder[i] = named(new QCheckBox(tr("このソフトでフォルダーを開く")), QStringLiteral("a%1c").arg(i + 1));
    grid->addWidget(apcap[i], 2 * i + 1, 0);
    grid->addWidget(appath[i], 2 * i + 1, 1);
    grid->addWidget(apbrowse[i], 2 * i + 1, 2);
    grid->addWidget(apfolder[i], 2 * i + 2, 1, 1, 2);
    programTargets_.emplace_back(apbrowse[i], appath[i]);
  }
  page->addLayout(grid);

  page->addWidget(named(label(tr("画像のダブルクリックで起動するビューワー")), QStringLiteral("Label14")));
  auto* viewer = new QHBoxLayout;
  Edit7 = edit(QStringLiteral("Edit7"));
  Edit7->setToolTip(tr("指定がない場合は内蔵のビューワーで表示します"));
  Button1 = browseButton(QStringLiteral("Button1"));
  viewer->addWidget(Edit7);
  viewer->addWidget(Button1);
  page->addLayout(viewer);
  page->addStretch();
  programTargets_.emplace_back(Button1, Edit7);
}

void OptionsDialog::createOtherPage() {
  TabSheet4 = named(new QWidget, QStringLiteral("TabSheet4"));
  PageControl1->addTab(TabSheet4, tr("その他"));
  auto* page = new QVBoxLayout(TabSheet4);

  GroupBox5 = named(new QGroupBox(tr(" ファイル取り込み ")), QStringLiteral("GroupBox5"));
  auto* import = new QVBoxLayout(GroupBox5);
  import->setSpacing(2);
  const auto folderRow = [this, import](const char* labelName, const QString& caption, const char* editName,
                                        const char* buttonName, QLineEdit*& box, QPushButton*& button) {
    import->addWidget(named(label(caption), QString::fromLatin1(labelName)));
    auto* row = new QHBoxLayout;
    box = edit(QString::fromLatin1(editName));
    button = browseButton(QString::fromLatin1(buttonName));
    row->addWidget(box);
    row->addWidget(button);
    import->addLayout(row);
    folderTargets_.emplace_back(button, box);
  };
  folderRow("Label15", tr("取り込むファイルがあるフォルダー（ＰＣカードなど）"), "Edit8", "Button2", Edit8, Button2);
  folderRow("Label16", tr("新規フォルダーを作成する場所"), "Edit9", "Button3", Edit9, Button3);
  folderRow("Label17", tr("最初のフォルダー以外に指定するコピー先"), "Edit10", "Button4", Edit10, Button4);
  logview = named(new QCheckBox(tr("結果を表示する")), QStringLiteral("logview"));
  import->addWidget(logview, 0, Qt::AlignLeft);
  page->addWidget(GroupBox5);

  CheckBox4 = named(new QCheckBox(tr("ボタンのヒントを表示しない")), QStringLiteral("CheckBox4"));
  CheckBox3 =
      named(new QCheckBox(tr("ツールバーの文字を非表示 ( 次回起動時に反映されます )")), QStringLiteral("CheckBox3"));
  CheckBox5 = named(new QCheckBox(tr("画像右クリックで次のファイルを表示 （ 標準では回転します ）")),
                    QStringLiteral("CheckBox5"));
  page->addWidget(CheckBox4, 0, Qt::AlignLeft);
  page->addWidget(CheckBox3, 0, Qt::AlignLeft);
  page->addWidget(CheckBox5, 0, Qt::AlignLeft);
  page->addStretch();
}

void OptionsDialog::bindControls() {
  edits_ = {{Edit6, s::standardZoom},         {Edit2, s::zoomPreset1},      {Edit3, s::zoomPreset2},
            {Edit4, s::zoomPreset3},          {Edit5, s::zoomPreset4},      {Edit1, s::slideSeconds},
            {fol0path, s::startFolder},       {Edit7, s::viewerPath},       {Edit8, s::importSourceFolder},
            {Edit9, s::importNewFolderPlace}, {Edit10, s::importDestFolder}};
  for (int n = 1; n <= 18; ++n) {
    const auto lines = picsort::app::destinationLines(n);
    edits_.push_back({folcap[n - 1], lines.caption});
    edits_.push_back({folpath[n - 1], lines.path});
  }
  checks_ = {{delCheck, s::moveAfterSort}, {CheckBox2, s::restoreWindowSize}, {logview, s::importShowResult}};
  for (int i = 0; i < 4; ++i) {
    const auto lines = picsort::app::externalProgramLines(i + 1);
    edits_.push_back({apcap[i], lines.caption});
    edits_.push_back({appath[i], lines.program});
    checks_.push_back({apfolder[i], lines.opensFolders});
  }
}

void OptionsDialog::FormCreate() {
  const picsort::app::SettingsList& settings = window_.settings();
  // 1. Edit boxes; the slide time shows "3" when its line is empty.
  for (const EditBinding& binding : edits_) binding.box->setText(qs(settings.text(binding.line)));
  if (settings.isEmpty(s::slideSeconds)) Edit1->setText(QStringLiteral("3"));
  // 2. JPEG options.
  oppic->setCurrentIndex(settings.integerOr(s::jpegPixelFormat, 0));
  opper->setCurrentIndex(settings.integerOr(s::jpegPerformance, 0));
  // 3. Check boxes, the immediate switches included.
  for (const CheckBinding& binding : checks_) binding.box->setChecked(settings.flag(binding.line));
  CheckBox3->setChecked(settings.flag(s::toolbarNoCaptions));
  CheckBox4->setChecked(settings.flag(s::hideHints));
  CheckBox5->setChecked(settings.flag(s::rightClickNext));
  groupCheck->setChecked(window_.extraSettings().companionGrouping());
  readAheadCheck->setChecked(window_.extraSettings().readAhead());
  // 4. Exactly one magnification mode.
  switch (picsort::app::optionsMagnificationChoice(settings)) {
    case MagnificationMode::FitLarger:
      RadioButton2->setChecked(true);
      break;
    case MagnificationMode::FitAlways:
      CheckBox1->setChecked(true);
      break;
    case MagnificationMode::Standard:
      increCheck->setChecked(true);
      break;
    case MagnificationMode::KeepCurrent:
    case MagnificationMode::None:
      RadioButton1->setChecked(true);
      break;
  }
  okbutton->setFocus();
}

bool OptionsDialog::storeControls(picsort::app::SettingsList& list, QLineEdit*& refused) const {
  for (const EditBinding& binding : edits_) {
    if (list.setText(binding.line, binding.box->text().toStdString()) != picsort::app::StoreResult::Stored) {
      refused = binding.box;
      return false;
    }
  }
  if (oppic->currentIndex() >= 0) list.setInteger(s::jpegPixelFormat, oppic->currentIndex());
  if (opper->currentIndex() >= 0) list.setInteger(s::jpegPerformance, opper->currentIndex());
  for (const CheckBinding& binding : checks_) list.setFlag(binding.line, binding.box->isChecked());
  const MagnificationMode mode = RadioButton2->isChecked() ? MagnificationMode::FitLarger
                                 : CheckBox1->isChecked()  ? MagnificationMode::FitAlways
                                 : increCheck->isChecked() ? MagnificationMode::Standard
                                                           : MagnificationMode::KeepCurrent;
  picsort::app::setMagnificationMode(list, mode);
  return true;
}

void OptionsDialog::okbuttonClick() {
  // 1. Store every bound control. The settings file is CP932: a text it cannot
  // hold is refused before any line changes, and the dialog stays open.
  picsort::app::SettingsList stored = window_.settings();
  QLineEdit* refused = nullptr;
  if (!storeControls(stored, refused)) {
    for (QTabWidget* tabs : {PageControl1, PageControl2})
      for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(refused)) tabs->setCurrentIndex(i);
    refused->setFocus();
    modal().message(this,
                    tr("「%1」には設定ファイルに保存できない文字が含まれています。\n"
                       "文字を直してから保存してください。")
                        .arg(refused->text()),
                    tr("環境設定"), MsgButtons::Ok);
    return;
  }
  window_.settings() = std::move(stored);
  window_.extraSettings().setCompanionGrouping(groupCheck->isChecked());
  window_.extraSettings().setReadAhead(readAheadCheck->isChecked());
  // 2. Save; a failure is reported there and the list in memory stays as stored.
  window_.saveSettings();
  // 3. After the file was written, so it keeps the typed values until the next save.
  picsort::app::clampMagnifications(window_.settings());
  // 4. The main window takes the new values: the zoom button's caption, the
  // JPEG options, the destinations, the move switch, the editor captions and
  // the slideshow interval.
  window_.applyStoredOptions();
  // 5.
  accept();
}

void OptionsDialog::canselbuttonClick() { reject(); }

QLineEdit* OptionsDialog::browseTarget(const Targets& targets, QObject* sender) {
  for (const auto& [button, box] : targets)
    if (button == sender) return box;
  return nullptr;
}

void OptionsDialog::stFoldClick(QObject* sender) {
  QLineEdit* target = browseTarget(folderTargets_, sender);
  if (!target) return;
  picsort::app::SettingsList& settings = window_.settings();
  // 1. Start at the parent of the folder chosen last; an empty line keeps the previous start.
  if (!settings.isEmpty(s::lastBrowseFolder)) FolderDialog1->SetStartDir(qs(settings.text(s::lastBrowseFolder)));
  // 2., 3. Browse.
  if (FolderDialog1->Execute()) target->setText(FolderDialog1->SelectedDir());
  // 4. The next start: the parent of the choice, empty after a cancel. A folder
  // whose name CP932 cannot hold leaves the line as it was.
  const std::string selected = FolderDialog1->SelectedDir().toStdString();
  settings.setText(s::lastBrowseFolder, selected.empty() ? std::string() : picsort::view::parentFolder(selected));
}

void OptionsDialog::ap1Click(QObject* sender) {
  QLineEdit* target = browseTarget(programTargets_, sender);
  if (!target) return;
  // 1., 2., 3. Choose a file, starting where the entry's program lies.
  const QString chosen = modal().openFileName(this, QString(), programBrowseStart(target->text()),
                                              tr("実行ファイル (*);;全てのファイル (*)"));
  if (!chosen.isEmpty()) target->setText(chosen);
}

void OptionsDialog::SpeedButton1Click(QObject* sender) {
  QPushButton* clearButtons[3] = {SpeedButton1, SpeedButton2, SpeedButton3};
  for (int k = 0; k < 3; ++k) {
    if (clearButtons[k] != sender) continue;
    for (int n = 6 * k; n < 6 * k + 6; ++n) {
      folcap[n]->clear();
      folpath[n]->clear();
    }
  }
}

void OptionsDialog::CheckBox3Click() { window_.settings().setFlag(s::toolbarNoCaptions, CheckBox3->isChecked()); }

void OptionsDialog::CheckBox4Click() {
  window_.settings().setFlag(s::hideHints, CheckBox4->isChecked());
  picsort::app::setHintsShown(*qApp, !CheckBox4->isChecked());
}

void OptionsDialog::CheckBox5Click() { window_.settings().setFlag(s::rightClickNext, CheckBox5->isChecked()); }
