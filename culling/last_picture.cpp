#include "culling/last_picture.h"

#include "platform/file_ops.h"
#include "platform/qt_text.h"
#include "session/session.h"
#include "settings/extra_settings.h"
#include "view/folder_navigation.h"

namespace picsort::culling {

LastPicture::LastPicture(session::WindowServices& window, QObject* parent) : QObject(parent), window_(window) {
  setObjectName(QStringLiteral("lastPicture"));
}

void LastPicture::remember() {
  const QString folder = window_.session().entries().directory();
  if (folder.isEmpty()) return;
  window_.extraSettings().setLastPicture(folder, window_.session().picturePath());
}

bool LastPicture::reopen(view::FolderNavigation& navigation) {
  const settings::ExtraSettings& settings = window_.extraSettings();
  const QString folder = settings.lastFolder();
  if (!settings.reopenLastPicture() || folder.isEmpty() || !platform::isDirectory(platform::bytes(folder)))
    return false;
  const QString picture = settings.lastPicture();
  navigation.openPath(picture.isEmpty() || !picture.startsWith(folder) ? folder : picture, false);
  return true;
}

}  // namespace picsort::culling
