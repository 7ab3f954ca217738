// The contrast measure against known WCAG figures, and the design colours made
// readable: kept where they already are, moved only as far as needed elsewhere.
#include "platform/text_contrast.h"

#include <QPalette>
#include <QTest>

using picsort::platform::contrastRatio;
using picsort::platform::designTextColour;
using picsort::platform::kReadableContrast;
using picsort::platform::readableOn;

class TextContrastTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void ratiosMatchTheKnownFigures_data() {
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("the same colour") << QColor(0x35, 0x35, 0x35) << QColor(0x35, 0x35, 0x35) << 1.0;
    QTest::newRow("#777 on white, just below AA") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
    QTest::newRow("navy on dark grey") << QColor(0, 0, 128) << QColor(53, 53, 53) << 1.305;
  }

  void ratiosMatchTheKnownFigures() {
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY2(std::abs(contrastRatio(a, b) - ratio) < 0.01, qPrintable(QString::number(contrastRatio(a, b))));
    QCOMPARE(contrastRatio(a, b), contrastRatio(b, a));
  }

  void readableOnKeepsWhatIsReadableAndMovesTheRestJustEnough_data() {
    QTest::addColumn<QColor>("wanted");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("kept");
    QTest::newRow("navy on light grey") << QColor(0, 0, 128) << QColor(0xef, 0xef, 0xef) << true;
    QTest::newRow("navy on dark grey") << QColor(0, 0, 128) << QColor(53, 53, 53) << false;
    QTest::newRow("red on light grey") << QColor(225, 0, 0) << QColor(0xef, 0xef, 0xef) << false;
    QTest::newRow("link blue on Adwaita dark") << QColor(0x1b, 0x6a, 0xcb) << QColor(0x35, 0x35, 0x35) << false;
    QTest::newRow("translucent grey on white") << QColor(0, 0, 0, 128) << QColor(Qt::white) << false;
    QTest::newRow("mid grey on mid grey") << QColor(0x80, 0x80, 0x80) << QColor(0x77, 0x77, 0x77) << false;
  }

  void readableOnKeepsWhatIsReadableAndMovesTheRestJustEnough() {
    QFETCH(QColor, wanted);
    QFETCH(QColor, background);
    QFETCH(bool, kept);
    const QColor made = readableOn(wanted, background);
    QVERIFY2(contrastRatio(made, background) >= kReadableContrast, qPrintable(made.name()));
    QCOMPARE(made.alpha(), 255);
    if (kept) {
      QCOMPARE(made, wanted);
    } else {
      // Just enough: well below the black or white at the end of the way.
      QVERIFY2(contrastRatio(made, background) < kReadableContrast + 1.0, qPrintable(made.name()));
    }
  }

  void designColoursStayOnLightPalettesOnly() {
    QPalette light;
    light.setColor(QPalette::Window, QColor(0xef, 0xef, 0xef));
    light.setColor(QPalette::Button, QColor(0xef, 0xef, 0xef));
    light.setColor(QPalette::WindowText, Qt::black);
    QCOMPARE(designTextColour(QColor(0, 0, 128), light), QColor(0, 0, 128));
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::Light, QColor(80, 80, 80));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    QCOMPARE(designTextColour(QColor(0, 0, 128), dark), QColor(0xee, 0xee, 0xee));
  }
};

QTEST_MAIN(TextContrastTest)
#include "text_contrast_test.moc"
