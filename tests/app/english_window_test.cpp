// The window in English: with the English translation installed as the
// program installs it for an English locale, captions, hints and the menus
// read in English, and the Japanese texts stay where no translation exists.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include "app/application_setup.h"
#include "app/main_window.h"
#include "app/ui_language.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_controls.h"

using picsort::testing::control;
using picsort::testing::TempHome;

class EnglishWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    const picsort::app::UiLanguage english = picsort::app::chooseUiLanguage({"", "", "", "en_US.UTF-8"});
    const std::string file =
        picsort::app::translationFile(QCoreApplication::applicationDirPath().toStdString(), english);
    QVERIFY2(!file.empty(), "no translation file");
    picsort::app::setUpLanguage(*qApp, english, QString::fromStdString(file));
  }

  void captionsHintsAndMenusReadInEnglish() {
    TempHome home;
    picsort::app::MainWindow window({});
    QCOMPARE(window.menuBar()->actions().constFirst()->text(), QStringLiteral("&File"));
    QCOMPARE(control<QAction>(window, "N10").text(), QStringLiteral("Move to Trash"));
    QCOMPARE(control<QToolButton>(window, "ToolButton1").text(), QStringLiteral("New Folder"));
    QCOMPARE(control<QToolButton>(window, "ToolButton1").toolTip(),
             QStringLiteral("Makes a new folder in the folder on show"));
    QCOMPARE(control<QAction>(window, "Undo1").text(), QStringLiteral("Undo (Copy/Move)"));
    // Keys keep their meaning whatever the language.
    QCOMPARE(control<QAction>(window, "N10").shortcut(), QKeySequence(Qt::Key_Delete));
    QCOMPARE(QLocale().language(), QLocale::English);
  }
};

QTEST_MAIN(EnglishWindowTest)
#include "english_window_test.moc"
