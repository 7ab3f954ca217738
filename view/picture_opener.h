// Opening pictures: the file selected in the list is decoded into the
// loader's bitmap and handed to the picture control, with the caption, the
// size label and the copy commands following; a failure clears the view.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>
#include <vector>

#include "graphics/dib.h"
#include "graphics/jpeg_codec.h"
#include "session/window_context.h"
#include "view/read_ahead.h"

class QAction;
class QComboBox;

namespace picsort::view {

class PictureOpener final : public QObject {
  Q_OBJECT

 public:
  struct Controls {
    QComboBox* pixelFormat;  // the JPEG decoder's 24/8-bit choice (hidden)
    QComboBox* performance;  // the JPEG decoder's quality/speed choice (hidden)
    // Commands that need a picture, enabled once one was shown.
    std::vector<QAction*> pictureCommands;
  };

  PictureOpener(session::WindowContext& window, const Controls& controls, QObject* parent);

  // Opens the file selected in the file list (the one way a picture is shown);
  // `caller` is handed on to the thumbnail window's follow step. A request
  // made while an open runs (its decode lets window events run) waits until
  // it ends and then opens what is selected then; only the newest one waits.
  void openSelected(QObject* caller);
  // No picture on show: control, path, caption and size label cleared. An
  // open that is running shows nothing when it ends, and a waiting one is dropped.
  void showNothing();
  // The size of the picture as last loaded.
  session::LoadedSize loadedSize() const { return loaded_; }
  // True while the last load succeeded.
  bool pictureLoaded() const { return pictureLoaded_; }
  // The picture as decoded, before zoom, rotation and effects.
  const graphics::Dib& loaderBitmap() const { return bitmap_; }
  // The JPEG decoder's options (lines 10 and 11 of the settings).
  void setJpegOptions(int pixelFormat, int performance);
  // At close: no picture counts as loaded any more.
  void forgetPicture() { pictureLoaded_ = false; }
  // Ends the read-ahead's worker: before the plug-ins it decodes with go away.
  void stopReadAhead() { readAhead_.stop(); }
  // How many opens the read-ahead served without a decode of their own.
  int readAheadHits() const { return readAheadHits_; }
  // The decode of the picture named at start, begun before the window was
  // built: the next open takes it over when it is for that picture, and lets
  // go of it either way. `decode` must outlive this object.
  void useStartPicture(ReadAhead* decode) { startPicture_ = decode; }

 private:
  // One open of the selected file, steps 1 to 5.
  void openNow(QObject* caller);
  // Load by path: decodes into the loader's bitmap and sets the picture-loaded flag.
  void loadByPath(const QString& path);
  // The loader's progress: the caption shows the percentage while decoding.
  void showProgress(graphics::JpegStage stage, int percent);
  // The start-up decode for `file` with `options`, moved into the loader's
  // bitmap (waiting while it runs); nothing when there is none for them.
  std::optional<LoadResult> takeStartPicture(const std::string& file, const graphics::JpegOptions& options);
  // The JPEG decoder's options as the hidden boxes hold them.
  graphics::JpegOptions jpegOptions() const;
  // After the picture of list entry `index` is shown: the read-ahead decodes
  // the one the next step most likely shows (the following entry; after a
  // backward step, the previous one), unless it is switched off.
  void readAheadFrom(int index);

  session::WindowContext& window_;
  Controls controls_;
  graphics::Dib bitmap_;
  bool pictureLoaded_ = false;
  // The picture loaded is only what its cut or damaged file held.
  bool pictureIncomplete_ = false;
  session::LoadedSize loaded_;
  // An open is running.
  bool opening_ = false;
  // The running open was overtaken (a newer request, or the view was cleared): it shows nothing.
  bool superseded_ = false;
  // The caller of the request waiting for the running open to end.
  std::optional<QPointer<QObject>> waiting_;
  // The list entry shown last, which tells the direction of the next step.
  int lastShownIndex_ = -1;
  int readAheadHits_ = 0;
  // The start-up decode the next open takes over; null once an open has run.
  ReadAhead* startPicture_ = nullptr;
  // The plug-ins the worker decodes with, set on the UI thread before each request.
  const plugins::PluginHost* host_ = nullptr;
  // Last member: its worker thread ends before anything it may use is destroyed.
  ReadAhead readAhead_;
};

}  // namespace picsort::view
