// FileNameDialog: the file-name dialog. It opens with the name of the file
// selected in the main window's file list and asks before the extension is
// changed; the caller reads the accepted name with typedName().
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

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

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Fills the name field with the selected file's name and remembers its extension.
  void takeSelectedName();
  // "決定": an empty name cancels; a changed extension is confirmed first.
  void confirmName();

  QLineEdit* nameEdit_ = nullptr;  // Edit1
  SelectedFile selectedFile_;
  QString rememberedExtension_;
};

}  // namespace picsort::sorting
