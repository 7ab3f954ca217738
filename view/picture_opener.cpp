// Opening pictures: the selected file, its decode on a worker, the progress caption.
#include "view/picture_opener.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QWidget>
#include <thread>
#include <utility>

#include "platform/file_ops.h"
#include "platform/modal.h"
#include "platform/qt_text.h"
#include "rotateimage/rotate_image_widget.h"
#include "settings/extra_settings.h"
#include "view/folder_widgets.h"
#include "view/full_picture_window.h"
#include "view/held_key.h"
#include "view/picture_loader.h"
#include "view/zoom_commands.h"

namespace picsort::view {

PictureOpener::PictureOpener(session::WindowContext& window, const Controls& controls, QObject* parent)
    : QObject(parent),
      window_(window),
      controls_(controls),
      heldKey_(new HeldKeyWatch(this)),
      // The workers decode through the host the UI thread handed over with the
      // request, and touch no window: both report their progress and their
      // end to this object's thread.
      foreground_([this](const std::string& path, const graphics::JpegOptions& options,
                         graphics::Dib& out) { return decodeOnWorker(path, options, out, &foreground_); },
                  ReadAhead::AtFork::FinishDecode, [this] { postDecodeFinished(); }),
      readAhead_([this](const std::string& path, const graphics::JpegOptions& options,
                        graphics::Dib& out) { return decodeOnWorker(path, options, out, &readAhead_); },
                 ReadAhead::AtFork::FinishDecode, [this] { postDecodeFinished(); }) {
  setObjectName(QStringLiteral("pictureOpener"));
  window_.pictureControl().engine().setFullPictureSource([this] { showFullPicture(); });
  connect(&window_.session(), &session::Session::pictureCleared, this, &PictureOpener::pictureCleared);
}

void PictureOpener::setJpegOptions(int pixelFormat, int performance) {
  window_.session().setJpegOptions(graphics::jpegOptionsOf(pixelFormat, performance));
  controls_.pixelFormat->setCurrentIndex(pixelFormat);
  controls_.performance->setCurrentIndex(performance);
}

void PictureOpener::stopWorkers() {
  foreground_.stop();
  readAhead_.stop();
  if (burstAhead_) burstAhead_->stop();
}

LoadResult PictureOpener::decodeOnWorker(const std::string& path, const graphics::JpegOptions& options,
                                         graphics::Dib& out, const ReadAhead* worker) {
  // Reported from either worker: the caption shows it while the open under way waits for that worker.
  plugins::ProgressFn progress = [this, worker, shown = -1](int done, int total) mutable {
    const int percent = total > 0 ? static_cast<int>(100LL * done / total) : 0;
    if (percent != shown) {
      shown = percent;
      QMetaObject::invokeMethod(
          this, [this, worker, percent] { showProgress(worker, percent); }, Qt::QueuedConnection);
    }
    return true;
  };
  return loadPicture(path, options, *host_.load(), out, {}, progress);
}

void PictureOpener::postDecodeFinished() {
  QMetaObject::invokeMethod(this, &PictureOpener::decodeFinished, Qt::QueuedConnection);
}

void PictureOpener::pictureCleared() {
  // The control lets go of the picture first: the decoder can then reuse the
  // loader's pixel buffer, and the resets of the next open re-render nothing.
  pictureLoaded_ = false;
  window_.pictureControl().engine().setBitmap(nullptr);
  if (!waitingPath_.isEmpty()) {
    waitingPath_.clear();
    // A foreground decode no longer wanted is thrown away; one read ahead is
    // kept, as any picture read ahead is, for the next step to take.
    if (std::exchange(waitingOn_, nullptr) == &foreground_) foreground_.drop();
  }
}

void PictureOpener::openSelected(const QString& file) {
  const QString path = file.isEmpty() ? window_.session().entries().fileName() : file;
  // 1. Nothing on show while loading (an open still waiting for its plug-in is dropped).
  window_.session().clearPicture();
  // 2. Load the selected file.
  const graphics::JpegOptions options = decodeOptions();
  host_ = &window_.plugins();
  if (std::optional<LoadResult> result = pictureFor(platform::bytes(path), options)) {
    finishOpen(path, *result);
    return;
  }
  // The worker decodes it; the window goes on, and the end of the decode shows it.
  waitingPath_ = path;
  waitingOptions_ = options;
  retried_ = false;
  window_.session().setOpeningPath(path);
}

bool PictureOpener::readAheadHolds(const QString& path) {
  return readAhead_.holds(platform::bytes(path), decodeOptions());
}

graphics::JpegOptions PictureOpener::decodeOptions() {
  graphics::JpegOptions options = window_.session().jpegOptions();
  QSize fit = automaticFitArea(window_);
  // While the full-picture window is on show, the picture covers its fit to the screen too.
  const auto* fullPicture = window_.window().findChild<const FullPictureWindow*>();
  if (!fit.isEmpty() && fullPicture && fullPicture->isVisible()) {
    const qreal ratio = fullPicture->devicePixelRatioF();
    fit = fit.expandedTo(
        QSize(static_cast<int>(fullPicture->width() * ratio), static_cast<int>(fullPicture->height() * ratio)));
  }
  options.fitWidth = fit.width();
  options.fitHeight = fit.height();
  return options;
}

void PictureOpener::showFullPicture() {
  if (!pictureLoaded_) return;
  session::Session& session = window_.session();
  // While the picture is handed to the control, the session does not name it yet.
  const QString path = session.hasPicture() ? session.picturePath() : openingPath_;
  graphics::Dib full;
  const LoadResult result = loadPicture(platform::bytes(path), session.jpegOptions(), window_.plugins(), full);
  // A file that is no longer the picture on show (changed or gone) leaves the reduced picture in place.
  const session::LoadedSize shown = session.loadedSize();
  if (!result.loaded() || full.width() != shown.width || full.height() != shown.height) return;
  bitmap_ = std::move(full);
  window_.pictureControl().engine().setBitmap(&bitmap_);
}

std::optional<LoadResult> PictureOpener::pictureFor(const std::string& file, const graphics::JpegOptions& options) {
  // The picture decoded since the start, or one read ahead, is taken over instead of decoded again; one
  // still being read ahead is waited for as a foreground decode is.
  if (std::optional<LoadResult> taken = takeStartPicture(file, options)) return taken;
  if (window_.extraSettings().readAhead()) {
    if (readAhead_.coming(file, options)) {
      waitingOn_ = &readAhead_;
      return std::nullopt;
    }
    if (std::optional<LoadResult> taken = readAhead_.take(file, options, bitmap_)) {
      ++readAheadHits_;
      return taken;
    }
    if (burstAhead_) {
      if (ReadAhead* coming = burstAhead_->coming(file, options)) {
        waitingOn_ = coming;
        return std::nullopt;
      }
      if (std::optional<LoadResult> taken = burstAhead_->take(file, options, bitmap_)) {
        ++readAheadHits_;
        return taken;
      }
    }
  }
  ++ownDecodes_;
  // A child forked from the window's process (the fault tests fork theirs) has no worker: it decodes here.
  if (!foreground_.hasWorker()) return foreground_.decodeHere(file, options, bitmap_);
  // Any other picture, whatever its format, is decoded on the worker while the window goes on.
  waitingOn_ = &foreground_;
  foreground_.request(file, options);
  return std::nullopt;
}

void PictureOpener::decodeFinished() {
  if (waitingPath_.isEmpty() || !waitingOn_) return;
  const std::string file = platform::bytes(waitingPath_);
  // The end of a decode this open does not wait for.
  if (!waitingOn_->holds(file, waitingOptions_)) return;
  std::optional<LoadResult> result = waitingOn_->take(file, waitingOptions_, bitmap_);
  if (result && waitingOn_ != &foreground_) ++readAheadHits_;
  if (!result && !std::exchange(retried_, true)) {
    // The file changed while a worker read it: once more, as it is now.
    ++ownDecodes_;
    waitingOn_ = &foreground_;
    foreground_.request(file, waitingOptions_);
    return;
  }
  waitingOn_ = nullptr;
  const QString path = std::exchange(waitingPath_, QString());
  window_.session().setOpeningPath(QString());
  finishOpen(path, result.value_or(LoadResult{}));
}

void PictureOpener::finishOpen(const QString& path, const LoadResult& result) {
  QWidget& window = window_.window();
  pictureLoaded_ = result.loaded();
  // 3. Show it.
  if (pictureLoaded_) {
    session::Session& session = window_.session();
    // The true size: a reduced decode is sampled as the picture it stands for.
    const rotateimage::PictureSize full = result.fullWidth > 0 && result.fullHeight > 0
                                              ? rotateimage::PictureSize{result.fullWidth, result.fullHeight}
                                              : rotateimage::PictureSize{bitmap_.width(), bitmap_.height()};
    openingPath_ = path;
    session.setLoadedSize({full.width, full.height});
    window_.resetEffectsAndAngle();
    window_.applyMagnificationMode();
    window_.pictureControl().engine().setBitmap(&bitmap_, full);
    for (QAction* command : controls_.pictureCommands) command->setEnabled(true);
    session.showPicture(path);
    // A cut or damaged file shows what it held, and says so.
    if (result.incomplete) {
      window_.reportDone(
          tr("「%1」は途中までしか読めませんでした（ファイルが不完全です）").arg(QFileInfo(path).fileName()));
    }
  } else {
    tellFailure(path, result);
  }
  // Whether this picture showed or not, the user's next step is the same.
  readAheadFrom(window_.session().entries().selectedRow());
  // 4. Keyboard focus back to the list, unless a button is held down (pressed
  // while the picture decoded): taking the focus from it would cancel its click.
  const auto* pressed = qobject_cast<const QAbstractButton*>(QApplication::focusWidget());
  if (window.isVisible() && !(pressed && pressed->isDown())) window_.focusFileList();
}

void PictureOpener::tellFailure(const QString& path, const LoadResult& result) {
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
  window_.showSizeText(platform::isFile(platform::bytes(path)) ? tr("表示できない形式です")
                                                               : QStringLiteral("PICSORT 2.0"));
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

void PictureOpener::readAheadFrom(int index) {
  const bool backward = index < lastShownIndex_;
  lastShownIndex_ = index;
  if (!window_.extraSettings().readAhead()) {
    readAhead_.drop();
    if (burstAhead_) burstAhead_->drop();
    return;
  }
  const session::EntryList& files = window_.session().entries();
  const int next = backward ? index - 1 : index + 1;
  if (index < 0 || next < 0 || next >= files.count()) {
    readAhead_.drop();
    if (burstAhead_) burstAhead_->drop();
    return;
  }
  host_ = &window_.plugins();
  // While a key is held the queue decodes the next entry too: the single read-ahead keeps only what it began.
  if (heldKey_->held() && readBurstAhead(next, backward ? -1 : 1)) return;
  readAhead_.request(platform::bytes(files.entryPath(next)), decodeOptions());
  // At rest one picture ahead is enough.
  if (burstAhead_) burstAhead_->drop();
}

bool PictureOpener::readBurstAhead(int next, int step) {
  const graphics::JpegOptions options = decodeOptions();
  const int depth = burstDepth(options.fitWidth, options.fitHeight, std::thread::hardware_concurrency());
  if (depth <= 0) return false;
  if (!burstAhead_ || burstAhead_->depth() != depth) {
    burstAhead_ = std::make_unique<ReadAheadQueue>(
        depth,
        [this](const std::string& path, const graphics::JpegOptions& o, graphics::Dib& out) {
          return decodeOnWorker(path, o, out, nullptr);
        },
        [this] { postDecodeFinished(); });
  }
  const session::EntryList& files = window_.session().entries();
  std::vector<ReadAheadQueue::Entry> entries;
  for (int row = next; entries.size() < static_cast<std::size_t>(depth) && row >= 0 && row < files.count();
       row += step) {
    const std::string path = platform::bytes(files.entryPath(row));
    // A plug-in's picture is decoded at full size: not held several times over.
    if (listing::pictureKind(path, window_.plugins().extensions()) == listing::PictureKind::Plugin) break;
    entries.push_back({row, path});
  }
  burstAhead_->request(entries, options);
  return !entries.empty();
}

void PictureOpener::showProgress(const ReadAhead* worker, int percent) {
  // Only while the decode it reports on is still wanted.
  if (!waitingPath_.isEmpty() && waitingOn_ == worker) {
    window_.window().setWindowTitle(QString::asprintf("%d%%", percent));
  }
}

}  // namespace picsort::view
