// Opening pictures: the selected file, load by path, the progress caption.
#include "view/picture_opener.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QWidget>
#include <utility>

#include "listing/folder_listing.h"
#include "platform/file_ops.h"
#include "platform/modal.h"
#include "platform/qt_text.h"
#include "rotateimage/rotate_image_widget.h"
#include "settings/extra_settings.h"
#include "view/folder_widgets.h"
#include "view/picture_loader.h"

namespace picsort::view {

PictureOpener::PictureOpener(session::WindowContext& window, const Controls& controls, QObject* parent)
    : QObject(parent),
      window_(window),
      controls_(controls),
      // The worker decodes as a foreground open does, without progress or events (no window on its
      // thread), through the host the UI thread handed over with the request.
      readAhead_([this](const std::string& path, const graphics::JpegOptions& options, graphics::Dib& out) {
        return loadPicture(path, options, *host_, out);
      }) {
  setObjectName(QStringLiteral("pictureOpener"));
}

void PictureOpener::setJpegOptions(int pixelFormat, int performance) {
  controls_.pixelFormat->setCurrentIndex(pixelFormat);
  controls_.performance->setCurrentIndex(performance);
}

void PictureOpener::openSelected(QObject* caller) {
  if (opening_) {
    waiting_ = QPointer<QObject>(caller);
    superseded_ = true;
    return;
  }
  // The requests that came during an open are served after it, newest only.
  std::optional<QPointer<QObject>> next = QPointer<QObject>(caller);
  while (next) {
    openNow(next->data());
    next = std::exchange(waiting_, std::nullopt);
  }
}

void PictureOpener::showNothing() {
  if (opening_) {
    superseded_ = true;
    waiting_.reset();
  }
  pictureLoaded_ = false;
  window_.pictureControl().engine().setBitmap(nullptr);
  window_.setCurrentPicturePath(QString());
  window_.window().setWindowTitle(QStringLiteral("PICSORT"));
  window_.sizeLabel().setText(QStringLiteral("PICSORT 2.0"));
}

void PictureOpener::openNow(QObject* caller) {
  QWidget& window = window_.window();
  // 1. Nothing on show while loading. The control lets go of the previous
  // picture first: the decoder can then reuse the loader's pixel buffer, and
  // the resets below re-render nothing.
  showNothing();
  opening_ = true;
  superseded_ = false;
  // 2. Load the selected file.
  const QString path = window_.fileList().fileName();
  loadByPath(path);
  opening_ = false;
  // What the user did during the decode decides what is shown.
  if (superseded_) return;
  // 3. Show it.
  if (pictureLoaded_) {
    loaded_ = {bitmap_.width(), bitmap_.height()};
    window_.resetEffectsAndAngle();
    window_.applyMagnificationMode();
    window_.pictureControl().engine().setBitmap(&bitmap_);
    for (QAction* command : controls_.pictureCommands) command->setEnabled(true);
    window_.setCurrentPicturePath(path);
    window.setWindowTitle(QStringLiteral("PICSORT  [ %1×%2 ]").arg(loaded_.width).arg(loaded_.height));
    window_.showSizeLabel();
  }
  // Whether this picture showed or not, the user's next step is the same.
  readAheadFrom(window_.fileList().selectedRow());
  // 4. Keyboard focus back to the list, unless a button is held down (pressed
  // while the picture decoded): taking the focus from it would cancel its click.
  const auto* pressed = qobject_cast<const QAbstractButton*>(QApplication::focusWidget());
  if (window.isVisible() && !(pressed && pressed->isDown())) window_.fileList().setFocus();
  // 5. The thumbnail window follows.
  window_.thumbnailsFollowOpen(caller);
}

void PictureOpener::loadByPath(const QString& path) {
  // By the path's own bytes, which need not be UTF-8.
  const std::string file = platform::bytes(path);
  const graphics::JpegOptions options = jpegOptions();
  LoadResult result;
  // The picture decoded since the start, or one read ahead (or still being read), is taken over instead of
  // decoded again.
  std::optional<LoadResult> ahead = takeStartPicture(file, options);
  if (ahead) {
    result = *std::move(ahead);
  } else if ((ahead = window_.extraSettings().readAhead() ? readAhead_.take(file, options, bitmap_) : std::nullopt)) {
    result = *std::move(ahead);
    ++readAheadHits_;
  } else {
    // The cleared view is drawn before the plug-in works.
    if (listing::pictureKind(file, window_.plugins().extensions()) == listing::PictureKind::Plugin)
      QApplication::processEvents();
    result = loadPicture(
        file, options, window_.plugins(), bitmap_,
        [this](graphics::JpegStage stage, int percent) { showProgress(stage, percent); },
        [](int, int) {
          QApplication::processEvents();
          return true;
        });
  }
  pictureLoaded_ = result.loaded();
  if (pictureLoaded_) return;
  if (result.status == LoadStatus::DecodeError) {
    platform::modal().message(
        &window_.window(), tr("画像「%1」を読み込めませんでした。\nファイルが壊れている可能性があります。").arg(path),
        tr("エラー"), platform::MsgButtons::Ok);
    return;
  }
  if (result.status == LoadStatus::TooLarge) {
    platform::modal().message(&window_.window(), tr("画像「%1」は大きすぎるため表示できません。").arg(path),
                              tr("エラー"), platform::MsgButtons::Ok);
  }
  // A file that is there but that no decoder reads says so, never an empty view without a word.
  window_.sizeLabel().setText(platform::isFile(file) ? tr("表示できない形式です") : QStringLiteral("PICSORT 2.0"));
}

std::optional<LoadResult> PictureOpener::takeStartPicture(const std::string& file,
                                                          const graphics::JpegOptions& options) {
  ReadAhead* start = std::exchange(startPicture_, nullptr);
  if (!start) return std::nullopt;
  std::optional<LoadResult> taken = start->take(file, options, bitmap_);
  // Not the picture this open shows (another file, other options): its decode is not wanted.
  start->drop();
  return taken;
}

graphics::JpegOptions PictureOpener::jpegOptions() const {
  return graphics::jpegOptionsOf(controls_.pixelFormat->currentIndex(), controls_.performance->currentIndex());
}

void PictureOpener::readAheadFrom(int index) {
  const bool backward = index < lastShownIndex_;
  lastShownIndex_ = index;
  if (!window_.extraSettings().readAhead()) {
    readAhead_.drop();
    return;
  }
  const FileListBox& files = window_.fileList();
  const int next = backward ? index - 1 : index + 1;
  if (index < 0 || next < 0 || next >= files.count()) {
    readAhead_.drop();
    return;
  }
  host_ = &window_.plugins();
  readAhead_.request(platform::bytes(files.entryPath(next)), jpegOptions());
}

void PictureOpener::showProgress(graphics::JpegStage stage, int percent) {
  window_.window().setWindowTitle(stage == graphics::JpegStage::Running ? QString::asprintf("%d%%", percent)
                                                                        : QStringLiteral("PICSORT"));
}

}  // namespace picsort::view
