#include "view/middle_elision.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QListView>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace picsort::view {

namespace {

class MiddleElisionDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem visible = option;
    clampToViewport(visible);
    QStyledItemDelegate::paint(painter, visible, index);
  }

  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    if (event->type() != QEvent::ToolTip) return QStyledItemDelegate::helpEvent(event, view, option, index);
    QStyleOptionViewItem visible = option;
    initStyleOption(&visible, index);
    clampToViewport(visible);
    if (!elided(visible)) {
      QToolTip::hideText();
      return false;
    }
    QToolTip::showText(event->globalPos(), visible.text, view, visible.rect);
    return true;
  }

  // True when `option`'s text is wider than the room its rectangle leaves for it.
  static bool elided(const QStyleOptionViewItem& option) {
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : nullptr;
    if (!style) return false;
    const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &option, widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    return option.fontMetrics.horizontalAdvance(option.text) > room.width() - 2 * margin;
  }

 private:
  // The entry's rectangle ends at the list's visible right edge.
  static void clampToViewport(QStyleOptionViewItem& option) {
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget)) {
      option.rect.setRight(std::min(option.rect.right(), view->viewport()->width() - 1));
    }
    option.textElideMode = Qt::ElideMiddle;
  }
};

}  // namespace

void elideEntriesInTheMiddle(QListView& list) {
  list.setTextElideMode(Qt::ElideMiddle);
  list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list.setItemDelegate(new MiddleElisionDelegate(&list));
}

}  // namespace picsort::view
