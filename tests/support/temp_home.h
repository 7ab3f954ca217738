// A private data folder for one test: PICSORT_HOME, HOME, the desktop and the
// trash all point into a temporary folder that is removed afterwards.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace picsort::testing {

class TempHome {
 public:
  // Whether the user's data folder (~/.local/share, $XDG_DATA_HOME) exists at the start.
  enum class DataHome { Present, Missing };

  explicit TempHome(DataHome dataHome = DataHome::Present);
  ~TempHome();
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  // The temporary folder itself.
  QString root() const { return dir_.path(); }
  // PICSORT's data folder (settings, copy.log, tmp files).
  QString dataFolder() const { return root() + QStringLiteral("/data"); }
  QString settingsPath() const;
  QString desktop() const { return root() + QStringLiteral("/home/Desktop"); }
  // The user's data folder, $XDG_DATA_HOME.
  QString dataHome() const { return root() + QStringLiteral("/home/.local/share"); }
  QString trashFiles() const { return dataHome() + QStringLiteral("/Trash/files"); }
  // Makes a sub-folder of the root (parents included) and returns its path.
  QString makeFolder(const QString& relative) const;
  // Writes `bytes` to a file under the root and returns its path.
  QString writeFile(const QString& relative, const QByteArray& bytes) const;

 private:
  QTemporaryDir dir_;
  QByteArray saved_[5];
  bool had_[5] = {};
};

}  // namespace picsort::testing
