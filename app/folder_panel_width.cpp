#include "app/folder_panel_width.h"

#include <QEvent>
#include <QListView>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <algorithm>

#include "settings/extra_settings.h"

namespace picsort::app {

int grownFolderPanelWidth(int width, int height, int fitting) {
  const int room = width - kDesignedFolderPanelWidth;
  const int pictureWants = height * 4 / 3;
  if (fitting <= kDesignedFolderPanelWidth || room <= pictureWants) return kDesignedFolderPanelWidth;
  return std::min(fitting, kDesignedFolderPanelWidth + (room - pictureWants));
}

int fittingFolderPanelWidth(const QListView& list) {
  const QStyle& style = *list.style();
  const int text = list.fontMetrics().horizontalAdvance(QStringLiteral("IMG_0000.JPG (+DNG,XMP)"));
  // The item's own margins, the list's frame and its vertical scroll bar.
  const int item = 2 * (style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
  const int frame = 2 * list.frameWidth();
  const int scrollBar = style.pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
  return text + item + frame + scrollBar;
}

FolderPanelSizer::FolderPanelSizer(QSplitter& splitter, const QListView& fileList, settings::ExtraSettings& settings,
                                   QObject* parent)
    : QObject(parent), splitter_(splitter), fileList_(fileList), settings_(settings) {
  if (const int kept = settings_.folderPanelWidth(); kept > 0) {
    splitter_.setSizes({kept, std::max(1, splitter_.width() - kept)});
    grownWidth_ = -1;
  }
  // A drag by the user: that width holds from now on, across restarts.
  connect(&splitter_, &QSplitter::splitterMoved, this, [this] {
    settings_.setFolderPanelWidth(splitter_.sizes().value(0));
    grownWidth_ = -1;
  });
  splitter_.installEventFilter(this);
}

bool FolderPanelSizer::eventFilter(QObject* watched, QEvent* event) {
  // After the splitter has shared out its new size itself.
  if (watched == &splitter_ && event->type() == QEvent::Resize)
    QMetaObject::invokeMethod(this, &FolderPanelSizer::grow, Qt::QueuedConnection);
  return false;
}

void FolderPanelSizer::grow() {
  const QList<int> sizes = splitter_.sizes();
  if (sizes.size() < 2) return;
  // At the first size: a width restored from 設定.ini that the growth itself gives (saved at the
  // last close) keeps growing and shrinking with the window; any other stays as it is.
  if (grownWidth_ == 0) {
    const bool grown = sizes[0] >= kDesignedFolderPanelWidth && sizes[0] <= fittingFolderPanelWidth(fileList_);
    grownWidth_ = grown ? sizes[0] : -1;
  }
  if (grownWidth_ < 0 || sizes[0] != grownWidth_) return;
  const int total = sizes[0] + sizes[1];
  const int width = grownFolderPanelWidth(total, splitter_.height(), fittingFolderPanelWidth(fileList_));
  grownWidth_ = width;
  if (width != sizes[0]) splitter_.setSizes({width, total - width});
}

}  // namespace picsort::app
