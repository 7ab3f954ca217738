// The arithmetic of zoom and fit: display bases, the size rule of the track
// bar and the single-precision fit to the view area.
#pragma once

namespace picsort::view {

// Width and height of the picture as displayed at 100 % (exchanged at 90 and 270 degrees).
struct DisplayBases {
  int width = 0;
  int height = 0;
};

// The bases of a picture of `loadedWidth` × `loadedHeight` shown at `angle` degrees.
DisplayBases displayBases(int loadedWidth, int loadedHeight, int angle);

// A size and zoom for the picture control.
struct ZoomedSize {
  int width = 0;
  int height = 0;
  int zoom = 100;
  // The scale a fit renders the picture at (see renderScale); 0 renders at `zoom`.
  float scale = 0;
};

// The size at track-bar position `percent`: each side ⌊percent × basis / 100⌋.
ZoomedSize sizeAtPercent(int percent, DisplayBases bases);

// The smallest whole percent at which both sides of a picture with `bases`
// still render at least one pixel (a side rounds to nearest, ties to even).
int smallestVisibleZoom(DisplayBases bases);

// The scale a picture with `bases` is rendered at so that its sides round to
// `width` × `height` (a fit's sides, cut toward zero from `scale`): the middle
// of the scales both sides allow; `scale` itself when no scale gives both.
float renderScale(int width, int height, DisplayBases bases, float scale);

// The fit into `width` × `height` pixels, in single precision: the smaller of
// the two ratios (the height's when equal), at most `maxScale`; sides and zoom
// cut toward zero; the picture is rendered at renderScale of those sides, so
// that what is drawn (and saved) has the sides the control and its size label
// have, not those of the whole percent. A fit below smallestVisibleZoom takes that zoom with the
// size rule's sides (at least 1), larger than the area. False when a basis is zero.
bool fitInto(int width, int height, DisplayBases bases, float maxScale, ZoomedSize& fitted);

// The fit into a view of `viewWidth` × `viewHeight` (the scroll box; 4 pixels
// of it are its frame), enlarging at most to 200 %.
bool fitToView(int viewWidth, int viewHeight, DisplayBases bases, ZoomedSize& fitted);

// The track bar's range.
inline constexpr int kTrackMin = 25;
inline constexpr int kTrackMax = 200;
// A position as the track bar accepts it.
int clampTrackPosition(int position);

// The zoom keys' and the Ctrl+wheel's step, and how far they go: past the
// track bar's end, to look at pixels closely.
inline constexpr int kZoomStep = 25;
inline constexpr int kStepZoomMax = 400;
// The zoom one step in (`in`) or out from `zoom`: the next multiple of 25 that
// way within 25..400 %; `zoom` itself when no such step is left (a fit below
// 25 % steps only in).
int steppedZoom(int zoom, bool in);

}  // namespace picsort::view
