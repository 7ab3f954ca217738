// A page of destination buttons with its heading drawn twice, one pixel
// apart: a light shadow underneath and the heading colour on top, both taken
// from the palette so that a dark theme keeps the heading readable.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

namespace picsort::app {

// The heading's colours on a page with `palette`: navy on a white shadow on a
// light theme, as designed; the theme's link colour without a shadow on a dark
// one; either made readable on the page (contrast at least 4.5:1).
struct HeadingColours {
  QColor text;
  QColor shadow;  // invalid: no shadow
};
HeadingColours headingColours(const QPalette& palette);

// `font`, made smaller (down to 8 px) as far as `heading` needs to fit `width` whole.
QFont fittedHeadingFont(const QFont& font, const QString& heading, int width);

class DestinationPage : public QWidget {
  Q_OBJECT
 public:
  explicit DestinationPage(const QString& heading, QWidget* parent = nullptr);
  QString heading() const { return heading_; }
  // Where the heading is drawn, above the first button.
  QRect headingRect() const { return QRect(4, 1, width() - 8, 15); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString heading_;
};

}  // namespace picsort::app
