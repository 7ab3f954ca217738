// The lines of copy.log, and the log's byte format: CP932 with every line
// ended by CR LF. The log is written in Japanese whatever the user's language
// (it is a file other tools read); the result box is import/import_report.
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
// The count of files whose copies were read back from the disk and found the same, before the summary.
std::string verifiedLine(std::size_t verified);
// The count of files an earlier import of the card copied, before the summary.
std::string alreadyImportedLine(std::size_t count);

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
