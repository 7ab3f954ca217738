// A page of destination buttons with its heading drawn twice, one pixel
// apart: white underneath, navy on top.
#pragma once

#include <QString>
#include <QWidget>

namespace picsort::app {

class DestinationPage : public QWidget {
  Q_OBJECT
 public:
  explicit DestinationPage(const QString& heading, QWidget* parent = nullptr);
  QString heading() const { return heading_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString heading_;
};

}  // namespace picsort::app
