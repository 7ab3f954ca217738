#include "settings/extra_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>
#include <cerrno>

#include "platform/fd_io.h"
#include "platform/unique_fd.h"
#include "settings/settings_file.h"

namespace picsort::settings {

namespace {

const QString kCompanionGrouping = QStringLiteral("sorting/companionGrouping");
const QString kReadAhead = QStringLiteral("view/readAhead");
const QString kImportWholeCard = QStringLiteral("import/wholeCard");
const QString kImportBackupFolder = QStringLiteral("import/backupFolder");
const QString kImportDayFolders = QStringLiteral("import/dayFolders");
const QString kImportDayPattern = QStringLiteral("import/dayFolderPattern");
const QString kImportEject = QStringLiteral("import/ejectAfterImport");
const QString kRatingFilter = QStringLiteral("view/ratingFilter");
const QString kShootingData = QStringLiteral("view/shootingData");
const QString kHistogram = QStringLiteral("view/histogram");
const QString kReopenLast = QStringLiteral("start/reopenLastPicture");
const QString kLastFolder = QStringLiteral("start/lastFolder");
const QString kLastPicture = QStringLiteral("start/lastPicture");
const QString kFolderPanelWidth = QStringLiteral("window/folderPanelWidth");

SettingsResult failed(SettingsFailure failure, int error) {
  SettingsResult result;
  result.failure = failure;
  result.errorNumber = error ? error : EIO;
  return result;
}

// Reads `path` when it is a regular file this process can read and no larger
// than `limit`; else the errno (a folder or a FIFO of that name is refused
// before QSettings would try it). `oversized` is set for a longer file, which is not read.
int readBounded(const QByteArray& path, qint64 limit, QByteArray& bytes, bool& oversized) {
  platform::UniqueFd fd(::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.valid()) return errno;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return EINVAL;
  oversized = st.st_size > limit;
  if (oversized) return 0;
  // One byte more than the bound tells a file that grew meanwhile.
  bytes.resize(limit + 1);
  const ssize_t n = platform::readUpTo(fd.get(), bytes.data(), static_cast<std::size_t>(bytes.size()), 0);
  if (n < 0) return errno;
  bytes.resize(n);
  oversized = n > limit;
  return 0;
}

// True when every line is empty, a comment, a "[section]" or a "key=value"
// with a key, in UTF-8 without NUL: what QSettings writes and reads back as written.
bool looksLikeIni(const QByteArray& bytes) {
  if (bytes.contains('\0')) return false;
  QString text = QString::fromUtf8(bytes);
  if (text.contains(QChar::ReplacementCharacter)) return false;
  if (text.startsWith(QChar::ByteOrderMark)) text.remove(0, 1);
  for (const QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
    const QStringView trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'))) continue;
    if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']')) && trimmed.size() > 2) continue;
    const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
    if (equals <= 0 || trimmed.first(equals).trimmed().isEmpty()) return false;
  }
  return true;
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
  keptCopy_.clear();
  if (path_.isEmpty()) return {};
  const QByteArray file = QFile::encodeName(path_);
  struct stat st {};
  QByteArray bytes;
  bool oversized = false;
  if (::lstat(file.constData(), &st) != 0) {
    if (errno == ENOENT) return {};
    unreadableErrno_ = errno;
  } else {
    unreadableErrno_ = readBounded(file, kMaxSize, bytes, oversized);
  }
  if (unreadableErrno_ != 0) return failed(SettingsFailure::Unreadable, unreadableErrno_);
  if (!oversized && looksLikeIni(bytes)) {
    const QSettings reader(path_, QSettings::IniFormat);
    if (reader.status() == QSettings::NoError) {
      for (const QString& key : reader.allKeys()) values_.insert(key, reader.value(key));
      return {};
    }
  }
  // Damaged or oversized: kept whole before any save replaces it with the defaults.
  int error = 0;
  const std::string copy = keepBackupCopy(file.toStdString(), error);
  if (copy.empty()) {
    unreadableErrno_ = error;
    return failed(SettingsFailure::Unreadable, error);
  }
  keptCopy_ = QFile::decodeName(QByteArray::fromStdString(copy));
  return failed(SettingsFailure::KeptAsBackup, oversized ? EFBIG : EINVAL);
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

bool ExtraSettings::importWholeCard() const { return flag(kImportWholeCard, true); }
void ExtraSettings::setImportWholeCard(bool on) { values_.insert(kImportWholeCard, on); }

QString ExtraSettings::importBackupFolder() const { return values_.value(kImportBackupFolder).toString(); }
void ExtraSettings::setImportBackupFolder(const QString& folder) { values_.insert(kImportBackupFolder, folder); }

bool ExtraSettings::importDayFolders() const { return flag(kImportDayFolders, false); }
void ExtraSettings::setImportDayFolders(bool on) { values_.insert(kImportDayFolders, on); }

QString ExtraSettings::importDayPattern() const {
  const QString pattern = values_.value(kImportDayPattern).toString().trimmed();
  return pattern.isEmpty() ? QStringLiteral("YYYY-MM-DD") : pattern;
}
void ExtraSettings::setImportDayPattern(const QString& pattern) { values_.insert(kImportDayPattern, pattern); }

bool ExtraSettings::importEject() const { return flag(kImportEject, false); }
void ExtraSettings::setImportEject(bool on) { values_.insert(kImportEject, on); }

QString ExtraSettings::ratingFilter() const { return values_.value(kRatingFilter, QStringLiteral("all")).toString(); }
void ExtraSettings::setRatingFilter(const QString& filter) { values_.insert(kRatingFilter, filter); }

bool ExtraSettings::shootingDataShown() const { return flag(kShootingData, false); }
void ExtraSettings::setShootingDataShown(bool on) { values_.insert(kShootingData, on); }

bool ExtraSettings::histogramShown() const { return flag(kHistogram, false); }
void ExtraSettings::setHistogramShown(bool on) { values_.insert(kHistogram, on); }

bool ExtraSettings::reopenLastPicture() const { return flag(kReopenLast, true); }
void ExtraSettings::setReopenLastPicture(bool on) { values_.insert(kReopenLast, on); }

QString ExtraSettings::lastFolder() const { return values_.value(kLastFolder).toString(); }
QString ExtraSettings::lastPicture() const { return values_.value(kLastPicture).toString(); }
void ExtraSettings::setLastPicture(const QString& folder, const QString& picture) {
  values_.insert(kLastFolder, folder);
  values_.insert(kLastPicture, picture);
}
int ExtraSettings::folderPanelWidth() const {
  bool ok = false;
  const int width = values_.value(kFolderPanelWidth).toString().trimmed().toInt(&ok);
  return ok && width > 0 ? width : 0;
}
void ExtraSettings::setFolderPanelWidth(int width) { values_.insert(kFolderPanelWidth, width); }

}  // namespace picsort::settings
