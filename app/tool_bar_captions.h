// The tool bar's captions never cut: each button is as wide as its caption
// needs (74 px at the least, as designed); when the bar has no room for all of
// them, the buttons show their icons alone, with the caption in their hint.
// A tool bar set to show icons alone (the option without captions) stays so.
#pragma once

class QToolBar;

namespace picsort::app {

// Fits `bar`'s buttons now and at every later change of its width.
void keepToolBarCaptionsWhole(QToolBar& bar);

}  // namespace picsort::app
