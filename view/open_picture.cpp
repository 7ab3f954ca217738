// Opening pictures: FileListBox1DblClick, load by path, ProgressUpdate and
// clearing the view.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "app/main_window.h"
#include "platform/modal.h"
#include "rotateimage/trotateimage.h"
#include "view/folder_widgets.h"
#include "view/picture_loader.h"

void TZNPICSORT::FileListBox1DblClick(QObject* caller) {
  // 1. Nothing on show while loading.
  setCurrentPicturePath(QString());
  setWindowTitle(QStringLiteral("PICSORT"));
  // The control lets go of the previous picture first: the decoder can then
  // reuse the loader's pixel buffer, and the resets below re-render nothing.
  clearPicture();
  // 2. Load the selected file.
  const QString path = FileListBox1->fileName();
  loadByPath(path);
  // 3. Show it.
  if (pictureLoaded) {
    loadedHeight = Image1.height();
    loadedWidth = Image1.width();
    resetEffectsAndAngle();
    applyMagnificationMode();
    RImage1->engine().setBitmap(&Image1);
    for (QAction* item : {N7, copy1, N2}) item->setEnabled(true);
    setCurrentPicturePath(path);
    setWindowTitle(QStringLiteral("PICSORT  [ %1×%2 ]").arg(loadedWidth).arg(loadedHeight));
    showSizeLabel();
  }
  // 4. Keyboard focus back to the list.
  if (windowShown) FileListBox1->setFocus();
  // 5. The thumbnail window follows.
  thumbnailsFollowOpen(caller);
}

void TZNPICSORT::resetEffectsAndAngle() {
  AlengBox->setCurrentIndex(-1);
  AlengBox->setEditText(QStringLiteral("フィルター"));
  AngleBox->setCurrentIndex(-1);
  AngleBox->setEditText(QStringLiteral("画像回転"));
  auto& image = RImage1->engine();
  image.setMonochrome(false);
  image.setNegative(false);
  image.setSepia(false);
  image.setSketch(false);
  image.setAngle(0);
}

void TZNPICSORT::loadByPath(const QString& path) {
  const std::string file = path.toStdString();
  if (picsort::view::pictureKind(file) == picsort::view::PictureKind::Plugin) {
    // The cleared view is drawn before the plug-in works.
    clearPicture();
    setCurrentPicturePath(QString());
    setWindowTitle(QStringLiteral("PICSORT"));
    QApplication::processEvents();
  }
  picsort::graphics::JpegOptions options;
  options.eightBit = PixelFormat->currentIndex() == 1;
  options.speed = Performance->currentIndex() == 1;
  const picsort::view::LoadResult result = picsort::view::loadPicture(
      file, options, *plugins, Image1,
      [this](picsort::graphics::JpegStage stage, int percent) { ProgressUpdate(stage, percent); },
      [](int, int) {
        QApplication::processEvents();
        return true;
      });
  pictureLoaded = result.loaded();
  if (pictureLoaded) return;
  clearPicture();
  if (result.status == picsort::view::LoadStatus::DecodeError) {
    picsort::platform::modal().message(
        this, QStringLiteral("画像「%1」を読み込めませんでした。\nファイルが壊れている可能性があります。").arg(path),
        QStringLiteral("エラー"), picsort::platform::MsgButtons::Ok);
    return;
  }
  Label1->setText(QStringLiteral("PICSORT 2.0"));
}

void TZNPICSORT::ProgressUpdate(picsort::graphics::JpegStage stage, int percent) {
  if (stage == picsort::graphics::JpegStage::Running) {
    setWindowTitle(QString::asprintf("%d%%", percent));
  } else {
    setWindowTitle(QStringLiteral("PICSORT"));
  }
}

void TZNPICSORT::clearPicture() { RImage1->engine().setBitmap(nullptr); }

void TZNPICSORT::showSizeLabel() {
  Label1->setText(QStringLiteral("[ %1×%2 ]").arg(RImage1->width()).arg(RImage1->height()));
}
