// ThumbnailWindow: the stay-on-top window of five reduced pictures of the main
// window's file list, paged five entries at a time.
#pragma once

#include <QWidget>
#include <array>

#include "session/window_services.h"
#include "thumbs/thumb_paging.h"

class QToolButton;

namespace picsort::thumbs {
class ThumbnailCell;
class PageDecoder;
struct CellPicture;
}  // namespace picsort::thumbs

namespace picsort::thumbs {

class ThumbnailWindow : public QWidget {
  Q_OBJECT

 public:
  // Created hidden, a child of the main window whose file list it shows.
  explicit ThumbnailWindow(picsort::session::WindowServices& window);

  // Reads the file list afresh and shows its first page.
  void buildPages();
  // Reloads the five cells at the current page position.
  void reloadPage();
  // True while a cell of the page on show is still being decoded.
  bool decoding() const;
  // Follows a picture opened in the main window: rebuilds when the number of
  // files changed, then scrolls the selected entry into the middle cell.
  void followOpened();

  // The cells, top to bottom; null while the window is hidden.
  picsort::thumbs::ThumbnailCell* cell(int k) const { return cells_[static_cast<std::size_t>(k)]; }
  // The page position and the recorded picture count.
  const picsort::thumbs::ThumbPaging& paging() const { return paging_; }

 Q_SIGNALS:
  // The window was closed by its own close handling.
  void closed();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The show handler: creates the five cells and builds the pages.
  void createCellsAndPages();
  // The close handler: destroys the cells, records the window's top and left
  // in the settings (lines 67 and 68) and tells that it closed.
  void closeDown();
  // ▲ (`forward` false) or ▼ (`forward` true): the page before or after, if any.
  void turnPage(bool forward);
  // A click on a cell opens its picture in the main window; the page stays.
  void openCellPicture(QObject* cell);
  void createCells();
  void destroyCells();
  void clearCells();
  // Empties the cells and starts decoding the page's entries, all at once.
  void fillPage();
  // Shows a decoded picture in cell k and fits the cell to it.
  void showCell(int k, const picsort::thumbs::CellPicture& picture);
  void showButtons();

  picsort::session::WindowServices& window_;
  picsort::thumbs::PageDecoder* decoder_;
  std::array<picsort::thumbs::ThumbnailCell*, picsort::thumbs::kCells> cells_{};
  // The page position and the recorded picture count (the never-visible scroll bar ScrollBar1).
  picsort::thumbs::ThumbPaging paging_;

  // ---- controls (objectName in the comment) ----
  QWidget* cellPanel_ = nullptr;               // Panel1
  QToolButton* previousPageButton_ = nullptr;  // SpeedButton1
  QToolButton* nextPageButton_ = nullptr;      // SpeedButton2
};

}  // namespace picsort::thumbs
