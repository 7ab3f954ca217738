// The message box that reports a failed save: which picture, and the cause in
// words a user can act on.
#pragma once

#include <QString>

class QWidget;

namespace picsort::save {

// Tells the user that saving `path` failed with errno `error` (ENOMEM or
// EINVAL for an encoder refusal, EINVAL for nothing to save).
void reportSaveFailure(QWidget* parent, const QString& path, int error);

}  // namespace picsort::save
