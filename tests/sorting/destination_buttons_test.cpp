// The destination buttons end to end in the main window over temporary
// folders: copy and move, name clashes, cancel, a vanished picture, the offer
// to assign a folder, the list after a move, the move switch, and undo.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "platform/text_contrast.h"
#include "settings/settings_table.h"
#include "tests/sorting/sorting_desk.h"
#include "tests/support/person_clicks.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/window_controls.h"
#include "view/folder_widgets.h"

using picsort::platform::MsgAnswer;
using picsort::platform::MsgButtons;
using picsort::testing::answerFileName;
using picsort::testing::cancelFileName;
using picsort::testing::control;
using picsort::testing::destinationButton;
using picsort::testing::personClick;
using picsort::testing::ScriptedModal;
using picsort::testing::SortingDesk;
namespace s = picsort::settings::line;

namespace {

const QString kGone = QStringLiteral("操作を完了できませんでした。\n\n元ファイルが見つかりません。");
const QString kOffer = QStringLiteral("フォルダーが見つかりません。\n\nこのボタンにフォルダーを設定しますか？");
const QString kFailed = QStringLiteral("操作を完了できませんでした。");

QStringList record(const QString& source, const QString& target, bool move) {
  return {source, target, move ? QStringLiteral("1") : QStringLiteral("0")};
}

}  // namespace

class DestinationButtonsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void copiesOrMovesAndShowsTheNext_data() {
    QTest::addColumn<bool>("move");
    QTest::newRow("copy") << false;
    QTest::newRow("move") << true;
  }

  void copiesOrMovesAndShowsTheNext() {
    QFETCH(bool, move);
    SortingDesk desk({"a.bmp", "b.bmp", "c.bmp"});
    const QString x = desk.destination(7, QStringLiteral("sorted/x"));
    control<QCheckBox>(*desk.window, "delcheckf").setChecked(move);
    QCOMPARE(desk.shown(), desk.card + "/a.bmp");
    ScriptedModal script;

    desk.press(7);

    QCOMPARE(SortingDesk::bytes(x + "/a.bmp"), desk.original("a.bmp"));
    QCOMPARE(QFileInfo::exists(desk.card + "/a.bmp"), !move);
    QCOMPARE(desk.listed(), (move ? QStringList{"b.bmp", "c.bmp"} : QStringList{"a.bmp", "b.bmp", "c.bmp"}));
    QCOMPARE(desk.shown(), desk.card + "/b.bmp");
    QCOMPARE(desk.selected(), QStringLiteral("b.bmp"));
    QCOMPARE(desk.undoList(), record(desk.card + "/a.bmp", x + "/a.bmp", move));
    QVERIFY(control<QAction>(*desk.window, "Undo1").isEnabled());
    QVERIFY(control<QToolButton>(*desk.window, "ToolButton2").isEnabled());
    QVERIFY(script.shown().isEmpty());
  }

  void aClashAsksForANameThenPrefixes_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("appearsMeanwhile");
    QTest::addColumn<QString>("final");
    QTest::newRow("name kept") << QString() << false << "コピー_a.bmp";
    QTest::newRow("new name") << "renamed.bmp" << false << "renamed.bmp";
    // A file that appears under the new name after the check is never replaced.
    QTest::newRow("new name taken meanwhile") << "renamed.bmp" << true << "コピー_renamed.bmp";
  }

  void aClashAsksForANameThenPrefixes() {
    QFETCH(QString, typed);
    QFETCH(bool, appearsMeanwhile);
    QFETCH(QString, final);
    SortingDesk desk({"a.bmp", "b.bmp"});
    const QString x = desk.destination(1, QStringLiteral("x"));
    desk.home.writeFile(QStringLiteral("x/a.bmp"), "older picture");
    ScriptedModal script;
    QString offered;
    std::optional<QString> name;
    if (!typed.isEmpty()) name = typed;
    script.dialog(QStringLiteral("FileNameDialog"), answerFileName(&offered, name, [&] {
                    if (appearsMeanwhile) desk.home.writeFile(QStringLiteral("x/renamed.bmp"), "arrived");
                  }));

    desk.press(1);

    QCOMPARE(offered, QStringLiteral("a.bmp"));
    QCOMPARE(script.shown().at(0).caption, QStringLiteral("ファイル名の変更"));
    QCOMPARE(SortingDesk::bytes(x + "/a.bmp"), QByteArray("older picture"));
    QCOMPARE(SortingDesk::bytes(x + "/" + final), desk.original("a.bmp"));
    if (appearsMeanwhile) QCOMPARE(SortingDesk::bytes(x + "/renamed.bmp"), QByteArray("arrived"));
    QCOMPARE(desk.undoList(), record(desk.card + "/a.bmp", x + "/" + final, false));
    QCOMPARE(desk.shown(), desk.card + "/b.bmp");
  }

  // The dialog says why it opened on a clash (the name is taken in that
  // folder), and says nothing of the kind when F2 opens it for a rename.
  void aClashSaysWhyTheFileNameDialogOpened() {
    SortingDesk desk({"a.bmp", "b.bmp"});
    const QString x = desk.destination(1, QStringLiteral("x"));
    desk.home.writeFile(QStringLiteral("x/a.bmp"), "older picture");
    desk.window->show();
    QVERIFY(QTest::qWaitForWindowActive(desk.window.get()));
    ScriptedModal script;
    QString reason;
    const auto readReasonAndCancel = [&reason](QDialog& dialog) {
      dialog.show();
      const auto& label = control<QLabel>(dialog, "reasonLabel");
      reason = label.isVisible() ? label.text() : QString();
      personClick(control<QPushButton>(dialog, "Button2"));
      return dialog.result();
    };
    script.dialog(QStringLiteral("FileNameDialog"), readReasonAndCancel);
    personClick(destinationButton(*desk.window, 1));
    QCOMPARE(
        reason,
        QStringLiteral("「%1/」には同じ名前のファイル「a.bmp」が既にあります。\n別の名前を付けてください。").arg(x));

    desk.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(desk.window.get()));
    QVERIFY(picsort::testing::openEnded(*desk.window));
    script.dialog(QStringLiteral("FileNameDialog"), readReasonAndCancel);
    QTest::keyClick(&desk.window->fileList(), Qt::Key_F2);
    QCOMPARE(reason, QString());
  }

  void cancelOrVanishedPictureReopensTheSamePosition_data() {
    QTest::addColumn<bool>("vanished");
    QTest::newRow("dialog cancelled") << false;
    QTest::newRow("picture deleted outside") << true;
  }

  void cancelOrVanishedPictureReopensTheSamePosition() {
    QFETCH(bool, vanished);
    SortingDesk desk({"a.bmp", "b.bmp", "c.bmp"});
    const QString x = desk.destination(2, QStringLiteral("x"));
    desk.open(QStringLiteral("b.bmp"));
    control<QCheckBox>(*desk.window, "delcheckf").setChecked(true);
    ScriptedModal script;
    QString offered;
    if (vanished) {
      QFile::remove(desk.card + "/b.bmp");
      script.message(MsgAnswer::Ok, kGone);
    } else {
      desk.home.writeFile(QStringLiteral("x/b.bmp"), "taken");
      script.dialog(QStringLiteral("FileNameDialog"), cancelFileName(&offered));
    }

    desk.press(2);

    if (vanished) {
      QCOMPARE(script.last().caption, QStringLiteral("ファイル移動/コピーの中止"));
      QCOMPARE(script.last().buttons, MsgButtons::Ok);
      // The list is re-read: the picture that took the vanished one's place is shown.
      QCOMPARE(desk.listed(), (QStringList{"a.bmp", "c.bmp"}));
      QCOMPARE(desk.shown(), desk.card + "/c.bmp");
    } else {
      QCOMPARE(desk.shown(), desk.card + "/b.bmp");
      QVERIFY(QFileInfo::exists(desk.card + "/b.bmp"));
      QCOMPARE(SortingDesk::bytes(x + "/b.bmp"), QByteArray("taken"));
    }
    QVERIFY(desk.undoList().isEmpty());
    QVERIFY(!control<QAction>(*desk.window, "Undo1").isEnabled());
  }

  void withoutAPictureOnlyAMissingFolderIsOffered() {
    SortingDesk desk({});
    QVERIFY(desk.shown().isEmpty());
    desk.destination(1, QStringLiteral("x"));
    ScriptedModal script;
    desk.press(1);  // the folder exists: nothing at all
    QVERIFY(script.shown().isEmpty());

    script.message(MsgAnswer::Cancel, kOffer);
    desk.press(2);  // no folder registered
    QCOMPARE(script.last().caption, QStringLiteral("ファイル移動/コピーの中止"));
    QCOMPARE(script.last().buttons, MsgButtons::OkCancel);
    QVERIFY(desk.window->settings().isEmpty(picsort::settings::destinationLines(2).path));
  }

  void theOfferAssignsTheChosenFolder_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("chosen");  // relative to the root; "/" is the root of the file system
    QTest::addColumn<QString>("caption");
    QTest::newRow("nested folder on button 7") << 7 << "photos/Cats"
                                               << "Cats";
    QTest::newRow("root on button 18") << 18 << "/"
                                       << "/";
  }

  void theOfferAssignsTheChosenFolder() {
    QFETCH(int, number);
    QFETCH(QString, chosen);
    QFETCH(QString, caption);
    SortingDesk desk({"a.bmp"});
    const QString folder = chosen == "/" ? chosen : desk.home.makeFolder(chosen);
    const QString parent = chosen == "/" ? chosen : QFileInfo(folder).absolutePath();
    const auto lines = picsort::settings::destinationLines(number);
    desk.window->settings().setText(lines.path, (desk.home.root() + "/gone").toStdString());
    desk.window->settings().setText(s::lastBrowseFolder, desk.home.root().toStdString());
    const QString hint = destinationButton(*desk.window, number).toolTip();
    ScriptedModal script;
    QString startDir;
    script.message(MsgAnswer::Ok, kOffer).folder(folder, [&](const auto& request) { startDir = request.startDir; });

    desk.press(number);

    QCOMPARE(startDir, desk.home.root());
    QCOMPARE(QString::fromStdString(desk.window->settings().text(lines.path)), folder);
    QCOMPARE(QString::fromStdString(desk.window->settings().text(s::lastBrowseFolder)), parent);
    QCOMPARE(QString::fromStdString(desk.window->settings().text(lines.caption)), caption);
    QCOMPARE(destinationButton(*desk.window, number).text(), caption);
    QCOMPARE(destinationButton(*desk.window, number).toolTip(), hint);
    QCOMPARE(control<QComboBox>(*desk.window, "ComboBox1").count(), 18);
    QCOMPARE(control<QComboBox>(*desk.window, "ComboBox1").itemText(number - 1), caption);
    QCOMPARE(control<QComboBox>(*desk.window, "ComboBox1").currentIndex(), -1);
    QCOMPARE(control<QComboBox>(*desk.window, "ComboBox1").currentText(), QStringLiteral("登録済みフォルダー"));
    // Nothing is copied by this click, and there is nothing to undo.
    QVERIFY(desk.undoList().isEmpty());
    if (chosen != "/") QVERIFY(SortingDesk::entries(folder).isEmpty());
  }

  void aFolderNameTheSettingsCannotHoldIsRefused() {
    SortingDesk desk({"a.bmp"});
    const QString folder = desk.home.makeFolder(QStringLiteral("pics 😀"));
    ScriptedModal script;
    script.message(MsgAnswer::Ok, kOffer).folder(folder).message(MsgAnswer::Ok);
    desk.press(3);
    QCOMPARE(script.last().caption, QStringLiteral("エラー"));
    QVERIFY(script.last().text.contains(folder));
    QVERIFY(desk.window->settings().isEmpty(picsort::settings::destinationLines(3).path));
    QVERIFY(desk.window->settings().isEmpty(s::lastBrowseFolder));
    QVERIFY(destinationButton(*desk.window, 3).text().isEmpty());
  }

  void theViewAfterTheLastAndTheOnlyPicture_data() {
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<QString>("pressedOn");
    QTest::addColumn<bool>("move");
    QTest::addColumn<QString>("selectedAfter");  // empty: no selection
    QTest::addColumn<bool>("pictureAfter");
    QTest::newRow("move the first") << QStringList{"a.bmp", "b.bmp", "c.bmp"} << "a.bmp" << true << "b.bmp" << true;
    QTest::newRow("move the last") << QStringList{"a.bmp", "b.bmp", "c.bmp"} << "c.bmp" << true << "a.bmp" << true;
    // Nothing is left to show: the view is cleared with its path, so no later command acts on the sorted file.
    QTest::newRow("move the only") << QStringList{"a.bmp"} << "a.bmp" << true << QString() << false;
    QTest::newRow("copy the last") << QStringList{"a.bmp", "b.bmp"} << "b.bmp" << false << QString() << false;
  }

  void theViewAfterTheLastAndTheOnlyPicture() {
    QFETCH(QStringList, pictures);
    QFETCH(QString, pressedOn);
    QFETCH(bool, move);
    QFETCH(QString, selectedAfter);
    QFETCH(bool, pictureAfter);
    SortingDesk desk(pictures);
    desk.destination(1, QStringLiteral("x"));
    desk.open(pressedOn);
    control<QCheckBox>(*desk.window, "delcheckf").setChecked(move);
    ScriptedModal script;

    desk.press(1);

    QCOMPARE(desk.selected(), selectedAfter);
    QCOMPARE(desk.pictureOnScreen(), pictureAfter);
    QCOMPARE(desk.shown(), selectedAfter.isEmpty() ? QString() : desk.card + "/" + selectedAfter);
    QCOMPARE(desk.undoList().size(), 3);
  }

  void twentyClicksLeaveNineteenUndos() {
    QStringList names;
    for (int i = 0; i < 20; ++i) names << QStringLiteral("p%1.bmp").arg(i, 2, 10, QLatin1Char('0'));
    SortingDesk desk(names);
    const QString x = desk.destination(1, QStringLiteral("x"));
    ScriptedModal script;
    for (int i = 0; i < 20; ++i) {
      desk.open(names[i]);
      desk.press(1);
    }
    QCOMPARE(SortingDesk::entries(x), names);
    QCOMPARE(desk.undoList().size(), 57);
    for (int i = 0; i < 19; ++i) control<QAction>(*desk.window, "Undo1").trigger();
    QVERIFY(!control<QAction>(*desk.window, "Undo1").isEnabled());
    QVERIFY(!control<QToolButton>(*desk.window, "ToolButton2").isEnabled());
    // The oldest copy can no longer be taken back.
    QCOMPARE(SortingDesk::entries(x), QStringList{"p00.bmp"});
    QCOMPARE(SortingDesk::entries(desk.card), names);
    // An empty list only refreshes.
    control<QToolButton>(*desk.window, "ToolButton2").setEnabled(true);
    control<QToolButton>(*desk.window, "ToolButton2").click();
    QVERIFY(script.shown().isEmpty());
  }

  void undoTakesBackTheNewestFirst() {
    SortingDesk desk({"a.bmp", "b.bmp", "c.bmp", "d.bmp"});
    const QString x = desk.destination(1, QStringLiteral("x"));
    const QString y = desk.destination(2, QStringLiteral("y"));
    desk.home.writeFile(QStringLiteral("x/c.bmp"), "older c");
    ScriptedModal script;
    desk.press(1);  // copy a to x
    control<QCheckBox>(*desk.window, "delcheckf").setChecked(true);
    desk.press(2);  // move b to y
    QCOMPARE(desk.shown(), desk.card + "/c.bmp");
    script.dialog(QStringLiteral("FileNameDialog"), answerFileName(nullptr));
    desk.press(1);  // move c to x, where it becomes コピー_c.bmp
    QCOMPARE(SortingDesk::entries(x), (QStringList{"a.bmp", "c.bmp", "コピー_c.bmp"}));
    QCOMPARE(desk.listed(), (QStringList{"a.bmp", "d.bmp"}));

    control<QAction>(*desk.window, "Undo1").trigger();
    QCOMPARE(SortingDesk::bytes(desk.card + "/c.bmp"), desk.original("c.bmp"));
    QCOMPARE(SortingDesk::entries(x), (QStringList{"a.bmp", "c.bmp"}));
    QCOMPARE(SortingDesk::bytes(x + "/c.bmp"), QByteArray("older c"));
    // The picture that came back is selected and on show.
    QCOMPARE(desk.listed(), (QStringList{"a.bmp", "c.bmp", "d.bmp"}));
    QCOMPARE(desk.shown(), desk.card + "/c.bmp");
    QCOMPARE(desk.selected(), QStringLiteral("c.bmp"));

    control<QAction>(*desk.window, "Undo1").trigger();
    QCOMPARE(SortingDesk::bytes(desk.card + "/b.bmp"), desk.original("b.bmp"));
    QVERIFY(SortingDesk::entries(y).isEmpty());
    QVERIFY(control<QAction>(*desk.window, "Undo1").isEnabled());

    control<QAction>(*desk.window, "Undo1").trigger();
    QCOMPARE(SortingDesk::entries(x), QStringList{"c.bmp"});
    QCOMPARE(SortingDesk::bytes(desk.card + "/a.bmp"), desk.original("a.bmp"));
    QVERIFY(!control<QAction>(*desk.window, "Undo1").isEnabled());
    QVERIFY(!control<QToolButton>(*desk.window, "ToolButton2").isEnabled());
    QVERIFY(script.shown().size() == 1);
  }

  void eachUndoFailureIsReportedAndDropsTheRecord_data() {
    QTest::addColumn<bool>("move");
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("cardAfter");
    QTest::addColumn<QStringList>("xAfter");
    QTest::newRow("old name taken again")
        << true << "new file at the source" << picsort::testing::failedWith(kFailed, QStringLiteral("a.bmp"), EEXIST)
        << "取り消し操作の中止" << QStringList{"a.bmp", "b.bmp"} << QStringList{"a.bmp"};
    QTest::newRow("copy deleted by hand") << false << "copy deleted"
                                          << "コピー先のファイルがありません。"
                                          << "エラー" << QStringList{"a.bmp", "b.bmp"} << QStringList{};
    QTest::newRow("moved file renamed") << true << "target renamed"
                                        << "コピー先のファイルがありません。"
                                        << "エラー" << QStringList{"b.bmp"} << QStringList{"z.bmp"};
    // The copy is the only picture left: it is kept.
    QTest::newRow("original deleted since the copy")
        << false << "source deleted"
        << "元のファイルが見つからないか内容が変わっているため、\nコピー先のファイルは削除しませんでした。"
        << "取り消し操作の中止" << QStringList{"b.bmp"} << QStringList{"a.bmp"};
  }

  void eachUndoFailureIsReportedAndDropsTheRecord() {
    QFETCH(bool, move);
    QFETCH(QString, meanwhile);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(QStringList, cardAfter);
    QFETCH(QStringList, xAfter);
    SortingDesk desk({"a.bmp", "b.bmp"});
    const QString x = desk.destination(1, QStringLiteral("x"));
    control<QCheckBox>(*desk.window, "delcheckf").setChecked(move);
    ScriptedModal script;
    desk.press(1);
    if (meanwhile == "new file at the source") desk.home.writeFile(QStringLiteral("card/a.bmp"), "newcomer");
    if (meanwhile == "copy deleted") QFile::remove(x + "/a.bmp");
    if (meanwhile == "target renamed") QFile::rename(x + "/a.bmp", x + "/z.bmp");
    if (meanwhile == "source deleted") QFile::remove(desk.card + "/a.bmp");
    script.message(MsgAnswer::Ok, text);

    control<QAction>(*desk.window, "Undo1").trigger();

    QCOMPARE(script.last().caption, caption);
    QCOMPARE(script.last().buttons, MsgButtons::Ok);
    QVERIFY(desk.undoList().isEmpty());
    QVERIFY(!control<QAction>(*desk.window, "Undo1").isEnabled());
    QCOMPARE(SortingDesk::entries(desk.card), cardAfter);
    QCOMPARE(SortingDesk::entries(x), xAfter);
    if (meanwhile == "new file at the source") {
      QCOMPARE(SortingDesk::bytes(desk.card + "/a.bmp"), QByteArray("newcomer"));
      QCOMPARE(SortingDesk::bytes(x + "/a.bmp"), desk.original("a.bmp"));
    }
  }

  void theMoveSwitchLooksItsState() {
    picsort::testing::TempHome home;
    QByteArray lines;
    for (int i = 0; i < 79; ++i) lines += (i == s::moveAfterSort ? "1" : "") + QByteArray("\r\n");
    home.writeFile(QStringLiteral("data/設定.ini"), lines);
    picsort::app::MainWindow window({});
    QCheckBox& moveSwitch = control<QCheckBox>(window, "delcheckf");
    QVERIFY(moveSwitch.isChecked());
    // Red, as designed, and readable on the window's background.
    const QColor red = moveSwitch.palette().color(QPalette::WindowText);
    QVERIFY2(red.red() >= 200 && red.green() == 0 && red.blue() == 0, qPrintable(red.name()));
    QVERIFY(picsort::platform::contrastRatio(red, moveSwitch.palette().color(QPalette::Window)) >=
            picsort::platform::kReadableContrast);
    QVERIFY(moveSwitch.font().bold());
    moveSwitch.click();
    QVERIFY(!moveSwitch.isChecked());
    QCOMPARE(moveSwitch.palette().color(QPalette::WindowText),
             QApplication::palette(&moveSwitch).color(QPalette::WindowText));
    QVERIFY(!moveSwitch.font().bold());
  }
};

QTEST_MAIN(DestinationButtonsTest)
#include "destination_buttons_test.moc"
