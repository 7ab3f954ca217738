#include "culling/position_line.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>

namespace picsort::culling {

PositionLine::PositionLine(session::WindowContext& window)
    : ViewOverlay(window.pictureView(), Qt::AlignTop | Qt::AlignHCenter, QStringLiteral("PositionLine")),
      window_(window),
      text_(new QLabel(this)) {
  text_->setObjectName(QStringLiteral("PositionText"));
  text_->setTextFormat(Qt::PlainText);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 3, 8, 3);
  layout->addWidget(text_);
  // The list's own changes (a folder read, a sort, a delete) come row by row: one follow for them all.
  const QAbstractItemModel* rows = window.session().entries().model();
  for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
    connect(rows, signal, this, [this] {
      if (std::exchange(following_, true)) return;
      QTimer::singleShot(0, this, [this] {
        following_ = false;
        follow();
      });
    });
  }
  connect(rows, &QAbstractItemModel::modelReset, this, &PositionLine::follow);
}

void PositionLine::follow() {
  const session::EntryList& files = window_.session().entries();
  const int row = files.selectedRow();
  if (window_.session().picturePath().isEmpty() || row < 0 || row >= files.count()) {
    hide();
    return;
  }
  text_->setText(QStringLiteral("%1   %2 / %3").arg(files.rowText(row)).arg(row + 1).arg(files.count()));
  place();
  show();
}

QString PositionLine::text() const { return isVisible() ? text_->text() : QString(); }

}  // namespace picsort::culling
