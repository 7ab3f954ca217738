#include "culling/shooting_text.h"

#include "platform/qt_text.h"
#include "shooting/shooting_format.h"

namespace picsort::culling {

using platform::qs;

QStringList ShootingText::lines(const shooting::ShootingData& d, QSize shown) {
  QStringList lines;
  const auto add = [&lines](const QString& line) {
    if (!line.isEmpty()) lines << line;
  };
  add(qs(shooting::cameraName(d.make, d.model)));
  add(qs(d.lens));

  QStringList exposure;
  if (d.exposureSeconds) exposure << tr("%1 秒").arg(qs(shooting::exposureTimeText(*d.exposureSeconds)));
  if (d.fNumber) exposure << qs(shooting::fNumberText(*d.fNumber));
  if (d.iso) exposure << qs(shooting::isoText(*d.iso));
  if (d.exposureBiasEv) exposure << QStringLiteral("%1 EV").arg(qs(shooting::exposureBiasText(*d.exposureBiasEv)));
  add(exposure.join(QStringLiteral("   ")));

  if (d.focalLengthMm && d.focalLength35mm) {
    add(tr("%1 mm（35 mm 換算 %2 mm）").arg(qs(shooting::millimetresText(*d.focalLengthMm))).arg(*d.focalLength35mm));
  } else if (d.focalLengthMm) {
    add(QStringLiteral("%1 mm").arg(qs(shooting::millimetresText(*d.focalLengthMm))));
  } else if (d.focalLength35mm) {
    add(tr("35 mm 換算 %1 mm").arg(*d.focalLength35mm));
  }

  if (d.taken) {
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    add(tr("%1/%2/%3 %4:%5:%6")
            .arg(d.taken->year)
            .arg(two(d.taken->month), two(d.taken->day), two(d.taken->hour), two(d.taken->minute),
                 two(d.taken->second)));
  }

  QStringList size;
  if (!shown.isEmpty()) {
    const QString shownText = qs(shooting::pixelSizeText({shown.width(), shown.height()}));
    const bool preview = d.sensorSize && (d.sensorSize->width > shown.width() || d.sensorSize->height > shown.height());
    size << (preview ? tr("%1 ピクセル（センサーは %2）").arg(shownText, qs(shooting::pixelSizeText(*d.sensorSize)))
                     : tr("%1 ピクセル").arg(shownText));
  }
  if (d.fileBytes) size << qs(shooting::fileSizeText(*d.fileBytes));
  add(size.join(QStringLiteral("   ")));
  if (d.recordsNothing()) lines.prepend(tr("撮影情報はありません"));
  return lines;
}

}  // namespace picsort::culling
