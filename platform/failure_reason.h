// The reason a failed operation gives the user in a message box.
#pragma once

#include <QString>

#include "platform/file_ops.h"

namespace picsort::platform {

// The system's error text for the failure's errno (as the user's locale words
// it); without an errno, the step the operation recorded.
QString failureReason(const FileResult& result);

}  // namespace picsort::platform
