// Whether the windowing system lets a program place its own windows.
#pragma once

namespace picsort::platform {

// False under Wayland, where the compositor alone places top-level windows: a
// move is ignored there and a window's position reads as (0, 0), so a position
// must be neither applied nor remembered.
bool windowPositionsSettable();

}  // namespace picsort::platform
