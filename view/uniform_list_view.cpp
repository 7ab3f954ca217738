#include "view/uniform_list_view.h"

#include <QAccessible>
#include <QEvent>
#include <QHoverEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStylePainter>
#include <algorithm>

namespace picsort::view {

UniformListView::UniformListView(QWidget* parent) : QListView(parent) { setUniformItemSizes(true); }

int UniformListView::rows() const { return model() ? model()->rowCount(rootIndex()) : 0; }

QSize UniformListView::rowSize() const {
  if (!rowSize_.isValid() && rows() > 0) {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = viewport()->rect();
    const QModelIndex last = model()->index(rows() - 1, modelColumn(), rootIndex());
    const QAbstractItemDelegate* delegate = itemDelegateForIndex(last);
    rowSize_ = delegate ? delegate->sizeHint(option, last) : QSize();
  }
  return rowSize_;
}

QRect UniformListView::rowPlace(int row) const {
  const QSize size = rowSize();
  return {0, row * size.height(), std::max(size.width(), viewport()->width()), size.height()};
}

int UniformListView::rowAtContentsY(int y) const {
  const int height = rowSize().height();
  if (y < 0 || height <= 0) return -1;
  const int row = y / height;
  return row < rows() ? row : -1;
}

int UniformListView::rowsPerPage() const {
  const int height = rowSize().height();
  return height <= 0 ? 1 : std::max(1, viewport()->height() / height);
}

QRect UniformListView::visualRect(const QModelIndex& index) const {
  if (!index.isValid() || index.parent() != rootIndex() || index.column() != modelColumn() || index.row() >= rows())
    return {};
  return rowPlace(index.row()).translated(-horizontalOffset(), -verticalOffset());
}

QModelIndex UniformListView::indexAt(const QPoint& point) const {
  const int row = rowAtContentsY(point.y() + verticalOffset());
  if (row < 0) return {};
  const QModelIndex index = model()->index(row, modelColumn(), rootIndex());
  return visualRect(index).contains(point) ? index : QModelIndex();
}

int UniformListView::horizontalOffset() const {
  const QScrollBar& bar = *horizontalScrollBar();
  return isRightToLeft() ? bar.maximum() - bar.value() : bar.value();
}

int UniformListView::verticalOffset() const {
  const int value = verticalScrollBar()->value();
  return verticalScrollMode() == ScrollPerItem ? value * rowSize().height() : value;
}

void UniformListView::doItemsLayout() {
  // What QListView's layout keeps of the rows here is their height.
  rowSize_ = QSize();
  QAbstractItemView::doItemsLayout();
}

void UniformListView::rowsInserted(const QModelIndex& parent, int start, int end) {
  rowSize_ = QSize();
  QListView::rowsInserted(parent, start, end);
}

void UniformListView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
  rowSize_ = QSize();
  QListView::rowsAboutToBeRemoved(parent, start, end);
}

void UniformListView::reset() {
  rowSize_ = QSize();
  hover_ = QPersistentModelIndex();
  QListView::reset();
}

int UniformListView::contentsWidth() const {
  return horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? viewport()->width() : rowSize().width();
}

void UniformListView::updateGeometries() {
  const int count = rows();
  const QSize row = rowSize();
  if (geometry().isEmpty() || count <= 0 || !row.isValid()) {
    horizontalScrollBar()->setRange(0, 0);
    verticalScrollBar()->setRange(0, 0);
  } else {
    // As QListView: where both bars come as needed, one shows only when its own contents want it.
    const QSize room = contentsRect().marginsRemoved(viewportMargins()).size();
    const bool bothAsNeeded =
        verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded;
    const int height = count * row.height();
    const bool tall = height > room.height();
    const bool wide = row.width() > room.width() - (tall ? verticalScrollBar()->width() : 0);
    QScrollBar& across = *horizontalScrollBar();
    across.setSingleStep(row.width());
    across.setPageStep(viewport()->width());
    across.setRange(0, bothAsNeeded && !wide ? 0 : row.width() - viewport()->width());
    QScrollBar& down = *verticalScrollBar();
    if (verticalScrollMode() == ScrollPerItem) {
      // A step is a row; a page is the rows that fit whole (one more than all of them when all fit).
      const int page = height <= viewport()->height() ? count + 1 : rowsPerPage();
      down.setSingleStep(1);
      down.setPageStep(page);
      down.setRange(0, count - page);
    } else {
      const bool tallBeside = row.width() > room.width() ? height > room.height() - across.height() : tall;
      down.setSingleStep(row.height());
      down.setPageStep(viewport()->height());
      down.setRange(0, bothAsNeeded && !tallBeside ? 0 : height - viewport()->height());
    }
  }
  QAbstractItemView::updateGeometries();
  // The viewport at its size for the scroll bars just set, as QListView has it before it lays rows out.
  setViewportMargins(viewportMargins());
  if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) horizontalScrollBar()->setRange(0, 0);
}

void UniformListView::mousePressEvent(QMouseEvent* event) {
  scrolledSincePress_ = false;
  QListView::mousePressEvent(event);
}

void UniformListView::timerEvent(QTimerEvent* event) {
  inTimer_ = true;
  QListView::timerEvent(event);
  inTimer_ = false;
}

void UniformListView::scrollContentsBy(int dx, int dy) {
  scrolledSincePress_ = true;
  if (verticalScrollMode() == ScrollPerItem) dy *= rowSize().height();
  QAbstractItemView::scrollContentsBy(isRightToLeft() ? -dx : dx, dy);
}

void UniformListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  // The only scroll a timer of the view asks for is a press's, late.
  if (inTimer_ && scrolledSincePress_) return;
  if (index.parent() != rootIndex() || index.column() != modelColumn()) return;
  const QRect rect = visualRect(index);
  if (!rect.isValid()) return;
  const QRect area = viewport()->rect();
  if (hint == EnsureVisible && area.contains(rect)) {
    viewport()->update(rect);
    return;
  }
  // Out of sight above, it comes to the top; below, to the bottom; a row wider than the viewport stays.
  if (hint == EnsureVisible) {
    if (rect.top() < area.top())
      hint = PositionAtTop;
    else if (rect.bottom() > area.bottom())
      hint = PositionAtBottom;
    else
      return;
  }
  QScrollBar& bar = *verticalScrollBar();
  if (verticalScrollMode() == ScrollPerItem) {
    const int row = index.row();
    const int fitting = std::min(rowsPerPage(), row + 1);
    if (hint == PositionAtTop) bar.setValue(row);
    if (hint == PositionAtBottom) bar.setValue(row - fitting + 1);
    if (hint == PositionAtCenter) bar.setValue(row - fitting / 2);
    return;
  }
  int value = bar.value();
  if (hint == PositionAtTop) value += rect.top();
  if (hint == PositionAtBottom) value += std::min(rect.top(), rect.bottom() - area.height() + 1);
  if (hint == PositionAtCenter) value += rect.top() - (area.height() - rect.height()) / 2;
  bar.setValue(value);
}

QModelIndex UniformListView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
  const int count = rows();
  if (count == 0) return {};
  const auto at = [this](int row) { return model()->index(row, modelColumn(), rootIndex()); };
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return at(0);
  const int row = current.row();
  // A page moves by the rows that fit whole, less the one the cursor stays in sight on.
  const int page = rowSize().height() >= viewport()->height() ? 1 : std::max(0, rowsPerPage() - 1);
  switch (action) {
    case MoveUp:
    case MovePrevious:
      return at(std::max(0, row - 1));
    case MoveDown:
    case MoveNext:
      return at(std::min(count - 1, row + 1));
    case MovePageUp:
      return at(std::max(0, row - page));
    case MovePageDown:
      return at(std::min(count - 1, row + page));
    case MoveHome:
      return at(0);
    case MoveEnd:
      return at(count - 1);
    case MoveLeft:
    case MoveRight:
      break;
  }
  return current;
}

void UniformListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
  if (!selectionModel()) return;
  QItemSelection selection;
  const auto rowAtPoint = [this](const QPoint& point) {
    return point.x() + horizontalOffset() < 0 ? -1 : rowAtContentsY(point.y() + verticalOffset());
  };
  int first = -1;
  int last = -1;
  if (state() == DragSelectingState) {
    // The rows the band touches.
    const int top = std::max(0, rect.top() + verticalOffset());
    first = rowAtContentsY(top);
    last = rowAtContentsY(rect.bottom() + verticalOffset());
    if (first >= 0 && last < 0) last = rows() - 1;
  } else {
    // A press picks its row; a drag from one row to another, the rows between.
    first = rowAtPoint(rect.topLeft());
    last = rowAtPoint(rect.bottomRight());
    if (first > last) std::swap(first, last);
    if (first < 0) last = -1;
  }
  if (first >= 0 && last >= 0) {
    const QModelIndex top = model()->index(first, modelColumn(), rootIndex());
    const QModelIndex bottom = model()->index(last, modelColumn(), rootIndex());
    if ((top.flags() & Qt::ItemIsEnabled) && (bottom.flags() & Qt::ItemIsEnabled)) selection.select(top, bottom);
  }
  selectionModel()->select(selection, command);
}

void UniformListView::paintEvent(QPaintEvent* event) {
  if (!itemDelegate()) return;
  const int count = rows();
  const int height = rowSize().height();
  if (count == 0 || height <= 0) return;
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  QStylePainter painter(viewport());
  const QRect area = event->rect();
  const int first = std::max(0, (area.top() + verticalOffset()) / height);
  const int last = std::min(count - 1, (area.bottom() + verticalOffset()) / height);
  const QModelIndex current = currentIndex();
  const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
  const QStyle::State state = option.state;
  const bool enabled = (state & QStyle::State_Enabled) != 0;
  for (int row = first; row <= last; ++row) {
    const QModelIndex index = model()->index(row, modelColumn(), rootIndex());
    option.rect = visualRect(index);
    option.rect.setWidth(std::min(std::max(viewport()->width(), contentsWidth()), option.rect.width()));
    option.state = state;
    if (selectionModel() && selectionModel()->isSelected(index)) option.state |= QStyle::State_Selected;
    if (enabled) {
      const bool itemEnabled = (model()->flags(index) & Qt::ItemIsEnabled) != 0;
      if (!itemEnabled) option.state &= ~QStyle::State_Enabled;
      option.palette.setCurrentColorGroup(itemEnabled ? QPalette::Normal : QPalette::Disabled);
    }
    if (focus && index == current) {
      option.state |= QStyle::State_HasFocus;
      if (this->state() == EditingState) option.state |= QStyle::State_Editing;
    }
    option.state.setFlag(QStyle::State_MouseOver, index == hover_);
    if (alternatingRowColors()) {
      option.features.setFlag(QStyleOptionViewItem::Alternate, (row & 1) != 0);
      const QStyle::State itemState = option.state;
      option.state &= ~QStyle::State_Selected;
      painter.drawPrimitive(QStyle::PE_PanelItemViewRow, option);
      option.state = itemState;
    }
    itemDelegateForIndex(index)->paint(&painter, option, index);
  }
}

bool UniformListView::viewportEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
      hover_ = indexAt(static_cast<QHoverEvent*>(event)->position().toPoint());
      break;
    case QEvent::HoverLeave:
    case QEvent::Leave:
      hover_ = QPersistentModelIndex();
      break;
    default:
      break;
  }
  return QListView::viewportEvent(event);
}

void UniformListView::announce(QAccessible::Event type, int row) {
#if QT_CONFIG(accessibility)
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(this, type);
  event.setChild(row);
  QAccessible::updateAccessibility(&event);
#else
  Q_UNUSED(type);
  Q_UNUSED(row);
#endif
}

void UniformListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  if (current.isValid() && hasFocus()) announce(QAccessible::Focus, current.row());
  QAbstractItemView::currentChanged(current, previous);
}

void UniformListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  const QModelIndex added = selected.indexes().value(0);
  if (added.isValid()) announce(QAccessible::SelectionAdd, added.row());
  const QModelIndex removed = deselected.indexes().value(0);
  if (removed.isValid()) announce(QAccessible::SelectionRemove, removed.row());
  QAbstractItemView::selectionChanged(selected, deselected);
}

}  // namespace picsort::view
