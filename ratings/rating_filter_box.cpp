#include "ratings/rating_filter_box.h"

#include <QSignalBlocker>
#include <algorithm>

#include "ratings/rating_texts.h"

namespace picsort::ratings {

RatingFilterBox::RatingFilterBox(QWidget* parent) : QComboBox(parent) {
  setObjectName(QStringLiteral("RatingFilterBox"));
  setFocusPolicy(Qt::ClickFocus);
  setToolTip(tr("ファイルリストに表示する評価（F3 / Shift+F3 で切り替え）"));
  for (const RatingFilter& filter : choices()) addItem(filterCaption(filter));
  connect(this, &QComboBox::activated, this, [this] { Q_EMIT filterChosen(filter()); });
}

const std::vector<RatingFilter>& RatingFilterBox::choices() {
  static const std::vector<RatingFilter> all = [] {
    using Kind = RatingFilter::Kind;
    std::vector<RatingFilter> filters{{Kind::All, 1, ColourLabel::None}};
    for (int stars = 1; stars <= kMaxStars; ++stars) filters.push_back({Kind::AtLeast, stars, ColourLabel::None});
    for (ColourLabel label :
         {ColourLabel::Red, ColourLabel::Yellow, ColourLabel::Green, ColourLabel::Blue, ColourLabel::Purple})
      filters.push_back({Kind::Label, 1, label});
    filters.push_back({Kind::Unrated, 1, ColourLabel::None});
    filters.push_back({Kind::HideRejects, 1, ColourLabel::None});
    return filters;
  }();
  return all;
}

RatingFilter RatingFilterBox::filter() const {
  const int index = currentIndex();
  return index < 0 ? RatingFilter() : choices()[static_cast<std::size_t>(index)];
}

void RatingFilterBox::showFilter(const RatingFilter& filter) {
  const auto found = std::find(choices().begin(), choices().end(), filter);
  const QSignalBlocker blocker(this);
  setCurrentIndex(found == choices().end() ? 0 : static_cast<int>(found - choices().begin()));
}

}  // namespace picsort::ratings
