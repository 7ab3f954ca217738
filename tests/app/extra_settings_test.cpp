// picsort.ini: defaults, round trip, keys of other versions kept, atomic
// replacement, and files that cannot be read left alone.
#include "settings/extra_settings.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using picsort::settings::ExtraSettings;
using picsort::settings::SettingsFailure;

namespace {

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

}  // namespace

class ExtraSettingsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void liesBesideTheSettingsFile() {
    QCOMPARE(ExtraSettings::pathBeside(QStringLiteral("/home/u/.config/picsort/設定.ini")),
             QStringLiteral("/home/u/.config/picsort/picsort.ini"));
    QCOMPARE(ExtraSettings::pathBeside(QString()), QString());
  }

  void missingFileGivesTheDefaultsAndWritesNothing() {
    QTemporaryDir dir;
    ExtraSettings settings(dir.filePath(QStringLiteral("picsort.ini")));
    QVERIFY(settings.load().ok());
    QVERIFY(settings.companionGrouping());
    QVERIFY(settings.readAhead());
    QVERIFY(!QFile::exists(settings.path()));
  }

  void valuesRoundTripAndOtherKeysSurvive() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picsort.ini"));
    writeAll(path, "[future]\nlanguage=日本語\n[view]\nreadAhead=true\n");
    ExtraSettings first(path);
    QVERIFY(first.load().ok());
    first.setCompanionGrouping(false);
    first.setReadAhead(false);
    QVERIFY(first.save().ok());

    ExtraSettings second(path);
    QVERIFY(second.load().ok());
    QVERIFY(!second.companionGrouping());
    QVERIFY(!second.readAhead());
    const QByteArray bytes = readAll(path);
    QVERIFY2(bytes.contains("language=日本語"), bytes.constData());  // UTF-8, not escaped
    QVERIFY2(bytes.contains("[sorting]\ncompanionGrouping=false"), bytes.constData());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("picsort.ini")});
  }

  void unclearValuesMeanTheDefault_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("grouping");
    QTest::newRow("false") << QByteArray("false") << false;
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("TRUE") << QByteArray("TRUE") << true;
    QTest::newRow("empty") << QByteArray("") << true;
    QTest::newRow("word") << QByteArray("maybe") << true;
  }
  void unclearValuesMeanTheDefault() {
    QFETCH(QByteArray, value);
    QFETCH(bool, grouping);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picsort.ini"));
    writeAll(path, "[sorting]\ncompanionGrouping=" + value + "\n");
    ExtraSettings settings(path);
    QVERIFY(settings.load().ok());
    QCOMPARE(settings.companionGrouping(), grouping);
  }

  void theFolderPanelWidthReadsOnlyAsAPositiveNumber_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("width");
    QTest::newRow("a width") << QByteArray("212") << 212;
    QTest::newRow("spaces around") << QByteArray(" 180 ") << 180;
    QTest::newRow("zero") << QByteArray("0") << 0;
    QTest::newRow("negative") << QByteArray("-40") << 0;
    QTest::newRow("word") << QByteArray("wide") << 0;
    QTest::newRow("empty") << QByteArray("") << 0;
  }
  void theFolderPanelWidthReadsOnlyAsAPositiveNumber() {
    QFETCH(QByteArray, value);
    QFETCH(int, width);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picsort.ini"));
    writeAll(path, "[window]\nfolderPanelWidth=" + value + "\n");
    ExtraSettings settings(path);
    QVERIFY(settings.load().ok());
    QCOMPARE(settings.folderPanelWidth(), width);
  }

  void saveKeepsThePermissionsOfTheFileItReplaces() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picsort.ini"));
    writeAll(path, "[view]\nreadAhead=false\n");
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
    ExtraSettings settings(path);
    QVERIFY(settings.load().ok());
    settings.setCompanionGrouping(false);
    QVERIFY(settings.save().ok());
    struct stat st {};
    QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
    QCOMPARE(st.st_mode & 07777, 0640u);
  }

  void aPathThatCannotBeReadIsReportedAndNeverReplaced() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picsort.ini"));
    QVERIFY(QDir().mkdir(path));
    ExtraSettings settings(path);
    const auto loaded = settings.load();
    QCOMPARE(loaded.failure, SettingsFailure::Unreadable);
    QCOMPARE(loaded.errorNumber, EISDIR);
    QVERIFY(settings.companionGrouping());
    settings.setCompanionGrouping(false);
    QCOMPARE(settings.save().failure, SettingsFailure::KeptUnreadable);
    QVERIFY(QFileInfo(path).isDir());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
  }

  void aSaveThatCannotWriteIsReported() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gone/picsort.ini"));
    ExtraSettings settings(path);
    QVERIFY(settings.load().ok());
    const auto saved = settings.save();
    QCOMPARE(saved.failure, SettingsFailure::NotSaved);
    QCOMPARE(saved.errorNumber, ENOENT);
    QCOMPARE(ExtraSettings().save().failure, SettingsFailure::NotSaved);  // no path: memory only
  }
};

QTEST_GUILESS_MAIN(ExtraSettingsTest)
#include "extra_settings_test.moc"
