#include "app/program_icon.h"

#include <QDir>

namespace picsort::app {

QIcon programIcon() {
  QIcon icon;
  const QDir folder(QStringLiteral(":/picsort/icons"));
  for (const QString& name : folder.entryList({QStringLiteral("*.png")}, QDir::Files))
    icon.addFile(folder.filePath(name));
  return icon;
}

}  // namespace picsort::app
