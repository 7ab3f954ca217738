// One thumbnail cell: a picture control that draws its picture stretched to
// its own size and reports a click.
#pragma once

#include <QImage>
#include <QWidget>

namespace picsort::thumbs {

class ThumbnailCell : public QWidget {
  Q_OBJECT

 public:
  explicit ThumbnailCell(QWidget* parent = nullptr);

  // The picture drawn (stretched to the cell); a null image shows nothing.
  void setPicture(const QImage& picture);
  const QImage& picture() const { return picture_; }
  bool hasPicture() const { return !picture_.isNull(); }

 Q_SIGNALS:
  // A press and release of the left button on the cell.
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
  bool pressed_ = false;
};

}  // namespace picsort::thumbs
