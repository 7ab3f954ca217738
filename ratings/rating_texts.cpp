#include "ratings/rating_texts.h"

#include <QCoreApplication>
#include <array>
#include <cstring>

namespace picsort::ratings {

namespace {

// The translation context of these texts.
class RatingTexts {
  Q_DECLARE_TR_FUNCTIONS(RatingTexts)
};

}  // namespace

QString starMarks(int stars) {
  if (stars == kRejected) return QStringLiteral("\u2715");
  return QString(stars, QChar(0x2605));
}

QColor labelColour(ColourLabel label) {
  switch (label) {
    case ColourLabel::Red:
      return QColor(0xe0, 0x30, 0x30);
    case ColourLabel::Yellow:
      return QColor(0xe8, 0xc0, 0x20);
    case ColourLabel::Green:
      return QColor(0x30, 0xa0, 0x40);
    case ColourLabel::Blue:
      return QColor(0x30, 0x60, 0xe0);
    case ColourLabel::Purple:
      return QColor(0x90, 0x40, 0xc0);
    case ColourLabel::None:
      break;
  }
  return {};
}

QString labelName(ColourLabel label) {
  switch (label) {
    case ColourLabel::Red:
      return RatingTexts::tr("赤");
    case ColourLabel::Yellow:
      return RatingTexts::tr("黄");
    case ColourLabel::Green:
      return RatingTexts::tr("緑");
    case ColourLabel::Blue:
      return RatingTexts::tr("青");
    case ColourLabel::Purple:
      return RatingTexts::tr("紫");
    case ColourLabel::None:
      break;
  }
  return {};
}

QString ratedText(const QString& picture, const RatingChange& change) {
  QStringList parts;
  if (change.stars) {
    if (*change.stars == kRejected)
      parts << RatingTexts::tr("%1 を不採用にしました").arg(picture);
    else if (*change.stars == 0)
      parts << RatingTexts::tr("%1 の星をなしにしました").arg(picture);
    else
      parts << RatingTexts::tr("%1 を %2 にしました").arg(picture, starMarks(*change.stars));
  }
  if (change.label) {
    parts << (*change.label == ColourLabel::None
                  ? RatingTexts::tr("%1 のラベルを外しました").arg(picture)
                  : RatingTexts::tr("%1 のラベルを %2 にしました").arg(picture, labelName(*change.label)));
  }
  return parts.join(QStringLiteral(" / "));
}

QString ratingUndoneText(const QString& picture) { return RatingTexts::tr("%1 の評価を元に戻しました").arg(picture); }

QString refusedText(const QString& sidecar, const SidecarWrite& write) {
  const QString system = write.errorNumber ? QString::fromLocal8Bit(std::strerror(write.errorNumber)) : QString();
  QString reason;
  switch (write.failure) {
    case SidecarFailure::Damaged:
      reason = RatingTexts::tr("XMP として読めません（壊れています: %1）。このファイルは書き換えません。")
                   .arg(QString::fromStdString(write.reason));
      break;
    case SidecarFailure::Unreadable:
      reason = RatingTexts::tr("読み込めません（%1）。").arg(system);
      break;
    case SidecarFailure::WouldLoseContent:
      reason = RatingTexts::tr("書き直すとほかの内容が変わってしまうため、このファイルは書き換えません。");
      break;
    case SidecarFailure::NotWritten:
      reason = RatingTexts::tr("書き込めません（%1）。")
                   .arg(system.isEmpty() ? QString::fromStdString(write.reason) : system);
      break;
    case SidecarFailure::None:
      break;
  }
  return RatingTexts::tr("評価を「%1」に保存できませんでした。\n%2").arg(sidecar, reason);
}

QString filterCaption(const RatingFilter& filter) {
  switch (filter.kind) {
    case RatingFilter::Kind::All:
      return RatingTexts::tr("すべて");
    case RatingFilter::Kind::AtLeast:
      return filter.stars == 1 ? RatingTexts::tr("採用（★1 以上）")
                               : RatingTexts::tr("%1 以上").arg(starMarks(filter.stars));
    case RatingFilter::Kind::Label:
      return RatingTexts::tr("ラベル: %1").arg(labelName(filter.label));
    case RatingFilter::Kind::Unrated:
      return RatingTexts::tr("評価なし");
    case RatingFilter::Kind::HideRejects:
      return RatingTexts::tr("不採用を隠す");
  }
  return {};
}

}  // namespace picsort::ratings
