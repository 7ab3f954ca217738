// The clipboard commands: the displayed picture (copy1Click), the picture as
// loaded (N7Click), the file path (N2Click) and the size attributes
// (Label1DblClick, a double click on the size label).
#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <functional>

#include "app/main_window.h"
#include "rotateimage/trotateimage.h"
#include "save/dib_image.h"

namespace {

// Runs `action` on each double click of the watched widget.
class DoubleClickFilter final : public QObject {
 public:
  DoubleClickFilter(QObject* parent, std::function<void()> action) : QObject(parent), action_(std::move(action)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonDblClick) action_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> action_;
};

// Puts `picture` on the clipboard as an image; an empty picture empties the clipboard.
void copyPicture(const picsort::graphics::Dib& picture) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (picture.empty()) {
    clipboard->clear();
  } else {
    clipboard->setImage(picsort::save::toQImage(picture));
  }
}

}  // namespace

void TZNPICSORT::wireClipboard() {
  connect(copy1, &QAction::triggered, this, &TZNPICSORT::copy1Click);
  connect(N7, &QAction::triggered, this, &TZNPICSORT::N7Click);
  connect(N2, &QAction::triggered, this, &TZNPICSORT::N2Click);
  Label1->installEventFilter(new DoubleClickFilter(this, [this] { Label1DblClick(); }));
}

void TZNPICSORT::copy1Click() {
  picsort::graphics::Dib displayed;
  RImage1->engine().saveToBitmap(displayed);
  copyPicture(displayed);
}

void TZNPICSORT::N7Click() { copyPicture(RImage1->engine().bitmap()); }

void TZNPICSORT::N2Click() {
  // As copying an empty edit's selection does, no path leaves the clipboard as it was.
  if (!currentPicturePath().isEmpty()) QGuiApplication::clipboard()->setText(currentPicturePath());
}

void TZNPICSORT::Label1DblClick() {
  Edit3->setText(QStringLiteral("Width='%1' Height='%2'").arg(loadedWidth).arg(loadedHeight));
  QGuiApplication::clipboard()->setText(Edit3->text());
}
