#include "ratings/rating_bar.h"

#include <QHBoxLayout>

#include "ratings/rating_filter_box.h"
#include "ratings/rating_texts.h"

namespace picsort::ratings {

RatingBar::RatingBar(QWidget* parent)
    : QWidget(parent), filterBox_(new RatingFilterBox(this)), shownRating_(new QLabel(this)) {
  setObjectName(QStringLiteral("RatingBar"));
  shownRating_->setObjectName(QStringLiteral("ShownRating"));
  shownRating_->setTextFormat(Qt::RichText);
  shownRating_->setToolTip(tr("表示中の画像の評価"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  row->addWidget(filterBox_, 1);
  row->addWidget(shownRating_);
}

void RatingBar::showRating(const Rating& rating) {
  QString text = starMarks(rating.stars).toHtmlEscaped();
  if (rating.label != ColourLabel::None) {
    text += QStringLiteral(" <span style=\"color:%1\">\u25cf</span>%2")
                .arg(labelColour(rating.label).name(), labelName(rating.label).toHtmlEscaped());
  }
  shownRating_->setText(text);
  shownRating_->setAccessibleName(labelName(rating.label));
}

void RatingBar::showNoPicture() { shownRating_->clear(); }

}  // namespace picsort::ratings
