#include "tests/support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace picsort::testing {

namespace {
const char* const kVariables[5] = {"PICSORT_HOME", "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DESKTOP_DIR"};
}

TempHome::TempHome(DataHome dataHome) {
  for (int i = 0; i < 5; ++i) {
    had_[i] = qEnvironmentVariableIsSet(kVariables[i]);
    saved_[i] = qgetenv(kVariables[i]);
  }
  QDir().mkpath(dataFolder());
  QDir().mkpath(desktop());
  QDir().mkpath(root() + QStringLiteral("/home/.config"));
  if (dataHome == DataHome::Present) QDir().mkpath(this->dataHome());
  qputenv("PICSORT_HOME", dataFolder().toUtf8());
  qputenv("HOME", (root() + QStringLiteral("/home")).toUtf8());
  qputenv("XDG_CONFIG_HOME", (root() + QStringLiteral("/home/.config")).toUtf8());
  qputenv("XDG_DATA_HOME", this->dataHome().toUtf8());
  qputenv("XDG_DESKTOP_DIR", desktop().toUtf8());
  QStandardPaths::setTestModeEnabled(false);
}

TempHome::~TempHome() {
  for (int i = 0; i < 5; ++i) {
    if (had_[i]) {
      qputenv(kVariables[i], saved_[i]);
    } else {
      qunsetenv(kVariables[i]);
    }
  }
}

QString TempHome::settingsPath() const { return dataFolder() + QStringLiteral("/設定.ini"); }

QString TempHome::makeFolder(const QString& relative) const {
  const QString path = root() + QLatin1Char('/') + relative;
  QDir().mkpath(path);
  return path;
}

QString TempHome::writeFile(const QString& relative, const QByteArray& bytes) const {
  const QString path = root() + QLatin1Char('/') + relative;
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
  return path;
}

}  // namespace picsort::testing
