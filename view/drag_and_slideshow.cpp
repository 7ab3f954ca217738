// Dragging and right presses on the picture and around it, and the slideshow.
#include "view/drag_and_slideshow.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "listing/companions.h"
#include "platform/qt_text.h"
#include "rotateimage/rotate_image_widget.h"
#include "settings/settings_list.h"
#include "settings/settings_table.h"
#include "view/file_drag.h"
#include "view/folder_widgets.h"

namespace picsort::view {

namespace s = settings::line;

namespace {

// Hands the mouse events of the scroll box's empty area to the drag handlers; the events still reach the scroll box.
class ViewportMouse final : public QObject {
 public:
  using Handler = std::function<void(QMouseEvent&)>;
  ViewportMouse(QObject* parent, Handler down, Handler move, Handler up)
      : QObject(parent), down_(std::move(down)), move_(std::move(move)), up_(std::move(up)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      // The second of two quick presses comes as a double click.
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        down_(static_cast<QMouseEvent&>(*event));
        break;
      case QEvent::MouseMove:
        move_(static_cast<QMouseEvent&>(*event));
        break;
      case QEvent::MouseButtonRelease:
        up_(static_cast<QMouseEvent&>(*event));
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  Handler down_, move_, up_;
};

}  // namespace

DragAndSlideshow::DragAndSlideshow(session::WindowContext& window, const Controls& controls, QObject* parent)
    : QObject(parent), window_(window), controls_(controls) {
  setObjectName(QStringLiteral("dragAndSlideshow"));
  connect(controls_.slideshowButton, &QToolButton::clicked, this, &DragAndSlideshow::toggleSlideshow);
  connect(controls_.slideshowItem, &QAction::triggered, this, &DragAndSlideshow::toggleSlideshow);
  connect(controls_.timer, &QTimer::timeout, this, &DragAndSlideshow::nextSlide);
  // The mouse on the picture and on the scroll box around it.
  const auto down = [this](QMouseEvent& e) { mouseDown(e.button(), e.modifiers(), e.position().toPoint()); };
  const auto move = [this](QMouseEvent& e) { mouseMove(e.buttons(), e.position().toPoint()); };
  const auto up = [this](QMouseEvent&) { mouseUp(); };
  using rotateimage::RotateImageWidget;
  RotateImageWidget& picture = window_.pictureControl();
  connect(&picture, &RotateImageWidget::mouseDown, this, [down](QMouseEvent* e) { down(*e); });
  connect(&picture, &RotateImageWidget::mouseMove, this, [move](QMouseEvent* e) { move(*e); });
  connect(&picture, &RotateImageWidget::mouseUp, this, [up](QMouseEvent* e) { up(*e); });
  QScrollArea& view = window_.pictureView();
  view.viewport()->installEventFilter(new ViewportMouse(&view, down, move, up));
}

void DragAndSlideshow::setInterval(int milliseconds) { controls_.timer->setInterval(milliseconds); }

void DragAndSlideshow::stop() { controls_.timer->stop(); }

void DragAndSlideshow::mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at) {
  // 1. The move cursor, once, until the button is released.
  if (!moveCursorOn_) {
    QApplication::setOverrideCursor(Qt::SizeAllCursor);
    moveCursorOn_ = true;
  }
  // 2. A right click goes on to the next file or turns the picture.
  if (button == Qt::RightButton) {
    if (window_.settings().flag(s::rightClickNext)) {
      window_.session().showNeighbour(true);
    } else {
      window_.turnPicture();
    }
  }
  // 3. Drag origin.
  dragOrigin_ = at;
  const bool dragsOut =
      button == Qt::LeftButton && (modifiers & Qt::ControlModifier) && !window_.session().picturePath().isEmpty();
  dragOut_ = dragsOut ? DragOut::Armed : DragOut::None;
}

void DragAndSlideshow::mouseMove(Qt::MouseButtons buttons, QPoint at) {
  if (!(buttons & Qt::LeftButton)) return;
  if (dragOut_ != DragOut::None) {
    if (dragOut_ == DragOut::Armed && (at - dragOrigin_).manhattanLength() >= QApplication::startDragDistance()) {
      dragOut_ = DragOut::Handed;
      dragPictureOut();
    }
    return;
  }
  // The scroll bars keep the positions within their ranges.
  QScrollArea& view = window_.pictureView();
  QScrollBar* vertical = view.verticalScrollBar();
  vertical->setValue(dragOrigin_.y() + vertical->value() - at.y());
  QScrollBar* horizontal = view.horizontalScrollBar();
  horizontal->setValue(dragOrigin_.x() + horizontal->value() - at.x());
}

void DragAndSlideshow::dragPictureOut() {
  // The drag shows its own cursors and may take the button's release.
  endMoveCursor();
  const QString path = window_.session().picturePath();
  const session::EntryList& files = window_.session().entries();
  QStringList paths{path};
  for (const std::string& companion :
       listing::companionPaths(platform::bytes(path), platform::bytes(files.pictureMask()), files.grouping()))
    paths << platform::qs(companion);
  dragFilesOut(window_.pictureControl(), paths);
}

void DragAndSlideshow::mouseUp() {
  dragOut_ = DragOut::None;
  endMoveCursor();
}

void DragAndSlideshow::endMoveCursor() {
  if (!moveCursorOn_) return;
  QApplication::restoreOverrideCursor();
  moveCursorOn_ = false;
}

void DragAndSlideshow::toggleSlideshow() {
  if (controls_.timer->isActive()) {
    controls_.timer->stop();
    controls_.slideshowButton->setText(QStringLiteral("AUTO"));
    window_.focusFileList();
    return;
  }
  if (window_.session().entries().count() == 0) return;
  controls_.timer->start();
  controls_.slideshowButton->setText(QStringLiteral("STOP"));
}

void DragAndSlideshow::nextSlide() { window_.session().showNeighbour(true); }

}  // namespace picsort::view
