#include "save/jpeg_quality_dialog.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "graphics/jpeg_codec.h"
#include "platform/qt_text.h"
#include "save/dib_image.h"
#include "save/picture_files.h"
#include "save/save_failure_message.h"
#include "settings/settings_list.h"
#include "settings/settings_table.h"

namespace picsort::save {

namespace s = picsort::settings::line;

namespace {

// The track bar's least width: 256 px for the 101 quality steps.
constexpr int kTrackBarMinimumWidth = 256;

template <typename W>
W* named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// The hourglass cursor for the lifetime of the object.
class BusyCursor {
 public:
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

JpegQualityDialog::JpegQualityDialog(picsort::settings::SettingsList& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
  setObjectName(QStringLiteral("Form6"));
  setWindowTitle(tr("JPEG 保存画質の設定"));
  resize(479, 352);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  previewArea_ = named(new QScrollArea(this), "ScrollBox1");
  previewArea_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(previewArea_, 1);

  // Two rows, so the track bar gets the dialog's width: about four pixels per quality step.
  auto* panel = named(new QWidget(this), "Panel1");
  layout->addWidget(panel);
  auto* rows = new QVBoxLayout(panel);
  rows->setContentsMargins(6, 4, 6, 4);
  auto* qualityRow = new QHBoxLayout;
  auto* buttonRow = new QHBoxLayout;
  rows->addLayout(qualityRow);
  rows->addLayout(buttonRow);
  auto* qualityCaption = named(new QLabel(tr("画質"), panel), "Label1");
  qualityNumber_ = named(new QLabel(QStringLiteral("80"), panel), "Label2");
  qualityNumber_->setAlignment(Qt::AlignCenter);
  qualityNumber_->setMinimumWidth(24);
  qualitySlider_ = named(new QSlider(Qt::Horizontal, panel), "TrackBar1");
  qualitySlider_->setRange(0, 100);
  qualitySlider_->setTickInterval(10);
  qualitySlider_->setTickPosition(QSlider::TicksBelow);
  qualitySlider_->setValue(80);
  qualitySlider_->setMinimumWidth(kTrackBarMinimumWidth);
  auto* sizeCaption = named(new QLabel(tr("サイズ"), panel), "Label3");
  sizeLabel_ = named(new QLabel(QStringLiteral("??? byte"), panel), "Label4");
  sizeLabel_->setMinimumWidth(56);
  auto* previewButton = named(new QPushButton(tr("プレビュー"), panel), "BitBtn3");
  previewButton->setToolTip(tr("現在の設定画質でプレビューします"));
  auto* okButton = named(new QPushButton(tr("OK"), panel), "BitBtn2");
  okButton->setDefault(true);
  auto* cancelButton = named(new QPushButton(tr("キャンセル"), panel), "BitBtn1");
  qualityRow->addWidget(qualityCaption);
  qualityRow->addWidget(qualityNumber_);
  qualityRow->addWidget(qualitySlider_, 1);
  for (QWidget* w : std::initializer_list<QWidget*>{sizeCaption, sizeLabel_}) buttonRow->addWidget(w);
  buttonRow->addStretch(1);
  for (QWidget* w : std::initializer_list<QWidget*>{previewButton, okButton, cancelButton}) buttonRow->addWidget(w);

  connect(qualitySlider_, &QSlider::valueChanged, this, &JpegQualityDialog::showQuality);
  connect(previewButton, &QPushButton::clicked, this, &JpegQualityDialog::previewAtQuality);
  connect(okButton, &QPushButton::clicked, this, &JpegQualityDialog::saveAndClose);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

JpegQualityDialog::~JpegQualityDialog() = default;

QString JpegQualityDialog::tmpBmpPath() const { return dataFolder_ + QStringLiteral("/tmp.bmp"); }

QString JpegQualityDialog::tmpJpgPath() const { return dataFolder_ + QStringLiteral("/tmp.jpg"); }

void JpegQualityDialog::prepareShowing(const picsort::graphics::Dib& displayed, const QString& target,
                                       const QString& dataFolder, const QString& sourcePath) {
  endShowing();
  target_ = target;
  sourcePath_ = sourcePath;
  dataFolder_ = dataFolder;
  // 1. The quality last confirmed, within the slider's range; no change handler.
  {
    const QSignalBlocker quiet(qualitySlider_);
    qualitySlider_->setValue(std::clamp(settings_.integerOr(s::jpegQuality, 80), 0, 100));
  }
  quality_ = qualitySlider_->value();
  // 2.-4. The uncompressed picture, kept for every preview and for OK; the
  // temporary copy in the data folder is a convenience only.
  picture_ = displayed;
  if (!dataFolder_.isEmpty()) picsort::save::writeBmpFile(picture_, tmpBmpPath().toStdString());
  previewImage_ = named(new QLabel, "previewImage");
  previewArea_->setWidget(previewImage_);
  showPreview(picture_);
  // 5. The first preview.
  previewAtQuality();
}

void JpegQualityDialog::showPreview(const picsort::graphics::Dib& picture) {
  if (!previewImage_) return;
  previewImage_->setPixmap(QPixmap::fromImage(picsort::save::toQImage(picture)));
  previewImage_->adjustSize();
}

void JpegQualityDialog::previewAtQuality() {
  const BusyCursor busy;
  quality_ = qualitySlider_->value();
  qualityNumber_->setText(QString::number(quality_));
  std::vector<std::uint8_t> encoded;
  if (!picsort::graphics::encodeJpeg(picture_, quality_, encoded).ok()) return;
  if (!dataFolder_.isEmpty()) picsort::save::writeFileBytes(tmpJpgPath().toStdString(), encoded);
  picsort::graphics::Dib compressed;
  if (picsort::graphics::decodeJpeg(encoded, {}, compressed).ok()) showPreview(compressed);
  sizeLabel_->setText(QStringLiteral("%1 KB").arg(encoded.size() / 1024));
}

void JpegQualityDialog::showQuality(int position) {
  quality_ = position;
  qualityNumber_->setText(QString::number(position));
}

void JpegQualityDialog::saveAndClose() {
  quality_ = qualitySlider_->value();
  // The source's EXIF block goes along, set upright and to the saved size.
  const picsort::save::SaveOutcome saved =
      picsort::save::writeJpegFile(picture_, quality_, picsort::platform::bytes(target_),
                                   picsort::save::exifToKeep(picsort::platform::bytes(sourcePath_), picture_));
  if (!saved.ok()) {
    picsort::save::reportSaveFailure(this, target_, saved.error);
    reject();
    return;
  }
  settings_.setInteger(s::jpegQuality, quality_);
  accept();
}

void JpegQualityDialog::endShowing() {
  if (previewImage_) {
    previewArea_->takeWidget();
    delete previewImage_;
    previewImage_ = nullptr;
  }
  picture_.clear();
  // The temporary pictures are only for this showing.
  if (!dataFolder_.isEmpty()) {
    QFile::remove(tmpBmpPath());
    QFile::remove(tmpJpgPath());
  }
}

void JpegQualityDialog::done(int result) {
  endShowing();
  QDialog::done(result);
}

}  // namespace picsort::save
