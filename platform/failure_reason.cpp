#include "platform/failure_reason.h"

#include <cstring>

#include "platform/qt_text.h"

namespace picsort::platform {

QString failureReason(const FileResult& result) {
  if (result.error != 0) return QString::fromLocal8Bit(std::strerror(result.error));
  return qs(result.reason);
}

}  // namespace picsort::platform
