// The widgets that take typed text, where a key types a character instead of
// acting as one of the window's own keys (the digits, "+" and "-").
#pragma once

class QObject;

namespace picsort::platform {

// True for line and text edits, spin boxes and editable combo boxes.
bool isTextField(const QObject* target);

}  // namespace picsort::platform
