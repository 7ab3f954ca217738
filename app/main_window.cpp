// The main window's life: creation steps, the command classes, show, resize,
// panel hiding, drops, the hand-over, close with the geometry and the
// settings save, and the window context the commands see.
#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <cstring>

#include "app/accessible_names.h"
#include "app/command_line.h"
#include "compare/compare_commands.h"
#include "app/folder_panel_width.h"
#include "culling/culling_commands.h"
#include "import/import_commands.h"
#include "listing/folder_listing.h"
#include "options/external_program_commands.h"
#include "options/open_folder_command.h"
#include "options/options_commands.h"
#include "platform/hint_timing.h"
#include "platform/modal.h"
#include "platform/qt_text.h"
#include "platform/window_frame.h"
#include "platform/window_positions.h"
#include "plugins/plugin_extensions.h"
#include "plugins/plugin_host.h"
#include "ratings/rating_bar.h"
#include "ratings/rating_commands.h"
#include "rotateimage/rotate_commands.h"
#include "rotateimage/rotate_image_widget.h"
#include "save/clipboard_commands.h"
#include "save/save_commands.h"
#include "settings/data_folder.h"
#include "settings/install_layout.h"
#include "settings/settings_rules.h"
#include "settings/settings_table.h"
#include "settings/window_bounds.h"
#include "sorting/group_repair_notice.h"
#include "sorting/new_folder_commands.h"
#include "sorting/sorting_commands.h"
#include "sorting/sorting_keys.h"
#include "thumbs/thumbnail_commands.h"
#include "view/drag_and_slideshow.h"
#include "view/folder_navigation.h"
#include "view/folder_widgets.h"
#include "view/full_picture_commands.h"
#include "view/picture_opener.h"
#include "view/zoom_commands.h"

namespace picsort::app {

using platform::modal;
using platform::MsgButtons;
using platform::qs;
namespace s = settings::line;

MainWindow::MainWindow(const QStringList& parameters, view::ReadAhead* startPicture, QWidget* parent)
    : QMainWindow(parent) {
  platform::installHintTiming(*qApp);
  setWindowTitle(QStringLiteral("PICSORT"));
  setAcceptDrops(true);
  createControls();
  session_ = new session::Session(this);
  fileList_->showEntries(session_->entries());
  folderList_->setEntries(&session_->entries());
  createCommands();
  giveAccessibleNames(*this);
  opener_->useStartPicture(startPicture);
  sorting::startGroupJournal(*this);
  startUp(parameters);
  new FolderPanelSizer(*splitter_, *fileList_, extraSettings_, this);
}

MainWindow::~MainWindow() {
  // The workers decode through plugins_, which the members' destruction ends.
  opener_->stopWorkers();
  compare_->stopWorkers();
}

void MainWindow::createCommands() {
  connect(hidePanelItem_, &QAction::triggered, this, &MainWindow::togglePanel);
  connect(exitItem_, &QAction::triggered, this, &QWidget::close);
  connect(exitButton_, &QToolButton::clicked, this, &QWidget::close);

  // The options first: their dialog owns the folder-browse dialog the others borrow.
  options_ = new options::OptionsCommands(*this, *this, {optionsItem_, optionsButton_}, this);
  externalPrograms_ = new options::ExternalProgramCommands(*this, {editorButtons_, helpItem_, homePageItem_}, this);
  opener_ = new view::PictureOpener(
      *this, {pixelFormatBox_, performanceBox_, {copyOriginalItem_, copyShownItem_, copyPathItem_}}, this);
  zoom_ = new view::ZoomCommands(*this, {zoomTrackBar_, zoomBox_, zoomButton_}, this);
  navigation_ = new view::FolderNavigation(*this, *this,
                                           {driveBox_, registeredFolders_, startFolderButton_, standardFolderItem_,
                                            refreshItem_, popupRefreshItem_, folderList_, fileList_},
                                           this);
  new options::OpenFolderCommand(*this, *navigation_, *openFolderChooserItem_, this);
  newFolders_ = new sorting::NewFolderCommands(
      *this, *navigation_, {newFolderButton_, newFolderHereItem_, newFolderChosenItem_, openFolderItem_}, this);
  rotation_ =
      new rotateimage::RotateCommands(*this,
                                      {angleBox_,
                                       effectBox_,
                                       rotateButton_,
                                       turnItems_,
                                       {monochromeItem_, negativeItem_, sepiaItem_, sketchItem_, effectsOffItem_},
                                       {brighterItem_, muchBrighterItem_, darkerItem_, muchDarkerItem_},
                                       originalButton_},
                                      this);
  dragAndSlideshow_ = new view::DragAndSlideshow(*this, {slideshowButton_, slideshowItem_, slideTimer_}, this);
  fullPicture_ = new view::FullPictureCommands(*this, this);
  sorting_ = new sorting::SortingCommands(*this, {*navigation_, *this, *this},
                                          {destinationButtons_, moveSwitch_, undoItem_, undoButton_, trashButton_,
                                           trashItem_, deleteItem_, renameItem_, desktopButton_, desktopCopyItem_},
                                          this);
  sortingKeys_ = new sorting::SortingKeys(*this, *sorting_, {destinationPages_, destinationButtons_}, this);
  sortingKeys_->serveWindow(fullPicture_->fullPictureWindow());
  auto* ratingBar = new ratings::RatingBar(folderPanel_);
  auto* folderStack = static_cast<QBoxLayout*>(folderPanel_->layout());
  folderStack->insertWidget(folderStack->indexOf(fileList_), ratingBar);
  ratings_ = new ratings::RatingCommands(*this, *this, *ratingBar, this);
  ratings_->serveWindow(fullPicture_->fullPictureWindow());
  thumbnails_ = new thumbs::ThumbnailCommands(*this, {thumbnailsItem_, thumbnailsButton_, folderPanel_}, this);
  import_ = new import::ImportCommands(
      *this, *navigation_,
      {importChosenItem_, importNewFolderItem_, importStartFolderItem_, importSetFolderItem_, bottomBar_}, this);
  saving_ = new save::SaveCommands(*this, {saveJpegItem_, saveJpegButton_, saveBmpItem_}, this);
  clipboard_ = new save::ClipboardCommands(
      *this, {picture_, sizeLabel_, copyShownItem_, copyOriginalItem_, copyPathItem_, sizeTextEdit_}, this);

  connect(session_, &session::Session::entryRequested, opener_,
          [this](int, const QString& file) { opener_->openSelected(file); });
  followSession();

  culling_ = new culling::CullingCommands(*this, *zoom_, this);
  connect(session_, &session::Session::pictureShown, culling_, &culling::CullingCommands::pictureShown);
  connect(session_, &session::Session::pictureCleared, culling_, &culling::CullingCommands::pictureCleared);
  connect(sorting_, &sorting::SortingCommands::pictureSorted, culling_, &culling::CullingCommands::pictureSorted);
  connect(sorting_, &sorting::SortingCommands::sortUndone, culling_, &culling::CullingCommands::sortUndone);
  compare_ = new compare::CompareCommands(*this, *opener_, *findChild<QMenu*>(QStringLiteral("View1")), this);

  // After the options dialog: what is built from the settings is built again.
  connect(options_, &options::OptionsCommands::optionsClosed, this, [this] {
    navigation_->rebuildRegisteredFolders();
    zoom_->rebuildPresets();
    externalPrograms_->applyProgramIcons();
  });
  // The resize steps need the commands, so they start once all exist.
  pictureView_->installEventFilter(this);
  bottomBar_->installEventFilter(this);
}

void MainWindow::followSession() {
  connect(session_, &session::Session::pictureShown, this, [this](const QString& path) {
    picturePathEdit_->setText(path);
    const session::LoadedSize loaded = session_->loadedSize();
    setWindowTitle(QStringLiteral("PICSORT  [ %1×%2 ]").arg(loaded.width).arg(loaded.height));
    showSizeLabel();
  });
  connect(session_, &session::Session::pictureRenamed, picturePathEdit_, &QLineEdit::setText);
  // No command acts on a picture that is no longer shown.
  connect(session_, &session::Session::pictureCleared, this, [this] {
    picturePathEdit_->clear();
    setWindowTitle(QStringLiteral("PICSORT"));
    sizeLabel_->setText(QStringLiteral("PICSORT 2.0"));
  });
}

void MainWindow::startUp(const QStringList& parameters) {
  // 1. Program folder and settings path; flags and lists start empty.
  std::string folder = settings::programFolder();
  if (folder.empty()) folder = QCoreApplication::applicationDirPath().toStdString();
  programFolder_ = qs(folder);
  const settings::DataFolderChoice data =
      settings::chooseDataFolder(folder, settings::DataFolderEnvironment::current());
  // Without its data folder the settings live in memory only: no path, nothing read or written.
  settingsFile_ = settings::SettingsFile(data.errorNumber == 0 ? settings::settingsPathIn(data.folder) : "");
  settingsPath_ = qs(settingsFile_.path());

  // 2. Load the settings (missing file: defaults saved; short file padded; old file migrated).
  settings::SettingsLoad loaded =
      settingsFile_.loadAtStart(settings::newSettingsStartFolder(folder, settings::DataFolderEnvironment::current()));
  settings_ = std::move(loaded.list);
  if (data.errorNumber != 0) {
    const QString reason = QString::fromLocal8Bit(std::strerror(data.errorNumber));
    settingsProblem_ = tr("設定を保存するフォルダー「%1」を作成できませんでした（%2）。\n"
                          "既定の設定で起動します。設定は保存されません。")
                           .arg(qs(data.folder), reason);
  } else if (!loaded.result.ok()) {
    settingsProblem_ = settingsFailureText(loaded.result, settingsPath_);
    // A file cut at a NUL: the message names the copy that keeps it whole.
    if (!loaded.keptCopy.empty()) {
      settingsProblem_ += tr("\n元のファイルは「%1」に残してあります。").arg(qs(loaded.keptCopy));
    }
  }
  // picsort.ini beside it; a file that cannot be read is reported like 設定.ini and left alone.
  extraSettings_ = settings::ExtraSettings(settings::ExtraSettings::pathBeside(settingsPath_));
  const settings::SettingsResult extraLoaded = extraSettings_.load();
  if (!extraLoaded.ok() && settingsProblem_.isEmpty()) {
    settingsProblem_ = settingsFailureText(extraLoaded, extraSettings_.path());
    if (!extraSettings_.keptCopy().isEmpty()) {
      settingsProblem_ += tr("\n元のファイルは「%1」に残してあります。").arg(extraSettings_.keptCopy());
    }
  }

  // 3. Window position of the last exit: placed with the size in step 8.

  // 4. Tool bar without captions.
  if (settings_.flag(s::toolbarNoCaptions)) {
    toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (QToolButton* b : toolBar_->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (!b->objectName().startsWith(QLatin1String("ToolButton"))) continue;
      b->setToolButtonStyle(Qt::ToolButtonIconOnly);
      b->setFixedSize(24, 24);
    }
  }

  // 5. Hints.
  platform::setHintsShown(*qApp, !settings_.flag(s::hideHints));

  // 7. The plug-ins of the program folder, or of the installed plug-in folder.
  plugins_ = settings::loadPlugins(folder);
  // The file list shows every format a decoder here reads, with companions grouped as picsort.ini says.
  session_->entries().setGrouping(extraSettings_.companionGrouping());
  session_->entries().setPictureMask(qs(plugins::maskWithExtensions(listing::kPictureMask, plugins_->extensions())));

  // 8. Outer size and position, kept on the screens; folder-panel width.
  if (settings_.flag(s::restoreWindowSize)) {
    placeWindow(settings_.integerOr(s::windowWidth, 723), settings_.integerOr(s::windowHeight, 557));
    splitter_->setSizes({settings_.integerOr(s::folderPanelWidth, 139), width()});
    if (settings_.raw(s::windowMaximized) != "0") setWindowState(windowState() | Qt::WindowMaximized);
  } else {
    placeWindow(723, 557);
    splitter_->setSizes({139, width()});
  }

  // 9.-13. JPEG options, destination buttons, the move switch, editor captions and icons, slideshow interval.
  opener_->setJpegOptions(settings_.integerOr(s::jpegPixelFormat, 0), settings_.integerOr(s::jpegPerformance, 0));
  sorting_->applyDestinationSettings();
  if (settings_.flag(s::moveAfterSort)) sorting_->setMoveSwitch(true);
  externalPrograms_->applyCaptions();
  externalPrograms_->applyProgramIcons();
  dragAndSlideshow_->setInterval(settings::slideIntervalAtStart(settings_));

  // 14., 15. Registered folders and zoom presets.
  navigation_->rebuildRegisteredFolders();
  zoom_->rebuildPresets();

  // 17. Command line, or the start folder.
  std::vector<std::string> arguments;
  for (const QString& parameter : parameters) arguments.push_back(parameter.toStdString());
  const CommandLine line = parseCommandLine(arguments);
  if (line.hidePanel) {
    rightPanel_->hide();
    hidePanelItem_->setChecked(true);
  }
  const bool anyParameter =
      std::any_of(parameters.begin(), parameters.end(), [](const QString& p) { return !p.isEmpty(); });
  if (anyParameter) {
    if (!line.path.empty()) navigation_->openPath(qs(line.path), false);
  } else if (!culling_->reopenLastPicture(*navigation_)) {
    navigation_->goToStartFolder();
  }
  navigation_->showSomeFolder();

  // 18. Tool button caption of the fitting modes.
  if (settings_.flag(s::zoomAutoFit)) zoom_->setFitCaption(true);
}

void MainWindow::reportDone(const QString& text) {
  // The row's width, less its margins and the line's frame and indent.
  const int room = feedbackLine_->parentWidget()->width() - 12;
  feedbackLine_->setText(feedbackLine_->fontMetrics().elidedText(text, Qt::ElideMiddle, room));
  feedbackLine_->show();
  feedbackLine_->setToolTip(text);
  feedbackTimer_->start();
}

void MainWindow::applyStoredOptions() {
  zoom_->setFitCaption(settings_.flag(s::zoomAutoFit));
  opener_->setJpegOptions(settings_.integerOr(s::jpegPixelFormat, 0), settings_.integerOr(s::jpegPerformance, 0));
  sorting_->applyDestinationSettings();
  sorting_->setMoveSwitch(settings_.flag(s::moveAfterSort));
  externalPrograms_->applyCaptions();
  // A time below 0.5 s or not a number gives 3 s.
  dragAndSlideshow_->setInterval(settings::slideIntervalAfterOptions(settings_));
  session_->entries().setGrouping(extraSettings_.companionGrouping());
}

void MainWindow::openHandedOverPath(const QString& path) {
  navigation_->openFromOutside(path);
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
}

void MainWindow::placeWindow(int outerWidth, int outerHeight) {
  // The native window first, so that its frame is known where the platform tells it before the show.
  winId();
  const QMargins frame = windowHandle()->frameMargins();
  const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
  const bool positioned = !settings_.isEmpty(s::windowTop);
  const settings::ScreenRect wanted{positioned ? settings_.integerOr(s::windowLeft, 0) : x(),
                                    positioned ? settings_.integerOr(s::windowTop, 0) : y(), outerWidth, outerHeight};
  std::vector<settings::ScreenRect> areas;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect area = screen->availableGeometry();
    areas.push_back({area.x(), area.y(), area.width(), area.height()});
  }
  const QSize least = minimumSizeHint().expandedTo(minimumSize()) + frameSize;
  const settings::ScreenRect bounded = settings::boundWindow(wanted, areas, least.width(), least.height());
  if (positioned) move(bounded.left, bounded.top);
  // A frame not known yet (X11 before the map) is put right once the window is framed.
  if (frameSize.isNull()) {
    placedFrame_ = QSize(bounded.width, bounded.height);
    if (positioned) placedPosition_ = QPoint(bounded.left, bounded.top);
  }
  resize(bounded.width - frameSize.width(), bounded.height - frameSize.height());
}

void MainWindow::firstShow() {
  // Where the frame is only known once the window is on screen, the window is corrected then, once.
  if (placedFrame_.isValid()) {
    platform::keepFrame(*this, std::exchange(placedFrame_, QSize()), std::exchange(placedPosition_, std::nullopt));
  }
  fileList_->setFocus();
  if (!settingsProblem_.isEmpty()) {
    const QString problem = std::exchange(settingsProblem_, QString());
    modal().message(this, problem, tr("設定ファイル"), MsgButtons::Ok);
  }
}

void MainWindow::layoutBottomBar() {
  // 1. Re-apply the magnification mode for the new view size.
  if (opener_->pictureLoaded()) zoom_->applyMagnificationOnResize();
  // 2. The drive box fills its panel.
  driveBox_->setFixedWidth(drivePanel_->width());
  // 3. Size label.
  showSizeOrName();
  // 4. Bottom bar.
  const int w = bottomBar_->width();
  zoomBox_->move(startFolderButton_->x() + startFolderButton_->width() + 4, zoomBox_->y());
  zoomTrackBar_->move(zoomBox_->x() + zoomBox_->width() + 4, zoomTrackBar_->y());
  zoomTrackBar_->resize(std::max(0, (w - 430) * 2 / 3), zoomTrackBar_->height());
  sizeLabel_->move(zoomTrackBar_->x() + zoomTrackBar_->width() + 4, sizeLabel_->y());
  sizeLabel_->resize(std::max(0, w - zoomTrackBar_->width() - 430), sizeLabel_->height());
  slideshowButton_->move(w - slideshowButton_->width() - 6, slideshowButton_->y());
}

void MainWindow::togglePanel() {
  rightPanel_->setHidden(!rightPanel_->isHidden());
  hidePanelItem_->setChecked(rightPanel_->isHidden());
  // Let the layout give the scroll box its new size before fitting to it.
  centralWidget()->layout()->activate();
  if (session_->entries().selectedRow() >= 0) zoom_->applyMagnificationMode();
}

void MainWindow::saveAtClose() {
  thumbnails_->hideAtClose();
  dragAndSlideshow_->stop();
  opener_->forgetPicture();
  settings::WindowGeometry geometry;
  geometry.state = isMaximized()   ? settings::WindowState::Maximized
                   : isMinimized() ? settings::WindowState::Minimized
                                   : settings::WindowState::Normal;
  // The outer size, as the start sets it, so that the lines do not grow by the frame at each save.
  geometry.width = frameGeometry().width();
  geometry.height = frameGeometry().height();
  geometry.top = y();
  geometry.left = x();
  geometry.folderPanelWidth = folderPanel_->width();
  // Where the compositor places windows (Wayland) the place reads as (0, 0): the remembered one stays.
  const std::string top = settings_.raw(s::windowTop);
  const std::string left = settings_.raw(s::windowLeft);
  settings::writeWindowGeometry(settings_, geometry);
  if (!platform::windowPositionsSettable()) {
    settings_.setRaw(s::windowTop, top);
    settings_.setRaw(s::windowLeft, left);
  }
  saveSettings();
  session_->forgetUndo();
}

bool MainWindow::saveSettings() {
  // Without a data folder there is nowhere to save; the start already said so.
  if (settingsPath_.isEmpty()) return false;
  // Both files at every save point; the first failure is told, with its file's name.
  const settings::SettingsResult saved = settingsFile_.save(settings_);
  const settings::SettingsResult extraSaved = extraSettings_.save();
  if (saved.ok() && extraSaved.ok()) return true;
  const QString text =
      !saved.ok() ? settingsFailureText(saved, settingsPath_) : settingsFailureText(extraSaved, extraSettings_.path());
  modal().message(this, text, tr("設定の保存"), MsgButtons::Ok);
  return false;
}

QString MainWindow::settingsFailureText(const settings::SettingsResult& result, const QString& path) {
  const QString reason = QString::fromLocal8Bit(std::strerror(result.errorNumber));
  switch (result.failure) {
    case settings::SettingsFailure::Unreadable:
      return tr("設定ファイル「%1」を読み込めませんでした（%2）。\n既定の設定で起動します。ファイルは変更しません。")
          .arg(path, reason);
    case settings::SettingsFailure::DefaultNotSaved:
      return tr("設定ファイル「%1」を作成できませんでした（%2）。").arg(path, reason);
    case settings::SettingsFailure::KeptUnreadable:
      return tr("設定ファイル「%1」は起動時に読み込めなかったため、上書きしませんでした。").arg(path);
    case settings::SettingsFailure::CutAtNul:
      return tr("設定ファイル「%1」の途中に NUL 文字があるため、その手前までを読み込みました。").arg(path);
    case settings::SettingsFailure::CutAtNulNotKept:
      return tr("設定ファイル「%1」の途中に NUL 文字があり、元のファイルを残せなかったため（%2）、\n"
                "その手前までを読み込みました。ファイルは変更しません。")
          .arg(path, reason);
    case settings::SettingsFailure::KeptAsBackup:
      return (result.errorNumber == EFBIG
                  ? tr("設定ファイル「%1」は設定ファイルとしては大きすぎるため、読み込みませんでした。")
                  : tr("設定ファイル「%1」の内容を読み取れませんでした。"))
                 .arg(path) +
             tr("\n既定の設定で起動します。次に保存するときに置き換えます。");
    case settings::SettingsFailure::NotSaved:
    case settings::SettingsFailure::None:
      break;
  }
  return tr("設定ファイル「%1」を保存できませんでした（%2）。\n設定は保存されていません。").arg(path, reason);
}

// ---- the window context: the window's own controls, or the command that owns the step ----

options::FolderBrowseDialog& MainWindow::folderBrowser() { return options_->folderBrowser(); }

void MainWindow::showSizeLabel() {
  sizeLabel_->setText(
      QStringLiteral("[ %1×%2 ]").arg(picture_->pictureSize().width()).arg(picture_->pictureSize().height()));
}

void MainWindow::showSizeOrName() {
  if (!session_->hasPicture()) {
    sizeLabel_->setText(QStringLiteral("PICSORT 2.0"));
  } else {
    showSizeLabel();
  }
}

void MainWindow::resetEffectsAndAngle() { rotation_->resetEffectsAndAngle(); }

void MainWindow::turnPicture() { rotation_->turnNext(); }

void MainWindow::applyMagnificationMode() { zoom_->applyMagnificationMode(); }

void MainWindow::showZoomPercent(int percent) { zoom_->showPercent(percent); }

void MainWindow::relayout() { layoutBottomBar(); }

bool MainWindow::goToFolder(const QString& folder) { return navigation_->goToFolder(folder); }

void MainWindow::refresh() { navigation_->refresh(); }

void MainWindow::rebuildRegisteredFolders() { navigation_->rebuildRegisteredFolders(); }

void MainWindow::showSizeText(const QString& text) { sizeLabel_->setText(text); }

void MainWindow::focusFileList() { fileList_->setFocus(); }

void MainWindow::thumbnailsRebuild() { thumbnails_->rebuild(); }

void MainWindow::thumbnailsAfterDeletion() { thumbnails_->afterDeletion(); }

// ---- events ----

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!event->spontaneous()) firstShow();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // The layout sizes the view and the bottom bar after the window itself, so
  // the resize handling runs when they change (a splitter move included).
  if (event->type() == QEvent::Resize && (watched == pictureView_ || watched == bottomBar_)) layoutBottomBar();
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!closed_) {
    closed_ = true;
    saveAtClose();
  }
  event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.constFirst().isLocalFile()) return;
  event->acceptProposedAction();
  activateWindow();
  raise();
  openHandedOverPath(urls.constFirst().toLocalFile());
}

}  // namespace picsort::app
