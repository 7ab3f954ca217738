#include "settings/extra_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>
#include <cerrno>

#include "platform/unique_fd.h"

namespace picsort::settings {

namespace {

const QString kCompanionGrouping = QStringLiteral("sorting/companionGrouping");
const QString kReadAhead = QStringLiteral("view/readAhead");
const QString kFolderPanelWidth = QStringLiteral("window/folderPanelWidth");

SettingsResult failed(SettingsFailure failure, int error) {
  SettingsResult result;
  result.failure = failure;
  result.errorNumber = error ? error : EIO;
  return result;
}

// 0 when `path` is a regular file this process can read, else the errno; a
// folder or a FIFO of that name is refused before QSettings would try it.
int readableFileError(const QByteArray& path) {
  platform::UniqueFd fd(::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.valid()) return errno;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  return S_ISREG(st.st_mode) ? 0 : EINVAL;
}

int syncFile(const QByteArray& path, int flags) {
  platform::UniqueFd fd(::open(path.constData(), flags | O_CLOEXEC));
  if (!fd.valid()) return errno;
  if (::fsync(fd.get()) != 0) return errno;
  return fd.close();
}

}  // namespace

QString ExtraSettings::pathBeside(const QString& settingsPath) {
  if (settingsPath.isEmpty()) return QString();
  return QFileInfo(settingsPath).path() + QStringLiteral("/picsort.ini");
}

SettingsResult ExtraSettings::load() {
  values_.clear();
  unreadableErrno_ = 0;
  if (path_.isEmpty()) return {};
  const QByteArray file = QFile::encodeName(path_);
  struct stat st {};
  if (::lstat(file.constData(), &st) != 0) {
    if (errno == ENOENT) return {};
    unreadableErrno_ = errno;
  } else {
    unreadableErrno_ = readableFileError(file);
  }
  if (unreadableErrno_ == 0) {
    const QSettings reader(path_, QSettings::IniFormat);
    if (reader.status() != QSettings::NoError) unreadableErrno_ = EINVAL;
    for (const QString& key : reader.allKeys()) values_.insert(key, reader.value(key));
  }
  if (unreadableErrno_ != 0) return failed(SettingsFailure::Unreadable, unreadableErrno_);
  return {};
}

SettingsResult ExtraSettings::save() const {
  if (unreadableErrno_ != 0) return failed(SettingsFailure::KeptUnreadable, unreadableErrno_);
  if (path_.isEmpty()) return failed(SettingsFailure::NotSaved, ENOENT);
  const QFileInfo target(path_);
  QTemporaryFile temp(target.path() + QStringLiteral("/.picsort.ini.XXXXXX"));
  if (!temp.open()) return failed(SettingsFailure::NotSaved, errno);
  // Keep the permissions of the file being replaced.
  const QByteArray file = QFile::encodeName(path_);
  struct stat old {};
  if (::stat(file.constData(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(temp.handle(), old.st_mode & 07777);
  temp.close();
  const QByteArray tempFile = QFile::encodeName(temp.fileName());
  {
    QSettings writer(temp.fileName(), QSettings::IniFormat);
    for (auto it = values_.cbegin(); it != values_.cend(); ++it) writer.setValue(it.key(), it.value());
    writer.sync();
    if (writer.status() != QSettings::NoError) return failed(SettingsFailure::NotSaved, EIO);
  }
  if (const int error = syncFile(tempFile, O_RDONLY)) return failed(SettingsFailure::NotSaved, error);
  if (::rename(tempFile.constData(), file.constData()) != 0) return failed(SettingsFailure::NotSaved, errno);
  temp.setAutoRemove(false);
  // Make the rename itself durable; the file is already in place either way.
  syncFile(QFile::encodeName(target.path()), O_RDONLY | O_DIRECTORY);
  return {};
}

bool ExtraSettings::flag(const QString& key, bool fallback) const {
  const QString text = values_.value(key).toString().trimmed().toLower();
  if (text == QLatin1String("true") || text == QLatin1String("1")) return true;
  if (text == QLatin1String("false") || text == QLatin1String("0")) return false;
  return fallback;
}

bool ExtraSettings::companionGrouping() const { return flag(kCompanionGrouping, true); }
void ExtraSettings::setCompanionGrouping(bool on) { values_.insert(kCompanionGrouping, on); }

bool ExtraSettings::readAhead() const { return flag(kReadAhead, true); }
void ExtraSettings::setReadAhead(bool on) { values_.insert(kReadAhead, on); }

int ExtraSettings::folderPanelWidth() const {
  bool ok = false;
  const int width = values_.value(kFolderPanelWidth).toString().trimmed().toInt(&ok);
  return ok && width > 0 ? width : 0;
}
void ExtraSettings::setFolderPanelWidth(int width) { values_.insert(kFolderPanelWidth, width); }

}  // namespace picsort::settings
