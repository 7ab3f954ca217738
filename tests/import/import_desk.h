// A main window beside a temporary camera card and a target folder, with a
// script step that runs the import dialog like a user.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "app/main_window.h"
#include "tests/support/temp_home.h"

namespace picsort::import {
class ImportDialog;
}  // namespace picsort::import

namespace picsort::testing {

class ImportDesk {
 public:
  // root()/card holds DCIM/100A/IMG_0001.JPG, DCIM/100A/IMG_0002.JPG,
  // DCIM/101A/IMG_0001.JPG (each with its own pixels); root()/target is
  // empty; the window's line 40 names the card.
  explicit ImportDesk(const QString& cardName = QStringLiteral("card"));
  ~ImportDesk();

  TempHome home;
  QString card;
  QString target;
  std::unique_ptr<app::MainWindow> window;

  // The import dialog the window created.
  picsort::import::ImportDialog& importDialog() const;
  // The card's pictures in search order.
  QStringList pictures() const;
  QString logPath() const { return home.dataFolder() + QStringLiteral("/copy.log"); }
  // copy.log as text, one entry a line, and its raw bytes.
  QStringList logLines() const;
  QByteArray logBytes() const;
  // The names in `folder`, hidden ones included, sorted.
  static QStringList entries(const QString& folder);
  static QByteArray bytes(const QString& path);
};

// What the import dialog showed.
struct DialogStates {
  QString ready;           // caption once searched
  QString readyButton;     // Button1 once searched
  int maximum = -1;        // the progress bar's maximum once searched
  QString finished;        // caption after the copy
  QString finishedButton;  // Button1 after the copy
  bool abortEnabled = true;
};

// A script step for ImportDialog: shows it (which searches), presses "コピー開始",
// then "ＯＫ". `whileCopying` is called with the dialog before the first press
// (to hook into the progress); `states` records what it showed.
std::function<int(QDialog&)> copyAndConfirm(DialogStates* states = nullptr,
                                            std::function<void(picsort::import::ImportDialog&)> whileCopying = {});
// A script step for ImportDialog: shows it and presses "中止" before the copy.
std::function<int(QDialog&)> abortBeforeStart();

}  // namespace picsort::testing
