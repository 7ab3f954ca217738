#include "options/import_options_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "settings/extra_settings.h"

namespace {

template <typename T>
T* named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace

ImportOptionsPage::ImportOptionsPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("importOptionsPage"));
  auto* page = new QVBoxLayout(this);
  wholeCardCheck_ = named(new QCheckBox(tr("動画・音声ファイルとサイドカー（THM・XMP）も取り込む")), "wholeCardCheck");
  page->addWidget(wholeCardCheck_, 0, Qt::AlignLeft);

  page->addWidget(new QLabel(tr("バックアップ先のフォルダー（空欄なら使いません）")));
  auto* backup = new QHBoxLayout;
  backupEdit_ = named(new QLineEdit, "backupFolderEdit");
  backupBrowse_ = named(new QPushButton(tr("参照")), "backupFolderBrowse");
  backupBrowse_->setFixedWidth(std::max(44, backupBrowse_->sizeHint().width()));
  backup->addWidget(backupEdit_);
  backup->addWidget(backupBrowse_);
  page->addLayout(backup);

  dayFoldersCheck_ = named(new QCheckBox(tr("撮影日ごとのフォルダーに分ける")), "dayFoldersCheck");
  page->addWidget(dayFoldersCheck_, 0, Qt::AlignLeft);
  auto* pattern = new QHBoxLayout;
  pattern->addWidget(new QLabel(tr("フォルダー名（YYYY 年、MM 月、DD 日）")));
  dayPatternEdit_ = named(new QLineEdit, "dayPatternEdit");
  pattern->addWidget(dayPatternEdit_);
  page->addLayout(pattern);
  connect(dayFoldersCheck_, &QCheckBox::toggled, dayPatternEdit_, &QWidget::setEnabled);

  ejectCheck_ = named(new QCheckBox(tr("取り込みの後でカードを取り出す")), "ejectCheck");
  page->addWidget(ejectCheck_, 0, Qt::AlignLeft);

  page->addStretch();
}

void ImportOptionsPage::fill(const picsort::settings::ExtraSettings& settings) {
  wholeCardCheck_->setChecked(settings.importWholeCard());
  backupEdit_->setText(settings.importBackupFolder());
  dayFoldersCheck_->setChecked(settings.importDayFolders());
  dayPatternEdit_->setText(settings.importDayPattern());
  dayPatternEdit_->setEnabled(dayFoldersCheck_->isChecked());
  ejectCheck_->setChecked(settings.importEject());
}

void ImportOptionsPage::store(picsort::settings::ExtraSettings& settings) const {
  settings.setImportWholeCard(wholeCardCheck_->isChecked());
  settings.setImportBackupFolder(backupEdit_->text().trimmed());
  settings.setImportDayFolders(dayFoldersCheck_->isChecked());
  settings.setImportDayPattern(dayPatternEdit_->text().trimmed());
  settings.setImportEject(ejectCheck_->isChecked());
}
