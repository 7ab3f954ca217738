// The file list after a copy, move, deletion, rename or undo in the real
// window: it takes in the entries that changed without reading the folder
// again, ends as a fresh read of the folder would list it, and selects and
// shows the picture the command's own rule chooses.
#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/main_window.h"
#include "platform/modal.h"
#include "platform/qt_text.h"
#include "settings/settings_table.h"
#include "tests/sorting/sorting_desk.h"
#include "tests/support/person_clicks.h"
#include "tests/support/pictures.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_controls.h"
#include "view/folder_widgets.h"

using picsort::platform::bytes;
using picsort::platform::MsgAnswer;
using picsort::platform::qs;
using picsort::session::EntryList;
using picsort::testing::answerFileName;
using picsort::testing::control;
using picsort::testing::personClick;
using picsort::testing::ScriptedModal;
using picsort::testing::TempHome;
using picsort::view::FileListBox;

namespace {

// The warning before a delete for good, naming the `picture` it deletes.
QString deleteQuestion(const QString& picture) {
  return QStringLiteral(
             "%1 をゴミ箱に入れずに削除します。\n\n削除したファイルを元に戻す事は出来ません\n\n削除しますか？")
      .arg(picture);
}
// テスト.jpg in Shift-JIS.
const QByteArray kShiftJisName("\x83\x65\x83\x58\x83\x67.jpg");

// Each entry of a list: what it shows, then the full paths it stands for.
QStringList entriesOf(const EntryList& list) {
  QStringList entries;
  for (int row = 0; row < list.count(); ++row)
    entries << list.rowText(row) + QStringLiteral(" = ") + list.entryPaths(row).join(QLatin1Char('|'));
  return entries;
}

// What a fresh read of the list's folder, with the list's masks and grouping, shows.
QStringList freshRead(const EntryList& list) {
  EntryList fresh;
  fresh.setPictureMask(list.pictureMask());
  fresh.setMask(list.mask());
  fresh.setGrouping(list.grouping());
  fresh.setDirectory(list.directory());
  return entriesOf(fresh);
}

// A main window over root()/card holding `names` (JPEGs, and sidecars for
// ".xmp" names), with destination 1 registered.
struct Card {
  explicit Card(const QByteArrayList& names) {
    card = bytes(home.makeFolder(QStringLiteral("card")));
    sorted = home.makeFolder(QStringLiteral("sorted"));
    int seed = 1;
    for (const QByteArray& name : names) {
      const std::string path = card + "/" + name.toStdString();
      if (name.endsWith(".xmp")) {
        home.writeFile(QStringLiteral("card/") + qs(name.toStdString()), "<x:xmpmeta/>");
      } else {
        written = written && picsort::testing::writeJpeg(path, 16 + seed, 12, seed);
      }
      ++seed;
    }
    window.settings().setText(picsort::settings::destinationLines(1).path, sorted.toStdString());
    window.show();
    window.goToFolder(qs(card));
    QVERIFY(picsort::testing::openEnded(window));
  }

  // Selects and opens `name` as a click on its entry does; the picture the folder opened with needs no click.
  bool open(const QByteArray& name) {
    FileListBox& list = window.fileList();
    const EntryList& entries = window.session().entries();
    if (shown() == name && selected() == name) return true;
    for (int row = 0; row < entries.count(); ++row) {
      if (bytes(entries.entryName(row)) != name.toStdString()) continue;
      personClick(*list.viewport(), Qt::LeftButton, list.visualRect(list.model()->index(row, 0)).center());
      return QTest::qWaitFor([&] { return shown() == name; });
    }
    return false;
  }

  // The name of the picture on show, by its bytes, once an open under way has ended.
  QByteArray shown() const {
    if (!picsort::testing::openEnded(window)) qWarning("the open did not end");
    const std::string path = bytes(window.session().picturePath());
    return QByteArray::fromStdString(path.substr(path.find_last_of('/') + 1));
  }

  QByteArray selected() {
    const int row = window.session().entries().selectedRow();
    return row < 0 ? QByteArray() : QByteArray::fromStdString(bytes(window.session().entries().entryName(row)));
  }

  void sort(bool move) {
    window.findChild<QCheckBox*>(QStringLiteral("delcheckf"))->setChecked(move);
    personClick(control<QPushButton>(window, "fol1b"));
  }

  TempHome home;
  std::string card;
  QString sorted;
  bool written = true;
  picsort::app::MainWindow window{QStringList{}};
};

}  // namespace

class ListAfterSortingTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void theListFollowsEachCommand_data() {
    QTest::addColumn<QByteArrayList>("names");
    QTest::addColumn<QByteArray>("opened");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("selectedAfter");
    QTest::addColumn<QStringList>("labelsAfter");
    const QByteArrayList abc{"a.jpg", "b.jpg", "c.jpg"};
    const QByteArrayList group{"IMG_0035.JPG", "IMG_0035.xmp", "IMG_0036.JPG", "IMG_0037.JPG"};
    const QByteArrayList shiftJis{"a.jpg", kShiftJisName, "z.jpg"};
    QTest::newRow("copy") << abc << QByteArray("b.jpg") << "copy" << QByteArray("c.jpg")
                          << QStringList{"a.jpg", "b.jpg", "c.jpg"};
    QTest::newRow("move") << abc << QByteArray("b.jpg") << "move" << QByteArray("c.jpg")
                          << QStringList{"a.jpg", "c.jpg"};
    QTest::newRow("move of the last entry")
        << abc << QByteArray("c.jpg") << "move" << QByteArray("a.jpg") << QStringList{"a.jpg", "b.jpg"};
    QTest::newRow("trash") << abc << QByteArray("b.jpg") << "trash" << QByteArray("c.jpg")
                           << QStringList{"a.jpg", "c.jpg"};
    QTest::newRow("delete") << abc << QByteArray("a.jpg") << "delete" << QByteArray("b.jpg")
                            << QStringList{"b.jpg", "c.jpg"};
    QTest::newRow("rename to a name sorting elsewhere")
        << abc << QByteArray("a.jpg") << "rename" << QByteArray("z.jpg") << QStringList{"b.jpg", "c.jpg", "z.jpg"};
    QTest::newRow("undo of a move") << abc << QByteArray("b.jpg") << "move, undo" << QByteArray("b.jpg")
                                    << QStringList{"a.jpg", "b.jpg", "c.jpg"};
    QTest::newRow("a group moved") << group << QByteArray("IMG_0035.JPG") << "move" << QByteArray("IMG_0036.JPG")
                                   << QStringList{"IMG_0036.JPG", "IMG_0037.JPG"};
    QTest::newRow("a group renamed") << group << QByteArray("IMG_0035.JPG") << "rename" << QByteArray("z.jpg")
                                     << QStringList{"IMG_0036.JPG", "IMG_0037.JPG", "z.jpg (+XMP)"};
    QTest::newRow("a group's move undone")
        << group << QByteArray("IMG_0036.JPG") << "move, undo" << QByteArray("IMG_0036.JPG")
        << QStringList{"IMG_0035.JPG (+XMP)", "IMG_0036.JPG", "IMG_0037.JPG"};
    QTest::newRow("a Shift-JIS name moved and back") << shiftJis << kShiftJisName << "move, undo" << kShiftJisName
                                                     << QStringList{QStringLiteral("テスト.jpg"), "a.jpg", "z.jpg"};
  }

  void theListFollowsEachCommand() {
    QFETCH(QByteArrayList, names);
    QFETCH(QByteArray, opened);
    QFETCH(QString, command);
    QFETCH(QByteArray, selectedAfter);
    QFETCH(QStringList, labelsAfter);
    Card card(names);
    QVERIFY(card.written);
    QVERIFY(QTest::qWaitForWindowExposed(&card.window));
    QVERIFY(card.open(opened));
    ScriptedModal script;

    if (command == "copy" || command.startsWith("move")) card.sort(command != "copy");
    if (command == "trash") personClick(control<QPushButton>(card.window, "DelBtn"));
    if (command == "delete") {
      script.message(MsgAnswer::Ok, deleteQuestion(QString::fromUtf8(opened)));
      control<QAction>(card.window, "Delete1").trigger();
    }
    if (command == "rename") {
      script.dialog(QStringLiteral("FileNameDialog"), answerFileName(nullptr, QStringLiteral("z.jpg")));
      control<QAction>(card.window, "Rename1").trigger();
    }
    if (command.endsWith("undo")) personClick(control<QToolButton>(card.window, "ToolButton2"));

    const EntryList& list = card.window.session().entries();
    QStringList labels;
    for (int row = 0; row < list.count(); ++row) labels << list.rowText(row);
    QCOMPARE(labels, labelsAfter);
    QCOMPARE(entriesOf(list), freshRead(list));
    QCOMPARE(card.selected(), selectedAfter);
    QCOMPARE(card.shown(), selectedAfter);
  }

  // The list takes in what the command did and nothing else: a file put into
  // the folder behind its back shows only once the folder is read again (F5).
  void aMoveDoesNotReadTheFolderAgain() {
    Card card({"a.jpg", "b.jpg", "c.jpg"});
    QVERIFY(card.written);
    QVERIFY(QTest::qWaitForWindowExposed(&card.window));
    QVERIFY(card.open("a.jpg"));
    QVERIFY(picsort::testing::writeJpeg(card.card + "/behind.jpg", 20, 10, 9));

    card.sort(true);
    EntryList& list = card.window.session().entries();
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.rowText(0), QStringLiteral("b.jpg"));
    QCOMPARE(card.shown(), QByteArray("b.jpg"));

    control<QAction>(card.window, "N6").trigger();
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.rowText(0), QStringLiteral("b.jpg"));
    QCOMPARE(list.rowText(1), QStringLiteral("behind.jpg"));
    QCOMPARE(card.shown(), QByteArray("b.jpg"));
  }
};

QTEST_MAIN(ListAfterSortingTest)
#include "list_after_sorting_test.moc"
