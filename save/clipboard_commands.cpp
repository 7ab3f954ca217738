// The clipboard commands: the displayed picture, the picture as loaded, the
// file path and the size attributes (a double click on the size label).
#include "save/clipboard_commands.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <functional>

#include "rotateimage/rotate_image_widget.h"
#include "save/dib_image.h"
#include "session/session.h"

namespace picsort::save {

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
void copyPicture(const graphics::Dib& picture) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (picture.empty()) {
    clipboard->clear();
  } else {
    clipboard->setImage(toQImage(picture));
  }
}

}  // namespace

ClipboardCommands::ClipboardCommands(session::WindowServices& window, const Controls& controls, QObject* parent)
    : QObject(parent), window_(window), controls_(controls) {
  setObjectName(QStringLiteral("clipboardCommands"));
  connect(controls_.copyShownItem, &QAction::triggered, this, &ClipboardCommands::copyShownPicture);
  connect(controls_.copyOriginalItem, &QAction::triggered, this, &ClipboardCommands::copyOriginalPicture);
  connect(controls_.copyPathItem, &QAction::triggered, this, &ClipboardCommands::copyPath);
  controls_.sizeLabel->installEventFilter(new DoubleClickFilter(this, [this] { copySizeAttributes(); }));
}

void ClipboardCommands::copyShownPicture() {
  graphics::Dib displayed;
  controls_.picture->engine().saveToBitmap(displayed);
  copyPicture(displayed);
}

void ClipboardCommands::copyOriginalPicture() {
  rotateimage::RotateImage& image = controls_.picture->engine();
  // A picture on show reduced is decoded at full size first; one that cannot be is not passed off as the original.
  if (!image.ensureFullPicture()) {
    window_.reportDone(tr("元の画像を読み込めなかったため、コピーしませんでした"));
    return;
  }
  copyPicture(image.bitmap());
}

void ClipboardCommands::copyPath() {
  // As copying an empty edit's selection does, no path leaves the clipboard as it was.
  const QString path = window_.session().picturePath();
  if (!path.isEmpty()) QGuiApplication::clipboard()->setText(path);
}

void ClipboardCommands::copySizeAttributes() {
  const session::LoadedSize loaded = window_.session().loadedSize();
  const QString attributes = QStringLiteral("Width='%1' Height='%2'").arg(loaded.width).arg(loaded.height);
  controls_.sizeText->setText(attributes);
  QGuiApplication::clipboard()->setText(attributes);
}

}  // namespace picsort::save
