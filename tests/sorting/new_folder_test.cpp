// The three new-folder dialogs over a temporary folder: the layout they share,
// making the folder, the failure message, and each dialog's parent folder.
#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <memory>

#include "app/main_window.h"
#include "options/folder_dialog.h"
#include "platform/modal.h"
#include "settings/settings_table.h"
#include "sorting/new_folder_dialog.h"
#include "tests/support/pictures.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/temp_home.h"
#include "tests/support/url_recorder.h"
#include "tests/support/window_controls.h"
#include "view/folder_widgets.h"

using picsort::platform::FolderRequest;
using picsort::platform::modal;
using picsort::platform::MsgAnswer;
using picsort::testing::control;
using picsort::testing::ScriptedModal;
using picsort::testing::TempHome;

namespace {

const QString kFailure =
    QStringLiteral("フォルダー名に使えない文字を使っているか、\n同じ名前のフォルダーが存在します。");

// Types `name` and presses Button1; the dialog's result as the modal service reports it.
std::function<int(QDialog&)> typeAndPress(const QString& name) {
  return [name](QDialog& dialog) {
    auto& form = static_cast<picsort::sorting::NewFolderDialog&>(dialog);
    form.setResult(QDialog::Rejected);  // as exec() starts every showing
    control<QLineEdit>(form, "Edit1").setText(name);
    control<QPushButton>(form, "Button1").click();
    return form.result();
  };
}

QStringList entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// The folders the main window's folder list shows.
QStringList listedFolders(picsort::app::MainWindow& window) {
  QStringList folders;
  for (int row = 0; row < window.folderList().count(); ++row) {
    folders << window.folderList().item(row)->data(Qt::UserRole).toString();
  }
  return folders;
}

}  // namespace

class NewFolderTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void sharedLayout_data() {
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("button1");
    QTest::newRow("Form7") << "NewFolderHereDialog"
                           << "現在の場所に新しいフォルダーを作成"
                           << "作成";
    QTest::newRow("Form5") << "NewFolderChosenDialog"
                           << "新しいフォルダーを作成"
                           << "作成";
    QTest::newRow("Form3") << "ImportFolderDialog"
                           << "新しいフォルダーを作って取り込み"
                           << "コピー開始";
  }

  void sharedLayout() {
    QFETCH(QString, className);
    QFETCH(QString, caption);
    QFETCH(QString, button1);
    picsort::options::FolderBrowseDialog browse;
    std::unique_ptr<picsort::sorting::NewFolderDialog> form;
    if (className == "NewFolderHereDialog")
      form = std::make_unique<picsort::sorting::NewFolderHereDialog>([] { return QString(); });
    if (className == "NewFolderChosenDialog") form = std::make_unique<picsort::sorting::NewFolderChosenDialog>(&browse);
    if (className == "ImportFolderDialog")
      form = std::make_unique<picsort::sorting::ImportFolderDialog>([] { return QString(); });
    QCOMPARE(QString::fromLatin1(form->metaObject()->className()), "picsort::sorting::" + className);
    QCOMPARE(form->windowTitle(), caption);
    const auto& createButton = control<QPushButton>(*form, "Button1");
    QCOMPARE(createButton.text(), button1);
    QCOMPARE(control<QPushButton>(*form, "Button2").text(), QStringLiteral("中止"));
    QCOMPARE(control<QLabel>(*form, "Label1").text(), QStringLiteral("作成するフォルダー名"));
    QVERIFY(createButton.isDefault());
    // 283 x 58, or as wide as the caption needs; the name field spans the width.
    QCOMPARE(form->height(), 58);
    QVERIFY(form->width() >= 283);
    QCOMPARE(control<QLineEdit>(*form, "Edit1").width(), form->width() - 6);
    QCOMPARE(form->minimumSize(), form->maximumSize());
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint) && flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint) && !flags.testFlag(Qt::WindowMinMaxButtonsHint));
    // Every control keeps its name inside the dialog.
    for (const char* name : {"Label1", "Edit1", "Button1", "Button2"}) QVERIFY(form->findChild<QWidget*>(name));
  }

  void form7MakesTheFolderInTheCurrentFolder() {
    TempHome home;
    const QString current = home.makeFolder(QStringLiteral("pictures"));
    picsort::sorting::NewFolderHereDialog form([&] { return current; });
    ScriptedModal script;
    script.dialog(QStringLiteral("NewFolderHereDialog"), typeAndPress(QStringLiteral("旅行 2024")));
    QCOMPARE(modal().exec(form), int(QDialog::Accepted));
    QVERIFY(QFileInfo(current + QStringLiteral("/旅行 2024")).isDir());

    // The second showing offers the name typed the first time, selected and focused.
    form.show();
    auto& nameEdit = control<QLineEdit>(form, "Edit1");
    QCOMPARE(nameEdit.text(), QStringLiteral("旅行 2024"));
    QCOMPARE(form.focusWidget(), &nameEdit);
    QCOMPARE(nameEdit.selectedText(), QStringLiteral("旅行 2024"));
    form.hide();
  }

  void refusedNamesGiveTheMessageAndKeepTheDialog_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("taken") << "taken";
    QTest::newRow("into a subfolder") << "taken/inner";
    QTest::newRow("out of the folder") << "../escaped";
    QTest::newRow("nul") << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
  }

  void refusedNamesGiveTheMessageAndKeepTheDialog() {
    QFETCH(QString, name);
    TempHome home;
    const QString current = home.makeFolder(QStringLiteral("pictures"));
    home.writeFile(QStringLiteral("pictures/taken/keep.jpg"), "jpeg");
    picsort::sorting::NewFolderHereDialog form([&] { return current; });
    ScriptedModal script;
    script.dialog(QStringLiteral("NewFolderHereDialog"), typeAndPress(name)).message(MsgAnswer::Ok, kFailure);
    QCOMPARE(modal().exec(form), int(QDialog::Rejected));
    QCOMPARE(script.shown().at(1).caption, QStringLiteral("フォルダー作成に失敗しました"));
    QCOMPARE(script.shown().at(1).buttons, picsort::platform::MsgButtons::Ok);
    QCOMPARE(script.shown().at(1).icon, picsort::platform::MsgIcon::None);
    QCOMPARE(control<QLineEdit>(form, "Edit1").text(), name);
    QCOMPARE(entries(current), QStringList{"taken"});
    QCOMPARE(entries(current + QStringLiteral("/taken")), QStringList{"keep.jpg"});
    QCOMPARE(entries(home.root()), (QStringList{"data", "home", "pictures"}));
  }

  void emptyNameAndCancelMakeNothing() {
    TempHome home;
    const QString current = home.makeFolder(QStringLiteral("pictures"));
    picsort::sorting::NewFolderHereDialog form([&] { return current; });
    ScriptedModal script;
    script.dialog(QStringLiteral("NewFolderHereDialog"), typeAndPress(QString()));
    QCOMPARE(modal().exec(form), int(QDialog::Rejected));

    script.dialog(QStringLiteral("NewFolderHereDialog"), [](QDialog& dialog) {
      auto& form = static_cast<picsort::sorting::NewFolderDialog&>(dialog);
      control<QLineEdit>(form, "Edit1").setText(QStringLiteral("never"));
      control<QPushButton>(form, "Button2").click();
      return form.result();
    });
    QCOMPARE(modal().exec(form), int(QDialog::Rejected));
    QVERIFY(entries(current).isEmpty());
  }

  void form5AsksTheFolderDialogAtEachPress() {
    TempHome home;
    const QString chosen = home.makeFolder(QStringLiteral("chosen"));
    picsort::options::FolderBrowseDialog browse;
    browse.setStartFolder(chosen);
    picsort::sorting::NewFolderChosenDialog form(&browse);
    control<QLineEdit>(form, "Edit1").setText(QStringLiteral("new"));
    auto& createButton = control<QPushButton>(form, "Button1");
    ScriptedModal script;
    QStringList starts;
    const auto recordStart = [&](const FolderRequest& request) { starts << request.startDir; };
    // A cancelled browse leaves the dialog open and makes nothing.
    script.folder(QString(), recordStart);
    createButton.click();
    QVERIFY(form.result() != QDialog::Accepted);
    QVERIFY(entries(chosen).isEmpty());

    script.folder(chosen, recordStart);
    createButton.click();
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QVERIFY(QFileInfo(chosen + QStringLiteral("/new")).isDir());
    QCOMPARE(starts, (QStringList{chosen, chosen}));

    // The same name in the same place again: the browse comes first, then the message.
    form.setResult(0);
    script.folder(chosen).message(MsgAnswer::Ok, kFailure);
    createButton.click();
    QVERIFY(form.result() != QDialog::Accepted);
  }

  void form3MakesTheImportTarget_data() {
    QTest::addColumn<QString>("suffix");
    QTest::newRow("plain") << "";
    QTest::newRow("trailing slash") << "/";
  }

  void form3MakesTheImportTarget() {
    QFETCH(QString, suffix);
    TempHome home;
    const QString place = home.makeFolder(QStringLiteral("imports"));
    picsort::sorting::ImportFolderDialog form([&] { return place + suffix; });
    ScriptedModal script;
    script.dialog(QStringLiteral("ImportFolderDialog"), typeAndPress(QStringLiteral("card")));
    QCOMPARE(modal().exec(form), int(QDialog::Accepted));
    QCOMPARE(form.targetFolder(), place + QStringLiteral("/card/"));
    QVERIFY(QFileInfo(place + QStringLiteral("/card")).isDir());

    // A failed press keeps the target of the last success.
    script.dialog(QStringLiteral("ImportFolderDialog"), typeAndPress(QStringLiteral("card")))
        .message(MsgAnswer::Ok, kFailure);
    QCOMPARE(modal().exec(form), int(QDialog::Rejected));
    QCOMPARE(form.targetFolder(), place + QStringLiteral("/card/"));
  }

  void form3DoesNothingWithoutTheImportFolder() {
    TempHome home;
    const QString missing = home.root() + QStringLiteral("/missing");
    picsort::sorting::ImportFolderDialog form([&] { return missing; });
    ScriptedModal script;
    script.dialog(QStringLiteral("ImportFolderDialog"), typeAndPress(QStringLiteral("card")));
    QCOMPARE(modal().exec(form), int(QDialog::Rejected));
    QVERIFY(form.targetFolder().isEmpty());
    QVERIFY(!QFileInfo::exists(missing));
  }

  void newFolderHereRefreshesTheFolderList() {
    TempHome home;
    const QString current = home.makeFolder(QStringLiteral("pictures"));
    picsort::app::MainWindow window({});
    QVERIFY(window.goToFolder(current));
    ScriptedModal script;
    // Cancel: nothing made, and the list is not re-read (a folder made meanwhile stays unlisted).
    script.dialog(QStringLiteral("NewFolderHereDialog"), [&](QDialog&) {
      home.makeFolder(QStringLiteral("pictures/outside"));
      return int(QDialog::Rejected);
    });
    control<QToolButton>(window, "ToolButton1").click();
    QVERIFY(!listedFolders(window).contains(current + QStringLiteral("/outside")));

    script.dialog(QStringLiteral("NewFolderHereDialog"), typeAndPress(QStringLiteral("new")));
    control<QAction>(window, "N38").trigger();
    QVERIFY(QFileInfo(current + QStringLiteral("/new")).isDir());
    QVERIFY(listedFolders(window).contains(current + QStringLiteral("/new")));
    QVERIFY(listedFolders(window).contains(current + QStringLiteral("/outside")));
  }

  // 「フォルダーを開く…」 by its key: the chooser starts at the folder on show,
  // and the chosen folder's first picture is shown; a cancel changes nothing.
  void openFolderShowsTheChosenFolder() {
    TempHome home;
    const QString current = home.makeFolder(QStringLiteral("pictures"));
    const QString card = home.makeFolder(QStringLiteral("card"));
    for (const char* name : {"a.bmp", "b.bmp"}) picsort::testing::writeBmp((card + "/" + name).toStdString(), 8, 6);
    picsort::app::MainWindow window({});
    QVERIFY(window.goToFolder(current));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    ScriptedModal script;
    QString startedAt;
    script.folder(QString(), [&](const FolderRequest& request) { startedAt = request.startDir; });
    QTest::keyClick(&window.fileList(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(startedAt, current);
    QCOMPARE(window.session().entries().directory(), current);

    script.folder(card);
    QTest::keyClick(&window.fileList(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(script.pending(), 0);
    QCOMPARE(window.session().entries().directory(), card);
    QTRY_COMPARE(window.session().picturePath(), card + QStringLiteral("/a.bmp"));
  }

  void newFolderInAChosenPlaceLeavesTheViewAlone() {
    TempHome home;
    const QString current = home.makeFolder(QStringLiteral("pictures"));
    picsort::app::MainWindow window({});
    QVERIFY(window.goToFolder(current));
    ScriptedModal script;
    script.dialog(QStringLiteral("NewFolderChosenDialog"), typeAndPress(QStringLiteral("made"))).folder(current);
    control<QAction>(window, "N23").trigger();
    QVERIFY(QFileInfo(current + QStringLiteral("/made")).isDir());
    QVERIFY(!listedFolders(window).contains(current + QStringLiteral("/made")));
    QCOMPARE(window.folderBrowser().selectedFolder(), current);
  }

  void importDialogReadsTheImportFolderSetting() {
    TempHome home;
    const QString place = home.makeFolder(QStringLiteral("imports"));
    picsort::app::MainWindow window({});
    QCOMPARE(window.settings().setText(picsort::settings::line::importNewFolderPlace, place.toStdString()),
             picsort::settings::StoreResult::Stored);
    ScriptedModal script;
    script.dialog(QStringLiteral("ImportFolderDialog"), typeAndPress(QStringLiteral("card")));
    auto* importFolderDialog = window.findChild<picsort::sorting::ImportFolderDialog*>();
    QVERIFY(importFolderDialog);
    QCOMPARE(modal().exec(*importFolderDialog), int(QDialog::Accepted));
    QCOMPARE(importFolderDialog->targetFolder(), place + QStringLiteral("/card/"));
  }

  void openFolderHandsTheCurrentFolderToTheDesktop() {
    TempHome home;
    const QString current = home.makeFolder(QStringLiteral("pictures"));
    picsort::app::MainWindow window({});
    QVERIFY(window.goToFolder(current));
    picsort::testing::UrlRecorder recorder;
    control<QAction>(window, "N4").trigger();
    QCOMPARE(recorder.urls, QList<QUrl>{QUrl::fromLocalFile(current)});
  }
};

QTEST_MAIN(NewFolderTest)
#include "new_folder_test.moc"
