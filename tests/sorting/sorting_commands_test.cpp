// The sorting commands built without a main window: the session, the
// window's services and fakes of the few steps they ask of other subsystems
// (the folder shown, the thumbnail window, the list's focus), which record
// what was asked of them.
#include "sorting/sorting_commands.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <array>
#include <memory>
#include <string>

#include "options/folder_dialog.h"
#include "platform/file_ops.h"
#include "platform/qt_text.h"
#include "session/session.h"
#include "settings/settings_list.h"
#include "settings/settings_table.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/temp_dir.h"

using picsort::platform::qs;
using picsort::session::Session;
using picsort::testing::ScriptedModal;

namespace {

// The window's services: a plain widget as the parent, default settings, the feedback line recorded.
class FakeServices final : public picsort::session::WindowServices {
 public:
  QWidget& window() override { return window_; }
  QString programFolder() const override { return {}; }
  QString settingsPath() const override { return {}; }
  picsort::settings::SettingsList& settings() override { return settings_; }
  picsort::settings::ExtraSettings& extraSettings() override { std::abort(); }
  bool saveSettings() override { return true; }
  picsort::plugins::PluginHost& plugins() override { std::abort(); }
  picsort::options::FolderBrowseDialog& folderBrowser() override { return browser_; }
  Session& session() override { return session_; }
  void reportDone(const QString& text) override { reported << text; }

  QStringList reported;

 private:
  QWidget window_;
  picsort::settings::SettingsList settings_ = picsort::settings::SettingsList::defaults("/nowhere");
  picsort::options::FolderBrowseDialog browser_;
  Session session_;
};

// What the commands asked of the other subsystems, in order.
class FakeSteps final : public picsort::session::FolderSteps,
                        public picsort::session::ThumbnailSteps,
                        public picsort::session::ListFocus {
 public:
  bool goToFolder(const QString& folder) override {
    asked << "go " + folder;
    return true;
  }
  void refresh() override { asked << QStringLiteral("refresh"); }
  void rebuildRegisteredFolders() override { asked << QStringLiteral("registered"); }
  void thumbnailsRebuild() override { asked << QStringLiteral("thumbnails rebuild"); }
  void thumbnailsAfterDeletion() override { asked << QStringLiteral("thumbnails after deletion"); }
  void focusFileList() override { asked << QStringLiteral("focus"); }

  QStringList asked;
};

// The sorting commands over a card of a.jpg, the group b.jpg + b.xmp and c.jpg, with b.jpg on show.
struct Desk {
  Desk() {
    for (const char* name : {"a.jpg", "b.jpg", "b.xmp", "c.jpg"}) card.write(name, "x");
    for (QPushButton*& button : buttons) button = new QPushButton(&services.window());
    commands = std::make_unique<picsort::sorting::SortingCommands>(
        services, picsort::sorting::SortingCommands::Steps{steps, steps, steps},
        picsort::sorting::SortingCommands::Controls{buttons, &moveSwitch, &undoItem, &undoButton, &trashButton,
                                                    &trashItem, &deleteItem, &renameItem, &desktopButton,
                                                    &desktopCopyItem},
        nullptr);
    picsort::session::EntryList& entries = services.session().entries();
    entries.setDirectory(qs(card.path()));
    QVERIFY(entries.selectName(QStringLiteral("b.jpg")));
    services.session().showPicture(entries.fileName());
  }

  QStringList rows() {
    QStringList texts;
    const picsort::session::EntryList& entries = services.session().entries();
    for (int row = 0; row < entries.count(); ++row) texts << entries.rowText(row);
    return texts;
  }

  picsort::testing::TempDir card;
  FakeServices services;
  FakeSteps steps;
  std::array<QPushButton*, 18> buttons{};
  QCheckBox moveSwitch;
  QAction undoItem, trashItem, deleteItem, renameItem, desktopCopyItem;
  QToolButton undoButton;
  QPushButton trashButton, desktopButton;
  std::unique_ptr<picsort::sorting::SortingCommands> commands;
};

}  // namespace

class SortingCommandsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // A deletion takes the group, asks for the entry that followed, and the
  // thumbnail window catches up; a cancelled warning changes nothing.
  void aDeletionAsksForTheNextEntryAndTheThumbnails_data() {
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
  }

  void aDeletionAsksForTheNextEntryAndTheThumbnails() {
    QFETCH(bool, confirmed);
    Desk desk;
    QSignalSpy asked(&desk.services.session(), &Session::entryRequested);
    ScriptedModal script;
    script.message(confirmed ? picsort::platform::MsgAnswer::Ok : picsort::platform::MsgAnswer::Cancel);
    desk.deleteItem.trigger();

    QCOMPARE(picsort::platform::exists(desk.card.file("b.jpg")), !confirmed);
    QCOMPARE(picsort::platform::exists(desk.card.file("b.xmp")), !confirmed);
    if (!confirmed) {
      QCOMPARE(desk.rows(), (QStringList{"a.jpg", "b.jpg (+XMP)", "c.jpg"}));
      QCOMPARE(asked.count(), 0);
      QVERIFY(desk.steps.asked.isEmpty());
      QVERIFY(desk.services.reported.isEmpty());
      return;
    }
    QCOMPARE(desk.rows(), (QStringList{"a.jpg", "c.jpg"}));
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.at(0).at(0).toInt(), 1);
    QCOMPARE(desk.services.session().entries().fileName(), qs(desk.card.file("c.jpg")));
    QCOMPARE(desk.steps.asked, QStringList{"thumbnails after deletion"});
    QCOMPARE(desk.services.reported.count(), 1);
  }

  // A move and its undo in the folder on show edit the list by the files that
  // moved; neither asks for the folder to be read again.
  void aMoveAndItsUndoEditTheListWithoutAReread() {
    Desk desk;
    // No question is asked: a box would fail here.
    ScriptedModal script;
    picsort::testing::TempDir sorted;
    desk.services.settings().setText(picsort::settings::destinationLines(1).path, sorted.path());
    desk.moveSwitch.setChecked(true);
    desk.steps.asked.clear();
    QSignalSpy asked(&desk.services.session(), &Session::entryRequested);

    desk.buttons[0]->click();
    QVERIFY(picsort::platform::exists(sorted.file("b.jpg")));
    QVERIFY(picsort::platform::exists(sorted.file("b.xmp")));
    QCOMPARE(desk.rows(), (QStringList{"a.jpg", "c.jpg"}));
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.at(0).at(0).toInt(), 1);
    QVERIFY(desk.undoItem.isEnabled());

    desk.services.session().showPicture(desk.services.session().entries().fileName());
    desk.undoItem.trigger();
    QVERIFY(picsort::platform::exists(desk.card.file("b.jpg")));
    QVERIFY(picsort::platform::exists(desk.card.file("b.xmp")));
    QCOMPARE(desk.rows(), (QStringList{"a.jpg", "b.jpg (+XMP)", "c.jpg"}));
    QCOMPARE(desk.services.session().entries().fileName(), qs(desk.card.file("b.jpg")));
    QCOMPARE(asked.count(), 2);
    QVERIFY2(desk.steps.asked.isEmpty(), qPrintable(desk.steps.asked.join(", ")));
    QCOMPARE(desk.services.reported.count(), 2);
  }
};

QTEST_MAIN(SortingCommandsTest)
#include "sorting_commands_test.moc"
