#include "sorting/new_folder_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "listing/folder_listing.h"
#include "listing/name_rules.h"
#include "options/folder_dialog.h"
#include "platform/caption_width.h"
#include "platform/file_ops.h"
#include "platform/modal.h"
#include "platform/qt_text.h"

namespace picsort::sorting {

namespace {

// 75 px as designed, or what the button's text needs with the style's margins.
int buttonWidth(const QPushButton& button) {
  const int text = button.fontMetrics().horizontalAdvance(button.text()) +
                   2 * button.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button);
  return std::max(75, text);
}

}  // namespace

NewFolderDialog::NewFolderDialog(const QString& caption, const QString& createCaption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(caption);

  auto* nameLabel = new QLabel(tr("作成するフォルダー名"), this);
  nameLabel->setObjectName(QStringLiteral("Label1"));
  auto* createButton = new QPushButton(createCaption, this);
  createButton->setObjectName(QStringLiteral("Button1"));
  createButton->setDefault(true);
  auto* cancelButton = new QPushButton(tr("中止"), this);
  cancelButton->setObjectName(QStringLiteral("Button2"));
  nameEdit_ = new QLineEdit(this);
  nameEdit_->setObjectName(QStringLiteral("Edit1"));

  // 283 x 58 as designed, wider when the caption, the label or a button text needs it;
  // the buttons keep to the right edge and the name field spans the width.
  const QSize label = nameLabel->sizeHint();
  const int createWidth = buttonWidth(*createButton);
  const int cancelWidth = buttonWidth(*cancelButton);
  const int width = std::max(
      {283, 4 + label.width() + 2 + createWidth + 5 + cancelWidth + 4, picsort::platform::captionWidth(*this)});
  setFixedSize(width, 58);
  nameLabel->setGeometry(4, 8, label.width(), std::max(16, label.height()));
  cancelButton->setGeometry(width - 4 - cancelWidth, 3, cancelWidth, 25);
  createButton->setGeometry(cancelButton->x() - 5 - createWidth, 3, createWidth, 25);
  nameEdit_->setGeometry(3, 32, width - 6, 23);

  connect(createButton, &QPushButton::clicked, this, &NewFolderDialog::createFolder);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void NewFolderDialog::createFolder() {
  const QString name = nameEdit_->text();
  if (name.isEmpty()) return;
  const std::optional<QString> parent = parentFolder();
  if (!parent) return;

  // An empty parent has no folder to hold the new one.
  const std::string folder =
      parent->isEmpty() ? std::string() : picsort::listing::joinPath(parent->toStdString(), name.toStdString());
  if (folder.empty() || !picsort::listing::isOneLevelName(picsort::platform::bytes(name)) ||
      !picsort::platform::makeFolder(folder)) {
    picsort::platform::modal().message(this,
                                       tr("フォルダー名に使えない文字を使っているか、\n"
                                          "同じ名前のフォルダーが存在します。"),
                                       tr("フォルダー作成に失敗しました"), picsort::platform::MsgButtons::Ok);
    return;
  }
  createdFolder_ = QString::fromStdString(folder);
  folderCreated(createdFolder_);
  accept();
}

void NewFolderDialog::folderCreated(const QString&) {}

void NewFolderDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  nameEdit_->setFocus();
  nameEdit_->selectAll();
}

NewFolderHereDialog::NewFolderHereDialog(FolderSource currentFolder, QWidget* parent)
    : NewFolderDialog(tr("現在の場所に新しいフォルダーを作成"), tr("作成"), parent),
      currentFolder_(std::move(currentFolder)) {
  setObjectName(QStringLiteral("Form7"));
}

std::optional<QString> NewFolderHereDialog::parentFolder() { return currentFolder_(); }

NewFolderChosenDialog::NewFolderChosenDialog(options::FolderBrowseDialog* folderDialog, QWidget* parent)
    : NewFolderDialog(tr("新しいフォルダーを作成"), tr("作成"), parent), folderDialog_(folderDialog) {
  setObjectName(QStringLiteral("Form5"));
}

std::optional<QString> NewFolderChosenDialog::parentFolder() {
  if (!folderDialog_ || !folderDialog_->exec()) return std::nullopt;
  return folderDialog_->selectedFolder();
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

}  // namespace picsort::sorting
