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
  // default); a path that cannot be read is reported as Unreadable, and later
  // saves then leave it alone. A file that cannot be parsed, or is larger
  // than kMaxSize (it is not read then), is copied whole to picsort.ini.bak
  // (see keepBackupCopy) and reported as KeptAsBackup; the defaults are used
  // and saves replace it. When no copy can be made it counts as Unreadable.
  SettingsResult load();

  // Larger than any picsort.ini this program writes.
  static constexpr qint64 kMaxSize = qint64{1} << 20;

  // Where load() kept a damaged or oversized file; empty otherwise.
  const QString& keptCopy() const { return keptCopy_; }

  // Replaces the file with every value held: a temporary file beside it,
  // synced, then renamed over it. On failure the old file stays as it was.
  SettingsResult save() const;

  // Companions (RAW, .xmp) are copied, moved and listed with their picture; default on.
  bool companionGrouping() const;
  void setCompanionGrouping(bool on);

  // The next picture is decoded ahead while the current one is on show; default on.
  bool readAhead() const;
  void setReadAhead(bool on);

  // The import also copies the card's clips, sound files and their sidecars; default on.
  bool importWholeCard() const;
  void setImportWholeCard(bool on);
  // A second folder every imported file is copied into as well; empty (the default) for none.
  QString importBackupFolder() const;
  void setImportBackupFolder(const QString& folder);
  // The import puts each file into a folder named by the day it was taken; default off.
  bool importDayFolders() const;
  void setImportDayFolders(bool on);
  // The name of those folders: "YYYY", "MM" and "DD" stand for the date; default "YYYY-MM-DD".
  QString importDayPattern() const;
  void setImportDayPattern(const QString& pattern);
  // The card is ejected after an import that was not stopped; default off.
  bool importEject() const;
  void setImportEject(bool on);

  // Which ratings the file list shows, in the filter's stored form; "all" by default.
  QString ratingFilter() const;
  void setRatingFilter(const QString& filter);
  // The shooting data shown over the picture (key I); default off.
  bool shootingDataShown() const;
  void setShootingDataShown(bool on);

  // The histogram shown over the picture, with clipped pixels marked (key H); default off.
  bool histogramShown() const;
  void setHistogramShown(bool on);

  // A start without a path opens the folder and picture of the last close; default on.
  bool reopenLastPicture() const;
  void setReopenLastPicture(bool on);
  // The folder and the picture on show at the last close (empty when none).
  QString lastFolder() const;
  QString lastPicture() const;
  void setLastPicture(const QString& folder, const QString& picture);
  // The folder panel's width as the user last dragged it; 0 when never (the
  // panel then grows with the window by itself). Values below 1 read as 0.
  int folderPanelWidth() const;
  void setFolderPanelWidth(int width);

 private:
  bool flag(const QString& key, bool fallback) const;

  QString path_;
  QVariantMap values_;  // every key read, so that those of newer versions survive a save
  int unreadableErrno_ = 0;
  QString keptCopy_;
};

}  // namespace picsort::settings
