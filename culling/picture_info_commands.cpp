#include "culling/picture_info_commands.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollArea>

#include "culling/clip_marks.h"
#include "culling/histogram_overlay.h"
#include "culling/picture_facts.h"
#include "culling/shooting_overlay.h"
#include "culling/shooting_text.h"
#include "platform/qt_text.h"
#include "platform/text_field.h"
#include "rotateimage/rotate_image_widget.h"
#include "settings/extra_settings.h"

namespace picsort::culling {

PictureInfoCommands::PictureInfoCommands(session::WindowContext& window, QObject* parent)
    : QObject(parent),
      window_(window),
      facts_(new PictureFacts(this)),
      shooting_(new ShootingOverlay(window.pictureView())),
      histogram_(new HistogramOverlay(window.pictureView())),
      clipMarks_(new ClipMarks(window.pictureControl())) {
  setObjectName(QStringLiteral("pictureInfoCommands"));
  connect(facts_, &PictureFacts::changed, this, &PictureInfoCommands::showFacts);
  qApp->installEventFilter(this);
}

bool PictureInfoCommands::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && keyPressed(watched, static_cast<QKeyEvent&>(*event))) return true;
  return QObject::eventFilter(watched, event);
}

bool PictureInfoCommands::keyPressed(const QObject* target, const QKeyEvent& key) {
  const auto* widget = qobject_cast<const QWidget*>(target);
  if (!widget || widget->window() != &window_.window() || platform::isTextField(widget)) return false;
  if (key.modifiers() != Qt::NoModifier) return false;
  settings::ExtraSettings& settings = window_.extraSettings();
  switch (key.key()) {
    case Qt::Key_I:
      setShootingDataShown(!settings.shootingDataShown());
      return true;
    case Qt::Key_H:
      setHistogramShown(!settings.histogramShown());
      return true;
    default:
      return false;
  }
}

void PictureInfoCommands::setShootingDataShown(bool on) {
  window_.extraSettings().setShootingDataShown(on);
  requestFacts();
  showFacts();
}

void PictureInfoCommands::setHistogramShown(bool on) {
  window_.extraSettings().setHistogramShown(on);
  requestFacts();
  showFacts();
}

void PictureInfoCommands::pictureShown() {
  pictureOnShow_ = true;
  requestFacts();
  showFacts();
}

void PictureInfoCommands::pictureCleared() {
  pictureOnShow_ = false;
  facts_->clear();
  showFacts();
}

void PictureInfoCommands::requestFacts() {
  if (!pictureOnShow_) return;
  const settings::ExtraSettings& settings = window_.extraSettings();
  facts_->request(platform::bytes(window_.session().picturePath()), window_.pictureControl().engine().bitmap(),
                  settings.shootingDataShown(), settings.histogramShown());
}

void PictureInfoCommands::showFacts() {
  const settings::ExtraSettings& settings = window_.extraSettings();
  const PictureFacts::Facts& facts = facts_->facts();
  const bool shootingShown = pictureOnShow_ && settings.shootingDataShown() && facts.shooting;
  if (shootingShown) {
    const session::LoadedSize loaded = window_.session().loadedSize();
    shooting_->setLines(ShootingText::lines(*facts.shooting, QSize(loaded.width, loaded.height)));
  }
  shooting_->setVisible(shootingShown);

  const bool histogramShown = pictureOnShow_ && settings.histogramShown();
  const graphics::Tones* tones = facts.tones ? &*facts.tones : nullptr;
  if (histogramShown) histogram_->setTones(tones);
  histogram_->setVisible(histogramShown);
  clipMarks_->setMask(histogramShown && tones ? &tones->clips : nullptr);
  clipMarks_->setVisible(histogramShown && tones);
  if (clipMarks_->isVisible()) clipMarks_->raise();
}

}  // namespace picsort::culling
