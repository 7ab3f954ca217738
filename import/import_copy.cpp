#include "import/import_copy.h"

#include <algorithm>
#include <cerrno>

#include "import/import_log.h"
#include "platform/file_ops.h"

namespace picsort::import {

std::string targetPath(const std::string& targetFolder, const std::string& source) {
  const std::size_t slash = source.rfind('/');
  return targetFolder + (slash == std::string::npos ? source : source.substr(slash + 1));
}

void ImportCopy::reset(std::vector<std::string> found, std::string targetFolder, std::vector<SkippedFile> skipped) {
  found_ = std::move(found);
  targetFolder_ = std::move(targetFolder);
  searchSkipped_ = std::move(skipped);
  failed_.clear();
  log_.clear();
  next_ = 0;
  copied_ = 0;
}

bool ImportCopy::copyNext() {
  if (allTried()) return false;
  const std::string& source = found_[next_++];
  const platform::FileResult result = platform::copyNoReplace(source, targetPath(targetFolder_, source));
  if (result) {
    ++copied_;
  } else {
    failed_.push_back({source, result.error == EEXIST ? SkipReason::NameTaken : SkipReason::CopyFailed, result.error});
  }
  log_.push_back(fileLine(source, result.ok));
  return result.ok;
}

void ImportCopy::finish(bool aborted) {
  for (const SkippedFile& skipped : searchSkipped_) log_.push_back(skipLine(skipped));
  log_.push_back(endLine(aborted));
}

void ImportCopy::addSummary() { log_.push_back(summaryLine(totalFound(), copied_)); }

std::size_t ImportCopy::totalFound() const {
  const auto folders = std::count_if(searchSkipped_.begin(), searchSkipped_.end(), [](const SkippedFile& skipped) {
    return skipped.reason == SkipReason::FolderUnreadable;
  });
  return found_.size() + searchSkipped_.size() - static_cast<std::size_t>(folders);
}

std::vector<SkippedFile> ImportCopy::notCopied() const {
  std::vector<SkippedFile> all = searchSkipped_;
  all.insert(all.end(), failed_.begin(), failed_.end());
  for (std::size_t i = next_; i < found_.size(); ++i) all.push_back({found_[i], SkipReason::NotTried, 0});
  return all;
}

}  // namespace picsort::import
