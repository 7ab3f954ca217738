// Qt's standard buttons speak Japanese once the translations are loaded.
#include "app/application_setup.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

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

  void gothicFontWhenInstalled() {
    picsort::app::useGothicFont(*qApp);
    QCOMPARE(QApplication::font().pixelSize(), 12);
    QVERIFY(QApplication::font().family().startsWith(QStringLiteral("IPA")));
  }
};

QTEST_MAIN(ApplicationSetupTest)
#include "application_setup_test.moc"
