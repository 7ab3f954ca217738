// The lines of copy.log and the result texts of an import, and the log's
// byte format: CP932 with every line ended by CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/import_search.h"

namespace picsort::import {

// One file's line: its full source path, then "  >OK" or "  >NG".
std::string fileLine(std::string_view source, bool copied);
// A line for a file the import left out: its full path, "  >--  " and the reason.
std::string skipLine(const SkippedFile& skipped);
// Why a file was not copied, in a few words ("取り込む形式ではありません").
std::string skipReasonText(const SkippedFile& skipped);
// The line after the file lines: finished or aborted by the user.
std::string endLine(bool aborted);
// "<found> ファイル中 <copied> 個のファイルをコピーしました。"
std::string summaryLine(std::size_t found, std::size_t copied);

// The result box's text with what was not copied: the summary, then each file
// left out (its path below `sourceFolder`, ending with "/") with the reason,
// at most kReportedSkips of them and a count of the rest, then where the
// details are: copy.log at `logPath` (nothing said when no log is written).
std::string resultReport(std::size_t found, std::size_t copied, const std::vector<SkippedFile>& notCopied,
                         const std::string& sourceFolder, const std::string& logPath);
// Files named at most in the result box; copy.log holds them all.
inline constexpr std::size_t kReportedSkips = 10;

// UTF-8 text as CP932 bytes; a character CP932 cannot hold (or a byte that is
// not UTF-8, as a file name may have) becomes "?", so one odd name cannot cost
// the whole log.
std::string toCp932Replacing(std::string_view utf8);

// The file's bytes: each line in CP932 followed by CR LF.
std::string logBytes(const std::vector<std::string>& lines);

// Replaces the file `path` with `bytes` through a temporary file beside it, so
// a failed write leaves the earlier log as it was. 0 or the errno.
int saveLog(const std::string& path, std::string_view bytes);

}  // namespace picsort::import
