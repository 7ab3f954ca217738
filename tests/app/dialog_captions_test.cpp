// Every dialog at its default size shows its caption and its controls' texts
// whole, in Japanese and in English: the window is as wide as its title needs,
// and no button, label or check box text is cut.
#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>

#include "app/main_window.h"
#include "app/ui_language.h"
#include "platform/caption_width.h"
#include "tests/support/cut_texts.h"
#include "tests/support/temp_home.h"

using picsort::testing::cutTexts;

class DialogCaptionsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void everyDialogShowsItsTextsWhole_data() {
    QTest::addColumn<bool>("english");
    QTest::newRow("Japanese") << false;
    QTest::newRow("English") << true;
  }

  void everyDialogShowsItsTextsWhole() {
    QFETCH(bool, english);
    // Removed from the application again when the row ends.
    QTranslator translation;
    if (english) {
      const std::string file = picsort::app::translationFile(QCoreApplication::applicationDirPath().toStdString(),
                                                             picsort::app::UiLanguage::English);
      QVERIFY(translation.load(QString::fromStdString(file)));
      QVERIFY(QCoreApplication::installTranslator(&translation));
    }
    picsort::testing::TempHome home;
    picsort::app::MainWindow window({});
    const QSet<QString> expected = {"NewFolderHereDialog", "NewFolderChosenDialog", "ImportFolderDialog",
                                    "FileNameDialog",      "JpegQualityDialog",     "ImportDialog",
                                    "OptionsDialog"};
    QSet<QString> seen;
    QStringList problems;
    for (QDialog* dialog : window.findChildren<QDialog*>()) {
      const QString qualified = QString::fromLatin1(dialog->metaObject()->className());
      const QString kind = qualified.mid(qualified.lastIndexOf(QLatin1Char(':')) + 1);
      seen << kind;
      dialog->show();
      QVERIFY(QTest::qWaitForWindowExposed(dialog));
      const int titleNeeds =
          QFontMetrics(QFontDatabase::systemFont(QFontDatabase::TitleFont)).horizontalAdvance(dialog->windowTitle()) +
          picsort::platform::kTitleBarControlsWidth;
      if (dialog->frameGeometry().width() < titleNeeds) {
        problems << QStringLiteral("%1: %2 px for its caption, %3 needed")
                        .arg(kind)
                        .arg(dialog->frameGeometry().width())
                        .arg(titleNeeds);
      }
      // Every page of every tab control in turn, so that no control stays unseen.
      QStringList cut = cutTexts(*dialog);
      for (QTabWidget* tabs : dialog->findChildren<QTabWidget*>()) {
        for (int page = 0; page < tabs->count(); ++page) {
          tabs->setCurrentIndex(page);
          QCoreApplication::processEvents();
          cut << cutTexts(*dialog);
        }
      }
      cut.removeDuplicates();
      if (!cut.isEmpty()) problems << kind + QStringLiteral(" cuts: ") + cut.join(QStringLiteral(" | "));
      dialog->hide();
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    for (const QString& kind : expected) QVERIFY2(seen.contains(kind), qPrintable(kind));
  }
};

QTEST_MAIN(DialogCaptionsTest)
#include "dialog_captions_test.moc"
