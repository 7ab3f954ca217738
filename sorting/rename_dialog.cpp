#include "sorting/rename_dialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include "listing/name_rules.h"
#include "platform/modal.h"
#include "platform/qt_text.h"

namespace picsort::sorting {

using picsort::platform::qs;

FileNameDialog::FileNameDialog(SelectedFile selectedFile, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      selectedFile_(std::move(selectedFile)) {
  setObjectName(QStringLiteral("renamedia"));
  setWindowTitle(tr("ファイル名の変更"));
  reasonLabel_ = new QLabel(this);
  reasonLabel_->setObjectName(QStringLiteral("reasonLabel"));
  reasonLabel_->setWordWrap(true);
  reasonLabel_->hide();
  nameEdit_ = new QLineEdit(this);
  nameEdit_->setObjectName(QStringLiteral("Edit1"));
  nameEdit_->setFixedWidth(283);
  auto* confirmButton = new QPushButton(tr("決定"), this);
  confirmButton->setObjectName(QStringLiteral("Button1"));
  confirmButton->setDefault(true);
  auto* cancelButton = new QPushButton(tr("取消"), this);
  cancelButton->setObjectName(QStringLiteral("Button2"));
  auto* column = new QVBoxLayout(this);
  column->addWidget(reasonLabel_);
  column->addWidget(nameEdit_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(confirmButton);
  buttons->addWidget(cancelButton);
  column->addLayout(buttons);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  connect(confirmButton, &QPushButton::clicked, this, &FileNameDialog::confirmName);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

QString FileNameDialog::typedName() const { return nameEdit_->text(); }

void FileNameDialog::setReason(const QString& reason) {
  reasonLabel_->setText(reason);
  reasonLabel_->setVisible(!reason.isEmpty());
}

void FileNameDialog::takeSelectedName() {
  const std::string selected = selectedFile_ ? selectedFile_().toStdString() : std::string();
  nameEdit_->setText(selected.empty() ? QString() : qs(picsort::listing::fileNamePart(selected)));
  rememberedExtension_ = qs(picsort::listing::extensionOf(selected));
  // The base name only, as file managers do: typing replaces it and keeps the
  // extension. A name without one, or a dot file, is selected whole.
  const qsizetype dot = nameEdit_->text().lastIndexOf(QLatin1Char('.'));
  if (dot > 0) {
    nameEdit_->setSelection(0, static_cast<int>(dot));
  } else {
    nameEdit_->selectAll();
  }
  nameEdit_->setFocus();
}

void FileNameDialog::confirmName() {
  const QString name = nameEdit_->text();
  if (name.isEmpty()) {
    reject();
    return;
  }
  // A name with "/" would copy or rename the picture into another folder; NUL would cut the path short.
  if (!picsort::listing::isOneLevelName(picsort::platform::bytes(name))) {
    picsort::platform::modal().message(this, tr("ファイル名に使えない文字を使っています。"), tr("ファイル名の変更"),
                                       picsort::platform::MsgButtons::Ok);
    return;
  }
  if (!picsort::listing::sameExtension(picsort::listing::extensionOf(name.toStdString()),
                                       rememberedExtension_.toStdString())) {
    const auto answer = picsort::platform::modal().message(
        this, tr("拡張子を変更すると、\n表示できなくなる可能性があります。\n\n続けますか？"), tr("確認"),
        picsort::platform::MsgButtons::YesNo, picsort::platform::MsgIcon::Question);
    if (answer != picsort::platform::MsgAnswer::Yes) return;
  }
  accept();
}

void FileNameDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  takeSelectedName();
  // Centred on the screen, as the main window may sit anywhere.
  if (const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

}  // namespace picsort::sorting
