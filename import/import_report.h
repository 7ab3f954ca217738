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

// The counts an import ends with.
struct ImportCounts {
  std::size_t found = 0;
  std::size_t copied = 0;
  std::size_t verified = 0;         // files whose every copy was read back the same
  std::size_t alreadyImported = 0;  // left out as copied by an earlier import
};

// The box's text: paths below `sourceFolder` (ending with "/") are shown from
// there; nothing is said of copy.log when `logPath` is empty (no log written).
QString resultReport(const ImportCounts& counts, const std::vector<SkippedFile>& notCopied,
                     const std::string& sourceFolder, const QString& logPath);

// Why a file was not copied, in a few words; the log keeps its own Japanese text.
QString skipReason(const SkippedFile& skipped);

}  // namespace picsort::import
