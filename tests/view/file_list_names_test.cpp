// The file and folder lists with names that are not UTF-8 (Shift-JIS from an
// old Windows disk): shown decoded, and the path they give opens that file.
#include <QListWidgetItem>
#include <QTest>
#include <string>

#include "platform/file_ops.h"
#include "platform/qt_text.h"
#include "tests/support/temp_dir.h"
#include "view/folder_widgets.h"

using picsort::platform::bytes;
using picsort::platform::qs;

namespace {

const std::string kShiftJisName = "\x8E\xCA\x90\x5E.jpg";  // 写真.jpg
const std::string kBrokenName = "\x82\xA0\xFF.jpg";        // neither UTF-8 nor CP932

}  // namespace

class FileListNamesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void textRoundTripKeepsEveryByte_data() {
    QTest::addColumn<QByteArray>("raw");
    QTest::newRow("utf-8") << QByteArray("/pics/写真.jpg");
    QTest::newRow("shift-jis") << QByteArray::fromStdString("/pics/" + kShiftJisName);
    QTest::newRow("broken") << QByteArray::fromStdString("/pics/" + kBrokenName);
    QTest::newRow("bad byte before a pair") << QByteArray("/\xF0\xF0\x9F\x93\xB7");
    QTest::newRow("truncated sequence at the end") << QByteArray("/a\xE6\x97");
  }

  void textRoundTripKeepsEveryByte() {
    QFETCH(QByteArray, raw);
    QCOMPARE(QByteArray::fromStdString(bytes(qs(raw.toStdString()))), raw);
  }

  void fileListShowsDecodedNamesAndOpensByBytes() {
    picsort::testing::TempDir dir;
    dir.write(kShiftJisName, "sjis");
    dir.write(kBrokenName, "broken");
    dir.write("b.jpg", "plain");
    picsort::session::EntryList list;
    list.setDirectory(qs(dir.path()));
    QCOMPARE(list.count(), 3);

    QStringList shown;
    for (int row = 0; row < list.count(); ++row) shown << list.rowText(row);
    QVERIFY2(shown.contains(QStringLiteral("写真.jpg")), qPrintable(shown.join(',')));
    QVERIFY(shown.contains(QStringLiteral("\uFFFD\uFFFD\uFFFD.jpg")));
    QVERIFY(shown.contains(QStringLiteral("b.jpg")));

    for (const std::string& name : {kShiftJisName, kBrokenName}) {
      QVERIFY(list.selectName(qs(name)));
      const std::string path = bytes(list.fileName());
      QCOMPARE(QByteArray::fromStdString(path), QByteArray::fromStdString(dir.file(name)));
      QVERIFY(picsort::platform::isFile(path));
    }
  }

  void folderListEntersAFolderNamedInShiftJis() {
    picsort::testing::TempDir dir;
    const std::string folder = dir.file("\x8E\xCA\x90\x5E");
    QVERIFY(picsort::platform::makeFolder(folder).ok);
    dir.write("\x8E\xCA\x90\x5E/IMG_0001.JPG", "picture");
    picsort::session::EntryList files;
    picsort::view::DirectoryListBox folders;
    folders.setEntries(&files);
    QVERIFY(folders.setDirectory(qs(dir.path())));
    QListWidgetItem* entry = folders.item(folders.count() - 1);
    QVERIFY(entry->text().endsWith(QStringLiteral("写真")));

    QVERIFY(folders.setDirectory(entry->data(Qt::UserRole).toString()));
    QCOMPARE(bytes(folders.directory()), folder);
    QCOMPARE(files.count(), 1);
    files.selectRow(0);
    QCOMPARE(bytes(files.fileName()), folder + "/IMG_0001.JPG");
  }
};

QTEST_MAIN(FileListNamesTest)
#include "file_list_names_test.moc"
