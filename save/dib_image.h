// The in-memory picture as a Qt image, for the clipboard and the previews.
#pragma once

#include <QImage>

#include "graphics/dib.h"

namespace picsort::save {

// An independent copy of `picture`: 8-bit pictures stay indexed with their
// colour table, everything else becomes 24-bit RGB; a null image for an empty one.
QImage toQImage(const graphics::Dib& picture);

}  // namespace picsort::save
