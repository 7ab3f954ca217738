// The bottom bar's one line after each sorting command, through the real main
// window over temporary folders: what it says after a copy, move, trash,
// delete, rename, desktop copy and undo, nothing after a failure, and the
// undo of a move that shows the picture that came back.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include "settings/settings_table.h"
#include "tests/sorting/sorting_desk.h"
#include "tests/support/person_clicks.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/window_controls.h"
#include "view/folder_widgets.h"

using picsort::platform::MsgAnswer;
using picsort::testing::answerFileName;
using picsort::testing::control;
using picsort::testing::personClick;
using picsort::testing::ScriptedModal;
using picsort::testing::SortingDesk;
namespace s = picsort::settings::line;

namespace {

// The commands the table runs on a.bmp, the picture on show.
enum class Command { Copy, Move, CopyUnderPrefix, CopyCaptioned, Trash, Delete, Rename, Desktop, UndoCopy, UndoMove };

QLabel& feedbackLine(const SortingDesk& desk) { return control<QLabel>(*desk.window, "FeedbackLine"); }

void run(Command command, SortingDesk& desk, ScriptedModal& script) {
  const auto sort = [&desk](bool move) {
    control<QCheckBox>(*desk.window, "delcheckf").setChecked(move);
    desk.press(1);
  };
  switch (command) {
    case Command::Copy:
      sort(false);
      break;
    case Command::Move:
      sort(true);
      break;
    case Command::CopyUnderPrefix:
      desk.home.writeFile(QStringLiteral("trip/a.bmp"), "older");
      script.dialog(QStringLiteral("FileNameDialog"), answerFileName(nullptr));
      sort(false);
      break;
    case Command::CopyCaptioned:
      desk.window->settings().setText(picsort::settings::destinationLines(1).caption, "旅行");
      sort(false);
      break;
    case Command::Trash:
      control<QPushButton>(*desk.window, "DelBtn").click();
      break;
    case Command::Delete:
      script.message(MsgAnswer::Ok);
      control<QAction>(*desk.window, "Delete1").trigger();
      break;
    case Command::Rename:
      script.dialog(QStringLiteral("FileNameDialog"), answerFileName(nullptr, QStringLiteral("z.bmp")));
      control<QAction>(*desk.window, "Rename1").trigger();
      break;
    case Command::Desktop:
      control<QPushButton>(*desk.window, "BitBtn1").click();
      break;
    case Command::UndoCopy:
    case Command::UndoMove:
      sort(command == Command::UndoMove);
      control<QAction>(*desk.window, "Undo1").trigger();
      break;
  }
}

}  // namespace

Q_DECLARE_METATYPE(Command)

class FeedbackLineTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void eachCommandSaysWhatItDid_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<bool>("withSidecar");
    QTest::addColumn<QString>("line");
    QTest::newRow("copy") << Command::Copy << false << "a.bmp を trip にコピーしました";
    QTest::newRow("move") << Command::Move << false << "a.bmp を trip に移動しました";
    QTest::newRow("copy under a prefix") << Command::CopyUnderPrefix << false
                                         << "a.bmp を trip に コピー_a.bmp としてコピーしました";
    QTest::newRow("caption names the destination")
        << Command::CopyCaptioned << false << "a.bmp を 旅行 にコピーしました";
    QTest::newRow("group moved") << Command::Move << true << "a.bmp (+XMP) を trip に移動しました";
    QTest::newRow("trash") << Command::Trash << false << "a.bmp をごみ箱に移動しました";
    QTest::newRow("group trashed") << Command::Trash << true << "a.bmp (+XMP) をごみ箱に移動しました";
    QTest::newRow("delete") << Command::Delete << false << "a.bmp を削除しました";
    QTest::newRow("rename") << Command::Rename << false << "a.bmp の名前を z.bmp に変更しました";
    QTest::newRow("desktop copy") << Command::Desktop << false << "a.bmp を デスクトップ にコピーしました";
    QTest::newRow("undo of a copy") << Command::UndoCopy << false << "a.bmp のコピーを元に戻しました";
    QTest::newRow("undo of a group's move") << Command::UndoMove << true << "a.bmp (+XMP) の移動を元に戻しました";
  }

  void eachCommandSaysWhatItDid() {
    QFETCH(Command, command);
    QFETCH(bool, withSidecar);
    QFETCH(QString, line);
    SortingDesk desk({"a.bmp", "b.bmp"});
    if (withSidecar) {
      desk.home.writeFile(QStringLiteral("card/a.xmp"), "<x:xmpmeta/>");
      desk.window->session().entries().reread();
      desk.open(QStringLiteral("a.bmp"));
    }
    desk.destination(1, QStringLiteral("trip"));
    desk.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(desk.window.get()));
    QVERIFY(!feedbackLine(desk).isVisible());
    ScriptedModal script;

    run(command, desk, script);

    QCOMPARE(script.pending(), 0);
    QVERIFY(feedbackLine(desk).isVisible());
    QCOMPARE(feedbackLine(desk).text(), line);
  }

  // The line has a place of its own: while it is up it covers none of the
  // bottom bar's controls, and its coming and going leaves the picture view's size alone.
  void theLineCoversNoControl() {
    SortingDesk desk({"a.bmp", "b.bmp"});
    desk.destination(1, QStringLiteral("trip"));
    desk.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(desk.window.get()));
    const QSize view = desk.window->pictureView().size();
    ScriptedModal script;
    personClick(picsort::testing::destinationButton(*desk.window, 1));
    QVERIFY(feedbackLine(desk).isVisible());
    const QLabel& line = feedbackLine(desk);
    const QRect lineArea(line.mapTo(desk.window.get(), QPoint()), line.size());
    for (const char* name : {"ComboBox1", "SpeedButton1", "ScaleBox", "TrackBar1", "Label1", "AUTO"}) {
      const auto& other = control<QWidget>(*desk.window, name);
      const QRect area(other.mapTo(desk.window.get(), QPoint()), other.size());
      QVERIFY2(!lineArea.intersects(area), name);
    }
    QCOMPARE(desk.window->pictureView().size(), view);
  }

  // 「ここに新しいフォルダー」 from its button, as a person presses it: the line names the folder made.
  void aNewFolderHereIsReported() {
    SortingDesk desk({"a.bmp"});
    desk.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(desk.window.get()));
    ScriptedModal script;
    script.dialog(QStringLiteral("NewFolderHereDialog"), [](QDialog& dialog) {
      dialog.show();
      auto& name = control<QLineEdit>(dialog, "Edit1");
      QTest::keyClicks(&name, QStringLiteral("trip"));
      personClick(control<QPushButton>(dialog, "Button1"));
      return dialog.result();
    });

    personClick(control<QToolButton>(*desk.window, "ToolButton1"));

    QVERIFY(QFileInfo(desk.card + QStringLiteral("/trip")).isDir());
    QVERIFY(feedbackLine(desk).isVisible());
    QCOMPARE(feedbackLine(desk).text(), QStringLiteral("フォルダー trip を作成しました"));
  }

  void aFailureKeepsItsMessageAndSaysNothingBelow() {
    SortingDesk desk({"a.bmp", "b.bmp"});
    const QString trip = desk.destination(1, QStringLiteral("trip"));
    desk.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(desk.window.get()));
    ScriptedModal script;
    desk.press(1);
    QVERIFY(QFile::remove(trip + "/a.bmp"));
    feedbackLine(desk).hide();
    script.message(MsgAnswer::Ok, QStringLiteral("コピー先のファイルがありません。"));

    control<QAction>(*desk.window, "Undo1").trigger();

    QCOMPARE(script.shown().size(), 1);
    QVERIFY(!feedbackLine(desk).isVisible());
  }

  void undoOfAMoveShowsThePictureThatCameBack_data() {
    QTest::addColumn<bool>("elsewhereMeanwhile");
    QTest::newRow("the list still on the card") << false;
    // The lists went to the destination since: they come back to the card.
    QTest::newRow("the lists in another folder") << true;
  }

  void undoOfAMoveShowsThePictureThatCameBack() {
    QFETCH(bool, elsewhereMeanwhile);
    SortingDesk desk({"a.bmp", "b.bmp", "c.bmp"});
    const QString trip = desk.destination(1, QStringLiteral("trip"));
    ScriptedModal script;
    desk.open(QStringLiteral("b.bmp"));
    control<QCheckBox>(*desk.window, "delcheckf").setChecked(true);
    desk.press(1);
    QCOMPARE(desk.shown(), desk.card + "/c.bmp");
    if (elsewhereMeanwhile) {
      QVERIFY(desk.window->goToFolder(trip));
      QCOMPARE(desk.shown(), trip + "/b.bmp");
    }

    control<QAction>(*desk.window, "Undo1").trigger();

    QCOMPARE(desk.window->session().entries().directory(), desk.card);
    QCOMPARE(desk.listed(), (QStringList{"a.bmp", "b.bmp", "c.bmp"}));
    QCOMPARE(desk.selected(), QStringLiteral("b.bmp"));
    QCOMPARE(desk.shown(), desk.card + "/b.bmp");
    QVERIFY(desk.pictureOnScreen());
    QVERIFY(script.shown().isEmpty());
  }
};

QTEST_MAIN(FeedbackLineTest)
#include "feedback_line_test.moc"
