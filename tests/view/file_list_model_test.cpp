// The file list's model after the program's own changes in its folder: the
// rows equal a fresh read, only the rows of the groups touched are announced
// (removed, inserted; a model reset only when the folder is read again), every
// announcement is one Qt's model checker accepts, and the selected entry stays
// selected where it stays in the list.
#include <unistd.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <string>
#include <vector>

#include "platform/qt_text.h"
#include "session/entry_list.h"
#include "tests/support/temp_dir.h"

using picsort::platform::qs;
using picsort::session::EntryList;

namespace {

QStringList rows(const EntryList& list) {
  QStringList texts;
  for (int row = 0; row < list.count(); ++row) texts << list.rowText(row);
  return texts;
}

QStringList freshRead(const QString& folder) {
  EntryList fresh;
  fresh.setPictureMask(QStringLiteral("*.jpg;*.dng"));
  fresh.setDirectory(folder);
  return rows(fresh);
}

std::vector<std::string> split(const char* names) {
  std::vector<std::string> out;
  for (const QString& name : QString::fromUtf8(names).split(QLatin1Char(' '), Qt::SkipEmptyParts))
    out.push_back(name.toStdString());
  return out;
}

}  // namespace

class FileListModelTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void editsAnnounceOnlyTheirRows_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("gone");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("inserted");
    QTest::addColumn<bool>("reset");
    QTest::newRow("one moved out") << "a.jpg b.jpg c.jpg d.jpg"
                                   << "b.jpg"
                                   << ""
                                   << "d.jpg" << 1 << 0 << false;
    QTest::newRow("moved back in") << "a.jpg c.jpg"
                                   << ""
                                   << "b.jpg"
                                   << "c.jpg" << 0 << 1 << false;
    QTest::newRow("renamed to sort elsewhere") << "a.jpg m.jpg z.jpg"
                                               << "a.jpg"
                                               << "y.jpg"
                                               << "m.jpg" << 1 << 1 << false;
    QTest::newRow("a companion came back") << "IMG_1.JPG x.jpg"
                                           << ""
                                           << "IMG_1.DNG"
                                           << "x.jpg" << 1 << 1 << false;
    QTest::newRow("a group moved out") << "IMG_1.JPG IMG_1.DNG IMG_2.JPG"
                                       << "IMG_1.JPG IMG_1.DNG"
                                       << ""
                                       << "IMG_2.JPG" << 1 << 0 << false;
    QTest::newRow("the folder by another path") << "a.jpg b.jpg"
                                                << "@b.jpg"
                                                << ""
                                                << "a.jpg" << 0 << 0 << true;
  }

  void editsAnnounceOnlyTheirRows() {
    QFETCH(QString, before);
    QFETCH(QString, gone);
    QFETCH(QString, added);
    QFETCH(QString, selected);
    QFETCH(int, removed);
    QFETCH(int, inserted);
    QFETCH(bool, reset);
    picsort::testing::TempDir dir;
    const std::string other = dir.path() + "-link";
    QCOMPARE(::symlink(dir.path().c_str(), other.c_str()), 0);
    for (const std::string& name : split(qPrintable(before))) dir.write(name, "x");
    EntryList list;
    list.setPictureMask(QStringLiteral("*.jpg;*.dng"));
    list.setDirectory(qs(dir.path()));
    QVERIFY(list.selectName(selected));
    QAbstractItemModelTester checker(list.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy removals(list.model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy insertions(list.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(list.model(), &QAbstractItemModel::modelReset);
    QSignalSpy layouts(list.model(), &QAbstractItemModel::layoutChanged);

    // "@name" is the name by the other spelling of the folder.
    std::vector<std::string> gonePaths;
    for (std::string name : split(qPrintable(gone))) {
      const bool linked = name.front() == '@';
      if (linked) name.erase(0, 1);
      QCOMPARE(::unlink(dir.file(name).c_str()), 0);
      gonePaths.push_back(linked ? other + "/" + name : dir.file(name));
    }
    std::vector<std::string> addedPaths;
    for (const std::string& name : split(qPrintable(added))) addedPaths.push_back(dir.write(name, "x"));
    list.filesChanged(gonePaths, addedPaths);
    ::unlink(other.c_str());

    QCOMPARE(rows(list), freshRead(qs(dir.path())));
    QCOMPARE(removals.count(), removed);
    QCOMPARE(insertions.count(), inserted);
    QCOMPARE(resets.count(), reset ? 1 : 0);
    QCOMPARE(layouts.count(), 0);
    for (const QList<QVariant>& announced : removals + insertions)
      QCOMPARE(announced.at(1).toInt(), announced.at(2).toInt());
    // A reread starts without a selection; otherwise the selected entry stays selected.
    QCOMPARE(list.selectedRow() < 0 ? QString() : list.entryName(list.selectedRow()), reset ? QString() : selected);
  }
};

QTEST_MAIN(FileListModelTest)
#include "file_list_model_test.moc"
