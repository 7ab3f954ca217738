#include "platform/hint_timing.h"

#include <QApplication>
#include <QHelpEvent>
#include <QProxyStyle>
#include <QToolTip>
#include <QWidget>

namespace picsort::platform {

namespace {

constexpr int kHintPause = 800;
constexpr int kHintHidePause = 5000;

// Asks the style for the hint pause.
class HintStyle final : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_ToolTip_WakeUpDelay) return kHintPause;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

// Shows each hint for the hide pause, or swallows hints while they are off.
class HintFilter final : public QObject {
 public:
  using QObject::QObject;
  bool shown = true;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    if (!shown) return true;
    const auto* help = static_cast<QHelpEvent*>(event);
    if (widget->toolTip().isEmpty()) return false;
    QToolTip::showText(help->globalPos(), widget->toolTip(), widget, {}, kHintHidePause);
    return true;
  }
};

HintFilter* filter = nullptr;

}  // namespace

void installHintTiming(QApplication& application) {
  if (filter) return;
  application.setStyle(new HintStyle(application.style()->name()));
  filter = new HintFilter(&application);
  application.installEventFilter(filter);
}

void setHintsShown(QApplication& application, bool shown) {
  installHintTiming(application);
  filter->shown = shown;
}

bool hintsShown() { return !filter || filter->shown; }

}  // namespace picsort::platform
