// Tool-bar and button images: the desktop's icon theme where it has them,
// otherwise simple pictures drawn by the program itself.
#pragma once

#include <QIcon>

namespace picsort::app {

enum class Glyph {
  NewFolder,
  SaveJpeg,
  Undo,
  Zoom,
  Original,
  Rotate,
  Thumbnails,
  Settings,
  Exit,
  Trash,
  Desktop,
  Home
};

// The icon for `glyph`, from the theme or drawn.
QIcon glyphIcon(Glyph glyph);

}  // namespace picsort::app
