// Every text of the main window and its dialogs reaches 4.5:1 against what it
// is drawn on, under Fusion with its light palette and with a dark one (and,
// run under Xvfb with the GTK3 theme, under the desktop's own palette): each
// window is rendered and each label, button, check box, group caption and page
// heading measured in the pixels, as a person sees it.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "app/destination_page.h"
#include "app/main_window.h"
#include "platform/text_contrast.h"
#include "tests/support/pictures.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_controls.h"
#include "thumbs/thumbnail_window.h"

using picsort::platform::contrastRatio;
using picsort::platform::kReadableContrast;
using picsort::testing::control;

namespace {

// Fusion's usual dark palette, as dark-theme guides set it.
QPalette fusionDark() {
  QPalette dark;
  const QColor window(53, 53, 53);
  dark.setColor(QPalette::Window, window);
  dark.setColor(QPalette::WindowText, Qt::white);
  dark.setColor(QPalette::Base, QColor(42, 42, 42));
  dark.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
  dark.setColor(QPalette::ToolTipBase, window);
  dark.setColor(QPalette::ToolTipText, Qt::white);
  dark.setColor(QPalette::Text, Qt::white);
  dark.setColor(QPalette::Button, window);
  dark.setColor(QPalette::ButtonText, Qt::white);
  dark.setColor(QPalette::BrightText, Qt::red);
  dark.setColor(QPalette::Link, QColor(42, 130, 218));
  dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
  dark.setColor(QPalette::HighlightedText, Qt::black);
  dark.setColor(QPalette::Light, QColor(80, 80, 80));
  dark.setColor(QPalette::Midlight, QColor(66, 66, 66));
  dark.setColor(QPalette::Mid, QColor(45, 45, 45));
  dark.setColor(QPalette::Dark, QColor(35, 35, 35));
  dark.setColor(QPalette::Shadow, QColor(20, 20, 20));
  dark.setColor(QPalette::PlaceholderText, QColor(160, 160, 160));
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    dark.setColor(QPalette::Disabled, role, QColor(127, 127, 127));
  return dark;
}

// The contrast of the text in `area` of `picture`: its most frequent colour is
// the background, and the pixel furthest from it is the text's full colour
// (anti-aliasing only mixes the text towards the background).
double textContrast(const QImage& picture, const QRect& area) {
  QHash<QRgb, int> counts;
  const QRect inside = area.intersected(picture.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) ++counts[picture.pixel(x, y)];
  QRgb background = 0;
  int most = -1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > most) {
      most = it.value();
      background = it.key();
    }
  }
  double strongest = 1.0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    strongest = std::max(strongest, contrastRatio(QColor(it.key()), QColor(background)));
  return strongest;
}

// Where `widget` draws its text, in its own coordinates; empty when it shows none.
QRect textArea(QWidget& widget) {
  if (auto* label = qobject_cast<QLabel*>(&widget)) {
    if (label->text().isEmpty() || !label->pixmap().isNull()) return {};
    return label->contentsRect();
  }
  if (auto* box = qobject_cast<QGroupBox*>(&widget)) {
    if (box->title().isEmpty()) return {};
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
  }
  if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
    if (button->text().isEmpty()) return {};
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    if (qobject_cast<QCheckBox*>(button))
      return button->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button);
    if (qobject_cast<QRadioButton*>(button))
      return button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
    return button->rect().adjusted(2, 2, -2, -2);
  }
  if (qobject_cast<picsort::app::DestinationPage*>(&widget)) return QRect(4, 1, widget.width() - 8, 15);
  return {};
}

QString nameOf(const QWidget& widget) {
  QString text;
  if (auto* label = qobject_cast<const QLabel*>(&widget)) text = label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(&widget)) text = button->text();
  if (auto* box = qobject_cast<const QGroupBox*>(&widget)) text = box->title();
  if (auto* page = qobject_cast<const picsort::app::DestinationPage*>(&widget)) text = page->heading();
  return QStringLiteral("%1 %2 「%3」")
      .arg(QString::fromLatin1(widget.metaObject()->className()), widget.objectName(), text.left(30));
}

// The texts of `window` on show below 4.5:1, each with its contrast.
QStringList unreadableTexts(QWidget& window) {
  // Icons are not text: the buttons show their captions alone while they are measured.
  for (auto* tool : window.findChildren<QToolButton*>()) tool->setToolButtonStyle(Qt::ToolButtonTextOnly);
  for (auto* push : window.findChildren<QPushButton*>()) push->setIcon(QIcon());
  QCoreApplication::processEvents();
  const QImage picture = window.grab().toImage();
  QStringList faults;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (!widget->isVisible() || !widget->isEnabled() || widget->window() != &window) continue;
    const QRect area = textArea(*widget);
    if (area.isEmpty()) continue;
    const QRect inWindow(widget->mapTo(&window, area.topLeft()), area.size());
    const double contrast = textContrast(picture, inWindow);
    if (contrast < kReadableContrast)
      faults << QStringLiteral("%1: %2:1").arg(nameOf(*widget)).arg(contrast, 0, 'f', 2);
  }
  return faults;
}

}  // namespace

class ContrastTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void everyTextIsReadable_data() {
    QTest::addColumn<QString>("theme");
    if (QApplication::platformName() == QLatin1String("offscreen")) {
      QTest::newRow("Fusion light") << QStringLiteral("light");
      QTest::newRow("Fusion dark") << QStringLiteral("dark");
    } else {
      // Under a display: the desktop's own theme and palette (QT_QPA_PLATFORMTHEME, GTK_THEME).
      QTest::newRow("desktop theme") << QStringLiteral("desktop");
    }
  }

  void everyTextIsReadable() {
    QFETCH(QString, theme);
    if (theme != QLatin1String("desktop")) {
      QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
      QApplication::setPalette(theme == QLatin1String("dark") ? fusionDark()
                                                              : QApplication::style()->standardPalette());
    } else if (qEnvironmentVariable("GTK_THEME").endsWith(QLatin1String(":dark"))) {
      // The GTK3 theme was loaded and gave its dark palette, or nothing here is measured as meant.
      QVERIFY(!picsort::platform::isLightPalette(QApplication::palette()));
    }
    picsort::testing::TempHome home;
    const QString card = home.makeFolder(QStringLiteral("card"));
    picsort::testing::writeBmp((card + QStringLiteral("/IMG_0001.bmp")).toStdString(), 64, 48, 1);
    picsort::app::MainWindow window({});
    window.goToFolder(card);
    for (int n = 1; n <= 18; ++n)
      control<QPushButton>(window, QStringLiteral("fol%1b").arg(n)).setText(QStringLiteral("旅行 %1").arg(n));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QStringList problems;
    auto& pages = control<QTabWidget>(window, "PageControl1");
    for (int page = 0; page < pages.count(); ++page) {
      pages.setCurrentIndex(page);
      problems << unreadableTexts(window);
    }
    // The move switch turns red while it moves.
    control<QCheckBox>(window, "delcheckf").setChecked(true);
    problems << unreadableTexts(window);
    control<QCheckBox>(window, "delcheckf").setChecked(false);

    // The thumbnail window: its page buttons.
    control<QToolButton>(window, "ToolButton6").click();
    auto* thumbnails = window.findChild<picsort::thumbs::ThumbnailWindow*>();
    QVERIFY(thumbnails && thumbnails->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(thumbnails));
    QTest::qWait(300);
    problems << unreadableTexts(*thumbnails);
    thumbnails->close();

    int dialogs = 0;
    for (QDialog* dialog : window.findChildren<QDialog*>()) {
      dialog->show();
      QVERIFY(QTest::qWaitForWindowExposed(dialog));
      ++dialogs;
      problems << unreadableTexts(*dialog);
      for (QTabWidget* tabs : dialog->findChildren<QTabWidget*>()) {
        for (int page = 0; page < tabs->count(); ++page) {
          tabs->setCurrentIndex(page);
          problems << unreadableTexts(*dialog);
        }
      }
      dialog->hide();
    }
    QVERIFY(dialogs >= 7);
    problems.removeDuplicates();
    QVERIFY2(problems.isEmpty(), qPrintable(theme + QStringLiteral(":\n") + problems.join(QLatin1Char('\n'))));
  }
};

QTEST_MAIN(ContrastTest)
#include "contrast_test.moc"
