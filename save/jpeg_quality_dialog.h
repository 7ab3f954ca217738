// JpegQualityDialog: the JPEG quality dialog. Shows the displayed picture compressed at
// the chosen quality with the resulting size, and on OK writes the JPEG file.
#pragma once

#include <QDialog>
#include <QString>
#include <cstddef>

#include "graphics/dib.h"

class QLabel;
class QScrollArea;
class QSlider;
class QWidget;

namespace picsort::settings {
class SettingsList;
}  // namespace picsort::settings

namespace picsort::save {

class JpegQualityDialog : public QDialog {
  Q_OBJECT

 public:
  // `settings` holds the quality line.
  explicit JpegQualityDialog(picsort::settings::SettingsList& settings, QWidget* parent = nullptr);
  ~JpegQualityDialog() override;

  // Prepares a showing: the quality from the settings, the displayed picture
  // written to tmp.bmp in `dataFolder`, then a first preview. `target`
  // receives the file on OK, with the EXIF data of the picture file at `sourcePath`.
  void prepareShowing(const picsort::graphics::Dib& displayed, const QString& target, const QString& dataFolder,
                      const QString& sourcePath);
  // Frees the preview and the picture; runs whichever way the dialog closes.
  void endShowing();

 protected:
  void done(int result) override;

 private:
  // Compresses the picture at the slider's quality, writes tmp.jpg and shows
  // the result with its size.
  void previewAtQuality();
  // The slider moved: the quality number follows; the preview waits for the preview button.
  void showQuality(int position);
  // Writes the target file from the uncompressed picture and stores the
  // quality; a failure is reported and nothing is stored.
  void saveAndClose();
  void showPreview(const picsort::graphics::Dib& picture);
  // The temporary files of the data folder.
  QString tmpBmpPath() const;
  QString tmpJpgPath() const;

  QScrollArea* previewArea_ = nullptr;  // ScrollBox1
  QLabel* qualityNumber_ = nullptr;     // Label2, the quality as a number
  QLabel* sizeLabel_ = nullptr;         // Label4, the compressed size
  QSlider* qualitySlider_ = nullptr;    // TrackBar1, 0 to 100
  // previewImage: the preview, present only while the dialog is showing.
  QLabel* previewImage_ = nullptr;
  picsort::settings::SettingsList& settings_;
  QString dataFolder_;
  QString target_;
  // The file the displayed picture was loaded from: its EXIF block is kept.
  QString sourcePath_;
  // The uncompressed displayed picture and the quality to encode it with.
  picsort::graphics::Dib picture_;
  int quality_ = 80;
};

}  // namespace picsort::save
