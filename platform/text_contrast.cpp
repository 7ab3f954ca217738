#include "platform/text_contrast.h"

#include <algorithm>
#include <cmath>

namespace picsort::platform {

namespace {

double linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

QColor mixed(const QColor& from, const QColor& to, double share) {
  const QColor a = from.toRgb();
  const QColor b = to.toRgb();
  auto channel = [share](float x, float y) { return static_cast<float>(x + (y - x) * share); };
  return QColor::fromRgbF(channel(a.redF(), b.redF()), channel(a.greenF(), b.greenF()), channel(a.blueF(), b.blueF()));
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b) {
  const double la = relativeLuminance(a);
  const double lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool isLightPalette(const QPalette& palette) {
  const QColor window = palette.color(QPalette::Window);
  return contrastRatio(window, Qt::black) >= contrastRatio(window, Qt::white);
}

QColor readableOn(const QColor& colour, const QColor& background) {
  // A translucent colour (Qt's placeholder grey) as it shows on the background.
  QColor wanted = mixed(background, colour, colour.alphaF());
  wanted.setAlpha(255);
  if (contrastRatio(wanted, background) >= kReadableContrast) return colour.alpha() == 255 ? colour : wanted;
  const QColor end = contrastRatio(background, Qt::black) >= contrastRatio(background, Qt::white) ? QColor(Qt::black)
                                                                                                  : QColor(Qt::white);
  // The contrast grows steadily on the way to `end`, which itself reaches at least 4.58 on any colour.
  constexpr int kSteps = 40;
  for (int step = 1; step < kSteps; ++step) {
    const QColor candidate = mixed(wanted, end, static_cast<double>(step) / kSteps);
    if (contrastRatio(candidate, background) >= kReadableContrast) return candidate;
  }
  return end;
}

QColor readableOnPalette(const QColor& wanted, const QPalette& palette) {
  if (!isLightPalette(palette)) return readableOn(wanted, palette.color(QPalette::Light));
  const QColor window = palette.color(QPalette::Window);
  const QColor button = palette.color(QPalette::Button);
  return readableOn(wanted, contrastRatio(window, Qt::black) <= contrastRatio(button, Qt::black) ? window : button);
}

QColor designTextColour(const QColor& design, const QPalette& palette) {
  return readableOnPalette(isLightPalette(palette) ? design : palette.color(QPalette::WindowText), palette);
}

}  // namespace picsort::platform
