#include "platform/desktop_services.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QUrl>
#include <cerrno>

#include "platform/program_launch.h"
#include "platform/qt_text.h"

namespace picsort::platform {

namespace {

// A failure for which the system gave no errno, with Qt's own text.
FileResult refused(const std::string& step, const QString& detail) {
  return {false, 0, step + ": " + detail.toStdString()};
}

// The home trash, $XDG_DATA_HOME/Trash (by Qt's reading of the variable), without a trailing slash.
QString homeTrash() {
  return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                         QStringLiteral("/Trash"));
}

// Creates `folder` and any missing parents with mode 0700, private to the
// user as a freedesktop trash must be; 0 when it stands as a folder, else the errno.
int makePrivateFolders(const QString& folder) {
  const QByteArray native = QFile::encodeName(folder);
  struct stat st {};
  if (::stat(native.constData(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
  if (errno != ENOENT) return errno;
  const QString parent = QFileInfo(folder).path();
  if (parent == folder) return ENOENT;
  if (const int err = makePrivateFolders(parent)) return err;
  if (::mkdir(native.constData(), 0700) == 0 || errno == EEXIST) return 0;
  return errno;
}

// The home trash with its files/ and info/ folders, made when missing.
int makeHomeTrash() {
  const QString trash = homeTrash();
  if (const int err = makePrivateFolders(trash + QStringLiteral("/files"))) return err;
  return makePrivateFolders(trash + QStringLiteral("/info"));
}

// True when `trashed` lies in the files/ folder of a trash that may take a file
// from `sourceFolder`: the home trash, or the .Trash/<uid> or .Trash-<uid> of
// the source's volume (whose mount table is read only when the home trash did not take it).
bool isInATrash(const QString& trashed, const QString& sourceFolder) {
  const QString folder = QDir::cleanPath(QFileInfo(trashed).absolutePath());
  if (folder == homeTrash() + QStringLiteral("/files")) return true;
  const QString volumeRoot = QStorageInfo(sourceFolder).rootPath();
  const QString root = volumeRoot.endsWith(QLatin1Char('/')) ? volumeRoot : volumeRoot + QLatin1Char('/');
  const QString uid = QString::number(::geteuid());
  return folder == root + QStringLiteral(".Trash/") + uid + QStringLiteral("/files") ||
         folder == root + QStringLiteral(".Trash-") + uid + QStringLiteral("/files");
}

}  // namespace

FileResult moveToTrash(const QString& path, std::string* trashedAt) {
  const std::string native = bytes(path);
  struct stat st {};
  if (::lstat(native.c_str(), &st) != 0) return FileResult::failure(errno, "move to trash");
  // Qt falls back to the home trash from any volume and, when that is
  // missing, to folders in the working folder: so the home trash is made
  // first, and nothing is trashed when it cannot be.
  if (const int err = makeHomeTrash()) {
    return FileResult::failure(err, "make the trash folder " + homeTrash().toStdString());
  }
  const QString sourceFolder = QFileInfo(path).absolutePath();
  QFile file(path);
  if (!file.moveToTrash()) return refused("move to trash", file.errorString());
  const QString trashed = file.fileName();
  if (!isInATrash(trashed, sourceFolder)) {
    // Put back what went elsewhere; the trash counts as refusing.
    const FileResult back = moveNoReplace(bytes(trashed), native);
    return refused("move to trash", back ? QStringLiteral("no usable trash")
                                         : QStringLiteral("no usable trash; the file is now ") + trashed);
  }
  if (trashedAt) *trashedAt = QFile::encodeName(trashed).toStdString();
  return FileResult::success();
}

QString desktopFolder() { return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation); }

FileResult openWithDesktop(const QString& pathOrUrl) {
  QUrl url;
  if (pathOrUrl.startsWith(QLatin1Char('/'))) {
    url = QUrl::fromLocalFile(pathOrUrl);
  } else {
    url = QUrl(pathOrUrl, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty()) {
      return FileResult::failure(EINVAL, "open with the desktop: not an absolute path or a URL");
    }
  }
  if (!QDesktopServices::openUrl(url)) return refused("open with the desktop", url.toDisplayString());
  return FileResult::success();
}

FileResult startProgram(const QString& program, const QStringList& arguments) {
  // A path is checked first so that the caller learns why it cannot start.
  if (program.contains(QLatin1Char('/')) && !isExecutableProgram(program)) {
    const int err = ::access(QFile::encodeName(program).constData(), X_OK) != 0 ? errno : EACCES;
    return FileResult::failure(err, "start program");
  }
  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  process.setStandardInputFile(QProcess::nullDevice());
  if (!process.startDetached()) return refused("start program", process.errorString());
  return FileResult::success();
}

FileResult startProgramLine(const QString& line, const QString& picture) {
  const ProgramLaunch launch = resolveProgramLine(bytes(line), bytes(picture));
  if (!launch.ok) return {false, launch.error, launch.reason};
  QStringList arguments;
  for (const std::string& argument : launch.arguments) arguments << qs(argument);
  return startProgram(qs(launch.program), arguments);
}

bool isExecutableProgram(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  struct stat st {};
  return ::stat(native.constData(), &st) == 0 && S_ISREG(st.st_mode) && ::access(native.constData(), X_OK) == 0;
}

}  // namespace picsort::platform
