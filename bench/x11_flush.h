// Painting a widget all the way to the screen: under X11 the pixels are
// pushed to the server and the server has answered a request sent after
// them; elsewhere the backing store is what there is.
#pragma once

class QWidget;

namespace picsort::bench {

// Repaints `widget` now and, under X11, waits until the server has processed it.
void paintAndFlush(QWidget& widget);

// Paints what the event loop has still to paint (its pending update
// requests), then waits as paintAndFlush does: a picture the event loop has
// painted already is not painted a second time.
void flushPendingPaints();

}  // namespace picsort::bench
