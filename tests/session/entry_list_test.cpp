// The session's entry list: what it announces, in which order, when the
// folder is read, edited by the program or stepped; and the file list widget
// as a view of it that reports the user's choice, not the program's.
#include "session/entry_list.h"

#include <unistd.h>

#include <QSignalSpy>
#include <QTest>
#include <string>

#include "platform/qt_text.h"
#include "tests/support/temp_dir.h"
#include "view/folder_widgets.h"

using picsort::platform::qs;
using picsort::session::EntryList;

namespace {

// The list's signals as they come: "read", "changed", "row N".
class SignalLog {
 public:
  explicit SignalLog(EntryList& list) {
    QObject::connect(&list, &EntryList::folderRead, &list, [this] { log << QStringLiteral("read"); });
    QObject::connect(&list, &EntryList::entriesChanged, &list, [this] { log << QStringLiteral("changed"); });
    QObject::connect(&list, &EntryList::selectedRowChanged, &list,
                     [this](int row) { log << QStringLiteral("row %1").arg(row); });
  }
  // What came since the last call.
  QStringList take() { return std::exchange(log, {}); }

 private:
  QStringList log;
};

}  // namespace

class EntryListTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void readsEditsAndStepsAnnounceWhatChanged() {
    picsort::testing::TempDir dir;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) dir.write(name, "x");
    EntryList list;
    SignalLog signals(list);
    QSignalSpy removed(list.model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(list.model(), &QAbstractItemModel::rowsInserted);

    list.setDirectory(qs(dir.path()));
    QCOMPARE(signals.take(), (QStringList{"read", "changed"}));
    QVERIFY(list.selectName(QStringLiteral("b.jpg")));
    QCOMPARE(signals.take(), QStringList{"row 1"});

    // The selected entry moved out: its row goes, and so does the selection.
    QCOMPARE(::unlink(dir.file("b.jpg").c_str()), 0);
    list.filesChanged({dir.file("b.jpg")});
    QCOMPARE(signals.take(), (QStringList{"row -1", "changed"}));
    QCOMPARE(removed.count(), 1);

    // An entry brought in before the selected one moves its row, not its entry.
    list.selectRow(1);
    QCOMPARE(signals.take(), QStringList{"row 1"});
    list.filesChanged({}, {dir.write("0.jpg", "x")});
    QCOMPARE(signals.take(), (QStringList{"row 2", "changed"}));
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(list.fileName(), qs(dir.file("c.jpg")));

    // A filter hides entries; the selected entry stays selected where it stays.
    list.setEntryFilter([](const picsort::listing::FileListContents& contents) {
      std::vector<bool> shown;
      for (const picsort::listing::ListEntry& entry : contents.entries()) shown.push_back(entry.name != "a.jpg");
      return shown;
    });
    list.refilter();
    QCOMPARE(signals.take(), (QStringList{"row -1", "changed", "row 1"}));
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.fileName(), qs(dir.file("c.jpg")));

    // A new read starts without a selection.
    list.reread();
    QCOMPARE(signals.take(), (QStringList{"read", "row -1", "changed"}));
  }

  void theViewShowsTheEntriesAndReportsOnlyTheUsersChoice() {
    picsort::testing::TempDir dir;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}) dir.write(name, "x");
    EntryList list;
    list.setDirectory(qs(dir.path()));
    picsort::view::FileListBox view;
    view.showEntries(list);
    QSignalSpy chosen(&view, &picsort::view::FileListBox::userSelected);
    view.show();
    view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    view.setFocus();
    QTRY_VERIFY(view.hasFocus());
    QCOMPARE(view.model(), list.model());

    // The program's step shows in the view and is not taken for the user's.
    list.selectRow(1);
    QCOMPARE(view.currentIndex().row(), 1);
    QTest::qWait(20);
    QCOMPARE(chosen.count(), 0);

    // The user's key moves the list's selection and is reported once.
    QTest::keyClick(&view, Qt::Key_Down);
    QTRY_COMPARE(chosen.count(), 1);
    QCOMPARE(list.selectedRow(), 2);
    QCOMPARE(list.fileName(), qs(dir.file("c.jpg")));

    // So is a click on an entry, as a person clicks.
    const QPoint first = view.visualRect(list.model()->index(0, 0)).center();
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, first);
    QTest::qWait(30);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, first);
    QTRY_COMPARE(chosen.count(), 2);
    QCOMPARE(list.selectedRow(), 0);
  }
};

QTEST_MAIN(EntryListTest)
#include "entry_list_test.moc"
