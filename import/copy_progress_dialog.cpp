#include "import/copy_progress_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>
#include <cstring>

#include "import/import_log.h"
#include "import/import_report.h"
#include "import/import_search.h"
#include "platform/modal.h"
#include "platform/qt_text.h"
#include "platform/text_contrast.h"

using picsort::platform::bytes;
using picsort::platform::qs;

namespace {

// The hourglass for as long as it lives.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

ImportDialog::ImportDialog(RequestSource request, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), requestSource_(std::move(request)) {
  setObjectName(QStringLiteral("Form4"));
  setWindowTitle(tr("ファイルの取込"));
  setFixedSize(311, 80);

  auto* targetCaption = new QLabel(tr("コピー先："), this);
  targetCaption->setObjectName(QStringLiteral("Label1"));
  QPalette navy = targetCaption->palette();
  navy.setColor(QPalette::WindowText, picsort::platform::designTextColour(QColor(0, 0, 128), navy));
  targetCaption->setPalette(navy);
  targetCaption->setGeometry(4, 4, 120, 16);

  targetLabel_ = new QLabel(this);
  targetLabel_->setObjectName(QStringLiteral("Label4"));
  targetLabel_->setGeometry(4, 20, 301, 16);

  progressBar_ = new QProgressBar(this);
  progressBar_->setObjectName(QStringLiteral("ProgressBar1"));
  progressBar_->setGeometry(4, 38, 303, 14);
  progressBar_->setTextVisible(false);
  progressBar_->setMinimum(0);

  proceedButton_ = new QPushButton(tr("OK"), this);
  proceedButton_->setObjectName(QStringLiteral("Button1"));
  proceedButton_->setGeometry(148, 54, 75, 23);
  proceedButton_->setDefault(true);

  abortButton_ = new QPushButton(tr("中止"), this);
  abortButton_->setObjectName(QStringLiteral("Button2"));
  abortButton_->setGeometry(232, 54, 75, 23);
  abortButton_->setAutoDefault(false);

  connect(proceedButton_, &QPushButton::clicked, this, &ImportDialog::proceed);
  connect(abortButton_, &QPushButton::clicked, this, &ImportDialog::abortImport);
}

void ImportDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;  // the window system showing it again, not a new import
  if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
  proceedButton_->setFocus();
  searchSource();
}

void ImportDialog::closeEvent(QCloseEvent* event) { event->ignore(); }

void ImportDialog::reject() {}

void ImportDialog::searchSource() {
  // 1. A fresh import.
  request_ = requestSource_();
  copy_.reset({}, bytes(request_.targetFolder));
  phase_ = 0;
  abortRequest_ = false;
  // 2. Where the files go.
  // A long path is cut in its middle with "…", so both its start and its last folder show; the hint holds it whole.
  targetLabel_->setText(
      targetLabel_->fontMetrics().elidedText(request_.targetFolder, Qt::ElideMiddle, targetLabel_->width()));
  targetLabel_->setToolTip(request_.targetFolder);
  // 3. Searching; the dialog paints before the search holds the thread.
  setWindowTitle(tr("ファイルを探しています"));
  proceedButton_->setEnabled(true);
  abortButton_->setEnabled(true);
  searching_ = true;
  QApplication::processEvents();
  searching_ = false;
  if (abortRequest_) return;  // "中止" already closes the dialog
  // 4. The search.
  {
    const WaitCursor wait;
    picsort::import::CardSearch search = picsort::import::searchCard(bytes(request_.source), bytes(request_.mask));
    copy_.reset(std::move(search.found), bytes(request_.targetFolder), std::move(search.skipped));
  }
  // 5. Ready. An empty bar stands for no files (a maximum of 0 would make it a busy indicator).
  setWindowTitle(tr("ファイルをコピーします"));
  proceedButton_->setText(tr("コピー開始"));
  const int count = static_cast<int>(copy_.found().size());
  progressBar_->setMaximum(std::max(count, 1));
  progressBar_->setValue(0);
}

void ImportDialog::proceed() {
  if (phase_ == 0) {
    copyAll();
  } else {
    writeLogAndClose();
  }
}

void ImportDialog::copyAll() {
  phase_ = 1;
  proceedButton_->setEnabled(false);
  setWindowTitle(tr("ファイルをコピーしています"));
  const QString count = QString::number(copy_.found().size());
  {
    const WaitCursor wait;
    while (!copy_.allTried()) {
      progressBar_->setValue(progressBar_->value() + 1);
      proceedButton_->setText(QString::number(copy_.next()) + QStringLiteral(" / ") + count);
      // Repaint and let "中止" be pressed; the flag is read before each file.
      QApplication::processEvents();
      if (abortRequest_) break;
      copy_.copyNext();
    }
  }
  setWindowTitle(abortRequest_ ? tr("コピーを中止しました") : tr("コピーが終了しました"));
  copy_.finish(abortRequest_);
  abortButton_->setEnabled(false);
  proceedButton_->setEnabled(true);
  proceedButton_->setText(tr("ＯＫ"));
  proceedButton_->setFocus();
}

void ImportDialog::writeLogAndClose() {
  copy_.addSummary();
  const int error = picsort::import::saveLog(bytes(request_.logPath), picsort::import::logBytes(copy_.logLines()));
  if (error != 0) {
    picsort::platform::modal().message(
        this, tr("取り込みの記録を保存できませんでした。\n%1\n(%2)").arg(request_.logPath, qs(std::strerror(error))),
        tr("エラー"), picsort::platform::MsgButtons::Ok);
  }
  if (request_.showResult) {
    picsort::platform::modal().message(
        this,
        picsort::import::resultReport(copy_.totalFound(), copy_.copiedCount(), copy_.notCopied(),
                                      bytes(request_.source), request_.logPath),
        tr("取り込み結果"), picsort::platform::MsgButtons::Ok);
  }
  setWindowTitle(tr("ファイルを探しています"));
  done(QDialog::Accepted);
}

void ImportDialog::abortImport() {
  abortRequest_ = true;
  if (phase_ == 1) return;  // the copy stops at its next check
  setWindowTitle(tr("ファイルを探しています"));
  if (searching_) {
    closeLater();
  } else {
    done(QDialog::Accepted);
  }
}

void ImportDialog::closeLater() {
  QMetaObject::invokeMethod(
      this, [this] { done(QDialog::Accepted); }, Qt::QueuedConnection);
}
