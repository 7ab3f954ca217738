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

  // A file that cannot be parsed, or is longer than any settings file, is kept
  // whole as picsort.ini.bak (the next free name when taken) and replaced by the next save.
  void aDamagedOrOversizedFileIsKeptAsABackupBeforeTheFirstSave_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("backupTaken");
    QTest::addColumn<int>("error");
    QTest::newRow("garbage") << QByteArray("\x89PNG\r\n\x1a\n\xff\xfe binary junk") << false << EINVAL;
    QTest::newRow("text without keys") << QByteArray("[view]\nreadAhead=false\nthis is no setting\n") << false
                                       << EINVAL;
    QTest::newRow("a NUL") << QByteArray("[view]\nreadAhead=false\n\0\n", 26) << true << EINVAL;
    QTest::newRow("over 1 MB") << QByteArray("[view]\nreadAhead=false\n") + QByteArray(ExtraSettings::kMaxSize, ';')
                               << false << EFBIG;
  }

  void aDamagedOrOversizedFileIsKeptAsABackupBeforeTheFirstSave() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, backupTaken);
    QFETCH(int, error);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picsort.ini"));
    writeAll(path, bytes);
    if (backupTaken) writeAll(path + ".bak", "an older backup");
    const QString backup = path + (backupTaken ? ".bak2" : ".bak");

    ExtraSettings settings(path);
    const auto loaded = settings.load();
    QCOMPARE(loaded.failure, SettingsFailure::KeptAsBackup);
    QCOMPARE(loaded.errorNumber, error);
    QCOMPARE(settings.keptCopy(), backup);
    QCOMPARE(readAll(backup), bytes);
    QVERIFY(settings.readAhead());  // the defaults, not what the damaged file said
    settings.setReadAhead(false);
    QVERIFY(settings.save().ok());

    ExtraSettings again(path);
    QVERIFY(again.load().ok());
    QVERIFY(!again.readAhead());
    QCOMPARE(readAll(backup), bytes);
    if (backupTaken) QCOMPARE(readAll(path + ".bak"), QByteArray("an older backup"));
  }

  void aByteOrderMarkAndCommentsAreNoDamage() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picsort.ini"));
    writeAll(path, "\xef\xbb\xbf; edited by hand\r\n[view]\r\nreadAhead=false\r\n");
    ExtraSettings settings(path);
    QVERIFY(settings.load().ok());
    QVERIFY(!settings.readAhead());
    QVERIFY(settings.keptCopy().isEmpty());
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
