// Paging arithmetic of the thumbnail window: five cells over the main
// window's file list, the page position and its bounds, the page buttons, and
// the size rules of one cell.
#pragma once

namespace picsort::thumbs {

// Number of cells of the thumbnail window.
inline constexpr int kCells = 5;
// The slot every cell is fitted into.
inline constexpr int kCellWidth = 128;
inline constexpr int kCellHeight = 96;

// Which page buttons can be pressed.
struct PageButtons {
  bool previous = false;  // ▲
  bool next = false;      // ▼
};

// The recorded picture count and the page position (the file-list index shown in cell 0).
class ThumbPaging {
 public:
  // Records `count` pictures and goes back to position 0.
  void build(int count);
  // Moves to `position` clamped to 0..upperBound(); true when the position changed.
  bool setPosition(int position);
  // ▲ and ▼: five entries back or forward, clamped; true when the position changed.
  bool pageBack() { return setPosition(position_ - kCells); }
  bool pageForward() { return setPosition(position_ + kCells); }
  // Puts the selected entry in the middle cell where the list allows; true when the position changed.
  bool follow(int selectedIndex) { return setPosition(selectedIndex - 2); }

  int count() const { return count_; }
  int position() const { return position_; }
  // Count less five with more than five pictures, else 0.
  int upperBound() const { return count_ > kCells ? count_ - kCells : 0; }
  // How many cells show a picture at the current position (0..5).
  int filledCells() const;
  // ▲ only away from the first page, ▼ only before the last.
  PageButtons buttons() const { return {position_ > 0, position_ < upperBound()}; }

 private:
  int count_ = 0;
  int position_ = 0;
};

// The JPEG reduction (1, 2, 4 or 8) for a picture of `width` × `height`: the
// strongest one for which the picture is still more than that many whole
// cells wide and high.
int thumbnailJpegDenominator(int width, int height);

// A cell's size for a picture of `width` × `height`.
struct CellSize {
  int width = 0;
  int height = 0;
  bool operator==(const CellSize&) const = default;
};

// The picture scaled by the smaller of 128 / width and 96 / height (the
// height's when equal), each ratio kept in single precision, sizes cut toward
// zero; a 200 × 150 picture gives 127 × 95. Zero when a side is not positive.
CellSize fitCell(int width, int height);

}  // namespace picsort::thumbs
