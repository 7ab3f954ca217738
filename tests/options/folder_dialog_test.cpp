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
using F = picsort::options::TFolderDialogListedFlag;

class FolderDialogTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void startsWithOnlyFileSystemFolders() {
    FolderBrowseDialog dialog;
    QVERIFY(dialog.Caption().isEmpty());
    QVERIFY(dialog.RootDir().isEmpty());
    QVERIFY(dialog.StartDir().isEmpty());
    QVERIFY(dialog.StatusText().isEmpty());
    QVERIFY(dialog.SelectedDir().isEmpty());
    QVERIFY(!dialog.isOpen());
    QCOMPARE(dialog.ListedFlags(), (picsort::options::ListedFlagSet{F::lfReturnOnlyFSDirs}));
    QCOMPARE(dialog.ListedFlagsToFlags(), 0x0001u);
    dialog.SetListedFlags({F::lfReturnOnlyFSDirs, F::lfStatusText});
    QCOMPARE(dialog.ListedFlagsToFlags(), 0x0005u);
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
    FolderBrowseDialog dialog;
    dialog.SetStartDir(folder);
    dialog.SetRootDir(folder);
    QCOMPARE(dialog.StartDir(), stored);
    QCOMPARE(dialog.RootDir(), stored);
  }

  void executeAsksWithItsTextsAndReturnsTheChoice() {
    QWidget owner;
    auto* dialog = new FolderBrowseDialog(&owner);
    dialog->SetCaption(QStringLiteral("コピー先のフォルダーを選択"));
    dialog->SetRootDir(QStringLiteral("/media/card/"));
    dialog->SetStartDir(QStringLiteral("/media/card/DCIM/"));
    dialog->SetStatusText(QStringLiteral("状態"));
    FolderRequest asked;
    ScriptedModal script;
    script.folder(QStringLiteral("/media/card/DCIM/100CANON"), [&](const FolderRequest& r) { asked = r; });
    QVERIFY(dialog->Execute());
    QCOMPARE(dialog->SelectedDir(), QStringLiteral("/media/card/DCIM/100CANON"));
    QCOMPARE(asked.caption, QStringLiteral("コピー先のフォルダーを選択"));
    QCOMPARE(asked.rootDir, QStringLiteral("/media/card"));
    QCOMPARE(asked.startDir, QStringLiteral("/media/card/DCIM"));
    // Without lfStatusText the chooser has no status line.
    QVERIFY(asked.statusText.isEmpty());

    dialog->SetListedFlags({F::lfReturnOnlyFSDirs, F::lfStatusText});
    script.folder(QStringLiteral("/media/card"), [&](const FolderRequest& r) { asked = r; });
    QVERIFY(dialog->Execute());
    QCOMPARE(asked.statusText, QStringLiteral("状態"));
  }

  // Without a start folder the chooser opens at the user's home, or at the root when one is set.
  void withoutAStartFolderTheChooserOpensAtHome() {
    TempHome home;
    FolderBrowseDialog dialog;
    FolderRequest asked;
    ScriptedModal script;
    script.folder(QString(), [&](const FolderRequest& r) { asked = r; });
    QVERIFY(!dialog.Execute());
    QCOMPARE(asked.startDir, qEnvironmentVariable("HOME"));
    QVERIFY(dialog.StartDir().isEmpty());

    dialog.SetRootDir(home.root());
    script.folder(QString(), [&](const FolderRequest& r) { asked = r; });
    QVERIFY(!dialog.Execute());
    QVERIFY(asked.startDir.isEmpty());
  }

  void cancelAfterAChoiceEmptiesSelectedDir() {
    FolderBrowseDialog dialog;
    ScriptedModal script;
    script.folder(QStringLiteral("/tmp")).folder(QString());
    QVERIFY(dialog.Execute());
    QCOMPARE(dialog.SelectedDir(), QStringLiteral("/tmp"));
    QVERIFY(!dialog.Execute());
    QVERIFY(dialog.SelectedDir().isEmpty());
    QVERIFY(!dialog.isOpen());
  }

  // The user's actions inside the chooser, played through the request's callbacks.
  void eventsFollowTheChooser() {
    FolderBrowseDialog dialog;
    dialog.SetStartDir(QStringLiteral("/a"));
    QStringList events;
    dialog.OnShow = [&](QObject* sender) {
      QCOMPARE(sender, &dialog);
      events << QStringLiteral("show");
    };
    dialog.OnSelectionChange = [&](QObject* sender) {
      QCOMPARE(sender, &dialog);
      events << QStringLiteral("select ") + dialog.SelectedDir();
    };
    dialog.OnClose = [&](QObject* sender) {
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
    QVERIFY(dialog.Execute());
    QCOMPARE(events, (QStringList{"show", "select /a/b", "select /a/c", "close open=0"}));

    events.clear();
    script.folder(QString());
    QVERIFY(!dialog.Execute());
    QCOMPARE(events, QStringList{"close open=0"});
  }

  void statusTextReachesOnlyAnOpenChooserWithTheFlag() {
    FolderBrowseDialog dialog;
    QStringList shownTexts;
    dialog.OnShow = [&](QObject*) { dialog.SetStatusText(QStringLiteral("from OnShow")); };
    dialog.OnSelectionChange = [&](QObject*) { dialog.SetStatusText(dialog.SelectedDir()); };

    ScriptedModal script;
    const auto play = [&](const FolderRequest& request) {
      request.shown([&](const QString& text) { shownTexts << text; });
      request.selectionChanged(QStringLiteral("/x"));
    };
    script.folder(QStringLiteral("/x"), play);
    QVERIFY(dialog.Execute());
    QVERIFY(shownTexts.isEmpty());
    QCOMPARE(dialog.StatusText(), QStringLiteral("/x"));

    dialog.SetListedFlags({F::lfReturnOnlyFSDirs, F::lfStatusText});
    script.folder(QStringLiteral("/x"), play);
    QVERIFY(dialog.Execute());
    // OnShow runs before the chooser counts as open, so only the selection's text is shown.
    QCOMPARE(shownTexts, QStringList{"/x"});

    // After Execute the chooser is gone; the text is only stored.
    dialog.SetStatusText(QStringLiteral("later"));
    QCOMPARE(shownTexts, QStringList{"/x"});
    QCOMPARE(dialog.StatusText(), QStringLiteral("later"));
  }

  // The program's own chooser: it starts inside the root, keeps to it, shows
  // the status line and reports the selection.
  void desktopChooserKeepsToTheRoot() {
    TempHome home;
    const QString root = home.makeFolder(QStringLiteral("card"));
    const QString sub = home.makeFolder(QStringLiteral("card/DCIM"));
    FolderBrowseDialog dialog;
    dialog.SetRootDir(root + QStringLiteral("/"));
    dialog.SetStartDir(home.root());  // outside the root
    dialog.SetListedFlags({F::lfReturnOnlyFSDirs, F::lfStatusText});
    dialog.SetStatusText(QStringLiteral("最初"));
    QStringList selections;
    dialog.OnSelectionChange = [&](QObject*) {
      selections << dialog.SelectedDir();
      dialog.SetStatusText(dialog.SelectedDir());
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
    QVERIFY(dialog.Execute());
    QCOMPARE(startedIn, root);
    QCOMPARE(firstStatus, QStringLiteral("最初"));
    QCOMPARE(statusAfterSelection, sub);
    QCOMPARE(afterLeaving, root);
    QVERIFY(selections.contains(sub));
    QCOMPARE(dialog.SelectedDir(), sub);
  }
};

QTEST_MAIN(FolderDialogTest)
#include "folder_dialog_test.moc"
