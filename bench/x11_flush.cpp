#include "bench/x11_flush.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>

namespace picsort::bench {

namespace {

// Under X11, a round trip: the server answers only after everything sent before it.
void waitForServer() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  // Qt answers with the interface on every platform; off X11 it has no connection.
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (connection == nullptr) return;
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace

void paintAndFlush(QWidget& widget) {
  widget.repaint();
  waitForServer();
}

void flushPendingPaints() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  waitForServer();
}

}  // namespace picsort::bench
