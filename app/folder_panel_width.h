// The folder panel's width in its splitter: as designed (139 px) at the
// designed window size; on a larger window the picture takes the extra width
// first, until its area is as wide as a 4:3 picture of its height, and then the
// panel, until common camera names with their group mark fit. Once the user
// drags the splitter, that width holds and is kept in picsort.ini.
#pragma once

#include <QObject>

class QListView;
class QSplitter;

namespace picsort::settings {
class ExtraSettings;
}

namespace picsort::app {

inline constexpr int kDesignedFolderPanelWidth = 139;

// The panel's width in a splitter of `width` × `height` (both panes) when the
// names fit at `fitting` px.
int grownFolderPanelWidth(int width, int height, int fitting);

// The width at which "IMG_0000.JPG (+DNG,XMP)" fits whole in `list`, frame and scroll bar included.
int fittingFolderPanelWidth(const QListView& list);

class FolderPanelSizer final : public QObject {
 public:
  // Sizes the first pane of `splitter`, the panel holding `fileList`; `settings` holds the user's width.
  FolderPanelSizer(QSplitter& splitter, const QListView& fileList, settings::ExtraSettings& settings,
                   QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void grow();

  QSplitter& splitter_;
  const QListView& fileList_;
  settings::ExtraSettings& settings_;
  // The width this sizer gave the panel last (0 before the first size, -1 once the user's width
  // holds); the panel grows by itself only while it still has it.
  int grownWidth_ = 0;
};

}  // namespace picsort::app
