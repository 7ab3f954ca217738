#include "culling/shooting_overlay.h"

#include <QLabel>
#include <QVBoxLayout>

namespace picsort::culling {

ShootingOverlay::ShootingOverlay(QAbstractScrollArea& view)
    : ViewOverlay(view, Qt::AlignBottom | Qt::AlignLeft, QStringLiteral("ShootingData")), text_(new QLabel(this)) {
  text_->setObjectName(QStringLiteral("ShootingDataText"));
  text_->setTextFormat(Qt::PlainText);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 6, 8, 6);
  layout->addWidget(text_);
}

void ShootingOverlay::setLines(const QStringList& lines) {
  text_->setText(lines.join(QLatin1Char('\n')));
  place();
}

QString ShootingOverlay::text() const { return text_->text(); }

}  // namespace picsort::culling
