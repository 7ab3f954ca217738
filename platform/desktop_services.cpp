#include "platform/desktop_services.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>

namespace picsort::platform {

namespace {

// A failure for which the system gave no errno, with Qt's own text.
FileResult refused(const std::string& step, const QString& detail) {
  return {false, 0, step + ": " + detail.toStdString()};
}

}  // namespace

FileResult moveToTrash(const QString& path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return FileResult::failure(errno, "move to trash");
  QFile file(path);
  if (!file.moveToTrash()) return refused("move to trash", file.errorString());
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

bool isExecutableProgram(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  struct stat st {};
  return ::stat(native.constData(), &st) == 0 && S_ISREG(st.st_mode) && ::access(native.constData(), X_OK) == 0;
}

}  // namespace picsort::platform
