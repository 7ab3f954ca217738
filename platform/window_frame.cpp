#include "platform/window_frame.h"

#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace picsort::platform {

namespace {

// How often and how long to look at the frame: the window manager frames a
// window within a few event-loop turns of its map, and may place it once
// more after that; the wanted geometry is kept until it has held for a few looks.
constexpr int kLookEveryMs = 20;
constexpr int kLooks = 150;
constexpr int kHeldLooks = 5;

enum class Look { NoFrameYet, Corrected, AsWanted };

Look look(QWidget& window, const std::optional<QSize>& frameSize, const std::optional<QPoint>& framePosition) {
  if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return Look::AsWanted;
  const QWindow* handle = window.windowHandle();
  if (!handle || handle->frameMargins().isNull()) return Look::NoFrameYet;
  const QMargins margins = handle->frameMargins();
  Look result = Look::AsWanted;
  if (framePosition && window.frameGeometry().topLeft() != *framePosition) {
    window.move(*framePosition);
    result = Look::Corrected;
  }
  if (frameSize) {
    const QSize client = *frameSize - QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    if (window.size() != client.expandedTo(window.minimumSize())) {
      window.resize(client);
      result = Look::Corrected;
    }
  }
  return result;
}

}  // namespace

void keepFrame(QWidget& window, std::optional<QSize> frameSize, std::optional<QPoint> framePosition) {
  auto* timer = new QTimer(&window);
  timer->setInterval(kLookEveryMs);
  QObject::connect(timer, &QTimer::timeout, &window,
                   [&window, timer, frameSize, framePosition, looks = 0, held = 0]() mutable {
                     const Look seen = look(window, frameSize, framePosition);
                     held = seen == Look::AsWanted ? held + 1 : 0;
                     if (held == kHeldLooks || ++looks == kLooks) {
                       timer->stop();
                       timer->deleteLater();
                     }
                   });
  timer->start();
}

}  // namespace picsort::platform
