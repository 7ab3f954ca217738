// ImportDialog: the import dialog. It searches the source when shown, copies on
// "コピー開始" with the files and bytes done, the speed and the time left and
// an abort button that works between files, says "コピーが終了しました" once
// every copy is synced and read back, and writes copy.log on the final "ＯＫ".
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>

#include "import/import_copy.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace picsort::import {

class ImportDialog final : public QDialog {
  Q_OBJECT

 public:
  // What one import works on, read from the main window each time the dialog is shown.
  struct Request {
    QString source;        // ends with "/"
    QString targetFolder;  // ends with "/"
    QString logPath;       // copy.log in the data folder
    QString mask;          // every picture format the file list shows; their sidecars come along
    bool showResult = false;
    bool wholeCard = true;  // the clips and sound files and their sidecars too
    QString backupFolder;   // a second target that gets every file; empty for none, else ends with "/"
    QString dayPattern;     // folders by the day taken; empty: flat
    QString recordFolder;   // where the record of earlier imports is kept; empty: no record
  };
  using RequestSource = std::function<Request()>;

  explicit ImportDialog(RequestSource request, QWidget* parent = nullptr);

  // The import of the last showing.
  const picsort::import::ImportCopy& run() const { return copy_; }
  // Whether the last copy was stopped by "中止".
  bool aborted() const { return abortRequest_; }

  // Escape does not close it: only its buttons end an import.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Resets the dialog and searches the import source.
  void searchSource();
  // Starts the copy (first press) or writes the log and closes (the "ＯＫ" press).
  void proceed();
  // Aborts: before the copy the dialog closes; during it the copy stops before the next file.
  void abortImport();
  // Takes the search's files again, with or without those imported before.
  void prepareCopy();
  void copyAll();
  // Repaints and lets "中止" be pressed, at most every few dozen milliseconds.
  void keepResponsive(bool now = false);
  // The files and bytes done, the speed and the time left.
  void showProgress();
  void writeLogAndClose();
  // Closes with OK once the event loop runs (a close asked for while the
  // dialog is still being shown would otherwise come before exec's loop).
  void closeLater();

  QLabel* targetLabel_ = nullptr;         // Label4, the folder copied into
  QProgressBar* progressBar_ = nullptr;   // ProgressBar1, one step per file
  QPushButton* proceedButton_ = nullptr;  // Button1: "コピー開始", the count while copying, then "ＯＫ"
  QPushButton* abortButton_ = nullptr;    // Button2, "中止"
  QLabel* progressText_ = nullptr;        // files and bytes done, speed, time left
  QCheckBox* copyAgainCheck_ = nullptr;   // copy the files imported before as well
  RequestSource requestSource_;
  Request request_;
  picsort::import::CardSearch search_;
  std::unique_ptr<picsort::import::ImportRecord> record_;
  picsort::import::ImportCopy copy_;
  QElapsedTimer copyClock_;  // since "コピー開始"
  QElapsedTimer pumpClock_;  // since the last repaint
  int phase_ = 0;
  bool abortRequest_ = false;
  bool searching_ = false;
};

}  // namespace picsort::import
