// A panel laid over an edge or a corner of the picture view: dark and
// translucent so the picture shows through, passing every mouse event to the
// picture beneath, and keeping its place when the view changes size.
#pragma once

#include <QFrame>

class QAbstractScrollArea;

namespace picsort::culling {

class ViewOverlay : public QFrame {
  Q_OBJECT

 public:
  // An overlay of `view` at `place` of its viewport (top or bottom; left,
  // centre or right), hidden until shown.
  ViewOverlay(QAbstractScrollArea& view, Qt::Alignment place, const QString& objectName);

  // Takes the size its contents want and moves into its place.
  void place();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAbstractScrollArea& view_;
  // The view's viewport, compared by address only: its events come during the view's destruction too.
  const QObject* viewport_;
  Qt::Alignment place_;
};

}  // namespace picsort::culling
