// Qt's standard buttons speak Japanese once the translations are loaded; an
// English start uses the translation loaded for the terminal, or speaks
// Japanese without it.
#include "app/application_setup.h"

#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include "app/ui_language.h"

class ApplicationSetupTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void standardButtonsReadJapanese() {
    picsort::app::loadJapaneseTranslations(*qApp);
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No);
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')).left(5),
             QStringLiteral("キャンセル"));
    QVERIFY(box.button(QDialogButtonBox::Yes)->text().startsWith(QStringLiteral("はい")));
    QVERIFY(box.button(QDialogButtonBox::No)->text().startsWith(QStringLiteral("いいえ")));
  }

  void englishUsesTheLoadedTranslationOrFallsBackToJapanese_data() {
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("errorCaption");
    QTest::newRow("translation loaded") << true << static_cast<int>(QLocale::English) << QStringLiteral("Error");
    QTest::newRow("no translation file") << false << static_cast<int>(QLocale::Japanese) << QStringLiteral("エラー");
  }

  void englishUsesTheLoadedTranslationOrFallsBackToJapanese() {
    QFETCH(bool, loaded);
    QFETCH(int, language);
    QFETCH(QString, errorCaption);
    const std::string file = picsort::app::translationFile(QCoreApplication::applicationDirPath().toStdString(),
                                                           picsort::app::UiLanguage::English);
    QTranslator english;
    if (loaded) QVERIFY(english.load(QString::fromStdString(file)));
    QLocale::setDefault(QLocale(QLocale::C));
    picsort::app::setUpLanguage(*qApp, picsort::app::UiLanguage::English, english);
    QCOMPARE(static_cast<int>(QLocale().language()), language);
    // The terminal's translator serves the application itself: the file is not loaded a second time.
    QCOMPARE(QCoreApplication::translate("picsort::import::ImportDialog", "エラー"), errorCaption);
    QCoreApplication::removeTranslator(&english);
  }

  void gothicFontWhenInstalled() {
    picsort::app::useGothicFont(*qApp);
    QCOMPARE(QApplication::font().pixelSize(), 12);
    QVERIFY(QApplication::font().family().startsWith(QStringLiteral("IPA")));
  }
};

QTEST_MAIN(ApplicationSetupTest)
#include "application_setup_test.moc"
