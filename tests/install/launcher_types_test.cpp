// The launcher entry names the MIME type of every file the file list shows,
// as the desktop's own MIME database types it, so that a file manager offers
// PICSORT for each of them.
#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTest>

#include "listing/folder_listing.h"
#include "plugins/plugin_extensions.h"
#include "plugins/plugin_host.h"
#include "settings/data_folder.h"

namespace {

QStringList launcherTypes() {
  QFile entry(QStringLiteral(PICSORT_DESKTOP_FILE));
  if (!entry.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  while (!entry.atEnd()) {
    const QString line = QString::fromUtf8(entry.readLine()).trimmed();
    if (line.startsWith(QLatin1String("MimeType="))) return line.mid(9).split(QLatin1Char(';'), Qt::SkipEmptyParts);
  }
  return {};
}

}  // namespace

class LauncherTypesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The desktop's MIME database as it is once PICSORT is installed: the
  // system's, with the package of the types it lacks in the user's data folder.
  void initTestCase() {
    QVERIFY(dataHome_.isValid());
    const QString packages = dataHome_.filePath(QStringLiteral("mime/packages"));
    QVERIFY(QDir().mkpath(packages));
    QVERIFY(QFile::copy(QStringLiteral(PICSORT_MIME_FILE), packages + QStringLiteral("/picsort.xml")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome_.path()));
  }

  void everyShownExtensionHasItsTypeInTheLauncherEntry() {
    const QStringList types = launcherTypes();
    QVERIFY(!types.isEmpty());
    std::vector<std::string> extensions = picsort::plugins::extensionsOfPatterns(picsort::listing::kPictureMask);
    const picsort::plugins::PluginHost plugins(picsort::settings::programFolder());
    QVERIFY2(plugins.extensions().size() > 4, "the plug-ins built beside the tests announce their extensions");
    extensions.insert(extensions.end(), plugins.extensions().begin(), plugins.extensions().end());

    const QMimeDatabase database;
    for (const std::string& extension : extensions) {
      const QMimeType type = database.mimeTypeForFile(QStringLiteral("x") + QString::fromStdString(extension),
                                                      QMimeDatabase::MatchExtension);
      QVERIFY2(!type.isDefault(), extension.c_str());
      bool named = types.contains(type.name());
      for (const QString& alias : type.aliases()) named = named || types.contains(alias);
      QVERIFY2(named, qPrintable(QString::fromStdString(extension) + QStringLiteral(": ") + type.name()));
    }
  }

 private:
  QTemporaryDir dataHome_;
};

QTEST_GUILESS_MAIN(LauncherTypesTest)
#include "launcher_types_test.moc"
