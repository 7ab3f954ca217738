#include "sorting/new_folder_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "options/folder_dialog.h"
#include "platform/caption_width.h"
#include "platform/file_ops.h"
#include "platform/modal.h"
#include "platform/qt_text.h"
#include "sorting/name_rules.h"
#include "view/folder_listing.h"

namespace {

// 75 px as designed, or what the button's text needs with the style's margins.
int buttonWidth(const QPushButton& button) {
  const int text = button.fontMetrics().horizontalAdvance(button.text()) +
                   2 * button.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button);
  return std::max(75, text);
}

}  // namespace

NewFolderDialog::NewFolderDialog(const QString& caption, const QString& button1Caption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(caption);

  Label1 = new QLabel(tr("作成するフォルダー名"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Button1 = new QPushButton(button1Caption, this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);
  Button2 = new QPushButton(tr("中止"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));

  // 283 x 58 as designed, wider when the caption, the label or a button text needs it;
  // the buttons keep to the right edge and the name field spans the width.
  const QSize label = Label1->sizeHint();
  const int button1Width = buttonWidth(*Button1);
  const int button2Width = buttonWidth(*Button2);
  const int width = std::max(
      {283, 4 + label.width() + 2 + button1Width + 5 + button2Width + 4, picsort::platform::captionWidth(*this)});
  setFixedSize(width, 58);
  Label1->setGeometry(4, 8, label.width(), std::max(16, label.height()));
  Button2->setGeometry(width - 4 - button2Width, 3, button2Width, 25);
  Button1->setGeometry(Button2->x() - 5 - button1Width, 3, button1Width, 25);
  Edit1->setGeometry(3, 32, width - 6, 23);

  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void NewFolderDialog::Button1Click() {
  const QString name = Edit1->text();
  if (name.isEmpty()) return;
  const std::optional<QString> parent = parentFolder();
  if (!parent) return;

  // An empty parent has no folder to hold the new one.
  const std::string folder =
      parent->isEmpty() ? std::string() : picsort::view::joinPath(parent->toStdString(), name.toStdString());
  if (folder.empty() || !picsort::sorting::isOneLevelName(picsort::platform::bytes(name)) ||
      !picsort::platform::makeFolder(folder)) {
    picsort::platform::modal().message(this,
                                       tr("フォルダー名に使えない文字を使っているか、\n"
                                          "同じ名前のフォルダーが存在します。"),
                                       tr("フォルダー作成に失敗しました"), picsort::platform::MsgButtons::Ok);
    return;
  }
  folderCreated(QString::fromStdString(folder));
  accept();
}

void NewFolderDialog::folderCreated(const QString&) {}

void NewFolderDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Edit1->setFocus();
  Edit1->selectAll();
}

NewFolderHereDialog::NewFolderHereDialog(FolderSource currentFolder, QWidget* parent)
    : NewFolderDialog(tr("現在の場所に新しいフォルダーを作成"), tr("作成"), parent),
      currentFolder_(std::move(currentFolder)) {
  setObjectName(QStringLiteral("Form7"));
}

std::optional<QString> NewFolderHereDialog::parentFolder() { return currentFolder_(); }

NewFolderChosenDialog::NewFolderChosenDialog(FolderBrowseDialog* folderDialog, QWidget* parent)
    : NewFolderDialog(tr("新しいフォルダーを作成"), tr("作成"), parent), folderDialog_(folderDialog) {
  setObjectName(QStringLiteral("Form5"));
}

std::optional<QString> NewFolderChosenDialog::parentFolder() {
  if (!folderDialog_ || !folderDialog_->Execute()) return std::nullopt;
  return folderDialog_->SelectedDir();
}

ImportFolderDialog::ImportFolderDialog(FolderSource importFolder, QWidget* parent)
    : NewFolderDialog(tr("新しいフォルダーを作って取り込み"), tr("コピー開始"), parent),
      importFolder_(std::move(importFolder)) {
  setObjectName(QStringLiteral("Form3"));
}

std::optional<QString> ImportFolderDialog::parentFolder() {
  const QString folder = importFolder_();
  if (!picsort::platform::isDirectory(folder.toStdString())) return std::nullopt;
  return folder;
}

void ImportFolderDialog::folderCreated(const QString& folder) { targetFolder_ = folder + QLatin1Char('/'); }
