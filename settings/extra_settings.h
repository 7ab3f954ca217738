// picsort.ini: the settings PICSORT adds beyond 設定.ini, which keeps its
// 79-line layout for older tools. A UTF-8 file in QSettings' INI format
// beside 設定.ini, replaced atomically at the same save points.
#pragma once

#include <QString>
#include <QVariantMap>

#include "settings/settings_file.h"

namespace picsort::settings {

class ExtraSettings {
 public:
  // The store at `path` (see pathBeside); an empty path keeps it in memory only.
  explicit ExtraSettings(QString path = QString()) : path_(std::move(path)) {}

  // picsort.ini in the folder of `settingsPath` (設定.ini); empty for an empty path.
  static QString pathBeside(const QString& settingsPath);

  const QString& path() const { return path_; }

  // Reads the file. A missing file is no failure (every setting keeps its
  // default); a path that cannot be read or parsed is reported as
  // Unreadable, and later saves then leave it alone.
  SettingsResult load();

  // Replaces the file with every value held: a temporary file beside it,
  // synced, then renamed over it. On failure the old file stays as it was.
  SettingsResult save() const;

  // Companions (RAW, .xmp) are copied, moved and listed with their picture; default on.
  bool companionGrouping() const;
  void setCompanionGrouping(bool on);

  // The next picture is decoded ahead while the current one is on show; default on.
  bool readAhead() const;
  void setReadAhead(bool on);

  // The folder panel's width as the user last dragged it; 0 when never (the
  // panel then grows with the window by itself). Values below 1 read as 0.
  int folderPanelWidth() const;
  void setFolderPanelWidth(int width);

 private:
  bool flag(const QString& key, bool fallback) const;

  QString path_;
  QVariantMap values_;  // every key read, so that those of newer versions survive a save
  int unreadableErrno_ = 0;
};

}  // namespace picsort::settings
