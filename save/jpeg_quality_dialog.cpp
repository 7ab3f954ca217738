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

#include "app/settings_list.h"
#include "app/settings_table.h"
#include "graphics/jpeg_codec.h"
#include "platform/qt_text.h"
#include "save/dib_image.h"
#include "save/picture_files.h"
#include "save/save_failure_message.h"

namespace s = picsort::app::settings;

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

JpegQualityDialog::JpegQualityDialog(picsort::app::SettingsList& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
  setObjectName(QStringLiteral("Form6"));
  setWindowTitle(tr("JPEG 保存画質の設定"));
  resize(479, 352);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  ScrollBox1 = named(new QScrollArea(this), "ScrollBox1");
  ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(ScrollBox1, 1);

  // Two rows, so the track bar gets the dialog's width: about four pixels per quality step.
  Panel1 = named(new QWidget(this), "Panel1");
  layout->addWidget(Panel1);
  auto* rows = new QVBoxLayout(Panel1);
  rows->setContentsMargins(6, 4, 6, 4);
  auto* qualityRow = new QHBoxLayout;
  auto* buttonRow = new QHBoxLayout;
  rows->addLayout(qualityRow);
  rows->addLayout(buttonRow);
  Label1 = named(new QLabel(tr("画質"), Panel1), "Label1");
  Label2 = named(new QLabel(QStringLiteral("80"), Panel1), "Label2");
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setMinimumWidth(24);
  TrackBar1 = named(new QSlider(Qt::Horizontal, Panel1), "TrackBar1");
  TrackBar1->setRange(0, 100);
  TrackBar1->setTickInterval(10);
  TrackBar1->setTickPosition(QSlider::TicksBelow);
  TrackBar1->setValue(80);
  TrackBar1->setMinimumWidth(kTrackBarMinimumWidth);
  Label3 = named(new QLabel(tr("サイズ"), Panel1), "Label3");
  Label4 = named(new QLabel(QStringLiteral("??? byte"), Panel1), "Label4");
  Label4->setMinimumWidth(56);
  BitBtn3 = named(new QPushButton(tr("プレビュー"), Panel1), "BitBtn3");
  BitBtn3->setToolTip(tr("現在の設定画質でプレビューします"));
  BitBtn2 = named(new QPushButton(tr("OK"), Panel1), "BitBtn2");
  BitBtn2->setDefault(true);
  BitBtn1 = named(new QPushButton(tr("キャンセル"), Panel1), "BitBtn1");
  qualityRow->addWidget(Label1);
  qualityRow->addWidget(Label2);
  qualityRow->addWidget(TrackBar1, 1);
  for (QWidget* w : std::initializer_list<QWidget*>{Label3, Label4}) buttonRow->addWidget(w);
  buttonRow->addStretch(1);
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtn3, BitBtn2, BitBtn1}) buttonRow->addWidget(w);

  connect(TrackBar1, &QSlider::valueChanged, this, &JpegQualityDialog::TrackBar1Change);
  connect(BitBtn3, &QPushButton::clicked, this, &JpegQualityDialog::BitBtn3Click);
  connect(BitBtn2, &QPushButton::clicked, this, &JpegQualityDialog::BitBtn2Click);
  connect(BitBtn1, &QPushButton::clicked, this, &JpegQualityDialog::BitBtn1Click);
}

JpegQualityDialog::~JpegQualityDialog() = default;

QString JpegQualityDialog::tmpBmpPath() const { return dataFolder_ + QStringLiteral("/tmp.bmp"); }

QString JpegQualityDialog::tmpJpgPath() const { return dataFolder_ + QStringLiteral("/tmp.jpg"); }

void JpegQualityDialog::FormShow(const picsort::graphics::Dib& displayed, const QString& target,
                                 const QString& dataFolder, const QString& sourcePath) {
  FormClose();
  target_ = target;
  sourcePath_ = sourcePath;
  dataFolder_ = dataFolder;
  // 1. The quality last confirmed, within the slider's range; no change handler.
  {
    const QSignalBlocker quiet(TrackBar1);
    TrackBar1->setValue(std::clamp(settings_.integerOr(s::jpegQuality, 80), 0, 100));
  }
  quality_ = TrackBar1->value();
  // 2.-4. The uncompressed picture, kept for every preview and for OK; the
  // temporary copy in the data folder is a convenience only.
  picture_ = displayed;
  if (!dataFolder_.isEmpty()) picsort::save::writeBmpFile(picture_, tmpBmpPath().toStdString());
  previewImage = named(new QLabel, "previewImage");
  ScrollBox1->setWidget(previewImage);
  showPreview(picture_);
  // 5. The first preview.
  BitBtn3Click();
}

void JpegQualityDialog::showPreview(const picsort::graphics::Dib& picture) {
  if (!previewImage) return;
  previewImage->setPixmap(QPixmap::fromImage(picsort::save::toQImage(picture)));
  previewImage->adjustSize();
}

void JpegQualityDialog::BitBtn3Click() {
  const BusyCursor busy;
  quality_ = TrackBar1->value();
  Label2->setText(QString::number(quality_));
  std::vector<std::uint8_t> encoded;
  if (!picsort::graphics::encodeJpeg(picture_, quality_, encoded).ok()) return;
  if (!dataFolder_.isEmpty()) picsort::save::writeFileBytes(tmpJpgPath().toStdString(), encoded);
  picsort::graphics::Dib compressed;
  if (picsort::graphics::decodeJpeg(encoded, {}, compressed).ok()) showPreview(compressed);
  Label4->setText(QStringLiteral("%1 KB").arg(encoded.size() / 1024));
}

void JpegQualityDialog::TrackBar1Change(int position) {
  quality_ = position;
  Label2->setText(QString::number(position));
}

void JpegQualityDialog::BitBtn2Click() {
  quality_ = TrackBar1->value();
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

void JpegQualityDialog::BitBtn1Click() { reject(); }

void JpegQualityDialog::FormClose() {
  if (previewImage) {
    ScrollBox1->takeWidget();
    delete previewImage;
    previewImage = nullptr;
  }
  picture_.clear();
  // The temporary pictures are only for this showing.
  if (!dataFolder_.isEmpty()) {
    QFile::remove(tmpBmpPath());
    QFile::remove(tmpJpgPath());
  }
}

void JpegQualityDialog::done(int result) {
  FormClose();
  QDialog::done(result);
}
