// Every modal interaction of the program (message boxes, its own dialogs,
// file and folder choosers) goes through one service, so tests can answer
// them from a script.
#pragma once

#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace picsort::platform {

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Warning, Question, Critical };
enum class MsgAnswer { Ok, Cancel, Yes, No };

// What the folder-browse dialog is asked to show.
struct FolderRequest {
  QString caption;
  QString rootDir;
  QString startDir;
  QString statusText;
  // Called once the chooser is on screen with the start folder selected; the
  // function it receives replaces the status line while the chooser is open.
  std::function<void(std::function<void(const QString&)> showStatus)> shown = nullptr;
  // Called with each folder the user selects while the chooser is open.
  std::function<void(const QString& folder)> selectionChanged = nullptr;
};

class Modal {
 public:
  virtual ~Modal() = default;

  // A message box with the caption given, Japanese buttons and no icon unless asked.
  virtual MsgAnswer message(QWidget* parent, const QString& text, const QString& caption, MsgButtons buttons,
                            MsgIcon icon = MsgIcon::None) = 0;
  // Runs one of the program's own dialogs modally; returns QDialog::Accepted or Rejected.
  virtual int exec(QDialog& dialog) = 0;
  // File choosers; an empty text means the user cancelled.
  virtual QString openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) = 0;
  virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                               QString* selectedFilter) = 0;
  // The folder-browse dialog; an empty text means the user cancelled.
  virtual QString browseFolder(QWidget* parent, const FolderRequest& request) = 0;
};

// The service in use: the program's own unless a test installed another.
Modal& modal();
// Installs `service` (not owned); nullptr restores the program's own.
void setModal(Modal* service);

}  // namespace picsort::platform
