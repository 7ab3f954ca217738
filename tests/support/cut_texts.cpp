#include "tests/support/cut_texts.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace picsort::testing {

QStringList cutTexts(const QWidget& window) {
  QStringList cut;
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (!button->isVisible() || button->text().isEmpty()) continue;
    const QString text = QString(button->text()).remove(QLatin1Char('&'));
    bool fits = button->sizeHint().width() <= button->width();
    if (qobject_cast<const QPushButton*>(button)) {
      // A push button's text is drawn inside its contents rectangle.
      QStyleOptionButton option;
      option.initFrom(button);
      option.text = button->text();
      const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
      fits = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width() <= contents.width();
    }
    if (!fits) cut << text;
  }
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (!label->isVisible() || label->wordWrap() || label->text().isEmpty()) continue;
    if (label->fontMetrics().boundingRect(QRect(), 0, label->text()).width() > label->contentsRect().width()) {
      cut << label->text();
    }
  }
  return cut;
}

}  // namespace picsort::testing
