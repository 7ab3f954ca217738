// Opening pictures: the entry the session asks for is decoded on a worker into
// the loader's bitmap and handed to the picture control, with the caption,
// the size label and the copy commands following; a failure clears the view.
// No open runs the event loop or waits for a decode: a picture read ahead (or
// decoded since the start) is taken over and shown at once; any other is
// decoded on a worker (the read-ahead one when it is already reading it)
// while the window goes on, a plug-in's progress in the caption, the picture
// shown when the worker is done.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "graphics/dib.h"
#include "graphics/jpeg_codec.h"
#include "session/window_context.h"
#include "view/read_ahead.h"
#include "view/read_ahead_queue.h"

class QAction;
class QComboBox;

namespace picsort::view {

class HeldKeyWatch;

class PictureOpener final : public QObject {
  Q_OBJECT

 public:
  struct Controls {
    QComboBox* pixelFormat;  // the JPEG decoder's 24/8-bit choice (hidden; shows the session's choice)
    QComboBox* performance;  // the JPEG decoder's quality/speed choice (hidden; likewise)
    // Commands that need a picture, enabled once one was shown.
    std::vector<QAction*> pictureCommands;
  };

  PictureOpener(session::WindowContext& window, const Controls& controls, QObject* parent);

  // Opens the file selected in the file list, or `file` where given (the one
  // way a picture is shown). An open under way that is not done yet is
  // superseded: its decode is dropped and nothing of it is shown.
  void openSelected(const QString& file = QString());
  // True while a worker decodes the picture of the open under way.
  bool decoding() const { return !waitingPath_.isEmpty(); }
  // True while the last load succeeded.
  bool pictureLoaded() const { return pictureLoaded_; }
  // The picture as decoded, before zoom, rotation and effects.
  const graphics::Dib& loaderBitmap() const { return bitmap_; }
  // The JPEG decoder's options (lines 10 and 11 of the settings).
  void setJpegOptions(int pixelFormat, int performance);
  // At close: no picture counts as loaded any more.
  void forgetPicture() { pictureLoaded_ = false; }
  // Ends the workers: before the plug-ins they decode with go away.
  void stopWorkers();
  // How many opens the read-ahead served without a decode of their own.
  int readAheadHits() const { return readAheadHits_; }
  // Whether the read-ahead holds `path` decoded, ready for the next step to take.
  bool readAheadHolds(const QString& path);
  // How many decodes the opens started themselves (neither taken over nor read ahead).
  int ownDecodes() const { return ownDecodes_; }
  // A decode begun elsewhere (the picture named at start, before the window
  // was built; a picture compare mode decoded): the next open takes it over
  // when it is for that picture, and lets go of it either way. `decode` must
  // outlive this object.
  void useStartPicture(ReadAhead* decode) { startPicture_ = decode; }

 private:
  // What the session says when nothing is on show any more: the control lets
  // go of its picture, an open under way is dropped.
  void pictureCleared();
  // The session's JPEG options with the area of a fitted view: the shown
  // decode and the read-ahead are reduced as far as they still cover it.
  graphics::JpegOptions decodeOptions();
  // The picture control asks for the full picture of a reduced one: it is
  // decoded now and takes the reduced one's place, the view unchanged.
  void showFullPicture();
  // The picture taken over (or decoded here in a forked child); nothing while the worker decodes it.
  std::optional<LoadResult> pictureFor(const std::string& file, const graphics::JpegOptions& options);
  // A worker has finished a decode that is still wanted: the open under way
  // takes it when it is the one it waits for.
  void decodeFinished();
  // Called on a worker's thread: decodeFinished runs on this object's.
  void postDecodeFinished();
  // The end of an open: the picture shown, or the failure told.
  void finishOpen(const QString& path, const LoadResult& result);
  // The failure of an open, said as a message box or in the size label.
  void tellFailure(const QString& path, const LoadResult& result);
  // A plug-in's progress, reported from `worker`: the caption shows the
  // percentage while the open under way waits for that worker.
  void showProgress(const ReadAhead* worker, int percent);
  // The start-up decode for `file` with `options`, moved into the loader's
  // bitmap (waiting while it runs); nothing when there is none for them.
  std::optional<LoadResult> takeStartPicture(const std::string& file, const graphics::JpegOptions& options);
  // After the picture of list entry `index` is shown: the read-ahead decodes
  // the one the next step most likely shows (the following entry; after a
  // backward step, the previous one), unless it is switched off. While a key
  // is held, the queue decodes it and the entries after it.
  void readAheadFrom(int index);
  // While a key is held: `next` and the entries after it in the direction
  // `step` (JPEG and BMP only) go to the queue, made at the first burst;
  // false when the queue took none (no fit, or a plug-in's picture next).
  bool readBurstAhead(int next, int step);
  // Everything a decode on `worker` needs of the window's thread.
  LoadResult decodeOnWorker(const std::string& path, const graphics::JpegOptions& options, graphics::Dib& out,
                            const ReadAhead* worker);

  session::WindowContext& window_;
  Controls controls_;
  graphics::Dib bitmap_;
  bool pictureLoaded_ = false;
  // The file of the open being shown, for a full decode asked for before the session names it.
  QString openingPath_;
  // The open whose picture a worker decodes; empty when none waits.
  QString waitingPath_;
  graphics::JpegOptions waitingOptions_;
  // The worker it waits for: the foreground one, or the read-ahead (or a held
  // key's queue worker) still reading that picture.
  ReadAhead* waitingOn_ = nullptr;
  // A decode was asked for again after the file changed while the worker read it.
  bool retried_ = false;
  // The list entry shown last, which tells the direction of the next step.
  int lastShownIndex_ = -1;
  int readAheadHits_ = 0;
  int ownDecodes_ = 0;
  // The start-up decode the next open takes over; null once an open has run.
  ReadAhead* startPicture_ = nullptr;
  // The plug-ins the workers decode with, set on the UI thread before each
  // request while a worker may be reading it.
  std::atomic<const plugins::PluginHost*> host_{nullptr};
  HeldKeyWatch* heldKey_;
  // Last members: their worker threads end before anything they may use is destroyed.
  ReadAhead foreground_;
  ReadAhead readAhead_;
  std::unique_ptr<ReadAheadQueue> burstAhead_;
};

}  // namespace picsort::view
