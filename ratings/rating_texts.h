// What the window says about ratings: the marks of the file list, the
// feedback line after a rating key, the message of a refused write and the
// choices of the filter box.
#pragma once

#include <QColor>
#include <QString>

#include "ratings/rating.h"
#include "ratings/xmp_sidecar.h"

namespace picsort::ratings {

// The marks the list puts after an entry's name: "★★★", "✕" for a reject; empty when unrated.
QString starMarks(int stars);
// The colour a label is shown in; invalid for None.
QColor labelColour(ColourLabel label);
// The label's name in the user's language ("赤" …).
QString labelName(ColourLabel label);
// "IMG_0035.JPG を ★★★ にしました", "… を不採用にしました", "… のラベルを 赤 にしました" and so on.
QString ratedText(const QString& picture, const RatingChange& change);
// "IMG_0035.JPG の評価を元に戻しました".
QString ratingUndoneText(const QString& picture);
// Why the rating could not be stored in `sidecar`: the file and the reason.
QString refusedText(const QString& sidecar, const SidecarWrite& write);
// The filter's caption in the filter box.
QString filterCaption(const RatingFilter& filter);

}  // namespace picsort::ratings
