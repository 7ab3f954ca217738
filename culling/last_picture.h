// Where the user stopped: the folder and the picture on show are kept in
// picsort.ini as they change (saved with it at close), and a start without a
// path opens them again, unless the options turn this off.
#pragma once

#include <QObject>

#include "session/window_services.h"

namespace picsort::view {
class FolderNavigation;
}

namespace picsort::culling {

class LastPicture final : public QObject {
  Q_OBJECT

 public:
  LastPicture(session::WindowServices& window, QObject* parent);

  // The picture on show (or none) is the one to come back to.
  void remember();
  // At a start without a path: opens the folder and picture of the last
  // close; false (nothing done) when that is switched off, none was kept, or
  // the folder is gone, so that the start folder is opened instead. A picture
  // gone from a folder still there gives the folder's first picture.
  bool reopen(view::FolderNavigation& navigation);

 private:
  session::WindowServices& window_;
};

}  // namespace picsort::culling
