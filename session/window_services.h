// The services that belong to the main window itself and that every command
// class may use: the parent of dialogs, the settings and their save, the
// plug-in host, the shared folder browser, the session and the feedback line.
// A command class that needs nothing else is built on this alone, so a test
// builds it with the session and a fake of these few services.
#pragma once

#include <QString>

class QWidget;

namespace picsort::options {
class FolderBrowseDialog;
}  // namespace picsort::options

namespace picsort::plugins {
class PluginHost;
}  // namespace picsort::plugins

namespace picsort::settings {
class ExtraSettings;
class SettingsList;
}  // namespace picsort::settings

namespace picsort::session {

class Session;
using settings::ExtraSettings;
using settings::SettingsList;

class WindowServices {
 public:
  virtual ~WindowServices() = default;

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
  virtual options::FolderBrowseDialog& folderBrowser() = 0;
  // The session: the picture on show, how it is shown, the undo records, the steps between entries.
  virtual Session& session() = 0;
  // Says in one line of the bottom bar, for a few seconds, what a command just
  // did ("IMG_0035.JPG を 旅行 に移動しました"); no dialog, nothing to press.
  virtual void reportDone(const QString& text) = 0;
};

}  // namespace picsort::session
