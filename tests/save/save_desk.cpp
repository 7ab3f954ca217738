#include "tests/save/save_desk.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include "rotateimage/rotate_image_widget.h"
#include "settings/settings_table.h"
#include "tests/support/pictures.h"
#include "tests/support/window_controls.h"

namespace picsort::testing {

namespace s = settings::line;

SaveDesk::SaveDesk(const QStringList& names, int width, int height) {
  folder = home.makeFolder(QStringLiteral("pics"));
  int seed = 0;
  for (const QString& name : names) {
    const std::string path = (folder + "/" + name).toStdString();
    const bool jpeg = name.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive);
    ++seed;
    if (!(jpeg ? writeJpeg(path, width, height, seed) : writeBmp(path, width, height, seed))) {
      QFAIL("picture not written");
    }
  }
  window = std::make_unique<picsort::app::MainWindow>(QStringList{});
  // Neither fitted nor a preset: the picture opens at the track bar's 100 %.
  window->settings().setRaw(s::zoomAutoFit, "0");
  window->settings().setRaw(s::zoomUseStandard, "0");
  QVERIFY(window->goToFolder(folder));
  QVERIFY(picsort::testing::openEnded(*window));
}

SaveDesk::~SaveDesk() = default;

graphics::Dib SaveDesk::displayed() const {
  graphics::Dib picture;
  window->pictureControl().engine().saveToBitmap(picture);
  return picture;
}

QStringList SaveDesk::entries(const QString& path) {
  return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray SaveDesk::bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool samePixels(const graphics::Dib& a, const graphics::Dib& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) return false;
    }
  }
  return true;
}

}  // namespace picsort::testing
