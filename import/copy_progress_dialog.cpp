#include "import/copy_progress_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstring>

#include "import/import_log.h"
#include "import/import_report.h"
#include "import/import_search.h"
#include "platform/modal.h"
#include "platform/mount_table.h"
#include "platform/qt_text.h"
#include "platform/text_contrast.h"

namespace picsort::import {

using picsort::platform::bytes;
using picsort::platform::qs;

namespace {

// How often the window shows the progress of the copy under way.
constexpr int kPumpMilliseconds = 40;

QString megabytes(std::uint64_t bytes) { return QString::number(static_cast<double>(bytes) / 1e6, 'f', 1); }

}  // namespace

ImportDialog::ImportDialog(RequestSource request, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), requestSource_(std::move(request)) {
  setObjectName(QStringLiteral("Form4"));
  setWindowTitle(tr("ファイルの取込"));
  // While the worker copies, the window shows the bytes done every few dozen milliseconds.
  progressTimer_ = new QTimer(this);
  progressTimer_->setInterval(kPumpMilliseconds);
  connect(progressTimer_, &QTimer::timeout, this, &ImportDialog::showProgress);
  setFixedSize(311, 124);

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

  progressText_ = new QLabel(this);
  progressText_->setObjectName(QStringLiteral("progressText"));
  progressText_->setGeometry(4, 54, 303, 16);

  copyAgainCheck_ = new QCheckBox(tr("取り込み済みのファイルもコピーする"), this);
  copyAgainCheck_->setObjectName(QStringLiteral("copyAgainCheck"));
  copyAgainCheck_->setGeometry(4, 72, 303, 20);
  connect(copyAgainCheck_, &QCheckBox::toggled, this, [this] {
    if (phase_ == 0) prepareCopy();
  });

  proceedButton_ = new QPushButton(tr("OK"), this);
  proceedButton_->setObjectName(QStringLiteral("Button1"));
  proceedButton_->setGeometry(148, 98, 75, 23);
  proceedButton_->setDefault(true);

  abortButton_ = new QPushButton(tr("中止"), this);
  abortButton_->setObjectName(QStringLiteral("Button2"));
  abortButton_->setGeometry(232, 98, 75, 23);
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

ImportDialog::~ImportDialog() {
  // A search or file under way is finished first; its report to the window is dropped with the window.
  if (copier_.joinable()) copier_.join();
  if (searching_) QApplication::restoreOverrideCursor();
}

void ImportDialog::closeEvent(QCloseEvent* event) { event->ignore(); }

void ImportDialog::reject() {}

void ImportDialog::searchSource() {
  // 1. A fresh import.
  request_ = requestSource_();
  search_ = {};
  record_.reset();
  copy_.reset({}, {bytes(request_.targetFolder), {}, {}});
  copy_.setProgress([this] { publishProgress(); });
  phase_ = 0;
  abortRequest_ = false;
  progressText_->clear();
  copyAgainCheck_->setEnabled(true);
  // 2. Where the files go.
  // A long path is cut in its middle with "…", so both its start and its last folder show; the hint holds it whole.
  targetLabel_->setText(
      targetLabel_->fontMetrics().elidedText(request_.targetFolder, Qt::ElideMiddle, targetLabel_->width()));
  targetLabel_->setToolTip(request_.targetFolder);
  // 3. The search runs on the worker; the window stays answerable, and "中止" closes it meanwhile.
  setWindowTitle(tr("ファイルを探しています"));
  proceedButton_->setEnabled(false);
  abortButton_->setEnabled(true);
  searching_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (copier_.joinable()) copier_.join();  // the search of an earlier showing closed by "中止"
  const unsigned search = ++searchNumber_;
  copier_ = std::thread([this, search, request = request_] {
    auto found = std::make_shared<FoundFiles>();
    const std::string source = bytes(request.source);
    found->search = picsort::import::searchCard(source, bytes(request.mask), request.wholeCard);
    if (!request.recordFolder.isEmpty()) {
      const auto mounts = picsort::platform::parseMountTable(picsort::platform::readMountTable());
      found->record = std::make_unique<picsort::import::ImportRecord>(bytes(request.recordFolder),
                                                                      picsort::import::cardVolumeOf(source, mounts));
      // An unreadable record leaves every file to be copied; nothing of it is lost by that.
      if (found->record->load() != 0) found->record.reset();
    }
    QMetaObject::invokeMethod(
        this, [this, search, found] { searchEnded(search, std::move(*found)); }, Qt::QueuedConnection);
  });
}

void ImportDialog::searchEnded(unsigned search, FoundFiles found) {
  // The answer of a search whose showing was closed by "中止" is dropped.
  if (search != searchNumber_ || !searching_) return;
  copier_.join();
  searching_ = false;
  QApplication::restoreOverrideCursor();
  search_ = std::move(found.search);
  record_ = std::move(found.record);
  setWindowTitle(tr("ファイルをコピーします"));
  proceedButton_->setText(tr("コピー開始"));
  proceedButton_->setEnabled(true);
  prepareCopy();
}

void ImportDialog::prepareCopy() {
  copy_.reset(search_, {bytes(request_.targetFolder), bytes(request_.backupFolder), bytes(request_.dayPattern)},
              record_.get(), copyAgainCheck_->isChecked());
  // An empty bar stands for no files (a maximum of 0 would make it a busy indicator).
  const int count = static_cast<int>(copy_.found().size());
  progressBar_->setMaximum(std::max(count, 1));
  progressBar_->setValue(0);
  // Where the files come from: the card put in, or the configured folder.
  QString from = request_.source;
  while (from.size() > 1 && from.endsWith(QLatin1Char('/'))) from.chop(1);
  from = from.mid(from.lastIndexOf(QLatin1Char('/')) + 1);
  QString text = tr("「%1」から %2 個のファイル（%3 MB）")
                     .arg(from.isEmpty() ? QStringLiteral("/") : from)
                     .arg(count)
                     .arg(megabytes(copy_.totalBytes()));
  progressText_->setToolTip(request_.source);
  if (copy_.alreadyImportedCount() != 0) {
    text += tr("、取り込み済み %1 個").arg(copy_.alreadyImportedCount());
  }
  progressText_->setText(text);
}

void ImportDialog::publishProgress() {
  filesTried_.store(copy_.next());
  bytesCopied_.store(copy_.bytesDone());
}

void ImportDialog::showProgress() {
  const std::uint64_t done = bytesCopied_.load();
  const std::uint64_t total = copy_.totalBytes();
  const double seconds = static_cast<double>(copyClock_.elapsed()) / 1000.0;
  QString text = tr("%1 / %2 ファイル・%3 / %4 MB")
                     .arg(filesTried_.load())
                     .arg(copy_.found().size())
                     .arg(megabytes(done), megabytes(total));
  if (seconds > 0.2 && done > 0) {
    const double speed = static_cast<double>(done) / seconds;
    // A file that grew since the search can take the count past the total.
    const auto left = static_cast<qint64>(static_cast<double>(done < total ? total - done : 0) / speed + 0.5);
    text += tr("・%1 MB/秒・残り %2:%3")
                .arg(QString::number(speed / 1e6, 'f', 1))
                .arg(left / 60)
                .arg(left % 60, 2, 10, QLatin1Char('0'));
  }
  progressText_->setText(text);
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
  copyAgainCheck_->setEnabled(false);
  setWindowTitle(tr("ファイルをコピーしています"));
  copyClock_.start();
  publishProgress();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  progressTimer_->start();
  showProgress();
  nextTurn();
}

void ImportDialog::nextTurn() {
  if (copier_.joinable()) copier_.join();
  if (!copy_.allTried()) {
    progressBar_->setValue(progressBar_->value() + 1);
    proceedButton_->setText(QString::number(copy_.next()) + QStringLiteral(" / ") +
                            QString::number(copy_.found().size()));
  }
  // "中止" is read before each file, so the target only ever holds whole files.
  const bool aborted = abortRequest_;
  if (aborted || copy_.allTried()) {
    // The checks run behind the copy; the last ones are waited for on the worker
    // ("中止" pressed now changes nothing: every file was tried).
    setWindowTitle(tr("コピーを確かめています"));
    copier_ = std::thread([this, aborted] {
      while (copy_.checkedCount() < copy_.handedToCheck()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      QMetaObject::invokeMethod(
          this, [this, aborted] { copyEnded(aborted); }, Qt::QueuedConnection);
    });
    return;
  }
  // The file is copied on the worker; the window goes on and takes the next turn when it is done.
  copier_ = std::thread([this] {
    copy_.copyNext();
    publishProgress();
    QMetaObject::invokeMethod(this, &ImportDialog::nextTurn, Qt::QueuedConnection);
  });
}

void ImportDialog::copyEnded(bool aborted) {
  copier_.join();
  progressTimer_->stop();
  QApplication::restoreOverrideCursor();
  copy_.finish(aborted);
  publishProgress();
  showProgress();
  abortRequest_ = aborted;
  // Only now is every copy on the disk and read back.
  setWindowTitle(abortRequest_ ? tr("コピーを中止しました") : tr("コピーが終了しました"));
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
        picsort::import::resultReport(
            {copy_.totalFound(), copy_.copiedCount(), copy_.verifiedCount(), copy_.alreadyImportedCount()},
            copy_.notCopied(), bytes(request_.source), request_.logPath),
        tr("取り込み結果"), picsort::platform::MsgButtons::Ok);
  }
  setWindowTitle(tr("ファイルを探しています"));
  done(QDialog::Accepted);
}

void ImportDialog::abortImport() {
  abortRequest_ = true;
  if (phase_ == 1) return;  // the copy stops before its next file
  setWindowTitle(tr("ファイルを探しています"));
  if (searching_) {
    // The search ends on its own; its answer is dropped.
    searching_ = false;
    QApplication::restoreOverrideCursor();
  }
  done(QDialog::Accepted);
}

}  // namespace picsort::import
