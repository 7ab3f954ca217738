// ImportDialog: the import dialog. It searches the source when shown, copies on
// "コピー開始" with the files and bytes done, the speed and the time left and
// an abort button that works between files, says "コピーが終了しました" once
// every copy is synced and read back, and writes copy.log on the final "ＯＫ".
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "import/import_copy.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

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
  // Waits for a copy still under way (it stops before its next file).
  ~ImportDialog() override;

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
  // What the worker's search found: the files and the record of earlier imports.
  struct FoundFiles {
    picsort::import::CardSearch search;
    std::unique_ptr<picsort::import::ImportRecord> record;
  };
  // Resets the dialog and starts the search of the import source on the worker.
  void searchSource();
  // The window's part once search number `search` is done: the files offered for the copy.
  void searchEnded(unsigned search, FoundFiles found);
  // Starts the copy (first press) or writes the log and closes (the "ＯＫ" press).
  void proceed();
  // Aborts: before the copy the dialog closes; during it the copy stops before the next file.
  void abortImport();
  // Takes the search's files again, with or without those imported before.
  void prepareCopy();
  // Starts the copy; the window goes on and shows its progress.
  void copyAll();
  // One file's turn: counted in the bar, then copied on the worker, which
  // hands the next turn back to the window; once every file was tried or
  // "中止" was pressed, the worker waits for the checks instead.
  void nextTurn();
  // The window's part once the worker is done: the import finished, the "ＯＫ" offered.
  void copyEnded(bool aborted);
  // The worker's progress, kept for the window to show.
  void publishProgress();
  // The files and bytes done, the speed and the time left.
  void showProgress();
  void writeLogAndClose();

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
  QElapsedTimer copyClock_;          // since "コピー開始"
  QTimer* progressTimer_ = nullptr;  // shows the progress while the worker copies
  // What the worker has done, for the window to show.
  std::atomic<std::size_t> filesTried_{0};
  std::atomic<std::uint64_t> bytesCopied_{0};
  std::thread copier_;         // the search, the file's copy, or the wait for the checks, under way
  unsigned searchNumber_ = 0;  // counts the searches, so an answer for a closed showing is known
  int phase_ = 0;
  bool abortRequest_ = false;
  bool searching_ = false;
};

}  // namespace picsort::import
