// Dragging and right clicks on the picture (Image1MouseDown/Move/Up), the
// slideshow (AUTO1Click, Timer1Timer), and the wiring of the rotate, effect
// and view commands.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "app/main_window.h"
#include "app/settings_table.h"
#include "rotateimage/trotateimage.h"
#include "view/folder_widgets.h"
#include "view/full_picture_window.h"

namespace s = picsort::app::settings;

namespace {

// Hands the mouse events of the scroll box's empty area to the main window's
// handlers; the events still reach the scroll box.
class ViewportMouse final : public QObject {
 public:
  using Handler = std::function<void(QMouseEvent&)>;
  ViewportMouse(QObject* parent, Handler down, Handler move, Handler up)
      : QObject(parent), down_(std::move(down)), move_(std::move(move)), up_(std::move(up)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        down_(static_cast<QMouseEvent&>(*event));
        break;
      case QEvent::MouseMove:
        move_(static_cast<QMouseEvent&>(*event));
        break;
      case QEvent::MouseButtonRelease:
        up_(static_cast<QMouseEvent&>(*event));
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  Handler down_, move_, up_;
};

}  // namespace

void TZNPICSORT::wireViewCommands() {
  fillEffectAndRotationLists();
  // Rotation: the tool button, its drop-down menu and the hidden list.
  connect(ToolButton5, &QToolButton::clicked, this, &TZNPICSORT::ToolButton5Click);
  for (QAction* item : {N34, N35, N36, N37}) connect(item, &QAction::triggered, this, [this, item] { N34Click(item); });
  connect(AngleBox, &QComboBox::activated, this, [this] { Button2Click(); });
  // Effects: the image menu, the brightness submenu and the hidden list.
  for (QAction* item : {N30, N32, N31, N33, Undo2})
    connect(item, &QAction::triggered, this, [this, item] { Undo2Click(item); });
  connect(AlengBox, &QComboBox::activated, this, [this] { AlengBoxClick(); });
  connect(N40, &QAction::triggered, this, &TZNPICSORT::N40Click);
  connect(N43, &QAction::triggered, this, &TZNPICSORT::N43Click);
  connect(N41, &QAction::triggered, this, &TZNPICSORT::N41Click);
  connect(N44, &QAction::triggered, this, &TZNPICSORT::N44Click);
  connect(ToolButton4, &QToolButton::clicked, this, &TZNPICSORT::Button3Click);
  // Slideshow.
  connect(AUTO, &QToolButton::clicked, this, &TZNPICSORT::AUTO1Click);
  connect(N28, &QAction::triggered, this, &TZNPICSORT::AUTO1Click);
  connect(Timer1, &QTimer::timeout, this, &TZNPICSORT::Timer1Timer);
  // The mouse on the picture and on the scroll box around it.
  const auto down = [this](QMouseEvent& e) {
    const QPoint at = e.position().toPoint();
    Image1MouseDown(e.button(), e.modifiers(), at.x(), at.y());
  };
  const auto move = [this](QMouseEvent& e) {
    const QPoint at = e.position().toPoint();
    Image1MouseMove(e.buttons(), at.x(), at.y());
  };
  const auto up = [this](QMouseEvent&) { Image1MouseUp(); };
  using picsort::rotateimage::TRotateImage;
  connect(RImage1, &TRotateImage::mouseDown, this, [down](QMouseEvent* e) { down(*e); });
  connect(RImage1, &TRotateImage::mouseMove, this, [move](QMouseEvent* e) { move(*e); });
  connect(RImage1, &TRotateImage::mouseUp, this, [up](QMouseEvent* e) { up(*e); });
  connect(RImage1, &TRotateImage::doubleClicked, this, &TZNPICSORT::Button4Click);
  ScrollBox1->viewport()->installEventFilter(new ViewportMouse(ScrollBox1, down, move, up));
  // The full-picture window, created hidden.
  Form2 = new TForm2(*this);
}

bool TZNPICSORT::selectNeighbourFile(bool forward) {
  const int count = FileListBox1->count();
  if (count == 0) return false;
  const int index = FileListBox1->itemIndex();
  if (forward) {
    FileListBox1->setItemIndex(index < count - 1 ? index + 1 : 0);
  } else {
    FileListBox1->setItemIndex(index > 0 ? index - 1 : count - 1);
  }
  return true;
}

void TZNPICSORT::Image1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers /*shift*/, int x, int y) {
  // 1. The move cursor, once, until the button is released.
  if (!moveCursorOn) {
    QApplication::setOverrideCursor(Qt::SizeAllCursor);
    moveCursorOn = true;
  }
  // 2. A right click goes on to the next file or turns the picture.
  if (button == Qt::RightButton) {
    if (settings.flag(s::rightClickNext)) {
      if (selectNeighbourFile(true)) FileListBox1DblClick(this);
    } else {
      ToolButton5Click();
    }
  }
  // 3. Drag origin.
  dragOrigin = QPoint(x, y);
}

void TZNPICSORT::Image1MouseMove(Qt::MouseButtons buttons, int x, int y) {
  if (!(buttons & Qt::LeftButton)) return;
  // The scroll bars keep the positions within their ranges.
  QScrollBar* vertical = ScrollBox1->verticalScrollBar();
  vertical->setValue(dragOrigin.y() + vertical->value() - y);
  QScrollBar* horizontal = ScrollBox1->horizontalScrollBar();
  horizontal->setValue(dragOrigin.x() + horizontal->value() - x);
}

void TZNPICSORT::Image1MouseUp() {
  if (!moveCursorOn) return;
  QApplication::restoreOverrideCursor();
  moveCursorOn = false;
}

void TZNPICSORT::AUTO1Click() {
  if (Timer1->isActive()) {
    Timer1->stop();
    AUTO->setText(QStringLiteral("AUTO"));
    FileListBox1->setFocus();
    return;
  }
  if (FileListBox1->count() == 0) return;
  Timer1->start();
  AUTO->setText(QStringLiteral("STOP"));
}

void TZNPICSORT::Timer1Timer() {
  if (selectNeighbourFile(true)) FileListBox1DblClick(Timer1);
}
