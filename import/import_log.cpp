#include "import/import_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/cp932.h"
#include "platform/fd_io.h"
#include "platform/unique_fd.h"

namespace picsort::import {

namespace {

// Length of the UTF-8 sequence at the start of `text`: the lead byte and the
// continuation bytes that follow it, so a broken sequence never swallows the
// characters after it.
std::size_t sequenceLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text.front());
  const std::size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  std::size_t length = 1;
  while (length < expected && length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
    ++length;
  }
  return length;
}

}  // namespace

std::string fileLine(std::string_view source, bool copied) {
  return std::string(source) + (copied ? "  >OK" : "  >NG");
}

std::string skipReasonText(const SkippedFile& skipped) {
  const std::string system = skipped.error != 0 ? std::string("（") + std::strerror(skipped.error) + "）" : "";
  switch (skipped.reason) {
    case SkipReason::NotAPicture:
      return "取り込む形式ではありません";
    case SkipReason::LoneSidecar:
      return "組になる写真がありません";
    case SkipReason::FolderUnreadable:
      return "フォルダーを読めません" + system;
    case SkipReason::NameTaken:
      return "同じ名前のファイルがコピー先にあります";
    case SkipReason::CopyFailed:
      return "コピーできませんでした" + system;
    case SkipReason::NotTried:
      return "中止したためコピーしていません";
    case SkipReason::AlreadyImported:
      return "前回までの取り込みでコピー済みです";
    case SkipReason::CopyDiffers:
      return "コピーを読み戻すと元のファイルと違っていたため、コピーを消しました";
  }
  return {};
}

std::string skipLine(const SkippedFile& skipped) {
  const std::string where = skipped.target.empty() ? "" : "バックアップ先「" + skipped.target + "」: ";
  return skipped.path + "  >--  " + where + skipReasonText(skipped);
}

std::string endLine(bool aborted) { return aborted ? "＞コピーは中断されました" : "＞コピーは終了しました"; }

std::string summaryLine(std::size_t found, std::size_t copied) {
  return std::to_string(found) + " ファイル中 " + std::to_string(copied) + " 個のファイルをコピーしました。";
}

std::string verifiedLine(std::size_t verified) {
  return std::to_string(verified) + " 個のファイルのコピーを読み戻して確かめました。";
}

std::string alreadyImportedLine(std::size_t count) {
  return std::to_string(count) + " 個のファイルは前回までに取り込み済みです。";
}

std::string toCp932Replacing(std::string_view utf8) {
  if (auto whole = platform::utf8ToCp932(utf8)) return *whole;
  std::string out;
  while (!utf8.empty()) {
    const std::size_t length = sequenceLength(utf8);
    const auto one = platform::utf8ToCp932(utf8.substr(0, length));
    out += one ? *one : std::string("?");
    utf8.remove_prefix(length);
  }
  return out;
}

std::string logBytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += toCp932Replacing(line) + "\r\n";
  return bytes;
}

int saveLog(const std::string& path, std::string_view bytes) {
  const std::string temp = path + ".tmp" + std::to_string(::getpid());
  ::unlink(temp.c_str());  // left over by an earlier run that was cut short
  platform::UniqueFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!fd.valid()) return errno;
  int err = platform::writeAll(fd.get(), bytes.data(), bytes.size());
  if (err == 0 && ::fsync(fd.get()) != 0) err = errno;
  if (const int closed = fd.close(); err == 0) err = closed;
  if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) ::unlink(temp.c_str());
  return err;
}

}  // namespace picsort::import
