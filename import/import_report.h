// The import's result box in the user's language: how many files were found
// and copied, the files left out with the reason (at most kReportedSkips of
// them and a count of the rest), and where copy.log holds the details.
#pragma once

#include <QString>
#include <vector>

#include "import/import_search.h"

namespace picsort::import {

// Files named at most in the result box; copy.log holds them all.
inline constexpr std::size_t kReportedSkips = 10;

// The box's text: paths below `sourceFolder` (ending with "/") are shown from
// there; nothing is said of copy.log when `logPath` is empty (no log written).
QString resultReport(std::size_t found, std::size_t copied, const std::vector<SkippedFile>& notCopied,
                     const std::string& sourceFolder, const QString& logPath);

// Why a file was not copied, in a few words; the log keeps its own Japanese text.
QString skipReason(const SkippedFile& skipped);

}  // namespace picsort::import
