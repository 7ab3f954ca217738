// ImportDialog: the import dialog. It searches the source when shown, copies on
// "コピー開始" with a progress count and an abort button that works between
// files, and writes copy.log on the final "ＯＫ".
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "import/import_copy.h"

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
  };
  using RequestSource = std::function<Request()>;

  explicit ImportDialog(RequestSource request, QWidget* parent = nullptr);

  // The import of the last showing.
  const picsort::import::ImportCopy& run() const { return copy_; }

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
  void copyAll();
  void writeLogAndClose();
  // Closes with OK once the event loop runs (a close asked for while the
  // dialog is still being shown would otherwise come before exec's loop).
  void closeLater();

  QLabel* targetLabel_ = nullptr;         // Label4, the folder copied into
  QProgressBar* progressBar_ = nullptr;   // ProgressBar1, one step per file
  QPushButton* proceedButton_ = nullptr;  // Button1: "コピー開始", the count while copying, then "ＯＫ"
  QPushButton* abortButton_ = nullptr;    // Button2, "中止"
  RequestSource requestSource_;
  Request request_;
  picsort::import::ImportCopy copy_;
  int phase_ = 0;
  bool abortRequest_ = false;
  bool searching_ = false;
};

}  // namespace picsort::import
