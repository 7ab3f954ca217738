// The contrast of a text colour against its background, as WCAG 2 measures it,
// and the design's colours (navy headings, the red move switch) made readable
// on whatever palette the desktop gives.
#pragma once

#include <QColor>
#include <QPalette>

namespace picsort::platform {

// The least contrast at which normal-sized text counts as readable (WCAG 2, AA).
inline constexpr double kReadableContrast = 4.5;

// The ratio (L1 + 0.05) / (L2 + 0.05) of the relative luminances, the lighter
// on top: 1 for the same colour, 21 for black on white.
double contrastRatio(const QColor& a, const QColor& b);

// True when `palette`'s window background is light: black text on it stands out more than white.
bool isLightPalette(const QPalette& palette);

// `colour` when it reaches kReadableContrast on `background`; else `colour`
// mixed towards black (on a light background) or white (on a dark one) just
// far enough that it does, so its hue stays as far as it can. A translucent
// colour is taken as it shows on `background` and comes back opaque.
QColor readableOn(const QColor& colour, const QColor& background);

// `wanted` made readable on every surface `palette` draws text on: against the
// darker of its window and button colours on a light palette, against its
// light colour (the lightest face a style raises a button or a page to) on a
// dark one; text readable there is more so on any other surface.
QColor readableOnPalette(const QColor& wanted, const QPalette& palette);

// The colour of a text the design draws in `design` (navy) on `palette`'s
// window: that colour on a light palette, readable; the palette's own text
// colour on a dark one, where the design's colour would be dark on dark.
QColor designTextColour(const QColor& design, const QPalette& palette);

}  // namespace picsort::platform
