// FileNameDialog: the file-name dialog. It opens with the name of the file
// selected in the main window's file list and asks before the extension is
// changed; the caller reads the accepted name from Edit1.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLineEdit;
class QPushButton;

class FileNameDialog : public QDialog {
  Q_OBJECT

 public:
  // Supplies the full path of the file selected in the file list (empty when none).
  using SelectedFile = std::function<QString()>;

  explicit FileNameDialog(SelectedFile selectedFile, QWidget* parent = nullptr);

  QLineEdit* Edit1 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;

  // Fills Edit1 with the selected file's name and remembers its extension.
  void FormShow();
  // "決定": an empty name cancels; a changed extension is confirmed first.
  void Button1Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  SelectedFile selectedFile_;
  QString rememberedExtension_;
};
