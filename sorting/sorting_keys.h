// Sorting from the keyboard: the digit keys 1–6 press the six destination
// buttons of the page on show (with Shift the opposite of the move switch for
// that one sort), Ctrl+1/2/3 and Ctrl+PgUp/PgDn show the pages. The keys work
// wherever the focus is in the main window and the windows it serves, except
// in a text field, where a digit is typed.
#pragma once

#include <QObject>
#include <array>

#include "platform/served_windows.h"
#include "session/window_services.h"

class QKeyEvent;
class QPushButton;
class QTabWidget;

namespace picsort::sorting {

class SortingCommands;

class SortingKeys final : public QObject {
  Q_OBJECT

 public:
  struct Controls {
    QTabWidget* pages;  // P - 1 .. P - 3
    std::array<QPushButton*, 18> destinationButtons;
  };

  SortingKeys(session::WindowServices& window, SortingCommands& sorting, const Controls& controls, QObject* parent);

  // The keys work in `other` as well (the full-picture window).
  void serveWindow(QWidget& other);
  // The key that presses destination `number` (1..18) on its page: "1".."6".
  static QString keyOf(int number);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // True when the key was one of the sorting keys and was acted on.
  bool handleKey(const QKeyEvent& key);

  session::WindowServices& window_;
  SortingCommands& sorting_;
  Controls controls_;
  platform::ServedWindows servedWindows_;
};

}  // namespace picsort::sorting
