// Text between the engines (UTF-8 std::string) and the windows (QString).
// Bytes that are not UTF-8 (a file name from an old Windows disk) survive the
// round trip: each such byte becomes a lone surrogate U+DC80..U+DCFF in the
// QString and turns back into that byte, so a path built from a listed name
// still opens, sorts and renames that very file.
#pragma once

#include <QString>
#include <string>

namespace picsort::platform {

// An engine's UTF-8 text (or a name's raw bytes) as a QString.
QString qs(const std::string& text);
// A window's text as UTF-8 for the engines, raw bytes restored.
std::string bytes(const QString& text);

}  // namespace picsort::platform
