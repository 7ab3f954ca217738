// Opening pictures: the file selected in the list is decoded into the
// loader's bitmap and handed to the picture control, with the caption, the
// size label and the copy commands following; a failure clears the view.
#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "app/window_context.h"
#include "graphics/dib.h"
#include "graphics/jpeg_codec.h"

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

  PictureOpener(app::WindowContext& window, const Controls& controls, QObject* parent);

  // Opens the file selected in the file list (the one way a picture is shown);
  // `caller` is handed on to the thumbnail window's follow step.
  void openSelected(QObject* caller);
  // Load by path: decodes into the loader's bitmap and sets the picture-loaded flag.
  void loadByPath(const QString& path);
  // The size of the picture as last loaded.
  app::LoadedSize loadedSize() const { return loaded_; }
  // True while the last load succeeded.
  bool pictureLoaded() const { return pictureLoaded_; }
  // The picture as decoded, before zoom, rotation and effects.
  const graphics::Dib& loaderBitmap() const { return bitmap_; }
  // The JPEG decoder's options (lines 10 and 11 of the settings).
  void setJpegOptions(int pixelFormat, int performance);
  // At close: no picture counts as loaded any more.
  void forgetPicture() { pictureLoaded_ = false; }

 private:
  // The loader's progress: the caption shows the percentage while decoding.
  void showProgress(graphics::JpegStage stage, int percent);

  app::WindowContext& window_;
  Controls controls_;
  graphics::Dib bitmap_;
  bool pictureLoaded_ = false;
  app::LoadedSize loaded_;
};

}  // namespace picsort::view
