// The bottom bar's offer of a card that was just put in: one button over the
// zoom bar, "カード「EOS_DIGITAL」を取り込む（Ctrl+I）", shown until the card is
// imported or taken out. Ctrl+I or a click starts the import.
#pragma once

#include <QPushButton>

namespace picsort::import {

class CardOffer final : public QPushButton {
  Q_OBJECT

 public:
  // A hidden offer on `bottomBar`, placed where the feedback line goes.
  explicit CardOffer(QWidget* bottomBar);

  // Offers the card labelled `label`.
  void offer(const QString& label);
  void withdraw();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place();
};

}  // namespace picsort::import
