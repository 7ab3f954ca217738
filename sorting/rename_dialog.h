// FileNameDialog: the file-name dialog. It opens with the name of the file
// selected in the main window's file list and asks before the extension is
// changed; the caller reads the accepted name with typedName().
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;

namespace picsort::sorting {

class FileNameDialog : public QDialog {
  Q_OBJECT

 public:
  // Supplies the full path of the file selected in the file list (empty when none).
  using SelectedFile = std::function<QString()>;

  explicit FileNameDialog(SelectedFile selectedFile, QWidget* parent = nullptr);

  // The name in the name field (the accepted one once the dialog closed with OK).
  QString typedName() const;
  // The line above the name that says why the dialog opened; empty hides it.
  void setReason(const QString& reason);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Fills the name field with the selected file's name and remembers its extension.
  void takeSelectedName();
  // "決定": an empty name cancels; a changed extension is confirmed first.
  void confirmName();

  QLabel* reasonLabel_ = nullptr;  // reasonLabel
  QLineEdit* nameEdit_ = nullptr;  // Edit1
  SelectedFile selectedFile_;
  QString rememberedExtension_;
};

}  // namespace picsort::sorting
