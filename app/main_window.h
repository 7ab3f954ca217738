// The main window TZNPICSORT: every control of the window, the state the
// other windows share, and the handlers. The handlers of each subsystem are
// defined in that subsystem's folder (sorting/destination_buttons.cpp holds
// fol1bClick, and so on); this header declares them all in one place.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

#include "app/settings_file.h"
#include "app/settings_list.h"
#include "graphics/dib.h"
#include "graphics/jpeg_codec.h"
#include "plugins/plugin_host.h"
#include "view/zoom_rules.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QSlider;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;
class TFolderDialog;
class TForm3;
class TForm5;
class TForm7;

namespace picsort::rotateimage {
class TRotateImage;
}  // namespace picsort::rotateimage

namespace picsort::view {
class DriveComboBox;
class DirectoryListBox;
class FileListBox;
}  // namespace picsort::view

class TZNPICSORT : public QMainWindow {
  Q_OBJECT

 public:
  // Builds the window and runs its creation steps with the given command-line
  // parameters (without the program name).
  explicit TZNPICSORT(const QStringList& parameters, QWidget* parent = nullptr);
  ~TZNPICSORT() override;

  // Opens a path handed over from outside (a second instance or a drop):
  // quietly changes folder, selects the file and opens it.
  void openHandedOverPath(const QString& path);

  // ---- state shared with the other windows ----
  QString programFolder;
  QString settingsPath;
  picsort::app::SettingsList settings;
  QStringList undoList;
  bool pictureLoaded = false;
  int loadedWidth = 0;
  int loadedHeight = 0;
  bool folderChangeQuiet = false;
  bool windowShown = false;
  bool thumbShown = false;
  QString handOverName;
  QString handOverFolder;
  QString commandLinePath;

  // The current picture path (the text of the hidden edit Edit2).
  QString currentPicturePath() const;
  void setCurrentPicturePath(const QString& path);

  // ---- controls (objectName = member name) ----
  QToolBar* ToolBar1 = nullptr;
  QToolButton* ToolButton1 = nullptr;
  QToolButton* ToolButton10 = nullptr;
  QToolButton* ToolButton2 = nullptr;
  QToolButton* ToolButton3 = nullptr;
  QToolButton* ToolButton4 = nullptr;
  QToolButton* ToolButton5 = nullptr;
  QToolButton* ToolButton6 = nullptr;
  QToolButton* ToolButton11 = nullptr;
  QToolButton* ToolButton13 = nullptr;

  QMenu* File1 = nullptr;
  QAction* N23 = nullptr;
  QAction* N38 = nullptr;
  QMenu* N13 = nullptr;
  QAction* N18 = nullptr;
  QAction* N14 = nullptr;
  QAction* N20 = nullptr;
  QAction* N15 = nullptr;
  QAction* N17 = nullptr;
  QAction* N6 = nullptr;
  QAction* Rename1 = nullptr;
  QAction* N19 = nullptr;
  QAction* N10 = nullptr;
  QAction* Delete1 = nullptr;
  QMenu* N16 = nullptr;
  QAction* JPEG1 = nullptr;
  QAction* BMP1 = nullptr;
  QAction* Exit1 = nullptr;

  QMenu* Edit1 = nullptr;
  QAction* Undo1 = nullptr;
  QAction* copy1 = nullptr;
  QAction* N7 = nullptr;
  QAction* N2 = nullptr;

  QMenu* N29 = nullptr;
  QAction* N30 = nullptr;
  QAction* N32 = nullptr;
  QAction* N31 = nullptr;
  QAction* N33 = nullptr;
  QMenu* N45 = nullptr;
  QAction* N40 = nullptr;
  QAction* N43 = nullptr;
  QAction* N41 = nullptr;
  QAction* N44 = nullptr;
  QAction* Undo2 = nullptr;

  QMenu* View1 = nullptr;
  QAction* N11 = nullptr;
  QAction* N21 = nullptr;
  QAction* N28 = nullptr;
  QAction* N26 = nullptr;

  QMenu* Help1 = nullptr;
  QAction* Tutorial1 = nullptr;
  QAction* N9 = nullptr;
  QAction* HomePage1 = nullptr;

  QMenu* PopupMenu1 = nullptr;
  QAction* N4 = nullptr;
  QAction* Refresh1 = nullptr;
  QMenu* PopupMenu2 = nullptr;
  QAction* N34 = nullptr;
  QAction* N35 = nullptr;
  QAction* N36 = nullptr;
  QAction* N37 = nullptr;

  QWidget* Panel1 = nullptr;
  QWidget* Panel3 = nullptr;
  picsort::view::DriveComboBox* DriveComboBox1 = nullptr;
  picsort::view::DirectoryListBox* DirectoryListBox1 = nullptr;
  picsort::view::FileListBox* FileListBox1 = nullptr;
  QSplitter* Splitter1 = nullptr;
  QScrollArea* ScrollBox1 = nullptr;
  picsort::rotateimage::TRotateImage* RImage1 = nullptr;
  // The loader Image1: the picture as decoded, before zoom, rotation and effects.
  picsort::graphics::Dib Image1;
  // The Susie plug-ins of the program folder, loaded once at start.
  std::unique_ptr<picsort::plugins::PluginHost> plugins;

  QWidget* Panel4 = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QToolButton* ap1b = nullptr;
  QToolButton* ap2b = nullptr;
  QToolButton* ap3b = nullptr;
  QToolButton* ap4b = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr;
  QWidget* TabSheet2 = nullptr;
  QWidget* TabSheet3 = nullptr;
  QPushButton* fol[18] = {};  // fol1b .. fol18b
  QCheckBox* delcheckf = nullptr;
  QPushButton* DelBtn = nullptr;
  QPushButton* BitBtn1 = nullptr;

  QWidget* Panel2 = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QComboBox* ScaleBox = nullptr;
  QSlider* TrackBar1 = nullptr;
  QLabel* Label1 = nullptr;
  QToolButton* AUTO = nullptr;
  QTimer* Timer1 = nullptr;

  QLineEdit* Edit2 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QComboBox* PixelFormat = nullptr;
  QComboBox* Performance = nullptr;
  QCheckBox* IncrementalDisplay = nullptr;
  QCheckBox* ProgressiveDisplay = nullptr;
  QComboBox* AlengBox = nullptr;
  QComboBox* AngleBox = nullptr;

  // ---- startup and main window ----
  void FormCreate(const QStringList& parameters);
  void FormShow();
  void FormResize();
  void FormClose();
  void N11Click();
  void Exit1Click();
  void ToolButton13Click();
  // Re-applies the settings that the options dialog may have changed to the
  // destination buttons, the registered-folder box and the zoom presets.
  void applyDestinationSettings();
  void rebuildRegisteredFolders();
  void rebuildScalePresets();

  // Saves the settings list; on failure tells the user and keeps the list.
  bool saveSettings();
  // The folder list goes to `folder`; a folder that cannot be opened is
  // reported and the lists stay where they were (false).
  bool goToFolder(const QString& folder);

  // ---- picture loading and display ----
  // Opens the file selected in the file list (the one way a picture is shown).
  void FileListBox1DblClick(QObject* caller);
  // Clears the picture control.
  void clearPicture();
  // Applies the magnification mode to a newly shown picture or a changed view.
  void applyMagnificationMode();
  // Re-applies the magnification mode after the window changed size.
  void applyMagnificationOnResize();
  // Load by path: decodes into Image1 and sets the picture-loaded flag.
  void loadByPath(const QString& path);
  // The loader's progress: the caption shows the percentage while decoding.
  void ProgressUpdate(picsort::graphics::JpegStage stage, int percent);
  // Effects off, angle 0, and the effect and rotation lists back to their texts.
  void resetEffectsAndAngle();
  // Label1 := "[ w×h ]" of the picture control.
  void showSizeLabel();

  // ---- zoom and fit (view/zoom.cpp) ----
  void TrackBar1Change();
  void ScaleBoxClick(int row);
  void FitBtnClick();
  void Button1Click();
  // Sets the track bar (clamped to its range) without running its change handler.
  void setTrackBarPosition(int position);
  // The display bases of the loaded picture at the control's angle.
  picsort::view::DisplayBases displayBases() const;

  // ---- folder navigation (view/navigation.cpp) ----
  void DirectoryListBox1Change();
  void DirectoryListBox1Click(const QString& folder);
  void startbClick();
  void Label1Click();
  void ComboBox1Change(int row);
  void Refresh1Click(QObject* caller);
  // Line 4 when set, else the program folder.
  QString startFolderOrProgramFolder() const;
  // No picture: control cleared, path empty, caption "PICSORT", label "PICSORT 2.0".
  void showEmptyView();

  // ---- new folders (sorting/new_folder_commands.cpp) ----
  // New folder in the folder being shown; the view is refreshed after it.
  void ToolButton1Click();
  // New folder in a folder chosen in the folder-browse dialog.
  void N23Click();
  // Opens the folder being shown in the desktop's file manager.
  void N4Click();
  // Creates the new-folder dialogs and connects the commands.
  void wireNewFolders();
  TForm7* Form7 = nullptr;
  TForm5* Form5 = nullptr;
  TForm3* Form3 = nullptr;
  // The folder-browse dialog, owned by optForm.
  TFolderDialog* FolderDialog1 = nullptr;

  // ---- rotation, effects, drag, slideshow, full-picture window ----
  // (rotateimage/rotate_commands.cpp, view/drag_and_slideshow.cpp, view/view_commands.cpp)
  // Next rotation step: 90, 180, 270, 0, ... counted from the last choice.
  void ToolButton5Click();
  // The rotate menu: `sender` (N34..N37) chooses its rotation, which is applied.
  void N34Click(QObject* sender);
  // Applies the rotation chosen in AngleBox, exchanging the control's sides when it turns on its side.
  void Button2Click();
  // Applies the effect chosen in AlengBox; exactly one effect is in force afterwards.
  void AlengBoxClick();
  // The image menu: `sender` (N30..N33, Undo2) chooses its effect, which is applied.
  void Undo2Click(QObject* sender);
  // Brightness steps; each replaces the colour tune.
  void N40Click();
  void N43Click();
  void N41Click();
  void N44Click();
  // "元画像": angle 0, no effects, 100 %, nothing chosen in either list.
  void Button3Click();
  // Gives AngleBox and AlengBox their rows, nothing chosen.
  void fillEffectAndRotationLists();
  // Mouse on the picture or the scroll box around it: the move cursor, a right
  // click rotates (or opens the next file), and the drag origin.
  void Image1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  // While the left button is down the view scrolls so the picture follows the mouse.
  void Image1MouseMove(Qt::MouseButtons buttons, int x, int y);
  // The default cursor again.
  void Image1MouseUp();
  // Starts or stops the slideshow (AUTO, N28).
  void AUTO1Click();
  // A slideshow tick: the next file, after the last the first.
  void Timer1Timer();
  // Double click on the picture: the full-picture window, or the viewer program of line 0.
  void Button4Click();
  // Selects the next (`forward`) or previous file of the list, wrapping; false on an empty list.
  bool selectNeighbourFile(bool forward);
  // Connects the commands above to their controls and creates Form2.
  void wireViewCommands();
  class TForm2* Form2 = nullptr;
  // The last mouse-down point, in the coordinates of the control that received it.
  QPoint dragOrigin;
  // The move cursor is on (set by a mouse-down, removed by the mouse-up).
  bool moveCursorOn = false;

  // ---- sorting (sorting/*.cpp) ----
  // Click of any of the 18 destination buttons (the sender tells which):
  // copies or moves the picture into the button's folder, then shows the next one.
  void fol1bClick(QObject* sender);
  // The move switch: red and bold while moving; the focus goes back to the file list.
  void delcheckfClick(QObject* sender);
  // Takes back the newest copy or move, then refreshes the view.
  void Undo1Click(QObject* sender);
  // Moves the picture to the trash; when the trash refuses, offers to delete it for good.
  void DelBtnClick(QObject* sender);
  // Deletes the picture for good after a warning.
  void Delete1Click(QObject* sender);
  // Gives the picture another name and selects it under that name.
  void Rename1Click(QObject* sender);
  // Copies the picture to the desktop, then shows the next one.
  void BitBtn1Click(QObject* sender);
  // Copies (or, with `move`, moves) `source` into `folder` (ending with "/") with the
  // prefix retry; `name` ends as the final name. After eleven failures the
  // message with `abortCaption` is shown and the result is false.
  bool copyOrMoveWithPrefix(bool move, const QString& source, const QString& folder, QString& name,
                            const QString& abortCaption);
  // Shows the file-name dialog; true with the accepted name in `name`, false when cancelled.
  bool askFileName(QString& name);
  // The missing-folder offer for destination `number` (1..18): assigns a browsed folder.
  void offerDestinationFolder(int number);
  // After a deletion: opens the file that followed, the first after the last, or clears the view.
  void reselectAfterDeletion();
  // Creates the file-name dialog and connects the sorting commands.
  void wireSorting();
  // The file-name dialog.
  class Trenamedia* renamedia = nullptr;

  // ---- thumbnails (thumbs/thumbnail_commands.cpp) ----
  // Shows the thumbnail window where it was last closed, or closes it (N21, ToolButton6).
  void N21Click();
  // The last step of an open: unless `caller` is the thumbnail window, lets
  // pending messages run and lets the shown window follow the opened picture.
  void thumbnailsFollowOpen(QObject* caller);
  // After a change of folder: the shown window builds its pages afresh.
  void thumbnailsRebuild();
  // After a deletion: lets pending messages run, then the shown window reloads
  // its page (more than five files left) or builds its pages afresh.
  void thumbnailsAfterDeletion();
  // At the main window's close: hides the shown window without its close handling.
  void hideThumbnailsAtClose();
  // Creates the thumbnail window and connects its commands.
  void wireThumbnails();
  // The thumbnail window.
  class Ttumb* tumb = nullptr;

  // ---- options and external programs (options/options_command.cpp, options/external_programs.cpp) ----
  // The options dialog (N9, ToolButton11): shows it, then rebuilds the lists and
  // editor-button pictures that depend on the settings.
  void N9Click();
  // Any of the four editor buttons (the sender tells which): starts its program
  // with the picture, or with the folder when its opens-folder line is "1".
  void ap1bClick(QObject* sender);
  // Opens the help file 使い方.html of the program folder.
  void Tutorial1Click();
  // Opens the home page in the web browser.
  void HomePage1Click();
  // The home-page address chosen at build time (PICSORT_HOME_PAGE); empty when none.
  static QString homePage();
  // Gives `button` the small icon of `program`; a missing file leaves its picture as it was.
  void setProgramButtonIcon(const QString& program, QToolButton* button);
  // The icon of every editor button whose program line is set.
  void applyProgramIcons();
  // Creates the options dialog (owner of FolderDialog1) and connects its commands.
  void wireOptions();
  // The options dialog.
  class ToptForm* optForm = nullptr;

  // ---- import from a camera card (import/*.cpp) ----
  // Import into a folder chosen in the folder-browse dialog (item N18).
  void N20Click(QObject* sender);
  // Import into a new folder made by Form3 in the configured place.
  void N14Click(QObject* sender);
  // Import into the initial folder (line 4).
  void N15Click(QObject* sender);
  // Import into the configured import target (line 44).
  void N17Click(QObject* sender);
  // Checks the source line (and `otherLine` when `needsOtherLine`) and sets importSource; false after a message.
  bool takeImportSource(bool needsOtherLine, int otherLine);
  // Sets importTargetFolder from the folder of `line`; false after a message when it does not exist.
  bool takeImportTarget(int line);
  // Shows Form4, then the target folder in the folder list (and refreshes when `refresh`).
  void runImportAndShowTarget(bool refresh);
  // Creates the import dialog and connects the import commands.
  void wireImport();
  // The folder imported from and the folder imported into, both ending with "/".
  QString importSource;
  QString importTargetFolder;
  // The import dialog.
  class TForm4* Form4 = nullptr;

  // ---- saving and clipboard (save/save_commands.cpp, save/clipboard_commands.cpp) ----
  // Saves the displayed picture as JPEG through the quality dialog (also ToolButton10), then refreshes the lists.
  void JPEG1Click();
  // Saves the displayed picture as BMP, then refreshes the lists.
  void BMP1Click();
  // Puts the displayed picture (rotated, zoomed, with effects) on the clipboard.
  void copy1Click();
  // Puts the picture as loaded on the clipboard.
  void N7Click();
  // Puts the shown file's path on the clipboard.
  void N2Click();
  // Puts "Width='w' Height='h'" of the last loaded picture on the clipboard.
  void Label1DblClick();
  // Creates the quality dialog and connects the save commands.
  void wireSaving();
  // Connects the clipboard commands and the size label's double click.
  void wireClipboard();
  // The JPEG quality dialog.
  class TForm6* Form6 = nullptr;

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
  void createHiddenControls();
  // Open a path (command line, drop, hand-over); `fromOutside` clears the
  // view fully when the path selects nothing.
  void openPath(const QString& path, bool fromOutside);
  // Connects the controls to their handlers.
  void wireControls();
  void wireNavigation();
  void wireZoom();
  // Gives the picture control the size, then the zoom.
  void applySize(const picsort::view::ZoomedSize& size);
  // True when the scroll box is lower or narrower than the loaded picture.
  bool viewSmallerThanPicture() const;
  // The large-pictures mode: fit when the view is smaller, else 100 %.
  void showAtHundredOrFit();
  bool settingTrackBar_ = false;

  // The Japanese text for a settings load or save failure.
  QString settingsFailureText(const picsort::app::SettingsResult& result) const;

  picsort::app::SettingsFile settingsFile_{std::string()};
  QString settingsProblem_;
  bool closed_ = false;
};
