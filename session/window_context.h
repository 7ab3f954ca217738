// What a command class may ask of the main window: the picture on show and
// its path, the lists, the shared controls, the settings, and the few steps
// that belong to another subsystem (open the selected file, refresh, fit).
// Every command class receives it at construction; none sees the window itself.
#pragma once

#include <QString>

#include "session/session.h"

class QLabel;
class QObject;
class QScrollArea;
class QWidget;
class FolderBrowseDialog;

namespace picsort::plugins {
class PluginHost;
}  // namespace picsort::plugins

namespace picsort::rotateimage {
class RotateImageWidget;
}  // namespace picsort::rotateimage

namespace picsort::view {
class DirectoryListBox;
class FileListBox;
}  // namespace picsort::view

namespace picsort::settings {
class ExtraSettings;
class SettingsList;
}  // namespace picsort::settings

namespace picsort::session {

using settings::ExtraSettings;
using settings::SettingsList;

class WindowContext {
 public:
  virtual ~WindowContext() = default;

  // The main window: the parent of dialogs and message boxes.
  virtual QWidget& window() = 0;
  // The program folder (the executable's) and the settings file's path (empty without a data folder).
  virtual QString programFolder() const = 0;
  virtual QString settingsPath() const = 0;
  virtual SettingsList& settings() = 0;
  // The settings beyond 設定.ini, kept in picsort.ini (companion grouping and the like).
  virtual ExtraSettings& extraSettings() = 0;
  // Saves the settings list and picsort.ini; on failure tells the user and keeps both in memory.
  virtual bool saveSettings() = 0;
  virtual plugins::PluginHost& plugins() = 0;
  // The folder-browse dialog the commands share (owned by the options dialog).
  virtual FolderBrowseDialog& folderBrowser() = 0;

  // The session: the picture on show, how it is shown, the undo records, the steps between entries.
  virtual Session& session() = 0;

  // ---- the picture on show ----
  virtual rotateimage::RotateImageWidget& pictureControl() = 0;
  virtual QScrollArea& pictureView() = 0;
  // The size label of the bottom bar.
  virtual QLabel& sizeLabel() = 0;
  // The size label shows the picture control's size.
  virtual void showSizeLabel() = 0;
  // The same while a picture is on show, else the program's name.
  virtual void showSizeOrName() = 0;
  // Effects off, angle 0, and the effect and rotation choices cleared.
  virtual void resetEffectsAndAngle() = 0;
  // The next quarter turn of the picture on show.
  virtual void turnPicture() = 0;

  // ---- zoom ----
  // Applies the magnification mode to a newly shown picture or a changed view.
  virtual void applyMagnificationMode() = 0;
  // The track bar and the zoom box show `percent` without rendering again.
  virtual void showZoomPercent(int percent) = 0;
  // The window's resize steps: the fit again in the automatic modes, the size label, the bottom bar.
  virtual void relayout() = 0;

  // ---- folders and the file list ----
  virtual view::FileListBox& fileList() = 0;
  virtual view::DirectoryListBox& folderList() = 0;
  // The folder list goes to `folder`; a folder that cannot be opened is
  // reported and the lists stay where they were (false).
  virtual bool goToFolder(const QString& folder) = 0;
  // Reads the folder again and opens the remembered file or the one that took its place.
  virtual void refresh() = 0;
  // The registered-folder box follows the destination captions.
  virtual void rebuildRegisteredFolders() = 0;

  // ---- the thumbnail window ----
  // After a change of folder the shown window builds its pages afresh.
  virtual void thumbnailsRebuild() = 0;
  // After a deletion the shown window catches up.
  virtual void thumbnailsAfterDeletion() = 0;

  // ---- feedback ----
  // Says in one line of the bottom bar, for a few seconds, what a command just
  // did ("IMG_0035.JPG を 旅行 に移動しました"); no dialog, nothing to press.
  virtual void reportDone(const QString& text) = 0;

  // ---- settings changed in the options dialog ----
  // The controls built from the settings (zoom caption, JPEG options, destination
  // buttons, move switch, editor captions, slide interval) follow the stored options.
  virtual void applyStoredOptions() = 0;
};

}  // namespace picsort::session
