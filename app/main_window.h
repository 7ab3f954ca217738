// The main window ZNPICSORT: builds and lays out every control, creates the
// command classes of the subsystems with the controls each one owns, and
// answers their questions through the window context. It keeps the window's
// own life: creation from the settings, show, resize, panel hiding, drops,
// the hand-over and close.
#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

#include "session/window_context.h"
#include "settings/extra_settings.h"
#include "settings/settings_file.h"
#include "settings/settings_list.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSlider;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;

namespace picsort::compare {
class CompareCommands;
}
namespace picsort::culling {
class CullingCommands;
}
namespace picsort::import {
class ImportCommands;
}
namespace picsort::options {
class ExternalProgramCommands;
class OptionsCommands;
}  // namespace picsort::options
namespace picsort::ratings {
class RatingCommands;
}
namespace picsort::rotateimage {
class RotateCommands;
}
namespace picsort::save {
class ClipboardCommands;
class SaveCommands;
}  // namespace picsort::save
namespace picsort::sorting {
class NewFolderCommands;
class SortingCommands;
class SortingKeys;
}  // namespace picsort::sorting
namespace picsort::thumbs {
class ThumbnailCommands;
}
namespace picsort::view {
class DirectoryListBox;
class DragAndSlideshow;
class DriveComboBox;
class FileListBox;
class FolderNavigation;
class FullPictureCommands;
class PictureOpener;
class ReadAhead;
class ZoomCommands;
}  // namespace picsort::view

namespace picsort::app {

class MainWindow final : public QMainWindow, public session::WindowContext {
  Q_OBJECT

 public:
  // Builds the window and runs its creation steps with the given command-line
  // parameters (without the program name). `startPicture`, when given, is the
  // decode of the named picture begun before the window; it must outlive the window.
  explicit MainWindow(const QStringList& parameters, view::ReadAhead* startPicture = nullptr,
                      QWidget* parent = nullptr);
  ~MainWindow() override;

  // Opens a path handed over from outside (a second instance or a drop):
  // quietly changes folder, selects the file and opens it (once no modal
  // window is open), then comes to the front.
  void openHandedOverPath(const QString& path);

  // ---- the window context ----
  QWidget& window() override { return *this; }
  QString programFolder() const override { return programFolder_; }
  QString settingsPath() const override { return settingsPath_; }
  settings::SettingsList& settings() override { return settings_; }
  settings::ExtraSettings& extraSettings() override { return extraSettings_; }
  bool saveSettings() override;
  plugins::PluginHost& plugins() override { return *plugins_; }
  options::FolderBrowseDialog& folderBrowser() override;
  session::Session& session() override { return *session_; }
  const session::Session& session() const { return *session_; }
  rotateimage::RotateImageWidget& pictureControl() override { return *picture_; }
  QScrollArea& pictureView() override { return *pictureView_; }
  void showSizeText(const QString& text) override;
  void showSizeLabel() override;
  void showSizeOrName() override;
  void resetEffectsAndAngle() override;
  void turnPicture() override;
  void applyMagnificationMode() override;
  void showZoomPercent(int percent) override;
  void relayout() override;
  bool goToFolder(const QString& folder) override;
  void refresh() override;
  void rebuildRegisteredFolders() override;
  void focusFileList() override;
  void thumbnailsRebuild() override;
  void thumbnailsAfterDeletion() override;
  void applyStoredOptions() override;
  void reportDone(const QString& text) override;

  // The folder and file lists and the size label, for the window's own layout and for tests; no command sees them.
  view::FileListBox& fileList() { return *fileList_; }
  view::DirectoryListBox& folderList() { return *folderList_; }
  QLabel& sizeLabel() { return *sizeLabel_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Creates every control of the window with its name, caption, hint and shortcut.
  void createControls();
  void createMenus();
  void createToolBar();
  void createFolderPanel();
  void createRightPanel();
  void createBottomBar();
  // The feedback line's row below the bottom bar, kept while the line is hidden.
  QWidget* createFeedbackRow();
  void createHiddenControls();
  // Creates the command classes, each with the controls it owns.
  void createCommands();
  // The creation steps: settings, geometry, the controls built from the settings, the command line.
  void startUp(const QStringList& parameters);
  // Lines 4, 10–12 and 13 applied to the controls built from them.
  void applyControlSettings();
  // Gives the window the outer size `outerWidth` x `outerHeight` and the
  // position of the last exit (lines 37, 38), both kept on the screens.
  void placeWindow(int outerWidth, int outerHeight);
  // The first show: the outer size again once the frame is known, the focus
  // on the file list, a start-up problem reported.
  void firstShow();
  // The bottom-bar arithmetic and the re-fit after the view changed size.
  void layoutBottomBar();
  // F4: hides or shows the file-operation panel and fits the picture to the new view.
  void togglePanel();
  // The caption, the size label and the hidden path box follow the picture on show.
  void followSession();
  // The geometry and settings saved at close.
  void saveAtClose();
  // The Japanese text for a load or save failure of the settings file at `path`.
  static QString settingsFailureText(const settings::SettingsResult& result, const QString& path);

  // ---- shared state ----
  QString programFolder_;
  QString settingsPath_;
  settings::SettingsList settings_;
  settings::SettingsFile settingsFile_{std::string()};
  settings::ExtraSettings extraSettings_;
  QString settingsProblem_;
  // The frame's size and place (when the settings gave one) the start wanted,
  // while the frame was unknown then; put right at the first show.
  QSize placedFrame_;
  std::optional<QPoint> placedPosition_;
  std::unique_ptr<plugins::PluginHost> plugins_;
  session::Session* session_ = nullptr;
  bool closed_ = false;

  // ---- controls (objectName in the comment) ----
  QToolBar* toolBar_ = nullptr;              // ToolBar1
  QToolButton* newFolderButton_ = nullptr;   // ToolButton1
  QToolButton* saveJpegButton_ = nullptr;    // ToolButton10
  QToolButton* undoButton_ = nullptr;        // ToolButton2
  QToolButton* zoomButton_ = nullptr;        // ToolButton3
  QToolButton* originalButton_ = nullptr;    // ToolButton4
  QToolButton* rotateButton_ = nullptr;      // ToolButton5
  QToolButton* thumbnailsButton_ = nullptr;  // ToolButton6
  QToolButton* optionsButton_ = nullptr;     // ToolButton11
  QToolButton* exitButton_ = nullptr;        // ToolButton13

  QAction* newFolderChosenItem_ = nullptr;    // N23
  QAction* newFolderHereItem_ = nullptr;      // N38
  QAction* importChosenItem_ = nullptr;       // N18
  QAction* importNewFolderItem_ = nullptr;    // N14
  QAction* importStartFolderItem_ = nullptr;  // N15
  QAction* importSetFolderItem_ = nullptr;    // N17
  QAction* refreshItem_ = nullptr;            // N6
  QAction* renameItem_ = nullptr;             // Rename1
  QAction* desktopCopyItem_ = nullptr;        // N19
  QAction* trashItem_ = nullptr;              // N10
  QAction* deleteItem_ = nullptr;             // Delete1
  QAction* saveJpegItem_ = nullptr;           // JPEG1
  QAction* saveBmpItem_ = nullptr;            // BMP1
  QAction* exitItem_ = nullptr;               // Exit1
  QAction* undoItem_ = nullptr;               // Undo1
  QAction* copyShownItem_ = nullptr;          // copy1
  QAction* copyOriginalItem_ = nullptr;       // N7
  QAction* copyPathItem_ = nullptr;           // N2
  QAction* monochromeItem_ = nullptr;         // N30
  QAction* negativeItem_ = nullptr;           // N32
  QAction* sepiaItem_ = nullptr;              // N31
  QAction* sketchItem_ = nullptr;             // N33
  QAction* brighterItem_ = nullptr;           // N40
  QAction* muchBrighterItem_ = nullptr;       // N43
  QAction* darkerItem_ = nullptr;             // N41
  QAction* muchDarkerItem_ = nullptr;         // N44
  QAction* effectsOffItem_ = nullptr;         // Undo2
  QAction* hidePanelItem_ = nullptr;          // N11
  QAction* thumbnailsItem_ = nullptr;         // N21
  QAction* slideshowItem_ = nullptr;          // N28
  QAction* standardFolderItem_ = nullptr;     // N26
  QAction* helpItem_ = nullptr;               // Tutorial1
  QAction* optionsItem_ = nullptr;            // N9
  QAction* homePageItem_ = nullptr;           // HomePage1
  QMenu* folderPopup_ = nullptr;              // PopupMenu1
  QAction* openFolderItem_ = nullptr;         // N4
  QAction* openFolderChooserItem_ = nullptr;  // OpenFolder1
  QAction* popupRefreshItem_ = nullptr;       // Refresh1
  QMenu* rotatePopup_ = nullptr;              // PopupMenu2
  std::array<QAction*, 4> turnItems_{};       // N34 N35 N36 N37

  QWidget* folderPanel_ = nullptr;                     // Panel1
  QWidget* drivePanel_ = nullptr;                      // Panel3
  view::DriveComboBox* driveBox_ = nullptr;            // DriveComboBox1
  view::DirectoryListBox* folderList_ = nullptr;       // DirectoryListBox1
  view::FileListBox* fileList_ = nullptr;              // FileListBox1
  QSplitter* splitter_ = nullptr;                      // Splitter1
  QScrollArea* pictureView_ = nullptr;                 // ScrollBox1
  rotateimage::RotateImageWidget* picture_ = nullptr;  // RImage1

  QWidget* rightPanel_ = nullptr;                      // Panel4
  QGroupBox* editorGroup_ = nullptr;                   // GroupBox2
  std::array<QToolButton*, 4> editorButtons_{};        // ap1b .. ap4b
  QTabWidget* destinationPages_ = nullptr;             // PageControl1
  std::array<QPushButton*, 18> destinationButtons_{};  // fol1b .. fol18b
  QCheckBox* moveSwitch_ = nullptr;                    // delcheckf
  QPushButton* trashButton_ = nullptr;                 // DelBtn
  QPushButton* desktopButton_ = nullptr;               // BitBtn1

  QWidget* bottomBar_ = nullptr;              // Panel2
  QToolButton* startFolderButton_ = nullptr;  // SpeedButton1
  QComboBox* registeredFolders_ = nullptr;    // ComboBox1
  QComboBox* zoomBox_ = nullptr;              // ScaleBox
  QSlider* zoomTrackBar_ = nullptr;           // TrackBar1
  QLabel* sizeLabel_ = nullptr;               // Label1
  QToolButton* slideshowButton_ = nullptr;    // AUTO
  QTimer* slideTimer_ = nullptr;              // Timer1
  QLabel* feedbackLine_ = nullptr;            // FeedbackLine: what the last command did, in a row of its own
  QTimer* feedbackTimer_ = nullptr;           // hides the feedback line again

  QLineEdit* picturePathEdit_ = nullptr;  // Edit2 (hidden)
  QLineEdit* sizeTextEdit_ = nullptr;     // Edit3 (hidden)
  QComboBox* pixelFormatBox_ = nullptr;   // PixelFormat (hidden)
  QComboBox* performanceBox_ = nullptr;   // Performance (hidden)
  QComboBox* effectBox_ = nullptr;        // AlengBox (hidden)
  QComboBox* angleBox_ = nullptr;         // AngleBox (hidden)

  // ---- the command classes (children of the window) ----
  options::OptionsCommands* options_ = nullptr;
  options::ExternalProgramCommands* externalPrograms_ = nullptr;
  view::PictureOpener* opener_ = nullptr;
  view::ZoomCommands* zoom_ = nullptr;
  view::FolderNavigation* navigation_ = nullptr;
  rotateimage::RotateCommands* rotation_ = nullptr;
  view::DragAndSlideshow* dragAndSlideshow_ = nullptr;
  view::FullPictureCommands* fullPicture_ = nullptr;
  sorting::SortingCommands* sorting_ = nullptr;
  sorting::SortingKeys* sortingKeys_ = nullptr;
  ratings::RatingCommands* ratings_ = nullptr;
  sorting::NewFolderCommands* newFolders_ = nullptr;
  thumbs::ThumbnailCommands* thumbnails_ = nullptr;
  import::ImportCommands* import_ = nullptr;
  save::SaveCommands* saving_ = nullptr;
  save::ClipboardCommands* clipboard_ = nullptr;
  culling::CullingCommands* culling_ = nullptr;
  compare::CompareCommands* compare_ = nullptr;
};

}  // namespace picsort::app
