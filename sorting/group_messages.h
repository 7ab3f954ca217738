// The texts that tell the user how a group file operation failed.
#pragma once

#include <QString>

#include "platform/group_file_ops.h"

namespace picsort::sorting {

// `lead` ("操作を完了できませんでした。"), then the file that failed with the
// system's reason (for a picture with companions, as the member that failed),
// and a warning when members already done could not be put back.
QString groupFailureText(const QString& lead, const platform::GroupResult& result, bool withCompanions);

}  // namespace picsort::sorting
