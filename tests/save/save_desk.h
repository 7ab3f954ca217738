// A main window over a temporary folder of pattern BMP pictures, for the
// save and clipboard tests.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

#include "app/main_window.h"
#include "graphics/dib.h"
#include "tests/support/temp_home.h"

namespace picsort::testing {

class SaveDesk {
 public:
  // Writes `names` (each width × height, its own pattern; JPEG for names
  // ending in .jpg, else BMP) into root()/pics and opens the folder at 100 %;
  // the first picture is shown.
  SaveDesk(const QStringList& names, int width, int height);
  ~SaveDesk();

  TempHome home;
  QString folder;
  std::unique_ptr<picsort::app::MainWindow> window;

  // The displayed picture as the control renders it now.
  graphics::Dib displayed() const;
  // The names in `path`, hidden ones included, sorted.
  static QStringList entries(const QString& path);
  // The bytes of a file (empty when it cannot be read).
  static QByteArray bytes(const QString& path);
};

// True when both pictures have the same size and the same colour at every pixel.
bool samePixels(const graphics::Dib& a, const graphics::Dib& b);

}  // namespace picsort::testing
