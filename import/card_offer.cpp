#include "import/card_offer.h"

#include <QEvent>
#include <algorithm>

namespace picsort::import {

CardOffer::CardOffer(QWidget* bottomBar) : QPushButton(bottomBar) {
  setObjectName(QStringLiteral("cardOffer"));
  setAutoDefault(false);
  setFocusPolicy(Qt::NoFocus);
  hide();
  bottomBar->installEventFilter(this);
}

void CardOffer::offer(const QString& label) {
  setText(tr("カード「%1」を取り込む（Ctrl+I）").arg(label));
  setToolTip(text());
  place();
  raise();
  show();
}

void CardOffer::withdraw() { hide(); }

bool CardOffer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) place();
  return QPushButton::eventFilter(watched, event);
}

void CardOffer::place() {
  // Over the zoom bar, as the feedback line: from the track bar to the AUTO button.
  QWidget* bar = parentWidget();
  const QWidget* from = bar->findChild<QWidget*>(QStringLiteral("TrackBar1"));
  const QWidget* to = bar->findChild<QWidget*>(QStringLiteral("AUTO"));
  const int left = from ? from->x() : 2;
  const int right = to ? to->x() - 4 : bar->width() - 2;
  setGeometry(left, 2, std::max(0, right - left), bar->height() - 4);
}

}  // namespace picsort::import
