// Names typed into the file-name dialog that would leave the folder: the
// rename, the clash of a destination button and the clash on the desktop
// refuse them and keep the dialog open, and nothing leaves its folder.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "sorting/rename_dialog.h"
#include "tests/sorting/sorting_desk.h"
#include "tests/support/person_clicks.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/window_controls.h"

using picsort::platform::MsgAnswer;
using picsort::testing::control;
using picsort::testing::personClick;
using picsort::testing::ScriptedModal;
using picsort::testing::SortingDesk;

namespace {

const QString kRefused = QStringLiteral("ファイル名に使えない文字を使っています。");

}  // namespace

class TypedNamesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void namesThatLeaveTheFolderAreRefused_data() {
    QTest::addColumn<QString>("command");  // rename, destination or desktop
    QTest::addColumn<QString>("typed");
    const QStringList names = {QStringLiteral("../escape.bmp"), QStringLiteral("sub/into.bmp"),
                               QStringLiteral("a") + QChar(0) + QStringLiteral("b.bmp"), QStringLiteral("..")};
    for (const char* command : {"rename", "destination", "desktop"}) {
      for (const QString& name : names) {
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(command),
                                                             QString(name).replace(QChar(0), QStringLiteral("<NUL>")))))
            << QString::fromLatin1(command) << name;
      }
    }
  }

  void namesThatLeaveTheFolderAreRefused() {
    QFETCH(QString, command);
    QFETCH(QString, typed);
    SortingDesk desk({"a.bmp", "b.bmp"});
    // The folder the dialog's name applies to, with a clash where one is needed.
    QString folder = desk.card;
    if (command == QLatin1String("destination")) {
      folder = desk.destination(1, QStringLiteral("dest"));
      desk.home.writeFile(QStringLiteral("dest/a.bmp"), "clash");
    } else if (command == QLatin1String("desktop")) {
      folder = desk.home.desktop();
      desk.home.writeFile(QStringLiteral("home/Desktop/a.bmp"), "clash");
    }
    QVERIFY(QDir(folder).mkdir(QStringLiteral("sub")));
    const QStringList before = SortingDesk::entries(folder);
    const QString parent = QFileInfo(folder).absolutePath();
    const QStringList parentBefore = SortingDesk::entries(parent);

    ScriptedModal script;
    bool stayedOpen = false;
    script.dialog(QStringLiteral("FileNameDialog"), [&](QDialog& dialog) {
      auto& form = static_cast<picsort::sorting::FileNameDialog&>(dialog);
      form.show();
      control<QLineEdit>(form, "Edit1").setText(typed);
      personClick(control<QPushButton>(form, "Button1"));
      stayedOpen = form.isVisible();
      personClick(control<QPushButton>(form, "Button2"));
      return form.result();
    });
    script.message(MsgAnswer::Ok, kRefused);
    if (command == QLatin1String("rename")) {
      control<QAction>(*desk.window, "Rename1").trigger();
    } else if (command == QLatin1String("destination")) {
      personClick(control<QPushButton>(*desk.window, "fol1b"));
    } else {
      personClick(control<QPushButton>(*desk.window, "BitBtn1"));
    }

    QVERIFY(stayedOpen);
    QCOMPARE(script.pending(), 0);
    QCOMPARE(SortingDesk::entries(folder), before);
    QCOMPARE(SortingDesk::entries(parent), parentBefore);
    QVERIFY(SortingDesk::entries(folder + QStringLiteral("/sub")).isEmpty());
    QCOMPARE(SortingDesk::bytes(desk.card + QStringLiteral("/a.bmp")), desk.original("a.bmp"));
  }
};

QTEST_MAIN(TypedNamesTest)
#include "typed_names_test.moc"
