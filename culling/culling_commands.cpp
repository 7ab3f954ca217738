#include "culling/culling_commands.h"

#include "culling/focus_check.h"
#include "culling/last_picture.h"
#include "culling/picture_info_commands.h"
#include "culling/position_line.h"
#include "culling/sorted_marks.h"
#include "culling/step_keys.h"

namespace picsort::culling {

CullingCommands::CullingCommands(session::WindowContext& window, view::ZoomCommands& zoom, QObject* parent)
    : QObject(parent),
      position_(new PositionLine(window)),
      pictureInfo_(new PictureInfoCommands(window, this)),
      focusCheck_(new FocusCheck(window, zoom, this)),
      stepKeys_(new StepKeys(window, this)),
      sortedMarks_(new SortedMarks(window, this)),
      lastPicture_(new LastPicture(window, this)) {
  setObjectName(QStringLiteral("cullingCommands"));
}

void CullingCommands::pictureShown() {
  focusCheck_->pictureChanged();
  position_->follow();
  pictureInfo_->pictureShown();
  lastPicture_->remember();
}

void CullingCommands::pictureCleared() {
  focusCheck_->pictureChanged();
  position_->follow();
  pictureInfo_->pictureCleared();
  lastPicture_->remember();
}

void CullingCommands::pictureSorted(const QString& source) { sortedMarks_->pictureSorted(source); }

void CullingCommands::sortUndone(const QString& source) { sortedMarks_->sortUndone(source); }

bool CullingCommands::reopenLastPicture(view::FolderNavigation& navigation) { return lastPicture_->reopen(navigation); }

}  // namespace picsort::culling
