// ThumbnailWindow: the stay-on-top window of five reduced pictures of the main
// window's file list, paged five entries at a time.
#pragma once

#include <QWidget>
#include <array>

#include "app/window_context.h"
#include "thumbs/thumb_paging.h"

class QToolButton;

namespace picsort::thumbs {
class ThumbnailCell;
class PageDecoder;
struct CellPicture;
}  // namespace picsort::thumbs

class ThumbnailWindow : public QWidget {
  Q_OBJECT

 public:
  // Created hidden, a child of the main window whose file list it shows.
  explicit ThumbnailWindow(picsort::app::WindowContext& window);

  // Creates the five cells and builds the pages.
  void FormShow();
  // Destroys the cells, records the window's top and left in the settings
  // (lines 67 and 68) and tells that it closed.
  void FormClose();
  // Reads the file list afresh and shows its first page.
  void buildPages();
  // Reloads the five cells at the current page position.
  void ScrollBar1Change();
  // True while a cell of the page on show is still being decoded.
  bool decoding() const;
  // ▲ (SpeedButton1) or ▼ (SpeedButton2), told apart by `sender`.
  void SpeedButton1Click(QObject* sender);
  // Follows a picture opened in the main window: rebuilds when the number of
  // files changed, then scrolls the selected entry into the middle cell.
  void followOpened();
  // A click on a cell opens its picture in the main window; the page stays.
  void thumbnailClick(QObject* cell);

  // The cells, top to bottom; null while the window is hidden.
  picsort::thumbs::ThumbnailCell* cell(int k) const { return cells_[static_cast<std::size_t>(k)]; }

  QWidget* Panel1 = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QToolButton* SpeedButton2 = nullptr;
  // The page position and the recorded picture count (the never-visible scroll bar).
  picsort::thumbs::ThumbPaging ScrollBar1;

 Q_SIGNALS:
  // The window was closed by its own close handling.
  void closed();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void createCells();
  void destroyCells();
  void clearCells();
  // Empties the cells and starts decoding the page's entries, all at once.
  void fillPage();
  // Shows a decoded picture in cell k and fits the cell to it.
  void showCell(int k, const picsort::thumbs::CellPicture& picture);
  void showButtons();

  picsort::app::WindowContext& window_;
  picsort::thumbs::PageDecoder* decoder_;
  std::array<picsort::thumbs::ThumbnailCell*, picsort::thumbs::kCells> cells_{};
};
