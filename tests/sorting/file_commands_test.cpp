// Trash, delete for good, rename and copy to the desktop end to end in the
// main window over temporary folders.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "listing/folder_listing.h"
#include "settings/settings_table.h"
#include "sorting/rename_dialog.h"
#include "tests/sorting/sorting_desk.h"
#include "tests/support/person_clicks.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/window_controls.h"
#include "view/folder_widgets.h"

using picsort::platform::MsgAnswer;
using picsort::platform::MsgButtons;
using picsort::platform::MsgIcon;
using picsort::testing::answerFileName;
using picsort::testing::control;
using picsort::testing::personClick;
using picsort::testing::ScriptedModal;
using picsort::testing::SortingDesk;

namespace {

// The warning before a delete for good, naming the `picture` it deletes.
QString deleteQuestion(const QString& picture) {
  return QStringLiteral(
             "%1 をゴミ箱に入れずに削除します。\n\n削除したファイルを元に戻す事は出来ません\n\n削除しますか？")
      .arg(picture);
}
const QString kExtensionQuestion =
    QStringLiteral("拡張子を変更すると、\n表示できなくなる可能性があります。\n\n続けますか？");
const QString kFailed = QStringLiteral("操作を完了できませんでした。");

}  // namespace

class FileCommandsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void withoutAPictureNothingHappens() {
    SortingDesk desk({});
    ScriptedModal script;
    control<QPushButton>(*desk.window, "DelBtn").click();
    control<QAction>(*desk.window, "Delete1").trigger();
    control<QAction>(*desk.window, "Rename1").trigger();
    QVERIFY(script.shown().isEmpty());
  }

  void deletionsOpenTheFollowingPicture_data() {
    QTest::addColumn<bool>("toTrash");
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QString>("shownAfter");  // empty: the empty view
    QTest::newRow("trash the first") << true << QStringList{"a.bmp", "b.bmp", "c.bmp"} << "a.bmp"
                                     << "b.bmp";
    QTest::newRow("trash the last") << true << QStringList{"a.bmp", "b.bmp", "c.bmp"} << "c.bmp"
                                    << "a.bmp";
    QTest::newRow("trash the only") << true << QStringList{"a.bmp"} << "a.bmp" << QString();
    QTest::newRow("delete the middle") << false << QStringList{"a.bmp", "b.bmp", "c.bmp"} << "b.bmp"
                                       << "c.bmp";
    QTest::newRow("delete the only") << false << QStringList{"a.bmp"} << "a.bmp" << QString();
  }

  void deletionsOpenTheFollowingPicture() {
    QFETCH(bool, toTrash);
    QFETCH(QStringList, pictures);
    QFETCH(QString, deleted);
    QFETCH(QString, shownAfter);
    SortingDesk desk(pictures);
    desk.open(deleted);
    ScriptedModal script;
    if (toTrash) {
      control<QPushButton>(*desk.window, "DelBtn").click();
      QCOMPARE(SortingDesk::entries(desk.home.trashFiles()), QStringList{deleted});
      QVERIFY(script.shown().isEmpty());
    } else {
      script.message(MsgAnswer::Ok, deleteQuestion(deleted));
      control<QAction>(*desk.window, "Delete1").trigger();
      QCOMPARE(script.last().caption, QStringLiteral("注意！"));
      QCOMPARE(script.last().buttons, MsgButtons::OkCancel);
      QVERIFY(!QDir(desk.home.trashFiles()).exists() || SortingDesk::entries(desk.home.trashFiles()).isEmpty());
    }
    QVERIFY(!QFileInfo::exists(desk.card + "/" + deleted));
    if (shownAfter.isEmpty()) {
      QVERIFY(desk.listed().isEmpty());
      QVERIFY(desk.shown().isEmpty());
      QVERIFY(!desk.pictureOnScreen());
      QCOMPARE(desk.window->windowTitle(), QStringLiteral("PICSORT"));
    } else {
      QCOMPARE(desk.shown(), desk.card + "/" + shownAfter);
    }
  }

  // Shift+Del as a person presses it: the warning names the picture and its companions.
  void shiftDelNamesWhatItDeletes() {
    SortingDesk desk({"a.bmp", "b.bmp"});
    desk.home.writeFile(QStringLiteral("card/a.xmp"), "<x:xmpmeta/>");
    desk.window->fileList().update();
    desk.window->show();
    QVERIFY(QTest::qWaitForWindowActive(desk.window.get()));
    desk.open(QStringLiteral("a.bmp"));
    ScriptedModal script;
    script.message(MsgAnswer::Cancel, deleteQuestion(QStringLiteral("a.bmp (+XMP)")));
    QTest::keyClick(&desk.window->fileList(), Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(script.pending(), 0);
    QCOMPARE(SortingDesk::entries(desk.card), (QStringList{"a.bmp", "a.xmp", "b.bmp"}));
  }

  void cancellingTheDeletionKeepsEverything() {
    SortingDesk desk({"a.bmp", "b.bmp"});
    ScriptedModal script;
    script.message(MsgAnswer::Cancel, deleteQuestion(QStringLiteral("a.bmp")));
    control<QAction>(*desk.window, "Delete1").trigger();
    QCOMPARE(SortingDesk::entries(desk.card), (QStringList{"a.bmp", "b.bmp"}));
    QCOMPARE(desk.shown(), desk.card + "/a.bmp");
  }

  void renaming_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("question");  // "", "yes" or "no": the extension question and its answer
    QTest::addColumn<QStringList>("cardAfter");
    QTest::addColumn<QStringList>("listedAfter");
    QTest::addColumn<QString>("selectedAfter");
    QTest::newRow("new name") << "a.bmp"
                              << "z.bmp"
                              << "" << QStringList{"b.bmp", "p.png", "z.bmp"} << QStringList{"b.bmp", "p.png", "z.bmp"}
                              << "z.bmp";
    // Accepting the name unchanged is no failure.
    QTest::newRow("name unchanged") << "a.bmp"
                                    << "a.bmp"
                                    << "" << QStringList{"a.bmp", "b.bmp", "p.png"}
                                    << QStringList{"a.bmp", "b.bmp", "p.png"} << "a.bmp";
    QTest::newRow("letter case of the extension only")
        << "a.bmp"
        << "a.BMP"
        << "" << QStringList{"a.BMP", "b.bmp", "p.png"} << QStringList{"a.BMP", "b.bmp", "p.png"} << "a.BMP";
    QTest::newRow("extension changed, confirmed")
        << "a.bmp"
        << "a.jpg"
        << "yes" << QStringList{"a.jpg", "b.bmp", "p.png"} << QStringList{"a.jpg", "b.bmp", "p.png"} << "a.jpg";
    QTest::newRow("extension changed, refused, then cancelled")
        << "a.bmp"
        << "a.jpg"
        << "no" << QStringList{"a.bmp", "b.bmp", "p.png"} << QStringList{"a.bmp", "b.bmp", "p.png"} << "a.bmp";
    QTest::newRow("png") << "p.png"
                         << "q.png"
                         << "" << QStringList{"a.bmp", "b.bmp", "q.png"} << QStringList{"a.bmp", "b.bmp", "q.png"}
                         << "q.png";
    // A name the picture mask does not list leaves that one file in the list.
    QTest::newRow("not a picture") << "a.bmp"
                                   << "a.txt"
                                   << "yes" << QStringList{"a.txt", "b.bmp", "p.png"} << QStringList{"a.txt"}
                                   << "a.txt";
  }

  void renaming() {
    QFETCH(QString, from);
    QFETCH(QString, typed);
    QFETCH(QString, question);
    QFETCH(QStringList, cardAfter);
    QFETCH(QStringList, listedAfter);
    QFETCH(QString, selectedAfter);
    SortingDesk desk({"a.bmp", "b.bmp"});
    desk.home.writeFile(QStringLiteral("card/p.png"), "png bytes");
    desk.window->session().entries().reread();
    // The PNG plug-in is not needed: the list selects it and it becomes the current picture.
    desk.window->session().entries().selectName(from);
    desk.window->session().showPicture(desk.card + "/" + from);
    ScriptedModal script;
    QString offered;
    bool stayedOpen = false;
    script.dialog(QStringLiteral("FileNameDialog"), [&](QDialog& dialog) {
      auto& form = static_cast<picsort::sorting::FileNameDialog&>(dialog);
      form.show();
      auto& name = control<QLineEdit>(form, "Edit1");
      offered = name.text();
      name.setText(typed);
      control<QPushButton>(form, "Button1").click();
      stayedOpen = form.isVisible();
      if (stayedOpen) control<QPushButton>(form, "Button2").click();
      return form.result();
    });
    if (!question.isEmpty()) script.message(question == "yes" ? MsgAnswer::Yes : MsgAnswer::No, kExtensionQuestion);

    control<QAction>(*desk.window, "Rename1").trigger();

    QCOMPARE(offered, from);
    QCOMPARE(stayedOpen, question == "no");
    if (!question.isEmpty()) {
      QCOMPARE(script.last().buttons, MsgButtons::YesNo);
      QCOMPARE(script.last().icon, MsgIcon::Question);
    }
    QCOMPARE(SortingDesk::entries(desk.card), cardAfter);
    QCOMPARE(desk.listed(), listedAfter);
    QCOMPARE(desk.selected(), selectedAfter);
    // The picture stays on screen under its new name, which the commands then act on.
    QCOMPARE(desk.shown(), desk.card + "/" + selectedAfter);
  }

  // F2 as a person uses it: the base name is selected, so typing replaces it and
  // keeps the extension; afterwards the list still shows every format a decoder
  // reads, after F5 and after a folder change too.
  void f2RenamesTheBaseNameAndKeepsEveryFormatListed() {
    SortingDesk desk({"a.bmp", "b.bmp"});
    const QStringList others{"c.heic", "d.webp", "e.tif", "f.dng", "g.png"};
    for (const QString& name : others) desk.home.writeFile("card/" + name, "not decoded here");
    picsort::session::EntryList& files = desk.window->session().entries();
    QVERIFY2(files.pictureMask().contains("*.heic"), "the plug-ins' formats are in the picture mask");
    files.reread();
    const QStringList everything = QStringList{"b.bmp"} + others + QStringList{"z.bmp"};
    desk.window->show();
    QVERIFY(QTest::qWaitForWindowActive(desk.window.get()));
    desk.open("a.bmp");
    ScriptedModal script;
    QString selected;
    script.dialog(QStringLiteral("FileNameDialog"), [&](QDialog& dialog) {
      dialog.show();
      auto& name = control<QLineEdit>(dialog, "Edit1");
      selected = name.selectedText();
      QTest::keyClicks(&name, QStringLiteral("z"));
      personClick(control<QPushButton>(dialog, "Button1"));
      return dialog.result();
    });

    QTest::keyClick(&desk.window->fileList(), Qt::Key_F2);

    QCOMPARE(selected, QStringLiteral("a"));
    QCOMPARE(SortingDesk::entries(desk.card), everything);
    const auto sortedListed = [&desk] {
      QStringList names = desk.listed();
      names.sort();
      return names;
    };
    QCOMPARE(sortedListed(), everything);
    QCOMPARE(desk.selected(), QStringLiteral("z.bmp"));
    QTest::keyClick(&desk.window->fileList(), Qt::Key_F5);
    QCOMPARE(sortedListed(), everything);
    desk.window->goToFolder(desk.home.root());
    desk.window->goToFolder(desk.card);
    QCOMPARE(sortedListed(), everything);
  }

  void aFailedRenameChangesNothing() {
    SortingDesk desk({"a.bmp", "b.bmp"});
    ScriptedModal script;
    // The taken name and the system's reason.
    script.dialog(QStringLiteral("FileNameDialog"), answerFileName(nullptr, QStringLiteral("b.bmp")))
        .message(MsgAnswer::Ok, picsort::testing::failedWith(kFailed, QStringLiteral("b.bmp"), EEXIST));
    control<QAction>(*desk.window, "Rename1").trigger();
    QCOMPARE(script.last().caption, QStringLiteral("名前の変更中止"));
    QCOMPARE(SortingDesk::bytes(desk.card + "/a.bmp"), desk.original("a.bmp"));
    QCOMPARE(SortingDesk::bytes(desk.card + "/b.bmp"), desk.original("b.bmp"));
    QCOMPARE(desk.window->session().entries().mask(), desk.window->session().entries().pictureMask());
    QCOMPARE(desk.selected(), QStringLiteral("a.bmp"));
  }

  void desktopCopyTwicePrefixesTheSecond() {
    SortingDesk desk({"a.bmp", "b.bmp"});
    ScriptedModal script;
    control<QPushButton>(*desk.window, "BitBtn1").click();
    QCOMPARE(SortingDesk::bytes(desk.home.desktop() + "/a.bmp"), desk.original("a.bmp"));
    QCOMPARE(desk.shown(), desk.card + "/b.bmp");

    desk.open(QStringLiteral("a.bmp"));
    QString offered;
    script.dialog(QStringLiteral("FileNameDialog"), answerFileName(&offered));
    control<QAction>(*desk.window, "N19").trigger();
    QCOMPARE(offered, QStringLiteral("a.bmp"));
    QCOMPARE(SortingDesk::entries(desk.home.desktop()), (QStringList{"a.bmp", "コピー_a.bmp"}));
    QCOMPARE(SortingDesk::bytes(desk.home.desktop() + "/コピー_a.bmp"), desk.original("a.bmp"));
    QCOMPARE(SortingDesk::entries(desk.card), (QStringList{"a.bmp", "b.bmp"}));
    // Nothing of it can be undone.
    QVERIFY(desk.undoList().isEmpty());
  }

  void desktopCopyWithoutAPictureOpensTheFirst() {
    SortingDesk desk({"a.bmp", "b.bmp"});
    // F9 goes to the start folder, here the card itself, with nothing selected and no picture on show.
    desk.window->settings().setText(picsort::settings::line::startFolder, desk.card.toStdString());
    control<QAction>(*desk.window, "N26").trigger();
    QVERIFY(desk.shown().isEmpty() && desk.selected().isEmpty());
    ScriptedModal script;
    control<QPushButton>(*desk.window, "BitBtn1").click();
    QVERIFY(SortingDesk::entries(desk.home.desktop()).isEmpty());
    QCOMPARE(desk.shown(), desk.card + "/a.bmp");
  }

  // The message names the desktop folder that is missing; nothing is made there.
  void aMissingDesktopIsNamedAndTheNextShown() {
    SortingDesk desk({"a.bmp", "b.bmp"});
    QVERIFY(QDir(desk.home.desktop()).removeRecursively());
    ScriptedModal script;
    script.message(
        MsgAnswer::Ok,
        kFailed + QStringLiteral("\n\nデスクトップのフォルダー「%1」がありません。").arg(desk.home.desktop()));
    control<QPushButton>(*desk.window, "BitBtn1").click();
    QCOMPARE(script.last().caption, QStringLiteral("ファイルコピーの中止"));
    QVERIFY(!QFileInfo::exists(desk.home.desktop()));
    QCOMPARE(desk.shown(), desk.card + "/b.bmp");
  }
};

QTEST_MAIN(FileCommandsTest)
#include "file_commands_test.moc"
