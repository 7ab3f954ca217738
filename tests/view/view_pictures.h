// Picture files for the main window's view tests.
#pragma once

#include <QString>

namespace picsort::testing {

// Writes a 24-bit BMP of `width` × `height` with a colour gradient as
// `folder`/`name` and returns its path; an empty path when it could not be written.
QString writePicture(const QString& folder, const QString& name, int width, int height);

}  // namespace picsort::testing
