#include "app/destination_page.h"

#include <QPainter>
#include <QPalette>

#include "platform/text_contrast.h"

namespace picsort::app {

HeadingColours headingColours(const QPalette& palette) {
  if (platform::isLightPalette(palette))
    return {platform::readableOnPalette(QColor(0, 0, 0x80), palette), palette.color(QPalette::Light)};
  return {platform::readableOnPalette(palette.color(QPalette::Link), palette), QColor()};
}

DestinationPage::DestinationPage(const QString& heading, QWidget* parent) : QWidget(parent), heading_(heading) {}

QFont fittedHeadingFont(const QFont& font, const QString& heading, int width) {
  QFont fitted = font;
  for (int pixels = QFontInfo(font).pixelSize();
       pixels > 8 && QFontMetrics(fitted).horizontalAdvance(heading) > width;) {
    fitted.setPixelSize(--pixels);
  }
  return fitted;
}

void DestinationPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect line = headingRect();
  painter.setFont(fittedHeadingFont(font(), heading_, line.width()));
  const HeadingColours colours = headingColours(palette());
  if (colours.shadow.isValid()) {
    painter.setPen(colours.shadow);
    painter.drawText(line.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter, heading_);
  }
  painter.setPen(colours.text);
  painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, heading_);
}

}  // namespace picsort::app
