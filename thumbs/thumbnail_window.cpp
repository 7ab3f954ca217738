// The thumbnail window ThumbnailWindow: its show and close, building and
// reloading pages, the page buttons, the follow step and the cell click.
#include "thumbs/thumbnail_window.h"

#include <QCloseEvent>
#include <QFrame>
#include <QShowEvent>
#include <QToolButton>
#include <algorithm>

#include "listing/folder_listing.h"
#include "platform/qt_text.h"
#include "platform/text_contrast.h"
#include "platform/window_positions.h"
#include "session/session.h"
#include "settings/settings_list.h"
#include "settings/settings_table.h"
#include "thumbs/cell_picture.h"
#include "thumbs/page_decoder.h"
#include "thumbs/placeholder_picture.h"
#include "thumbs/thumbnail_cell.h"

namespace picsort::thumbs {

using picsort::thumbs::kCellHeight;
using picsort::thumbs::kCells;
using picsort::thumbs::kCellWidth;
using picsort::thumbs::ThumbnailCell;

namespace {

QToolButton* pageButton(QWidget* parent, const char* name, const QString& caption, const QString& hint,
                        const QRect& geometry) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(caption);
  button->setToolTip(hint);
  button->setFocusPolicy(Qt::NoFocus);
  button->setGeometry(geometry);
  return button;
}

}  // namespace

ThumbnailWindow::ThumbnailWindow(picsort::session::WindowServices& window)
    : QWidget(&window.window(), Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      window_(window),
      decoder_(new picsort::thumbs::PageDecoder(this)) {
  setObjectName(QStringLiteral("tumb"));
  setWindowTitle(tr("縮小表示"));
  setFixedSize(161, 517);
  QFont gothic = font();
  gothic.setPixelSize(12);
  setFont(gothic);

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setGeometry(0, 0, 142, 517);
  // The designed light grey on a light theme only; on a dark one the panel keeps the theme's colour.
  QPalette grey = panel->palette();
  if (picsort::platform::isLightPalette(grey)) grey.setColor(QPalette::Window, QColor(0xF3, 0xF3, 0xF3));
  panel->setPalette(grey);
  panel->setAutoFillBackground(true);
  cellPanel_ = panel;

  previousPageButton_ = pageButton(this, "SpeedButton1", QStringLiteral("▲"), tr("前のページ"), {142, 2, 19, 256});
  nextPageButton_ = pageButton(this, "SpeedButton2", QStringLiteral("▼"), tr("次のページ"), {142, 259, 19, 256});
  connect(previousPageButton_, &QToolButton::clicked, this, [this] { turnPage(false); });
  connect(nextPageButton_, &QToolButton::clicked, this, [this] { turnPage(true); });
  connect(decoder_, &picsort::thumbs::PageDecoder::cellReady, this, &ThumbnailWindow::showCell);
}

void ThumbnailWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous()) createCellsAndPages();
}

void ThumbnailWindow::closeEvent(QCloseEvent* event) {
  closeDown();
  event->accept();
}

void ThumbnailWindow::createCellsAndPages() {
  createCells();
  buildPages();
}

void ThumbnailWindow::closeDown() {
  destroyCells();
  // Where the compositor places the window (Wayland) its position is unknown: the remembered one stays.
  if (picsort::platform::windowPositionsSettable()) {
    window_.settings().setInteger(picsort::settings::line::thumbTop, y());
    window_.settings().setInteger(picsort::settings::line::thumbLeft, x());
  }
  Q_EMIT closed();
}

void ThumbnailWindow::createCells() {
  // A window hidden by the main window's close kept its cells: they are replaced.
  destroyCells();
  for (int k = 0; k < kCells; ++k) {
    auto* cell = new ThumbnailCell(cellPanel_);
    cell->setObjectName(QStringLiteral("cell%1").arg(k));
    cell->setGeometry(7, 102 * k + 6, kCellWidth, kCellHeight);
    connect(cell, &ThumbnailCell::clicked, this, [this, cell] { openCellPicture(cell); });
    cell->show();
    cells_[static_cast<std::size_t>(k)] = cell;
  }
}

void ThumbnailWindow::destroyCells() {
  decoder_->cancel();
  for (ThumbnailCell*& cell : cells_) {
    delete cell;
    cell = nullptr;
  }
}

void ThumbnailWindow::clearCells() {
  for (ThumbnailCell* cell : cells_) {
    if (cell) cell->setPicture(QImage());
  }
}

void ThumbnailWindow::buildPages() {
  paging_.build(window_.session().entries().count());
  fillPage();
  showButtons();
}

void ThumbnailWindow::reloadPage() {
  showButtons();
  fillPage();
}

bool ThumbnailWindow::decoding() const { return decoder_->busy(); }

void ThumbnailWindow::showButtons() {
  const picsort::thumbs::PageButtons buttons = paging_.buttons();
  previousPageButton_->setEnabled(buttons.previous);
  nextPageButton_->setEnabled(buttons.next);
}

void ThumbnailWindow::turnPage(bool forward) {
  const bool moved = forward ? paging_.pageForward() : paging_.pageBack();
  if (moved) reloadPage();
}

void ThumbnailWindow::followOpened() {
  if (window_.session().entries().count() != paging_.count()) buildPages();
  if (paging_.follow(window_.session().entries().selectedRow())) reloadPage();
}

void ThumbnailWindow::openCellPicture(QObject* clicked) {
  for (int k = 0; k < paging_.count() && k < kCells; ++k) {
    if (clicked != cells_[static_cast<std::size_t>(k)]) continue;
    const int entry = paging_.position() + k;
    // The list may have changed behind the window's back; an entry it no longer has opens nothing.
    if (entry >= window_.session().entries().count()) return;
    window_.session().showEntry(entry);
    return;
  }
}

void ThumbnailWindow::fillPage() {
  clearCells();
  const session::EntryList& files = window_.session().entries();
  std::vector<std::string> paths;
  for (int k = 0; k < paging_.filledCells(); ++k) {
    const int entry = paging_.position() + k;
    if (!cells_[static_cast<std::size_t>(k)] || entry >= files.count()) break;
    // The entry's own name: its text may carry a group's mark.
    paths.push_back(picsort::platform::bytes(files.entryPath(entry)));
  }
  decoder_->start(paths, window_.plugins());
}

void ThumbnailWindow::showCell(int k, const picsort::thumbs::CellPicture& picture) {
  ThumbnailCell* cell = cells_[static_cast<std::size_t>(k)];
  if (!cell) return;
  switch (picture.outcome) {
    case picsort::thumbs::ThumbnailOutcome::Picture:
      cell->resize(picture.size.width, picture.size.height);
      cell->setPicture(picture.image);
      break;
    case picsort::thumbs::ThumbnailOutcome::Placeholder:
      cell->resize(kCellWidth, kCellHeight);
      cell->setPicture(picsort::thumbs::placeholderPicture());
      break;
    case picsort::thumbs::ThumbnailOutcome::Empty:
      break;
  }
}

}  // namespace picsort::thumbs
