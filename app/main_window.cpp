// The main window's life: creation steps, show, resize, panel hiding, drops,
// the hand-over, and close with the geometry and the settings save.
#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cstring>

#include "app/command_line.h"
#include "app/data_folder.h"
#include "app/hint_timing.h"
#include "app/settings_file.h"
#include "app/settings_rules.h"
#include "app/settings_table.h"
#include "platform/modal.h"
#include "platform/qt_text.h"
#include "rotateimage/trotateimage.h"
#include "view/folder_listing.h"
#include "view/folder_widgets.h"

using picsort::platform::qs;

namespace s = picsort::app::settings;
using picsort::platform::modal;
using picsort::platform::MsgButtons;

TZNPICSORT::TZNPICSORT(const QStringList& parameters, QWidget* parent) : QMainWindow(parent) {
  picsort::app::installHintTiming(*qApp);
  setWindowTitle(QStringLiteral("PICSORT"));
  setAcceptDrops(true);
  createControls();
  wireControls();
  FormCreate(parameters);
}

TZNPICSORT::~TZNPICSORT() = default;

QString TZNPICSORT::currentPicturePath() const { return Edit2->text(); }

void TZNPICSORT::setCurrentPicturePath(const QString& path) { Edit2->setText(path); }

void TZNPICSORT::wireControls() {
  connect(N11, &QAction::triggered, this, &TZNPICSORT::N11Click);
  connect(Exit1, &QAction::triggered, this, &TZNPICSORT::Exit1Click);
  connect(ToolButton13, &QToolButton::clicked, this, &TZNPICSORT::ToolButton13Click);
  ScrollBox1->installEventFilter(this);
  Panel2->installEventFilter(this);
  wireNavigation();
  wireZoom();
  connect(DriveComboBox1, &picsort::view::DriveComboBox::driveChosen, this,
          [this](const QString& drive) { goToFolder(drive); });
  // The options dialog first: it owns the folder-browse dialog the others borrow.
  wireOptions();
  wireNewFolders();
  wireViewCommands();
  wireSorting();
  wireThumbnails();
  wireImport();
  wireSaving();
}

void TZNPICSORT::FormCreate(const QStringList& parameters) {
  // 1. Program folder and settings path; flags and lists start empty.
  std::string folder = picsort::app::programFolder();
  if (folder.empty()) folder = QCoreApplication::applicationDirPath().toStdString();
  programFolder = qs(folder);
  const picsort::app::DataFolderChoice data =
      picsort::app::chooseDataFolder(folder, picsort::app::DataFolderEnvironment::current());
  // Without its data folder the settings live in memory only: no path, nothing read or written.
  settingsFile_ = picsort::app::SettingsFile(data.errorNumber == 0 ? picsort::app::settingsPathIn(data.folder) : "");
  settingsPath = qs(settingsFile_.path());
  folderChangeQuiet = false;
  windowShown = false;
  undoList.clear();

  // 2. Load the settings (missing file: defaults saved; short file padded; old file migrated).
  picsort::app::SettingsLoad loaded = settingsFile_.loadAtStart(folder);
  settings = std::move(loaded.list);
  if (data.errorNumber != 0) {
    const QString reason = QString::fromLocal8Bit(std::strerror(data.errorNumber));
    settingsProblem_ = QStringLiteral(
                           "設定を保存するフォルダー「%1」を作成できませんでした（%2）。\n"
                           "既定の設定で起動します。設定は保存されません。")
                           .arg(qs(data.folder), reason);
  } else if (!loaded.result.ok()) {
    settingsProblem_ = settingsFailureText(loaded.result);
  }

  // 3. Window position of the last exit.
  if (!settings.isEmpty(s::windowTop)) move(settings.integerOr(s::windowLeft, 0), settings.integerOr(s::windowTop, 0));

  // 4. Tool bar without captions.
  if (settings.flag(s::toolbarNoCaptions)) {
    ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (QToolButton* b : ToolBar1->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (!b->objectName().startsWith(QLatin1String("ToolButton"))) continue;
      b->setToolButtonStyle(Qt::ToolButtonIconOnly);
      b->setFixedSize(24, 24);
    }
  }

  // 5. Hints.
  picsort::app::setHintsShown(*qApp, !settings.flag(s::hideHints));

  // 7. The plug-ins of the program folder.
  plugins = std::make_unique<picsort::plugins::PluginHost>(folder);

  // 8. Size and folder-panel width.
  if (settings.flag(s::restoreWindowSize)) {
    resize(settings.integerOr(s::windowWidth, 723), settings.integerOr(s::windowHeight, 557));
    Splitter1->setSizes({settings.integerOr(s::folderPanelWidth, 139), width()});
    if (settings.raw(s::windowMaximized) != "0") setWindowState(windowState() | Qt::WindowMaximized);
  } else {
    resize(723, 557);
    Splitter1->setSizes({139, width()});
  }

  // 9. JPEG options.
  PixelFormat->setCurrentIndex(settings.integerOr(s::jpegPixelFormat, 0));
  Performance->setCurrentIndex(settings.integerOr(s::jpegPerformance, 0));

  // 10., 11., 12. Destination buttons, the move switch, external-program captions.
  applyDestinationSettings();
  if (settings.flag(s::moveAfterSort)) delcheckf->setChecked(true);
  QToolButton* const editors[4] = {ap1b, ap2b, ap3b, ap4b};
  for (int i = 0; i < 4; ++i) {
    editors[i]->setText(qs(settings.text(picsort::app::externalProgramLines(i + 1).caption)));
  }
  applyProgramIcons();

  // 13. Slideshow interval.
  Timer1->setInterval(picsort::app::slideIntervalAtStart(settings));

  // 14., 15. Registered folders and zoom presets.
  rebuildRegisteredFolders();
  rebuildScalePresets();

  // 17. Command line, or the start folder.
  std::vector<std::string> arguments;
  for (const QString& parameter : parameters) arguments.push_back(parameter.toStdString());
  const picsort::app::CommandLine line = picsort::app::parseCommandLine(arguments);
  if (line.hidePanel) {
    Panel4->hide();
    N11->setChecked(true);
  }
  const bool anyParameter =
      std::any_of(parameters.begin(), parameters.end(), [](const QString& p) { return !p.isEmpty(); });
  if (anyParameter) {
    commandLinePath = qs(line.path);
    if (!commandLinePath.isEmpty()) openPath(commandLinePath, false);
  } else {
    goToFolder(startFolderOrProgramFolder());
  }

  // 18. Tool button caption of the fitting modes.
  if (settings.flag(s::zoomAutoFit)) ToolButton3->setText(QStringLiteral("全体表示"));
}

void TZNPICSORT::applyDestinationSettings() {
  for (int n = 1; n <= 18; ++n) {
    const auto lines = picsort::app::destinationLines(n);
    fol[n - 1]->setText(qs(settings.text(lines.caption)));
    fol[n - 1]->setToolTip(qs(settings.text(lines.path)));
  }
}

void TZNPICSORT::rebuildRegisteredFolders() {
  ComboBox1->clear();
  for (int n = 1; n <= 18; ++n) ComboBox1->addItem(qs(settings.text(picsort::app::destinationLines(n).caption)));
  ComboBox1->setCurrentIndex(-1);
  ComboBox1->setEditText(QStringLiteral("登録済みフォルダー"));
}

void TZNPICSORT::rebuildScalePresets() {
  ScaleBox->clear();
  for (int line : {s::zoomPreset1, s::zoomPreset2, s::zoomPreset3, s::zoomPreset4})
    ScaleBox->addItem(qs(settings.text(line)));
  ScaleBox->setCurrentIndex(-1);
  ScaleBox->setEditText(QStringLiteral("倍率"));
}

bool TZNPICSORT::goToFolder(const QString& folder) {
  if (folder.isEmpty()) return false;
  if (DirectoryListBox1->setDirectory(folder)) return true;
  modal().message(this, QStringLiteral("フォルダー「%1」を開けません。").arg(folder), QStringLiteral("エラー"),
                  MsgButtons::Ok);
  return false;
}

void TZNPICSORT::openPath(const QString& path, bool fromOutside) {
  // 1. Split into file name and folder (the folder keeps its delimiter).
  const int slash = path.lastIndexOf(QLatin1Char('/'));
  handOverName = path.mid(slash + 1);
  handOverFolder = slash >= 0 ? path.left(slash + 1) : QString();
  // 2. The folder list goes to the folder.
  if (!handOverFolder.isEmpty() && !goToFolder(handOverFolder)) return;
  // 3., 4. Select the file, with the full picture mask.
  FileListBox1->setMask(QString::fromLatin1(picsort::view::kPictureMask));
  if (!handOverName.isEmpty()) FileListBox1->selectName(handOverName);
  // 5. Open it, or clear the view.
  if (FileListBox1->itemIndex() < 0) {
    clearPicture();
    if (fromOutside) {
      setCurrentPicturePath(QString());
      setWindowTitle(QStringLiteral("PICSORT"));
    }
    return;
  }
  FileListBox1DblClick(fromOutside ? static_cast<QObject*>(FileListBox1) : this);
}

void TZNPICSORT::openHandedOverPath(const QString& path) {
  folderChangeQuiet = true;
  openPath(path, true);
  folderChangeQuiet = false;
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
}

void TZNPICSORT::FormShow() {
  windowShown = true;
  FileListBox1->setFocus();
  if (!settingsProblem_.isEmpty()) {
    const QString problem = std::exchange(settingsProblem_, QString());
    modal().message(this, problem, QStringLiteral("設定ファイル"), MsgButtons::Ok);
  }
}

void TZNPICSORT::FormResize() {
  // 1. Re-apply the magnification mode for the new view size.
  if (pictureLoaded) applyMagnificationOnResize();
  // 2. The drive box fills its panel.
  DriveComboBox1->setFixedWidth(Panel3->width());
  // 3. Size label.
  Label1->setText(currentPicturePath().isEmpty()
                      ? QStringLiteral("PICSORT 2.0")
                      : QStringLiteral("[ %1×%2 ]").arg(RImage1->width()).arg(RImage1->height()));
  // 4. Bottom bar.
  const int w = Panel2->width();
  ScaleBox->move(SpeedButton1->x() + SpeedButton1->width() + 4, ScaleBox->y());
  TrackBar1->move(ScaleBox->x() + ScaleBox->width() + 4, TrackBar1->y());
  TrackBar1->resize(std::max(0, (w - 430) * 2 / 3), TrackBar1->height());
  Label1->move(TrackBar1->x() + TrackBar1->width() + 4, Label1->y());
  Label1->resize(std::max(0, w - TrackBar1->width() - 430), Label1->height());
  AUTO->move(w - AUTO->width() - 6, AUTO->y());
}

void TZNPICSORT::N11Click() {
  Panel4->setHidden(!Panel4->isHidden());
  N11->setChecked(Panel4->isHidden());
  // Let the layout give the scroll box its new size before fitting to it.
  centralWidget()->layout()->activate();
  if (FileListBox1->itemIndex() >= 0) applyMagnificationMode();
}

void TZNPICSORT::Exit1Click() { close(); }

void TZNPICSORT::ToolButton13Click() { close(); }

void TZNPICSORT::FormClose() {
  hideThumbnailsAtClose();
  Timer1->stop();
  pictureLoaded = false;
  picsort::app::WindowGeometry geometry;
  geometry.state = isMaximized()   ? picsort::app::WindowState::Maximized
                   : isMinimized() ? picsort::app::WindowState::Minimized
                                   : picsort::app::WindowState::Normal;
  geometry.width = width();
  geometry.height = height();
  geometry.top = y();
  geometry.left = x();
  geometry.folderPanelWidth = Panel1->width();
  picsort::app::writeWindowGeometry(settings, geometry);
  saveSettings();
  undoList.clear();
}

bool TZNPICSORT::saveSettings() {
  // Without a data folder there is nowhere to save; the start already said so.
  if (settingsPath.isEmpty()) return false;
  const picsort::app::SettingsResult saved = settingsFile_.save(settings);
  if (saved.ok()) return true;
  modal().message(this, settingsFailureText(saved), QStringLiteral("設定の保存"), MsgButtons::Ok);
  return false;
}

QString TZNPICSORT::settingsFailureText(const picsort::app::SettingsResult& result) const {
  const QString reason = QString::fromLocal8Bit(std::strerror(result.errorNumber));
  switch (result.failure) {
    case picsort::app::SettingsFailure::Unreadable:
      return QStringLiteral(
                 "設定ファイル「%1」を読み込めませんでした（%2）。\n既定の設定で起動します。ファイルは変更しません。")
          .arg(settingsPath, reason);
    case picsort::app::SettingsFailure::DefaultNotSaved:
      return QStringLiteral("設定ファイル「%1」を作成できませんでした（%2）。").arg(settingsPath, reason);
    case picsort::app::SettingsFailure::KeptUnreadable:
      return QStringLiteral("設定ファイル「%1」は起動時に読み込めなかったため、上書きしませんでした。")
          .arg(settingsPath);
    case picsort::app::SettingsFailure::NotSaved:
    case picsort::app::SettingsFailure::None:
      break;
  }
  return QStringLiteral("設定ファイル「%1」を保存できませんでした（%2）。\n設定は保存されていません。")
      .arg(settingsPath, reason);
}

void TZNPICSORT::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

bool TZNPICSORT::eventFilter(QObject* watched, QEvent* event) {
  // The layout sizes the view and the bottom bar after the window itself, so
  // the resize handling runs when they change (a splitter move included).
  if (event->type() == QEvent::Resize && (watched == ScrollBox1 || watched == Panel2)) FormResize();
  return QMainWindow::eventFilter(watched, event);
}

void TZNPICSORT::closeEvent(QCloseEvent* event) {
  if (!closed_) {
    closed_ = true;
    FormClose();
  }
  event->accept();
}

void TZNPICSORT::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TZNPICSORT::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.constFirst().isLocalFile()) return;
  event->acceptProposedAction();
  activateWindow();
  raise();
  openHandedOverPath(urls.constFirst().toLocalFile());
}
