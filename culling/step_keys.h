// Stepping as in every viewer: Space and → show the next picture, Backspace
// and ← the previous one, Home and End the first and the last, wherever the
// focus is in the main window but a text field.
#pragma once

#include <QObject>

#include "session/window_services.h"

class QKeyEvent;

namespace picsort::culling {

class StepKeys final : public QObject {
  Q_OBJECT

 public:
  StepKeys(session::WindowServices& window, QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // True when `key` is a step key for this window, and takes the step.
  bool stepKeyPressed(const QObject* target, const QKeyEvent& key);
  // Shows list entry `row`, when there is one.
  void showRow(int row);

  session::WindowServices& window_;
};

}  // namespace picsort::culling
