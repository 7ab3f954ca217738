#include "app/tool_bar_captions.h"

#include <QEvent>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <vector>

namespace picsort::app {

namespace {

constexpr int kDesignedWidth = 74;
constexpr int kHeight = 35;
constexpr int kIconOnlyWidth = 35;
constexpr const char* kHintProperty = "picsortCaptionHint";

// The bar's own buttons (its extension button left out).
std::vector<QToolButton*> buttonsOf(QToolBar& bar) {
  std::vector<QToolButton*> buttons;
  for (auto* button : bar.findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
    if (!button->objectName().startsWith(QLatin1String("qt_"))) buttons.push_back(button);
  }
  return buttons;
}

// The width `button` needs for its icon over its whole caption (and its menu arrow), 74 px at the least.
int captionWidth(QToolButton& button) {
  button.setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  return std::max(kDesignedWidth, button.sizeHint().width());
}

void fit(QToolBar& bar) {
  // Icons alone by the user's choice (the tool bar without captions), or no width to fit yet.
  if (bar.toolButtonStyle() == Qt::ToolButtonIconOnly || !bar.isVisible()) return;
  const std::vector<QToolButton*> buttons = buttonsOf(bar);
  if (buttons.empty()) return;
  const QStyle& style = *bar.style();
  const int spacing = style.pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, &bar);
  const int edges = 2 * (style.pixelMetric(QStyle::PM_ToolBarItemMargin, nullptr, &bar) +
                         style.pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, &bar));
  const int handle = bar.isMovable() ? style.pixelMetric(QStyle::PM_ToolBarHandleExtent, nullptr, &bar) : 0;
  const int room = bar.width() - edges - handle - spacing * static_cast<int>(buttons.size() - 1);
  std::vector<int> widths;
  int needed = 0;
  for (QToolButton* button : buttons) needed += widths.emplace_back(captionWidth(*button));
  const bool captions = needed <= room;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    QToolButton* button = buttons[i];
    if (!button->property(kHintProperty).isValid()) button->setProperty(kHintProperty, button->toolTip());
    const QString hint = button->property(kHintProperty).toString();
    if (captions) {
      button->setFixedSize(widths[i], kHeight);
      button->setToolTip(hint);
    } else {
      button->setToolButtonStyle(Qt::ToolButtonIconOnly);
      button->setFixedSize(kIconOnlyWidth, kHeight);
      button->setToolTip(hint.isEmpty() ? button->text() : button->text() + QLatin1Char('\n') + hint);
    }
  }
}

class CaptionFitter final : public QObject {
 public:
  explicit CaptionFitter(QToolBar& bar) : QObject(&bar), bar_(bar) { bar.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // At its show (its first size arrives while it is still hidden) and at each later change.
    const QEvent::Type type = event->type();
    if (watched == &bar_ && (type == QEvent::Show || type == QEvent::Resize || type == QEvent::LanguageChange))
      fit(bar_);
    return false;
  }

 private:
  QToolBar& bar_;
};

}  // namespace

void keepToolBarCaptionsWhole(QToolBar& bar) {
  new CaptionFitter(bar);
  fit(bar);
}

}  // namespace picsort::app
