// The thumbnail window shown or closed, and following the main window.
#include "thumbs/thumbnail_commands.h"

#include <QAction>
#include <QApplication>
#include <QToolButton>

#include "app/settings_list.h"
#include "app/settings_table.h"
#include "thumbs/thumbnail_window.h"
#include "view/folder_widgets.h"

namespace picsort::thumbs {

namespace s = app::settings;

ThumbnailCommands::ThumbnailCommands(app::WindowContext& window, const Controls& controls, QObject* parent)
    : QObject(parent), window_(window), controls_(controls), thumbnailWindow_(new ThumbnailWindow(window)) {
  setObjectName(QStringLiteral("thumbnailCommands"));
  connect(controls_.thumbnailsItem, &QAction::triggered, this, &ThumbnailCommands::toggleWindow);
  connect(controls_.thumbnailsButton, &QToolButton::clicked, this, &ThumbnailCommands::toggleWindow);
  connect(thumbnailWindow_, &ThumbnailWindow::closed, this, [this] { shown_ = false; });
}

void ThumbnailCommands::toggleWindow() {
  // 1. Shown: close it (its close handling runs).
  if (shown_) {
    thumbnailWindow_->close();
    shown_ = false;
    return;
  }
  // 2., 3. Where it was last closed, else beside the folder panel.
  const QWidget& main = window_.window();
  const int top = window_.settings().integerOr(s::thumbTop, main.y() + controls_.folderPanel->mapTo(&main, QPoint()).y());
  const int left = window_.settings().integerOr(s::thumbLeft, main.x() - 20);
  thumbnailWindow_->move(left, top);
  // 4. Show it (the cells are made and the first page built), then the flag.
  thumbnailWindow_->show();
  shown_ = true;
}

void ThumbnailCommands::followOpen(QObject* caller) {
  if (!shown_ || caller == thumbnailWindow_) return;
  QApplication::processEvents();
  // The window may have been closed while the messages ran.
  if (shown_) thumbnailWindow_->followOpened();
}

void ThumbnailCommands::rebuild() {
  if (shown_) thumbnailWindow_->buildPages();
}

void ThumbnailCommands::afterDeletion() {
  if (!shown_) return;
  QApplication::processEvents();
  if (!shown_) return;
  if (window_.fileList().count() > 5) {
    thumbnailWindow_->ScrollBar1Change();
  } else {
    thumbnailWindow_->buildPages();
  }
}

void ThumbnailCommands::hideAtClose() {
  if (shown_) thumbnailWindow_->hide();
}

}  // namespace picsort::thumbs
