// The placeholder picture of a thumbnail that could not be decoded.
#pragma once

#include <QImage>

namespace picsort::thumbs {

// 128 × 96: a pale blue field in a blue frame with the black words
// 表示できませんでした in its middle. Drawn once, then shared.
const QImage& placeholderPicture();

}  // namespace picsort::thumbs
