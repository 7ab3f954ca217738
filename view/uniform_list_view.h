// A QListView whose rows all have one height, placed by arithmetic: row r
// lies at r × the row height, so a row inserted or removed costs the rows
// painted, not a pass over every row. QListView itself places each row again
// after every change (a list of positions as long as the model); this view
// keeps QListView's look, keys, scrolling and accessibility, and answers
// every question about places (painting, hit tests, scrolling, cursor moves,
// selecting by rectangle) from the row height alone.
//
// It shows what QListView shows in its list mode from top to bottom without
// wrapping, spacing, a grid or hidden rows, with uniform item sizes: the
// height (and least width) of every row is the last row's size hint, as
// QListView takes it, and each row is as wide as the viewport.
#pragma once

#include <QAccessible>
#include <QListView>
#include <QPersistentModelIndex>

namespace picsort::view {

class UniformListView : public QListView {
  Q_OBJECT
 public:
  explicit UniformListView(QWidget* parent = nullptr);

  QRect visualRect(const QModelIndex& index) const override;
  QModelIndex indexAt(const QPoint& point) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  void doItemsLayout() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  int horizontalOffset() const override;
  int verticalOffset() const override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
  void updateGeometries() override;
  void scrollContentsBy(int dx, int dy) override;
  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
  void reset() override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

 private:
  // The rows shown (those of the root index).
  int rows() const;
  // The size every row has: the last row's size hint, measured once per change of the rows.
  QSize rowSize() const;
  // The row whose place, in contents coordinates, holds `y`; -1 for none.
  int rowAtContentsY(int y) const;
  // Row `row`'s place in contents coordinates.
  QRect rowPlace(int row) const;
  // The width the rows are laid in: the viewport's without horizontal scrolling, else the row's.
  int contentsWidth() const;
  // The rows that fit in the viewport whole (at least one).
  int rowsPerPage() const;
  // Tells screen readers about `row` of the list (as QListView does, by its row).
  void announce(QAccessible::Event event, int row);

  mutable QSize rowSize_;
  // A press scrolls to its row a moment later unless the view scrolled
  // meanwhile (QListView cancels that scroll so); the view's timers run now.
  bool scrolledSincePress_ = false;
  bool inTimer_ = false;
  // The row under the mouse, drawn as such.
  QPersistentModelIndex hover_;
};

}  // namespace picsort::view
