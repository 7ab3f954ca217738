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
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "listing/folder_listing.h"
#include "options/folder_dialog.h"
#include "options/import_options_page.h"
#include "platform/hint_timing.h"
#include "platform/modal.h"
#include "platform/qt_text.h"
#include "platform/text_contrast.h"
#include "settings/extra_settings.h"
#include "settings/settings_list.h"
#include "settings/settings_rules.h"
#include "settings/settings_table.h"

namespace picsort::options {

using picsort::platform::qs;

namespace s = picsort::settings::line;
using picsort::platform::modal;
using picsort::platform::MsgButtons;
using picsort::settings::MagnificationMode;

namespace {

template <typename W>
W* named(W* widget, const QString& name) {
  widget->setObjectName(name);
  return widget;
}

QLabel* label(const QString& text, QWidget* parent = nullptr) { return new QLabel(text, parent); }

QLineEdit* edit(const QString& name) { return named(new QLineEdit, name); }

QPushButton* browseButton(const QString& name) {
  auto* button = named(new QPushButton(QCoreApplication::translate("picsort::options::OptionsDialog", "参照")), name);
  // Narrow beside its path box, yet as wide as its caption needs in any language.
  button->setFixedWidth(std::max(44, button->sizeHint().width()));
  return button;
}

QPalette navyText(const QWidget* widget) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, picsort::platform::designTextColour(QColor(0, 0, 128), palette));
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

OptionsDialog::OptionsDialog(picsort::session::WindowServices& window, picsort::session::OptionSteps& options)
    : QDialog(&window.window(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      window_(window),
      options_(options) {
  setObjectName(QStringLiteral("optForm"));
  setWindowTitle(tr("環境設定"));

  pages_ = named(new QTabWidget(this), QStringLiteral("PageControl1"));
  createDisplayPage();
  createFoldersPage();
  createProgramsPage();
  createOtherPage();
  importPage_ = new ImportOptionsPage;
  pages_->addTab(importPage_, tr("取り込み"));
  folderTargets_.emplace_back(importPage_->backupBrowseButton(), importPage_->backupEdit());
  // The designed 377 × 318 pages, grown where this desktop's controls need more room.
  const QSize pageSize = pages_->minimumSizeHint().expandedTo(QSize(377, 318));
  pages_->setGeometry(0, 0, pageSize.width(), pageSize.height());
  setFixedSize(pageSize.width(), pageSize.height() + 34);

  saveButton_ = named(new QPushButton(tr("保存"), this), QStringLiteral("okbutton"));
  saveButton_->setGeometry(pageSize.width() - 187, pageSize.height() + 5, 88, 26);
  saveButton_->setDefault(true);
  cancelButton_ = named(new QPushButton(tr("取り消し"), this), QStringLiteral("canselbutton"));
  cancelButton_->setGeometry(pageSize.width() - 93, pageSize.height() + 5, 88, 26);
  setTabOrder(saveButton_, cancelButton_);

  folderBrowser_ = new FolderBrowseDialog(this);
  folderBrowser_->setObjectName(QStringLiteral("FolderDialog1"));
  folderBrowser_->setCaption(tr("フォルダーまたはドライブを選択して下さい"));

  bindControls();
  connect(saveButton_, &QPushButton::clicked, this, &OptionsDialog::save);
  connect(cancelButton_, &QPushButton::clicked, this, &OptionsDialog::reject);
  connect(noToolbarCaptionsCheck_, &QCheckBox::clicked, this, &OptionsDialog::storeNoToolbarCaptions);
  connect(hideHintsCheck_, &QCheckBox::clicked, this, &OptionsDialog::storeHideHints);
  connect(rightClickNextCheck_, &QCheckBox::clicked, this, &OptionsDialog::storeRightClickNext);
  for (int page = 0; page < 3; ++page)
    connect(clearPageButtons_[page], &QPushButton::clicked, this, [this, page] { clearDestinationPage(page); });
  for (const auto& [button, box] : folderTargets_)
    connect(button, &QPushButton::clicked, this, [this, box = box] { browseForFolder(*box); });
  for (const auto& [button, box] : programTargets_)
    connect(button, &QPushButton::clicked, this, [this, box = box] { browseForProgram(*box); });
}

void OptionsDialog::createDisplayPage() {
  auto* sheet = named(new QWidget, QStringLiteral("TabSheet1"));
  pages_->addTab(sheet, tr("表示設定"));
  auto* page = new QVBoxLayout(sheet);

  auto* zoomGroup = named(new QGroupBox(tr(" 表示倍率の設定 ")), QStringLiteral("GroupBox6"));
  auto* zoom = new QVBoxLayout(zoomGroup);
  zoom->setSpacing(2);
  const auto radio = [zoom](const char* name, const QString& caption, const QString& hint) {
    auto* button = named(new QRadioButton(caption), QString::fromLatin1(name));
    button->setToolTip(hint);
    zoom->addWidget(button);
    return button;
  };
  keepZoomRadio_ =
      radio("RadioButton1", tr("変更した倍率を次の画像にも適用する"), tr("表示中の倍率を次の画像にも適用"));
  fitAlwaysRadio_ = radio("CheckBox1", tr("新しい画像は自動倍率で開く"), tr("表示領域に合わせてサイズを調整"));
  fitLargerRadio_ = radio("RadioButton2", tr("大きい画像は自動倍率で開く"), tr("表示領域に収まらない画像を自動調整"));
  standardZoomRadio_ = radio("increCheck", tr("新しい画像は 「標準の倍率」 で開く"), tr("常に標準の倍率を適用"));

  auto* standard = new QHBoxLayout;
  standardZoomEdit_ = edit(QStringLiteral("Edit6"));
  standardZoomEdit_->setFixedWidth(40);
  standard->addWidget(named(label(tr("標準の倍率")), QStringLiteral("Label7")));
  standard->addWidget(standardZoomEdit_);
  standard->addWidget(named(label(tr("％")), QStringLiteral("Label12")));
  standard->addStretch();
  zoom->addLayout(standard);

  zoom->addWidget(named(label(tr("倍率のプリセット変更 (％)")), QStringLiteral("Label11")));
  auto* presets = new QHBoxLayout;
  for (int i = 0; i < 4; ++i) {
    zoomPresetEdits_[i] = edit(QStringLiteral("Edit%1").arg(i + 2));
    zoomPresetEdits_[i]->setFixedWidth(40);
    presets->addWidget(zoomPresetEdits_[i]);
  }
  presets->addStretch();
  zoom->addLayout(presets);
  zoom->addWidget(named(label(tr("（ 設定できる倍率は 25～200 です ）")), QStringLiteral("Label13")));
  page->addWidget(zoomGroup);

  auto* slide = new QHBoxLayout;
  slideSecondsEdit_ = edit(QStringLiteral("Edit1"));
  slideSecondsEdit_->setFixedWidth(40);
  slide->addWidget(named(label(tr("スライド（AUTO）の表示時間　0.5～")), QStringLiteral("Label6")));
  slide->addWidget(slideSecondsEdit_);
  slide->addStretch();
  page->addLayout(slide);

  restoreSizeCheck_ = named(new QCheckBox(tr("終了時のウインドウサイズで起動する")), QStringLiteral("CheckBox2"));
  page->addWidget(restoreSizeCheck_, 0, Qt::AlignLeft);
  readAheadCheck_ =
      named(new QCheckBox(tr("次の画像を先に読み込んでおく（先読み）")), QStringLiteral("readAheadCheck"));
  page->addWidget(readAheadCheck_, 0, Qt::AlignLeft);
  reopenLastCheck_ =
      named(new QCheckBox(tr("前回終了時のフォルダーと画像で起動する")), QStringLiteral("reopenLastCheck"));
  page->addWidget(reopenLastCheck_, 0, Qt::AlignLeft);

  auto* jpegGroup = named(new QGroupBox(QStringLiteral(" JPEG Option ")), QStringLiteral("GroupBox2"));
  jpegGroup->setPalette(navyText(jpegGroup));
  auto* jpeg = new QGridLayout(jpegGroup);
  pixelFormatBox_ = named(new QComboBox, QStringLiteral("oppic"));
  pixelFormatBox_->addItems({tr("24 bit(フルカラー)"), tr("8 bit（256色)")});
  performanceBox_ = named(new QComboBox, QStringLiteral("opper"));
  performanceBox_->addItems({QStringLiteral("Quality"), QStringLiteral("Speed")});
  jpeg->addWidget(named(label(tr("標準の色数")), QStringLiteral("Label8")), 0, 0);
  jpeg->addWidget(pixelFormatBox_, 0, 1);
  jpeg->addWidget(named(label(tr("描画品質")), QStringLiteral("Label9")), 1, 0);
  jpeg->addWidget(performanceBox_, 1, 1);
  page->addWidget(jpegGroup);
  page->addStretch();
}

void OptionsDialog::createFoldersPage() {
  auto* sheet = named(new QWidget, QStringLiteral("TabSheet2"));
  pages_->addTab(sheet, tr("フォルダー設定"));
  auto* page = new QVBoxLayout(sheet);

  auto* start = new QHBoxLayout;
  startFolderEdit_ = edit(QStringLiteral("fol0path"));
  startFolderBrowse_ = browseButton(QStringLiteral("stFold"));
  start->addWidget(named(label(tr("振り分け前のフォルダー")), QStringLiteral("Label3")));
  start->addWidget(startFolderEdit_);
  start->addWidget(startFolderBrowse_);
  page->addLayout(start);
  folderTargets_.emplace_back(startFolderBrowse_, startFolderEdit_);

  moveCheck_ = named(new QCheckBox(tr("振り分け後に元画像を消去する")), QStringLiteral("delCheck"));
  moveCheck_->setPalette(navyText(moveCheck_));
  page->addWidget(moveCheck_, 0, Qt::AlignLeft);
  companionCheck_ =
      named(new QCheckBox(tr("同じ名前の RAW・XMP ファイルを画像と一緒に振り分ける")), QStringLiteral("groupCheck"));
  page->addWidget(companionCheck_, 0, Qt::AlignLeft);

  destinationPages_ = named(new QTabWidget, QStringLiteral("PageControl2"));
  page->addWidget(destinationPages_);
  const char* groupNames[3] = {"GroupBox1", "GroupBox3", "GroupBox4"};
  const QString groupCaptions[3] = {tr(" コピー先フォルダー　１ "), tr(" コピー先フォルダー　２ "),
                                    tr(" コピー先フォルダー　３ ")};
  for (int k = 0; k < 3; ++k) {
    auto* destinationSheet = named(new QWidget, QStringLiteral("TabSheet%1").arg(k + 5));
    destinationPages_->addTab(destinationSheet, QStringLiteral("Page %1").arg(k + 1));
    auto* sheetLayout = new QVBoxLayout(destinationSheet);
    auto* group = named(new QGroupBox(groupCaptions[k]), QString::fromLatin1(groupNames[k]));
    sheetLayout->addWidget(group);
    auto* grid = new QGridLayout(group);
    grid->setVerticalSpacing(2);
    grid->addWidget(label(tr("表示名")), 0, 0);
    grid->addWidget(label(tr("パス")), 0, 1);
    for (int row = 0; row < 6; ++row) {
      const int n = 6 * k + row + 1;
      QLineEdit*& caption = destinationCaptions_[n - 1];
      QLineEdit*& path = destinationPaths_[n - 1];
      QPushButton*& browse = destinationBrowse_[n - 1];
      caption = edit(QStringLiteral("fol%1cap").arg(n));
      caption->setFixedWidth(80);
      path = edit(QStringLiteral("fol%1path").arg(n));
      browse = browseButton(QStringLiteral("fol%1").arg(n));
      grid->addWidget(caption, row + 1, 0);
      grid->addWidget(path, row + 1, 1);
      grid->addWidget(browse, row + 1, 2);
      folderTargets_.emplace_back(browse, path);
    }
    clearPageButtons_[k] =
        named(new QPushButton(tr("Page%1の設定をクリア").arg(k + 1)), QStringLiteral("SpeedButton%1").arg(k + 1));
    sheetLayout->addWidget(clearPageButtons_[k], 0, Qt::AlignRight);
  }
}

void OptionsDialog::createProgramsPage() {
  auto* sheet = named(new QWidget, QStringLiteral("TabSheet3"));
  pages_->addTab(sheet, tr("画像編集ソフト"));
  auto* page = new QVBoxLayout(sheet);
  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(2);
  grid->addWidget(label(tr("表示名")), 0, 0);
  grid->addWidget(label(tr("パス")), 0, 1);
  const char* pathNames[4] = {"ap1path", "ap2path", "ap3path", "susiepath"};
  const char* browseNames[4] = {"ap1", "ap2", "ap3", "susieb"};
  const QString formTexts[4] = {QStringLiteral("画像編集ソフト１"), QStringLiteral("画像編集ソフト２"),
                                QStringLiteral("画像編集ソフト３"), QStringLiteral("画像編集ソフト４")};
  for (int i = 0; i < 4; ++i) {
    programCaptions_[i] = edit(QStringLiteral("ap%1cap").arg(i + 1));
    programCaptions_[i]->setText(formTexts[i]);
    programCaptions_[i]->setFixedWidth(90);
    programPaths_[i] = edit(QString::fromLatin1(pathNames[i]));
    programBrowse_[i] = browseButton(QString::fromLatin1(browseNames[i]));
    programOpensFolder_[i] =
        named(new QCheckBox(tr("このソフトでフォルダーを開く")), QStringLiteral("a%1c").arg(i + 1));
    grid->addWidget(programCaptions_[i], 2 * i + 1, 0);
    grid->addWidget(programPaths_[i], 2 * i + 1, 1);
    grid->addWidget(programBrowse_[i], 2 * i + 1, 2);
    grid->addWidget(programOpensFolder_[i], 2 * i + 2, 1, 1, 2);
    programTargets_.emplace_back(programBrowse_[i], programPaths_[i]);
  }
  page->addLayout(grid);

  page->addWidget(named(label(tr("画像のダブルクリックで起動するビューワー")), QStringLiteral("Label14")));
  auto* viewer = new QHBoxLayout;
  viewerEdit_ = edit(QStringLiteral("Edit7"));
  viewerEdit_->setToolTip(tr("指定がない場合は内蔵のビューワーで表示します"));
  viewerBrowse_ = browseButton(QStringLiteral("Button1"));
  viewer->addWidget(viewerEdit_);
  viewer->addWidget(viewerBrowse_);
  page->addLayout(viewer);
  page->addStretch();
  programTargets_.emplace_back(viewerBrowse_, viewerEdit_);
}

void OptionsDialog::createOtherPage() {
  auto* sheet = named(new QWidget, QStringLiteral("TabSheet4"));
  pages_->addTab(sheet, tr("その他"));
  auto* page = new QVBoxLayout(sheet);

  auto* importGroup = named(new QGroupBox(tr(" ファイル取り込み ")), QStringLiteral("GroupBox5"));
  auto* import = new QVBoxLayout(importGroup);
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
  folderRow("Label15", tr("取り込むファイルがあるフォルダー（ＰＣカードなど）"), "Edit8", "Button2", importSourceEdit_,
            importSourceBrowse_);
  folderRow("Label16", tr("新規フォルダーを作成する場所"), "Edit9", "Button3", newFolderPlaceEdit_,
            newFolderPlaceBrowse_);
  folderRow("Label17", tr("最初のフォルダー以外に指定するコピー先"), "Edit10", "Button4", importDestEdit_,
            importDestBrowse_);
  showImportResultCheck_ = named(new QCheckBox(tr("結果を表示する")), QStringLiteral("logview"));
  import->addWidget(showImportResultCheck_, 0, Qt::AlignLeft);
  page->addWidget(importGroup);

  hideHintsCheck_ = named(new QCheckBox(tr("ボタンのヒントを表示しない")), QStringLiteral("CheckBox4"));
  noToolbarCaptionsCheck_ =
      named(new QCheckBox(tr("ツールバーの文字を非表示 ( 次回起動時に反映されます )")), QStringLiteral("CheckBox3"));
  rightClickNextCheck_ = named(new QCheckBox(tr("画像右クリックで次のファイルを表示 （ 標準では回転します ）")),
                               QStringLiteral("CheckBox5"));
  page->addWidget(hideHintsCheck_, 0, Qt::AlignLeft);
  page->addWidget(noToolbarCaptionsCheck_, 0, Qt::AlignLeft);
  page->addWidget(rightClickNextCheck_, 0, Qt::AlignLeft);
  page->addStretch();
}

void OptionsDialog::bindControls() {
  edits_ = {{standardZoomEdit_, s::standardZoom},       {zoomPresetEdits_[0], s::zoomPreset1},
            {zoomPresetEdits_[1], s::zoomPreset2},      {zoomPresetEdits_[2], s::zoomPreset3},
            {zoomPresetEdits_[3], s::zoomPreset4},      {slideSecondsEdit_, s::slideSeconds},
            {startFolderEdit_, s::startFolder},         {viewerEdit_, s::viewerPath},
            {importSourceEdit_, s::importSourceFolder}, {newFolderPlaceEdit_, s::importNewFolderPlace},
            {importDestEdit_, s::importDestFolder}};
  for (int n = 1; n <= 18; ++n) {
    const auto lines = picsort::settings::destinationLines(n);
    edits_.push_back({destinationCaptions_[n - 1], lines.caption});
    edits_.push_back({destinationPaths_[n - 1], lines.path});
  }
  checks_ = {{moveCheck_, s::moveAfterSort},
             {restoreSizeCheck_, s::restoreWindowSize},
             {showImportResultCheck_, s::importShowResult}};
  for (int i = 0; i < 4; ++i) {
    const auto lines = picsort::settings::externalProgramLines(i + 1);
    edits_.push_back({programCaptions_[i], lines.caption});
    edits_.push_back({programPaths_[i], lines.program});
    checks_.push_back({programOpensFolder_[i], lines.opensFolders});
  }
}

void OptionsDialog::fillFromSettings() {
  const picsort::settings::SettingsList& settings = window_.settings();
  // 1. Edit boxes; the slide time shows "3" when its line is empty.
  for (const EditBinding& binding : edits_) binding.box->setText(qs(settings.text(binding.line)));
  if (settings.isEmpty(s::slideSeconds)) slideSecondsEdit_->setText(QStringLiteral("3"));
  // 2. JPEG options.
  pixelFormatBox_->setCurrentIndex(settings.integerOr(s::jpegPixelFormat, 0));
  performanceBox_->setCurrentIndex(settings.integerOr(s::jpegPerformance, 0));
  // 3. Check boxes, the immediate switches included.
  for (const CheckBinding& binding : checks_) binding.box->setChecked(settings.flag(binding.line));
  noToolbarCaptionsCheck_->setChecked(settings.flag(s::toolbarNoCaptions));
  hideHintsCheck_->setChecked(settings.flag(s::hideHints));
  rightClickNextCheck_->setChecked(settings.flag(s::rightClickNext));
  companionCheck_->setChecked(window_.extraSettings().companionGrouping());
  readAheadCheck_->setChecked(window_.extraSettings().readAhead());
  importPage_->fill(window_.extraSettings());
  reopenLastCheck_->setChecked(window_.extraSettings().reopenLastPicture());
  // 4. Exactly one magnification mode.
  switch (picsort::settings::optionsMagnificationChoice(settings)) {
    case picsort::settings::MagnificationMode::FitLarger:
      fitLargerRadio_->setChecked(true);
      break;
    case picsort::settings::MagnificationMode::FitAlways:
      fitAlwaysRadio_->setChecked(true);
      break;
    case picsort::settings::MagnificationMode::Standard:
      standardZoomRadio_->setChecked(true);
      break;
    case picsort::settings::MagnificationMode::KeepCurrent:
    case picsort::settings::MagnificationMode::None:
      keepZoomRadio_->setChecked(true);
      break;
  }
  saveButton_->setFocus();
}

bool OptionsDialog::storeControls(picsort::settings::SettingsList& list, QLineEdit*& refused) const {
  for (const EditBinding& binding : edits_) {
    if (list.setText(binding.line, binding.box->text().toStdString()) != picsort::settings::StoreResult::Stored) {
      refused = binding.box;
      return false;
    }
  }
  if (pixelFormatBox_->currentIndex() >= 0) list.setInteger(s::jpegPixelFormat, pixelFormatBox_->currentIndex());
  if (performanceBox_->currentIndex() >= 0) list.setInteger(s::jpegPerformance, performanceBox_->currentIndex());
  for (const CheckBinding& binding : checks_) list.setFlag(binding.line, binding.box->isChecked());
  const picsort::settings::MagnificationMode mode =
      fitLargerRadio_->isChecked()      ? picsort::settings::MagnificationMode::FitLarger
      : fitAlwaysRadio_->isChecked()    ? picsort::settings::MagnificationMode::FitAlways
      : standardZoomRadio_->isChecked() ? picsort::settings::MagnificationMode::Standard
                                        : picsort::settings::MagnificationMode::KeepCurrent;
  picsort::settings::setMagnificationMode(list, mode);
  return true;
}

void OptionsDialog::save() {
  // 1. Store every bound control. The settings file is CP932: a text it cannot
  // hold is refused before any line changes, and the dialog stays open.
  picsort::settings::SettingsList stored = window_.settings();
  QLineEdit* refused = nullptr;
  if (!storeControls(stored, refused)) {
    for (QTabWidget* tabs : {pages_, destinationPages_})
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
  window_.extraSettings().setCompanionGrouping(companionCheck_->isChecked());
  window_.extraSettings().setReadAhead(readAheadCheck_->isChecked());
  importPage_->store(window_.extraSettings());
  window_.extraSettings().setReopenLastPicture(reopenLastCheck_->isChecked());
  // 2. Save; a failure is reported there and the list in memory stays as stored.
  window_.saveSettings();
  // 3. After the file was written, so it keeps the typed values until the next save.
  picsort::settings::clampMagnifications(window_.settings());
  // 4. The main window takes the new values: the zoom button's caption, the
  // JPEG options, the destinations, the move switch, the editor captions and
  // the slideshow interval.
  options_.applyStoredOptions();
  // 5.
  accept();
}

void OptionsDialog::browseForFolder(QLineEdit& target) {
  picsort::settings::SettingsList& settings = window_.settings();
  // 1. Start at the parent of the folder chosen last; an empty line keeps the previous start.
  if (!settings.isEmpty(s::lastBrowseFolder)) folderBrowser_->setStartFolder(qs(settings.text(s::lastBrowseFolder)));
  // 2., 3. Browse.
  if (folderBrowser_->exec()) target.setText(folderBrowser_->selectedFolder());
  // 4. The next start: the parent of the choice, empty after a cancel. A folder
  // whose name CP932 cannot hold leaves the line as it was.
  const std::string selected = folderBrowser_->selectedFolder().toStdString();
  settings.setText(s::lastBrowseFolder, selected.empty() ? std::string() : picsort::listing::parentFolder(selected));
}

void OptionsDialog::browseForProgram(QLineEdit& target) {
  // 1., 2., 3. Choose a file, starting where the entry's program lies.
  const QString chosen = modal().openFileName(this, QString(), programBrowseStart(target.text()),
                                              tr("実行ファイル (*);;全てのファイル (*)"));
  if (!chosen.isEmpty()) target.setText(chosen);
}

void OptionsDialog::clearDestinationPage(int page) {
  for (int n = 6 * page; n < 6 * page + 6; ++n) {
    destinationCaptions_[n]->clear();
    destinationPaths_[n]->clear();
  }
}

void OptionsDialog::storeNoToolbarCaptions() {
  window_.settings().setFlag(s::toolbarNoCaptions, noToolbarCaptionsCheck_->isChecked());
}

void OptionsDialog::storeHideHints() {
  window_.settings().setFlag(s::hideHints, hideHintsCheck_->isChecked());
  picsort::platform::setHintsShown(*qApp, !hideHintsCheck_->isChecked());
}

void OptionsDialog::storeRightClickNext() {
  window_.settings().setFlag(s::rightClickNext, rightClickNextCheck_->isChecked());
}

}  // namespace picsort::options
