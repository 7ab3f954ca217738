// The box beside the file list that chooses which ratings the list shows:
// all, the picks (one star or more), N stars or more, one label, the unrated,
// or everything but the rejects.
#pragma once

#include <QComboBox>
#include <vector>

#include "ratings/rating.h"

namespace picsort::ratings {

class RatingFilterBox final : public QComboBox {
  Q_OBJECT
 public:
  explicit RatingFilterBox(QWidget* parent = nullptr);
  // The choices in the box's order.
  static const std::vector<RatingFilter>& choices();
  RatingFilter filter() const;
  // Shows `filter` without announcing it.
  void showFilter(const RatingFilter& filter);

 Q_SIGNALS:
  // The user chose a filter in the box.
  void filterChosen(const picsort::ratings::RatingFilter& filter);
};

}  // namespace picsort::ratings
