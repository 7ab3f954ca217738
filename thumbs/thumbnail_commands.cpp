// The thumbnail window shown or closed, and following the main window.
#include "thumbs/thumbnail_commands.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QToolButton>

#include "platform/window_frame.h"
#include "platform/window_positions.h"
#include "session/session.h"
#include "settings/settings_list.h"
#include "settings/settings_table.h"
#include "settings/window_bounds.h"
#include "thumbs/thumb_placement.h"
#include "thumbs/thumbnail_window.h"

namespace picsort::thumbs {

namespace s = settings::line;

namespace {

settings::ScreenRect screenRect(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

}  // namespace

ThumbnailCommands::ThumbnailCommands(session::WindowServices& window, const Controls& controls, QObject* parent)
    : QObject(parent), window_(window), controls_(controls), thumbnailWindow_(new ThumbnailWindow(window)) {
  setObjectName(QStringLiteral("thumbnailCommands"));
  connect(controls_.thumbnailsItem, &QAction::triggered, this, &ThumbnailCommands::toggleWindow);
  connect(controls_.thumbnailsButton, &QToolButton::clicked, this, &ThumbnailCommands::toggleWindow);
  connect(thumbnailWindow_, &ThumbnailWindow::closed, this, [this] { shown_ = false; });
  connect(&window_.session(), &session::Session::entryRequested, this, &ThumbnailCommands::followOpen);
}

void ThumbnailCommands::toggleWindow() {
  // 1. Shown: close it (its close handling runs).
  if (shown_) {
    thumbnailWindow_->close();
    shown_ = false;
    return;
  }
  // 2., 3. Where the compositor places windows (Wayland), it places this one beside its parent, the
  // main window. Else where it was last closed, else beside the main window at the folder
  // panel's height; either way inside the screen that holds the main window.
  const std::optional<QPoint> framePlace = platform::windowPositionsSettable() ? placeWindow() : std::nullopt;
  // 4. Show it (the cells are made and the first page built), then the flag.
  thumbnailWindow_->show();
  // The place is the frame's.
  if (framePlace) platform::keepFrame(*thumbnailWindow_, std::nullopt, *framePlace);
  shown_ = true;
}

std::optional<QPoint> ThumbnailCommands::placeWindow() {
  const QWidget& main = window_.window();
  const QRect frame = main.frameGeometry();
  // The native window first, so that its frame counts in its size.
  thumbnailWindow_->winId();
  const QSize size = thumbnailWindow_->frameGeometry().size();
  const settings::ScreenRect area = screenRect(main.screen()->availableGeometry());
  const settings::ScreenRect beside =
      besideMainWindow(screenRect(frame), main.y() + controls_.folderPanel->mapTo(&main, QPoint()).y(), size.width(),
                       size.height(), area);
  const settings::ScreenRect wanted{window_.settings().integerOr(s::thumbLeft, beside.left),
                                    window_.settings().integerOr(s::thumbTop, beside.top), size.width(), size.height()};
  const settings::ScreenRect place = settings::boundWindow(wanted, {area}, size.width(), size.height());
  thumbnailWindow_->move(place.left, place.top);
  // A frame the window manager adds only at the show is put at the place then.
  return size == thumbnailWindow_->size() ? std::optional<QPoint>(QPoint(place.left, place.top)) : std::nullopt;
}

void ThumbnailCommands::followOpen() {
  if (shown_) thumbnailWindow_->followOpened();
}

void ThumbnailCommands::rebuild() {
  if (shown_) thumbnailWindow_->buildPages();
}

void ThumbnailCommands::afterDeletion() {
  if (!shown_) return;
  if (window_.session().entries().count() > 5) {
    thumbnailWindow_->reloadPage();
  } else {
    thumbnailWindow_->buildPages();
  }
}

void ThumbnailCommands::hideAtClose() {
  if (shown_) thumbnailWindow_->hide();
}

}  // namespace picsort::thumbs
