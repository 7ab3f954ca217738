// The shooting data (key I) and the histogram with its clip marks (key H)
// of the picture on show, each turned on and off by its key wherever the
// focus is in the main window but a text field, and kept so in picsort.ini.
#pragma once

#include <QObject>

#include "session/window_context.h"

class QKeyEvent;

namespace picsort::culling {

class ClipMarks;
class HistogramOverlay;
class PictureFacts;
class ShootingOverlay;

class PictureInfoCommands final : public QObject {
  Q_OBJECT

 public:
  PictureInfoCommands(session::WindowContext& window, QObject* parent);

  // A picture is on show (the picture control holds it): its facts are asked for.
  void pictureShown();
  // No picture on show: the panels empty and hide.
  void pictureCleared();
  void setShootingDataShown(bool on);
  void setHistogramShown(bool on);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool keyPressed(const QObject* target, const QKeyEvent& key);
  // Asks the worker for what is shown and not yet known.
  void requestFacts();
  // The panels show what is known now.
  void showFacts();

  session::WindowContext& window_;
  PictureFacts* facts_;
  ShootingOverlay* shooting_;
  HistogramOverlay* histogram_;
  ClipMarks* clipMarks_;
  bool pictureOnShow_ = false;
};

}  // namespace picsort::culling
