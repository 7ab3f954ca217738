#include "app/pane_focus.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTabWidget>
#include <QWidget>
#include <vector>

namespace picsort::app {

namespace {

// The panes in their order on the window, by their designer names.
std::vector<QWidget*> panes(QWidget& window) {
  std::vector<QWidget*> found;
  for (const char* name : {"DirectoryListBox1", "FileListBox1", "RImage1", "PageControl1"}) {
    auto* pane = window.findChild<QWidget*>(QString::fromLatin1(name));
    if (pane && pane->isVisible()) found.push_back(pane);
  }
  return found;
}

// The widget that takes the focus for `pane`: the destination page's first enabled button.
QWidget* focusTarget(QWidget* pane) {
  auto* pages = qobject_cast<QTabWidget*>(pane);
  if (!pages || !pages->currentWidget()) return pane;
  for (auto* button : pages->currentWidget()->findChildren<QAbstractButton*>()) {
    if (button->isEnabled() && button->focusPolicy() != Qt::NoFocus) return button;
  }
  return pages;
}

void moveFocus(QWidget& window, bool forward) {
  if (QWidget* pane = neighbourPane(window, forward)) focusTarget(pane)->setFocus(Qt::ShortcutFocusReason);
}

}  // namespace

QWidget* neighbourPane(QWidget& window, bool forward) {
  const std::vector<QWidget*> all = panes(window);
  if (all.empty()) return nullptr;
  const QWidget* focus = QApplication::focusWidget();
  int current = -1;
  for (int i = 0; i < static_cast<int>(all.size()); ++i) {
    if (focus && (focus == all[i] || all[i]->isAncestorOf(focus))) current = i;
  }
  const int count = static_cast<int>(all.size());
  if (current < 0) return all[forward ? 0 : count - 1];
  return all[(current + (forward ? 1 : count - 1)) % count];
}

void addPaneFocusItems(QMenu& menu, QWidget& window) {
  QAction* next = menu.addAction(QCoreApplication::translate("MainWindow", "次の領域へ"));
  next->setObjectName(QStringLiteral("NextPane"));
  next->setShortcut(QKeySequence(Qt::Key_F7));
  QObject::connect(next, &QAction::triggered, &window, [&window] { moveFocus(window, true); });
  QAction* previous = menu.addAction(QCoreApplication::translate("MainWindow", "前の領域へ"));
  previous->setObjectName(QStringLiteral("PreviousPane"));
  previous->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F7));
  QObject::connect(previous, &QAction::triggered, &window, [&window] { moveFocus(window, false); });
}

}  // namespace picsort::app
