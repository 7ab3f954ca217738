// The tests' modal service: answers each dialog from a script, records what
// was shown, and fails the running test on a dialog the script did not expect
// or on an answer left over.
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "platform/modal.h"

namespace picsort::testing {

class ScriptedModal final : public platform::Modal {
 public:
  // What a dialog showed.
  struct Shown {
    QString kind;  // "message", "dialog", "open", "save", "folder"
    QString text;  // message text, dialog class name, or the request's start folder
    QString caption;
    platform::MsgButtons buttons = platform::MsgButtons::Ok;
    platform::MsgIcon icon = platform::MsgIcon::None;
  };

  ScriptedModal();            // installs itself
  ~ScriptedModal() override;  // restores the program's own service; fails on leftovers

  // The next message box is answered with `answer`; when `text` is given the
  // box must show exactly that text.
  ScriptedModal& message(platform::MsgAnswer answer, std::optional<QString> text = std::nullopt);
  // The next dialog must be of class `className`; `act` fills its controls and
  // returns QDialog::Accepted or QDialog::Rejected.
  ScriptedModal& dialog(const QString& className, std::function<int(QDialog&)> act);
  // The next file chooser of that kind returns `path` (empty: cancelled).
  ScriptedModal& openFile(const QString& path);
  ScriptedModal& saveFile(const QString& path, const QString& selectedFilter = {});
  // The next folder-browse dialog returns `path`; `check` may look at the request.
  ScriptedModal& folder(const QString& path, std::function<void(const platform::FolderRequest&)> check = {});

  const QList<Shown>& shown() const { return shown_; }
  const Shown& last() const { return shown_.constLast(); }
  // Number of scripted answers not used yet.
  int pending() const { return static_cast<int>(script_.size()); }
  // Forgets what was shown so far.
  void clearShown() { shown_.clear(); }

  platform::MsgAnswer message(QWidget* parent, const QString& text, const QString& caption,
                              platform::MsgButtons buttons, platform::MsgIcon icon) override;
  int exec(QDialog& dialog) override;
  QString openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override;
  QString saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                       QString* selectedFilter) override;
  QString browseFolder(QWidget* parent, const platform::FolderRequest& request) override;

 private:
  struct Step {
    QString kind;
    QString expectText;
    bool checkText = false;
    platform::MsgAnswer answer = platform::MsgAnswer::Ok;
    QString path;
    QString filter;
    std::function<int(QDialog&)> act;
    std::function<void(const platform::FolderRequest&)> check;
  };
  // Takes the next step, failing the test when it is not of `kind`.
  std::optional<Step> take(const QString& kind, const QString& what);

  QList<Step> script_;
  QList<Shown> shown_;
};

}  // namespace picsort::testing
