// The import through the main window: the four commands with their targets,
// the refused settings, "中止" before and during the copy, copy.log's bytes,
// the result box, and a target that already holds a file of the same name.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "import/copy_progress_dialog.h"
#include "import/import_commands.h"
#include "platform/cp932.h"
#include "settings/settings_table.h"
#include "sorting/new_folder_dialog.h"
#include "tests/import/import_desk.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/window_controls.h"
#include "view/folder_widgets.h"

namespace s = picsort::settings::line;
using picsort::import::ImportCommands;
using picsort::platform::MsgAnswer;
using picsort::testing::commands;
using picsort::testing::control;
using picsort::testing::DialogStates;
using picsort::testing::ImportDesk;
using picsort::testing::ScriptedModal;

namespace {

enum class Command { ChosenFolder, NewFolder, StartFolder, ConfiguredFolder };

QAction* itemOf(picsort::app::MainWindow& window, Command command) {
  switch (command) {
    case Command::ChosenFolder:
      return &control<QAction>(window, "N18");
    case Command::NewFolder:
      return &control<QAction>(window, "N14");
    case Command::StartFolder:
      return &control<QAction>(window, "N15");
    case Command::ConfiguredFolder:
      return &control<QAction>(window, "N17");
  }
  return nullptr;
}

// The Form3 step: types `name` and presses "コピー開始".
std::function<int(QDialog&)> newFolderNamed(const QString& name) {
  return [name](QDialog& dialog) {
    auto& form = static_cast<picsort::sorting::ImportFolderDialog&>(dialog);
    form.show();
    control<QLineEdit>(form, "Edit1").setText(name);
    control<QPushButton>(form, "Button1").click();
    const int result = form.result();
    form.hide();
    return result;
  };
}

const QString kFinished = QStringLiteral("＞コピーは終了しました");

}  // namespace

Q_DECLARE_METATYPE(Command)

class ImportWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void eachCommandImportsIntoItsTargetAndShowsIt_data() {
    QTest::addColumn<Command>("command");
    QTest::newRow("chosen folder (N18)") << Command::ChosenFolder;
    QTest::newRow("new folder (N14)") << Command::NewFolder;
    QTest::newRow("start folder (N15)") << Command::StartFolder;
    QTest::newRow("configured folder (N17)") << Command::ConfiguredFolder;
  }

  void eachCommandImportsIntoItsTargetAndShowsIt() {
    QFETCH(Command, command);
    ImportDesk desk;
    QString target = desk.target;
    ScriptedModal script;
    switch (command) {
      case Command::ChosenFolder:
        script.folder(desk.target);
        break;
      case Command::NewFolder:
        desk.window->settings().setText(s::importNewFolderPlace, desk.target.toStdString());
        target = desk.target + QStringLiteral("/旅行");
        script.dialog(QStringLiteral("ImportFolderDialog"), newFolderNamed(QStringLiteral("旅行")));
        break;
      case Command::StartFolder:
        desk.window->settings().setText(s::startFolder, desk.target.toStdString());
        break;
      case Command::ConfiguredFolder:
        desk.window->settings().setText(s::importDestFolder, desk.target.toStdString());
        break;
    }
    DialogStates states;
    script.dialog(QStringLiteral("ImportDialog"), picsort::testing::copyAndConfirm(&states));
    itemOf(*desk.window, command)->trigger();
    QVERIFY(picsort::testing::openEnded(*desk.window));

    QCOMPARE(commands<ImportCommands>(*desk.window).importSource(), desk.card + QLatin1Char('/'));
    QCOMPARE(commands<ImportCommands>(*desk.window).importTargetFolder(), target + QLatin1Char('/'));
    QCOMPARE(control<QLabel>(desk.importDialog(), "Label4").toolTip(), target + QLatin1Char('/'));
    QCOMPARE(states.ready, QStringLiteral("ファイルをコピーします"));
    QCOMPARE(states.readyButton, QStringLiteral("コピー開始"));
    QCOMPARE(states.maximum, 3);
    QCOMPARE(states.finished, QStringLiteral("コピーが終了しました"));
    QCOMPARE(states.finishedButton, QStringLiteral("ＯＫ"));
    QVERIFY(!states.abortEnabled);

    // Flat, the first of two equal names wins, nothing the import skips.
    const QStringList cards = desk.pictures();
    QCOMPARE(ImportDesk::entries(target), (QStringList{"IMG_0001.JPG", "IMG_0002.JPG"}));
    QCOMPARE(ImportDesk::bytes(target + "/IMG_0001.JPG"), ImportDesk::bytes(cards[0]));
    QCOMPARE(desk.logLines(), (QStringList{cards[0] + "  >OK", cards[1] + "  >OK", cards[2] + "  >NG", kFinished,
                                           "2 個のファイルのコピーを読み戻して確かめました。",
                                           "3 ファイル中 2 個のファイルをコピーしました。"}));
    // The window shows the target with its first picture.
    QCOMPARE(desk.window->folderList().directory(), target);
    QCOMPARE(desk.window->session().picturePath(), target + "/IMG_0001.JPG");
    QVERIFY(!QApplication::overrideCursor());
  }

  void refusedSettingsStopBeforeTheDialog_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("source");  // relative to the home; "-" = the card, "" = not set
    QTest::addColumn<QString>("other");   // line 41 / 4 / 44 for the command; "-" = the target
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    // Each names where the folders are set.
    const QString where =
        QStringLiteral("\n\n環境設定（Ctrl+O）の「その他」のページ、「ファイル取り込み」の欄で設定してください。");
    const QString noSource = QStringLiteral("ファイル取込元の設定がありません") + where;
    const QString noSetting = QStringLiteral("ファイル取込の設定がありません") + where;
    const QString stopped = QStringLiteral("ファイルコピー中止");
    const QString badSource = QStringLiteral("設定が間違っているか、\nコピー元のフォルダーが存在しません。");
    const QString badTarget = QStringLiteral("設定が間違っているか、\nコピー先のフォルダーが存在しません。");
    const QString error = QStringLiteral("エラー");
    QTest::newRow("N18 without a source") << Command::ChosenFolder << ""
                                          << "-" << noSource << stopped;
    QTest::newRow("N15 without a source") << Command::StartFolder << ""
                                          << "-" << noSource << stopped;
    QTest::newRow("N14 without a place") << Command::NewFolder << "-"
                                         << "" << noSetting << stopped;
    QTest::newRow("N14 without a source") << Command::NewFolder << ""
                                          << "-" << noSetting << stopped;
    QTest::newRow("N17 without a target") << Command::ConfiguredFolder << "-"
                                          << "" << noSetting << stopped;
    QTest::newRow("N18 source missing") << Command::ChosenFolder << "gone"
                                        << "-" << badSource << error;
    QTest::newRow("N14 source missing") << Command::NewFolder << "gone"
                                        << "-" << badSource << error;
    QTest::newRow("N17 source missing") << Command::ConfiguredFolder << "gone"
                                        << "-" << badSource << error;
    QTest::newRow("N15 start folder missing") << Command::StartFolder << "-"
                                              << "gone" << badTarget << error;
    QTest::newRow("N15 start folder empty") << Command::StartFolder << "-"
                                            << "" << badTarget << error;
    QTest::newRow("N17 target missing") << Command::ConfiguredFolder << "-"
                                        << "gone" << badTarget << error;
  }

  void refusedSettingsStopBeforeTheDialog() {
    QFETCH(Command, command);
    QFETCH(QString, source);
    QFETCH(QString, other);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    ImportDesk desk;
    const auto path = [&](const QString& value, const QString& here) {
      return (value == "-" ? here : value.isEmpty() ? QString() : desk.home.root() + "/" + value).toStdString();
    };
    auto& settings = desk.window->settings();
    settings.setText(s::importSourceFolder, path(source, desk.card));
    const int otherLine = command == Command::NewFolder     ? s::importNewFolderPlace
                          : command == Command::StartFolder ? s::startFolder
                                                            : s::importDestFolder;
    settings.setText(otherLine, path(other, desk.target));
    const QString before = desk.window->folderList().directory();

    ScriptedModal script;
    script.message(MsgAnswer::Ok, text);
    itemOf(*desk.window, command)->trigger();
    QCOMPARE(script.last().caption, caption);
    QVERIFY(ImportDesk::entries(desk.target).isEmpty());
    QVERIFY(!QFile::exists(desk.logPath()));
    QCOMPARE(desk.window->folderList().directory(), before);
  }

  void cancellingTheFolderChoiceOrForm3ImportsNothing() {
    ImportDesk desk;
    desk.window->settings().setText(s::importNewFolderPlace, desk.target.toStdString());
    const QString before = desk.window->folderList().directory();
    ScriptedModal script;
    script.folder(QString());
    control<QAction>(*desk.window, "N18").trigger();
    script.dialog(QStringLiteral("ImportFolderDialog"), [](QDialog& dialog) {
      auto& form = static_cast<picsort::sorting::ImportFolderDialog&>(dialog);
      form.show();
      control<QPushButton>(form, "Button2").click();
      form.hide();
      return form.result();
    });
    control<QAction>(*desk.window, "N14").trigger();
    QVERIFY(ImportDesk::entries(desk.target).isEmpty());
    QCOMPARE(desk.window->folderList().directory(), before);
  }

  void abortDuringTheCopyKeepsWhatWasCopied() {
    ImportDesk desk;
    desk.window->settings().setText(s::importDestFolder, desk.target.toStdString());
    ScriptedModal script;
    DialogStates states;
    // "中止" is pressed while the second file's turn begins, after the first was copied.
    script.dialog(QStringLiteral("ImportDialog"),
                  picsort::testing::copyAndConfirm(&states, [](picsort::import::ImportDialog& form) {
                    QPushButton* abortButton = &control<QPushButton>(form, "Button2");
                    QObject::connect(&control<QProgressBar>(form, "ProgressBar1"), &QProgressBar::valueChanged, &form,
                                     [abortButton](int value) {
                                       if (value == 2) abortButton->click();
                                     });
                  }));
    control<QAction>(*desk.window, "N17").trigger();
    QCOMPARE(states.finished, QStringLiteral("コピーを中止しました"));
    QCOMPARE(states.finishedButton, QStringLiteral("ＯＫ"));
    QVERIFY(!states.abortEnabled);
    QCOMPARE(ImportDesk::entries(desk.target), QStringList{"IMG_0001.JPG"});
    QCOMPARE(desk.logLines(), (QStringList{desk.pictures()[0] + "  >OK", QStringLiteral("＞コピーは中断されました"),
                                           "1 個のファイルのコピーを読み戻して確かめました。",
                                           "3 ファイル中 1 個のファイルをコピーしました。"}));
    QCOMPARE(desk.window->folderList().directory(), desk.target);
  }

  void abortBeforeTheCopyClosesAndKeepsTheOldLog() {
    ImportDesk desk;
    desk.window->settings().setText(s::importDestFolder, desk.target.toStdString());
    desk.home.writeFile(QStringLiteral("data/copy.log"), "earlier\r\n");
    ScriptedModal script;
    script.dialog(QStringLiteral("ImportDialog"), picsort::testing::abortBeforeStart());
    control<QAction>(*desk.window, "N17").trigger();
    QVERIFY(ImportDesk::entries(desk.target).isEmpty());
    QCOMPARE(desk.logBytes(), QByteArray("earlier\r\n"));
    QCOMPARE(desk.importDialog().windowTitle(), QStringLiteral("ファイルを探しています"));
    // The window still goes to the target.
    QCOMPARE(desk.window->folderList().directory(), desk.target);
  }

  // A target path longer than its label shows both ends with "…" between; the hint holds it whole.
  void aLongTargetPathIsElidedInItsMiddle() {
    ImportDesk desk;
    const QString target = desk.home.makeFolder(
        QStringLiteral("target/とても長いフォルダーの名前/もうひとつの長いフォルダー/2026-12-24 旅行の写真"));
    desk.window->settings().setText(s::importDestFolder, target.toStdString());
    ScriptedModal script;
    QString shown;
    script.dialog(QStringLiteral("ImportDialog"), [&shown](QDialog& dialog) {
      auto& form = static_cast<picsort::import::ImportDialog&>(dialog);
      form.show();
      shown = control<QLabel>(form, "Label4").text();
      control<QPushButton>(form, "Button2").click();
      return form.result();
    });
    control<QAction>(*desk.window, "N17").trigger();
    const QLabel& label = control<QLabel>(desk.importDialog(), "Label4");
    QCOMPARE(label.toolTip(), target + QLatin1Char('/'));
    QVERIFY2(shown.contains(QStringLiteral("…")), qPrintable(shown));
    QVERIFY(shown.startsWith(QStringLiteral("/")));
    QVERIFY(shown.endsWith(QStringLiteral("旅行の写真/")));
    QVERIFY(label.fontMetrics().horizontalAdvance(shown) <= label.width());
  }

  void abortWhileTheSearchStartsClosesOnceTheDialogIsUp() {
    ImportDesk desk;
    desk.window->settings().setText(s::importDestFolder, desk.target.toStdString());
    ScriptedModal script;
    bool closedDuringShow = true;
    bool closedAfterShow = false;
    script.dialog(QStringLiteral("ImportDialog"), [&closedDuringShow, &closedAfterShow](QDialog& dialog) {
      auto& form = static_cast<picsort::import::ImportDialog&>(dialog);
      // Pressed as soon as the window answers, while the search runs on its worker.
      QTimer::singleShot(0, &control<QPushButton>(form, "Button2"), &QPushButton::click);
      form.show();
      closedDuringShow = !form.isVisible();
      closedAfterShow = QTest::qWaitFor([&form] { return !form.isVisible(); });
      return form.result();
    });
    control<QAction>(*desk.window, "N17").trigger();
    // Closing inside show() would come before exec's own loop and leave it waiting.
    QVERIFY(!closedDuringShow);
    QVERIFY(closedAfterShow);
    QVERIFY(!desk.importDialog().isVisible());
    QCOMPARE(desk.importDialog().result(), int(QDialog::Accepted));
    QVERIFY(desk.importDialog().run().found().empty());
    QVERIFY(ImportDesk::entries(desk.target).isEmpty());
    QVERIFY(!QFile::exists(desk.logPath()));
  }

  void aLogThatCannotBeWrittenIsReported() {
    ImportDesk desk;
    desk.window->settings().setText(s::importDestFolder, desk.target.toStdString());
    desk.home.makeFolder(QStringLiteral("data/copy.log"));
    ScriptedModal script;
    script.dialog(QStringLiteral("ImportDialog"), picsort::testing::copyAndConfirm());
    script.message(MsgAnswer::Ok);
    control<QAction>(*desk.window, "N17").trigger();
    QCOMPARE(script.last().caption, QStringLiteral("エラー"));
    QVERIFY(script.last().text.startsWith(QStringLiteral("取り込みの記録を保存できませんでした。\n") + desk.logPath()));
    // The pictures are in place all the same, and no temporary log is left.
    QCOMPARE(ImportDesk::entries(desk.target), (QStringList{"IMG_0001.JPG", "IMG_0002.JPG"}));
    QCOMPARE(ImportDesk::entries(desk.home.dataFolder()).filter(QStringLiteral("copy.log")), QStringList{"copy.log"});
  }

  void aTakenNameIsNeverOverwrittenAndTheResultIsShown() {
    ImportDesk desk;
    desk.window->settings().setText(s::importDestFolder, desk.target.toStdString());
    desk.window->settings().setText(s::importShowResult, "1");
    desk.home.writeFile(QStringLiteral("target/IMG_0001.JPG"), "already here");
    ScriptedModal script;
    script.dialog(QStringLiteral("ImportDialog"), picsort::testing::copyAndConfirm());
    script.message(MsgAnswer::Ok, QStringLiteral("3 ファイル中 1 個のファイルをコピーしました。\n"
                                                 "1 個のファイルのコピーを読み戻して確かめました。\n\n"
                                                 "コピーしなかったファイル（2 個）:\n"
                                                 "DCIM/100A/IMG_0001.JPG: 同じ名前のファイルがコピー先にあります\n"
                                                 "DCIM/101A/IMG_0001.JPG: 同じ名前のファイルがコピー先にあります\n\n"
                                                 "詳細な結果は\n「") +
                                      desk.logPath() + QStringLiteral("」をご覧下さい。"));
    control<QAction>(*desk.window, "N17").trigger();
    QCOMPARE(script.last().caption, QStringLiteral("取り込み結果"));
    QCOMPARE(ImportDesk::bytes(desk.target + "/IMG_0001.JPG"), QByteArray("already here"));
    QCOMPARE(ImportDesk::entries(desk.target), (QStringList{"IMG_0001.JPG", "IMG_0002.JPG"}));
    const QStringList cards = desk.pictures();
    QCOMPARE(desk.logLines(), (QStringList{cards[0] + "  >NG", cards[1] + "  >OK", cards[2] + "  >NG", kFinished,
                                           "1 個のファイルのコピーを読み戻して確かめました。",
                                           "3 ファイル中 1 個のファイルをコピーしました。"}));
  }

  void theLogIsCp932WithCrLf() {
    ImportDesk desk(QStringLiteral("カード"));
    desk.window->settings().setText(s::importDestFolder, desk.target.toStdString());
    ScriptedModal script;
    script.dialog(QStringLiteral("ImportDialog"), picsort::testing::copyAndConfirm());
    control<QAction>(*desk.window, "N17").trigger();
    // カード is 83 4A 81 5B 83 68 in CP932; ＞ is 81 84.
    const QByteArray card = desk.home.root().toUtf8() + "/\x83\x4A\x81\x5B\x83\x68/DCIM/";
    const QByteArray expected = card + "100A/IMG_0001.JPG  >OK\r\n" + card + "100A/IMG_0002.JPG  >OK\r\n" + card +
                                "101A/IMG_0001.JPG  >NG\r\n" +
                                QByteArray::fromStdString(*picsort::platform::utf8ToCp932(
                                    "＞コピーは終了しました\r\n2 個のファイルのコピーを読み戻して確かめました。\r\n"
                                    "3 ファイル中 2 個のファイルをコピーしました。\r\n"));
    QCOMPARE(desk.logBytes(), expected);
    QVERIFY(desk.logBytes().startsWith(card));
  }

  void anEmptyCardFinishesAtOnce() {
    ImportDesk desk;
    const QString empty = desk.home.makeFolder(QStringLiteral("empty card"));
    desk.window->settings().setText(s::importSourceFolder, empty.toStdString());
    desk.window->settings().setText(s::importDestFolder, desk.target.toStdString());
    ScriptedModal script;
    DialogStates states;
    script.dialog(QStringLiteral("ImportDialog"), picsort::testing::copyAndConfirm(&states));
    control<QAction>(*desk.window, "N17").trigger();
    QCOMPARE(states.finished, QStringLiteral("コピーが終了しました"));
    QCOMPARE(control<QProgressBar>(desk.importDialog(), "ProgressBar1").value(), 0);
    QCOMPARE(desk.logLines(), (QStringList{kFinished, "0 個のファイルのコピーを読み戻して確かめました。",
                                           "0 ファイル中 0 個のファイルをコピーしました。"}));
  }

  void theDialogIsReusedAndStartsAfreshEachTime() {
    ImportDesk desk;
    desk.window->settings().setText(s::importDestFolder, desk.target.toStdString());
    ScriptedModal script;
    script.dialog(QStringLiteral("ImportDialog"), picsort::testing::copyAndConfirm());
    control<QAction>(*desk.window, "N17").trigger();
    DialogStates second;
    script.dialog(QStringLiteral("ImportDialog"), picsort::testing::copyAndConfirm(&second));
    control<QAction>(*desk.window, "N17").trigger();
    QCOMPARE(second.readyButton, QStringLiteral("コピー開始"));
    QCOMPARE(second.finished, QStringLiteral("コピーが終了しました"));
    // The second run leaves out what the first copied and tries the file whose name was taken again;
    // its log replaces the first.
    const QStringList cards = desk.pictures();
    QCOMPARE(desk.logLines(), (QStringList{cards[2] + "  >NG", cards[0] + "  >--  前回までの取り込みでコピー済みです",
                                           cards[1] + "  >--  前回までの取り込みでコピー済みです", kFinished,
                                           "0 個のファイルのコピーを読み戻して確かめました。",
                                           "2 個のファイルは前回までに取り込み済みです。",
                                           "3 ファイル中 0 個のファイルをコピーしました。"}));
  }
};

QTEST_MAIN(ImportWindowTest)
#include "import_window_test.moc"
