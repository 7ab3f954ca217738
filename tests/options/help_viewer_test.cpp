// F1 where no program can show HTML: the message names the help file and the
// reason, instead of nothing happening.
#include <QDir>
#include <QTest>

#include "app/main_window.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/temp_home.h"
#include "view/folder_widgets.h"

using picsort::platform::MsgAnswer;
using picsort::testing::ScriptedModal;
using picsort::testing::TempHome;

class HelpViewerTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void withoutAViewerF1SaysWhy() {
    TempHome home;
    // No desktop opener on PATH, so nothing can show the help (and nothing is started).
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", home.makeFolder(QStringLiteral("empty-bin")).toUtf8());
    picsort::app::MainWindow window({});
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    ScriptedModal script;
    script.message(MsgAnswer::Ok);

    QTest::keyClick(&window.fileList(), Qt::Key_F1);

    qputenv("PATH", path);
    QCOMPARE(script.pending(), 0);
    QCOMPARE(script.last().caption, QStringLiteral("使い方"));
    const QString help = window.programFolder() + QStringLiteral("/使い方.html");
    QVERIFY2(script.last().text.startsWith(QStringLiteral("使い方「%1」を表示できませんでした。\n\n").arg(help)),
             qPrintable(script.last().text));
    QVERIFY(script.last().text.contains(QStringLiteral("ブラウザー")));
  }
};

QTEST_MAIN(HelpViewerTest)
#include "help_viewer_test.moc"
