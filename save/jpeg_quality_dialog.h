// JpegQualityDialog: the JPEG quality dialog. Shows the displayed picture compressed at
// the chosen quality with the resulting size, and on OK writes the JPEG file.
#pragma once

#include <QDialog>
#include <QString>
#include <cstddef>

#include "graphics/dib.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QSlider;
class QWidget;

namespace picsort::app {
class SettingsList;
}  // namespace picsort::app

class JpegQualityDialog : public QDialog {
  Q_OBJECT

 public:
  // `settings` holds the quality line.
  explicit JpegQualityDialog(picsort::app::SettingsList& settings, QWidget* parent = nullptr);
  ~JpegQualityDialog() override;

  // Prepares a showing: the quality from the settings, the displayed picture
  // written to tmp.bmp in `dataFolder`, then a first preview. `target`
  // receives the file on OK, with the EXIF data of the picture file at `sourcePath`.
  void FormShow(const picsort::graphics::Dib& displayed, const QString& target, const QString& dataFolder,
                const QString& sourcePath);
  // Compresses the picture at the slider's quality, writes tmp.jpg and shows
  // the result with its size.
  void BitBtn3Click();
  // The slider moved: the quality number follows; the preview waits for BitBtn3.
  void TrackBar1Change(int position);
  // Writes the target file from the uncompressed picture and stores the
  // quality; a failure is reported and nothing is stored.
  void BitBtn2Click();
  // Closes without saving.
  void BitBtn1Click();
  // Frees the preview and the picture; runs whichever way the dialog closes.
  void FormClose();

  QScrollArea* ScrollBox1 = nullptr;
  QWidget* Panel1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QSlider* TrackBar1 = nullptr;
  QPushButton* BitBtn3 = nullptr;
  QPushButton* BitBtn2 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  // The preview image, present only while the dialog is showing.
  QLabel* previewImage = nullptr;

  // The temporary files of the data folder.
  QString tmpBmpPath() const;
  QString tmpJpgPath() const;

 protected:
  void done(int result) override;

 private:
  void showPreview(const picsort::graphics::Dib& picture);

  picsort::app::SettingsList& settings_;
  QString dataFolder_;
  QString target_;
  // The file the displayed picture was loaded from: its EXIF block is kept.
  QString sourcePath_;
  // The uncompressed displayed picture and the quality to encode it with.
  picsort::graphics::Dib picture_;
  int quality_ = 80;
};
