// Text between the engines (UTF-8 std::string) and the windows (QString).
#pragma once

#include <QString>
#include <string>

namespace picsort::platform {

// An engine's UTF-8 text as a QString.
inline QString qs(const std::string& text) { return QString::fromStdString(text); }
// A window's text as UTF-8 for the engines.
inline std::string bytes(const QString& text) { return text.toStdString(); }

}  // namespace picsort::platform
