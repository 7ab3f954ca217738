// File-name rules of the save commands: the name offered in the save dialog
// and the extension added to a name typed without one.
#pragma once

#include <string>
#include <string_view>

namespace picsort::save {

// The name offered for saving `fileName` (no folder) as `extension` (".bmp"):
// every occurrence of its own extension, dot included and compared without
// regard to ASCII case, is removed, then `extension` is appended
// ("a.jpg.jpg" gives "a.bmp").
std::string suggestedName(std::string_view fileName, std::string_view extension);

// `path` with "." + `extension` appended when its last component has no
// extension; otherwise `path` unchanged.
std::string withDefaultExtension(std::string_view path, std::string_view extension);

}  // namespace picsort::save
