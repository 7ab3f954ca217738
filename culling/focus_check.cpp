#include "culling/focus_check.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

#include "platform/qt_text.h"
#include "platform/text_field.h"
#include "rotateimage/rotate_image_widget.h"
#include "shooting/shooting_reader.h"
#include "view/zoom_commands.h"

namespace picsort::culling {

FocusCheck::FocusCheck(session::WindowContext& window, view::ZoomCommands& zoom, QObject* parent)
    : QObject(parent), window_(window), zoom_(zoom) {
  setObjectName(QStringLiteral("focusCheck"));
  qApp->installEventFilter(this);
}

bool FocusCheck::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    auto& press = static_cast<QMouseEvent&>(*event);
    QWidget* const viewport = window_.pictureView().viewport();
    if (press.button() == Qt::MiddleButton && (watched == viewport || watched == &window_.pictureControl())) {
      toggle(static_cast<QWidget*>(watched)->mapTo(viewport, press.position().toPoint()));
      return true;
    }
  } else if (event->type() == QEvent::KeyPress) {
    const auto& key = static_cast<QKeyEvent&>(*event);
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (key.key() == Qt::Key_Z && key.modifiers() == Qt::NoModifier && widget &&
        widget->window() == &window_.window() && !platform::isTextField(widget)) {
      toggle(anchorFromKeyboard());
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

QPoint FocusCheck::anchorFromKeyboard() const {
  const QWidget* viewport = window_.pictureView().viewport();
  const QPoint pointer = viewport->mapFromGlobal(QCursor::pos());
  return viewport->rect().contains(pointer) ? pointer : viewport->rect().center();
}

void FocusCheck::toggle(QPoint anchor) {
  if (window_.session().picturePath().isEmpty()) return;
  QScrollArea& view = window_.pictureView();
  rotateimage::RotateImageWidget& picture = window_.pictureControl();
  if (before_) {
    const Before back = *std::exchange(before_, std::nullopt);
    zoom_.showSize(back.size);
    view.horizontalScrollBar()->setValue(back.scroll.x());
    view.verticalScrollBar()->setValue(back.scroll.y());
    return;
  }
  const QSize size = picture.pictureSize();
  before_ = Before{{size.width(), size.height(), picture.engine().zoom()},
                   {view.horizontalScrollBar()->value(), view.verticalScrollBar()->value()}};
  zoom_.zoomTo(100, anchor);
  // A RAW file shows its embedded preview (or a half-size development): 100 % of that is not the sensor's 100 %.
  const shooting::ShootingData recorded = shooting::readShootingData(platform::bytes(window_.session().picturePath()));
  const session::LoadedSize shown = window_.session().loadedSize();
  if (recorded.sensorSize && (recorded.sensorSize->width > shown.width || recorded.sensorSize->height > shown.height)) {
    window_.reportDone(tr("100 %：RAW の埋め込み画像 %1 × %2 ピクセル（センサーは %3 × %4）")
                           .arg(shown.width)
                           .arg(shown.height)
                           .arg(recorded.sensorSize->width)
                           .arg(recorded.sensorSize->height));
  }
}

}  // namespace picsort::culling
