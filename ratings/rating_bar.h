// The row above the file list: the filter box, and beside it the rating of
// the picture on show (its stars or ✕, and its label's colour and name).
#pragma once

#include <QLabel>
#include <QWidget>

#include "ratings/rating.h"

namespace picsort::ratings {

class RatingFilterBox;

class RatingBar final : public QWidget {
  Q_OBJECT
 public:
  explicit RatingBar(QWidget* parent = nullptr);
  RatingFilterBox& filterBox() const { return *filterBox_; }
  // Shows `rating` as the rating of the picture on show; nothing for none.
  void showRating(const Rating& rating);
  void showNoPicture();

 private:
  RatingFilterBox* filterBox_;
  QLabel* shownRating_;
};

}  // namespace picsort::ratings
