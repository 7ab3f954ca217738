// The folder-browse component: what it asks the chooser, what it reports back,
// and when its events and its status line are reached.
#include "options/folder_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "platform/cp932.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/temp_home.h"

using picsort::platform::FolderRequest;
using picsort::testing::ScriptedModal;
using picsort::testing::TempHome;
using F = picsort::options::FolderBrowseOption;

class FolderDialogTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void startsWithOnlyFileSystemFolders() {
    picsort::options::FolderBrowseDialog dialog;
    QVERIFY(dialog.caption().isEmpty());
    QVERIFY(dialog.rootFolder().isEmpty());
    QVERIFY(dialog.startFolder().isEmpty());
    QVERIFY(dialog.statusText().isEmpty());
    QVERIFY(dialog.selectedFolder().isEmpty());
    QVERIFY(!dialog.isOpen());
    QCOMPARE(dialog.listedOptions(), (picsort::options::FolderBrowseOptions{F::ReturnOnlyFileSystemFolders}));
    dialog.setListedOptions({F::ReturnOnlyFileSystemFolders, F::StatusText});
  }

  void storesFoldersWithoutTrailingSlash_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("stored");
    QTest::newRow("root") << "/"
                          << "/";
    QTest::newRow("folder") << "/photo/"
                            << "/photo";
    QTest::newRow("plain") << "/photo"
                           << "/photo";
    QTest::newRow("cp932 ends in 0x5C") << QString::fromStdString(
                                               picsort::platform::cp932ToUtf8("/\x8E\xCA\x90\x5E/\x95\x5C"))
                                        << "/写真/表";
  }

  void storesFoldersWithoutTrailingSlash() {
    QFETCH(QString, folder);
    QFETCH(QString, stored);
    picsort::options::FolderBrowseDialog dialog;
    dialog.setStartFolder(folder);
    dialog.setRootFolder(folder);
    QCOMPARE(dialog.startFolder(), stored);
    QCOMPARE(dialog.rootFolder(), stored);
  }

  void executeAsksWithItsTextsAndReturnsTheChoice() {
    QWidget owner;
    auto* dialog = new picsort::options::FolderBrowseDialog(&owner);
    dialog->setCaption(QStringLiteral("コピー先のフォルダーを選択"));
    dialog->setRootFolder(QStringLiteral("/media/card/"));
    dialog->setStartFolder(QStringLiteral("/media/card/DCIM/"));
    dialog->setStatusText(QStringLiteral("状態"));
    FolderRequest asked;
    ScriptedModal script;
    script.folder(QStringLiteral("/media/card/DCIM/100CANON"), [&](const FolderRequest& r) { asked = r; });
    QVERIFY(dialog->exec());
    QCOMPARE(dialog->selectedFolder(), QStringLiteral("/media/card/DCIM/100CANON"));
    QCOMPARE(asked.caption, QStringLiteral("コピー先のフォルダーを選択"));
    QCOMPARE(asked.rootDir, QStringLiteral("/media/card"));
    QCOMPARE(asked.startDir, QStringLiteral("/media/card/DCIM"));
    // Without StatusText the chooser has no status line.
    QVERIFY(asked.statusText.isEmpty());

    dialog->setListedOptions({F::ReturnOnlyFileSystemFolders, F::StatusText});
    script.folder(QStringLiteral("/media/card"), [&](const FolderRequest& r) { asked = r; });
    QVERIFY(dialog->exec());
    QCOMPARE(asked.statusText, QStringLiteral("状態"));
  }

  // Without a start folder the chooser opens at the user's home, or at the root when one is set.
  void withoutAStartFolderTheChooserOpensAtHome() {
    TempHome home;
    picsort::options::FolderBrowseDialog dialog;
    FolderRequest asked;
    ScriptedModal script;
    script.folder(QString(), [&](const FolderRequest& r) { asked = r; });
    QVERIFY(!dialog.exec());
    QCOMPARE(asked.startDir, qEnvironmentVariable("HOME"));
    QVERIFY(dialog.startFolder().isEmpty());

    dialog.setRootFolder(home.root());
    script.folder(QString(), [&](const FolderRequest& r) { asked = r; });
    QVERIFY(!dialog.exec());
    QVERIFY(asked.startDir.isEmpty());
  }

  void cancelAfterAChoiceEmptiesTheSelectedFolder() {
    picsort::options::FolderBrowseDialog dialog;
    ScriptedModal script;
    script.folder(QStringLiteral("/tmp")).folder(QString());
    QVERIFY(dialog.exec());
    QCOMPARE(dialog.selectedFolder(), QStringLiteral("/tmp"));
    QVERIFY(!dialog.exec());
    QVERIFY(dialog.selectedFolder().isEmpty());
    QVERIFY(!dialog.isOpen());
  }

  // The user's actions inside the chooser, played through the request's callbacks.
  void eventsFollowTheChooser() {
    picsort::options::FolderBrowseDialog dialog;
    dialog.setStartFolder(QStringLiteral("/a"));
    QStringList events;
    dialog.onShow = [&](QObject* sender) {
      QCOMPARE(sender, &dialog);
      events << QStringLiteral("show");
    };
    dialog.onSelectionChange = [&](QObject* sender) {
      QCOMPARE(sender, &dialog);
      events << QStringLiteral("select ") + dialog.selectedFolder();
    };
    dialog.onClose = [&](QObject* sender) {
      QCOMPARE(sender, &dialog);
      events << QStringLiteral("close open=") + (dialog.isOpen() ? "1" : "0");
    };

    ScriptedModal script;
    script.folder(QStringLiteral("/a/c"), [&](const FolderRequest& request) {
      // A selection before the chooser reported itself open is not followed.
      request.selectionChanged(QStringLiteral("/early"));
      request.shown([](const QString&) {});
      QVERIFY(dialog.isOpen());
      request.selectionChanged(QStringLiteral("/a/b"));
      request.selectionChanged(QStringLiteral("/a/c"));
    });
    QVERIFY(dialog.exec());
    QCOMPARE(events, (QStringList{"show", "select /a/b", "select /a/c", "close open=0"}));

    events.clear();
    script.folder(QString());
    QVERIFY(!dialog.exec());
    QCOMPARE(events, QStringList{"close open=0"});
  }

  void statusTextReachesOnlyAnOpenChooserWithTheFlag() {
    picsort::options::FolderBrowseDialog dialog;
    QStringList shownTexts;
    dialog.onShow = [&](QObject*) { dialog.setStatusText(QStringLiteral("from onShow")); };
    dialog.onSelectionChange = [&](QObject*) { dialog.setStatusText(dialog.selectedFolder()); };

    ScriptedModal script;
    const auto play = [&](const FolderRequest& request) {
      request.shown([&](const QString& text) { shownTexts << text; });
      request.selectionChanged(QStringLiteral("/x"));
    };
    script.folder(QStringLiteral("/x"), play);
    QVERIFY(dialog.exec());
    QVERIFY(shownTexts.isEmpty());
    QCOMPARE(dialog.statusText(), QStringLiteral("/x"));

    dialog.setListedOptions({F::ReturnOnlyFileSystemFolders, F::StatusText});
    script.folder(QStringLiteral("/x"), play);
    QVERIFY(dialog.exec());
    // onShow runs before the chooser counts as open, so only the selection's text is shown.
    QCOMPARE(shownTexts, QStringList{"/x"});

    // After exec the chooser is gone; the text is only stored.
    dialog.setStatusText(QStringLiteral("later"));
    QCOMPARE(shownTexts, QStringList{"/x"});
    QCOMPARE(dialog.statusText(), QStringLiteral("later"));
  }

  // The program's own chooser: it starts inside the root, keeps to it, shows
  // the status line and reports the selection.
  void desktopChooserKeepsToTheRoot() {
    TempHome home;
    const QString root = home.makeFolder(QStringLiteral("card"));
    const QString sub = home.makeFolder(QStringLiteral("card/DCIM"));
    picsort::options::FolderBrowseDialog dialog;
    dialog.setRootFolder(root + QStringLiteral("/"));
    dialog.setStartFolder(home.root());  // outside the root
    dialog.setListedOptions({F::ReturnOnlyFileSystemFolders, F::StatusText});
    dialog.setStatusText(QStringLiteral("最初"));
    QStringList selections;
    dialog.onSelectionChange = [&](QObject*) {
      selections << dialog.selectedFolder();
      dialog.setStatusText(dialog.selectedFolder());
    };

    QString startedIn, firstStatus, statusAfterSelection, afterLeaving;
    std::function<void()> act = [&] {
      // The chooser counts as open once it is up.
      if (!dialog.isOpen()) return QTimer::singleShot(10, act);
      auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      QVERIFY(chooser);
      startedIn = chooser->directory().absolutePath();
      auto* status = chooser->findChild<QLabel*>(QStringLiteral("statusText"));
      QVERIFY(status);
      firstStatus = status->text();
      chooser->setDirectory(sub);
      Q_EMIT chooser->directoryEntered(sub);
      QApplication::processEvents();
      statusAfterSelection = status->text();
      Q_EMIT chooser->directoryEntered(home.root());
      afterLeaving = chooser->directory().absolutePath();
      chooser->setDirectory(sub);
      QMetaObject::invokeMethod(chooser, "accept");
    };
    QTimer::singleShot(0, act);
    QVERIFY(dialog.exec());
    QCOMPARE(startedIn, root);
    QCOMPARE(firstStatus, QStringLiteral("最初"));
    QCOMPARE(statusAfterSelection, sub);
    QCOMPARE(afterLeaving, root);
    QVERIFY(selections.contains(sub));
    QCOMPARE(dialog.selectedFolder(), sub);
  }
};

QTEST_MAIN(FolderDialogTest)
#include "folder_dialog_test.moc"
