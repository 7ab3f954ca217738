// The window in English: with the English translation installed as the
// program installs it for an English locale, captions, hints and the menus
// read in English, and the Japanese texts stay where no translation exists.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

#include "app/application_setup.h"
#include "app/main_window.h"
#include "app/ui_language.h"
#include "culling/shooting_text.h"
#include "rotateimage/rotate_image_widget.h"
#include "tests/sorting/sorting_desk.h"
#include "tests/support/person_clicks.h"
#include "tests/support/scripted_modal.h"
#include "tests/support/temp_home.h"
#include "tests/support/url_recorder.h"
#include "tests/support/window_controls.h"
#include "view/folder_widgets.h"

using picsort::platform::MsgAnswer;
using picsort::testing::control;
using picsort::testing::personClick;
using picsort::testing::ScriptedModal;
using picsort::testing::SortingDesk;
using picsort::testing::TempHome;

class EnglishWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    const picsort::app::UiLanguage english = picsort::app::chooseUiLanguage({"", "", "", "en_US.UTF-8"});
    const std::string file =
        picsort::app::translationFile(QCoreApplication::applicationDirPath().toStdString(), english);
    QVERIFY2(!file.empty(), "no translation file");
    static QTranslator translation;
    QVERIFY(translation.load(QString::fromStdString(file)));
    picsort::app::setUpLanguage(*qApp, english, translation);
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
    QCOMPARE(control<QAction>(window, "NextPane").text(), QStringLiteral("Next Pane"));
    // What a screen reader says.
    QCOMPARE(control<QWidget>(window, "FileListBox1").accessibleName(), QStringLiteral("File list"));
    QCOMPARE(control<QWidget>(window, "fol3b").accessibleName(), QStringLiteral("Destination 3 (no folder)"));
    QCOMPARE(window.pictureControl().accessibleName(), QStringLiteral("Picture (none shown)"));
    // Keys keep their meaning whatever the language.
    QCOMPARE(control<QAction>(window, "N10").shortcut(), QKeySequence(Qt::Key_Delete));
    QCOMPARE(QLocale().language(), QLocale::English);
  }

  // The dialogs the window builds at its start, and the boxes whose caption
  // the commands set, speak the same language as the main window.
  void dialogsAndBoxCaptionsReadInEnglish() {
    TempHome home;
    picsort::app::MainWindow window({});
    auto& options = control<QDialog>(window, "optForm");
    QCOMPARE(options.windowTitle(), QStringLiteral("Options"));
    auto& pages = control<QTabWidget>(options, "PageControl1");
    QCOMPARE(pages.tabText(0), QStringLiteral("Display"));
    QCOMPARE(pages.tabText(1), QStringLiteral("Folders"));
    QCOMPARE(pages.tabText(2), QStringLiteral("Editors"));
    QCOMPARE(control<QPushButton>(options, "okbutton").text(), QStringLiteral("Save"));
    QCOMPARE(control<QPushButton>(options, "canselbutton").text(), QStringLiteral("Cancel"));

    auto& fileName = control<QDialog>(window, "renamedia");
    QCOMPARE(fileName.windowTitle(), QStringLiteral("Rename File"));
    QCOMPARE(control<QPushButton>(fileName, "Button1").text(), QStringLiteral("OK"));
    QCOMPARE(control<QPushButton>(fileName, "Button2").text(), QStringLiteral("Cancel"));

    QCOMPARE(control<QComboBox>(window, "AngleBox").currentText(), QStringLiteral("Rotation"));
    QCOMPARE(control<QComboBox>(window, "AlengBox").currentText(), QStringLiteral("Filter"));
    QCOMPARE(control<QComboBox>(window, "ScaleBox").currentText(), QStringLiteral("Zoom"));
    QCOMPARE(control<QComboBox>(window, "ComboBox1").currentText(), QStringLiteral("Saved folders"));
  }

  // Messages the commands show, captured as the user would read them.
  void messageBoxesReadInEnglish() {
    TempHome home;
    picsort::app::MainWindow window({});
    ScriptedModal script;
    script.message(MsgAnswer::Ok,
                   QStringLiteral("No folder to import from is set\n\n"
                                  "Set it in Options (Ctrl+O), on the page “Other”, under “Import from Card”."));
    control<QAction>(window, "N15").trigger();
    QCOMPARE(script.last().caption, QStringLiteral("Import Stopped"));

    const QString gone = home.root() + QStringLiteral("/gone");
    script.message(MsgAnswer::Ok, QStringLiteral("The folder “%1” cannot be opened.").arg(gone));
    QVERIFY(!window.goToFolder(gone));
    QCOMPARE(script.last().caption, QStringLiteral("Error"));
  }

  // The warning before a delete that bypasses the trash, refused.
  void deleteWarningReadsInEnglish() {
    SortingDesk desk({QStringLiteral("a.bmp")});
    ScriptedModal script;
    script.message(MsgAnswer::Cancel, QStringLiteral("a.bmp will be deleted without going to the trash.\n\n"
                                                     "A deleted file cannot be brought back.\n\nDelete it?"));
    control<QAction>(*desk.window, "Delete1").trigger();
    QCOMPARE(script.last().caption, QStringLiteral("Warning!"));
    QVERIFY(QFileInfo::exists(desk.card + QStringLiteral("/a.bmp")));
  }

  // A clash says in English why the file-name dialog opened, and the copy
  // kept under the same name gets the English prefix.
  void aClashReadsInEnglishAndPrefixesInEnglish() {
    SortingDesk desk({QStringLiteral("a.bmp"), QStringLiteral("b.bmp")});
    const QString x = desk.destination(1, QStringLiteral("x"));
    desk.home.writeFile(QStringLiteral("x/a.bmp"), "older picture");
    ScriptedModal script;
    QString reason;
    script.dialog(QStringLiteral("FileNameDialog"), [&reason](QDialog& dialog) {
      dialog.show();
      reason = control<QLabel>(dialog, "reasonLabel").text();
      personClick(control<QPushButton>(dialog, "Button1"));
      return dialog.result();
    });
    personClick(control<QPushButton>(*desk.window, "fol1b"));
    QCOMPARE(
        reason,
        QStringLiteral("The folder “%1/” already holds a file named “a.bmp”.\nGive the picture another name.").arg(x));
    QCOMPARE(SortingDesk::entries(x), (QStringList{"Copy_a.bmp", "a.bmp"}));
  }

  // F1 opens the English help, which the build puts beside the program.
  void f1OpensTheEnglishHelp() {
    TempHome home;
    picsort::testing::UrlRecorder desktop;
    picsort::app::MainWindow window({});
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window.fileList(), Qt::Key_F1);
    const QString help = window.programFolder() + QStringLiteral("/help-en.html");
    QCOMPARE(desktop.urls, QList<QUrl>{QUrl::fromLocalFile(help)});
    QFile file(help);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("<html lang=\"en\">"));
  }

  // A failed save names its cause in English, from the window's own words.
  void saveFailureReadsInEnglish() {
    SortingDesk desk({QStringLiteral("a.bmp")});
    const QString missing = desk.home.root() + QStringLiteral("/gone/out.bmp");
    ScriptedModal script;
    script.saveFile(missing).message(
        MsgAnswer::Ok,
        QStringLiteral("The picture “%1” could not be saved.\nThe folder to save into cannot be found.").arg(missing));
    control<QAction>(*desk.window, "BMP1").trigger();
    QCOMPARE(script.last().caption, QStringLiteral("Save Stopped"));
  }

  // The shooting data in English words around the same numbers; a RAW
  // picture shown smaller than its sensor says so, and a missing value is left out.
  void shootingDataReadsInEnglish() {
    picsort::shooting::ShootingData data;
    data.make = "PICSORT", data.model = "PICSORT X1", data.exposureSeconds = 1.0 / 250, data.fNumber = 2.8;
    data.iso = 400, data.focalLengthMm = 35, data.focalLength35mm = 52, data.exposureBiasEv = 0.7;
    data.taken = picsort::shooting::TakenAt{2026, 5, 3, 14, 22, 5};
    data.sensorSize = picsort::shooting::PixelSize{6000, 4000}, data.fileBytes = 3355443;
    QCOMPARE(picsort::culling::ShootingText::lines(data, QSize(1620, 1080)),
             (QStringList{"PICSORT X1", "1/250 s   f/2.8   ISO 400   +0.7 EV", "35 mm (52 mm equiv.)",
                          "2026-05-03 14:22:05", "1620 × 1080 pixels (sensor 6000 × 4000)   3.2 MB"}));
    data.focalLengthMm.reset();
    data.exposureSeconds.reset();
    QCOMPARE(picsort::culling::ShootingText::lines(data, QSize(6000, 4000)).mid(1, 2),
             (QStringList{"f/2.8   ISO 400   +0.7 EV", "52 mm equiv."}));
    QCOMPARE(picsort::culling::ShootingText::lines({}, QSize(10, 10)),
             (QStringList{"No shooting data", "10 × 10 pixels"}));
  }
};

QTEST_MAIN(EnglishWindowTest)
#include "english_window_test.moc"
