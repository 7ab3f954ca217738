#include "app/destination_page.h"

#include <QPainter>

namespace picsort::app {

DestinationPage::DestinationPage(const QString& heading, QWidget* parent) : QWidget(parent), heading_(heading) {}

void DestinationPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect line(4, 1, width() - 8, 15);
  painter.setPen(Qt::white);
  painter.drawText(line.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter, heading_);
  painter.setPen(QColor(0, 0, 0x80));
  painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, heading_);
}

}  // namespace picsort::app
