// A main window over a temporary card folder of small BMP pictures, with
// helpers to register destinations, press buttons and look at the folders.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "app/main_window.h"
#include "tests/support/temp_home.h"

class QPushButton;

namespace picsort::testing {

class SortingDesk {
 public:
  // Writes the pictures `names` (each with its own pixels) into root()/card
  // and opens the card in a new main window; the first picture is shown.
  // The helpers that look at the picture on show wait for an open under way.
  explicit SortingDesk(const QStringList& names);
  ~SortingDesk();

  TempHome home;
  QString card;
  std::unique_ptr<app::MainWindow> window;

  // Makes root()/`relative` and registers it as destination `number`.
  QString destination(int number, const QString& relative);
  // Presses destination button `number` (1..18) and waits for the open it starts.
  void press(int number);
  // Selects `name` in the file list and opens it, as a click on it does.
  void open(const QString& name);
  // The undo records of the sorting commands, three texts each.
  QStringList undoList() const;
  // The current picture path.
  QString shown() const;
  // True when the picture control holds a picture.
  bool pictureOnScreen() const;
  // The entries of the file list.
  QStringList listed() const;
  // The selected entry's name, empty when none.
  QString selected() const;
  // The names in `folder`, hidden ones included, sorted.
  static QStringList entries(const QString& folder);
  // The bytes of a file (empty when it cannot be read).
  static QByteArray bytes(const QString& path);
  // The bytes each picture had when it was written.
  QByteArray original(const QString& name) const;

 private:
  QStringList names_;
};

// A failure message: `lead`, then the file `name` and the system's text for `error`.
QString failedWith(const QString& lead, const QString& name, int error);

// Destination button `number` (1..18) of `window`, found by its name fol<number>b.
QPushButton& destinationButton(const QObject& window, int number);

// A script step for the file-name dialog: shows it (as exec does), records the
// name it offered in `offered`, then types `typed` (when given) and presses 決定;
// `between` runs after typing and before the press.
std::function<int(QDialog&)> answerFileName(QString* offered, std::optional<QString> typed = std::nullopt,
                                            std::function<void()> between = {});
// A script step that shows the dialog, records the offered name and presses 取消.
std::function<int(QDialog&)> cancelFileName(QString* offered);

}  // namespace picsort::testing
