// The uniform list against Qt's own QListView with uniform item sizes on the
// same model: the same pixels, the same places and hits, the same scroll bar,
// the same cursor after each key and the same scrolling, at several lengths
// and heights, scrolled per row and per pixel, before and after rows come and go.
#include "view/uniform_list_view.h"

#include <QScrollBar>
#include <QStringListModel>
#include <QTest>
#include <algorithm>
#include <memory>

#include "view/middle_elision.h"

using picsort::view::UniformListView;

namespace {

// The state of `view` that a user sees or a caller reads, as text to compare.
QString describe(QListView& view) {
  QString text;
  const QScrollBar& bar = *view.verticalScrollBar();
  text += QStringLiteral("bar %1..%2 page %3 step %4 at %5 shown %6\n")
              .arg(bar.minimum())
              .arg(bar.maximum())
              .arg(bar.pageStep())
              .arg(bar.singleStep())
              .arg(bar.value())
              .arg(bar.isVisible());
  const QScrollBar& across = *view.horizontalScrollBar();
  text += QStringLiteral("across %1..%2 page %3 step %4 at %5 shown %6 viewport %7×%8\n")
              .arg(across.minimum())
              .arg(across.maximum())
              .arg(across.pageStep())
              .arg(across.singleStep())
              .arg(across.value())
              .arg(across.isVisible())
              .arg(view.viewport()->width())
              .arg(view.viewport()->height());
  const int rows = view.model()->rowCount();
  for (const int row : {0, 1, 2, rows / 2, rows - 2, rows - 1, rows}) {
    const QRect rect = view.visualRect(view.model()->index(row, 0));
    text += QStringLiteral("row %1 at %2,%3 %4×%5\n")
                .arg(row)
                .arg(rect.x())
                .arg(rect.y())
                .arg(rect.width())
                .arg(rect.height());
  }
  const QSize size = view.viewport()->size();
  for (int y = -3; y < size.height() + 3; y += 7) {
    for (const int x : {0, size.width() / 2, size.width() - 1, size.width() + 2}) {
      text += QStringLiteral("%1 ").arg(view.indexAt(QPoint(x, y)).row());
    }
  }
  text += QStringLiteral("\ncurrent %1\n").arg(view.currentIndex().row());
  return text;
}

struct Pair {
  QStringListModel model;
  QListView stock;
  UniformListView uniform;
};

std::unique_ptr<Pair> makePair(int rows, int height, QAbstractItemView::ScrollMode mode, bool elided) {
  auto pair = std::make_unique<Pair>();
  QStringList names;
  for (int i = 0; i < rows; ++i)
    names << QStringLiteral("IMG_%1.JPG%2").arg(i, 4, 10, QLatin1Char('0')).arg(i % 7 ? "" : "  (+DNG,XMP)");
  pair->model.setStringList(names);
  int left = 0;
  for (QListView* view : {static_cast<QListView*>(&pair->stock), static_cast<QListView*>(&pair->uniform)}) {
    view->setUniformItemSizes(true);
    if (elided) picsort::view::elideEntriesInTheMiddle(*view);
    view->setVerticalScrollMode(mode);
    view->setModel(&pair->model);
    view->setGeometry(left, 0, 150, height);
    left += 200;
    view->show();
  }
  return pair;
}

}  // namespace

class UniformListViewTest : public QObject {
  Q_OBJECT

 private:
  // Both views settled and compared, by state and by pixels (with the keyboard focus on each in turn).
  static void compare(Pair& pair, const char* step) {
    for (QListView* view : {static_cast<QListView*>(&pair.stock), static_cast<QListView*>(&pair.uniform)}) {
      view->activateWindow();
      view->setFocus();
      QCoreApplication::processEvents();
    }
    const QStringList uniformLines = describe(pair.uniform).split(QLatin1Char('\n'));
    const QStringList stockLines = describe(pair.stock).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(uniformLines.size(), stockLines.size()); ++i) {
      const QString uniformLine = QLatin1String(step) + QLatin1Char(' ') + uniformLines.value(i);
      const QString stockLine = QLatin1String(step) + QLatin1Char(' ') + stockLines.value(i);
      QCOMPARE(uniformLine, stockLine);
    }
    const auto focusedGrab = [](QListView& view) {
      view.activateWindow();
      view.setFocus();
      [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&view);
      return view.grab().toImage();
    };
    const QImage stock = focusedGrab(pair.stock);
    const QImage uniform = focusedGrab(pair.uniform);
    QVERIFY2(stock == uniform, step);
  }

 private Q_SLOTS:
  void matchesQListView_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("elided");
    for (const int mode : {int(QAbstractItemView::ScrollPerItem), int(QAbstractItemView::ScrollPerPixel)}) {
      const char* modeName = mode == QAbstractItemView::ScrollPerItem ? "per row" : "per pixel";
      for (const int rows : {0, 1, 4, 60, 500}) {
        for (const int height : {47, 203}) {
          for (const bool elided : {false, true}) {
            QTest::addRow("%d rows, %d px, %s%s", rows, height, modeName, elided ? ", elided" : "")
                << rows << height << mode << elided;
          }
        }
      }
    }
  }

  void matchesQListView() {
    QFETCH(int, rows);
    QFETCH(int, height);
    QFETCH(int, mode);
    QFETCH(bool, elided);
    const std::unique_ptr<Pair> pair = makePair(rows, height, QAbstractItemView::ScrollMode(mode), elided);
    QVERIFY(QTest::qWaitForWindowExposed(&pair->uniform));
    compare(*pair, "shown");

    // The keys, the same on both.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Up,
                              Qt::Key_PageUp, Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_PageDown}) {
      QTest::keyClick(&pair->stock, key);
      QTest::keyClick(&pair->uniform, key);
      compare(*pair, "key");
    }

    // Scrolling to rows, with each hint.
    for (const int row : {rows - 1, rows / 2, 1, 0}) {
      for (const auto hint : {QAbstractItemView::EnsureVisible, QAbstractItemView::PositionAtBottom,
                              QAbstractItemView::PositionAtCenter, QAbstractItemView::PositionAtTop}) {
        pair->stock.scrollTo(pair->model.index(row), hint);
        pair->uniform.scrollTo(pair->model.index(row), hint);
        compare(*pair, "scrolled");
      }
    }

    // A press on a row selects it; the wheel scrolls.
    const QPoint point(20, height / 2);
    QTest::mouseClick(pair->stock.viewport(), Qt::LeftButton, {}, point);
    QTest::mouseClick(pair->uniform.viewport(), Qt::LeftButton, {}, point);
    compare(*pair, "clicked");
    pair->stock.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    pair->uniform.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    compare(*pair, "paged");

    // Rows taken away and put in near the top, the middle and the end.
    for (const int row : {0, rows / 2, rows - 1}) {
      if (row < 0 || row >= pair->model.rowCount()) continue;
      pair->model.removeRows(row, 1);
      compare(*pair, "removed");
      pair->model.insertRows(row, 2);
      pair->model.setData(pair->model.index(row), QStringLiteral("IMG_NEW.JPG"));
      compare(*pair, "inserted");
    }
    pair->model.setStringList({});
    compare(*pair, "emptied");
  }
};

QTEST_MAIN(UniformListViewTest)
#include "uniform_list_view_test.moc"
